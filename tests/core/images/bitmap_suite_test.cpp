// The decoder against third-party files: every file of the public BMP suite
// and every real glyph, compared pixel by pixel with reference renderings
// (the suite's own PNGs, and Qt's reader for the glyphs).
#include "core/images/bitmap_file_loader.h"
#include "core/images/glyph_drawing.h"
#include "core/text/errors.h"
#include "core/text/letter_case.h"

#include <QImage>
#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using pixmoor::Bitmap;
namespace fs = std::filesystem;

const std::string kTestData = PIXMOOR_TESTDATA;

std::vector<std::vector<std::string>> readTsv(const std::string& path)
{
    std::ifstream in(path);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    std::getline(in, line);  // column names
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::stringstream ss(line);
        std::string cell;
        while (std::getline(ss, cell, '\t'))
            cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

std::vector<std::string> words(const std::string& text)
{
    std::vector<std::string> out;
    std::stringstream ss(text);
    for (std::string w; ss >> w;)
        out.push_back(w);
    return out;
}

// The files of one suite folder, by name.
std::set<std::string> suiteFolder(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(kTestData + "/bmpsuite/" + folder))
        if (e.path().extension() == ".bmp")
            names.insert(e.path().filename().string());
    return names;
}

// Largest difference of one RGB channel between the two images (alpha
// ignored), or -1 when their sizes differ; `where` names the first pixel
// with that difference. With skipClear, pixels the reference makes fully
// transparent are left out: a PNG keeps no defined colour for them.
int maxChannelDelta(const Bitmap& bitmap, const QImage& reference, std::string* where,
                    bool skipClear = false)
{
    if (bitmap.width != reference.width() || bitmap.height != reference.height())
        return -1;
    const QImage ref = reference.convertToFormat(QImage::Format_ARGB32);
    int worst = 0;
    for (int y = 0; y < bitmap.height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(ref.constScanLine(y));
        for (int x = 0; x < bitmap.width; ++x) {
            const pixmoor::Rgb ours = bitmap.at(x, y);
            const QRgb theirs = line[x];
            if (skipClear && qAlpha(theirs) == 0)
                continue;
            const int d = std::max({std::abs(int((ours >> 16) & 255) - qRed(theirs)),
                                    std::abs(int((ours >> 8) & 255) - qGreen(theirs)),
                                    std::abs(int(ours & 255) - qBlue(theirs))});
            if (d > worst) {
                worst = d;
                std::ostringstream os;
                os << "(" << x << "," << y << ") ours " << std::hex << ours << " reference "
                   << (theirs & 0xFFFFFF);
                *where = os.str();
            }
        }
    }
    return worst;
}

// Passes when the bitmap matches any one of the references within tolerance.
::testing::AssertionResult matchesOneOf(const Bitmap& bitmap,
                                        const std::vector<std::string>& references,
                                        int tolerance, bool skipClear = false)
{
    std::string report;
    for (const auto& name : references) {
        QImage ref(QString::fromStdString(kTestData + "/bmpsuite/html/" + name));
        if (ref.isNull())
            return ::testing::AssertionFailure() << "cannot read reference " << name;
        std::string where;
        const int d = maxChannelDelta(bitmap, ref, &where, skipClear);
        if (d >= 0 && d <= tolerance)
            return ::testing::AssertionSuccess();
        report += " " + name + (d < 0 ? ": other size" : ": off by " + std::to_string(d) + " at " + where);
    }
    return ::testing::AssertionFailure() << "matches no reference:" << report;
}

Bitmap loadSuite(const std::string& rel)
{
    return pixmoor::loadBitmapFile(kTestData + "/bmpsuite/" + rel);
}

