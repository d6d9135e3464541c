#include "app/tree_menu_win32.hpp"

namespace korvane {

const TreeMenuItem kTreeMenuItems[4] = {
    {TreeCommand::Copy, "复制(&C)"},
    {TreeCommand::CopyFullPath, "复制完整路径(&P)"},
    {TreeCommand::ShowInExplorer, "在资源管理器中显示(&E)"},
    {TreeCommand::SaveAs, "另存为(&S)…"},
};

namespace {

UINT SystemTracker(HMENU menu, HWND owner, POINT screen) {
  // TPM_RETURNCMD: the choice comes back here rather than as WM_COMMAND.
  return static_cast<UINT>(::TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD,
                                            screen.x, screen.y, 0, owner, nullptr));
}

MenuTracker g_tracker = &SystemTracker;

}  // namespace

UniqueMenu CreateTreeMenu() {
  UniqueMenu menu(::CreatePopupMenu());
  if (!menu) return menu;
  for (const TreeMenuItem& item : kTreeMenuItems) {
    ::AppendMenuA(menu.get(), MF_STRING, static_cast<UINT_PTR>(item.command), item.text);
  }
  return menu;
}

TreeCommand TrackTreeMenu(HWND owner, POINT screen) {
  const UniqueMenu menu = CreateTreeMenu();
  if (!menu) return TreeCommand::None;
  const UINT chosen = g_tracker(menu.get(), owner, screen);
  for (const TreeMenuItem& item : kTreeMenuItems) {
    if (static_cast<UINT>(item.command) == chosen) return item.command;
  }
  return TreeCommand::None;
}

void SetTreeMenuTracker(MenuTracker tracker) noexcept { g_tracker = tracker != nullptr ? tracker : &SystemTracker; }

}  // namespace korvane
