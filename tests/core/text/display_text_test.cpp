// How names that are bytes are shown: well-formed UTF-8 stands as it is,
// every other byte is read as the Western 8-bit code page reads it.
#include <gtest/gtest.h>

#include <string>

#include "core/text/display_text.h"

namespace {

TEST(DisplayText, WellFormedUtf8StandsAndEveryOtherByteIsReadAsTheWesternCodePage)
{
    struct Case {
        std::string bytes;
        bool valid;
        std::string shown;
    };
    const Case cases[] = {
        {"", true, ""},
        {"icon.bmp", true, "icon.bmp"},
        {"<u>under.bmp", true, "<u>under.bmp"},
        {"caf\xc3\xa9.bmp", true, "caf\xc3\xa9.bmp"},                       // é in UTF-8
        {"\xe2\x82\xac \xf0\x9f\x98\x80", true, "\xe2\x82\xac \xf0\x9f\x98\x80"},  // 3 and 4 bytes
        {"caf\xe9.bmp", false, "caf\xc3\xa9.bmp"},                          // é in the 8-bit page
        {"\x80\x9f", false, "\xe2\x82\xac\xc5\xb8"},                        // € and Ÿ
        {"\x81\x8d\x8f\x90\x9d", false,                                    // undefined there: U+FFFD each
         "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
        {"\xc3", false, "\xc3\x83"},                                        // cut short at the end
        {"\xc3(", false, "\xc3\x83("},                                      // cut short by ASCII
        {"\xc0\xaf", false, "\xc3\x80\xc2\xaf"},                            // overlong '/'
        {"\xe0\x80\xaf", false, "\xc3\xa0\xe2\x82\xac\xc2\xaf"},            // overlong, 3 bytes
        {"\xed\xa0\x80", false, "\xc3\xad\xc2\xa0\xe2\x82\xac"},            // a surrogate
        {"\xf4\x90\x80\x80", false, "\xc3\xb4\xef\xbf\xbd\xe2\x82\xac\xe2\x82\xac"},  // above U+10FFFF
        {"\xf5\xff", false, "\xc3\xb5\xc3\xbf"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pixmoor::isValidUtf8(c.bytes), c.valid) << c.bytes;
        EXPECT_EQ(pixmoor::displayUtf8(c.bytes), c.shown) << c.bytes;
        EXPECT_TRUE(pixmoor::isValidUtf8(pixmoor::displayUtf8(c.bytes))) << c.bytes;
    }
}

}  // namespace
