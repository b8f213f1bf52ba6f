// The export run. Rules it keeps:
// - Nothing is written by plan(); every name write() writes is known, and
//   checked against the folder, before the first byte goes out.
// - A file is written under a temporary name of its own in the folder and
//   renamed to its name only once all of it is written; a failure or a stop
//   on the way removes the temporary file. Without leave to replace, the
//   rename itself refuses to take the place of a file that appeared since
//   the plan, so no file is ever lost to a run that was not allowed to.
// - Two glyphs of one run never share a file (x.bmp and x.BMP, or a glyph
//   named like another one's role): the later one is left out and told.
// - A glyph kept from the first pass is used as read; one read again must
//   be the size it had, or its files would not be the planned ones.
#include "core/images/glyph_export_run.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <unordered_set>

#include <dirent.h>

#include "core/files/folders.h"
#include "core/images/bitmap_file_loader.h"
#include "core/images/image_count.h"
#include "core/images/png_encoder.h"
#include "core/text/errors.h"

namespace pixmoor {

bool validSheetName(const std::string& text)
{
    return !text.empty() && text != "." && text != ".." && text.find('/') == std::string::npos &&
           text.find('\0') == std::string::npos;
}

std::string makeFolders(const std::string& folder)
{
    const int refused = fs::makeFolders(folder, 0777);
    return refused ? std::strerror(refused) : std::string();
}

namespace {

// Every name in the folder of dirFd, whatever it is.
std::unordered_set<std::string> namesInFolder(int dirFd)
{
    std::unordered_set<std::string> names;
    const int fd = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return names;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return names;
    }
    while (const dirent* entry = ::readdir(dir))
        names.emplace(entry->d_name);
    ::closedir(dir);
    return names;
}

}  // namespace

struct GlyphExportRun::Glyph {
    struct File {
        ButtonLook role;
        ExportScale scale;
        std::string name;
    };
    std::size_t source = 0;
    int imageCount = 1;
    int width = 0;
    int height = 0;
    bool kept = false;
    Bitmap bitmap;
    std::vector<File> files;  // by role, then by scale
};

struct GlyphExportRun::Sheet {
    ButtonLook role = ButtonLook::Up;
    ExportScale scale;
    std::string picture;  // SHEET-role@Sx.png
    std::string index;    // the same with .json
    std::vector<std::size_t> glyphs;  // into glyphs_, one a frame
    std::vector<std::string> frameNames;
    SheetLayout layout;
};

// A file being written. Where the file system can, it has no name at all
// until commit() links it in under its own (Linux's O_TMPFILE): nothing is
// ever seen in the folder but whole files, and the folder is changed once
// a file, as a plain create changes it. Elsewhere it is written under a
// temporary name and renamed. Either way it is gone if never committed.
class GlyphExportRun::Output {
public:
    Output(int dirFd, const std::string& folder, std::string name) : dirFd_(dirFd), folder_(folder), name_(std::move(name))
    {
#ifdef O_TMPFILE
        // Linked in later through /proc: without it, a named temporary file.
        static const bool linkable = ::access("/proc/self/fd", X_OK) == 0;
        if (linkable) {
            fd_ = ::openat(dirFd_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
            if (fd_ >= 0)
                return;
        }
#endif
        temporary_ = temporaryName();
        fd_ = ::openat(dirFd_, temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0)
            fail(errno);
        temporaryThere_ = fd_ >= 0;
    }
    ~Output()
    {
        if (fd_ >= 0)
            ::close(fd_);
        if (temporaryThere_)
            ::unlinkat(dirFd_, temporary_.c_str(), 0);
    }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    bool ok() const { return problem_.empty(); }
    const std::string& problem() const { return problem_; }

    void append(const std::vector<std::uint8_t>& bytes)
    {
        std::size_t at = 0;
        while (ok() && at < bytes.size()) {
            const ssize_t n = ::write(fd_, bytes.data() + at, bytes.size() - at);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                fail(n < 0 ? errno : ENOSPC);
                return;
            }
            at += std::size_t(n);
        }
    }

