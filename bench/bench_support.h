// Shared pieces of the benchmarks: the glyph folders they run on, made here
// from a fixed seed so every run and every machine sees the same bytes; the
// bare reads a loader is held against; and the side-by-side report of our
// median, the floor's median and their ratio against the goal.
//
// The folders look like the glyph folders people keep: about 1 KB files of
// 16 to 48 pixels, strips of 1 to 4 images, in the formats such folders hold
// (mostly 4, 8 and 24 bits, some 1 bit, RLE8, RLE4, 16 and 32 bits with bit
// fields, OS/2 core headers), under names of 8 to 40 bytes with blanks,
// hyphens, parentheses, mixed-case extensions and some accented UTF-8; plus
// files that are not bitmaps and folders, one of them named like a bitmap.
#pragma once

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/images/bitmap_decoder.h"

namespace bench {

// --- deterministic random numbers (splitmix64: the same stream everywhere,
// unlike the standard distributions, whose results the library may choose)

class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 to n - 1.
    unsigned below(unsigned n) { return unsigned(next() % n); }
    bool percent(unsigned p) { return below(100) < p; }

    // An index into weights, each chosen in proportion to its weight.
    template <std::size_t N>
    std::size_t weighted(const std::array<unsigned, N>& weights)
    {
        unsigned total = 0;
        for (unsigned w : weights)
            total += w;
        unsigned roll = below(total);
        for (std::size_t i = 0; i < N; ++i) {
            if (roll < weights[i])
                return i;
            roll -= weights[i];
        }
        return N - 1;
    }

private:
    std::uint64_t state_;
};

// --- glyph pictures

// A glyph as drawn: palette indices, row 0 at the top, and the palette.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> index;
    std::vector<pixmoor::Rgb> palette;

    std::uint8_t at(int x, int y) const { return index[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

enum Ink : std::uint8_t { kKey, kBlack, kWhite, kGrey, kFirstRamp };

// A strip of `images` images of side by height pixels: a shape filled with a
// ramp of `ramp` colours and outlined in black, then its disabled look in
// white and grey, its pressed look one pixel down and right, and its
// selected look, on the key colour that the bottom-left pixel gives.
inline Picture drawGlyph(Random& random, int side, int height, int images, int ramp)
{
    static constexpr pixmoor::Rgb keys[] = {pixmoor::rgb(255, 0, 255), pixmoor::rgb(128, 128, 0),
                                            pixmoor::rgb(0, 128, 128), pixmoor::rgb(192, 192, 192)};
    Picture p;
    p.width = side * images;
    p.height = height;
    p.index.assign(std::size_t(p.width) * std::size_t(height), kKey);
    p.palette = {keys[random.below(4)], pixmoor::rgb(0, 0, 0), pixmoor::rgb(255, 255, 255),
                 pixmoor::rgb(128, 128, 128)};
    const pixmoor::Rgb from = pixmoor::Rgb(random.next() & 0xFFFFFF);
    const pixmoor::Rgb to = pixmoor::Rgb(random.next() & 0xFFFFFF);
    for (int k = 0; k < ramp; ++k) {
        auto mix = [&](int shift) {
            const int a = int((from >> shift) & 255), b = int((to >> shift) & 255);
            return std::uint8_t(a + (b - a) * k / std::max(1, ramp - 1));
        };
        p.palette.push_back(pixmoor::rgb(mix(16), mix(8), mix(0)));
    }

    const int shape = int(random.below(4));
    const int margin = 1 + int(random.below(unsigned(std::max(1, std::min(side, height) / 6))));
    const int left = margin, top = margin, right = side - 1 - margin, bottom = height - 2 - margin;
    auto inside = [&](int x, int y) {
        if (x < left || x > right || y < top || y > bottom)
            return false;
        const double u = (x - left + 0.5) / (right - left + 1) * 2 - 1;
        const double v = (y - top + 0.5) / (bottom - top + 1) * 2 - 1;
        switch (shape) {
        case 0:
            return u * u + v * v <= 1.0;                          // disc
        case 1:
            return true;                                          // page
        case 2:
            return std::abs(u) <= (v + 1) / 2;                    // arrow head
        default:
            return std::abs(u) <= 0.35 || std::abs(v) <= 0.35;    // plus
        }
    };
    for (int image = 0; image < images; ++image) {
        const int shift = image == 2 ? 1 : 0;
        const bool disabled = image == 1;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < side; ++x) {
                const int sx = x - shift, sy = y - shift;
                if (!inside(sx, sy))
                    continue;
                const bool edge = !inside(sx - 1, sy) || !inside(sx + 1, sy) || !inside(sx, sy - 1) ||
                                  !inside(sx, sy + 1);
                std::uint8_t ink;
                if (disabled)
                    ink = edge ? kGrey : kWhite;
                else if (edge)
                    ink = kBlack;
                else if (sy == top + 1 && ramp > 0)
                    ink = kWhite;  // a highlight along the top
                else
                    ink = std::uint8_t(kFirstRamp + (sx - left) * ramp / std::max(1, right - left + 1));
                p.index[std::size_t(y) * std::size_t(p.width) + std::size_t(image * side + x)] = ink;
            }
        }
    }
    return p;
}

