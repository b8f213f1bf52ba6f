// TClipboard: the system clipboard, for plain text only.
#pragma once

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
};

// The application's one clipboard.
TClipboard& Clipboard();