    // Gives the file its name; false, with the reason in problem(), when it
    // cannot have it. Without replace, a file of that name stays.
    bool commit(bool replace)
    {
        if (!ok())
            return false;
        if (temporary_.empty()) {
            // Linked in by the descriptor's name in /proc, which needs no
            // privilege; a link never takes the place of a file.
            const std::string self = "/proc/self/fd/" + std::to_string(fd_);
            if (::linkat(AT_FDCWD, self.c_str(), dirFd_, name_.c_str(), AT_SYMLINK_FOLLOW) == 0)
                return closed();
            if (errno != EEXIST || !replace) {
                failRename(errno);
                return false;
            }
            // Replacing: a name of its own first, then renamed over the old.
            temporary_ = temporaryName();
            if (::linkat(AT_FDCWD, self.c_str(), dirFd_, temporary_.c_str(), AT_SYMLINK_FOLLOW) != 0) {
                fail(errno);
                return false;
            }
            temporaryThere_ = true;
        }
        if (!closed())
            return false;
        if (replace) {
            if (::renameat(dirFd_, temporary_.c_str(), dirFd_, name_.c_str()) != 0) {
                fail(errno);
                return false;
            }
        } else if (!renameKeeping()) {
            return false;
        }
        temporaryThere_ = false;
        return true;
    }

private:
    static std::string temporaryName()
    {
        static std::atomic<unsigned long> counter{0};
        return ".pixmoor-export-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".part";
    }

    bool closed()
    {
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) {
            fail(errno);
            return false;
        }
        return true;
    }

    bool renameKeeping()
    {
#ifdef RENAME_NOREPLACE
        if (::renameat2(dirFd_, temporary_.c_str(), dirFd_, name_.c_str(), RENAME_NOREPLACE) == 0)
            return true;
        if (errno != EINVAL && errno != ENOSYS) {
            failRename(errno);
            return false;
        }
#endif
        // A file system that cannot rename without replacing: a second link
        // is refused where the name is taken.
        if (::linkat(dirFd_, temporary_.c_str(), dirFd_, name_.c_str(), 0) != 0) {
            failRename(errno);
            return false;
        }
        ::unlinkat(dirFd_, temporary_.c_str(), 0);
        return true;
    }

    void failRename(int error)
    {
        if (error == EEXIST)
            problem_ = folder_ + name_ + ": there already; left as it is";
        else
            fail(error);
    }

    void fail(int error)
    {
        if (problem_.empty())
            problem_ = folder_ + name_ + ": cannot be written: " + std::strerror(error);
    }

    int dirFd_;
    const std::string& folder_;
    std::string name_;
    std::string temporary_;  // empty while the file has no name
    int fd_ = -1;
    bool temporaryThere_ = false;
    std::string problem_;
};

GlyphExportRun::GlyphExportRun(std::string folder, std::vector<ExportGlyph> glyphs, ExportChoices choices,
                               ImageCountRule imageCount)
    : folder_(std::move(folder)), sources_(std::move(glyphs)), choices_(std::move(choices)),
      imageCount_(std::move(imageCount))
{
    if (!folder_.empty() && folder_.back() != '/')
        folder_ += '/';
    if (!imageCount_)
        imageCount_ = [](int width, int height) { return cellImageCount(ImageChoice::Auto, width, height); };
    if (!choices_.sheet.empty() && !validSheetName(choices_.sheet))
        throw std::invalid_argument("a sheet's name must be a file name");
}

GlyphExportRun::~GlyphExportRun()
{
    if (dirFd_ >= 0)
        ::close(dirFd_);
}

std::size_t GlyphExportRun::plannedFiles() const
{
    return choices_.sheet.empty() ? files_ : 2 * sheets_.size();
}

void GlyphExportRun::tell(const ExportProblem& problem, const std::string& line)
{
    ++problems_;
    if (problem)
        problem(line);
}