// --- writing a picture as a bitmap file in one of the formats

enum class Format { Bits1, Bits4, Bits8, Rle4, Rle8, Bits16, Bits16Fields, Bits24, Bits32Fields, Core4, Core8 };

class Bytes {
public:
    void u8(unsigned v) { out_.push_back(std::uint8_t(v)); }
    void u16(unsigned v) { u8(v & 255), u8(v >> 8); }
    void u32(std::uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); }
    void pad4(std::size_t from)
    {
        while ((out_.size() - from) % 4)
            u8(0);
    }
    std::size_t size() const { return out_.size(); }
    void patch32(std::size_t at, std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            out_[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
    }
    std::vector<std::uint8_t> take() { return std::move(out_); }

private:
    std::vector<std::uint8_t> out_;
};

// One row of indices as RLE8 or RLE4 codes: runs of three or more alike as
// encoded runs, the rest as absolute runs (or short encoded runs where an
// absolute one must have at least three).
inline void encodeRleRow(Bytes& out, const std::uint8_t* row, int width, bool rle4)
{
    int x = 0;
    while (x < width) {
        int run = 1;
        while (x + run < width && run < 255 && row[x + run] == row[x])
            ++run;
        if (run >= 3) {
            out.u8(unsigned(run));
            out.u8(rle4 ? unsigned(row[x] << 4 | row[x]) : row[x]);
            x += run;
            continue;
        }
        int literal = 0;
        while (x + literal < width && literal < 255) {
            int ahead = 1;
            while (x + literal + ahead < width && ahead < 3 && row[x + literal + ahead] == row[x + literal])
                ++ahead;
            if (ahead >= 3)
                break;
            ++literal;
        }
        if (literal < 3) {
            for (int k = 0; k < literal; ++k) {
                out.u8(1);
                out.u8(rle4 ? unsigned(row[x + k] << 4 | row[x + k]) : row[x + k]);
            }
        } else {
            out.u8(0);
            out.u8(unsigned(literal));
            const int bytes = rle4 ? (literal + 1) / 2 : literal;
            for (int k = 0; k < bytes; ++k) {
                if (rle4) {
                    const unsigned hi = row[x + 2 * k];
                    const unsigned lo = 2 * k + 1 < literal ? row[x + 2 * k + 1] : 0;
                    out.u8(hi << 4 | lo);
                } else {
                    out.u8(row[x + k]);
                }
            }
            if (bytes & 1)
                out.u8(0);
        }
        x += literal;
    }
    out.u8(0);
    out.u8(0);  // end of line
}

// What the decoder must give for colour c stored in 16 bits (5-5-5, or
// 5-6-5 with fields), and the stored value.
inline std::uint32_t pack16(pixmoor::Rgb c, bool six)
{
    const unsigned r = (c >> 19) & 31, b = (c >> 3) & 31;
    return six ? (r << 11 | ((c >> 10) & 63) << 5 | b) : (r << 10 | ((c >> 11) & 31) << 5 | b);
}
inline pixmoor::Rgb unpack16(std::uint32_t v, bool six)
{
    const auto w5 = [](unsigned x) { return std::uint8_t(x << 3 | x >> 2); };
    const auto w6 = [](unsigned x) { return std::uint8_t(x << 2 | x >> 4); };
    return six ? pixmoor::rgb(w5(v >> 11), w6((v >> 5) & 63), w5(v & 31))
               : pixmoor::rgb(w5(v >> 10), w5((v >> 5) & 31), w5(v & 31));
}

