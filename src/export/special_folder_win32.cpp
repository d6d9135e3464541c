#include "export/special_folder_win32.hpp"

#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <vector>

#include "common/declared_functions_win32.hpp"
#include "export/special_folder_path.hpp"

namespace korvane {
namespace {

static_assert(kShellPathUnits == MAX_PATH);

// Marks the one kind that is not a shell folder.
constexpr std::int32_t kTempPathLookup = -1;

struct FolderKind {
  std::int32_t kind;
  std::int32_t folderId;  // a CSIDL value, or kTempPathLookup
};

constexpr FolderKind kFolderKinds[] = {
    {1, CSIDL_PERSONAL},          // the user's documents
    {2, CSIDL_FAVORITES},         // the user's favourites
    {3, CSIDL_DESKTOPDIRECTORY},  // the user's desktop directory
    {4, CSIDL_FONTS},             // the fonts folder
    {5, CSIDL_STARTMENU},         // the user's Start menu
    {6, CSIDL_PROGRAMS},          // the user's Programs menu group
    {7, CSIDL_STARTUP},           // the user's Startup group
    {8, CSIDL_APPDATA},           // the user's application data
    {9, CSIDL_WINDOWS},           // the Windows directory
    {10, CSIDL_SYSTEM},           // the Windows system directory
    {11, kTempPathLookup},        // the temporary-files directory (GetTempPathW)
    {12, CSIDL_INTERNET_CACHE},   // the Internet cache
    {13, CSIDL_COMMON_APPDATA},   // the application data of all users
};

ByteBuffer LookUpShellFolder(std::int32_t folderId) {
  std::vector<WCHAR> path(kShellPathUnits, 0);
  // No owner window; FALSE: a missing folder is not created.
  if (!declared::SHGetSpecialFolderPathW(nullptr, path.data(), folderId, FALSE)) return ByteBuffer();
  return ShellFolderWidePath(path.data(), path.size());
}

ByteBuffer LookUpTempPath() {
  return TempFolderWidePath([](std::uint32_t size, wchar_t* buffer) { return declared::GetTempPathW(size, buffer); });
}

}  // namespace

Text GetSpecialFolderPath(std::int32_t kind, std::optional<std::int32_t> folderId) {
  return WideToText(GetSpecialFolderPathWide(kind, folderId), kExportCodePage);
}

ByteBuffer GetSpecialFolderPathWide(std::int32_t kind, std::optional<std::int32_t> folderId) {
  if (folderId) return LookUpShellFolder(*folderId);
  const auto row = std::find_if(std::begin(kFolderKinds), std::end(kFolderKinds),
                                [kind](const FolderKind& k) { return k.kind == kind; });
  const std::int32_t id = row != std::end(kFolderKinds) ? row->folderId : CSIDL_DESKTOPDIRECTORY;
  return id == kTempPathLookup ? LookUpTempPath() : LookUpShellFolder(id);
}

Text WideToText(const ByteBuffer& wide, std::uint32_t codePage) {
  WideConversionCalls calls;
  calls.unitCount = [](const wchar_t* units) { return declared::lstrlenW(units); };
  // Length -1: up to and including the terminator; no default character.
  calls.convert = [codePage](const wchar_t* units, char* bytes, int size) {
    return declared::WideCharToMultiByte(codePage, 0, units, -1, bytes, size, nullptr, nullptr);
  };
  calls.byteCount = [](const char* bytes) { return declared::strlen(bytes); };
  return ConvertWidePath(wide, calls);
}

}  // namespace korvane
