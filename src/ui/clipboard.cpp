// Plain-text clipboard access through Qt.
#include "ui/clipboard.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>

void TClipboard::setAsText(const std::string& text)
{
    // A fresh QMimeData holding text alone: no other format of an earlier
    // owner survives. Paths are bytes in the file system's encoding, so they
    // are decoded the way QFile decodes file names.
    auto* data = new QMimeData;
    data->setText(QFile::decodeName(QByteArray::fromStdString(text)));
    QGuiApplication::clipboard()->setMimeData(data);
}

std::string TClipboard::asText() const
{
    return QFile::encodeName(QGuiApplication::clipboard()->text()).toStdString();
}

TClipboard& Clipboard()
{
    static TClipboard clipboard;
    return clipboard;
}
