// Shared pieces of the file-system controls.
#include "ui/file_control_support.h"

#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <initializer_list>
#include <iterator>
#include <system_error>
#include <utility>

#include "core/errors.h"
#include "core/file_search.h"

namespace pixmoor::fs {

// Supplies file-system controls with folder moves, sorted names, mask tests, mounted drives,
// pictures and line drawing. Paths stay as the file system's bytes, and toQt and fromQt convert
// them only where Qt needs text. enterFolder changes the working folder of the whole process and
// returns its system name, a form that subfolders, ordinaryFiles and driveOfFolder can take.
// mountedDrives reads either the system's volumes or the source set through setDriveSource, and
// its cleaned list is what driveOfFolder expects. LineDelegate works apart from these, from the
// level stored with each line.
QString toQt(const std::string& bytes)
{
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}

// Going through toQt and back can change a name whose bytes do not decode, so a name that must
// reach the file system again is better kept as bytes.
std::string fromQt(const QString& text)
{
    return QFile::encodeName(text).toStdString();
}

// Returns an empty string on failure, which callers must test for. enterFolder also reads errno
// after that.
std::string workingFolder()
{
    // Grown step by step, with a ceiling, rather than trusting any one
    // constant for the longest path.
    std::vector<char> buffer(4096);
    // Sizes run from 4096 bytes to 1 MiB, doubling each time, so there are at most nine tries.
    while (buffer.size() <= (std::size_t(1) << 20)) {
        if (::getcwd(buffer.data(), buffer.size()))
            return std::string(buffer.data());
        // Only ERANGE means the buffer was too short; after another error, such as a removed
        // folder, a larger one would not help.
        if (errno != ERANGE)
            return {};
        buffer.resize(buffer.size() * 2);
    }
    return {};
}

namespace {

// Gives a missing folder a fixed text and other errors the system's own message; the code travels
// along in both cases.
[[noreturn]] void throwFolderError(int code)
{
    if (code == ENOENT)
        throw InOutError("File not found", code);
    throw InOutError(std::system_category().message(code), code);
}

}  // namespace

// Relative text is resolved against `from`, not against the process's working folder. `from` must
// carry no trailing separator unless it is the root, or the first ".." would strip only that
// separator. With `from` "/a/b", the text "../c" shortens base to "/a", leaves "c" as the rest and
// enters "/a/c".
std::string enterFolder(const std::string& from, const std::string& text)
{
    // The system would stop reading at a zero byte and enter some other
    // folder; no folder has such a name.
    if (text.find('\0') != std::string::npos)
        throwFolderError(ENOENT);
    std::string target = text;
    if (target.empty() || target.front() != '/') {
        // Leading ".." steps are taken on the name of the folder shown, which
        // holds no links, so the parent is reached even after the folder
        // itself has been removed.
        std::string base = from;
        std::string_view rest = text;
        while (!rest.empty()) {
            const std::size_t end = rest.find('/');
            const std::string_view step = rest.substr(0, end);
            if (step == "..") {
                const std::size_t slash = base.rfind('/');
                // The parent of "/a" is the root, where the cut at the slash would leave an empty
                // string; ".." at the root stays there.
                base = slash == 0 || slash == std::string::npos ? std::string(1, '/') : base.substr(0, slash);
            } else if (!step.empty() && step != ".") {
                // The first ordinary name ends the work on names. A ".." after it, as in "x/../y",
                // is left to the system, which follows links.
                break;
            }
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        }
        target = joinPath(base, std::string(rest));
    }
    if (::chdir(target.c_str()) != 0)
        throwFolderError(errno);
    std::string now = workingFolder();
    if (now.empty()) {
        // Entered, but the system cannot name it: go back rather than show
        // a folder under a name that is not its own.
        const int code = errno ? errno : ENOENT;
        // Going back is a best effort: its result is ignored, and the error reported is the one
        // that made the move fail.
        if (!from.empty())
            (void)::chdir(from.c_str());
        throwFolderError(code);
    }
    return now;
}

// Adds a separator only where one is needed: "/" and "a" give "/a", "/a" and "b" give "/a/b", and
// an empty folder leaves the name as it is.
std::string joinPath(const std::string& folder, const std::string& name)
{
    if (folder.empty() || folder.back() == '/')
        return folder + name;
    return folder + '/' + name;
}

namespace {

// Folds ASCII capitals only, whatever the locale; bytes of accented or other letters keep their
// value.
unsigned char folded(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c;
}

// Takes both lists by value because it sorts them: set_difference needs the two in the same order.
std::vector<std::string> sortedDifference(std::vector<std::string> all, std::vector<std::string> some)
{
    std::sort(all.begin(), all.end());
    std::sort(some.begin(), some.end());
    std::vector<std::string> rest;
    std::set_difference(all.begin(), all.end(), some.begin(), some.end(), std::back_inserter(rest));
    return rest;
}

}  // namespace

// Compares without regard to ASCII case, then by length, then by raw bytes. "a" comes before "B",
// "ab" before "abc", and "Ab" before "ab" through the last step. Only identical names tie, so the
// sorted result does not depend on the order in which the folder was read.
bool lessAlphabetical(const std::string& a, const std::string& b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char x = folded(static_cast<unsigned char>(a[i]));
        const unsigned char y = folded(static_cast<unsigned char>(b[i]));
        if (x != y)
            return x < y;
    }
    if (a.size() != b.size())
        return a.size() < b.size();
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) {
                                            // Plain char may be signed, which would put bytes
                                            // above 127 before the letters.
                                            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
                                        });
}

