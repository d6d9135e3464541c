// The scan with its folders read by several threads: the same entries in the
// same order whatever the number of readers and whichever reader finishes
// first; a bound on how far they read ahead; a scan stopped from its wait.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "common/entry_details.hpp"
#include "listing/folder_read_hook.hpp"
#include "listing/folder_readers.hpp"
#include "listing/folder_scan.hpp"
#include "listing/reader_count.hpp"
#include "read_rights.hpp"
#include "scan_checks.hpp"
#include "temp_tree.hpp"

namespace korvane::test {
namespace {

using korvane::testing::Entries;
using korvane::testing::TempTree;
namespace fs = std::filesystem;

// Everything a scan hands over, as one comparable value.
struct ScanResult {
  std::vector<Text> entries;
  std::vector<std::string> facts;  // one line per entry, when details were kept
  std::size_t notReadWhole = 0;
  bool cancelled = false;
  friend bool operator==(const ScanResult& a, const ScanResult& b) {
    return a.entries == b.entries && a.facts == b.facts && a.notReadWhole == b.notReadWhole &&
           a.cancelled == b.cancelled;
  }
};

ScanResult Scan(const Text& folder, std::size_t readers, bool details, FolderWait* wait = nullptr) {
  Text start = folder;
  PathList paths;
  EntryDetails kept;
  ScanOptions options;
  options.readers = readers;
  options.wait = wait;
  const ScanReport report = ScanFolder(start, paths, {}, details ? &kept : nullptr, options);
  ScanResult result{Entries(paths), {}, report.foldersNotReadWhole, report.cancelled};
  for (std::size_t i = 0; details && i < kept.Count(); ++i) {
    const EntryFacts facts = kept.At(i);
    result.facts.push_back(std::to_string(facts.folder) + " " + std::to_string(facts.depth) + " " +
                           std::to_string(facts.size) + " " + std::to_string(facts.writeTime));
  }
  EXPECT_EQ(details ? kept.Count() : paths.Count(), paths.Count());
  return result;
}

// Delays some folder reads by a random few milliseconds, so that readers
// finish in another order than they started.
std::atomic<unsigned> g_delaySeed{1};
void RandomDelay(const Text& folder) {
  thread_local std::minstd_rand random(g_delaySeed.fetch_add(1));
  (void)folder;
  if (random() % 3 == 0) std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
}

class HookReset : public ::testing::Test {
 protected:
  void TearDown() override { SetFolderReadHook(nullptr); }
};

// The trees: folders and files mixed, links that lead back up or twice to
// one folder, a path past 1,000 characters, GBK names and names that no
// code page 936 text holds, and folders that cannot be opened.
void BuildMixedTree(const TempTree& t) {
  for (int i = 0; i < 12; ++i) {
    const std::string folder = "f" + std::to_string(i);
    t.File(folder + "/a.txt", std::string(static_cast<std::size_t>(i), 'x'));
    for (int j = 0; j < i % 4; ++j) t.File(folder + "/s" + std::to_string(j) + "/deep/z.bin");
  }
  t.File("top.txt");
  t.Link("f1/up", t.Root());
  t.Link("f2/s0/back", "..");
  t.Link("f3/side", t.Root() / "f5");
  t.Link("f3/side2", t.Root() / "f5");
  t.Link("f6/self", ".");
  t.Link("dangling", "nowhere");
  std::string deep = "long";
  while (deep.size() < 1100) deep += "/" + std::string(60, 'd');
  t.File(deep + "/end.txt");
  t.File("\xa0\x49\xdf\x5c/\x9c\x5c/in.txt");
  t.File("caf\xc3\xa9/\xe2\x82\xac\xf0\x9f\x98\x80.txt");  // UTF-8 bytes: no GBK text
  t.File("bad\xff\xfe/x.txt");
  t.File("locked/hidden.txt");
  t.File("f4/locked/hidden.txt");
}

TEST_F(HookReset, AnyNumberOfReadersGivesTheOneReaderListing) {
  TempTree tree;
  BuildMixedTree(tree);
  ASSERT_EQ(chmod((tree.Root() / "locked").c_str(), 0), 0);
  ASSERT_EQ(chmod((tree.Root() / "f4/locked").c_str(), 0), 0);
  {
    const korvane::testing::WithoutReadOverride rights;
    for (const bool details : {false, true}) {
      SCOPED_TRACE(details ? "details" : "no details");
      const ScanResult one = Scan(tree.RootText(), 1, details);
      ASSERT_EQ(one.notReadWhole, 2u) << "the locked folders are readable: the case proves less";
      EXPECT_GT(one.entries.size(), 60u);
      for (const bool delays : {false, true}) {
        SetFolderReadHook(delays ? &RandomDelay : nullptr);
        for (const std::size_t readers : {1u, 2u, 8u}) {
          SCOPED_TRACE(std::to_string(readers) + (delays ? " readers, delayed" : " readers"));
          for (int round = 0; round < 3; ++round) EXPECT_EQ(Scan(tree.RootText(), readers, details), one);
        }
      }
    }
  }
  chmod((tree.Root() / "locked").c_str(), 0700);
  chmod((tree.Root() / "f4/locked").c_str(), 0700);
}

// Every folder is read once, by the path the walk gives it; in a tree
// without links, exactly the folders listed and the start.
std::mutex g_seenLock;
std::multiset<Text> g_seen;
void Record(const Text& folder) {
  const std::lock_guard<std::mutex> hold(g_seenLock);
  g_seen.insert(folder);
}

TEST_F(HookReset, TheHookSeesEachFolderOnceAsTheWalkNamesIt) {
  TempTree tree;
  for (const char* file : {"a/b/c.txt", "a/d.txt", "e/f/g/h.txt", "i.txt"}) tree.File(file);
  tree.Folder("empty");
  for (const std::size_t readers : {1u, 8u}) {
    g_seen.clear();
    SetFolderReadHook(&Record);
    const ScanResult result = Scan(tree.RootText(), readers, false);
    SetFolderReadHook(nullptr);
    std::multiset<Text> expected{tree.RootText() + "\\"};
    for (const Text& entry : result.entries) {
      if (korvane::testing::IsFolderOnDisk(entry)) expected.insert(entry + "\\");
    }
    EXPECT_EQ(g_seen, expected);
  }
}

// A hook that holds the folder named `held` until released (or 20 s pass),
// and counts the reads.
struct Gate {
  std::mutex lock;
  std::condition_variable changed;
  std::string held;
  bool entered = false;
  bool released = false;
  bool left = false;
  int reads = 0;
};
Gate g_gate;

void HoldAtGate(const Text& folder) {
  std::unique_lock<std::mutex> hold(g_gate.lock);
  ++g_gate.reads;
  if (folder.size() < g_gate.held.size() ||
      folder.compare(folder.size() - g_gate.held.size(), Text::npos, g_gate.held) != 0) {
    return;
  }
  g_gate.entered = true;
  g_gate.changed.notify_all();
  g_gate.changed.wait_for(hold, std::chrono::seconds(20), [] { return g_gate.released; });
  g_gate.left = true;
  g_gate.changed.notify_all();
}

// Lets the held reader go, and waits until the readers of every scan,
// those of a cancelled one too, have ended: a later test may change what
// they call.
void OpenGate() {
  {
    std::unique_lock<std::mutex> hold(g_gate.lock);
    g_gate.released = true;
    g_gate.changed.notify_all();
  }
  while (RunningReaderThreads() != 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Stops the scan in a wait once the gate holds a reader, or at the n-th look
// between folders.
class StopWait : public FolderWait {
 public:
  explicit StopWait(int looksBeforeStop = -1) : looksLeft_(looksBeforeStop) {}
  bool Wait(Signal& ready) override {
    ++waits;
    if (stopInWait) {
      const std::lock_guard<std::mutex> hold(g_gate.lock);
      if (g_gate.entered) return false;
    }
    ready.Wait(100);
    return true;
  }
  bool Cancelled() override { return looksLeft_ >= 0 && looksLeft_-- == 0; }
  bool stopInWait = false;
  int waits = 0;

 private:
  int looksLeft_;
};

class GatedScan : public HookReset {
 protected:
  void SetUp() override {
    std::lock_guard<std::mutex> hold(g_gate.lock);
    g_gate.held.clear();
    g_gate.entered = g_gate.released = g_gate.left = false;
    g_gate.reads = 0;
  }
  void TearDown() override {
    OpenGate();
    HookReset::TearDown();
  }
};

// Stopped while a reader is held inside a folder's read, the scan returns at
// once, without that reader; what it appended is the beginning of the full
// listing, up to and with the held folder's own entry.
TEST_F(GatedScan, AScanStoppedInItsWaitLeavesTheHeldReaderBehind) {
  TempTree tree;
  for (const char* file : {"a/1.txt", "a/b/2.txt", "held/3.txt", "held/in/4.txt", "z/5.txt", "top.txt"}) {
    tree.File(file);
  }
  for (const bool details : {false, true}) {
    SCOPED_TRACE(details);
    const ScanResult full = Scan(tree.RootText(), 1, details);
    for (const std::size_t readers : {1u, 2u, 8u}) {
      SCOPED_TRACE(readers);
      SetUp();
      {
        std::lock_guard<std::mutex> hold(g_gate.lock);
        g_gate.held = "\\held\\";
      }
      SetFolderReadHook(&HoldAtGate);
      StopWait wait;
      wait.stopInWait = true;
      const ScanResult cut = Scan(tree.RootText(), readers, details, &wait);
      {
        std::lock_guard<std::mutex> hold(g_gate.lock);
        EXPECT_FALSE(g_gate.left) << "the scan waited for the held reader";
      }
      OpenGate();
      SetFolderReadHook(nullptr);
      EXPECT_TRUE(cut.cancelled);
      EXPECT_GE(wait.waits, 1);
      ASSERT_FALSE(cut.entries.empty());
      EXPECT_EQ(cut.entries.back(), tree.RootText() + "\\held");
      ASSERT_LE(cut.entries.size(), full.entries.size());
      EXPECT_EQ(cut.entries, std::vector<Text>(full.entries.begin(), full.entries.begin() + cut.entries.size()));
      if (details) {
        EXPECT_EQ(cut.facts, std::vector<std::string>(full.facts.begin(), full.facts.begin() + cut.facts.size()));
      }
    }
  }
}

// Stopped between folders, after any number of them, the scan keeps the
// beginning of the full listing.
TEST_F(HookReset, AScanStoppedBetweenFoldersKeepsTheBeginning) {
  TempTree tree;
  BuildMixedTree(tree);
  const ScanResult full = Scan(tree.RootText(), 1, true);
  for (const int looks : {0, 1, 5, 40}) {
    for (const std::size_t readers : {1u, 4u}) {
      SCOPED_TRACE(std::to_string(looks) + " looks, " + std::to_string(readers) + " readers");
      StopWait wait(looks);
      const ScanResult cut = Scan(tree.RootText(), readers, true, &wait);
      EXPECT_TRUE(cut.cancelled);
      ASSERT_LT(cut.entries.size(), full.entries.size());
      EXPECT_EQ(cut.entries, std::vector<Text>(full.entries.begin(), full.entries.begin() + cut.entries.size()));
      EXPECT_EQ(cut.facts, std::vector<std::string>(full.facts.begin(), full.facts.begin() + cut.facts.size()));
    }
  }
}

// While the walk waits for one folder, the other readers read ahead only as
// far as the bound lets them.
TEST_F(GatedScan, ReadersReadAheadNoFurtherThanTheBound) {
  TempTree tree;
  for (int i = 0; i < 300; ++i) tree.Folder("w/" + std::to_string(1000 + i));
  {
    std::lock_guard<std::mutex> hold(g_gate.lock);
    g_gate.held = "\\w\\";
  }
  // w itself is held: its sub-folders are not known yet. Hold the first of
  // them instead, once w has been read.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(tree.Root() / "w")) names.push_back(entry.path().filename());
  {
    std::lock_guard<std::mutex> hold(g_gate.lock);
    g_gate.held = "\\w\\" + names.front() + "\\";
  }
  SetFolderReadHook(&HoldAtGate);
  std::thread scan([&] { Scan(tree.RootText(), 8, false); });
  {
    std::unique_lock<std::mutex> hold(g_gate.lock);
    ASSERT_TRUE(g_gate.changed.wait_for(hold, std::chrono::seconds(20), [] { return g_gate.entered; }));
  }
  // Time for the others to read all they may.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  int reads = 0;
  {
    std::lock_guard<std::mutex> hold(g_gate.lock);
    reads = g_gate.reads;
  }
  OpenGate();
  scan.join();
  // The start, w, the held one and the folders ahead of the walk.
  EXPECT_GT(reads, 3 + 8);
  EXPECT_LE(reads, static_cast<int>(2 + FolderReaders::kMaxFoldersAhead));
}

TEST(ReaderCount, ByDrive) {
  struct Row {
    DriveKind kind;
    unsigned processors;
    std::size_t readers;
  };
  const Row rows[] = {
      {DriveKind::Remote, 1, 8},        {DriveKind::Remote, 32, 8},        {DriveKind::NoSeekPenalty, 1, 4},
      {DriveKind::NoSeekPenalty, 6, 6}, {DriveKind::NoSeekPenalty, 64, 8}, {DriveKind::SeekPenalty, 16, 1},
      {DriveKind::Unknown, 16, 1},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(ReadersForDrive(row.kind, row.processors), row.readers)
        << static_cast<int>(row.kind) << " " << row.processors;
  }
}

}  // namespace
}  // namespace korvane::test
