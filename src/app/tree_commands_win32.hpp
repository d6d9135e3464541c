#pragma once
// What the tree offers on its context menu, by right-click, Shift+F10 or the
// menu key, and Ctrl+C: copying an item with what lies beneath it or its full
// path, showing it in Explorer, and saving the whole listing in another form.
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "app/tree_menu_win32.hpp"
#include "common/entry_details.hpp"
#include "common/path_list.hpp"
#include "treebox/tree_view_win32.hpp"

namespace korvane {

class TreeCommands {
 public:
  // owner: the main window, which forwards the tree's notifications and
  // WM_CONTEXTMENU; tree, paths and details outlive this object.
  TreeCommands(HWND owner, TreeViewBox& tree, const PathList& paths, const EntryDetails& details) noexcept
      : owner_(owner), tree_(tree), paths_(paths), details_(details) {}

  // NM_RCLICK (the item under the mouse becomes current, then the menu) and
  // Ctrl+C. True when handled, with result set.
  bool OnNotify(const NMHDR& header, LRESULT& result);
  // WM_CONTEXTMENU from the tree: at the mouse, or (position -1, Shift+F10 or
  // the menu key) at the current item. True when it came from the tree.
  bool OnContextMenu(HWND from, LPARAM position);

  // Carries out a command on the item at index.
  void Run(TreeCommand command, int index);

  // Test seam: the message box after a save (MessageBoxW unless set; nullptr restores it).
  using MessageBoxFn = int(WINAPI*)(HWND owner, LPCWSTR text, LPCWSTR caption, UINT style);
  void SetMessageBox(MessageBoxFn show) noexcept { showMessage_ = show != nullptr ? show : &::MessageBoxW; }

 private:
  void ShowMenu(int index, POINT screen);
  void Copy(int index);
  void CopyFullPath(int index);
  void ShowInExplorer(int index);
  void SaveAs();

  HWND owner_;
  TreeViewBox& tree_;
  const PathList& paths_;
  const EntryDetails& details_;
  MessageBoxFn showMessage_ = &::MessageBoxW;
};

}  // namespace korvane
