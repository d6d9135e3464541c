// The Win32 walk keeps, beside each path, the real name only where the ANSI
// form lost something, and the size and last write the search reported; a
// dropped folder's own UTF-16 path is kept with its listing.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "common/entry_details.hpp"
#include "listing/folder_scan.hpp"
#include "win32/listing/fixture_win32.hpp"

namespace korvane {
namespace {

using test::Ansi;
using test::Wide;
using test::WinTree;

void WriteFile(const std::wstring& path, std::size_t size, std::uint64_t writeTime) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  const std::string content(size, 'x');
  DWORD written = 0;
  ::WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
  FILETIME time{static_cast<DWORD>(writeTime), static_cast<DWORD>(writeTime >> 32)};
  EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &time));
  CloseHandle(file);
}

std::u16string U16(const std::wstring& text) { return std::u16string(text.begin(), text.end()); }

TEST(EntryDetailsWin32, RealNamesOnlyWhereTheAnsiFormLostOne) {
  const WinTree tree("details");
  const std::wstring root = Wide(tree.Root());
  // One entry per kind and folder, so that the order is fixed.
  const std::wstring foreign = L"Mot\u00F6rhead \uD55C";  // ö and a Hangul syllable: not in code page 936
  const std::wstring emoji = L"\U0001F3B8.txt";           // a surrogate pair
  const std::wstring chinese = L"\u5916\u6587.txt";       // 外文: code page 936 holds it
  ASSERT_TRUE(CreateDirectoryW((root + L"\\" + foreign).c_str(), nullptr));
  WriteFile(root + L"\\" + foreign + L"\\" + emoji, 70000, 133536855090000000);
  WriteFile(root + L"\\" + chinese, 5, 125911584000000000);

  struct Expected {
    std::wstring relative;
    bool folder;
    std::uint32_t depth;
    std::uint64_t size;
    std::uint64_t writeTime;  // 0: not checked
    std::u16string realName;  // empty: the ANSI name is exact
  };
  const Expected expected[] = {
      {foreign, true, 1, 0, 0, U16(foreign)},
      {foreign + L"\\" + emoji, false, 2, 70000, 133536855090000000, U16(emoji)},
      {chinese, false, 1, 5, 125911584000000000, u""},
  };

  PathList paths;
  EntryDetails details;
  Text start = tree.Root();
  ScanFolder(start, paths, {}, &details);
  ASSERT_EQ(paths.Count(), std::size(expected));
  ASSERT_EQ(details.Count(), paths.Count());
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(paths.At(i), start + Ansi(expected[i].relative));
    const EntryFacts facts = details.At(i);
    EXPECT_EQ(facts.folder, expected[i].folder);
    EXPECT_EQ(facts.depth, expected[i].depth);
    EXPECT_EQ(facts.size, expected[i].size);
    if (expected[i].writeTime != 0) {
      EXPECT_EQ(facts.writeTime, expected[i].writeTime);
    }
    EXPECT_EQ(facts.realName, expected[i].realName);
  }
}

TEST(EntryDetailsWin32, DroppedFolderKeepsItsOwnWidePath) {
  const WinTree tree("dropped");
  const std::wstring folder = Wide(tree.Root()) + L"\\Bj\u00F6rk";
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
  WriteFile(folder + L"\\a.txt", 1, 133536855090000000);
  PathList paths;
  EntryDetails details;
  Text start = Ansi(folder);
  ScanFolder(start, paths, folder, &details);
  ASSERT_EQ(paths.Count(), 1u);
  ASSERT_NE(details.StartOf(0), nullptr);
  EXPECT_EQ(details.StartOf(0)->wide, U16(folder + L"\\"));
  EXPECT_EQ(details.StartOf(0)->text, start);
}

}  // namespace
}  // namespace korvane
