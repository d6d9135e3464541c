#include "export/listing_forms.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/entry_details.hpp"
#include "common/path_list.hpp"
#include "export/export_text.hpp"
#include "listing/listing_loader.hpp"
#include "reference/listing_forms_reference.hpp"
#include "treebox/tree_model.hpp"

namespace korvane {
namespace {

using reference::DiskEntry;

// A small code page for these tests: ASCII, three Chinese characters in
// their code page 936 bytes (乗's second byte is 0x5C) and "?" for anything
// else, one per UTF-16 unit, as the system's conversion gives it.
const std::map<char32_t, std::string> kCodePage = {{U'外', "\xCD\xE2"}, {U'文', "\xCE\xC4"}, {U'乗', "\x81\x5C"}};

std::string ToAnsi(const std::u32string& name) {
  std::string ansi;
  for (const char32_t c : name) {
    if (c < 0x80) {
      ansi += static_cast<char>(c);
    } else if (kCodePage.count(c) != 0) {
      ansi += kCodePage.at(c);
    } else {
      ansi += c >= 0x10000 ? "??" : "?";
    }
  }
  return ansi;
}

std::u16string FromAnsi(std::string_view ansi) {
  std::u16string text;
  for (std::size_t i = 0; i < ansi.size(); ++i) {
    if (static_cast<unsigned char>(ansi[i]) < 0x80) {
      text += static_cast<char16_t>(ansi[i]);
      continue;
    }
    for (const auto& [c, bytes] : kCodePage) {
      if (ansi.substr(i, 2) == bytes) text += static_cast<char16_t>(c);
    }
    ++i;
  }
  return text;
}

bool UtcTime(std::uint64_t writeTime, CalendarTime& local) {
  local = UtcCalendarTime(writeTime);
  return true;
}

// Ticks of the times the table shows below.
constexpr std::uint64_t k2024 = 133536855090000000;  // 2024-02-29 13:05:09
constexpr std::uint64_t k1969 = 116444735990000000;  // 1969-12-31 23:59:59
constexpr std::uint64_t k2100 = 157520160000000000;  // 2100-03-01 00:00:00
constexpr std::uint64_t k1601 = 0;                   // 1601-01-01 00:00:00

struct Tick {
  std::uint64_t ticks;
  const char* shown;
};

struct Listed {
  std::u32string folder;  // the listed folder's real path
  bool handedOverWide;    // dropped: its UTF-16 path came with it
  std::vector<DiskEntry> entries;
  std::vector<std::uint64_t> ticks;  // one per entry
};

// The path list and details as the walk leaves them for the listing: each
// entry's text is its folder's text followed by its ANSI name, a folder's
// text ending in a backslash unless its last byte already is 0x5C.
struct Listing {
  PathList paths;
  EntryDetails details;
  TreeModel tree;

