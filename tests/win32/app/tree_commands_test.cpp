// The tree's context menu and what it does, on the real window: the menu by
// right-click and from the keyboard (none with an empty tree), its
// texts; 复制 and Ctrl+C, 复制完整路径 read back from the clipboard in both
// forms; 在资源管理器中显示 through its seam; 另存为 through the dialog's seam,
// the file compared with a plain rendering of the folder on disk.
#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/save_listing_win32.hpp"
#include "app/show_in_explorer_win32.hpp"
#include "app/tree_menu_win32.hpp"
#include "export/export_text.hpp"
#include "reference/listing_forms_reference.hpp"
#include "win32/support/app_session_win32.hpp"
#include "win32/support/code_page_win32.hpp"
#include "win32/support/files_win32.hpp"

namespace korvane {
namespace {

using reference::DiskEntry;
using test::PumpFor;
using test::RunningApplication;

std::wstring Wide(const std::u32string& text) {
  const std::u16string units = reference::Utf16(text);
  return std::wstring(units.begin(), units.end());
}

std::string Ansi(const std::wstring& wide) { return test::Narrow(wide, CP_ACP); }

// 2024-02-29 13:05:09 UTC; the test runs with TZ=UTC, so local time is the same.
constexpr std::uint64_t kWriteTime = 133536855090000000;
constexpr char kShownTime[] = "2024-02-29 13:05:09";

void SetWriteTime(const std::wstring& path) {
  const HANDLE file = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  FILETIME time;
  time.dwLowDateTime = static_cast<DWORD>(kWriteTime);
  time.dwHighDateTime = static_cast<DWORD>(kWriteTime >> 32);
  EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &time));
  CloseHandle(file);
}

// One folder and one file at most per folder, so that the listing's order
// does not depend on the order the file system keeps.
struct ForeignTree {
  std::u32string base;    // the temporary folder
  std::u32string folder;  // the folder dropped: base\外文
  std::vector<DiskEntry> entries = {
      {{U"Motörhead"}, true, 0, kShownTime},
      {{U"Motörhead", U"한국어 ö"}, true, 0, kShownTime},
      {{U"Motörhead", U"한국어 ö", U"\U0001F3B8.txt"}, false, 3, kShownTime},
      {{U"Motörhead", U"plain.txt"}, false, 5, kShownTime},
      {{U"a,b.txt"}, false, 1, kShownTime},
  };

  ForeignTree() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring name = std::wstring(temp) + L"korvane-menu-" + std::to_wstring(GetCurrentProcessId());
    base = std::u32string(name.begin(), name.end());
    folder = base + U"\\外文";
    test::RemoveTree(Wide(base));
    CreateDirectoryW(Wide(base).c_str(), nullptr);
    CreateDirectoryW(Wide(folder).c_str(), nullptr);
    // Files first, then the times bottom-up: writing into a folder changes its time.
    for (const DiskEntry& entry : entries) {
      const std::wstring path = Wide(reference::FullPath(folder, entry));
      if (entry.folder) {
        CreateDirectoryW(path.c_str(), nullptr);
        continue;
      }
      const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
      const std::string content(entry.size, 'x');
      DWORD written = 0;
      WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
      CloseHandle(file);
    }
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
      SetWriteTime(Wide(reference::FullPath(folder, *entry)));
    }
  }
  ~ForeignTree() { test::RemoveTree(Wide(base)); }
};