// Every good file matches its reference rendering exactly; 16-bit files may
// be one level off, since we widen 5 and 6-bit channels by repeating bits and
// the references round.
TEST(BitmapSuite, GoodFilesMatchTheirReferences)
{
    std::map<std::string, std::vector<std::string>> rows;
    for (const auto& row : readTsv(kTestData + "/bmpsuite/INDEX.tsv"))
        rows[row[0]] = row;
    const auto files = suiteFolder("g");
    ASSERT_EQ(files.size(), 27u);
    for (const auto& name : files) {
        SCOPED_TRACE("g/" + name);
        ASSERT_TRUE(rows.count("g/" + name));
        const auto& row = rows["g/" + name];
        const int tolerance = row[6] == "16" ? 1 : 0;
        Bitmap bitmap;
        ASSERT_NO_THROW(bitmap = loadSuite("g/" + name));
        EXPECT_TRUE(matchesOneOf(bitmap, words(row[10]), tolerance));
    }
}

struct SuiteCase {
    const char* file;
    bool accepted;
    std::vector<std::string> references;  // any one may match; empty: none to compare with
    int tolerance;
    const char* reason;
};

// Which questionable files we accept, and why.
const std::vector<SuiteCase> kQuestionable = {
    {"pal1huffmsb.bmp", false, {}, 0, "Huffman 1D compression (OS/2 2.x): never seen in glyphs"},
    {"pal1p1.bmp", true, {"pal1p1.png"}, 0, "1-entry palette: index 1 is past the table, so black"},
    {"pal2.bmp", true, {"pal2.png"}, 0, "2 bits per pixel is a plain palette depth"},
    {"pal2color.bmp", true, {"pal2color.png"}, 0, "2 bits per pixel with colours"},
    {"pal4rlecut.bmp", true, {"pal4rlecut.png", "pal4rlecut-0.png", "pal4rlecut-b.png"}, 0,
     "early end of line and bitmap: skipped pixels take palette entry 0"},
    {"pal4rletrns.bmp", true, {"pal4rletrns.png", "pal4rletrns-0.png", "pal4rletrns-b.png"}, 0,
     "delta codes: skipped pixels take palette entry 0"},
    {"pal8offs.bmp", true, {"pal8.png"}, 0, "gap before the pixels: the offset says where they are"},
    {"pal8os2-hs.bmp", true, {"pal8.png"}, 0, "hotspot in the reserved fields, which we ignore"},
    {"pal8os2-sz.bmp", true, {"pal8.png"}, 0, "file size field, which we ignore"},
    {"pal8os2sp.bmp", true, {"pal8.png"}, 0, "short OS/2 palette, cut at the pixel offset"},
    {"pal8os2v2-16.bmp", true, {"pal8.png"}, 0, "16-byte OS/2 2.x header"},
    {"pal8os2v2-40sz.bmp", true, {"pal8.png"}, 0, "40-byte header read as the Windows form"},
    {"pal8os2v2-sz.bmp", true, {"pal8.png"}, 0, "64-byte OS/2 2.x header, size field ignored"},
    {"pal8os2v2.bmp", true, {"pal8.png"}, 0, "64-byte OS/2 2.x header"},
    {"pal8oversizepal.bmp", true, {"pal8.png"}, 0, "300-entry palette: entries past 256 unused"},
    {"pal8rlecut.bmp", true, {"pal8rlecut.png", "pal8rlecut-0.png", "pal8rlecut-b.png"}, 0,
     "early end of line and bitmap: skipped pixels take palette entry 0"},
    {"pal8rletrns.bmp", true, {"pal8rletrns.png", "pal8rletrns-0.png", "pal8rletrns-b.png"}, 0,
     "delta codes: skipped pixels take palette entry 0"},
    {"rgb16-231.bmp", true, {"rgb16-231.png"}, 1, "masks of any width"},
    {"rgb16-3103.bmp", true, {"rgb16-3103.png"}, 1, "masks of any width, one wider than 8 bits"},
    {"rgb16faketrns.bmp", true, {"rgb16.png"}, 1, "the unused bit is ignored, as alpha is"},
    {"rgb24jpeg.bmp", false, {}, 0, "embedded JPEG: a printer format, never a glyph"},
    {"rgb24largepal.bmp", true, {"rgb24.png"}, 0, "a palette at 24 bits is skipped"},
    {"rgb24lprof.bmp", true, {"rgb24.png"}, 0, "linked colour profile ignored"},
    {"rgb24png.bmp", false, {}, 0, "embedded PNG: a printer format, never a glyph"},
    {"rgb24prof.bmp", true, {"rgb24.png"}, 0, "embedded colour profile ignored"},
    {"rgb24prof2.bmp", true, {}, 0,
     "embedded colour profile ignored, so red and green stay swapped (checked below)"},
    {"rgb24rle24.bmp", false, {}, 0, "OS/2 RLE24 compression: never seen in glyphs"},
    {"rgb32-111110.bmp", true, {"rgb24.png"}, 1, "11-11-10 masks keep their top 8 bits"},
    {"rgb32-7187.bmp", true, {"rgb32-7187.png"}, 1, "masks of any width"},
    {"rgb32-xbgr.bmp", true, {"rgb24.png"}, 0, "masks in the high bits"},
    {"rgb32fakealpha.bmp", true, {"rgb24.png"}, 0, "the unused byte is ignored, as alpha is"},
    {"rgb32h52.bmp", true, {"rgb24.png"}, 0, "52-byte header with masks inside"},
    {"rgba16-1924.bmp", true, {"rgba16-1924.png"}, 1, "alpha ignored"},
    {"rgba16-4444.bmp", true, {"rgba16-4444.png"}, 1, "alpha ignored"},
    {"rgba16-5551.bmp", true, {"rgba16-5551.png"}, 1, "alpha ignored"},
    {"rgba32-1.bmp", true, {}, 0, "alpha ignored (no reference without alpha)"},
    {"rgba32-1010102.bmp", true, {"rgba32-1010102.png"}, 1, "alpha ignored, 10-bit channels"},
    {"rgba32-2.bmp", true, {}, 0, "alpha ignored, channels in another order"},
    {"rgba32-61754.bmp", true, {}, 0, "alpha ignored, masks of any width"},
    {"rgba32-81284.bmp", true, {}, 0, "alpha ignored, masks of any width"},
    {"rgba32abf.bmp", true, {}, 0, "BI_ALPHABITFIELDS read as bit fields, alpha ignored"},
    {"rgba32h56.bmp", true, {}, 0, "56-byte header with masks inside, alpha ignored"},
    {"rgba64.bmp", false, {}, 0, "64 bits per pixel: a high dynamic range format, not a glyph"},
};

