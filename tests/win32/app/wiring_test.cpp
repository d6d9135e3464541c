// The main window's events reach their handlers: 按钮1 lists the folder in
// the edit box, a drop lists the dropped folder, 按钮2 exports, and a new
// current item in the tree box changes nothing.
#include <windows.h>
#include <shlobj.h>

#include <cstring>
#include <vector>

#include "export/listing_export_win32.hpp"
#include "listing/listing_loader.hpp"
#include "support/item_records.hpp"
#include "support/tree_lines.hpp"
#include "win32/support/app_session_win32.hpp"
#include "win32/support/drop_files_win32.hpp"
#include "win32/support/temp_folder_win32.hpp"
#include "win32/support/window_read_win32.hpp"

namespace korvane {
namespace {

using test::ItemTexts;
using test::PressKey;
using test::RunningApplication;
using test::TempFolder;
using test::WindowText;

std::vector<std::string> g_messageBoxTexts;
int WINAPI RecordMessageBox(HWND, LPCSTR text, LPCSTR, UINT) {
  g_messageBoxTexts.emplace_back(text != nullptr ? text : "");
  return IDOK;
}

using WiringTest = RunningApplication;

TEST_F(WiringTest, QueryButtonListsTheFolderNamedInTheEditBox) {
  TempFolder folder("korvane-query");
  folder.AddFolder("子目录");
  folder.AddFile("子目录\\内.txt");
  folder.AddFile("外.txt");
  SetWindowTextA(ControlWindow(Control::编辑框1), folder.Path().c_str());

  SendMessageA(ControlWindow(Control::按钮1), BM_CLICK, 0, 0);

  EXPECT_EQ(ThePathList().Count(), 3u);
  EXPECT_EQ(ItemTexts(window_->Tree()), (std::vector<std::string>{"子目录", "内.txt", "外.txt"}));
  EXPECT_EQ(window_->Tree().ParentIndex(1), 0);
}

TEST_F(WiringTest, ADroppedFolderIsWrittenToTheEditBoxAndListed) {
  TempFolder first("korvane-drop-a");
  first.AddFile("一.txt");
  TempFolder second("korvane-drop-b");
  second.AddFile("二.txt");

  PostMessageA(handle_, WM_DROPFILES, reinterpret_cast<WPARAM>(test::MakeAnsiDrop({first.Path(), second.Path()})), 0);
  ASSERT_TRUE(test::PumpFor(100));

  // Each path in turn; the last one stays in the edit box, and the tree
  // shows every listing since start-up.
  EXPECT_EQ(WindowText(ControlWindow(Control::编辑框1)), second.Path());
  EXPECT_EQ(ThePathList().Count(), 2u);
  EXPECT_EQ(ItemTexts(window_->Tree()), (std::vector<std::string>{"一.txt", "二.txt"}));
}

TEST_F(WiringTest, ExportButtonExportsTheTreeAndReportsIt) {
  g_messageBoxTexts.clear();
  window_->SetMessageBox(&RecordMessageBox);
  ByteBuffer content;
  AppendTreeRecord(content, "导出测试", kNoItemData, /*indentLevel*/ 1, kNoImage, kNoImage, kNoFlags);
  window_->Tree().WriteContent(content);

  SendMessageA(ControlWindow(Control::按钮2), BM_CLICK, 0, 0);
  window_->SetMessageBox(nullptr);

  ASSERT_EQ(g_messageBoxTexts.size(), 1u);
  EXPECT_EQ(g_messageBoxTexts[0], "导出成功！文件在桌面");
}

// The keys move the current item through the items shown (a collapsed
// branch's children are passed over), the tree box follows each move, and
// nothing else happens: no listing, no export, no message, the edit box, the
// tree's items, the caption and the focus as they were.
TEST_F(WiringTest, ANewCurrentItemByKeyboardChangesNothingElse) {
  g_messageBoxTexts.clear();
  window_->SetMessageBox(&RecordMessageBox);
  const std::vector<std::string> items = {"甲", "甲一", "乙", "丙"};
  window_->Tree().WriteContent(test::ContentOf({{items[0], 1}, {items[1], 2}, {items[2], 1}, {items[3], 1}}));
  window_->Edit().SetText("Z:\\somewhere");
  const std::string caption = WindowText(handle_);
  SetFocus(ControlWindow(Control::树型框1));
  ASSERT_EQ(window_->Tree().CurrentItem(), 0);

  const struct {
    UINT key;
    int current;
  } kMoves[] = {{VK_DOWN, 2}, {VK_DOWN, 3}, {VK_UP, 2}, {VK_HOME, 0}, {VK_END, 3}};
  for (const auto& move : kMoves) {
    ASSERT_TRUE(PressKey(GetFocus(), move.key));
    EXPECT_EQ(window_->Tree().CurrentItem(), move.current) << "after key " << move.key;
  }
  window_->SetMessageBox(nullptr);

  EXPECT_EQ(g_messageBoxTexts, std::vector<std::string>{});
  EXPECT_EQ(window_->Edit().GetText(), "Z:\\somewhere");
  EXPECT_EQ(ItemTexts(window_->Tree()), items);
  EXPECT_EQ(ThePathList().Count(), 0u);
  EXPECT_EQ(WindowText(handle_), caption);
  EXPECT_EQ(GetFocus(), ControlWindow(Control::树型框1));
}

}  // namespace
}  // namespace korvane
