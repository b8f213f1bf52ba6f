// Making and removing the benchmarks' glyph folders.
#include "glyph_folder.h"

#include <fcntl.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <system_error>

#include "core/text/letter_case.h"
#include "glyphs.h"
#include "random.h"

namespace bench {

namespace {

// The files of a real glyph folder that are not glyphs.
const std::vector<std::string>& otherFiles()
{
    // Some come close to a bitmap's name without ending in .bmp, such as icons.bmp.bak, new.bmpx
    // and bmp itself, while .hidden.bmp and .~lock.bmp do end in it. describe() takes its count
    // from this list, but the header's comment states 40.
    static const std::vector<std::string> names = {
        "readme.txt", "Thumbs.db", "icons.bmp.bak", "desktop.ini", "License.txt", "glyphs.zip",
        "preview.png", "index.html", "toolbar.psd", "notes.md", "Makefile", "convert.sh", "palette.pal",
        "icons.res", "glyphs.rc", "open.ico", "save.ico", "cursor.cur", "sheet.gif", "logo.jpg",
        "list.bmp~", "old-icons.bmp.orig", "new.bmpx", "bmp", "about.BMP.txt", ".DS_Store", ".hidden.bmp",
        ".~lock.bmp", "ReadMe.1st", "CHANGES", "COPYING", "icons.xcf", "sprites.tga", "atlas.json",
        "Strip.pcx", "button.svg", "Glyph.dib", "index.tsv", "desktop.bmp.lnk", "Backup.bmp.tmp"};
    return names;
}

}  // namespace

void writeFile(const std::string& path, const void* data, std::size_t size)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // One write must take all the bytes; a short count is a failure like any other, and the
    // descriptor is closed before the throw.
    const bool ok = fd >= 0 && ::write(fd, data, size) == ssize_t(size);
    if (fd >= 0)
        ::close(fd);
    if (!ok)
        throw std::runtime_error("cannot write " + path);
}

GlyphFolder::GlyphFolder(int glyphs, bool extras, std::uint64_t seed)
{
    makeDir();
    fill(glyphs, extras, seed, [](Random& random, int) { return makeGlyphFile(random); }, 0);
}

GlyphFolder::GlyphFolder(int glyphs, std::uint64_t seed, const FileMaker& make, int distinct)
{
    makeDir();
    fill(glyphs, false, seed, make, distinct);
}

void GlyphFolder::makeDir()
{
    // mkdtemp replaces the X's in place, so it needs a writable string, and tmpl holds the real
    // name afterwards.
    std::string tmpl = (std::filesystem::temp_directory_path() / "pixmoor-bench-XXXXXX").string();
    if (!::mkdtemp(tmpl.data()))
        throw std::runtime_error("cannot make a temporary folder");
    dir_ = tmpl + "/";
}

GlyphFolder::~GlyphFolder()
{
    // A forked child leaves the folder to the process that made it.
    if (::getpid() == owner_) {
        // The overload with an error code reports a failed removal there instead of throwing out
        // of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
}

std::string GlyphFolder::describe() const
{
    char line[200];
    // The averages divide by glyphs_, so the folder needs at least one glyph. The percentage is an
    // integer division that rounds down: 2 long names of 3 give 66.
    std::snprintf(line, sizeof line,
                  "%d glyphs of %.0f bytes on average, names of %.1f bytes on average, %d%% longer than 15",
                  glyphs_, double(bytes_) / glyphs_, double(nameBytes_) / glyphs_, 100 * longNames_ / glyphs_);
    std::string text = line;
    if (extras_)
        text += ", " + std::to_string(otherFiles().size()) + " other files, 2 folders";
    return text;
}

void GlyphFolder::fill(int glyphs, bool extras, std::uint64_t seed, const FileMaker& make, int distinct)
{
    // Made with the folder, so that a failure leaves nothing behind: the
    // destructor does not run for a constructor that throws.
    try {
        fillNow(glyphs, extras, seed, make, distinct);
    } catch (...) {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
        throw;
    }
}

void GlyphFolder::fillNow(int glyphs, bool extras, std::uint64_t seed, const FileMaker& make, int distinct)
{
    Random random(seed);
    std::set<std::string> taken;  // told apart without regard to case, as on the systems they come from
    std::vector<std::size_t> sizes;
    while (int(taken.size()) < glyphs) {
        const std::string name = makeGlyphName(random);
        // A repeated name is dropped before paths_ grows and before make is called, so k runs
        // without gaps and is the file's index in paths_.
        if (!taken.insert(pixmoor::lowerCaseAscii(name)).second)
            continue;
        const int k = int(paths_.size());
        paths_.push_back(dir_ + name);
        // sizes holds only the written files, in step with the first entries of paths_. With
        // distinct 3, files 0 to 2 are written, file 3 links to 0, file 4 to 1 and file 89 to 2. A
        // link adds its target's full size to bytes_, so the average is that of the files as read,
        // not of the disk space used.
        if (distinct > 0 && k >= distinct) {
            if (::link(paths_[std::size_t(k % distinct)].c_str(), paths_.back().c_str()) != 0)
                throw std::runtime_error("cannot link " + paths_.back());
            bytes_ += sizes[std::size_t(k % distinct)];
        } else {
            const std::vector<std::uint8_t> bytes = make(random, k);
            writeFile(paths_.back(), bytes.data(), bytes.size());
            sizes.push_back(bytes.size());
            bytes_ += bytes.size();
        }
        longNames_ += name.size() > 15;
        nameBytes_ += name.size();
    }
    if (extras) {
        // Written after the glyphs, so that asking for extras does not change the glyphs a seed
        // gives. They enter neither paths_ nor the sums that describe() prints.
        for (const std::string& name : otherFiles()) {
            const std::string text = "not a glyph: " + name + "\n";
            writeFile(dir_ + name, text.data(), text.size());
        }
        // No glyph can already have the name old.bmp: it has 7 characters and makeGlyphName
        // returns at least 8.
        for (const char* folder : {"old.bmp", "Originals"}) {
            std::filesystem::create_directory(dir_ + folder);
            const std::vector<std::uint8_t> bytes = makeGlyphFile(random);
            writeFile(dir_ + folder + "/inner.bmp", bytes.data(), bytes.size());
        }
    }
    glyphs_ = glyphs;
    extras_ = extras;
}

const GlyphFolder& catalogueFolder()
{
    static const GlyphFolder folder(kCatalogueGlyphs, true, 0x5EED0001);
    return folder;
}

const pixmoor::Catalogue& catalogueNames()
{
    // The call to catalogueFolder() completes that static first, so the folder is filled before
    // its names are read and is destroyed after this catalogue at exit.
    static const pixmoor::Catalogue catalogue = pixmoor::readCatalogue(catalogueFolder().dir());
    return catalogue;
}

const GlyphFolder& pageFolder()
{
    static const GlyphFolder folder(kPageGlyphs, true, 0x5EED0002);
    return folder;
}

const GlyphFolder& lyingPageFolder()
{
    static const GlyphFolder folder(kPageGlyphs, 0x5EED0003, [](Random& random, int) {
        return makeLyingGlyphFile(random);
    });
    return folder;
}

const GlyphFolder& largePageFolder()
{
    // The 3 matches the k % 3 in makeLargePicture: one file of each kind is written and the other
    // 87 are links. A change to one needs the same change to the other.
    static const GlyphFolder folder(kPageGlyphs, 0x5EED0004, makeLargePicture, 3);
    return folder;
}

}  // namespace bench
