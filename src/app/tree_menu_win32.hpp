#pragma once
// The tree's context menu: its items and their commands, and how it is shown.
#include <windows.h>

#include <memory>
#include <type_traits>

namespace korvane {

enum class TreeCommand : UINT { None = 0, Copy = 1, CopyFullPath, ShowInExplorer, SaveAs };

struct TreeMenuItem {
  TreeCommand command;
  const char* text;  // in the ANSI code page
};
// In the order the menu shows them.
extern const TreeMenuItem kTreeMenuItems[4];

struct MenuDestroyer {
  void operator()(HMENU menu) const noexcept { ::DestroyMenu(menu); }
};
using UniqueMenu = std::unique_ptr<std::remove_pointer_t<HMENU>, MenuDestroyer>;

// A new popup menu holding the items.
UniqueMenu CreateTreeMenu();

// Shows the menu at a point of the screen for owner and returns the command
// chosen (None when the menu was dismissed).
TreeCommand TrackTreeMenu(HWND owner, POINT screen);

// Test seam: shows a menu and returns the chosen item's id (0: none);
// nullptr restores TrackPopupMenu.
using MenuTracker = UINT (*)(HMENU menu, HWND owner, POINT screen);
void SetTreeMenuTracker(MenuTracker tracker) noexcept;

}  // namespace korvane
