#include "listing/folder_readers.hpp"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string_view>
#include <utility>

#include "listing/folder_read_hook.hpp"
#include "listing/folder_wait.hpp"
#include "listing/reader_threads.hpp"

namespace korvane {
namespace {

constexpr unsigned kForever = 0xFFFFFFFFu;
// How long the walk watches for a folder before it sleeps: a few tens of
// microseconds.
constexpr unsigned kSpinRounds = 2000;
// Jobs left by the walk that wait for a reader to free them, at most.
constexpr std::size_t kMaxLeftBehind = 64;
constexpr std::size_t kMaxBytesLeftBehind = 4 * 1024 * 1024;

bool IsDotEntry(std::string_view name) noexcept { return CompareText(name, ".") == 0 || CompareText(name, "..") == 0; }

}  // namespace

namespace {

// The parents let go of inside a job's end on this thread, while an outer
// end goes through them one by one.
thread_local std::vector<FolderJobRef>* t_parentsToFree = nullptr;
std::atomic<std::size_t> g_runningReaders{0};

}  // namespace

FolderJob::~FolderJob() {
  if (!parent) return;
  if (t_parentsToFree != nullptr) {
    t_parentsToFree->push_back(std::move(parent));
    return;
  }
  std::vector<FolderJobRef> parents;
  t_parentsToFree = &parents;
  parent.reset();
  while (!parents.empty()) {
    FolderJobRef next = std::move(parents.back());
    parents.pop_back();
    next.reset();
  }
  t_parentsToFree = nullptr;
}

std::size_t RunningReaderThreads() noexcept { return g_runningReaders.load(std::memory_order_acquire); }

struct FolderReaders::Shared {
  struct Reader {
    Signal wake;
  };

  mutable Lock lock;
  // Folders to read, a heap whose top is the first in the walk's order;
  // jobs dropped meanwhile stay until they come up and are skipped then.
  // Several readers publish sub-folders in whatever order their reads end,
  // so a plain stack would soon hold on top folders the walk needs much
  // later, and fill the bound with them.
  std::vector<FolderJobRef> pending;
  FolderJobRef needed;  // the folder the walk waits for, until it is read
  Signal walkWake;
  std::vector<FolderJobRef> left;  // left by the walk, for a reader to free
  std::size_t leftBytes = 0;
  bool walkBlocked = false;          // the walk sleeps until walkWake is raised
  bool spin = ProcessorCount() > 1;  // with one processor, watching keeps the reader off it
  std::vector<std::unique_ptr<Reader>> readers;
  std::vector<Reader*> idle;
  std::size_t foldersAhead = 0;  // read or being read, not taken
  std::size_t bytesAhead = 0;    // held by those read
  std::size_t threads = 0;       // readers started
  std::size_t running = 0;       // readers not yet ended
  Signal allStopped;
  bool stopping = false;
  bool sizesAndTimes = false;
  Text startPath;
  std::wstring startWide;

  ~Shared() {
    while (!pending.empty()) {
      pending.back().reset();
      pending.pop_back();
    }
  }

  bool WithinBound() const noexcept { return foldersAhead < kMaxFoldersAhead && bytesAhead < kMaxBytesAhead; }

  // Under the lock: the job a free reader reads next, marked as being read.
  FolderJobRef NextJob() {
    FolderJobRef job;
    if (needed && needed->state == FolderJob::State::Pending) {
      job = needed;
    } else {
      while (!pending.empty() && pending.front()->state != FolderJob::State::Pending) PopPending();
      if (pending.empty() || !WithinBound()) return nullptr;
      job = PopPending();
    }
    job->state = FolderJob::State::Reading;
    ++foldersAhead;
    return job;
  }

  // Under the lock: the first pending job in the walk's order, taken off.
  FolderJobRef PopPending() {
    std::pop_heap(pending.begin(), pending.end(), ComesLater);
    FolderJobRef job = std::move(pending.back());
    pending.pop_back();
    return job;
  }

  void PushPending(FolderJobRef job) {
    pending.push_back(std::move(job));
    std::push_heap(pending.begin(), pending.end(), ComesLater);
  }

  // Whether the walk comes to a after b: it enters sub-folders in entry
  // order, each with everything beneath it before the next, so the order
  // is that of their places on the way down, compared place by place.
  static bool ComesLater(const FolderJobRef& a, const FolderJobRef& b) noexcept {
    return std::lexicographical_compare(b->place.begin(), b->place.end(), a->place.begin(), a->place.end());
  }

  // Under the lock: wakes up to count idle readers.
  void WakeReaders(std::size_t count) noexcept {
    for (; count > 0 && !idle.empty(); --count) {
      idle.back()->wake.Raise();
      idle.pop_back();
    }
  }

