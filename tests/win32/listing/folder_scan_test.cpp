// The folder walk under Wine, over real folders reached through Z:\, with
// GBK names, names outside code page 936, long chains and links.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <set>
#include <string>
#include <vector>

#include "fixture_win32.hpp"
#include "listing/folder_scan.hpp"
#include "listing/folder_search.hpp"
#include "listing/folder_search_win32.hpp"
#include "listing/native_file_system_win32.hpp"
#include "listing/path_split.hpp"
#include "support/trail_byte_tree.hpp"

namespace korvane {
namespace {

namespace trail_byte = test::trail_byte;
using test::DepthsBeneath;
using test::Entries;
using test::FixtureFolder;
using test::SpareDrive;
using test::WinTree;

std::set<Text> Relative(const std::vector<Text>& entries, const Text& prefix) {
  std::set<Text> relative;
  for (const Text& entry : entries) {
    EXPECT_EQ(entry.compare(0, prefix.size(), prefix), 0) << entry;
    relative.insert(entry.substr(prefix.size()));
  }
  return relative;
}

TEST(FolderScanWin32, ChineseTreeMatchesAWideWalk) {
  ASSERT_EQ(GetACP(), 936u);
  WinTree tree("中文树");
  tree.File("资料\\二级\\说明.txt");
  tree.File("资料\\表格.xls");
  tree.Folder("空文件夹");
  tree.File("隐藏.txt", FILE_ATTRIBUTE_HIDDEN);
  tree.File("系统.sys", FILE_ATTRIBUTE_SYSTEM);
  tree.File("只读.txt", FILE_ATTRIBUTE_READONLY);
  tree.Folder("隐藏夹");
  ASSERT_TRUE(SetFileAttributesA((tree.Root() + "\\隐藏夹").c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_DIRECTORY));
  tree.File("readme");

  Text start = tree.Root();
  PathList paths;
  ScanFolder(start, paths);

  EXPECT_EQ(start, tree.Root() + "\\");
  EXPECT_EQ(Entries(paths), tree.Walked());
  EXPECT_EQ(Relative(Entries(paths), start),
            (std::set<Text>{"资料", "资料\\二级", "资料\\二级\\说明.txt", "资料\\表格.xls", "空文件夹", "隐藏夹",
                            "隐藏.txt", "系统.sys", "只读.txt", "readme"}));
}

TEST(FolderScanWin32, StartPathForms) {
  WinTree tree("forms");
  tree.File("d\\x.txt");
  tree.File("y.txt");
  const Text root = tree.Root();
  const std::vector<Text> all = {root + "\\d", root + "\\d\\x.txt", root + "\\y.txt"};
  struct Row {
    const char* name;
    Text start;
    Text startAfter;
    std::vector<Text> expected;
  };
  const std::vector<Row> rows = {
      {"without trailing backslash", root, root + "\\", all},
      {"with trailing backslash", root + "\\", root + "\\", all},
      {"a file", root + "\\y.txt", root + "\\y.txt\\", {}},
      {"a missing folder", root + "\\missing", root + "\\missing\\", {}},
      {"empty: the pattern \\\\* names no folder", "", "\\", {}},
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

// Folders whose last character has 0x5C as its GBK second byte or is the
// euro sign 0x80 (support/trail_byte_tree.hpp), made under their UTF-16
// names: scanned from above or as the start folder, each one's entries
// follow it under their own names one level deeper, and nothing beneath it
// is missing.
TEST(FolderScanWin32, NamesEndingIn0x5CSecondBytesOrTheEuroSign) {
  WinTree tree("trail-5c");
  ASSERT_EQ(test::Wide(trail_byte::kYingyun), L"營運");
  ASSERT_EQ(test::Wide(trail_byte::kQian), L"淺");
  ASSERT_EQ(test::Wide(trail_byte::kJiage), L"价格€");
  for (const trail_byte::Entry& entry : trail_byte::Entries()) {
    std::wstring path;  // joined, never split: a name may end in the byte '\\'
    for (const Text& segment : entry.segments) path += (path.empty() ? L"" : L"\\") + test::Wide(segment);
    if (entry.folder) {
      tree.WideFolder(path);
    } else {
      tree.WideFile(path);
    }
  }
  for (const trail_byte::Start& row : trail_byte::Starts()) {
    const Text given = tree.Root() + (row.folder.empty() ? "" : "\\" + row.folder);
    SCOPED_TRACE(given);
    Text start = given;
    PathList paths;
    ScanFolder(start, paths);
    EXPECT_EQ(start, given + "\\");
    std::vector<Text> walked;  // the order, read through the wide functions
    test::WalkWide(test::Wide(given), start, walked);
    EXPECT_EQ(Entries(paths), walked);
    EXPECT_EQ(DepthsBeneath(Entries(paths), start), row.depths);
  }
}

// Folders whose names end in a dot or a space (made on another system,
// reached through a share) beside their namesakes without it: a start folder
// given in full lists itself, not the namesake that the system's trimming of
// such names would make of it. "." and ".." inside the path are resolved.
TEST(FolderScanWin32, NamesEndingInADotOrASpaceListThemselves) {
  WinTree tree("dots");
  const std::wstring root = L"\\\\?\\" + test::Wide(tree.Root()) + L"\\";  // the long form does not trim
  for (const wchar_t* name : {L"dotted", L"dotted.", L"spaced", L"spaced "}) {
    ASSERT_TRUE(CreateDirectoryW((root + name).c_str(), nullptr)) << test::Ansi(name) << " " << GetLastError();
    const std::wstring file = root + name + L"\\" +
                              (name[std::wcslen(name) - 1] == L'.'   ? L"dot.txt"
                               : name[std::wcslen(name) - 1] == L' ' ? L"space.txt"
                                                                     : L"plain.txt");
    const HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    CloseHandle(handle);
  }
  const Text base = tree.Root() + "\\";
  struct Row {
    Text start;
    Text listed;
  } rows[] = {
      {base + "dotted.", "dot.txt"},
      {base + "dotted.\\", "dot.txt"},
      {base + "spaced ", "space.txt"},
      {base + "spaced \\", "space.txt"},
      {base + "dotted", "plain.txt"},
      {base + "spaced", "plain.txt"},
      {base + "dotted\\..\\.\\dotted.", "dot.txt"},
      {base + "dotted.\\..\\spaced ", "space.txt"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("[" + row.start + "]");
    for (const bool wide : {false, true}) {  // named as text, or dropped with its UTF-16 form
      Text start = row.start;
      PathList paths;
      ScanFolder(start, paths, wide ? test::Wide(row.start) : std::wstring());
      const Text separated = EndsWithBackslash(row.start) ? row.start : row.start + "\\";
      EXPECT_EQ(Entries(paths), std::vector<Text>{separated + row.listed}) << (wide ? "wide" : "text");
    }
  }
}

TEST(FolderScanWin32, DriveRoot) {
  const Text drive = SpareDrive();
  ASSERT_FALSE(drive.empty()) << "run through with_fixture.sh";
  for (const Text& form : {drive + "\\", drive}) {
    SCOPED_TRACE(form);
    Text start = form;
    PathList paths;
    ScanFolder(start, paths);
    EXPECT_EQ(start, drive + "\\");
    EXPECT_EQ(Entries(paths), (std::vector<Text>{drive + "\\sub", drive + "\\sub\\inner.txt", drive + "\\top.txt"}));
  }
}

// links\a\up and links\a\b\back lead back to ancestors, links\d\self to its
// own folder; links\a\side leads to d, which is no ancestor of it. (Wine does
// not list the link to nothing that the fixture also holds.)
TEST(FolderScanWin32, LinksBackToWalkedFoldersAreListedNotEntered) {
  Text start = FixtureFolder() + "\\links";
  PathList paths;
  ScanFolder(start, paths);
  const std::vector<Text> entries = Entries(paths);
  std::multiset<Text> relative;
  for (const Text& entry : entries) relative.insert(entry.substr(start.size()));
  const std::multiset<Text> expected = {"a",        "a\\up",          "a\\b",          "a\\b\\back", "a\\b\\deep.txt",
                                        "a\\side",  "a\\side\\d.txt", "a\\side\\self", "d",          "d\\self",
                                        "d\\d.txt", "plain.txt",      "file-link"};
  EXPECT_EQ(relative, expected);
  // Sub-folders before files, in every folder.
  const auto at = [&](const Text& r) { return std::find(entries.begin(), entries.end(), start + r) - entries.begin(); };
  EXPECT_LT(at("a\\b\\back"), at("a\\b\\deep.txt"));
  EXPECT_LT(at("d\\self"), at("d\\d.txt"));
  EXPECT_LT(at("d\\d.txt"), at("plain.txt"));
}

// Names that code page 936 cannot hold (ö, ő, ñ, Hangul, an emoji beyond the
// Basic Multilingual Plane), on folders that hold files and a sub-folder: every
// entry is listed at its level, under the ANSI name the system's conversion
// gives, and what lies beneath such a folder is listed too.
TEST(FolderScanWin32, NamesOutsideTheCodePageAreListedWithWhatIsBeneath) {
  WinTree tree("外文");
  const std::vector<std::wstring> names = {L"Motörhead", L"Ő ñ", L"한국어", L"\U0001F3B8 guitar"};
  for (const std::wstring& name : names) {
    tree.WideFolder(name);
    tree.WideFolder(name + L"\\" + name + L" 내부");
    tree.WideFile(name + L"\\" + name + L" 내부\\深处 ö.txt");
    tree.WideFile(name + L"\\" + name + L".txt");
    tree.WideFile(name + L"\\readme.txt");
  }
  tree.WideFile(L"Ärger.txt");
  tree.File("普通.txt");

  Text start = tree.Root();
  PathList paths;
  ScanFolder(start, paths);

  const std::vector<Text> expected = tree.Walked();
  ASSERT_EQ(expected.size(), 5 * names.size() + 2);
  EXPECT_EQ(Entries(paths), expected);
  // The ANSI names are those that the system's ANSI search reports.
  std::set<Text> reported;
  WIN32_FIND_DATAA data;
  const HANDLE search = FindFirstFileA((tree.Root() + "\\*").c_str(), &data);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  do {
    if (std::string_view(data.cFileName) != "." && std::string_view(data.cFileName) != "..") {
      reported.insert(start + data.cFileName);
    }
  } while (FindNextFileA(search, &data));
  FindClose(search);
  std::set<Text> top;
  const std::size_t level = LastPathSegment(start).count + 1;
  for (const Text& entry : Entries(paths)) {
    if (LastPathSegment(entry).count == level) top.insert(entry);
  }
  EXPECT_EQ(top, reported);
  EXPECT_EQ(top.count(start + "Mot?rhead"), 1u) << "o with diaeresis has no GBK form";
  EXPECT_EQ(top.count(start + "???"), 1u) << "nor has Hangul";
}

// A folder dropped with its UTF-16 path beside its ANSI text is reached
// through the former, though its own name is outside the code page; the
// entries are written under the ANSI text. The ANSI text alone names no
// folder: its "?" is a wildcard.
TEST(FolderScanWin32, StartFolderOutsideTheCodePageIsReachedThroughItsWidePath) {
  WinTree tree("拖来的");
  const std::wstring name = L"Björk 한";
  tree.WideFolder(name);
  tree.WideFolder(name + L"\\Ångström");
  tree.WideFile(name + L"\\Ångström\\å.txt");
  tree.WideFile(name + L"\\b.txt");
  const std::wstring wide = test::Wide(tree.Root()) + L"\\" + name;
  const Text ansi = test::Ansi(wide);
  ASSERT_NE(ansi.find('?'), Text::npos);

  for (const std::wstring& form : {wide, wide + L"\\"}) {
    SCOPED_TRACE(test::Ansi(form));
    Text start = test::Ansi(form);
    PathList paths;
    ScanFolder(start, paths, form);
    EXPECT_EQ(start, ansi + "\\");
    const std::vector<Text> expected = {start + "?ngstr?m", start + "?ngstr?m\\" + test::Ansi(L"å.txt"),
                                        start + "b.txt"};
    EXPECT_EQ(Entries(paths), expected);
  }
  Text alone = ansi;
  PathList paths;
  ScanFolder(alone, paths);
  EXPECT_EQ(paths.Count(), 0u);
}

// Past MAX_PATH and past 1,000 characters every level is listed, the files
// at the bottom too, in the order of the two passes.
TEST(FolderScanWin32, ChainsPastMaxPathAreWalkedWhole) {
  {
    Text start = FixtureFolder() + "\\deep";
    PathList paths;
    ScanFolder(start, paths);
    ASSERT_EQ(paths.Count(), 151u);
    Text expected = start + "d";
    for (std::size_t i = 0; i < 150; ++i) {
      EXPECT_EQ(paths.At(i), expected);
      expected += "\\d";
    }
    EXPECT_EQ(paths.At(150), expected.substr(0, expected.size() - 1) + "bottom.txt");
    EXPECT_GT(paths.At(150).size(), std::size_t{MAX_PATH});
  }
  Text start = FixtureFolder() + "\\long";
  PathList paths;
  ScanFolder(start, paths);
  constexpr int kLevels = 45;
  std::vector<Text> folders;  // each level's path
  Text folder = start;
  for (int i = 0; i < kLevels; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "level-%03d-xxxxxxxxxxxxxxxx", i);
    folder += name;
    folders.push_back(folder);
    folder += "\\";
  }
  std::vector<Text> expected = folders;
  expected.push_back(folders.back() + "\\sub");
  expected.push_back(folders.back() + "\\sub\\inner.txt");
  expected.push_back(folders.back() + "\\bottom.txt");
  for (int i = kLevels - 2; i >= 0; --i) expected.push_back(folders[static_cast<std::size_t>(i)] + "\\f.txt");
  EXPECT_EQ(Entries(paths), expected);
  EXPECT_GT(folders.back().size(), 1000u);
}

// Level after level two links lead to the same next folder: it is entered
// through the first of them (Wine lists x before y), the second is listed
// and not entered, so the walk stays linear.
TEST(FolderScanWin32, FolderIsEnteredThroughOneLinkOnly) {
  Text start = FixtureFolder() + "\\twice\\t0";
  PathList paths;
  ScanFolder(start, paths);
  std::vector<Text> expected;
  Text folder = start;
  for (int i = 0; i < 6; ++i) {
    expected.push_back(folder + "x");
    folder += "x\\";
  }
  expected.push_back(folder + "end.txt");
  for (int i = 5; i >= 0; --i) {
    folder.resize(folder.size() - 2);
    expected.push_back(folder + "y");
  }
  EXPECT_EQ(Entries(paths), expected);
}

// Files and sub-folders alternate in each folder's listing: one read of the
// folder gives the order of the two passes, sub-folders (each with what is
// beneath it) first, then files, each in the order listed.
TEST(FolderScanWin32, MixedFoldersKeepTheOrderOfTwoPasses) {
  WinTree tree("mixed");
  for (const char* name : {"a", "c", "e"}) {
    tree.File(Text(name) + "\\1.txt");
    tree.File(Text(name) + "\\2\\3.txt");
    tree.File(Text(name) + "\\4.txt");
  }
  for (const char* name : {"b.txt", "d.txt", "f.txt"}) tree.File(name);
  Text start = tree.Root();
  PathList paths;
  ScanFolder(start, paths);
  std::vector<Text> expected;
  for (const char* name : {"a", "c", "e"}) {
    const Text folder = start + name;
    for (const Text& entry : {folder, folder + "\\2", folder + "\\2\\3.txt", folder + "\\1.txt", folder + "\\4.txt"}) {
      expected.push_back(entry);
    }
  }
  for (const char* name : {"b.txt", "d.txt", "f.txt"}) expected.push_back(start + name);
  EXPECT_EQ(Entries(paths), expected);
  // The same order as a walk that searches each folder twice.
  EXPECT_EQ(Entries(paths), tree.Walked());
}

// Windows XP and Vista refuse FindExInfoBasic and FIND_FIRST_EX_LARGE_FETCH
// with ERROR_INVALID_PARAMETER. This stand-in does the same, or refuses the
// folders whose pattern holds a given text in any form, and counts the calls.
struct SearchCalls {
  bool refuseNewForms = false;
  std::wstring refuseFolder;                // any form for a pattern holding it
  DWORD refusal = ERROR_INVALID_PARAMETER;  // the error the refused folder gets
  int newForm = 0;
  int plainForm = 0;
};
SearchCalls g_calls;

HANDLE WINAPI FindFirstFileExLikeXp(LPCWSTR pattern, FINDEX_INFO_LEVELS level, LPVOID data, FINDEX_SEARCH_OPS op,
                                    LPVOID filter, DWORD flags) {
  const bool newForm = level != FindExInfoStandard || flags != 0;
  ++(newForm ? g_calls.newForm : g_calls.plainForm);
  if (newForm && g_calls.refuseNewForms) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  if (!g_calls.refuseFolder.empty() && std::wstring(pattern).find(g_calls.refuseFolder) != std::wstring::npos) {
    SetLastError(g_calls.refusal);
    return INVALID_HANDLE_VALUE;
  }
  return FindFirstFileExW(pattern, level, data, op, filter, flags);
}

class SearchForms : public testing::Test {
 protected:
  void SetUp() override {
    g_calls = SearchCalls{};
    OverrideFindFirstFileEx(&FindFirstFileExLikeXp);
  }
  void TearDown() override { OverrideFindFirstFileEx(nullptr); }
};

// On a system that knows neither, the first search is started again in the
// plain form, and every later one starts in it: nothing goes missing, and
// the refusal costs one call per process.
TEST_F(SearchForms, OlderSystemsGetThePlainFormAfterOneRefusal) {
  g_calls.refuseNewForms = true;
  WinTree tree("xp");
  tree.File("a\\b\\c.txt");
  tree.File("a\\d.txt");
  tree.Folder("e");
  tree.File("f.txt");
  Text start = tree.Root();
  PathList paths;
  ScanFolder(start, paths);
  const std::vector<Text> expected = tree.Walked();
  EXPECT_EQ(Entries(paths), expected);
  EXPECT_EQ(g_calls.newForm, 1);
  EXPECT_EQ(g_calls.plainForm, 4);  // the start folder, a, a\b and e

  PathList again;
  start = tree.Root();
  ScanFolder(start, again);
  EXPECT_EQ(Entries(again), expected);
  EXPECT_EQ(g_calls.newForm, 1);
}

// A folder refused in both forms is refused for its own reasons: it is
// listed with nothing beneath, and the other searches keep the new form.
TEST_F(SearchForms, AFolderRefusedInBothFormsTeachesNothing) {
  g_calls.refuseFolder = L"坏";
  WinTree tree("refused");
  tree.File("坏\\inner.txt");
  tree.File("好\\inner.txt");
  tree.File("top.txt");
  Text start = tree.Root();
  PathList paths;
  ScanFolder(start, paths);
  EXPECT_EQ(Relative(Entries(paths), start), (std::set<Text>{"坏", "好", "好\\inner.txt", "top.txt"}));
  EXPECT_EQ(g_calls.newForm, 3);    // the start folder, 坏 and 好
  EXPECT_EQ(g_calls.plainForm, 1);  // 坏 again
}

// Why a search did not start decides whether the folder counts as not read
// whole: a folder that is there but refused (no rights, a share gone) does,
// a path that names a file or nothing does not.
TEST_F(SearchForms, RefusedFoldersAreCountedPathsToNothingAreNot) {
  WinTree tree("refusals");
  tree.File("坏\\inner.txt");
  tree.File("好\\inner.txt");
  const struct {
    DWORD error;
    std::size_t notReadWhole;
  } rows[] = {
      {ERROR_ACCESS_DENIED, 1},     {ERROR_NETNAME_DELETED, 1}, {ERROR_BAD_NETPATH, 1},    {ERROR_SHARING_VIOLATION, 1},
      {ERROR_INVALID_PARAMETER, 1}, {ERROR_FILE_NOT_FOUND, 0},  {ERROR_PATH_NOT_FOUND, 0}, {ERROR_DIRECTORY, 0},
      {ERROR_INVALID_NAME, 0},      {ERROR_BAD_PATHNAME, 0},    {ERROR_NOT_READY, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.error);
    g_calls = SearchCalls{};
    g_calls.refuseFolder = L"坏";
    g_calls.refusal = row.error;
    Text start = tree.Root();
    PathList paths;
    const ScanReport report = ScanFolder(start, paths);
    EXPECT_EQ(report.foldersNotReadWhole, row.notReadWhole);
    EXPECT_EQ(Relative(Entries(paths), start), (std::set<Text>{"坏", "好", "好\\inner.txt"}));
  }
}

// Start paths that name a file or nothing, as the system really refuses them.
TEST(FolderScanWin32, PathsToNothingAreNoUnreadableFolder) {
  WinTree tree("nothing");
  tree.File("f.txt");
  for (const Text& start : {tree.Root() + "\\f.txt", tree.Root() + "\\missing", tree.Root() + "\\missing\\deeper",
                            tree.Root() + "\\f.txt\\x", Text("")}) {
    SCOPED_TRACE(start);
    Text path = start;
    PathList paths;
    EXPECT_EQ(ScanFolder(path, paths).foldersNotReadWhole, 0u);
    EXPECT_EQ(paths.Count(), 0u);
  }
}

// A stand-in for FindNextFileW that fails as a dropped network connection
// does, after `entriesBeforeFailure` more entries of the searches whose
// pattern holds `folder`.
struct ContinueFaults {
  std::wstring folder;
  int entriesBeforeFailure = 0;
  HANDLE search = INVALID_HANDLE_VALUE;
  int entries = 0;
};
ContinueFaults g_continue;

HANDLE WINAPI FindFirstFileExRecording(LPCWSTR pattern, FINDEX_INFO_LEVELS level, LPVOID data, FINDEX_SEARCH_OPS op,
                                       LPVOID filter, DWORD flags) {
  const HANDLE search = FindFirstFileExW(pattern, level, data, op, filter, flags);
  if (std::wstring(pattern).find(g_continue.folder) != std::wstring::npos) g_continue.search = search;
  return search;
}

BOOL WINAPI FindNextFileFailingPartWay(HANDLE search, LPWIN32_FIND_DATAW data) {
  if (search == g_continue.search && g_continue.entries++ >= g_continue.entriesBeforeFailure) {
    g_continue.search = INVALID_HANDLE_VALUE;
    SetLastError(ERROR_NETNAME_DELETED);
    return FALSE;
  }
  return FindNextFileW(search, data);
}

class ContinuedSearches : public testing::Test {
 protected:
  void SetUp() override {
    g_continue = ContinueFaults{};
    OverrideFindFirstFileEx(&FindFirstFileExRecording);
    OverrideFindNextFile(&FindNextFileFailingPartWay);
  }
  void TearDown() override {
    OverrideFindFirstFileEx(nullptr);
    OverrideFindNextFile(nullptr);
  }
};

// The folder keeps what was read before the failure and is counted; the
// walk goes on with the rest, whole.
TEST_F(ContinuedSearches, AFolderWhoseReadingFailsPartWayIsCounted) {
  WinTree tree("part-way");
  for (const char* name : {"1", "2", "3", "4", "5", "6"}) tree.File(Text("断开\\") + name + ".txt");
  tree.File("完整\\w.txt");
  tree.File("top.txt");
  const std::vector<Text> whole = tree.Walked();
  ASSERT_EQ(whole.size(), 10u);

  g_continue.folder = L"断开";
  g_continue.entriesBeforeFailure = 3;  // the first entry and three more: ".", "..", 1.txt, 2.txt under Wine
  Text start = tree.Root();
  PathList paths;
  const ScanReport report = ScanFolder(start, paths);
  EXPECT_EQ(report.foldersNotReadWhole, 1u);
  std::vector<Text> expected = whole;
  for (const char* lost : {"3", "4", "5", "6"}) {
    expected.erase(std::find(expected.begin(), expected.end(), start + "断开\\" + lost + ".txt"));
  }
  EXPECT_EQ(Entries(paths), expected);
}

// The 32-bit build on 64-bit Windows is sent from system32 to syswow64
// unless it turns that off; with_fixture.sh put a folder of its own into
// each. Listed directly, through the Sysnative alias (a redirected process's
// name for the real system32), as a drop hands them over (with the UTF-16
// path), and from C:\windows, each folder shows what it really holds.
TEST(FolderScanWin32, SystemFoldersAreListedAsTheyAre) {
  const Text probe = test::EnvironmentText("KORVANE_LISTING_SYSTEM_PROBE");
  ASSERT_FALSE(probe.empty()) << "run through with_fixture.sh";
  const Text native = "native-" + probe;
  const Text wow = "wow-" + probe;
  BOOL wow64 = FALSE;
  ASSERT_TRUE(IsWow64Process(GetCurrentProcess(), &wow64));
  const bool hasWow = GetFileAttributesA("C:\\windows\\syswow64") != INVALID_FILE_ATTRIBUTES;
  ASSERT_TRUE(hasWow || !wow64);

  struct Row {
    Text folder;
    Text holds;  // the probe it holds
    Text lacks;  // the probe it must not show
  };
  std::vector<Row> rows = {{"C:\\windows\\system32", native, wow}, {"C:\\WINDOWS\\System32\\", native, wow}};
  if (hasWow) rows.push_back({"C:\\windows\\syswow64", wow, native});
  if (wow64) rows.push_back({"C:\\windows\\Sysnative", native, wow});
  if (wow64) rows.push_back({"c:\\Windows\\SYSNATIVE\\", native, wow});
  for (const Row& row : rows) {
    for (const bool dropped : {false, true}) {
      SCOPED_TRACE(row.folder + (dropped ? " (dropped)" : ""));
      Text start = row.folder;
      PathList paths;
      const ScanReport report = dropped ? ScanFolder(start, paths, test::Wide(row.folder)) : ScanFolder(start, paths);
      static_cast<void>(report);
      const std::vector<Text> entries = Entries(paths);
      const auto has = [&](const Text& entry) { return std::count(entries.begin(), entries.end(), entry) == 1; };
      EXPECT_TRUE(has(start + row.holds));
      EXPECT_TRUE(has(start + row.holds + "\\inside.txt"));
      EXPECT_FALSE(has(start + row.lacks));
    }
  }

  // From C:\windows, both where they are, neither where the other is,
  // whichever of several readers comes to them: each reader turns the
  // redirection off for its own thread.
  for (const std::size_t readers : {0u, 2u, 8u}) {
    SCOPED_TRACE(std::to_string(readers) + " readers");
    Text start = "C:\\windows";
    PathList paths;
    ScanOptions options;
    options.readers = readers;
    ScanFolder(start, paths, {}, nullptr, options);
    const std::vector<Text> entries = Entries(paths);
    const auto count = [&](const Text& entry) { return std::count(entries.begin(), entries.end(), entry); };
    EXPECT_EQ(count("C:\\windows\\system32\\" + native + "\\inside.txt"), 1);
    EXPECT_EQ(count("C:\\windows\\system32\\" + wow), 0);
    if (hasWow) {
      EXPECT_EQ(count("C:\\windows\\syswow64\\" + wow + "\\inside.txt"), 1);
      EXPECT_EQ(count("C:\\windows\\syswow64\\" + native), 0);
    }
  }
}

// Sysnative is the alias of a redirected program; Wine resolves it even with
// the redirection off, so the rule is tried directly here. With it off, a redirected
// process's folder beneath %windir%\Sysnative is looked for beneath the real
// System32. Anything else, and every folder of a process that is not
// redirected, stays as it is.
TEST(FolderScanWin32, SysnativeBecomesSystem32WhereTheProcessIsRedirected) {
  BOOL wow64 = FALSE;
  ASSERT_TRUE(IsWow64Process(GetCurrentProcess(), &wow64));
  wchar_t buffer[MAX_PATH];
  const UINT length = GetSystemWindowsDirectoryW(buffer, MAX_PATH);
  ASSERT_GT(length, 0u);
  const std::wstring windows = L"\\\\?\\" + std::wstring(buffer, length);
  std::wstring upper = windows;
  CharUpperBuffW(upper.data(), static_cast<DWORD>(upper.size()));
  const struct {
    std::wstring folder;
    std::wstring redirected;  // what it becomes in a redirected process
  } rows[] = {
      {windows + L"\\Sysnative\\", windows + L"\\System32\\"},
      {upper + L"\\SYSNATIVE\\drivers\\", upper + L"\\System32\\drivers\\"},
      {windows + L"\\sysnative\\深\\", windows + L"\\System32\\深\\"},
      {windows + L"\\Sysnative2\\", windows + L"\\Sysnative2\\"},
      {windows + L"\\System32\\Sysnative\\", windows + L"\\System32\\Sysnative\\"},
      {windows + L"\\SysWOW64\\", windows + L"\\SysWOW64\\"},
      {L"\\\\?\\D:\\Sysnative\\", L"\\\\?\\D:\\Sysnative\\"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(test::Ansi(row.folder));
    std::wstring folder = row.folder;
    TranslateSysnative(folder);
    EXPECT_EQ(folder, wow64 ? row.redirected : row.folder);
  }
}

// A stand-in for GetFileInformationByHandleEx: FileIdInfo gives `id` for
// every folder (or fails when `fail` is set); other kinds go to the system.
struct FileIdFake {
  bool fail = false;
  ULONGLONG volume = 0;
  BYTE id[16] = {};
  int calls = 0;
};
FileIdFake g_fileId;

BOOL WINAPI FileIdInfoFake(HANDLE file, FILE_INFO_BY_HANDLE_CLASS kind, LPVOID information, DWORD size) {
  if (kind != static_cast<FILE_INFO_BY_HANDLE_CLASS>(18))
    return GetFileInformationByHandleEx(file, kind, information, size);
  ++g_fileId.calls;
  if (g_fileId.fail || size < sizeof(ULONGLONG) + 16) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto* bytes = static_cast<BYTE*>(information);
  std::memcpy(bytes, &g_fileId.volume, sizeof g_fileId.volume);
  std::memcpy(bytes + sizeof g_fileId.volume, g_fileId.id, sizeof g_fileId.id);
  return TRUE;
}

class FileIds : public testing::Test {
 protected:
  void SetUp() override {
    g_fileId = FileIdFake{};
    OverrideGetFileInformationByHandleEx(&FileIdInfoFake);
  }
  void TearDown() override { OverrideGetFileInformationByHandleEx(nullptr); }
};

// The folder's 64-bit index, read independently.
FolderIdentity IndexIdentity(const Text& folder) {
  const HANDLE file = CreateFileA(folder.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  BY_HANDLE_FILE_INFORMATION info{};
  EXPECT_TRUE(GetFileInformationByHandle(file, &info));
  CloseHandle(file);
  FolderIdentity identity;
  identity.volume = info.dwVolumeSerialNumber;
  identity.index = (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
  return identity;
}

// The 128-bit id where the system gives it, every byte of it; the 64-bit
// index where the function fails or the system lacks it.
TEST_F(FileIds, TheWideIdIsUsedWherePresentTheIndexOtherwise) {
  WinTree tree("ids");
  tree.Folder("f");
  FolderSearch search;
  ASSERT_TRUE(search.ReadStart(tree.Root() + "\\", {}));
  std::size_t f = search.Count();
  for (std::size_t i = 0; i < search.Count(); ++i) {
    if (search.Entry(i).name == "f") f = i;
  }
  ASSERT_LT(f, search.Count());

  g_fileId.volume = 0x1122334455667788ull;
  for (int i = 0; i < 16; ++i) g_fileId.id[i] = static_cast<BYTE>(0xA0 + i);
  FolderIdentity wide;
  wide.volume = 0x1122334455667788ull;
  wide.index = 0xA7A6A5A4A3A2A1A0ull;
  wide.indexHigh = 0xAFAEADACABAAA9A8ull;
  EXPECT_EQ(search.EntryIdentity(f), wide);
  EXPECT_EQ(search.Identity(), wide);
  EXPECT_EQ(g_fileId.calls, 2);

  g_fileId.fail = true;
  EXPECT_EQ(search.EntryIdentity(f), IndexIdentity(tree.Root() + "\\f"));
  OverrideGetFileInformationByHandleEx(nullptr, false);  // as on Windows XP
  EXPECT_EQ(search.EntryIdentity(f), IndexIdentity(tree.Root() + "\\f"));
  EXPECT_EQ(search.Identity(), IndexIdentity(tree.Root()));
}

// The link rule goes by the 128-bit id: when the system gives every folder the
// same one, each link leads to "the folder being walked" and none is entered.
TEST_F(FileIds, TheLinkRuleGoesByTheWideId) {
  g_fileId.id[15] = 1;
  Text start = FixtureFolder() + "\\twice\\t0";
  PathList paths;
  ScanFolder(start, paths);
  EXPECT_EQ(Entries(paths), (std::vector<Text>{start + "x", start + "y"}));
}

TEST(FolderSearchWin32, OneReadGivesEveryEntryWithItsKind) {
  WinTree tree("search");
  tree.Folder("sub");
  tree.File("file.txt");
  FolderSearch search;
  ASSERT_TRUE(search.ReadStart(tree.Root() + "\\", {}));
  std::vector<std::pair<std::string, bool>> entries;
  for (std::size_t i = 0; i < search.Count(); ++i) {
    entries.emplace_back(std::string(search.Entry(i).name), search.Entry(i).folder);
    EXPECT_FALSE(search.Entry(i).link);
  }
  EXPECT_EQ(entries,
            (std::vector<std::pair<std::string, bool>>{{".", true}, {"..", true}, {"file.txt", false}, {"sub", true}}));
  for (const Text& start : {tree.Root() + "\\file.txt\\", tree.Root() + "\\missing\\"}) {
    EXPECT_FALSE(search.ReadStart(start, {})) << start;
    EXPECT_EQ(search.Count(), 0u);
  }
}

}  // namespace
}  // namespace korvane
