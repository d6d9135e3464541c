#include "app/tree_commands_win32.hpp"

#include <cstring>

#include "app/clipboard_win32.hpp"
#include "app/save_listing_win32.hpp"
#include "app/show_in_explorer_win32.hpp"
#include "common/declared_functions_win32.hpp"
#include "export/listing_forms.hpp"
#include "export/listing_forms_win32.hpp"
#include "export/real_names.hpp"
#include "export/replace_file_win32.hpp"

namespace korvane {
namespace {

// The export's report, with the file's path: same caption, same box.
constexpr wchar_t kCaption[] = L"信息：";
constexpr wchar_t kSaved[] = L"已保存：";
constexpr wchar_t kSaveFailed[] = L"导出失败！无法写入文件：";
constexpr UINT kBoxStyle = MB_OK | MB_TASKMODAL;

std::wstring DesktopFolder() {
  wchar_t folder[MAX_PATH] = {};
  if (!declared::SHGetSpecialFolderPathW(nullptr, folder, CSIDL_DESKTOPDIRECTORY, FALSE)) return std::wstring();
  return folder;
}

// The item whose row is under a point of the screen (its text, or beside it
// on the same row), made the selected one.
HTREEITEM SelectItemAt(HWND tree, POINT screen) {
  TVHITTESTINFO hit = {};
  hit.pt = screen;
  ::ScreenToClient(tree, &hit.pt);
  const auto item = reinterpret_cast<HTREEITEM>(::SendMessageA(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
  constexpr UINT kOnRow = TVHT_ONITEM | TVHT_ONITEMINDENT | TVHT_ONITEMBUTTON | TVHT_ONITEMRIGHT;
  if (item == nullptr || (hit.flags & kOnRow) == 0) return nullptr;
  ::SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
  return item;
}

}  // namespace

bool TreeCommands::OnNotify(const NMHDR& header, LRESULT& result) {
  if (header.hwndFrom != tree_.Control()) return false;
  if (header.code == NM_RCLICK) {
    const DWORD where = ::GetMessagePos();
    const POINT screen{static_cast<short>(LOWORD(where)), static_cast<short>(HIWORD(where))};
    if (SelectItemAt(tree_.Control(), screen) != nullptr) ShowMenu(tree_.CurrentItem(), screen);
    result = TRUE;  // handled: no WM_CONTEXTMENU after it
    return true;
  }
  if (header.code == TVN_KEYDOWN) {
    const auto& key = reinterpret_cast<const NMTVKEYDOWN&>(header);
    if (key.wVKey == 'C' && (::GetKeyState(VK_CONTROL) & 0x8000) != 0 && (::GetKeyState(VK_MENU) & 0x8000) == 0) {
      if (tree_.CurrentItem() >= 0) Copy(tree_.CurrentItem());
      result = TRUE;  // not a letter to search for
      return true;
    }
  }
  return false;
}

bool TreeCommands::OnContextMenu(HWND from, LPARAM position) {
  if (from != tree_.Control()) return false;
  if (position == -1) {
    // From the keyboard: below the current item's text.
    const int current = tree_.CurrentItem();
    if (current < 0) return true;
    POINT screen{0, 0};
    const auto item = reinterpret_cast<HTREEITEM>(::SendMessageA(from, TVM_GETNEXTITEM, TVGN_CARET, 0));
    RECT rect = {};
    std::memcpy(&rect, &item, sizeof item);  // TVM_GETITEMRECT takes the item in the rectangle
    if (item != nullptr && ::SendMessageA(from, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rect))) {
      screen = POINT{rect.left, rect.bottom};
    }
    ::ClientToScreen(from, &screen);
    ShowMenu(current, screen);
    return true;
  }
  const POINT screen{static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
  if (SelectItemAt(from, screen) != nullptr) ShowMenu(tree_.CurrentItem(), screen);
  return true;
}

void TreeCommands::ShowMenu(int index, POINT screen) {
  if (index < 0 || tree_.ItemCount() == 0) return;  // an empty tree has no menu
  const TreeCommand command = TrackTreeMenu(owner_, screen);
  if (command != TreeCommand::None) Run(command, index);
}

void TreeCommands::Run(TreeCommand command, int index) {
  switch (command) {
    case TreeCommand::Copy:
      Copy(index);
      break;
    case TreeCommand::CopyFullPath:
      CopyFullPath(index);
      break;
    case TreeCommand::ShowInExplorer:
      ShowInExplorer(index);
      break;
    case TreeCommand::SaveAs:
      SaveAs();
      break;
    case TreeCommand::None:
      break;
  }
}

void TreeCommands::Copy(int index) {
  if (index < 0 || index >= tree_.ItemCount()) return;
  RealNames names(paths_, details_, &DecodeAnsi);
  const std::u16string unicode = BuildSubtreeUnicode(tree_, index, names);
  static_cast<void>(PutTextOnClipboard(owner_, ToWideString(unicode), BuildSubtreeText(tree_, index)));
}

void TreeCommands::CopyFullPath(int index) {
  if (index < 0 || index >= tree_.ItemCount()) return;
  RealNames names(paths_, details_, &DecodeAnsi);
  if (!names.Seek(static_cast<std::size_t>(index))) return;
  static_cast<void>(
      PutTextOnClipboard(owner_, ToWideString(names.FullPath()), paths_.At(static_cast<std::size_t>(index))));
}

void TreeCommands::ShowInExplorer(int index) {
  if (index < 0 || index >= tree_.ItemCount()) return;
  RealNames names(paths_, details_, &DecodeAnsi);
  if (!names.Seek(static_cast<std::size_t>(index))) return;
  static_cast<void>(korvane::ShowInExplorer(ToWideString(names.FullPath())));
}

void TreeCommands::SaveAs() {
  const std::optional<SaveChoice> choice = AskSaveName(owner_, DesktopFolder());
  if (!choice) return;
  RealNames names(paths_, details_, &DecodeAnsi);
  const std::string bytes = RenderSaveFormat(choice->format, tree_, names);
  const bool written = ReplaceFileContent(choice->path, bytes);
  const std::wstring message = (written ? kSaved : kSaveFailed) + choice->path;
  showMessage_(nullptr, message.c_str(), kCaption, kBoxStyle);
}

}  // namespace korvane
