// How a name, which is bytes, is shown. Names on disk are bytes that are as a
// rule UTF-8 but need not be: a name written by an older system in its 8-bit
// code page, or a damaged one. What is shown must say which file it is; what
// goes back to the system is always the bytes themselves, never this text.
#pragma once

#include <string>
#include <string_view>

namespace pixmoor {

// True when `bytes` is well-formed UTF-8: no overlong forms, no surrogates,
// nothing above U+10FFFF, no sequence cut short.
bool isValidUtf8(std::string_view bytes);

// `bytes` as UTF-8 text to show: every well-formed UTF-8 sequence stands as
// it is, and every other byte is read as the Western 8-bit code page reads
// it (0xE9 is "é"), the code page such names were most often written in;
// the five bytes that code page leaves undefined show as U+FFFD. The result
// is always well-formed, and equal to `bytes` exactly when they are.
std::string displayUtf8(std::string_view bytes);

// `bytes` as text for one line of a terminal or a log that still says
// exactly which bytes they are: well-formed UTF-8 stands as it is, but for
// its control characters; a backslash is \\, a tab, line feed and carriage
// return are \t, \n and \r, and every other control character (U+0000 to
// U+001F, U+007F, U+0080 to U+009F) and every byte that is not part of
// well-formed UTF-8 is \xhh, byte by byte. The result is well-formed UTF-8
// without a control character, and reads back to `bytes` one way only.
std::string escapedText(std::string_view bytes);

}  // namespace pixmoor
