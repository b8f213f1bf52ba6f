// TClipboard: the system clipboard, for plain text and pictures.
#pragma once

#include <QImage>

#include <string>

class TClipboard {
public:
    // Replaces everything on the clipboard with text, a byte string as paths
    // are. Plain text gets the bytes exactly, so a copied path opens its file
    // whatever its name; bytes that are valid UTF-8 are also offered as
    // UTF-8 text under that name. Nothing else is put there.
    void setAsText(const std::string& text);
    // The plain text's bytes as the clipboard holds them.
    std::string asText() const;

    // Replaces everything on the clipboard with a picture: as PNG, which
    // keeps its transparent pixels for every program that reads it, and in
    // Qt's own image form.
    void setImage(const QImage& image);
    // The picture on the clipboard, null when it holds none.
    QImage image() const;
    bool hasImage() const;
};

// The application's one clipboard.
TClipboard& Clipboard();
