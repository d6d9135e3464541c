#include "listing/folder_scan.hpp"

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "listing/folder_readers.hpp"
#include "listing/reader_count.hpp"

namespace korvane {
namespace {

// One folder being walked: the folder as its reader handed it over, the next
// entry to look at for a sub-folder, and the job of that sub-folder.
struct Frame {
  FolderJobRef job;
  std::size_t next = 0;
  std::size_t child = 0;
};

bool IsDotEntry(std::string_view name) noexcept { return CompareText(name, ".") == 0 || CompareText(name, "..") == 0; }

// The walk keeps its own stack instead of recursing, so a deep tree cannot
// overflow the thread's stack. It alone touches the path list and the
// details; the readers only read folders for it.
class Walk {
 public:
  Walk(PathList& paths, EntryDetails* details, FolderReaders& readers, FolderWait* wait)
      : paths_(paths), details_(details), readers_(readers), wait_(wait) {}

  void Run() {
    const FolderJobRef& start = readers_.Start();
    if (!Take(start)) return;
    if (start->read) frames_.push_back(Frame{start});
    while (!frames_.empty()) {
      if (wait_ != nullptr && wait_->Cancelled()) {
        report_.cancelled = true;
        return;
      }
      if (!Step()) return;
    }
  }

  const ScanReport& Report() const noexcept { return report_; }

 private:
  // Goes into the next sub-folder of the top folder, or, when there is none
  // left, appends the folder's files and leaves it. False when cancelled.
  bool Step() {
    Frame& frame = frames_.back();
    const FolderJob& job = *frame.job;
    const FolderSearch& search = job.search;
    while (frame.next < search.Count()) {
      const std::size_t index = frame.next++;
      const FolderEntry entry = search.Entry(index);
      if (!entry.folder || IsDotEntry(entry.name)) continue;
      const FolderJobRef child = job.children[frame.child++];
      entry_.assign(job.path).append(entry.name);
      paths_.Append(entry_);
      Detail(entry);
      if (!entry.link) return Enter(child);
      if (!MayEnterLink(child->target)) {
        readers_.Drop(child);
        continue;
      }
      const std::size_t depth = frames_.size();
      if (!Enter(child)) return false;
      // Only a link that was entered keeps later ones out: one whose folder
      // could not be read (for the moment, or by this path) has shown
      // nothing of it.
      if (frames_.size() > depth && child->target) linkTargets_.insert(*child->target);
      return true;
    }
    // The files, in the order the folder was read: after the sub-folders, as
    // a second search of the folder for files alone would give them.
    for (std::size_t index = 0; index < search.Count(); ++index) {
      const FolderEntry entry = search.Entry(index);
      if (entry.folder) continue;
      entry_.assign(job.path).append(entry.name);
      paths_.Append(entry_);
      Detail(entry);
    }
    readers_.Leave(std::move(frame.job));
    frames_.pop_back();
    return true;
  }

  // The facts of the entry just appended, beside it.
  void Detail(const FolderEntry& entry) {
    if (details_ == nullptr) return;
    details_->Append(EntryFacts{entry.folder, static_cast<std::uint32_t>(frames_.size()), entry.folder ? 0 : entry.size,
                                entry.writeTime, entry.realName});
  }

  // Walks child next when it can be listed. False when cancelled.
  bool Enter(const FolderJobRef& child) {
    if (!Take(child)) return false;
    if (child->read) frames_.push_back(Frame{child});
    return true;
  }

  bool Take(const FolderJobRef& job) {
    if (!readers_.Take(job, wait_)) {
      report_.cancelled = true;
      return false;
    }
    if (job->search.ReadIncomplete()) ++report_.foldersNotReadWhole;
    return true;
  }

  // A link is entered when the folder it leads to is none of the folders
  // being walked (a circle) and no earlier link of this scan was entered into
  // it (links that lead twice to the same folder, level after level, would
  // multiply the walk). A link whose target cannot be told is entered: a
  // folder that cannot be identified cannot be listed either. The reader of
  // the folder that holds the link identified the walked folders.
  bool MayEnterLink(const std::optional<FolderIdentity>& target) const {
    if (!target) return true;
    for (const Frame& walked : frames_) {
      if (walked.job->identity && *walked.job->identity == *target) return false;
    }
    return linkTargets_.count(*target) == 0;
  }

  PathList& paths_;
  EntryDetails* details_;
  FolderReaders& readers_;
  FolderWait* wait_;
  std::vector<Frame> frames_;
  Text entry_;
  std::set<FolderIdentity> linkTargets_;  // folders entered through a link
  ScanReport report_;
};

}  // namespace

ScanReport ScanFolder(Text& path, PathList& paths, std::wstring_view widePath, EntryDetails* details,
                      const ScanOptions& options) {
  std::wstring wide;
  if (!EndsWithBackslash(path)) {
    path.push_back(kBackslash);
    if (!widePath.empty()) {
      wide.reserve(widePath.size() + 1);
      wide.append(widePath).push_back(L'\\');
      widePath = wide;
    }
  }
  if (details != nullptr) {
    const std::u16string wideStart(widePath.begin(), widePath.end());
    details->BeginListing(paths.Count(), path, wideStart);
  }
  const std::size_t readers = options.readers != 0 ? options.readers : ReadersForStart(path, widePath);
  FolderReaders reading(readers, path, widePath, details != nullptr);
  Walk walk(paths, details, reading, options.wait);
  walk.Run();
  if (walk.Report().cancelled) reading.Abandon();
  return walk.Report();
}

}  // namespace korvane
