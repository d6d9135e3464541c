#include "listing/folder_scan.hpp"

#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "listing/folder_search_posix.hpp"
#include "listing/path_split.hpp"
#include "read_rights.hpp"
#include "scan_checks.hpp"
#include "temp_tree.hpp"

namespace korvane {
namespace {

using testing::Entries;
using testing::ExpectScanOrder;
using testing::IsFolderOnDisk;
using testing::TempTree;
using testing::WalkLikeScan;

struct TreeCase {
  const char* name;
  std::function<void(const TempTree&)> build;
  std::set<std::string> expected;  // relative to the start folder, backslashes
};

std::vector<TreeCase> TreeCases() {
  return {
      {"nested",
       [](const TempTree& t) {
         t.File("sub1/deep/f1.txt");
         t.File("sub1/deep/f2.txt");
         t.File("sub1/g.txt");
         t.Folder("sub2/inner");
         t.File("a.txt");
         t.File("b.txt");
       },
       {"sub1", "sub1\\deep", "sub1\\deep\\f1.txt", "sub1\\deep\\f2.txt", "sub1\\g.txt", "sub2", "sub2\\inner", "a.txt",
        "b.txt"}},
      {"empty folders",
       [](const TempTree& t) {
         t.Folder("e1");
         t.Folder("e2/e3");
       },
       {"e1", "e2", "e2\\e3"}},
      {"files only",
       [](const TempTree& t) {
         for (const char* name : {"1.txt", "2.txt", "3", "z.bin"}) t.File(name);
       },
       {"1.txt", "2.txt", "3", "z.bin"}},
      {"hidden entries",
       [](const TempTree& t) {
         t.File(".hidden");
         t.File(".dir/.inner");
         t.File("shown");
       },
       {".hidden", ".dir", ".dir\\.inner", "shown"}},
      {"double-byte names",
       [](const TempTree& t) {
         t.File("文件夹/文件.txt");
         t.File("说明.txt");
       },
       {"文件夹", "文件夹\\文件.txt", "说明.txt"}},
      {"files and folders mixed in the folder's order",
       [](const TempTree& t) {
         for (const char* name : {"a", "c", "e", "g", "i"}) t.File(std::string(name) + "/in.txt");
         for (const char* name : {"b", "d", "f", "h", "j"}) t.File(name);
       },
       {"a", "a\\in.txt", "c", "c\\in.txt", "e", "e\\in.txt", "g", "g\\in.txt", "i", "i\\in.txt", "b", "d", "f", "h",
        "j"}},
      {"empty start folder", [](const TempTree&) {}, {}},
  };
}

TEST(FolderScan, TreesMatchAnIndependentWalk) {
  for (const TreeCase& c : TreeCases()) {
    SCOPED_TRACE(c.name);
    TempTree tree;
    c.build(tree);
    Text start = tree.RootText();
    PathList paths;
    ScanFolder(start, paths);

    const Text prefix = tree.RootText() + "\\";
    EXPECT_EQ(start, prefix);
    std::vector<Text> expected;
    WalkLikeScan(tree.Root(), prefix, expected);
    EXPECT_EQ(Entries(paths), expected);

    std::set<std::string> relative;
    for (const Text& entry : Entries(paths)) relative.insert(entry.substr(prefix.size()));
    EXPECT_EQ(relative, c.expected);
    ExpectScanOrder(Entries(paths), prefix, IsFolderOnDisk);
  }
}

TEST(FolderScan, StartPathForms) {
  TempTree tree;
  tree.File("d/x.txt");
  tree.File("y.txt");
  const Text root = tree.RootText();
  struct Row {
    const char* name;
    Text start;
    Text startAfter;
    std::vector<Text> expected;
  };
  const std::vector<Row> rows = {
      {"without trailing backslash", root, root + "\\", {root + "\\d", root + "\\d\\x.txt", root + "\\y.txt"}},
      {"with trailing backslash", root + "\\", root + "\\", {root + "\\d", root + "\\d\\x.txt", root + "\\y.txt"}},
      {"a file", root + "\\y.txt", root + "\\y.txt\\", {}},
      {"a missing folder", root + "\\missing", root + "\\missing\\", {}},
      // "\" followed by "\*" is the form of a network path, which names no folder here.
      {"empty", "", "\\", {}},
      {"a lone backslash", "\\", "\\", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Text start = row.start;
    PathList paths;
    ScanFolder(start, paths);
    EXPECT_EQ(start, row.startAfter);
    EXPECT_EQ(Entries(paths), row.expected);
  }
}

TEST(FolderScan, AppendsAfterEarlierEntries) {
  TempTree tree;
  tree.File("only.txt");
  PathList paths;
  paths.Append("earlier");
  Text first = tree.RootText();
  ScanFolder(first, paths);
  Text second = tree.RootText() + "\\";
  ScanFolder(second, paths);
  const Text file = tree.RootText() + "\\only.txt";
  EXPECT_EQ(Entries(paths), (std::vector<Text>{"earlier", file, file}));
}

// Folders named in GBK bytes, as Windows names reach the walk: 營運 (A0 49
// DF 5C) and 淺 (9C 5C) end in a second byte 0x5C, 价格€ in the euro sign
// 0x80. Each folder's entries follow it under their own names, one level
// deeper, the start folder may be such a folder too, and nothing beneath is
// missing.
TEST(FolderScan, NamesEndingIn0x5CSecondBytesOrTheEuroSign) {
  const std::string yingyun = "\xa0\x49\xdf\x5c", qian = "\x9c\x5c", jiage = "\xbc\xdb\xb8\xf1\x80";
  TempTree tree;
  for (const std::string& name : {yingyun, qian}) {
    tree.File(name + "/sub/inner.txt");
    tree.File(name + "/own.txt");
  }
  tree.Folder(jiage + "/sub");
  tree.File(jiage + "/a.txt");
  tree.File(jiage + "/b.txt");

  struct Row {
    Text start;
    std::map<std::string, std::size_t> expected;  // relative to the start folder (backslashes): its depth
  };
  const Row rows[] = {
      {tree.RootText(),
       {{yingyun, 1},
        {yingyun + "\\sub", 2},
        {yingyun + "\\sub\\inner.txt", 3},
        {yingyun + "\\own.txt", 2},
        {qian, 1},
        {qian + "\\sub", 2},
        {qian + "\\sub\\inner.txt", 3},
        {qian + "\\own.txt", 2},
        {jiage, 1},
        {jiage + "\\sub", 2},
        {jiage + "\\a.txt", 2},
        {jiage + "\\b.txt", 2}}},
      {tree.RootText() + "\\" + qian, {{"sub", 1}, {"sub\\inner.txt", 2}, {"own.txt", 1}}},
      {tree.RootText() + "\\" + jiage, {{"sub", 1}, {"a.txt", 1}, {"b.txt", 1}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.start);
    Text start = row.start;
    PathList paths;
    ScanFolder(start, paths);
    EXPECT_EQ(start, row.start + "\\");
    const std::size_t startLevel = LastPathSegment(start).count;
    std::map<std::string, std::size_t> relative;
    for (const Text& entry : Entries(paths)) {
      ASSERT_EQ(entry.compare(0, start.size(), start), 0) << entry;
      // Its level in the tree, by the split rule, beneath the start folder.
      relative[entry.substr(start.size())] = LastPathSegment(entry).count - startLevel;
    }
    EXPECT_EQ(relative, row.expected);
  }
}

// Two links lead back to ancestors, one to the folder itself, one to a folder
// elsewhere in the tree. The looping links are listed but not entered; the
// other link is entered like a folder.
TEST(FolderScan, LinksBackToWalkedFoldersAreListedNotEntered) {
  TempTree tree;
  tree.File("a/b/deep.txt");
  tree.File("d/d.txt");
  tree.File("plain.txt");
  tree.Link("a/up", tree.Root());          // to the start folder
  tree.Link("a/b/back", "..");             // to a
  tree.Link("d/self", ".");                // to d itself
  tree.Link("a/side", tree.Root() / "d");  // to d, not an ancestor of a
  tree.Link("file-link", "plain.txt");     // a link to a file is a file
  tree.Link("dangling", "nowhere");        // so is a link to nothing

  Text start = tree.RootText();
  PathList paths;
  ScanFolder(start, paths);

  const Text prefix = start;
  std::multiset<std::string> relative;
  for (const Text& entry : Entries(paths)) relative.insert(entry.substr(prefix.size()));
  const std::multiset<std::string> expected = {
      "a", "a\\up",   "a\\b",     "a\\b\\back", "a\\b\\deep.txt", "a\\side", "a\\side\\d.txt", "a\\side\\self",
      "d", "d\\self", "d\\d.txt", "plain.txt",  "file-link",      "dangling"};
  EXPECT_EQ(relative, expected);
  ExpectScanOrder(Entries(paths), prefix, IsFolderOnDisk);
}

// A folder that links lead to is entered through the first of them only:
// level after level two links lead to the same next folder, which would
// otherwise double the walk at every level (2^20 times the last file here).
TEST(FolderScan, FolderIsEnteredThroughOneLinkOnly) {
  TempTree tree;
  constexpr int kLevels = 20;
  for (int i = 0; i < kLevels; ++i) {
    const std::string next = "t" + std::to_string(i + 1);
    tree.Folder("t" + std::to_string(i));
    tree.Link("t" + std::to_string(i) + "/x", tree.Root() / next);
    tree.Link("t" + std::to_string(i) + "/y", tree.Root() / next);
  }
  tree.File("t" + std::to_string(kLevels) + "/end.txt");

  Text start = tree.RootText() + "\\t0";
  PathList paths;
  ScanFolder(start, paths);

  const std::vector<Text> entries = Entries(paths);
  ASSERT_EQ(entries.size(), static_cast<std::size_t>(2 * kLevels + 1));
  // Each level lists both links; the walk goes on beneath one of them.
  Text folder = start;
  for (int level = 0; level < kLevels; ++level) {
    SCOPED_TRACE(level);
    const auto beneath = [&](const Text& link) {
      return std::count_if(entries.begin(), entries.end(),
                           [&](const Text& e) { return e.compare(0, link.size() + 1, link + "\\") == 0; });
    };
    const Text x = folder + "x";
    const Text y = folder + "y";
    ASSERT_EQ(std::count(entries.begin(), entries.end(), x), 1);
    ASSERT_EQ(std::count(entries.begin(), entries.end(), y), 1);
    EXPECT_EQ(beneath(x) == 0, beneath(y) > 0);
    folder = (beneath(x) > 0 ? x : y) + "\\";
  }
  EXPECT_EQ(std::count(entries.begin(), entries.end(), folder + "end.txt"), 1);
  ExpectScanOrder(entries, start, IsFolderOnDisk);
}

// Deeper than the descriptors a process may hold open at once (1024 by
// default) and than a recursion should trust the stack with.
TEST(FolderScan, DeepChainIsWalkedWhole) {
  TempTree tree;
  constexpr int kDepth = 1500;
  std::string folder = tree.Root().string();
  for (int i = 0; i < kDepth; ++i) {
    folder += "/d";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0) << i;
  }
  std::FILE* bottom = std::fopen((folder + "/bottom.txt").c_str(), "wb");
  ASSERT_NE(bottom, nullptr);
  std::fclose(bottom);

  Text start = tree.RootText();
  PathList paths;
  ScanFolder(start, paths);

  ASSERT_EQ(paths.Count(), static_cast<std::size_t>(kDepth + 1));
  Text expected = start + "d";
  for (int i = 0; i < kDepth; ++i) {
    EXPECT_EQ(paths.At(static_cast<std::size_t>(i)), expected);
    expected += "\\d";
  }
  EXPECT_EQ(paths.At(kDepth), expected.substr(0, expected.size() - 1) + "bottom.txt");
}

// Folders without access rights are listed with nothing beneath and counted;
// paths that name a file or nothing are no unreadable folder.
TEST(FolderScan, ReportsFoldersThatCannotBeOpened) {
  TempTree tree;
  tree.File("a/a.txt");
  tree.File("locked/hidden.txt");
  tree.File("locked2/hidden.txt");
  tree.File("c/c.txt");
  tree.File("f.txt");
  const Text root = tree.RootText();
  struct Row {
    const char* name;
    Text start;
    std::vector<Text> expected;
    std::size_t notReadWhole;
  };
  const std::vector<Row> rows = {
      {"unreadable sub-folders",
       root,
       {root + "\\a", root + "\\a\\a.txt", root + "\\c", root + "\\c\\c.txt", root + "\\locked", root + "\\locked2",
        root + "\\f.txt"},
       2},
      {"an unreadable start folder", root + "\\locked", {}, 1},
      {"a file", root + "\\f.txt", {}, 0},
      {"a missing folder", root + "\\missing", {}, 0},
      {"beneath a file", root + "\\f.txt\\x", {}, 0},
      {"a readable folder", root + "\\a", {root + "\\a\\a.txt"}, 0},
  };
  ASSERT_EQ(chmod((tree.Root() / "locked").c_str(), 0), 0);
  ASSERT_EQ(chmod((tree.Root() / "locked2").c_str(), 0), 0);
  {
    const testing::WithoutReadOverride rights;
    DIR* peek = opendir((tree.Root() / "locked").c_str());
    ASSERT_EQ(peek, nullptr) << "the fixture's folder is readable: the case proves nothing";
    for (const Row& row : rows) {
      SCOPED_TRACE(row.name);
      Text start = row.start;
      PathList paths;
      const ScanReport report = ScanFolder(start, paths);
      std::vector<Text> entries = Entries(paths);
      std::vector<Text> expected = row.expected;
      std::sort(entries.begin(), entries.end());
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(entries, expected);
      EXPECT_EQ(report.foldersNotReadWhole, row.notReadWhole);
    }
  }
  chmod((tree.Root() / "locked").c_str(), 0700);
  chmod((tree.Root() / "locked2").c_str(), 0700);
}

// Stand-ins for opendir and readdir that fail as a vanished mount or a failing
// disk does: a folder whose path holds `failOpen` cannot be opened (once, or
// every time), and reading the folder whose path holds `failRead` fails with
// EIO after `readsBeforeFailure` entries.
struct DirectoryFaults {
  std::string failOpen;
  bool failOpenOnce = false;
  std::string failRead;
  int readsBeforeFailure = 0;
  DIR* reading = nullptr;
  int reads = 0;
};
DirectoryFaults g_faults;
std::mutex g_faultsLock;  // several readers open and read folders at once

DIR* OpenWithFaults(const char* path) {
  const std::lock_guard<std::mutex> hold(g_faultsLock);
  const std::string text(path);
  if (!g_faults.failOpen.empty() && text.find(g_faults.failOpen) != std::string::npos) {
    if (g_faults.failOpenOnce) g_faults.failOpen.clear();
    errno = EIO;
    return nullptr;
  }
  DIR* dir = opendir(path);
  // A folder closed since may hand its address on to the next one.
  if (dir == g_faults.reading) g_faults.reading = nullptr;
  if (!g_faults.failRead.empty() && text.find(g_faults.failRead) != std::string::npos) g_faults.reading = dir;
  return dir;
}

dirent* ReadWithFaults(DIR* dir) {
  const std::lock_guard<std::mutex> hold(g_faultsLock);
  if (dir == g_faults.reading && g_faults.reads++ >= g_faults.readsBeforeFailure) {
    errno = EIO;
    return nullptr;
  }
  return readdir(dir);
}

class FaultyDirectories : public ::testing::Test {
 protected:
  void SetUp() override {
    g_faults = DirectoryFaults{};
    OverrideOpenDirectory(&OpenWithFaults);
    OverrideReadDirectory(&ReadWithFaults);
  }
  void TearDown() override {
    OverrideOpenDirectory(nullptr);
    OverrideReadDirectory(nullptr);
  }
};

// A folder whose reading fails part-way keeps what was read and is counted;
// the rest of the walk goes on whole.
TEST_F(FaultyDirectories, AFolderReadPartWayIsCounted) {
  TempTree tree;
  for (const char* name : {"1", "2", "3", "4", "5", "6"}) tree.File(std::string("flaky/") + name + ".txt");
  tree.File("whole/w.txt");
  tree.File("top.txt");
  g_faults.failRead = "/flaky/";
  g_faults.readsBeforeFailure = 4;  // ".", "..", and two more at most
  Text start = tree.RootText();
  PathList paths;
  const ScanReport report = ScanFolder(start, paths);
  EXPECT_EQ(report.foldersNotReadWhole, 1u);
  const std::vector<Text> entries = Entries(paths);
  // What the folder's first four entries give, and nothing after them.
  std::vector<Text> readBefore;
  DIR* dir = opendir((tree.Root() / "flaky").c_str());
  ASSERT_NE(dir, nullptr);
  for (int i = 0; i < 4; ++i) {
    const dirent* found = readdir(dir);
    ASSERT_NE(found, nullptr);
    const std::string name = found->d_name;
    if (name != "." && name != "..") readBefore.push_back(start + "flaky\\" + name);
  }
  closedir(dir);
  std::vector<Text> beneath;
  for (const Text& entry : entries) {
    if (entry.rfind(start + "flaky\\", 0) == 0) beneath.push_back(entry);
  }
  EXPECT_EQ(beneath, readBefore);
  for (const Text& entry : {start + "flaky", start + "whole", start + "whole\\w.txt", start + "top.txt"}) {
    EXPECT_EQ(std::count(entries.begin(), entries.end(), entry), 1) << entry;
  }

  // The same tree read whole: nothing to report.
  g_faults = DirectoryFaults{};
  PathList again;
  start = tree.RootText();
  EXPECT_EQ(ScanFolder(start, again).foldersNotReadWhole, 0u);
  EXPECT_EQ(again.Count(), 10u);
}

// The first of names that the folder lists.
std::string FirstListed(const std::filesystem::path& folder, const std::set<std::string>& names) {
  std::string first;
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return first;
  while (const dirent* found = readdir(dir)) {
    if (names.count(found->d_name) != 0) {
      first = found->d_name;
      break;
    }
  }
  closedir(dir);
  return first;
}

// Two links lead to one folder outside the start folder; the first of them
// fails to open, for the moment (a mount that answers again a moment later).
// The second link still leads into the folder: only a link that was entered
// keeps later links to its folder out.
TEST_F(FaultyDirectories, ALinkThatCouldNotBeEnteredKeepsNoLaterLinkOut) {
  TempTree tree;
  tree.File("target/inner.txt");
  tree.Folder("start");
  tree.Link("start/x", tree.Root() / "target");
  tree.Link("start/y", tree.Root() / "target");
  const std::string first = FirstListed(tree.Root() / "start", {"x", "y"});
  ASSERT_FALSE(first.empty());
  const std::string second = first == "x" ? "y" : "x";
  g_faults.failOpen = "/" + first + "/";
  g_faults.failOpenOnce = true;

  Text start = tree.RootText() + "\\start";
  PathList paths;
  const ScanReport report = ScanFolder(start, paths);
  EXPECT_EQ(Entries(paths), (std::vector<Text>{start + first, start + second, start + second + "\\inner.txt"}));
  EXPECT_EQ(report.foldersNotReadWhole, 1u);
}

}  // namespace
}  // namespace korvane
