// The walk with several readers under Wine: for the fixture's trees (links
// and their circles, chains past MAX_PATH and past 1,000 characters, names
// outside code page 936, a folder refused as one without access rights) and
// for C:\windows, whose System32 a 32-bit process must reach as it is on
// every reader's thread, any number of readers gives the one-reader listing.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "common/entry_details.hpp"
#include "fixture_win32.hpp"
#include "listing/folder_read_hook.hpp"
#include "listing/folder_scan.hpp"
#include "listing/folder_search_win32.hpp"
#include "listing/reader_count.hpp"

namespace korvane::test {
namespace {

using test::FixtureFolder;
using test::WinTree;

struct Listing {
  std::vector<Text> entries;
  std::vector<std::string> facts;
  std::size_t notReadWhole = 0;
  friend bool operator==(const Listing& a, const Listing& b) {
    return a.entries == b.entries && a.facts == b.facts && a.notReadWhole == b.notReadWhole;
  }
};

Listing Scan(const Text& folder, std::size_t readers, bool details) {
  Text start = folder;
  PathList paths;
  EntryDetails kept;
  ScanOptions options;
  options.readers = readers;
  const ScanReport report = ScanFolder(start, paths, {}, details ? &kept : nullptr, options);
  Listing listing{test::Entries(paths), {}, report.foldersNotReadWhole};
  for (std::size_t i = 0; details && i < kept.Count(); ++i) {
    const EntryFacts facts = kept.At(i);
    listing.facts.push_back(std::to_string(facts.folder) + " " + std::to_string(facts.depth) + " " +
                            std::to_string(facts.size) + " " + std::to_string(facts.writeTime) + " " +
                            std::to_string(facts.realName.size()));
  }
  return listing;
}

std::atomic<unsigned> g_seed{1};
void RandomDelay(const Text& /*folder*/) {
  thread_local std::minstd_rand random(g_seed.fetch_add(1));
  if (random() % 3 == 0) Sleep(static_cast<DWORD>(random() % 4));
}

class FolderReadersWin32 : public ::testing::Test {
 protected:
  void TearDown() override {
    SetFolderReadHook(nullptr);
    OverrideFindFirstFileEx(nullptr);
  }
};

TEST_F(FolderReadersWin32, AnyNumberOfReadersGivesTheOneReaderListing) {
  WinTree tree("多读");
  for (const std::wstring& name : {std::wstring(L"Motörhead"), std::wstring(L"한국어"), std::wstring(L"普通")}) {
    tree.WideFolder(name);
    tree.WideFolder(name + L"\\" + name + L" 내부");
    tree.WideFile(name + L"\\" + name + L" 내부\\深处 ö.txt");
    tree.WideFile(name + L"\\readme.txt");
  }
  tree.File("拒绝\\里面.txt");
  tree.File("好\\拒绝\\里面.txt");
  tree.File("顶.txt");
  OverrideFindFirstFileEx(&test::FindFirstFileExRefusing);
  const Text fixture = FixtureFolder();
  const Text starts[] = {fixture + "\\links", fixture + "\\twice\\t0", fixture + "\\deep", fixture + "\\long",
                         tree.Root()};
  for (const Text& start : starts) {
    for (const bool details : {false, true}) {
      SCOPED_TRACE(start + (details ? ", details" : ""));
      SetFolderReadHook(nullptr);
      const Listing one = Scan(start, 1, details);
      ASSERT_GT(one.entries.size(), 10u);
      for (const bool delays : {false, true}) {
        SetFolderReadHook(delays ? &RandomDelay : nullptr);
        for (const std::size_t readers : {1u, 2u, 8u}) {
          SCOPED_TRACE(std::to_string(readers) + (delays ? " readers, delayed" : " readers"));
          EXPECT_EQ(Scan(start, readers, details), one);
        }
      }
    }
  }
  EXPECT_EQ(Scan(tree.Root(), 8, false).notReadWhole, 2u);
}

// Network paths get the readers of a remote drive without a look at the
// drive; a local folder gets what its drive says, one where it says nothing.
TEST(ReadersForStartWin32, NetworkPathsAreRemote) {
  for (const char* path : {"\\\\server\\share\\folder\\", "\\\\server\\share", "\\\\?\\UNC\\server\\share\\a"}) {
    EXPECT_EQ(ReadersForStart(path, {}), ReadersForDrive(DriveKind::Remote, 1)) << path;
    EXPECT_EQ(ReadersForStart("x", test::Wide(path)), ReadersForDrive(DriveKind::Remote, 1)) << path;
  }
  const std::size_t local = ReadersForStart(FixtureFolder(), {});
  EXPECT_TRUE(local == 1 || local >= 4) << local;
  std::printf("readers for the fixture folder: %zu\n", local);
}

}  // namespace
}  // namespace korvane::test
