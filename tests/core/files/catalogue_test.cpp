// The folder search and the catalogue built on it, on folders made here.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include "core/files/catalogue.h"
#include "core/files/file_search.h"
#include "support/folder_tree.h"

namespace fs = std::filesystem;
using pixmoor::CatalogueEntry;

namespace {

// The shared temporary folder, with files of one byte made by name.
class TempFolder : public FolderTree {
public:
    void touch(const std::string& name) const { write(name, "x"); }
};

std::vector<std::string> names(const pixmoor::Catalogue& entries)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < entries.size(); ++i)
        out.push_back(entries[i].name);
    return out;
}

}  // namespace

TEST(Wildcard, Matches)
{
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        {"*.bmp", "a.bmp", true},       {"*.bmp", "A.BMP", true},     {"*.bmp", "a.Bmp", true},
        {"*.bmp", ".bmp", true},        {"*.bmp", "a.bmpx", false},   {"*.bmp", "a.bm", false},
        {"*.bmp", "a.bmp.bmp", true},   {"*.bmp", "abmp", false},     {"pics*.bmp", "pics1.bmp", true},
        {"pics*.bmp", "xpics.bmp", false}, {"?.bmp", "a.bmp", true},  {"?.bmp", "ab.bmp", false},
        {"*", "", true},                {"", "a", false},             {"**.b*p", "x.bmmmp", true},
        // Only A-Z fold; other bytes must match exactly.
        {"\xC9*.bmp", "\xE9.bmp", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pixmoor::matchesWildcard(c.pattern, c.name), c.match) << c.pattern << " vs " << c.name;
}

TEST(Catalogue, OrderAndAttributes)
{
    TempFolder folder;
    for (const char* n : {"Icon.BMP", "icon2.bmp", "ICON10.bmp", "a_b.bmp", "AB.bmp", "\xC9t\xE9.bmp",
                          "zz~.bmp", "notes.txt", ".hidden.bmp", "readonly.bmp"})
        folder.touch(n);
    fs::permissions(folder.dir() + "readonly.bmp", fs::perms::owner_read);
    fs::create_directory(folder.dir() + "old.bmp");
    fs::create_symlink(folder.dir() + "icon2.bmp", folder.dir() + "link.bmp");
    fs::create_symlink(folder.dir() + "old.bmp", folder.dir() + "dirlink.bmp");
    fs::create_symlink(folder.dir() + "missing", folder.dir() + "dangling.bmp");
    ASSERT_EQ(mkfifo((folder.dir() + "pipe.bmp").c_str(), 0600), 0);

    const auto entries = pixmoor::readCatalogue(folder.dir());
    const std::vector<std::string> expected = {
        "a_b.bmp", "ab.bmp", "icon.bmp", "icon10.bmp", "icon2.bmp", "link.bmp",
        "readonly.bmp", "zz~.bmp", "\xC9t\xE9.bmp"};
    EXPECT_EQ(names(entries), expected);
    // Each entry still opens its file under the name the folder spells it.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const CatalogueEntry e = entries[i];
        EXPECT_EQ(pixmoor::lowerCaseAscii(e.diskName), e.name);
        EXPECT_TRUE(fs::exists(folder.dir() + std::string(e.diskName))) << e.diskName;
    }
}

TEST(Catalogue, FolderIsJoinedAsWritten)
{
    TempFolder folder;
    fs::create_directory(folder.dir() + "pics");
    folder.touch("pics1.bmp");
    folder.touch("other.bmp");
    // Without its trailing separator the folder name becomes a name prefix
    // in the parent folder.
    const auto entries = pixmoor::readCatalogue(folder.dir() + "pics");
    EXPECT_EQ(names(entries), std::vector<std::string>{"pics1.bmp"});
}

TEST(Catalogue, EmptyFolderMeansWorkingFolder)
{
    TempFolder folder;
    folder.touch("Here.bmp");
    const fs::path before = fs::current_path();
    fs::current_path(folder.dir());
    const auto entries = pixmoor::readCatalogue("");
    fs::current_path(before);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "here.bmp");
    EXPECT_EQ(entries[0].diskName, "Here.bmp");
}

TEST(Catalogue, MissingOrUnreadableFolderIsEmpty)
{
    TempFolder folder;
    EXPECT_TRUE(pixmoor::readCatalogue(folder.dir() + "gone/").empty());
    folder.touch("file.bmp");
    EXPECT_TRUE(pixmoor::readCatalogue(folder.dir() + "file.bmp/").empty());
}

TEST(Catalogue, KeepsTheFirstTenThousandOfTheSortedOrder)
{
    TempFolder folder;
    // Written in reverse so the folder's own order is not the sorted one.
    for (int i = 10004; i >= 0; --i)
        folder.touch("g" + std::to_string(100000 + i) + ".bmp");
    const auto entries = pixmoor::readCatalogue(folder.dir());
    ASSERT_EQ(entries.size(), 10000u);
    EXPECT_EQ(entries[0].name, "g100000.bmp");
    EXPECT_EQ(entries[entries.size() - 1].name, "g109999.bmp");
    const std::vector<std::string> listed = names(entries);
    EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end()));
}

// The order must be exactly the one an adjacent-exchange sort over the search
// results gives, ties included: names that differ only in A-Z lower to the
// same name and keep the order they were found in. Long shared beginnings
// reach past what the sort's keys hold. A capacity keeps the first of that
// order, whatever part of the names it cuts away.
TEST(Catalogue, SortMatchesExchangeSort)
{
    std::mt19937 rng(1234);
    const std::string alphabet = "aAbB_.~{0\x7f\x80\xE9";
    for (int round = 0; round < 200; ++round) {
        const std::string shared = round % 2 ? std::string(rng() % 24, 'x') : std::string();
        std::vector<std::string> found(rng() % 40);
        for (std::string& disk : found) {
            disk = shared;
            for (unsigned len = rng() % 4; len > 0; --len)
                disk += alphabet[rng() % alphabet.size()];
        }
        std::vector<std::string> reference = found;
        const auto greater = [](const std::string& a, const std::string& b) {
            const std::string la = pixmoor::lowerCaseAscii(a), lb = pixmoor::lowerCaseAscii(b);
            const auto ua = reinterpret_cast<const unsigned char*>(la.data());
            const auto ub = reinterpret_cast<const unsigned char*>(lb.data());
            return std::lexicographical_compare(ub, ub + lb.size(), ua, ua + la.size());
        };
        for (std::size_t k = reference.size(); k >= 1; --k)
            for (std::size_t j = 0; j + 1 < k; ++j)
                if (greater(reference[j], reference[j + 1]))
                    std::swap(reference[j], reference[j + 1]);
        // A third of the rounds keep all of them, the rest a random number.
        const std::size_t capacity = round % 3 ? std::size_t(rng() % 44) : pixmoor::kCatalogueCapacity;
        reference.resize(std::min(reference.size(), capacity));
        const pixmoor::Catalogue entries(found, capacity);
        ASSERT_EQ(entries.size(), reference.size());
        for (std::size_t i = 0; i < entries.size(); ++i)
            ASSERT_EQ(entries.diskName(i), reference[i]) << "round " << round;
    }
}