struct GlyphFile {
    std::vector<std::uint8_t> bytes;
    std::vector<pixmoor::Rgb> expected;  // what decoding must give, row 0 at the top
};

inline GlyphFile encodeGlyph(const Picture& p, Format format, Random& random)
{
    const bool core = format == Format::Core4 || format == Format::Core8;
    unsigned bpp = 0, compression = 0;
    switch (format) {
    case Format::Bits1: bpp = 1; break;
    case Format::Bits4: case Format::Core4: bpp = 4; break;
    case Format::Bits8: case Format::Core8: bpp = 8; break;
    case Format::Rle4: bpp = 4, compression = 2; break;
    case Format::Rle8: bpp = 8, compression = 1; break;
    case Format::Bits16: bpp = 16; break;
    case Format::Bits16Fields: bpp = 16, compression = 3; break;
    case Format::Bits24: bpp = 24; break;
    case Format::Bits32Fields: bpp = 32, compression = 3; break;
    }
    const bool indexed = bpp <= 8;
    // 1 bit: the key and white are the light colour, everything else dark.
    std::vector<std::uint8_t> index = p.index;
    std::vector<pixmoor::Rgb> palette = p.palette;
    if (bpp == 1) {
        palette = {pixmoor::rgb(0, 0, 0), pixmoor::rgb(255, 255, 255)};
        for (std::uint8_t& i : index)
            i = (i == kKey || i == kWhite) ? 1 : 0;
    }
    // The full table (as most writers store it) or only the colours used.
    std::uint32_t tableEntries = 0, clrUsed = 0;
    if (indexed) {
        tableEntries = 1u << bpp;
        if (!core && bpp == 8 && random.percent(50))
            tableEntries = clrUsed = std::uint32_t(palette.size());
        while (palette.size() < tableEntries)
            palette.push_back(pixmoor::Rgb(random.next() & 0xFFFFFF));
    }
    const bool topDown = compression == 0 && !core && random.percent(5);

    Bytes out;
    out.u8('B'), out.u8('M');
    out.u32(0);  // file size, patched below
    out.u32(0);
    out.u32(0);  // pixel offset, patched below
    if (core) {
        out.u32(12), out.u16(unsigned(p.width)), out.u16(unsigned(p.height)), out.u16(1), out.u16(bpp);
    } else {
        out.u32(40), out.u32(std::uint32_t(p.width));
        out.u32(std::uint32_t(topDown ? -p.height : p.height));
        out.u16(1), out.u16(bpp), out.u32(compression);
        out.u32(0);  // image size, patched below
        out.u32(2835), out.u32(2835), out.u32(clrUsed), out.u32(0);
    }
    if (compression == 3) {
        if (bpp == 16)
            out.u32(0xF800), out.u32(0x07E0), out.u32(0x001F);
        else
            out.u32(0xFF0000), out.u32(0x00FF00), out.u32(0x0000FF);
    }
    for (std::uint32_t k = 0; k < tableEntries; ++k) {
        const pixmoor::Rgb c = palette[k];
        out.u8(c & 255), out.u8((c >> 8) & 255), out.u8(c >> 16);
        if (!core)
            out.u8(0);
    }
    const std::size_t pixelStart = out.size();
    out.patch32(10, std::uint32_t(pixelStart));

    GlyphFile file;
    file.expected.resize(index.size());
    const bool six = format == Format::Bits16Fields;
    for (int r = 0; r < p.height; ++r) {
        const int y = topDown ? r : p.height - 1 - r;
        const std::uint8_t* row = index.data() + std::size_t(y) * std::size_t(p.width);
        pixmoor::Rgb* expected = file.expected.data() + std::size_t(y) * std::size_t(p.width);
        for (int x = 0; x < p.width; ++x)
            expected[x] = bpp == 16 ? unpack16(pack16(palette[row[x]], six), six) : palette[row[x]];
        if (compression == 1 || compression == 2) {
            encodeRleRow(out, row, p.width, compression == 2);
            continue;
        }
        const std::size_t rowStart = out.size();
        switch (bpp) {
        case 1:
        case 4:
            for (int x = 0; x < p.width; x += 8 / int(bpp)) {
                unsigned byte = 0;
                for (int k = 0; k < 8 / int(bpp); ++k)
                    byte = byte << bpp | (x + k < p.width ? row[x + k] : 0u);
                out.u8(byte);
            }
            break;
        case 8:
            for (int x = 0; x < p.width; ++x)
                out.u8(row[x]);
            break;
        case 16:
            for (int x = 0; x < p.width; ++x)
                out.u16(pack16(palette[row[x]], six));
            break;
        default:
            for (int x = 0; x < p.width; ++x) {
                const pixmoor::Rgb c = palette[row[x]];
                out.u8(c & 255), out.u8((c >> 8) & 255), out.u8(c >> 16);
                if (bpp == 32)
                    out.u8(0);
            }
        }
        out.pad4(rowStart);
    }
    if (compression == 1 || compression == 2)
        out.u8(0), out.u8(1);  // end of bitmap
    out.patch32(2, std::uint32_t(out.size()));
    if (!core)
        out.patch32(34, std::uint32_t(out.size() - pixelStart));
    file.bytes = out.take();
    return file;
}

