#pragma once
// "另存为": the system's save dialog with the listing's four forms, and the
// writing of the chosen one.
#include <windows.h>
#include <commdlg.h>

#include <optional>
#include <string>

#include "export/real_names.hpp"
#include "treebox/tree_box.hpp"

namespace korvane {

// In the order of the dialog's types; the first is the default.
enum class SaveFormat { TreeUtf8 = 1, TreeGbk, FullPathsUtf8, Csv };

struct SaveChoice {
  std::wstring path;
  SaveFormat format = SaveFormat::TreeUtf8;
};

// Asks for a file name, opening in folder with the name proposed. Nothing
// when the user cancels.
std::optional<SaveChoice> AskSaveName(HWND owner, const std::wstring& folder);

// The bytes of a form: the GBK one exactly what the export writes.
std::string RenderSaveFormat(SaveFormat format, const TreeBox& tree, RealNames& names);

// Test seam: the dialog (GetSaveFileNameW unless set; nullptr restores it).
using SaveDialogFn = BOOL(WINAPI*)(OPENFILENAMEW* dialog);
void SetSaveDialog(SaveDialogFn dialog) noexcept;

}  // namespace korvane