bool GlyphExportRun::plan(const ExportProgress& progress, const ExportProblem& problem)
{
    if (dirFd_ < 0) {
        dirFd_ = ::open(folder_.empty() ? "." : folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dirFd_ < 0)
            throw Error("Cannot open folder " + folder_ + ": " + std::strerror(errno));
    }
    glyphs_.clear();
    sheets_.clear();
    existing_.clear();
    files_ = 0;

    std::vector<ButtonLook> roles;
    for (const ButtonLook role : kExportRoles)
        if (std::find(choices_.roles.begin(), choices_.roles.end(), role) != choices_.roles.end())
            roles.push_back(role);
    std::vector<ExportScale> scales;
    for (const ExportScale scale : choices_.scales)
        if (std::find(scales.begin(), scales.end(), scale) == scales.end())
            scales.push_back(scale);

    // Which glyph (by source) each name is written for, so none is written twice.
    std::map<std::string, std::size_t> owners;
    std::size_t keptPixels = 0;
    std::unique_ptr<BitmapFileLoader> loader;
    std::string loaderFolder;
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        if (progress && !progress(i, sources_.size()))
            return false;
        const ExportGlyph& source = sources_[i];
        if (!loader || loaderFolder != source.folder) {
            loader = std::make_unique<BitmapFileLoader>(source.folder);
            loaderFolder = source.folder;
        }
        const std::string path = source.folder + source.name;
        Glyph glyph;
        glyph.source = i;
        try {
            glyph.bitmap = loader->load(source.name);
        } catch (const Error& error) {
            tell(problem, path + ": " + error.what());
            continue;
        }
        glyph.width = glyph.bitmap.width;
        glyph.height = glyph.bitmap.height;
        glyph.imageCount = std::clamp(imageCount_(glyph.width, glyph.height), 1, kMaxImageCount);
        const int imageWidth = glyph.width / glyph.imageCount;
        if (glyph.bitmap.empty() || imageWidth < 1) {
            tell(problem, path + ": holds no image to export");
            continue;
        }
        const std::string base = exportBaseName(source.name);
        for (const ExportScale scale : scales) {
            const long long w = scaledSide(imageWidth, scale);
            const long long h = scaledSide(glyph.height, scale);
            if (w * h > kMaxExportPixels) {
                tell(problem, path + ": " + std::to_string(w) + " x " + std::to_string(h) + " pixels at " +
                                  scaleText(scale) + "x is more than an export holds; not exported at it");
                continue;
            }
            for (const ButtonLook role : roles)
                if (hasRole(glyph.imageCount, role))
                    glyph.files.push_back({role, scale, exportFileName(base, role, scale)});
        }
        std::stable_sort(glyph.files.begin(), glyph.files.end(), [](const Glyph::File& a, const Glyph::File& b) {
            return int(a.role) < int(b.role);
        });
        const Glyph::File* clash = nullptr;
        for (const Glyph::File& file : glyph.files)
            if (!clash && owners.count(file.name))
                clash = &file;
        if (clash) {
            const ExportGlyph& other = sources_[owners[clash->name]];
            tell(problem, path + ": not exported: " + clash->name + " is the file of " + other.folder + other.name);
            continue;
        }
        for (const Glyph::File& file : glyph.files)
            owners.emplace(file.name, i);
        if (glyph.files.empty())
            continue;
        const std::size_t pixels = glyph.bitmap.pixels.size();
        glyph.kept = keptPixels + pixels <= kKeptExportPixels;
        if (glyph.kept)
            keptPixels += pixels;
        else
            glyph.bitmap = Bitmap();
        glyphs_.push_back(std::move(glyph));
    }
    if (progress && !progress(sources_.size(), sources_.size()))
        return false;

    std::vector<std::string> names;
    if (choices_.sheet.empty()) {
        for (const Glyph& glyph : glyphs_)
            for (const Glyph::File& file : glyph.files)
                names.push_back(file.name);
        files_ = names.size();
    } else {
        for (const ButtonLook role : roles) {
            for (const ExportScale scale : scales) {
                Sheet sheet;
                sheet.role = role;
                sheet.scale = scale;
                const std::string base = choices_.sheet + std::string(roleSuffix(role)) + scaleSuffix(scale);
                sheet.picture = base + ".png";
                sheet.index = base + ".json";
                std::vector<std::pair<int, int>> sizes;
                for (std::size_t g = 0; g < glyphs_.size(); ++g) {
                    for (const Glyph::File& file : glyphs_[g].files) {
                        if (file.role != role || !(file.scale == scale))
                            continue;
                        sheet.glyphs.push_back(g);
                        sheet.frameNames.push_back(file.name);
                        sizes.emplace_back(int(scaledSide(glyphs_[g].width / glyphs_[g].imageCount, scale)),
                                           int(scaledSide(glyphs_[g].height, scale)));
                    }
                }
                if (sizes.empty())
                    continue;
                const std::optional<SheetLayout> layout = layoutSheet(sizes);
                if (!layout) {
                    tell(problem, folder_ + sheet.picture + ": not written: its " + std::to_string(sizes.size()) +
                                      " frames do not fit in " + std::to_string(kMaxSheetSide) + " x " +
                                      std::to_string(kMaxSheetSide) + " pixels");
                    continue;
                }
                sheet.layout = *layout;
                names.push_back(sheet.picture);
                names.push_back(sheet.index);
                sheets_.push_back(std::move(sheet));
            }
        }
    }
    // One reading of the folder, not a look-up a name: a large folder is
    // read once.
    const std::unordered_set<std::string> present = namesInFolder(dirFd_);
    for (const std::string& name : names)
        if (present.count(name))
            existing_.push_back(name);
    return true;
}