// A glyph file in the format mix of real folders; throws if our decoder
// would not read it back exactly, so a benchmark never times error paths.
inline std::vector<std::uint8_t> makeGlyphFile(Random& random)
{
    static constexpr Format formats[] = {Format::Bits8,  Format::Bits4,        Format::Bits24,
                                         Format::Bits1,  Format::Rle8,         Format::Rle4,
                                         Format::Bits16, Format::Bits16Fields, Format::Bits32Fields,
                                         Format::Core4,  Format::Core8};
    const Format format = formats[random.weighted(std::array<unsigned, 11>{27, 24, 24, 5, 6, 4, 2, 2, 3, 2, 1})];
    static constexpr int sides[] = {16, 24, 32, 20, 48};
    const int side = sides[random.weighted(std::array<unsigned, 5>{62, 20, 10, 5, 3})];
    static constexpr int strips[] = {1, 2, 3, 4};
    int images = strips[random.weighted(std::array<unsigned, 4>{55, 25, 5, 15})];
    if (side >= 32)
        images = std::min(images, 2);
    int ramp;
    if (format == Format::Bits1)
        ramp = 0;
    else if (format == Format::Bits4 || format == Format::Rle4 || format == Format::Core4)
        ramp = 2 + int(random.below(11));  // up to 16 colours
    else
        ramp = 4 + int(random.below(40));
    const Picture picture = drawGlyph(random, side, side, images, ramp);
    GlyphFile file = encodeGlyph(picture, format, random);

    const pixmoor::Bitmap decoded = pixmoor::decodeBitmap(file.bytes);
    if (decoded.width != picture.width || decoded.height != picture.height || decoded.pixels != file.expected)
        throw std::logic_error("the benchmark's glyph generator wrote a bitmap that does not decode as drawn");
    return std::move(file.bytes);
}

// --- names

