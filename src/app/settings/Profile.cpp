// TProfile on the profile file functions of core, and the conversions
// between texts, Booleans and numbers that it reads and writes by.
#include "app/settings/Profile.h"

#include <optional>
#include <string_view>

#include "core/settings/profile_file.h"
#include "core/text/letter_case.h"

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The number a whole text spells: leading spaces, then either an optional
// sign and decimal digits within the 32-bit signed range, or "$" and at most
// eight significant hexadecimal digits taken as 32 signed bits.
std::optional<std::int32_t> textToInt(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    if (i < s.size() && s[i] == '$') {
        ++i;
        if (i == s.size())
            return std::nullopt;
        std::uint32_t bits = 0;
        int significant = 0;
        for (; i < s.size(); ++i) {
            const int d = hexDigit(s[i]);
            if (d < 0)
                return std::nullopt;
            if ((significant > 0 || d != 0) && ++significant > 8)
                return std::nullopt;
            bits = (bits << 4) | static_cast<std::uint32_t>(d);
        }
        return static_cast<std::int32_t>(bits);
    }
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    if (i == s.size())
        return std::nullopt;
    std::int64_t magnitude = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9')
            return std::nullopt;
        magnitude = magnitude * 10 + (s[i] - '0');
        if (magnitude > std::int64_t{1} << 31)
            return std::nullopt;  // beyond the range whatever follows
    }
    const std::int64_t n = negative ? -magnitude : magnitude;
    if (n > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(n);
}

}  // namespace

bool TextToBool(const std::string& text)
{
    return pixmoor::equalFolded(text, "TRUE") || pixmoor::equalFolded(text, "YES") || text == "1";
}

std::string BoolToText(bool value) { return value ? "True" : "False"; }

TProfile::TProfile() = default;

const std::string& TProfile::defaultText() const { return defaultText_; }
const std::string& TProfile::entry() const { return entry_; }
const std::string& TProfile::fileName() const { return fileName_; }
const std::string& TProfile::section() const { return section_; }

void TProfile::setDefaultText(const std::string& text)
{
    if (text != defaultText_)
        defaultText_ = text;
}

void TProfile::setEntry(const std::string& text)
{
    if (text != entry_)
        entry_ = text;
}

void TProfile::setFileName(const std::string& text)
{
    if (text != fileName_)
        fileName_ = text;
}

void TProfile::setSection(const std::string& text)
{
    if (text != section_)
        section_ = text;
}

bool TProfile::addressComplete() const { return !section_.empty() && !entry_.empty() && !fileName_.empty(); }

std::string TProfile::text() const
{
    if (!addressComplete())
        return {};
    return pixmoor::readProfileString(fileName_, section_, entry_, defaultText_);
}

void TProfile::setText(const std::string& value)
{
    if (!addressComplete())
        return;
    // A refused write goes unreported by design; the file keeps its value.
    (void)pixmoor::writeProfileString(fileName_, section_, entry_, value);
}

bool TProfile::state() const { return TextToBool(text()); }

void TProfile::setState(bool value) { setText(BoolToText(value)); }

std::int32_t TProfile::value() const
{
    // One read: the number and the fallback must come from the same version
    // of the file.
    const std::string entry = text();
    if (const std::optional<std::int32_t> n = textToInt(entry))
        return *n;
    return TextToBool(entry) ? 1 : 0;
}

void TProfile::setValue(std::int32_t value) { setText(std::to_string(value)); }