const Bitmap* GlyphExportRun::bitmapOf(Glyph& glyph, Bitmap& loaded, const ExportProblem& problem)
{
    if (glyph.kept)
        return &glyph.bitmap;
    const ExportGlyph& source = sources_[glyph.source];
    const std::string path = source.folder + source.name;
    try {
        BitmapFileLoader loader(source.folder);
        loaded = loader.load(source.name);
    } catch (const Error& error) {
        tell(problem, path + ": " + error.what());
        return nullptr;
    }
    if (loaded.width != glyph.width || loaded.height != glyph.height) {
        tell(problem, path + ": changed while it was exported; not exported");
        return nullptr;
    }
    return &loaded;
}

bool GlyphExportRun::write(bool replace, const ExportProgress& progress, const ExportProblem& problem)
{
    if (dirFd_ < 0)
        throw std::logic_error("an export is written after its plan");
    return choices_.sheet.empty() ? writeFiles(replace, progress, problem) : writeSheets(replace, progress, problem);
}

namespace {

CellPicture atScale(const CellPicture& picture, ExportScale scale, ExportScaling scaling)
{
    if (scale.hundredths == 100)
        return picture;
    return scaledPicture(picture, int(scaledSide(picture.width, scale)), int(scaledSide(picture.height, scale)),
                         scaling);
}

}  // namespace

bool GlyphExportRun::writeFiles(bool replace, const ExportProgress& progress, const ExportProblem& problem)
{
    PngEncoder encoder;
    std::vector<std::uint8_t> bytes;
    Bitmap loaded;
    for (std::size_t g = 0; g < glyphs_.size(); ++g) {
        if (progress && !progress(g, glyphs_.size()))
            return false;
        Glyph& glyph = glyphs_[g];
        const Bitmap* bitmap = bitmapOf(glyph, loaded, problem);
        if (!bitmap)
            continue;
        std::optional<ButtonLook> drawn;
        CellPicture image;
        for (const Glyph::File& file : glyph.files) {
            // A large glyph at a large scale takes a while: a stop between
            // its files is heard at once.
            if (progress && !progress(g, glyphs_.size()))
                return false;
            if (drawn != file.role) {
                image = roleImage(*bitmap, glyph.imageCount, file.role);
                drawn = file.role;
            }
            const CellPicture scaled = atScale(image, file.scale, choices_.scaling);
            encoder.encode(scaled.pixels.data(), scaled.width, scaled.height, bytes);
            Output output(dirFd_, folder_, file.name);
            output.append(bytes);
            if (output.commit(replace))
                ++written_;
            else
                tell(problem, output.problem());
        }
        glyph.bitmap = Bitmap();
        glyph.kept = false;
    }
    return !progress || progress(glyphs_.size(), glyphs_.size());
}

