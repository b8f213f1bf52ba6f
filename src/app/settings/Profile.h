// The unit Profile: TProfile, one entry of an INI-style file read and written
// as text, as a Boolean or as a number, and the two text/Boolean conversions.
#pragma once

#include <cstdint>
#include <string>

// True for "true" and "yes" in any letter case and for "1"; the whole text
// counts, blanks included.
bool TextToBool(const std::string& text);

// "True" or "False".
std::string BoolToText(bool value);

// One entry of an INI-style file, addressed by FileName, Section and Entry.
// Every read and write goes to the file through the profile functions of
// core: nothing is kept from one access to the next. With an incomplete
// address (any of the three empty) reads yield the empty text and writes do
// nothing. Writes report nothing; a refused one leaves the file as it was.
// The owner holds it as a member and so destroys it with itself.
class TProfile {
public:
    TProfile();

    // What a read yields for an absent file, section or key.
    const std::string& defaultText() const;
    void setDefaultText(const std::string& text);

    // The key name.
    const std::string& entry() const;
    void setEntry(const std::string& text);

    // The file's path; "WIN.INI" until set. A name without a folder is
    // taken in the working folder.
    const std::string& fileName() const;
    void setFileName(const std::string& text);

    const std::string& section() const;
    void setSection(const std::string& text);

    // TextToBool of the entry's text; writes BoolToText of the value.
    bool state() const;
    void setState(bool value);

    // The entry's text, at most 255 bytes; a write stores at most 255 bytes.
    std::string text() const;
    void setText(const std::string& value);

    // The entry's text as a decimal or "$" hexadecimal number, else 1 or 0 by
    // TextToBool; a write stores the number in decimal.
    std::int32_t value() const;
    void setValue(std::int32_t value);

private:
    bool addressComplete() const;

    std::string defaultText_;
    std::string entry_;
    std::string fileName_ = "WIN.INI";
    std::string section_;
};
