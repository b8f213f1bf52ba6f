// The sample glyphs in samples/: each decodes with our decoder to exactly the
// picture its pixel map draws, Qt's reader sees the same picture, each keeps the
// rules a glyph strip lives by, and together they cover the formats and strip
// sizes people meet. (That each BMP is what tools/pixelmap_to_bmp.py makes of
// its map is checked by the tool's own --check, a test of its own.)
#include "core/images/bitmap_file_loader.h"

#include <QImage>
#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "core/files/catalogue.h"
#include "core/text/letter_case.h"
#include "support/glyph_art.h"

namespace {

using pixmoor::Bitmap;
using pixmoor::Rgb;
namespace fs = std::filesystem;

const fs::path kSamples = PIXMOOR_SAMPLES;

constexpr Rgb kBlack = pixmoor::rgb(0, 0, 0);
constexpr Rgb kWhite = pixmoor::rgb(255, 255, 255);
constexpr Rgb kGrey = pixmoor::rgb(128, 128, 128);

std::vector<std::uint8_t> readBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What the file's headers say, read straight from its bytes.
struct Header {
    std::int32_t width = 0;
    std::int32_t height = 0;  // negative: rows stored top-down
    int bpp = 0;
    std::uint32_t compression = 0;
};

std::uint32_t le(const std::vector<std::uint8_t>& b, std::size_t at, int size)
{
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i)
        v = (v << 8) | b.at(at + std::size_t(i));
    return v;
}

Header readHeader(const std::vector<std::uint8_t>& b)
{
    return {std::int32_t(le(b, 18, 4)), std::int32_t(le(b, 22, 4)), int(le(b, 28, 2)), le(b, 30, 4)};
}

struct Sample {
    std::string name;
    Header header;
    Bitmap bitmap;
    int images() const { return bitmap.width / bitmap.height; }
};

// Every *.bmp of the folder, as the program's catalogue would match it.
const std::vector<Sample>& samples()
{
    static const std::vector<Sample> all = [] {
        std::vector<Sample> out;
        for (const auto& e : fs::directory_iterator(kSamples)) {
            const std::string name = e.path().filename().string();
            if (!e.is_regular_file() || !pixmoor::endsWithFolded(e.path().filename().string(), ".bmp"))
                continue;
            out.push_back({name, readHeader(readBytes(e.path())),
                           pixmoor::loadBitmapFile(e.path().string())});
        }
        std::sort(out.begin(), out.end(), [](const Sample& a, const Sample& b) { return a.name < b.name; });
        return out;
    }();
    return all;
}

// The picture a pixel map draws (tools/pixelmap_to_bmp.py has the format):
// a header of comments, format lines and legend lines "c #RRGGBB" up to the
// first empty line after the legend, then the rows, top row first.
Bitmap readPixelMap(const fs::path& path)
{
    std::ifstream in(path);
    glyph_art::Legend legend;
    std::vector<std::string> rows;
    bool inRows = false;
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        if (inRows) {
            if (!line.empty())
                rows.push_back(line);
        } else if (line.size() == 9 && line[1] == ' ' && line[2] == '#') {
            legend[line[0]] = Rgb(std::stoul(line.substr(3), nullptr, 16));
        } else if (line.empty() && !legend.empty()) {
            inRows = true;
        }
    }
    // A letter the legend lacks draws a pixel no decoder gives.
    for (const std::string& row : rows)
        for (char c : row)
            legend.emplace(c, 0xFF000000u);
    return glyph_art::art(legend, rows);
}

// The map beside a BMP: NAME.txt for NAME.bmp, or the whole name plus .txt.
fs::path pixelMapOf(const std::string& bmpName)
{
    const fs::path whole = kSamples / "pixelmaps" / (bmpName + ".txt");
    return fs::exists(whole) ? whole : kSamples / "pixelmaps" / (fs::path(bmpName).stem().string() + ".txt");
}