// A glyph's file name of 8 to 40 bytes, as people name them: words joined by
// hyphens, blanks, underscores or run together, sometimes a size, a copy
// mark or an accented word, and the extension in any case.
inline std::string makeGlyphName(Random& random)
{
    static constexpr const char* words[] = {
        "document", "save", "as", "open", "close", "new", "folder", "file", "edit", "cut", "copy",
        "paste", "undo", "redo", "find", "replace", "print", "preview", "zoom", "in", "out", "align",
        "left", "right", "center", "justify", "bold", "italic", "underline", "bullet", "list", "indent",
        "insert", "delete", "table", "row", "column", "image", "link", "bookmark", "help", "about",
        "exit", "refresh", "stop", "home", "back", "forward", "up", "down", "first", "last", "next",
        "previous", "media", "play", "pause", "record", "eject", "volume", "mute", "mail", "send",
        "reply", "attach", "calendar", "contact", "user", "group", "lock", "key", "settings",
        "options", "properties", "tools", "view", "window", "cascade", "tile", "arrange", "icons",
        "sort", "ascending", "filter", "search", "database", "query", "report", "chart", "color",
        "brush", "pencil", "eraser", "fill", "select", "all", "rotate", "flip", "crop", "grid",
        "layer", "toolbar", "button", "check", "tree", "expand", "collapse", "warning", "error",
        "info", "ok", "cancel", "apply", "import", "export", "download", "network", "server", "drive",
        "disk", "printer", "camera"};
    static constexpr const char* accented[] = {
        "\xC3\x89" "diter", "cr\xC3\xA9" "er", "aper\xC3\xA7" "u", "r\xC3\xA9" "pertoire",
        "gr\xC3\xB6\xC3\x9F" "e", "\xC3\x96" "ffnen", "l\xC3\xB6" "schen", "schlie\xC3\x9F" "en",
        "zur\xC3\xBC" "ck", "\xC3\x9C" "bersicht", "a\xC3\xB1" "adir", "b\xC3\xBA" "squeda",
        "p\xC3\xA1" "gina", "dise\xC3\xB1" "o", "\xC3\x8D" "cone", "\xC3\x87" "izgi"};
    static constexpr const char* extensions[] = {".bmp", ".BMP", ".Bmp"};
    static constexpr const char* suffixes[] = {" (copy)", " (2)", "(1)", "_16", "-24", "16x16", "_disabled", " - Copy"};

    const std::string ext = extensions[random.weighted(std::array<unsigned, 3>{70, 20, 10})];
    // Lengths of 8 to 40, most above 15.
    const std::size_t target = 4 + random.below(8) + random.below(8) + random.below(8) + random.below(6);
    const int style = int(random.weighted(std::array<unsigned, 5>{30, 20, 22, 13, 15}));
    const bool withAccent = random.percent(8);
    for (;;) {
        std::string stem;
        for (int n = 0; stem.size() + ext.size() < target; ++n) {
            std::string word = withAccent && n == int(random.below(3)) ? accented[random.below(16)]
                                                                          : words[random.below(std::size(words))];
            const bool capital = style == 1 || style == 2 || (style == 4 && n == 0);
            if (capital && word[0] >= 'a' && word[0] <= 'z')
                word[0] = char(word[0] - 32);
            if (n > 0)
                stem += style == 0 ? "-" : style == 1 ? " " : style == 2 ? "" : style == 3 ? "_" : "-";
            stem += word;
        }
        if (random.percent(18))
            stem += suffixes[random.below(std::size(suffixes))];
        const std::string name = stem + ext;
        if (name.size() >= 8 && name.size() <= 40)
            return name;
    }
}

// --- folders

// The files of a real glyph folder that are not glyphs.
inline const std::vector<std::string>& otherFiles()
{
    static const std::vector<std::string> names = {
        "readme.txt", "Thumbs.db", "icons.bmp.bak", "desktop.ini", "License.txt", "glyphs.zip",
        "preview.png", "index.html", "toolbar.psd", "notes.md", "Makefile", "convert.sh", "palette.pal",
        "icons.res", "glyphs.rc", "open.ico", "save.ico", "cursor.cur", "sheet.gif", "logo.jpg",
        "list.bmp~", "old-icons.bmp.orig", "new.bmpx", "bmp", "about.BMP.txt", ".DS_Store", ".hidden.bmp",
        ".~lock.bmp", "ReadMe.1st", "CHANGES", "COPYING", "icons.xcf", "sprites.tga", "atlas.json",
        "Strip.pcx", "button.svg", "Glyph.dib", "index.tsv", "desktop.bmp.lnk", "Backup.bmp.tmp"};
    return names;
}

inline void writeFile(const std::string& path, const void* data, std::size_t size)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const bool ok = fd >= 0 && ::write(fd, data, size) == ssize_t(size);
    if (fd >= 0)
        ::close(fd);
    if (!ok)
        throw std::runtime_error("cannot write " + path);
}

