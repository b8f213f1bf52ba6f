// Draws the program's icon for the desktop's icon theme at build time, from
// the same bitmaps and by the same transparency rule (the bottom-left pixel's
// colour is left out) as the program draws its own icon. Each size is a
// whole-number enlargement of one bitmap, every pixel repeated as a square,
// so the icons stay as crisp as drawn; the build says which bitmap each size
// comes from.
//
//   pixmoor_hicolor_icons OUTDIR NAME SIZE=BITMAP...
//
// writes OUTDIR/<SIZE>x<SIZE>/apps/NAME.png for each SIZE=BITMAP. A size that
// is not a whole multiple of its square bitmap is refused.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>

#include <cstdio>
#include <string>

#include "core/images/bitmap_file_loader.h"
#include "core/text/errors.h"
#include "ui/controls/image.h"

namespace {

QImage enlarged(const QImage& image, int factor)
{
    QImage out(image.width() * factor, image.height() * factor, QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(image.constScanLine(y / factor));
        auto* to = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            to[x] = from[x / factor];
    }
    return out;
}

// One SIZE=BITMAP argument; an error message, or the empty text when written.
std::string drawSize(const QString& outDir, const QString& name, const std::string& arg)
{
    const std::size_t eq = arg.find('=');
    int size = 0;
    try {
        size = eq == std::string::npos ? 0 : std::stoi(arg.substr(0, eq));
    } catch (const std::exception&) {
    }
    if (size <= 0 || size > 1024)
        return "not SIZE=BITMAP: " + arg;
    const std::string path = arg.substr(eq + 1);
    QImage image;
    try {
        image = pictureImage(pixmoor::loadBitmapFile(path), true);
    } catch (const pixmoor::Error& e) {
        return path + ": " + e.what();
    }
    if (image.isNull() || image.width() != image.height() || size % image.width() != 0)
        return path + ": not a square bitmap that " + std::to_string(size) + " is a whole multiple of";
    const QString folder = QStringLiteral("%1/%2x%2/apps").arg(outDir).arg(size);
    const QString file = QStringLiteral("%1/%2.png").arg(folder, name);
    if (!QDir().mkpath(folder) || !enlarged(image, size / image.width()).save(file, "PNG"))
        return "cannot write " + QFile::encodeName(file).toStdString();
    return {};
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s OUTDIR NAME SIZE=BITMAP...\n", argc > 0 ? argv[0] : "pixmoor_hicolor_icons");
        return 2;
    }
    const QString outDir = QFile::decodeName(argv[1]);
    const QString name = QFile::decodeName(argv[2]);
    for (int i = 3; i < argc; ++i) {
        const std::string problem = drawSize(outDir, name, argv[i]);
        if (!problem.empty()) {
            std::fprintf(stderr, "pixmoor_hicolor_icons: %s\n", problem.c_str());
            return 1;
        }
    }
    return 0;
}
