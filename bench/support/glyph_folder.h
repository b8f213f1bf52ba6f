// The glyph folders the benchmarks run on, made in a temporary folder from a
// fixed seed so that every run and every machine sees the same bytes: the
// glyphs, plus, as in real folders, files that are not bitmaps and folders,
// one of them named like a bitmap.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/files/catalogue.h"
#include "random.h"

namespace bench {

// Writes size bytes from data as the file path, over what it held; throws
// when it cannot.
void writeFile(const std::string& path, const void* data, std::size_t size);

// A temporary folder of glyphs, removed with the object. dir() ends in '/',
// as CurrentDir names folders.
class GlyphFolder {
public:
    // glyphs files of the mix; with extras, also the 40 other files and the
    // two folders (one named old.bmp) of a real folder.
    GlyphFolder(int glyphs, bool extras, std::uint64_t seed);
    // The k-th file of a folder.
    using FileMaker = std::function<std::vector<std::uint8_t>(Random& random, int k)>;
    // glyphs files that make writes, under glyph names; with distinct above
    // 0 only that many are written, the others being hard links to them in
    // turn (a page of large files without gigabytes on disk).
    GlyphFolder(int glyphs, std::uint64_t seed, const FileMaker& make, int distinct = 0);
    ~GlyphFolder();
    GlyphFolder(const GlyphFolder&) = delete;
    GlyphFolder& operator=(const GlyphFolder&) = delete;

    const std::string& dir() const { return dir_; }
    // The glyphs' paths in the order they were written.
    const std::vector<std::string>& paths() const { return paths_; }
    // One line on what the folder holds.
    std::string describe() const;

private:
    void makeDir();
    void fill(int glyphs, bool extras, std::uint64_t seed, const FileMaker& make, int distinct);
    void fillNow(int glyphs, bool extras, std::uint64_t seed, const FileMaker& make, int distinct);

    std::string dir_;
    std::vector<std::string> paths_;
    pid_t owner_ = ::getpid();
    int glyphs_ = 0;
    bool extras_ = false;
    std::size_t bytes_ = 0;
    int longNames_ = 0;
    std::size_t nameBytes_ = 0;
};

// The folders of the benchmarks, each made at its first use and removed at
// exit: a catalogue's, a page's, a page of files whose headers lie
// (makeLyingGlyphFile) and a page of large pictures (makeLargePicture).
constexpr int kCatalogueGlyphs = 10000;
constexpr int kPageGlyphs = 90;
const GlyphFolder& catalogueFolder();
const GlyphFolder& pageFolder();
const GlyphFolder& lyingPageFolder();
const GlyphFolder& largePageFolder();

// The catalogue of catalogueFolder(), read at its first use.
const pixmoor::Catalogue& catalogueNames();

}  // namespace bench