// A temporary folder of glyphs, removed with the object. dir() ends in '/',
// as CurrentDir names folders.
class GlyphFolder {
public:
    // glyphs files of the mix; with extras, also the 40 other files and the
    // two folders (one named old.bmp) of a real folder.
    GlyphFolder(int glyphs, bool extras, std::uint64_t seed)
    {
        std::string tmpl = (std::filesystem::temp_directory_path() / "pixmoor-bench-XXXXXX").string();
        if (!::mkdtemp(tmpl.data()))
            throw std::runtime_error("cannot make a temporary folder");
        dir_ = tmpl + "/";
        try {
            fill(glyphs, extras, seed);
        } catch (...) {
            std::error_code ignored;
            std::filesystem::remove_all(dir_, ignored);
            throw;
        }
    }
    ~GlyphFolder()
    {
        // A forked child leaves the folder to the process that made it.
        if (::getpid() == owner_) {
            std::error_code ignored;
            std::filesystem::remove_all(dir_, ignored);
        }
    }
    GlyphFolder(const GlyphFolder&) = delete;
    GlyphFolder& operator=(const GlyphFolder&) = delete;

    const std::string& dir() const { return dir_; }
    // The glyphs' paths in the order they were written.
    const std::vector<std::string>& paths() const { return paths_; }
    // One line on what the folder holds.
    std::string describe() const
    {
        char line[200];
        std::snprintf(line, sizeof line,
                      "%d glyphs of %.0f bytes on average, names of %.1f bytes on average, %d%% longer than 15",
                      glyphs_, double(bytes_) / glyphs_, double(nameBytes_) / glyphs_, 100 * longNames_ / glyphs_);
        std::string text = line;
        if (extras_)
            text += ", " + std::to_string(otherFiles().size()) + " other files, 2 folders";
        return text;
    }

private:
    void fill(int glyphs, bool extras, std::uint64_t seed)
    {
        Random random(seed);
        std::set<std::string> taken;  // told apart without regard to case, as on the systems they come from
        while (int(taken.size()) < glyphs) {
            const std::string name = makeGlyphName(random);
            std::string folded = name;
            for (char& c : folded)
                c = (c >= 'A' && c <= 'Z') ? char(c + 32) : c;
            if (!taken.insert(folded).second)
                continue;
            const std::vector<std::uint8_t> bytes = makeGlyphFile(random);
            paths_.push_back(dir_ + name);
            writeFile(paths_.back(), bytes.data(), bytes.size());
            bytes_ += bytes.size();
            longNames_ += name.size() > 15;
            nameBytes_ += name.size();
        }
        if (extras) {
            for (const std::string& name : otherFiles()) {
                const std::string text = "not a glyph: " + name + "\n";
                writeFile(dir_ + name, text.data(), text.size());
            }
            for (const char* folder : {"old.bmp", "Originals"}) {
                std::filesystem::create_directory(dir_ + folder);
                const std::vector<std::uint8_t> bytes = makeGlyphFile(random);
                writeFile(dir_ + folder + "/inner.bmp", bytes.data(), bytes.size());
            }
        }
        glyphs_ = glyphs;
        extras_ = extras;
    }

    std::string dir_;
    std::vector<std::string> paths_;
    pid_t owner_ = ::getpid();
    int glyphs_ = 0;
    bool extras_ = false;
    std::size_t bytes_ = 0;
    int longNames_ = 0;
    std::size_t nameBytes_ = 0;
};

// The two folders of the benchmarks, each made at its first use and removed
// at exit.
constexpr int kCatalogueGlyphs = 10000;
constexpr int kPageGlyphs = 90;
inline const GlyphFolder& catalogueFolder()
{
    static const GlyphFolder folder(kCatalogueGlyphs, true, 0x5EED0001);
    return folder;
}
inline const GlyphFolder& pageFolder()
{
    static const GlyphFolder folder(kPageGlyphs, true, 0x5EED0002);
    return folder;
}

// --- the floors

// Open, one read of the whole file into buffer, close; returns the file's
// size. Throws when the file cannot be read or does not fit.
inline std::size_t readWhole(const std::string& path, std::vector<std::uint8_t>& buffer)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw std::runtime_error("cannot open " + path);
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    ::close(fd);
    if (got < 0 || std::size_t(got) == buffer.size())
        throw std::runtime_error("cannot read " + path + " whole");
    return std::size_t(got);
}

