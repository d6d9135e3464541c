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

using testing::FixtureFolder;
using testing::WinTree;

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
  Listing listing{testing::Entries(paths), {}, report.foldersNotReadWhole};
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

// Searches of folders whose pattern holds 拒绝 are refused, as a folder
// without access rights is.
HANDLE WINAPI FindFirstFileExRefusing(LPCWSTR pattern, FINDEX_INFO_LEVELS level, LPVOID data, FINDEX_SEARCH_OPS op,
                                      LPVOID filter, DWORD flags) {
  if (std::wstring(pattern).find(L"拒绝") != std::wstring::npos) {
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  return FindFirstFileExW(pattern, level, data, op, filter, flags);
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
  OverrideFindFirstFileEx(&FindFirstFileExRefusing);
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

// System32 is read by whichever reader comes to it, not by the thread that
// started the scan: each reader turns the 32-bit process's redirection off
// for itself.
TEST_F(FolderReadersWin32, SystemFoldersAreListedAsTheyAreByEveryReader) {
  const Text probe = testing::EnvironmentText("KORVANE_LISTING_SYSTEM_PROBE");
  ASSERT_FALSE(probe.empty()) << "run through with_fixture.sh";
  const bool hasWow = GetFileAttributesA("C:\\windows\\syswow64") != INVALID_FILE_ATTRIBUTES;
  SetFolderReadHook(&RandomDelay);
  for (const std::size_t readers : {2u, 8u}) {
    SCOPED_TRACE(readers);
    const Listing listing = Scan("C:\\windows", readers, false);
    const auto count = [&](const Text& entry) {
      return std::count(listing.entries.begin(), listing.entries.end(), entry);
    };
    EXPECT_EQ(count("C:\\windows\\system32\\native-" + probe + "\\inside.txt"), 1);
    EXPECT_EQ(count("C:\\windows\\system32\\wow-" + probe), 0);
    if (hasWow) {
      EXPECT_EQ(count("C:\\windows\\syswow64\\wow-" + probe + "\\inside.txt"), 1);
      EXPECT_EQ(count("C:\\windows\\syswow64\\native-" + probe), 0);
    }
  }
}

// Network paths get the readers of a remote drive without a look at the
// drive; a local folder gets what its drive says, one where it says nothing.
TEST(ReadersForStartWin32, NetworkPathsAreRemote) {
  for (const char* path : {"\\\\server\\share\\folder\\", "\\\\server\\share", "\\\\?\\UNC\\server\\share\\a"}) {
    EXPECT_EQ(ReadersForStart(path, {}), ReadersForDrive(DriveKind::Remote, 1)) << path;
    EXPECT_EQ(ReadersForStart("x", testing::Wide(path)), ReadersForDrive(DriveKind::Remote, 1)) << path;
  }
  const std::size_t local = ReadersForStart(FixtureFolder(), {});
  EXPECT_TRUE(local == 1 || local >= 4) << local;
  std::printf("readers for the fixture folder: %zu\n", local);
}

}  // namespace
}  // namespace korvane::test