  // Reads job, outside the lock. Its sub-folders' jobs go to children: the
  // walk may drop the job meanwhile, and with it what the job holds.
  void Read(FolderJob& job, std::vector<FolderJobRef>& children) const {
    if (job.parent) {
      const FolderJob& parent = *job.parent;
      job.path.assign(parent.path).append(parent.search.Entry(job.index).name).push_back(kBackslash);
    } else {
      job.path = startPath;
    }
    if (const FolderReadHook hook = CurrentFolderReadHook()) hook(job.path);
    job.search.WantSizesAndTimes(sizesAndTimes);
    job.read =
        job.parent ? job.search.ReadChild(job.parent->search, job.index) : job.search.ReadStart(startPath, startWide);
    bool links = false;
    const FolderSearch& search = job.search;
    for (std::size_t index = 0; index < search.Count(); ++index) {
      const FolderEntry entry = search.Entry(index);
      if (!entry.folder || IsDotEntry(entry.name)) continue;
      auto child = std::make_shared<FolderJob>();
      child->index = index;
      if (entry.link) {
        child->target = search.EntryIdentity(index);
        links = true;
      }
      children.push_back(std::move(child));
    }
    job.bytes = search.MemoryBytes();
    if (links) IdentifyWalkedFolders(job);
  }

  // The walk's link rule compares a link's folder with the folders it is in:
  // job and the ones above it. Each is identified once.
  void IdentifyWalkedFolders(FolderJob& job) const {
    for (FolderJob* folder = &job; folder != nullptr; folder = folder->parent.get()) {
      {
        const Locked hold(lock);
        if (folder->identityKnown) continue;
      }
      std::optional<FolderIdentity> identity = folder->search.Identity();
      const Locked hold(lock);
      if (folder->identityKnown) continue;  // another reader was quicker
      folder->identity = identity;
      folder->identityKnown = true;
    }
  }

  // Under the lock: job has been read; the walk may take it.
  void Publish(const FolderJobRef& job, std::vector<FolderJobRef>& children) {
    if (job->state == FolderJob::State::Dropped) {
      --foldersAhead;
      return;  // the children go with the caller's vector
    }
    job->state = FolderJob::State::Read;
    job->children.swap(children);
    bytesAhead += job->bytes;
    std::uint32_t position = 0;
    for (const FolderJobRef& child : job->children) {
      child->parent = job;
      child->place.reserve(job->place.size() + 1);
      child->place.assign(job->place.begin(), job->place.end());
      child->place.push_back(position++);
      // Without readers the walk reads each folder when it takes it.
      if (threads > 0) PushPending(child);
    }
    if (!job->children.empty() && WithinBound()) WakeReaders(job->children.size());
    job->ready.store(true, std::memory_order_release);
    if (needed == job) {
      needed.reset();
      if (walkBlocked) walkWake.Raise();  // a walk still watching sees ready
    }
  }

  // Under the lock: the walk takes job, read.
  void Taken(FolderJob& job) noexcept {
    job.state = FolderJob::State::Taken;
    --foldersAhead;
    bytesAhead -= job.bytes;
    // Readers held back by the bound go on in a batch, not one per folder.
    if (!idle.empty() && !pending.empty() && foldersAhead <= kMaxFoldersAhead / 2 && bytesAhead <= kMaxBytesAhead / 2) {
      WakeReaders(idle.size());
    }
  }

  void ReadNow(const FolderJobRef& job) {
    job->state = FolderJob::State::Reading;
    ++foldersAhead;
    std::vector<FolderJobRef> children;
    lock.Release();
    Read(*job, children);
    lock.Acquire();
    Publish(job, children);
  }

  // Under the lock: job and everything known beneath it are dropped.
  void DropTree(const FolderJobRef& top) {
    std::vector<FolderJobRef> left{top};
    while (!left.empty()) {
      FolderJobRef job = std::move(left.back());
      left.pop_back();
      if (job->state == FolderJob::State::Read) {
        --foldersAhead;
        bytesAhead -= job->bytes;
      }
      job->state = FolderJob::State::Dropped;
      for (FolderJobRef& child : job->children) left.push_back(std::move(child));
      job->children.clear();
    }
  }