std::vector<std::string> subfolders(const std::string& folder)
{
    // The search's attribute rule decides what is hidden, a folder or a
    // system entry; the folders are what the directory mask adds to the files.
    const std::string pattern = joinPath(folder, "*");
    std::vector<std::string> names =
        sortedDifference(findFiles(pattern, faDirectory), findFiles(pattern, 0));
    // The difference comes out in byte order, with capitals first, so it is sorted again for
    // display.
    std::sort(names.begin(), names.end(), lessAlphabetical);
    return names;
}

std::vector<std::string> ordinaryFiles(const std::string& folder)
{
    std::vector<std::string> names = findFiles(joinPath(folder, "*"), 0);
    std::sort(names.begin(), names.end(), lessAlphabetical);
    return names;
}

// Tries the masks from left to right and stops at the first match. In "*.bmp; *.png" the space
// after the semicolon is trimmed, and empty parts are skipped.
bool matchesFileMask(std::string_view masks, std::string_view name)
{
    bool anyMask = false;
    while (true) {
        const std::size_t end = masks.find(';');
        std::string_view mask = masks.substr(0, end);
        while (!mask.empty() && mask.front() == ' ')
            mask.remove_prefix(1);
        while (!mask.empty() && mask.back() == ' ')
            mask.remove_suffix(1);
        if (!mask.empty()) {
            anyMask = true;
            if (matchesWildcard(mask, name))
                return true;
            // A mask ending in ".*" also takes names without an extension: "read.*" is tried again
            // as "read", and "*.*" as "*".
            if (mask.size() >= 2 && mask.substr(mask.size() - 2) == ".*"
                && matchesWildcard(mask.substr(0, mask.size() - 2), name))
                return true;
        }
        if (end == std::string_view::npos)
            break;
        masks.remove_prefix(end + 1);
    }
    // Text with no mask in it, such as "" or " ; ", accepts every name.
    return !anyMask;
}

namespace {

// Holds the one replaceable source for the process, made on first use. While it is empty,
// mountedDrives asks the system.
DriveSource& driveSource()
{
    static DriveSource source;
    return source;
}

// The file system type is tested before the place, so a network share or a disc mounted below
// /media keeps its own kind, and only the remaining volumes there count as removable.
DriveKind kindOf(const QStorageInfo& volume)
{
    const QByteArray type = volume.fileSystemType().toLower();
    if (type.startsWith("nfs") || type == "cifs" || type.startsWith("smb") || type.contains("sshfs")
        || type == "9p" || type == "afs")
        return DriveKind::Network;
    if (type == "iso9660" || type == "udf")
        return DriveKind::CdRom;
    if (type == "tmpfs" || type == "ramfs")
        return DriveKind::Ram;
    const QString root = volume.rootPath();
    if (root.startsWith(QStringLiteral("/media/")) || root.startsWith(QStringLiteral("/run/media/")))
        return DriveKind::Removable;
    return DriveKind::Fixed;
}

// A removable volume gets no label here; its label field stays empty.
std::vector<DriveInfo> systemDrives()
{
    std::vector<DriveInfo> drives;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid())
            continue;
        DriveInfo drive;
        drive.mountPoint = fromQt(volume.rootPath());
        drive.kind = kindOf(volume);
        // A network share is known by its remote name; a local volume by
        // its label where it has one.
        if (drive.kind == DriveKind::Network)
            drive.label = volume.device().toStdString();
        else if (drive.kind != DriveKind::Removable)
            drive.label = fromQt(volume.name());
        drives.push_back(std::move(drive));
    }
    return drives;
}

}  // namespace

