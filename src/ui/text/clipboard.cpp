// Plain-text clipboard access through Qt. The text goes on as raw bytes:
// QMimeData::setText would take a QString, and a name that is not UTF-8
// cannot pass through one unchanged.
#include "ui/text/clipboard.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "core/text/display_text.h"
#include "ui/text/shown_text.h"

namespace {

const QString kPlainText = QStringLiteral("text/plain");
const QString kUtf8Text = QStringLiteral("text/plain;charset=utf-8");
const QString kPng = QStringLiteral("image/png");

}  // namespace

void TClipboard::setAsText(const std::string& text)
{
    // A fresh QMimeData: no other format of an earlier owner survives.
    auto* data = new QMimeData;
    const QByteArray bytes = QByteArray::fromStdString(text);
    data->setData(kPlainText, bytes);
    if (pixmoor::isValidUtf8(text))
        data->setData(kUtf8Text, bytes);
    QGuiApplication::clipboard()->setMimeData(data);
}

std::string TClipboard::asText() const
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return {};
    if (data->hasFormat(kPlainText))
        return data->data(kPlainText).toStdString();
    return pixmoor::bytesOf(data->text());
}

void TClipboard::setImage(const QImage& image)
{
    auto* data = new QMimeData;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    data->setData(kPng, png);
    data->setImageData(image);
    QGuiApplication::clipboard()->setMimeData(data);
}

QImage TClipboard::image() const
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return {};
    // The PNG first: it is the form most programs put there, and the one
    // that keeps transparency on every platform.
    if (data->hasFormat(kPng)) {
        QImage image;
        if (image.loadFromData(data->data(kPng), "PNG"))
            return image;
    }
    if (data->hasImage())
        return qvariant_cast<QImage>(data->imageData());
    return {};
}

bool TClipboard::hasImage() const
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && (data->hasFormat(kPng) || data->hasImage());
}

TClipboard& Clipboard()
{
    static TClipboard clipboard;
    return clipboard;
}
