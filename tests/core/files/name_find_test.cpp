// Finding glyphs by name: what a typed text matches, and where Next and
// Previous go from an entry, round the ends of the catalogue.
#include "core/files/name_find.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace pixmoor {
namespace {

TEST(NameFind, WhatATextMatches)
{
    struct Case {
        const char* text;
        const char* name;
        bool matches;
    } cases[] = {
        {"arrow", "Arrow-Left.BMP", true},    // a part, A-Z either case
        {"LEFT", "arrow-left.bmp", true},
        {"w-l", "arrow-left.bmp", true},
        {"arrows", "arrow-left.bmp", false},
        {"arrow*", "Arrow-Left.bmp", true},   // a wildcard is for the whole name
        {"left*", "arrow-left.bmp", false},
        {"*left*", "arrow-left.bmp", true},
        {"arrow-????.bmp", "arrow-left.bmp", true},
        {"arrow-???.bmp", "arrow-left.bmp", false},
        {"caf\xc3\xa9", "CAF\xc3\xa9.bmp", true},  // other bytes as they are
        {"caf\xc3\x89", "caf\xc3\xa9.bmp", false},
        {"", "arrow.bmp", false},
        {".", "arrow.bmp", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nameMatchesFindText(c.text, c.name), c.matches) << c.text << " in " << c.name;
}

TEST(NameFind, NextAndPreviousGoRoundTheCatalogue)
{
    // Entries 0 to 5 in catalogue order.
    const Catalogue names({"Save.bmp", "open.bmp", "save-as.bmp", "print.bmp", "SaveAll.bmp", "exit.bmp"});
    ASSERT_EQ(names.name(0), "exit.bmp");
    ASSERT_EQ(names.name(5), "saveall.bmp");
    constexpr auto next = FindDirection::Next;
    constexpr auto previous = FindDirection::Previous;
    const std::size_t past = names.size();
    struct Case {
        const char* text;
        std::size_t from;
        FindDirection direction;
        std::optional<std::size_t> to;
    } cases[] = {
        {"save", 0, next, 3},       // exit, open, print, save-as, save, saveall
        {"save", 3, next, 4},
        {"save", 5, next, 3},       // round the end
        {"save", 3, previous, 5},   // round the start
        {"save", 5, previous, 4},
        {"SAVE", past, next, 3},
        {"save", past, previous, 5},
        {"open", 1, next, 1},       // the one match, found from itself
        {"open", 1, previous, 1},
        {"s*.bmp", 0, next, 3},
        {"save?all*", 0, next, std::nullopt},
        {"save*all*", 4, next, 5},
        {"zoom", 2, next, std::nullopt},
        {"", 2, next, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(findName(names, c.text, c.from, c.direction), c.to)
            << c.text << " from " << c.from << (c.direction == next ? " next" : " previous");
    }
    EXPECT_EQ(findName(Catalogue{}, "save", 0, next), std::nullopt);
}

}  // namespace
}  // namespace pixmoor
