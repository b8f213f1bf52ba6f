// Letter case in byte strings: only A-Z and a-z change, whatever the byte
// around them, and the folded comparisons order bytes as unsigned values.
#include "core/text/letter_case.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace pixmoor {
namespace {

TEST(LetterCase, LoweringAndRaisingTouchOnlyAsciiLetters)
{
    EXPECT_EQ(lowerCaseAscii("AZaz@[`{09_\xC9\xE9"), "azaz@[`{09_\xC9\xE9");
    EXPECT_EQ(upperCaseAscii("AZaz@[`{09_\xC9\xE9"), "AZAZ@[`{09_\xC9\xE9");
}

// The eight-at-once lowering used by the catalogue's sort keys gives what the
// byte-wise one gives, for every byte in every position.
TEST(LetterCase, EightAtOnceLowersAsEachByteAlone)
{
    for (unsigned b = 0; b < 256; ++b) {
        for (int at = 0; at < 8; ++at) {
            unsigned char bytes[8] = {'M', 0x80, 'z', 0xDA, '@', '[', 0xC1, 'Q'};
            bytes[at] = static_cast<unsigned char>(b);
            std::uint64_t word = 0;
            std::memcpy(&word, bytes, 8);
            const std::uint64_t lowered = lowerAsciiEight(word);
            unsigned char out[8];
            std::memcpy(out, &lowered, 8);
            for (int i = 0; i < 8; ++i)
                ASSERT_EQ(out[i], lowerAscii(bytes[i])) << "byte " << b << " at " << at << ", position " << i;
        }
    }
}

TEST(LetterCase, FoldedComparisons)
{
    const struct {
        const char* a;
        const char* b;
        int order;  // sign of compareFolded(a, b)
    } cases[] = {
        {"", "", 0},
        {"Save.BMP", "save.bmp", 0},
        {"a", "B", -1},         // case aside, a before b
        {"B", "a", 1},
        {"ab", "ABC", -1},      // a text the other begins with comes first
        {"_", "a", -1},         // '_' (0x5F) before 'a' (0x61), though after 'A'
        {"z", "\xC9", -1},      // bytes above 0x7F are unsigned, after every letter
        {"\xE9", "\xC9", 1},    // and not folded
        {"[", "a", -1},
    };
    for (const auto& c : cases) {
        const int order = compareFolded(c.a, c.b);
        EXPECT_EQ((order > 0) - (order < 0), c.order) << c.a << " : " << c.b;
        EXPECT_EQ(lessFolded(c.a, c.b), c.order < 0) << c.a << " : " << c.b;
        EXPECT_EQ(equalFolded(c.a, c.b), c.order == 0) << c.a << " : " << c.b;
    }
    EXPECT_TRUE(endsWithFolded("Glyph.BMP", ".bmp"));
    EXPECT_TRUE(endsWithFolded(".bmp", ".BMP"));
    EXPECT_FALSE(endsWithFolded("bmp", ".bmp"));
    EXPECT_FALSE(endsWithFolded("Glyph.bmpx", ".bmp"));
}

}  // namespace
}  // namespace pixmoor