// Returns the source it replaces, so a caller can put it back later; an empty source brings back
// the system's volumes.
DriveSource setDriveSource(DriveSource source)
{
    return std::exchange(driveSource(), std::move(source));
}

std::vector<DriveInfo> mountedDrives()
{
    std::vector<DriveInfo> found = driveSource() ? driveSource()() : systemDrives();
    std::vector<DriveInfo> drives;
    for (DriveInfo& drive : found) {
        if (drive.mountPoint.empty() || drive.mountPoint.front() != '/')
            continue;
        // Trailing separators go before the duplicate test, so "/mnt/a/" and "/mnt/a" count as one
        // drive, and the first found is kept.
        while (drive.mountPoint.size() > 1 && drive.mountPoint.back() == '/')
            drive.mountPoint.pop_back();
        // Files mounted over files (a container's host names, for one) are
        // no place to go.
        if (!QFileInfo(toQt(drive.mountPoint)).isDir())
            continue;
        const bool seen = std::any_of(drives.begin(), drives.end(), [&](const DriveInfo& d) {
            return d.mountPoint == drive.mountPoint;
        });
        if (!seen)
            drives.push_back(std::move(drive));
    }
    // The root is added if no source named it, so driveOfFolder's fallback "/" has an entry in
    // this list.
    if (std::none_of(drives.begin(), drives.end(), [](const DriveInfo& d) { return d.mountPoint == "/"; }))
        drives.push_back(DriveInfo{"/", {}, DriveKind::Fixed});
    std::sort(drives.begin(), drives.end(), [](const DriveInfo& a, const DriveInfo& b) {
        return a.mountPoint < b.mountPoint;
    });
    return drives;
}

// Picks the longest mount point that holds the folder, whatever the order of the drives; the root
// is the answer when no other fits.
std::string driveOfFolder(const std::string& folder, const std::vector<DriveInfo>& drives)
{
    std::string best = "/";
    for (const DriveInfo& drive : drives) {
        const std::string& mount = drive.mountPoint;
        if (mount.size() <= best.size() || folder.size() < mount.size())
            continue;
        if (folder.compare(0, mount.size(), mount) != 0)
            continue;
        // The match must end at a whole name. For "/mnt/ab", the drive "/mnt/a" matches six
        // characters but the next is "b", so it is refused, while "/mnt" is followed by a
        // separator and is taken.
        if (folder.size() == mount.size() || folder[mount.size()] == '/')
            best = mount;
    }
    return best;
}

