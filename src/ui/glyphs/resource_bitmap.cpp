// Reading a built-in bitmap through QFile and decoding it ourselves, so the
// program's own pictures pass through the same reader as the user's glyphs.
#include "ui/glyphs/resource_bitmap.h"

#include <QFile>

#include "core/images/bitmap_decoder.h"
#include "core/text/errors.h"

pixmoor::Bitmap loadResourceBitmap(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    try {
        return pixmoor::decodeBitmap(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                               std::size_t(bytes.size())));
    } catch (const pixmoor::Error&) {
        return {};
    }
}