TEST(BitmapSuite, QuestionableFilesFollowTheTable)
{
    std::set<std::string> listed;
    for (const auto& c : kQuestionable) {
        SCOPED_TRACE(std::string("q/") + c.file + ": " + c.reason);
        listed.insert(c.file);
        if (!c.accepted) {
            EXPECT_THROW(loadSuite(std::string("q/") + c.file), pixmoor::InvalidBitmapError);
            continue;
        }
        Bitmap bitmap;
        ASSERT_NO_THROW(bitmap = loadSuite(std::string("q/") + c.file));
        EXPECT_EQ(bitmap.width, 127);
        EXPECT_EQ(bitmap.height, 64);
        // The references of files with alpha keep no colour where alpha is 0.
        if (!c.references.empty()) {
            EXPECT_TRUE(matchesOneOf(bitmap, c.references, c.tolerance, true));
        }
    }
    EXPECT_EQ(listed, suiteFolder("q"));
}

// The files without a reference of their own decode to the same pixels as
// one that has one, or as their sibling.
TEST(BitmapSuite, QuestionableFilesWithoutReferenceAgreeWithTheirSiblings)
{
    const Bitmap alpha1 = loadSuite("q/rgba32-1.bmp");
    for (const char* sibling : {"q/rgba32-2.bmp", "q/rgba32abf.bmp", "q/rgba32h56.bmp"}) {
        SCOPED_TRACE(sibling);
        EXPECT_EQ(loadSuite(sibling).pixels, alpha1.pixels);
    }

    Bitmap swapped = loadSuite("q/rgb24prof2.bmp");
    for (auto& p : swapped.pixels)
        p = (p & 0x0000FF) | ((p >> 8) & 0x00FF00) | ((p << 8) & 0xFF0000);
    EXPECT_EQ(swapped.pixels, loadSuite("g/rgb24.bmp").pixels);
}

enum class Outcome { Decodes, StreamRead, Invalid, PlainInvalid };

