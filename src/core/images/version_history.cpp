// The versions shown, per file and within one budget.
#include "core/images/version_history.h"

#include <sys/stat.h>

namespace pixmoor {

namespace {

const std::deque<GlyphVersion> kNone;

}  // namespace

FileStamp readFileStamp(const std::string& path)
{
    // One look at the file for both: a save is on the inspector's way to
    // the screen.
    struct stat facts {};
    if (::stat(path.c_str(), &facts) != 0)
        return {};
    FileStamp stamp;
    stamp.size = std::uintmax_t(facts.st_size);
    stamp.written = std::int64_t(facts.st_mtim.tv_sec) * 1000000000 + facts.st_mtim.tv_nsec;
    return stamp;
}

std::size_t VersionHistory::bytesOf(const std::string& path, const Bitmap& bitmap)
{
    return bitmap.pixels.size() * sizeof(Rgb) + path.size() + sizeof(GlyphVersion);
}

VersionHistory::Shown VersionHistory::show(const std::string& path, const Bitmap& bitmap, const FileStamp& stamp,
                                           std::int64_t shownAt)
{
    Shown shown;
    File& file = files_[path];
    const bool seen = !file.versions.empty();
    if (seen) {
        const Bitmap& before = file.versions.back().bitmap;
        const bool same = bitmap == before;
        if (same && stamp == file.stamp)
            return shown;  // the same write read again
        shown.save = true;
        shown.changes = compareGlyphs(bitmap, before, 1);
        file.lastSave = changesText(*shown.changes);
        file.stamp = stamp;
        if (same)
            return shown;
    } else if (stamp != file.stamp) {
        // Its versions went for the budget's sake and it has been written
        // since: what was said of its last save is no longer news.
        file.lastSave.reset();
    }
    file.stamp = stamp;
    const std::size_t size = bytesOf(path, bitmap);
    if (size > budget_) {
        while (!file.versions.empty())
            dropOldest(path);
        return shown;
    }
    if (file.versions.empty())
        oldest_[next_] = path;
    file.versions.push_back({next_++, shownAt, bitmap});
    ++count_;
    bytes_ += size;
    if (file.versions.size() > kKeptPerFile)
        dropOldest(path);
    keepWithinBudget(path);
    return shown;
}

void VersionHistory::dropOldest(const std::string& path)
{
    File& file = files_.at(path);
    const GlyphVersion& gone = file.versions.front();
    oldest_.erase(gone.number);
    bytes_ -= bytesOf(path, gone.bitmap);
    --count_;
    file.versions.pop_front();
    if (!file.versions.empty())
        oldest_[file.versions.front().number] = path;
}

void VersionHistory::keepWithinBudget(const std::string& keep)
{
    // The newest version of the file just shown stays: it is what the next
    // save is told against.
    while (bytes_ > budget_ && !oldest_.empty()) {
        auto next = oldest_.begin();
        if (next->second == keep && files_.at(keep).versions.size() == 1) {
            if (++next == oldest_.end())
                return;
        }
        dropOldest(std::string(next->second));
    }
}

const std::deque<GlyphVersion>& VersionHistory::versions(const std::string& path) const
{
    const auto found = files_.find(path);
    return found == files_.end() ? kNone : found->second.versions;
}

std::optional<std::string> VersionHistory::lastSave(const std::string& path) const
{
    const auto found = files_.find(path);
    return found == files_.end() ? std::nullopt : found->second.lastSave;
}

}  // namespace pixmoor
