// The walk keeps each entry's facts beside its path: kind, depth, size and
// last write, and the start of each listing.
#include <gtest/gtest.h>
#include <sys/time.h>

#include <string>
#include <vector>

#include "common/entry_details.hpp"
#include "listing/folder_scan.hpp"
#include "temp_tree.hpp"

namespace korvane {
namespace {

using test::TempTree;

// Sets a file's last write to unix seconds.
void SetWriteTime(const test::fs::path& path, long seconds) {
  const timeval times[2] = {{seconds, 0}, {seconds, 0}};
  ASSERT_EQ(utimes(path.c_str(), times), 0);
}

constexpr std::uint64_t kTicksPerSecond = 10'000'000;
constexpr std::uint64_t k1970 = 11644473600;  // seconds from 1601 to 1970

TEST(EntryDetailsScan, EachEntryHasItsKindDepthSizeAndTime) {
  TempTree tree;
  tree.File("a/x.bin", std::string(70000, 'x'));
  tree.File("a/b/y.txt", "12345");
  tree.File("z.txt", "");
  SetWriteTime(tree.Root() / "a/x.bin", 1709211909);  // 2024-02-29 13:05:09
  SetWriteTime(tree.Root() / "a/b/y.txt", 0);
  SetWriteTime(tree.Root() / "z.txt", 4107542400);  // 2100-03-01
  SetWriteTime(tree.Root() / "a/b", 1000000000);

  struct Expected {
    std::string tail;
    bool folder;
    std::uint32_t depth;
    std::uint64_t size;
    long seconds;  // -1: not checked (a folder's time changes as it is filled)
  };
  const Expected expected[] = {{"a", true, 1, 0, -1},
                               {"a\\b", true, 2, 0, 1000000000},
                               {"a\\b\\y.txt", false, 3, 5, 0},
                               {"a\\x.bin", false, 2, 70000, 1709211909},
                               {"z.txt", false, 1, 0, 4107542400}};

  PathList paths;
  EntryDetails details;
  Text start = tree.RootText();
  ScanFolder(start, paths, {}, &details);
  ASSERT_EQ(paths.Count(), std::size(expected));
  ASSERT_EQ(details.Count(), paths.Count());
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(expected[i].tail);
    EXPECT_EQ(paths.At(i), start + expected[i].tail);
    const EntryFacts facts = details.At(i);
    EXPECT_EQ(facts.folder, expected[i].folder);
    EXPECT_EQ(facts.depth, expected[i].depth);
    EXPECT_EQ(facts.size, expected[i].size);
    if (expected[i].seconds >= 0) {
      EXPECT_EQ(facts.writeTime, (k1970 + static_cast<std::uint64_t>(expected[i].seconds)) * kTicksPerSecond);
    }
    EXPECT_TRUE(facts.realName.empty());
  }
  ASSERT_NE(details.StartOf(0), nullptr);
  EXPECT_EQ(details.StartOf(0)->text, start);
  EXPECT_TRUE(details.StartOf(0)->wide.empty());
}

TEST(EntryDetailsScan, EachListingRecordsItsStartAndItsEntriesFollow) {
  TempTree tree;
  tree.File("one/1.txt");
  tree.File("two/deeper/2.txt");
  PathList paths;
  EntryDetails details;
  Text first = tree.RootText() + "\\one";
  Text second = tree.RootText() + "\\two";
  Text nothing = tree.RootText() + "\\missing";
  ScanFolder(first, paths, {}, &details);
  ScanFolder(nothing, paths, {}, &details);
  ScanFolder(second, paths, {}, &details);
  ASSERT_EQ(paths.Count(), 3u);
  EXPECT_EQ(details.Count(), 3u);
  EXPECT_EQ(details.StartOf(0)->text, first);
  // The listing that found nothing owns no entry; the next one starts where it did.
  EXPECT_EQ(details.StartOf(1)->text, second);
  EXPECT_EQ(details.StartOf(2)->text, second);
  EXPECT_EQ(details.At(1).depth, 1u);
  EXPECT_EQ(details.At(2).depth, 2u);
}

}  // namespace
}  // namespace korvane