struct BadCase {
    const char* file;
    Outcome outcome;
    const char* reference;  // for a file that decodes, or nullptr
};

// The bad files: each has one expected outcome, and none crashes.
const std::vector<BadCase> kBad = {
    {"b/badbitcount.bmp", Outcome::Invalid, nullptr},
    {"b/badbitssize.bmp", Outcome::Decodes, "pal1.png"},  // image size field unused
    {"b/baddens1.bmp", Outcome::Decodes, "pal1.png"},     // density unused
    {"b/baddens2.bmp", Outcome::Decodes, "pal1.png"},
    {"b/badfilesize.bmp", Outcome::Decodes, "pal1.png"},  // file size field unused
    {"b/badheadersize.bmp", Outcome::Invalid, nullptr},
    {"b/badpalettesize.bmp", Outcome::StreamRead, nullptr},  // table ends past the file
    {"b/badplanes.bmp", Outcome::PlainInvalid, nullptr},
    {"b/badrle.bmp", Outcome::Invalid, nullptr},
    {"b/badrle4.bmp", Outcome::Invalid, nullptr},
    {"b/badrle4bis.bmp", Outcome::Invalid, nullptr},
    {"b/badrle4ter.bmp", Outcome::Invalid, nullptr},
    {"b/badrlebis.bmp", Outcome::Invalid, nullptr},
    {"b/badrleter.bmp", Outcome::Invalid, nullptr},
    {"b/badwidth.bmp", Outcome::Invalid, nullptr},
    {"b/pal8badindex.bmp", Outcome::Decodes, nullptr},  // indices past the table are black
    {"b/reallybig.bmp", Outcome::Invalid, nullptr},
    {"b/rgb16-880.bmp", Outcome::Decodes, "rgb16-880.png"},
    {"b/rletopdown.bmp", Outcome::Invalid, nullptr},
    {"b/shortfile.bmp", Outcome::Decodes, nullptr},  // the rows that are there
    {"x/ba-bm.bmp", Outcome::PlainInvalid, nullptr},
};

TEST(BitmapSuite, BadFilesDecodeOrFailWithAnError)
{
    std::set<std::string> listed;
    for (const auto& c : kBad) {
        SCOPED_TRACE(c.file);
        listed.insert(c.file);
        try {
            const Bitmap bitmap = loadSuite(c.file);
            EXPECT_EQ(c.outcome, Outcome::Decodes);
            if (c.reference) {
                EXPECT_TRUE(matchesOneOf(bitmap, {c.reference}, 0));
            }
        } catch (const pixmoor::StreamReadError& e) {
            EXPECT_EQ(c.outcome, Outcome::StreamRead) << e.what();
        } catch (const pixmoor::InvalidBitmapError& e) {
            if (c.outcome == Outcome::PlainInvalid)
                EXPECT_STREQ(e.what(), "Bitmap image is not valid");
            else
                EXPECT_EQ(c.outcome, Outcome::Invalid) << e.what();
        }
    }
    std::set<std::string> present;
    for (const auto& name : suiteFolder("b"))
        present.insert("b/" + name);
    for (const auto& name : suiteFolder("x"))
        present.insert("x/" + name);
    EXPECT_EQ(listed, present);
}

// What the rules above mean for two bad files, pixel by pixel.
TEST(BitmapSuite, BadIndicesAreBlackAndAShortFileKeepsItsRows)
{
    const Bitmap bad = loadSuite("b/pal8badindex.bmp");
    const Bitmap good = loadSuite("g/pal8.bmp");
    ASSERT_EQ(bad.pixels.size(), good.pixels.size());
    int black = 0;
    for (std::size_t i = 0; i < bad.pixels.size(); ++i) {
        if (bad.pixels[i] != good.pixels[i]) {
            EXPECT_EQ(bad.pixels[i], 0u);
            ++black;
        }
    }
    EXPECT_GT(black, 0);

    // 273 bytes: 62 of headers and palette, then 13 whole 16-byte rows and
    // 3 bytes of the next, from the bottom up.
    const Bitmap shortFile = loadSuite("b/shortfile.bmp");
    const Bitmap full = loadSuite("g/pal1.bmp");
    ASSERT_EQ(shortFile.height, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 127; ++x) {
            const int fromBottom = 63 - y;
            const bool present = fromBottom < 13 || (fromBottom == 13 && x < 24);
            if (present)
                ASSERT_EQ(shortFile.at(x, y), full.at(x, y)) << x << "," << y;
            else  // zero bits: palette entry 0, black in this file
                ASSERT_EQ(shortFile.at(x, y), 0u) << x << "," << y;
        }
    }
}