namespace {

struct Ink {
    char key;
    QRgb colour;
};

// A picture from rows of letters, one letter a pixel; '.' is left clear.
QImage pixelArt(std::initializer_list<const char*> rows, std::initializer_list<Ink> inks)
{
    const int width = 16;
    QImage image(width, int(rows.size()), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    int y = 0;
    for (const char* row : rows) {
        // A row shorter than the width leaves the rest of its pixels clear, and a longer one is
        // cut off.
        for (int x = 0; x < width && row[x]; ++x) {
            // A letter with no ink paints nothing, which is how '.' stays clear without a test of
            // its own.
            for (const Ink& ink : inks) {
                if (ink.key == row[x])
                    image.setPixel(x, y, ink.colour);
            }
        }
        ++y;
    }
    return image;
}

}  // namespace

QImage folderImage(FolderKind kind)
{
    const QRgb outline = qRgb(96, 64, 0);
    const QRgb shade = qRgb(200, 150, 32);
    if (kind == FolderKind::Closed) {
        return pixelArt({"................",
                         "................",
                         ".kkkkk..........",
                         "kYYYYYk.........",
                         "kYYYYYYkkkkkkkk.",
                         "kYyyyyyyyyyyyyk.",
                         "kYyyyyyyyyyyyyk.",
                         "kYyyyyyyyyyyyyk.",
                         "kYyyyyyyyyyyyyk.",
                         "kYyyyyyyyyyyyyk.",
                         "kYyyyyyyyyyyyyk.",
                         "kYyyyyyyyyyyyyk.",
                         "koooooooooooook.",
                         "kkkkkkkkkkkkkkk.",
                         "................",
                         "................"},
                        {{'k', outline}, {'Y', qRgb(255, 240, 160)}, {'y', qRgb(240, 200, 64)}, {'o', shade}});
    }
    // The folder shown is the open folder in pale colours, so that it
    // stands out from the folders above it.
    const bool current = kind == FolderKind::Current;
    // Open and Current share one drawing and differ only in these two colours, so a change to the
    // rows below alters both.
    const QRgb light = current ? qRgb(255, 255, 255) : qRgb(255, 240, 160);
    const QRgb body = current ? qRgb(255, 250, 200) : qRgb(240, 200, 64);
    return pixelArt({"................",
                     "................",
                     ".kkkkk..........",
                     "kYYYYYk.........",
                     "kYyyyyykkkkkkk..",
                     "kYyyyyyyyyyyyk..",
                     "kYykkkkkkkkkkkkk",
                     "kYkYYYYYYYYYYYYk",
                     "kykyyyyyyyyyyyk.",
                     "kkyyyyyyyyyyyk..",
                     "kkyyyyyyyyyyk...",
                     "kyyyyyyyyyyk....",
                     "kooooooooook....",
                     "kkkkkkkkkkkk....",
                     "................",
                     "................"},
                    {{'k', outline}, {'Y', light}, {'y', body}, {'o', shade}});
}

// Both pictures are 16 by 16, the icon size TFileListBox sets, so a new size must change in both
// places.
QImage fileImage(bool program)
{
    const QRgb outline = qRgb(64, 64, 64);
    if (program) {
        return pixelArt({"................",
                         "................",
                         ".kkkkkkkkkkkkkk.",
                         ".kbbbbbbbbbbbbk.",
                         ".kkkkkkkkkkkkkk.",
                         ".kwwwwwwwwwwwwk.",
                         ".kwwwwwwwwwwwwk.",
                         ".kwwwwwwwwwwwwk.",
                         ".kwwwwwwwwwwwwk.",
                         ".kwwwwwwwwwwwwk.",
                         ".kwwwwwwwwwwwwk.",
                         ".kwwwwwwwwwwwwk.",
                         ".kwwwwwwwwwwwwk.",
                         ".kkkkkkkkkkkkkk.",
                         "................",
                         "................"},
                        {{'k', outline}, {'b', qRgb(0, 0, 160)}, {'w', qRgb(255, 255, 255)}});
    }
    return pixelArt({"................",
                     "..kkkkkkkk......",
                     "..kwwwwwwkk.....",
                     "..kwwwwwwkwk....",
                     "..kwwwwwwkkkk...",
                     "..kwwwwwwwwwk...",
                     "..kwggggggwwk...",
                     "..kwwwwwwwwwk...",
                     "..kwgggggggwk...",
                     "..kwwwwwwwwwk...",
                     "..kwgggggggwk...",
                     "..kwwwwwwwwwk...",
                     "..kwwwwwwwwwk...",
                     "..kkkkkkkkkkk...",
                     "................",
                     "................"},
                    {{'k', outline}, {'w', qRgb(255, 255, 255)}, {'g', qRgb(160, 160, 160)}});
}

// The fixed height replaces the one worked out from font and icon. The width grows by the
// indentation that paint adds, so an indented line still has room for its text.
QSize LineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(itemHeight_);
    size.setWidth(size.width() + indentOf(index));
    return size;
}

void LineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const
{
    QStyleOptionViewItem moved(option);
    // Only the left edge moves; the right edge stays, so the line gets narrower instead of running
    // past the list.
    moved.rect.setLeft(moved.rect.left() + indentOf(index));
    QStyledItemDelegate::paint(painter, moved, index);
}

// A line with no level stored reads as 0. Levels are held to 0 through 64, so with a step of 10
// pixels level 3 gives 30 and level 100 gives 640.
int LineDelegate::indentOf(const QModelIndex& index) const
{
    return std::clamp(index.data(kLevelRole).toInt(), 0, 64) * indent_;
}

}  // namespace pixmoor::fs