std::wstring ClipboardUnicode() {
  std::wstring text;
  if (!OpenClipboard(nullptr)) return L"<clipboard not opened>";
  if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    text = static_cast<const wchar_t*>(GlobalLock(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

std::string ClipboardAnsi() {
  std::string text;
  if (!OpenClipboard(nullptr)) return "<clipboard not opened>";
  if (const HANDLE data = GetClipboardData(CF_TEXT)) {
    text = static_cast<const char*>(GlobalLock(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

void ClearClipboard() {
  if (OpenClipboard(nullptr)) {
    EmptyClipboard();
    CloseClipboard();
  }
}

// The menu as shown: how often, its items' texts, and the tree's current
// item at that moment; the command to choose.
struct MenuRecord {
  int shown = 0;
  std::vector<std::string> texts;
  int currentItem = -2;
  UINT choose = 0;
};
MenuRecord g_menu;
TreeBox* g_tree = nullptr;

UINT RecordMenu(HMENU menu, HWND, POINT) {
  ++g_menu.shown;
  g_menu.texts.clear();
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    char text[128] = {};
    GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    g_menu.texts.push_back(text);
  }
  g_menu.currentItem = g_tree != nullptr ? g_tree->CurrentItem() : -2;
  return g_menu.choose;
}

std::vector<std::wstring> g_explorer;  // "open:" or "start:" and what was given
bool g_openFails = false;
HRESULT RecordOpen(const std::wstring& path) {
  g_explorer.push_back(L"open:" + path);
  return g_openFails ? E_FAIL : S_OK;
}
bool RecordStart(const std::wstring& parameters) {
  g_explorer.push_back(L"start:" + parameters);
  return true;
}
const ExplorerCalls kRecordingExplorer = {&RecordOpen, &RecordStart};

// The save dialog's seam: records what it was given and answers as the user
// would have: a name typed and a type chosen.
struct DialogRecord {
  std::wstring filter;
  std::wstring proposed;
  DWORD filterIndex = 0;
  std::wstring answer;
  DWORD answerIndex = 1;
};
DialogRecord g_dialog;
BOOL WINAPI AnswerDialog(OPENFILENAMEW* dialog) {
  const wchar_t* end = dialog->lpstrFilter;
  while (*end != L'\0' || *(end + 1) != L'\0') ++end;
  g_dialog.filter.assign(dialog->lpstrFilter, end + 1);
  g_dialog.proposed = dialog->lpstrFile;
  g_dialog.filterIndex = dialog->nFilterIndex;
  g_dialog.answer.copy(dialog->lpstrFile, g_dialog.answer.size());
  dialog->lpstrFile[g_dialog.answer.size()] = L'\0';
  dialog->nFilterIndex = g_dialog.answerIndex;
  return TRUE;
}

std::vector<std::wstring> g_boxes;
int WINAPI RecordBox(HWND, LPCWSTR text, LPCWSTR caption, UINT style) {
  g_boxes.push_back(std::wstring(caption) + L"|" + text + L"|" + std::to_wstring(style));
  return IDOK;
}

std::string ReadFileBytes(const std::wstring& path) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "<missing>";
  std::string bytes(GetFileSize(file, nullptr), '\0');
  DWORD read = 0;
  ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  CloseHandle(file);
  return bytes;
}

class TreeCommandsTest : public RunningApplication {
 protected:
  void SetUp() override {
    RunningApplication::SetUp();
    g_menu = MenuRecord{};
    g_tree = &window_->Tree();
    g_explorer.clear();
    g_openFails = false;
    g_boxes.clear();
    SetTreeMenuTracker(&RecordMenu);
    SetExplorerCalls(&kRecordingExplorer);
    SetSaveDialog(&AnswerDialog);
    window_->Commands().SetMessageBox(&RecordBox);
  }
  void TearDown() override {
    SetTreeMenuTracker(nullptr);
    SetExplorerCalls(nullptr);
    SetSaveDialog(nullptr);
    g_tree = nullptr;
    RunningApplication::TearDown();
  }

  void Drop(const ForeignTree& tree) {
    const std::wstring wide = Wide(tree.folder);
    window_->OnFolderDropped(Ansi(wide), wide);
    ASSERT_EQ(window_->Tree().ItemCount(), static_cast<int>(tree.entries.size()));
  }

  HWND TreeControl() { return window_->Tree().Control(); }

  // The n-th top-level item of the control.
  HTREEITEM TopItem(int n) {
    auto item = reinterpret_cast<HTREEITEM>(SendMessageA(TreeControl(), TVM_GETNEXTITEM, TVGN_ROOT, 0));
    while (n-- > 0 && item != nullptr) {
      item = reinterpret_cast<HTREEITEM>(
          SendMessageA(TreeControl(), TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)));
    }
    return item;
  }

  // A right-click on a point of the tree's client area, as the mouse gives it.
  void RightClick(POINT client) {
    POINT screen = client;
    ClientToScreen(TreeControl(), &screen);
    SetCursorPos(screen.x, screen.y);
    const LPARAM where = MAKELPARAM(client.x, client.y);
    PostMessageA(TreeControl(), WM_RBUTTONDOWN, MK_RBUTTON, where);
    PostMessageA(TreeControl(), WM_RBUTTONUP, 0, where);
    ASSERT_TRUE(PumpFor(100));
  }

  POINT CentreOf(HTREEITEM item) {
    RECT rect = {};
    std::memcpy(&rect, &item, sizeof item);  // TVM_GETITEMRECT takes the item in the rectangle
    SendMessageA(TreeControl(), TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rect));
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  }

  void Select(HTREEITEM item) {
    SendMessageA(TreeControl(), TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
    SetFocus(TreeControl());
    ASSERT_TRUE(PumpFor(30));
  }

  // A key pressed with modifiers held, as the keyboard queues it.
  void PressWith(UINT key, std::vector<UINT> held) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    BYTE saved[256];
    std::copy(std::begin(keys), std::end(keys), saved);
    for (UINT h : held) keys[h] = 0x80;
    SetKeyboardState(keys);
    const LPARAM down = 1 | (static_cast<LPARAM>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC)) << 16);
    const LPARAM up = down | (static_cast<LPARAM>(1) << 30) | (static_cast<LPARAM>(1) << 31);
    PostMessageA(GetFocus(), WM_KEYDOWN, key, down);
    PostMessageA(GetFocus(), WM_KEYUP, key, up);
    const bool running = PumpFor(50);
    SetKeyboardState(saved);
    ASSERT_TRUE(running);
  }
};

const std::vector<std::string> kMenuTexts = {"复制(&C)", "复制完整路径(&P)", "在资源管理器中显示(&E)", "另存为(&S)…"};

TEST_F(TreeCommandsTest, RightClickMakesTheItemCurrentAndOpensTheMenu) {
  const ForeignTree tree;
  Drop(tree);
  ASSERT_EQ(window_->Tree().CurrentItem(), 0);
  RightClick(CentreOf(TopItem(1)));  // a,b.txt, item 4
  EXPECT_EQ(g_menu.shown, 1);
  EXPECT_EQ(g_menu.currentItem, 4);
  EXPECT_EQ(g_menu.texts, kMenuTexts);
  // Beside the items nothing opens.
  RightClick(POINT{5, 300});
  EXPECT_EQ(g_menu.shown, 1);
}

// Shift+F10 and the menu key reach a window as WM_CONTEXTMENU with the
// position -1, which Windows' DefWindowProc makes of the keys in the focused
// control and a control passes on to its parent. Wine's makes none of posted
// keys, so the test sends what Windows would, to the tree control.
TEST_F(TreeCommandsTest, KeyboardMenuOpensOnTheCurrentItem) {
  const ForeignTree tree;
  Drop(tree);
  for (const int top : {1, 0}) {
    Select(TopItem(top));
    const int shownBefore = g_menu.shown;
    SendMessageA(TreeControl(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(TreeControl()), -1);
    EXPECT_EQ(g_menu.shown, shownBefore + 1);
    EXPECT_EQ(g_menu.currentItem, top == 1 ? 4 : 0);
  }
  EXPECT_EQ(g_menu.texts, kMenuTexts);
}

TEST_F(TreeCommandsTest, AnEmptyTreeOpensNoMenu) {
  SetFocus(TreeControl());
  RightClick(POINT{40, 10});
  SendMessageA(TreeControl(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(TreeControl()), -1);
  EXPECT_EQ(g_menu.shown, 0);
}

TEST_F(TreeCommandsTest, CopyPutsTheSubtreeOnTheClipboardInBothForms) {
  const ForeignTree tree;
  Drop(tree);
  const TreeBox& box = window_->Tree();
  const std::wstring unicode = Wide(reference::SubtreeLines(tree.entries, 0));
  const std::string ansi = "----" + box.ItemText(0) + "\r\n--------" + box.ItemText(1) + "\r\n------------" +
                           box.ItemText(2) + "\r\n--------" + box.ItemText(3);
  EXPECT_EQ(ansi.find('?') != std::string::npos, true) << "the tree must show names the code page lost";

  // From the menu, and by Ctrl+C in the tree.
  for (const bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "Ctrl+C" : "menu");
    ClearClipboard();
    if (byKey) {
      Select(TopItem(0));
      PressWith('C', {VK_CONTROL});
    } else {
      g_menu.choose = static_cast<UINT>(TreeCommand::Copy);
      RightClick(CentreOf(TopItem(0)));
    }
    EXPECT_EQ(ClipboardUnicode(), unicode);
    EXPECT_EQ(ClipboardAnsi(), ansi);
  }
}

TEST_F(TreeCommandsTest, CopyFullPathAndShowInExplorerUseTheRealPath) {
  const ForeignTree tree;
  Drop(tree);
  const std::wstring real = Wide(reference::FullPath(tree.folder, tree.entries[2]));
  ClearClipboard();
  window_->Commands().Run(TreeCommand::CopyFullPath, 2);
  EXPECT_EQ(ClipboardUnicode(), real);
  EXPECT_EQ(ClipboardAnsi(), Ansi(Wide(tree.folder)) + "\\" + window_->Tree().ItemText(0) + "\\" +
                                 window_->Tree().ItemText(1) + "\\" + window_->Tree().ItemText(2));

  window_->Commands().Run(TreeCommand::ShowInExplorer, 2);
  g_openFails = true;  // a system without the shell's way, or one that refuses
  window_->Commands().Run(TreeCommand::ShowInExplorer, 4);
  const std::wstring other = Wide(reference::FullPath(tree.folder, tree.entries[4]));
  const std::vector<std::wstring> expected = {L"open:" + real, L"open:" + other, L"start:/select,\"" + other + L"\""};
  EXPECT_EQ(g_explorer, expected);
}

TEST_F(TreeCommandsTest, SaveAsWritesTheChosenFormAndSaysWhere) {
  const ForeignTree tree;
  Drop(tree);
  struct Case {
    DWORD type;
    const wchar_t* typed;  // the name typed in the dialog
    const wchar_t* saved;  // the file it becomes
    std::string expected;
  };
  const std::vector<Case> cases = {
      {1, L"树.txt", L"树.txt", reference::TreeUtf8(tree.entries)},
      {2, L"gbk", L"gbk.txt", BuildExportText(window_->Tree())},
      {3, L"paths.txt", L"paths.txt", reference::FullPathList(tree.folder, tree.entries)},
      {4, L"table", L"table.csv", reference::Csv(tree.folder, tree.entries)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const std::wstring folder = Wide(tree.base);
    g_dialog.answer = folder + L"\\" + c.typed;
    g_dialog.answerIndex = c.type;
    g_boxes.clear();
    window_->Commands().Run(TreeCommand::SaveAs, 0);
    const std::wstring saved = folder + L"\\" + c.saved;
    EXPECT_EQ(ReadFileBytes(saved), c.expected);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0], L"信息：|已保存：" + saved + L"|" + std::to_wstring(MB_OK | MB_TASKMODAL));
  }
  // The dialog: its four types, the first chosen, opening on the desktop.
  std::vector<std::wstring> filter;
  for (std::size_t at = 0; at < g_dialog.filter.size();) {
    const std::size_t end = g_dialog.filter.find(L'\0', at);
    filter.push_back(g_dialog.filter.substr(at, end - at));
    at = end + 1;
  }
  const std::vector<std::wstring> types = {L"目录树 UTF-8 (*.txt)",       L"*.txt", L"目录树 GBK (*.txt)", L"*.txt",
                                           L"完整路径列表 UTF-8 (*.txt)", L"*.txt", L"表格 CSV (*.csv)",   L"*.csv"};
  EXPECT_EQ(filter, types);
  EXPECT_EQ(g_dialog.filterIndex, 1u);
  wchar_t desktop[MAX_PATH] = {};
  SHGetSpecialFolderPathW(nullptr, desktop, CSIDL_DESKTOPDIRECTORY, FALSE);
  EXPECT_EQ(g_dialog.proposed, std::wstring(desktop) + L"\\目录生成");
}

TEST_F(TreeCommandsTest, SaveAsIntoAFolderThatCannotBeWrittenSaysItFailed) {
  const ForeignTree tree;
  Drop(tree);
  g_dialog.answer = Wide(tree.base) + L"\\no such folder\\x.txt";
  g_dialog.answerIndex = 1;
  window_->Commands().Run(TreeCommand::SaveAs, 0);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0],
            L"信息：|导出失败！无法写入文件：" + g_dialog.answer + L"|" + std::to_wstring(MB_OK | MB_TASKMODAL));
}

}  // namespace
}  // namespace korvane
