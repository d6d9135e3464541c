#include "app/save_listing_win32.hpp"

#include <vector>

#include "export/export_text.hpp"
#include "export/listing_forms.hpp"
#include "export/listing_forms_win32.hpp"

namespace korvane {
namespace {

// The types as the dialog lists them: text, pattern, and the extension given
// to a name typed without one.
struct SaveType {
  SaveFormat format;
  const wchar_t* text;
  const wchar_t* pattern;
  const wchar_t* extension;
};
constexpr SaveType kSaveTypes[] = {
    {SaveFormat::TreeUtf8, L"目录树 UTF-8 (*.txt)", L"*.txt", L".txt"},
    {SaveFormat::TreeGbk, L"目录树 GBK (*.txt)", L"*.txt", L".txt"},
    {SaveFormat::FullPathsUtf8, L"完整路径列表 UTF-8 (*.txt)", L"*.txt", L".txt"},
    {SaveFormat::Csv, L"表格 CSV (*.csv)", L"*.csv", L".csv"},
};
constexpr wchar_t kProposedName[] = L"目录生成";
// Long enough for the longest path the system takes.
constexpr DWORD kNameChars = 32768;

SaveDialogFn g_dialog = &::GetSaveFileNameW;

std::wstring Filter() {
  std::wstring filter;
  for (const SaveType& type : kSaveTypes) {
    filter.append(type.text).push_back(L'\0');
    filter.append(type.pattern).push_back(L'\0');
  }
  filter.push_back(L'\0');  // the list ends with an empty pair
  return filter;
}

}  // namespace

std::optional<SaveChoice> AskSaveName(HWND owner, const std::wstring& folder) {
  const std::wstring filter = Filter();
  // A whole path proposed opens the dialog in its folder on every system
  // (lpstrInitialDir gives way to the last folder used from Windows 7 on).
  std::vector<wchar_t> name(kNameChars, L'\0');
  std::wstring proposed = folder;
  if (!proposed.empty() && proposed.back() != L'\\') proposed.push_back(L'\\');
  proposed.append(kProposedName);
  if (proposed.size() >= kNameChars) proposed = kProposedName;
  proposed.copy(name.data(), proposed.size());

  OPENFILENAMEW dialog = {};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = name.data();
  dialog.nMaxFile = kNameChars;
  dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  // Given, the dialog adds an extension before it asks about replacing a
  // file (from Windows Vista on, that of the type chosen).
  dialog.lpstrDefExt = L"txt";
  dialog.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  if (!g_dialog(&dialog)) return std::nullopt;

  SaveChoice choice;
  const DWORD index =
      dialog.nFilterIndex >= 1 && dialog.nFilterIndex <= std::size(kSaveTypes) ? dialog.nFilterIndex : 1;
  const SaveType& type = kSaveTypes[index - 1];
  choice.format = type.format;
  choice.path.assign(name.data());
  // A name typed without an extension takes the type's.
  const std::size_t slash = choice.path.find_last_of(L"\\/");
  const std::size_t dot = choice.path.find_last_of(L'.');
  if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)) choice.path.append(type.extension);
  return choice;
}

std::string RenderSaveFormat(SaveFormat format, const TreeBox& tree, RealNames& names) {
  switch (format) {
    case SaveFormat::TreeGbk:
      return BuildExportText(tree);
    case SaveFormat::FullPathsUtf8:
      return BuildFullPathList(tree, names);
    case SaveFormat::Csv:
      return BuildCsv(tree, names, &LocalWriteTime);
    case SaveFormat::TreeUtf8:
      break;
  }
  return BuildTreeUtf8(tree, names);
}

void SetSaveDialog(SaveDialogFn dialog) noexcept { g_dialog = dialog != nullptr ? dialog : &::GetSaveFileNameW; }

}  // namespace korvane
