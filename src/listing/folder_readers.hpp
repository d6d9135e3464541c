#pragma once
// FolderReaders: threads that read the folders of one scan ahead of its walk.
//
// The walk asks for folders in its own order and takes each whole (a
// FolderJob: the folder's entries as FolderSearch read them, one job per
// sub-folder, and for links the identities the walk's link rule needs). The
// readers read the folders the walk will need next: the known folders not
// yet read are taken in the walk's depth-first order, whichever reader found
// them; a folder the walk waits for goes first.
//
// How far ahead: at most kMaxFoldersAhead folders are read, or being read,
// and not yet taken by the walk, and no further read starts while those
// already read hold kMaxBytesAhead or more of entries. With a reader's own
// folder on top (the one the walk waits for is read whatever the bound) the
// memory held ahead stays within kMaxBytesAhead plus one folder per reader.
// Folders the walk has left wait for a reader to free them (their memory
// came from its thread), at most 64 of them or 4 MB.
//
// Only the walk's thread calls the members. A reader left in a slow system
// call when the walk ends finishes it on its own and drops its result: all
// it touches is shared with it, and lives until it is done.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/text.hpp"
#include "listing/folder_search.hpp"

namespace korvane {

class FolderWait;
struct FolderJob;

using FolderJobRef = std::shared_ptr<FolderJob>;

// One folder of the walk. Everything but the bookkeeping is written by the
// reader that reads it before the walk may take it, and only read after.
struct FolderJob {
  FolderJob() = default;
  // A job that goes lets go of its parent; where that frees a chain of
  // parents, they go one after another rather than each inside the last (a
  // deep tree would run out of stack).
  ~FolderJob();
  FolderJob(const FolderJob&) = delete;
  FolderJob& operator=(const FolderJob&) = delete;

  FolderJobRef parent;    // none for the start folder
  std::size_t index = 0;  // the entry of parent that names it
  // Its place in the walk: the position among its parent's sub-folders at
  // each level on the way down (empty for the start folder).
  std::vector<std::uint32_t> place;
  Text path;  // as the walk writes it, ending in a backslash
  FolderSearch search;
  bool read = false;  // false: it could not be listed
  // One job per sub-folder entry ("." and ".." aside), in entry order.
  std::vector<FolderJobRef> children;
  // Links only: the folder the link leads to, when it can be told.
  std::optional<FolderIdentity> target;
  // The folder's own identity, found when a link beneath it is read.
  bool identityKnown = false;
  std::optional<FolderIdentity> identity;

  // Bookkeeping of the readers, under their lock.
  enum class State { Pending, Reading, Read, Taken, Dropped };
  State state = State::Pending;
  std::atomic<bool> ready{false};  // Read, for a walk that watches without the lock
  std::size_t bytes = 0;
};

class FolderReaders {
 public:
  static constexpr std::size_t kMaxFoldersAhead = 64;
  static constexpr std::size_t kMaxBytesAhead = 16 * 1024 * 1024;

  // Starts up to `readers` threads on the start folder (see
  // FolderSearch::ReadStart). When no thread can be made, the walk's own
  // thread reads each folder as it takes it.
  FolderReaders(std::size_t readers, const Text& startPath, std::wstring_view widePath, bool sizesAndTimes);
  // Drops what is left and lets the readers go. After a scan that ended (it
  // took every folder) they are waited for: only a reader still in a folder
  // the walk did not enter keeps it a moment. After one that was cancelled
  // they are not: a reader may be held in a slow system call.
  ~FolderReaders();
  FolderReaders(const FolderReaders&) = delete;
  FolderReaders& operator=(const FolderReaders&) = delete;

  const FolderJobRef& Start() const noexcept { return start_; }

  // Waits until job has been read (through wait, when given); false when
  // wait answered that the listing is cancelled.
  [[nodiscard]] bool Take(const FolderJobRef& job, FolderWait* wait);

  // The walk will not enter job: it and everything read beneath it go.
  void Drop(const FolderJobRef& job);

  // The walk has left job and everything beneath it, and lets go of it.
  void Leave(FolderJobRef&& job);

  // How many reader threads were started.
  std::size_t ReaderCount() const noexcept;

  // The walk stopped before its end: the readers are not waited for.
  void Abandon() noexcept { abandoned_ = true; }

  struct Shared;

 private:
  std::shared_ptr<Shared> shared_;
  FolderJobRef start_;
  bool abandoned_ = false;
};

// Reader threads of all scans of the process that have not ended yet, those
// left behind by cancelled scans included (a test seam).
[[nodiscard]] std::size_t RunningReaderThreads() noexcept;

}  // namespace korvane
