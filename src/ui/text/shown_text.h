// The one place where the program's byte strings meet Qt's text. Names and
// paths stay bytes everywhere else; what Qt shows is made here from them,
// and nothing shown is ever turned back into a name: every list and widget
// keeps the bytes beside the text it shows.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace pixmoor {

// Bytes as text to show, decoded leniently (see core/text/display_text.h): valid
// UTF-8 as it is, any other byte as the Western 8-bit code page reads it.
QString shownText(std::string_view bytes);

// Text that Qt itself produced (a path it made, text another program put on
// the clipboard) as bytes, in UTF-8, the system's encoding for names.
std::string bytesOf(const QString& text);

// A tooltip that shows `bytes` as exactly that text. Qt reads a tooltip that
// looks like markup as markup ("<u>x" would show an underlined "x"); such a
// text is given as markup that says the text itself.
QString plainToolTip(std::string_view bytes);

// A window title that shows `bytes` as exactly that text: Qt takes "[*]" in
// a title as the place of its modified mark and leaves it out.
QString plainWindowTitle(std::string_view bytes);

}  // namespace pixmoor
