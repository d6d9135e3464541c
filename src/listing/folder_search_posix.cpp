// The folder search over opendir/readdir. The walk speaks in Windows-style
// paths (backslashes); the start folder's text is translated once, and the
// folders beneath are reached by their names as the directory gives them. A
// folder is read in one go and closed at once, so a deep walk holds no open
// descriptor per level. Names are bytes, passed on as they are.
#include "listing/folder_search_posix.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <vector>

#include "listing/folder_search.hpp"

namespace korvane {
namespace {

OpenDirectoryFn* g_openDirectory = &opendir;
ReadDirectoryFn* g_readDirectory = &readdir;

// Whether opendir's error means that the path names a folder that could not
// be read (no access rights, an I/O error, a mount gone), as opposed to no
// folder at all: nothing there, a file, or a link that leads nowhere.
bool FolderUnreadable(int error) noexcept { return error != ENOENT && error != ENOTDIR && error != ELOOP; }

std::optional<FolderIdentity> IdentifyFolder(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return std::nullopt;
  return FolderIdentity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

struct RawEntry {
  std::size_t offset;  // into the names block
  std::size_t size;
  bool folder;
  bool link;
  std::uint64_t bytes;
  std::uint64_t writeTime;
};

// Seconds since 1970 to 100 ns units since 1601, as the Windows search gives
// them; a time before 1601 counts as 1601.
std::uint64_t WriteTimeOf(const struct stat& info) {
  constexpr std::int64_t kSecondsFrom1601To1970 = 11644473600;
  const std::int64_t seconds = static_cast<std::int64_t>(info.st_mtime) + kSecondsFrom1601To1970;
  return seconds < 0 ? 0 : static_cast<std::uint64_t>(seconds) * 10'000'000;
}

}  // namespace

struct FolderSearch::State {
  // The folder's POSIX path, ending in '/'.
  std::string folder;
  bool sizesAndTimes = false;
  std::string names;  // every name of the folder, back to back
  std::vector<RawEntry> entries;
  std::string scratch;
  bool incomplete = false;  // the last read missed entries of a folder that is there

  void Clear() noexcept {
    names.clear();
    entries.clear();
    incomplete = false;
  }

  void EntryPath(std::size_t index, std::string& out) const {
    const RawEntry& entry = entries[index];
    out.assign(folder);
    out.append(names, entry.offset, entry.size);
  }

  bool Read() {
    Clear();
    DIR* dir = g_openDirectory(folder.c_str());
    if (dir == nullptr) {
      incomplete = FolderUnreadable(errno);
      return false;
    }
    // readdir tells its end from a failure only by errno.
    for (errno = 0; const dirent* found = g_readDirectory(dir); errno = 0) {
      const std::string_view name(found->d_name);
      RawEntry entry{names.size(), name.size(), found->d_type == DT_DIR, false, 0, 0};
      names.append(name);
      if (found->d_type == DT_LNK || found->d_type == DT_UNKNOWN) Classify(entry);
      // The size and last write, as the Windows search hands them over with
      // each name (links followed, like the kind).
      struct stat info {};
      if (sizesAndTimes && fstatat(dirfd(dir), found->d_name, &info, 0) == 0) {
        entry.bytes = S_ISDIR(info.st_mode) ? 0 : static_cast<std::uint64_t>(info.st_size);
        entry.writeTime = WriteTimeOf(info);
      }
      entries.push_back(entry);
    }
    incomplete = errno != 0;
    closedir(dir);
    return true;
  }

  // A symbolic link (a folder when it leads to one), or an entry whose type
  // the directory does not tell.
  void Classify(RawEntry& entry) {
    scratch.assign(folder).append(names, entry.offset, entry.size);
    struct stat info {};
    if (lstat(scratch.c_str(), &info) != 0) return;
    if (!S_ISLNK(info.st_mode)) {
      entry.folder = S_ISDIR(info.st_mode);
      return;
    }
    entry.link = true;
    entry.folder = stat(scratch.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
  }
};

FolderSearch::FolderSearch() noexcept = default;
FolderSearch::~FolderSearch() = default;
FolderSearch::FolderSearch(FolderSearch&&) noexcept = default;
FolderSearch& FolderSearch::operator=(FolderSearch&&) noexcept = default;

// The folder that path + "\*" names, every backslash character a slash (a
// double-byte character's second byte 0x5C stays). A text with a leading
// double backslash in that pattern names a network path, which has no POSIX
// counterpart: like a refused pattern it gives no folder.
bool FolderSearch::ReadStart(const Text& path, std::wstring_view /*widePath*/) {
  if (!state_) state_ = std::make_unique<State>();
  State& s = *state_;
  s.Clear();
  const Text pattern = path + "\\*";
  if (pattern[0] == kBackslash && pattern[1] == kBackslash) return false;
  s.folder.assign(pattern, 0, pattern.size() - 1);
  for (std::size_t at = 0; at < s.folder.size(); ++at) {
    if (IsLeadByte(static_cast<unsigned char>(s.folder[at]))) {
      ++at;
    } else if (s.folder[at] == kBackslash) {
      s.folder[at] = '/';
    }
  }
  return s.Read();
}

bool FolderSearch::ReadChild(const FolderSearch& parent, std::size_t index) {
  if (!state_) state_ = std::make_unique<State>();
  State& s = *state_;
  parent.state_->EntryPath(index, s.folder);
  s.folder.push_back('/');
  return s.Read();
}

bool FolderSearch::ReadIncomplete() const noexcept { return state_ && state_->incomplete; }

std::size_t FolderSearch::Count() const noexcept { return state_ ? state_->entries.size() : 0; }

FolderEntry FolderSearch::Entry(std::size_t index) const noexcept {
  const RawEntry& entry = state_->entries[index];
  return FolderEntry{std::string_view(state_->names).substr(entry.offset, entry.size),
                     entry.folder,
                     entry.link,
                     entry.bytes,
                     entry.writeTime,
                     {}};
}

std::optional<FolderIdentity> FolderSearch::Identity() const {
  if (!state_) return std::nullopt;
  return IdentifyFolder(state_->folder);
}

std::optional<FolderIdentity> FolderSearch::EntryIdentity(std::size_t index) const {
  std::string path;
  state_->EntryPath(index, path);
  return IdentifyFolder(path);
}

std::size_t FolderSearch::MemoryBytes() const noexcept {
  return state_ ? state_->names.capacity() + state_->entries.capacity() * sizeof(RawEntry) : 0;
}

void FolderSearch::Close() noexcept {
  if (state_) state_->Clear();
}

void OverrideOpenDirectory(OpenDirectoryFn* replacement) noexcept {
  g_openDirectory = replacement != nullptr ? replacement : &opendir;
}

void OverrideReadDirectory(ReadDirectoryFn* replacement) noexcept {
  g_readDirectory = replacement != nullptr ? replacement : &readdir;
}

void FolderSearch::WantSizesAndTimes(bool wanted) {
  if (!state_) state_ = std::make_unique<State>();
  state_->sizesAndTimes = wanted;
}

}  // namespace korvane
