// TClipboard: the system clipboard, for plain text only.
#pragma once

#include <string>

class TClipboard {
public:
    // Replaces everything on the clipboard with text (a byte string in the
    // file system's encoding, as paths are) as plain text and nothing else.
    void setAsText(const std::string& text);
    std::string asText() const;
};

// The application's one clipboard.
TClipboard& Clipboard();