// What a cell keeps of every file of the suite, small cells as well as the
// grid's: exactly the pixels the whole file decodes to at its places, or the
// same error.
TEST(BitmapSuite, ACellsPartOfEveryFileHoldsTheWholeFilesPixels)
{
    for (const char* folder : {"g", "q", "b", "x"}) {
        pixmoor::BitmapFileLoader loader(kTestData + "/bmpsuite/" + folder + "/");
        for (const std::string& name : suiteFolder(folder)) {
            for (const std::pair<int, int>& cellSize : {std::pair{34, 34}, std::pair{9, 5}}) {
                const int w = cellSize.first, h = cellSize.second;
                SCOPED_TRACE(std::string(folder) + "/" + name + " in " + std::to_string(w) + "x" + std::to_string(h));
                const pixmoor::PartChoice cell = [w, h](int width, int height) {
                    return pixmoor::cellPart(width, height, w, h);
                };
                std::string wholeError, partError;
                Bitmap whole, part;
                try {
                    whole = loader.load(name);
                    whole = pixmoor::partOf(whole, cell(whole.width, whole.height));
                } catch (const pixmoor::Error& e) {
                    wholeError = e.what();
                }
                try {
                    part = loader.load(name, cell);
                } catch (const pixmoor::Error& e) {
                    partError = e.what();
                }
                EXPECT_EQ(partError, wholeError);
                EXPECT_TRUE(part == whole);
            }
        }
    }
}

// Every real glyph decodes, has the size its index gives, the bottom-left
// colour an independent decoder read, and the pixels of Qt's reader. Qt
// widens 5-bit channels by shifting alone (31 gives 248), so for 16-bit
// files it may be up to 7 levels below us; the index's colours widen as we
// do, give or take one.
TEST(BitmapGlyphs, EveryGlyphDecodesLikeTwoOtherReaders)
{
    std::map<std::string, std::vector<std::string>> index;
    for (const auto& row : readTsv(kTestData + "/glyphs/INDEX.tsv"))
        index[row[0]] = row;
    const fs::path root = kTestData + "/glyphs";
    std::size_t seen = 0;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file() || !pixmoor::endsWithFolded(e.path().filename().string(), ".bmp"))
            continue;
        ++seen;
        const std::string rel = fs::relative(e.path(), root).generic_string();
        SCOPED_TRACE(rel);
        ASSERT_TRUE(index.count(rel));
        const auto& row = index[rel];
        const std::string path = kTestData + "/glyphs/" + row[0];
        Bitmap bitmap;
        ASSERT_NO_THROW(bitmap = pixmoor::loadBitmapFile(path));
        ASSERT_EQ(bitmap.width, std::stoi(row[3]));
        ASSERT_EQ(bitmap.height, std::abs(std::stoi(row[4])));
        const int tolerance = row[5] == "16" ? 1 : 0;
        const pixmoor::Rgb bottomLeft = bitmap.at(0, bitmap.height - 1);
        const auto expected = pixmoor::Rgb(std::stoul(row[8].substr(1), nullptr, 16));
        for (int shift : {0, 8, 16})
            EXPECT_LE(std::abs(int((bottomLeft >> shift) & 255) - int((expected >> shift) & 255)),
                      tolerance);
        const QImage qt(QString::fromStdString(path));
        ASSERT_FALSE(qt.isNull());
        std::string where;
        const int d = maxChannelDelta(bitmap, qt, &where);
        EXPECT_TRUE(d >= 0 && d <= (row[5] == "16" ? 7 : 0)) << "off by " << d << " at " << where;
    }
    EXPECT_EQ(seen, index.size());
}

}  // namespace
