#include "export/listing_export_win32.hpp"

#include <string>

#include "export/export_text.hpp"
#include "export/replace_file_win32.hpp"
#include "export/special_folder_win32.hpp"

namespace korvane {
namespace {

// The name as shown, in code page 936, and as made: UTF-16 written with
// escapes, so that it stays 目录生成.txt whatever the compiler's charsets.
constexpr char kExportFileName[] = "目录生成.txt";
constexpr wchar_t kExportFileNameWide[] = L"\u76EE\u5F55\u751F\u6210.txt";

// The desktop folder's UTF-16 path, ending in "\"; "\" alone when there is
// none, as for the shown name.
std::wstring WideFolderPath(const ByteBuffer& wide) {
  std::wstring path;
  for (std::size_t i = 0; i + 1 < wide.size(); i += 2) {
    const auto unit = static_cast<wchar_t>(wide[i] | wide[i + 1] << 8);
    if (unit == L'\0') break;
    path += unit;
  }
  if (path.empty() || path.back() != L'\\') path += L'\\';
  return path;
}

}  // namespace

ExportOutcome ExportListing(const TreeBox& tree) {
  const Text content = BuildExportText(tree);
  // The file is made through the desktop's UTF-16 path, which may hold names
  // that code page 936 cannot (a user folder in Hangul, a cloud-synced
  // desktop); the code page 936 form is only what the user is shown.
  const ByteBuffer desktop = GetSpecialFolderPathWide(kDesktopFolderKind);
  ExportOutcome outcome;
  // The folder's path already ends in "\"; an empty one makes the name
  // "\目录生成.txt": the root of the current drive.
  outcome.fileName = EnsureTrailingBackslash(WideToText(desktop, kExportCodePage)) + kExportFileName;
  outcome.written = ReplaceFileContent(WideFolderPath(desktop) + kExportFileNameWide, content);
  return outcome;
}

}  // namespace korvane