bool GlyphExportRun::writeSheets(bool replace, const ExportProgress& progress, const ExportProblem& problem)
{
    std::size_t total = 0;
    for (const Sheet& sheet : sheets_)
        total += sheet.glyphs.size();
    std::size_t done = 0;
    PngEncoder encoder;
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint32_t> shelf;
    Bitmap loaded;
    for (Sheet& sheet : sheets_) {
        const SheetLayout& layout = sheet.layout;
        Output picture(dirFd_, folder_, sheet.picture);
        bytes.clear();
        encoder.start(layout.width, layout.height, bytes);
        std::vector<bool> framed(sheet.glyphs.size(), false);
        int rowsDone = 0;
        for (std::size_t s = 0; s < layout.shelves.size() && picture.ok(); ++s) {
            const std::size_t first = layout.shelves[s];
            const std::size_t end = s + 1 < layout.shelves.size() ? layout.shelves[s + 1] : layout.frames.size();
            const int top = layout.frames[first].y;
            const int bottom = s + 1 < layout.shelves.size() ? layout.frames[end].y : layout.height;
            shelf.assign(std::size_t(layout.width) * std::size_t(bottom - top), 0);
            for (std::size_t f = first; f < end; ++f, ++done) {
                if (progress && !progress(done, total))
                    return false;
                Glyph& glyph = glyphs_[sheet.glyphs[f]];
                const Bitmap* bitmap = bitmapOf(glyph, loaded, problem);
                if (!bitmap)
                    continue;
                const CellPicture image =
                    atScale(roleImage(*bitmap, glyph.imageCount, sheet.role), sheet.scale, choices_.scaling);
                const SheetFrame& frame = layout.frames[f];
                for (int y = 0; y < image.height; ++y)
                    std::copy_n(image.pixels.data() + std::size_t(y) * std::size_t(image.width), image.width,
                                shelf.data() + std::size_t(frame.y - top + y) * std::size_t(layout.width) +
                                    std::size_t(frame.x));
                framed[f] = true;
            }
            encoder.addRows(shelf.data(), bottom - top);
            rowsDone = bottom;
            picture.append(bytes);
            bytes.clear();
        }
        if (picture.ok() && rowsDone == layout.height) {
            encoder.finish();
            picture.append(bytes);
        }
        if (!picture.commit(replace)) {
            tell(problem, picture.problem());
            continue;
        }
        ++written_;
        // The index names only the frames the picture holds.
        SheetLayout shown;
        shown.width = layout.width;
        shown.height = layout.height;
        std::vector<std::string> names;
        for (std::size_t f = 0; f < framed.size(); ++f) {
            if (!framed[f])
                continue;
            shown.frames.push_back(layout.frames[f]);
            names.push_back(sheet.frameNames[f]);
        }
        const std::string text = sheetIndex(shown, names, sheet.picture, sheet.scale);
        Output index(dirFd_, folder_, sheet.index);
        index.append(std::vector<std::uint8_t>(text.begin(), text.end()));
        if (index.commit(replace))
            ++written_;
        else
            tell(problem, index.problem());
    }
    // Kept glyphs are let go only now: every sheet draws each of them.
    for (Glyph& glyph : glyphs_) {
        glyph.bitmap = Bitmap();
        glyph.kept = false;
    }
    return !progress || progress(total, total);
}

}  // namespace pixmoor