// The least loading a file can do: readWhole into a buffer kept for every
// file.
inline void bareRead(const std::string& path)
{
    static std::vector<std::uint8_t> buffer(1 << 20);
    readWhole(path, buffer);
    benchmark::DoNotOptimize(buffer.data());
}

// --- running and reporting

// Keeps this process, and every process it starts, on one processor: the
// processors of a machine need not be alike (one may take the interrupts,
// or be shared with others by a virtual machine's host), and a side that
// happened to run on the slower one more often would look slower. The
// highest-numbered one allowed is taken, which is the least likely to take
// the interrupts.
inline void keepToOneProcessor()
{
    cpu_set_t allowed;
    if (::sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return;
    for (int cpu = CPU_SETSIZE - 1; cpu >= 0; --cpu) {
        if (CPU_ISSET(cpu, &allowed)) {
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(cpu, &one);
            ::sched_setaffinity(0, sizeof one, &one);
            return;
        }
    }
}

// Google Benchmark with the settings every program here uses unless its
// command line says otherwise: repetitions run interleaved in random order,
// so that load from elsewhere on the machine falls on both sides alike, and
// only the aggregates printed.
inline void initialize(int& argc, char**& argv)
{
    keepToOneProcessor();
    static std::vector<char*> args;
    static char defaults[][64] = {"--benchmark_repetitions=15", "--benchmark_enable_random_interleaving=true",
                                  "--benchmark_display_aggregates_only=true", "--benchmark_min_time=0.05"};
    args.assign(argv, argv + 1);
    for (char* d : defaults)
        args.push_back(d);
    args.insert(args.end(), argv + 1, argv + argc);  // given flags come later and win
    args.push_back(nullptr);
    argc = int(args.size() - 1);
    argv = args.data();
    benchmark::Initialize(&argc, argv);
}

// Prints as usual and keeps each benchmark's real time per iteration, in the
// benchmark's unit: the median when repetitions are asked for, else the run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            if (run.error_occurred)
                continue;
            const std::string& name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians_.insert_or_assign(name, run.GetAdjustedRealTime());
            else if (run.run_type == Run::RT_Iteration)
                single_.insert_or_assign(name, run.GetAdjustedRealTime());
        }
    }

    // 0 for a benchmark that did not run.
    double time(const std::string& name) const
    {
        if (auto it = medians_.find(name); it != medians_.end())
            return it->second;
        auto it = single_.find(name);
        return it == single_.end() ? 0 : it->second;
    }

private:
    std::map<std::string, double> single_;
    std::map<std::string, double> medians_;
};

// One job's figures. report() prints our median, the floor's and the ratio
// with the goal; summary() prints the line `make bench` gathers at the end:
// "<job> / <floor>: <ratio> (goal: at most <goal>)". A median of 0 is a
// benchmark that did not run (filtered out, or failed): the job then has no
// figure, never a ratio of 0 that would meet any goal.
struct Job {
    std::string job;
    std::string floor;
    double ours = 0;
    double bare = 0;
    double goal = 0;
    const char* unit = "ms";

    bool measured() const { return ours > 0 && bare > 0; }
    double ratio() const { return ours / bare; }
    void report() const
    {
        std::printf("%-12s ours %10.3f %s   %-36s %10.3f %s   ", job.c_str(), ours, unit, floor.c_str(), bare, unit);
        if (measured())
            std::printf("ratio %5.2f   goal <= %.2f: %s\n", ratio(), goal, ratio() <= goal ? "met" : "MISSED");
        else
            std::printf("ratio     -   goal <= %.2f: no figure\n", goal);
    }
    void summary() const
    {
        if (measured())
            std::printf("%s / %s: %.2f (goal: at most %.2f)\n", job.c_str(), floor.c_str(), ratio(), goal);
        else
            std::printf("%s / %s: no figure (goal: at most %.2f)\n", job.c_str(), floor.c_str(), goal);
    }
};

// Reports the jobs, then their summary lines; the program's exit status:
// 1 when a job has no figure.
inline int reportJobs(std::initializer_list<const Job*> jobs)
{
    bool measured = true;
    for (const Job* job : jobs) {
        job->report();
        measured = measured && job->measured();
    }
    for (const Job* job : jobs)
        job->summary();
    return measured ? 0 : 1;
}

}  // namespace bench