  explicit Listing(const Listed& listed) {
    std::string start = ToAnsi(listed.folder);
    if (start.back() != '\\') start += '\\';
    std::u16string wide;
    if (listed.handedOverWide) wide = reference::Utf16(listed.folder + U"\\");
    details.BeginListing(paths.Count(), start, wide);
    std::vector<std::string> folders = {start};
    for (std::size_t i = 0; i < listed.entries.size(); ++i) {
      const DiskEntry& entry = listed.entries[i];
      const std::size_t depth = entry.names.size();
      folders.resize(depth);
      const std::string ansiName = ToAnsi(entry.names.back());
      const std::string text = folders.back() + ansiName;
      paths.Append(text);
      const std::u16string real = reference::Utf16(entry.names.back());
      EntryFacts facts;
      facts.folder = entry.folder;
      facts.depth = static_cast<std::uint32_t>(depth);
      facts.size = entry.size;
      facts.writeTime = listed.ticks[i];
      if (FromAnsi(ansiName) != real) facts.realName = real;
      details.Append(facts);
      if (entry.folder) folders.push_back(text + "\\");
    }
    tree.WriteContent(BuildListingContent(paths, paths.Count()));
  }
};

DiskEntry File(std::vector<std::u32string> names, std::uint64_t size, const char* shown) {
  return DiskEntry{std::move(names), false, size, shown};
}
DiskEntry Folder(std::vector<std::u32string> names, const char* shown) {
  return DiskEntry{std::move(names), true, 0, shown};
}

Listed ForeignNames() {
  return Listed{
      U"Z:\\t\\外文",
      false,
      {Folder({U"Motörhead"}, "2024-02-29 13:05:09"), File({U"Motörhead", U"Motörhead.txt"}, 1, "1969-12-31 23:59:59"),
       Folder({U"Motörhead", U"한국어"}, "2100-03-01 00:00:00"),
       File({U"Motörhead", U"한국어", U"\U0001F3B8 guitar.txt"}, 4294967296, "1601-01-01 00:00:00"),
       File({U"Motörhead", U"plain.txt"}, 0, "2024-02-29 13:05:09"), Folder({U"외"}, "2024-02-29 13:05:09"),
       Folder({U"외", U"sub"}, "2024-02-29 13:05:09"), File({U"a,b \"q\".txt"}, 12, "2024-02-29 13:05:09"),
       File({U"外文.txt"}, 7, "2024-02-29 13:05:09")},
      {k2024, k1969, k2100, k1601, k2024, k2024, k2024, k2024, k2024}};
}

// A folder whose own name the code page cannot hold, dropped: its path came
// in UTF-16.
Listed DroppedForeignFolder() {
  return Listed{U"Z:\\t\\Björk 한",
                true,
                {Folder({U"ö"}, "2024-02-29 13:05:09"), File({U"ö", U"1.txt"}, 3, "2024-02-29 13:05:09")},
                {k2024, k2024}};
}

// A folder whose name ends in a character with 0x5C as its second byte: a
// separator follows it like any other, so its entries lie beneath it in the
// tree and in every form.
Listed SecondByte5C() {
  return Listed{U"Z:\\t",
                false,
                {Folder({U"乗"}, "2024-02-29 13:05:09"), File({U"乗", U"ü.txt"}, 2, "2024-02-29 13:05:09"),
                 File({U"y.txt"}, 1, "2024-02-29 13:05:09")},
                {k2024, k2024, k2024}};
}

// A chain of folders past 1,000 characters, a file at the bottom.
Listed LongPath() {
  Listed listed{U"Z:\\t\\long", false, {}, {}};
  std::vector<std::u32string> names;
  std::size_t length = listed.folder.size();
  for (int level = 0; length < 1100; ++level) {
    names.push_back(U"level-" + std::u32string(1, U'0' + level / 10) + std::u32string(1, U'0' + level % 10) +
                    U"-ängste" + std::u32string(12, U'x'));
    length += names.back().size() + 1;
    listed.entries.push_back(Folder(names, "2024-02-29 13:05:09"));
    listed.ticks.push_back(k2024);
  }
  names.push_back(U"bottom ö.txt");
  listed.entries.push_back(File(names, 9, "2024-02-29 13:05:09"));
  listed.ticks.push_back(k2024);
  return listed;
}

std::u32string RealPath(const Listed& listed, std::size_t index) {
  return reference::FullPath(listed.folder, listed.entries[index]);
}

struct FormCase {
  const char* name;
  Listed listed;
};

std::vector<FormCase> Cases() {
  return {{"foreign names", ForeignNames()},
          {"dropped foreign folder", DroppedForeignFolder()},
          {"second byte 0x5C", SecondByte5C()},
          {"path past 1,000 characters", LongPath()}};
}

TEST(ListingForms, EveryFormMatchesAPlainRenderingOfTheFolder) {
  for (const FormCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    Listing listing(c.listed);
    ASSERT_EQ(listing.tree.ItemCount(), static_cast<int>(c.listed.entries.size()));
    RealNames names(listing.paths, listing.details, &FromAnsi);
    EXPECT_EQ(BuildTreeUtf8(listing.tree, names), reference::TreeUtf8(c.listed.entries));
    EXPECT_EQ(BuildFullPathList(listing.tree, names), reference::FullPathList(c.listed.folder, c.listed.entries));
    EXPECT_EQ(BuildCsv(listing.tree, names, &UtcTime), reference::Csv(c.listed.folder, c.listed.entries));
  }
}

TEST(ListingForms, SubtreeOfEveryItemInBothForms) {
  for (const FormCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    Listing listing(c.listed);
    RealNames names(listing.paths, listing.details, &FromAnsi);
    const std::vector<DiskEntry>& shown = c.listed.entries;
    // Backwards, so that each item is reached by a walk from its listing's start.
    for (int item = listing.tree.ItemCount() - 1; item >= 0; --item) {
      SCOPED_TRACE(item);
      const std::u32string lines = reference::SubtreeLines(shown, static_cast<std::size_t>(item));
      EXPECT_EQ(BuildSubtreeUnicode(listing.tree, item, names), reference::Utf16(lines));
      std::string expectedAnsi;  // the same lines as the tree shows them
      for (std::size_t at = 0; at < lines.size();) {
        const std::size_t end = std::min(lines.find(U"\r\n", at), lines.size());
        std::u32string line = lines.substr(at, end - at);
        const std::size_t dashes = line.find_first_not_of(U'-');
        expectedAnsi += std::string(dashes, '-') + ToAnsi(line.substr(dashes));
        if (end < lines.size()) expectedAnsi += "\r\n";
        at = end + 2;
      }
      EXPECT_EQ(BuildSubtreeText(listing.tree, item), expectedAnsi);
      ASSERT_TRUE(names.Seek(static_cast<std::size_t>(item)));
      EXPECT_EQ(names.FullPath(), reference::Utf16(RealPath(c.listed, static_cast<std::size_t>(item))));
    }
  }
}

TEST(ListingForms, WholeTreeSubtreeTextIsTheExportText) {
  Listing listing(ForeignNames());
  // The first item's sub-tree is not the whole tree; the items on the top
  // level together are.
  std::string joined;
  for (int item = 0; item < listing.tree.ItemCount(); item = SubtreeEnd(listing.tree, item)) {
    if (!joined.empty()) joined += "\r\n";
    joined += BuildSubtreeText(listing.tree, item);
  }
  EXPECT_EQ(joined, BuildExportText(listing.tree));
}

TEST(ListingForms, SecondListingOfTheSameFolderShowsItsNamesAgain) {
  const Listed listed = DroppedForeignFolder();
  Listing listing(listed);
  // The same folder dropped again: the walk appends its entries once more.
  listing.details.BeginListing(listing.paths.Count(), listing.details.StartOf(0)->text,
                               listing.details.StartOf(0)->wide);
  const std::size_t first = listing.paths.Count();
  for (std::size_t i = 0; i < first; ++i) {
    listing.paths.Append(std::string(listing.paths.At(i)));
    listing.details.Append(listing.details.At(i));
  }
  listing.tree.WriteContent(BuildListingContent(listing.paths, listing.paths.Count()));
  RealNames names(listing.paths, listing.details, &FromAnsi);
  const std::string once = reference::FullPathList(listed.folder, listed.entries);
  EXPECT_EQ(BuildFullPathList(listing.tree, names), once + once);
}

TEST(ListingForms, EmptyTreeGivesOnlyTheMarkAndHeader) {
  PathList paths;
  EntryDetails details;
  TreeModel tree;
  RealNames names(paths, details, &FromAnsi);
  EXPECT_EQ(BuildTreeUtf8(tree, names), "\xEF\xBB\xBF");
  EXPECT_EQ(BuildFullPathList(tree, names), "");
  EXPECT_EQ(BuildCsv(tree, names, &UtcTime), reference::Csv(U"", {}));
  EXPECT_EQ(BuildSubtreeText(tree, 0), "");
  EXPECT_EQ(BuildSubtreeUnicode(tree, 0, names), u"");
}

TEST(UtcCalendarTime, DatesAcrossTheRange) {
  const Tick ticks[] = {{k1601, "1601-01-01 00:00:00"},
                        {k1969, "1969-12-31 23:59:59"},
                        {k2024, "2024-02-29 13:05:09"},
                        {k2100, "2100-03-01 00:00:00"},
                        {125911584000000000, "2000-01-01 00:00:00"},
                        {125911583990000000, "1999-12-31 23:59:59"}};
  for (const Tick& tick : ticks) {
    const CalendarTime t = UtcCalendarTime(tick.ticks);
    char shown[32];
    std::snprintf(shown, sizeof shown, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    EXPECT_STREQ(shown, tick.shown);
  }
}

}  // namespace
}  // namespace korvane