TEST(Samples, EachDecodesToThePictureItsPixelMapDraws)
{
    ASSERT_FALSE(samples().empty()) << "no samples in " << kSamples;
    for (const Sample& s : samples()) {
        SCOPED_TRACE(s.name);
        const Bitmap drawn = readPixelMap(pixelMapOf(s.name));
        ASSERT_EQ(s.bitmap.width, drawn.width);
        ASSERT_EQ(s.bitmap.height, drawn.height);
        EXPECT_TRUE(s.bitmap.pixels == drawn.pixels);

        // Another reader sees the same picture, so the files are ordinary ones.
        const QImage qt = QImage(QString::fromStdString((kSamples / s.name).string()))
                              .convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(qt.isNull());
        ASSERT_EQ(qt.width(), drawn.width);
        ASSERT_EQ(qt.height(), drawn.height);
        int differing = 0;
        for (int y = 0; y < drawn.height; ++y)
            for (int x = 0; x < drawn.width; ++x)
                differing += (qt.pixel(x, y) & 0xFFFFFF) != drawn.at(x, y);
        EXPECT_EQ(differing, 0);
    }
}

// What a button makes of a strip: N = width / height images side by side,
// each drawn with its own bottom-left colour transparent; the disabled look
// of a strip recolours image 1's white, grey and ground only, and that of a
// single image embosses its pure black pixels only.
TEST(Samples, EachIsAGlyphStripAsAButtonShowsIt)
{
    std::set<std::string> seen;
    for (const Sample& s : samples()) {
        SCOPED_TRACE(s.name);
        EXPECT_TRUE(seen.insert(pixmoor::lowerCaseAscii(s.name)).second) << "two samples differ only in letter case";
        const Bitmap& b = s.bitmap;
        ASSERT_GT(b.height, 0);
        ASSERT_EQ(b.width % b.height, 0) << "the images would not fill the strip";
        const int n = s.images();
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 4);
        const Rgb ground = b.at(0, b.height - 1);
        for (int i = 1; i < n; ++i)
            EXPECT_EQ(b.at(i * b.height, b.height - 1), ground) << "image " << i << " has another ground";
        if (n == 1) {
            EXPECT_NE(ground, kBlack);
            EXPECT_NE(std::count(b.pixels.begin(), b.pixels.end(), kBlack), 0)
                << "nothing would show in the embossed disabled look";
            continue;
        }
        EXPECT_NE(ground, kWhite);
        EXPECT_NE(ground, kGrey);
        int others = 0;
        for (int y = 0; y < b.height; ++y)
            for (int x = b.height; x < 2 * b.height; ++x) {
                const Rgb c = b.at(x, y);
                others += c != kWhite && c != kGrey && c != ground;
            }
        EXPECT_EQ(others, 0) << "the disabled image holds colours the disabled look does not recolour";
    }
}

TEST(Samples, TogetherCoverTheFormatsAndStripsPeopleMeet)
{
    struct Case {
        const char* what;
        std::function<bool(const Sample&)> has;
    };
    const auto plain = [](int bpp) {
        return [bpp](const Sample& s) { return s.header.bpp == bpp && s.header.compression == 0; };
    };
    const auto images = [](int n) { return [n](const Sample& s) { return s.images() == n; }; };
    const auto size = [](int px) { return [px](const Sample& s) { return s.bitmap.height == px; }; };
    const Case cases[] = {
        {"1 bit per pixel", plain(1)},
        {"4 bits per pixel", plain(4)},
        {"8 bits per pixel", plain(8)},
        {"24 bits per pixel", plain(24)},
        {"RLE8", [](const Sample& s) { return s.header.bpp == 8 && s.header.compression == 1; }},
        {"RLE4", [](const Sample& s) { return s.header.bpp == 4 && s.header.compression == 2; }},
        {"rows stored top-down", [](const Sample& s) { return s.header.height < 0; }},
        {"a single image", images(1)},
        {"a strip of 2 images", images(2)},
        {"a strip of 3 images", images(3)},
        {"a strip of 4 images", images(4)},
        {"16 x 16 images", size(16)},
        {"20 x 20 images", size(20)},
        {"24 x 24 images", size(24)},
        {"32 x 32 images", size(32)},
        {"a name with capital letters", [](const Sample& s) { return pixmoor::lowerCaseAscii(s.name) != s.name; }},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(std::any_of(samples().begin(), samples().end(), c.has)) << "no sample with " << c.what;
    EXPECT_GE(samples().size(), 40u);
}

}  // namespace