  static void Run(void* context);
};

namespace {

struct ThreadStart {
  std::shared_ptr<FolderReaders::Shared> shared;
  void* reader;
};

}  // namespace

void FolderReaders::Shared::Run(void* context) {
  // The thread's own share of the state, handed over by the starter.
  std::unique_ptr<ThreadStart> start(static_cast<ThreadStart*>(context));
  std::shared_ptr<Shared> shared = std::move(start->shared);
  Reader* const self = static_cast<Reader*>(start->reader);
  start.reset();
  Shared& s = *shared;
  s.lock.Acquire();
  for (;;) {
    FolderJobRef job;
    while (!s.stopping && !(job = s.NextJob())) {
      s.idle.push_back(self);
      s.lock.Release();
      self->wake.Wait(kForever);
      s.lock.Acquire();
      s.idle.erase(std::remove(s.idle.begin(), s.idle.end(), self), s.idle.end());
    }
    if (s.stopping) {
      // The job, if any, is left to the others' clean-up: the walk is gone.
      if (job) job->state = FolderJob::State::Dropped;
      break;
    }
    std::vector<FolderJobRef> children;
    s.lock.Release();
    s.Read(*job, children);
    s.lock.Acquire();
    s.Publish(job, children);
    std::vector<FolderJobRef> left;
    left.swap(s.left);
    s.leftBytes = 0;
    s.lock.Release();
    children.clear();  // a dropped job's, never handed over
    job.reset();
    left.clear();
    s.lock.Acquire();
  }
  const bool last = --s.running == 0;
  s.lock.Release();
  if (last) s.allStopped.Raise();
  shared.reset();
  g_runningReaders.fetch_sub(1, std::memory_order_acq_rel);
}

FolderReaders::FolderReaders(std::size_t readers, const Text& startPath, std::wstring_view widePath, bool sizesAndTimes)
    : shared_(std::make_shared<Shared>()), start_(std::make_shared<FolderJob>()) {
  Shared& s = *shared_;
  s.startPath = startPath;
  s.startWide.assign(widePath.begin(), widePath.end());
  s.sizesAndTimes = sizesAndTimes;
  s.PushPending(start_);
  for (std::size_t i = 0; i < readers; ++i) {
    auto reader = std::make_unique<Shared::Reader>();
    auto start = std::make_unique<ThreadStart>(ThreadStart{shared_, reader.get()});
    {
      const Locked hold(s.lock);
      s.readers.push_back(std::move(reader));
      ++s.running;
    }
    g_runningReaders.fetch_add(1, std::memory_order_acq_rel);
    if (!StartDetachedThread(&Shared::Run, start.get())) {
      g_runningReaders.fetch_sub(1, std::memory_order_acq_rel);
      const Locked hold(s.lock);
      --s.running;
      s.readers.pop_back();
      break;
    }
    start.release();  // the thread's now
    const Locked hold(s.lock);
    ++s.threads;
  }
}

FolderReaders::~FolderReaders() {
  Shared& s = *shared_;
  {
    const Locked hold(s.lock);
    s.DropTree(start_);
    s.needed.reset();
    s.stopping = true;
    s.WakeReaders(s.idle.size());
  }
  start_.reset();
  if (abandoned_) return;
  for (;;) {
    {
      const Locked hold(s.lock);
      if (s.running == 0) return;
    }
    s.allStopped.Wait(kForever);
  }
}

std::size_t FolderReaders::ReaderCount() const noexcept {
  const Locked hold(shared_->lock);
  return shared_->threads;
}

bool FolderReaders::Take(const FolderJobRef& job, FolderWait* wait) {
  Shared& s = *shared_;
  s.lock.Acquire();
  for (;;) {
    if (job->state == FolderJob::State::Read) {
      s.Taken(*job);
      s.lock.Release();
      return true;
    }
    if (s.threads == 0) {
      s.ReadNow(job);
      continue;
    }
    if (s.needed != job) {
      s.needed = job;
      if (job->state == FolderJob::State::Pending) s.WakeReaders(1);  // else a busy reader takes it next
      // A folder takes its reader some microseconds: watching for it a
      // moment spares a sleep and a wake-up per folder, which would cost
      // more than the read when the walk keeps up with the readers.
      if (s.spin) {
        s.lock.Release();
        for (unsigned round = 0; round < kSpinRounds && !job->ready.load(std::memory_order_acquire); ++round) {
          PauseBriefly();
        }
        s.lock.Acquire();
        continue;
      }
    }
    s.walkBlocked = true;
    s.lock.Release();
    const bool goOn = wait != nullptr ? wait->Wait(s.walkWake) : s.walkWake.Wait(kForever);
    s.lock.Acquire();
    s.walkBlocked = false;
    if (!goOn) {
      s.lock.Release();
      return false;
    }
  }
}

void FolderReaders::Drop(const FolderJobRef& job) {
  const Locked hold(shared_->lock);
  shared_->DropTree(job);
}

void FolderReaders::Leave(FolderJobRef&& job) {
  // The children were taken and left, or dropped: no reader looks at them
  // any more, and they no longer need this job. A reader frees them, and
  // the job: the memory came from its thread, and the allocator's lock of
  // that memory is then not fought over with the walk (with the walk
  // freeing, that costs more than the folders' hand-over).
  Shared& s = *shared_;
  std::vector<FolderJobRef> unused;
  {
    const Locked hold(s.lock);
    for (FolderJobRef& child : job->children) s.left.push_back(std::move(child));
    job->children.clear();
    s.leftBytes += job->bytes;
    s.left.push_back(std::move(job));
    // The readers are idle: the walk frees them itself rather than hold on.
    if (s.left.size() >= kMaxLeftBehind || s.leftBytes >= kMaxBytesLeftBehind) {
      unused.swap(s.left);
      s.leftBytes = 0;
    }
  }
}

}  // namespace korvane
