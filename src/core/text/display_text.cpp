// Lenient decoding of names for display.
#include "core/text/display_text.h"

#include <algorithm>
#include <cstdint>

namespace pixmoor {
namespace {

// Length of the well-formed UTF-8 sequence that starts `bytes` at `at`, or 0.
std::size_t sequenceLength(std::string_view bytes, std::size_t at)
{
    // Through unsigned char, since a plain char may be signed and would then compare below 0x80
    // for every lead byte.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    // Only the second byte's range ever narrows; the bytes after it take the full 0x80 to 0xBF.
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;  // overlong
        if (lead == 0xED)
            high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;  // overlong
        if (lead == 0xF4)
            high = 0x8F;  // above U+10FFFF
    } else {
        // Continuation bytes 0x80 to 0xBF, 0xC0 and 0xC1, which could only start overlong forms,
        // and 0xF5 up start no sequence.
        return 0;
    }
    // Must come before the reads below, which would run past the end of a sequence cut short.
    // Callers keep at below the size, so the subtraction does not wrap.
    if (bytes.size() - at < length)
        return 0;
    if (byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF)
            return 0;
    }
    return length;
}

// The Western code page's characters for 0x80 to 0x9F; 0 where it has none.
constexpr std::uint16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Writes at most three bytes, enough for codes up to 0xFFFF; displayUtf8 passes nothing above
// 0xFFFD. 0x20AC becomes E2 82 AC.
void appendUtf8(std::string& out, std::uint32_t code)
{
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

}  // namespace

bool isValidUtf8(std::string_view bytes)
{
    // Steps from sequence to sequence, so at each turn i stands where a new one must begin. Empty
    // input is valid.
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = sequenceLength(bytes, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

std::string displayUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = sequenceLength(bytes, i);
        if (length > 0) {
            out.append(bytes.substr(i, length));
            i += length;
            continue;
        }
        // Only bytes from 0x80 up can fail to start a sequence.
        const unsigned char byte = static_cast<unsigned char>(bytes[i]);
        std::uint32_t code = byte;
        // From 0xA0 up the byte's value is already its code point. Below that the table is asked;
        // the index cannot go negative, as bytes under 0x80 were copied above.
        if (byte < 0xA0)
            code = kHighControls[byte - 0x80] ? kHighControls[byte - 0x80] : 0xFFFD;
        appendUtf8(out, code);
        // Only one byte is passed over, so the next may start a sequence of its own: E9 74 shows
        // as "é" and then "t".
        ++i;
    }
    return out;
}

std::string escapedText(std::string_view bytes)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char byte = static_cast<unsigned char>(bytes[i]);
        // The backslash is escaped too, or a name holding the four characters \x41 would look the
        // same as an escaped byte.
        const char* named = byte == '\\' ? "\\\\" : byte == '\t' ? "\\t" : byte == '\n' ? "\\n" : byte == '\r' ? "\\r" : nullptr;
        if (named) {
            out += named;
            ++i;
            continue;
        }
        const std::size_t length = sequenceLength(bytes, i);
        // U+0080 to U+009F are C2 80 to C2 9F.
        const bool control = byte < 0x20 || byte == 0x7F ||
                             (byte == 0xC2 && length == 2 && static_cast<unsigned char>(bytes[i + 1]) < 0xA0);
        if (length > 0 && !control) {
            out.append(bytes.substr(i, length));
            i += length;
            continue;
        }
        // A control character is written out whole, C2 85 as \xc2\x85, while a malformed byte has
        // length 0 and goes alone, raised to 1 so that the loop moves on. end is fixed before i
        // starts to move.
        for (const std::size_t end = i + std::max<std::size_t>(length, 1); i < end; ++i) {
            const unsigned char each = static_cast<unsigned char>(bytes[i]);
            out += "\\x";
            // High half first, then low: 0xE9 gives "e9". Two digits each time keep the escape
            // apart from a digit that follows it.
            out += kHex[each >> 4];
            out += kHex[each & 15];
        }
    }
    return out;
}

}  // namespace pixmoor
