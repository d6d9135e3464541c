#pragma once
// What the Win32 folder search offers beyond FolderSearch: test seams for
// the calls that start and continue each search and that identify a folder.
#include <windows.h>

namespace korvane {

using FindFirstFileExWFn = HANDLE WINAPI(LPCWSTR pattern, FINDEX_INFO_LEVELS level, LPVOID data,
                                         FINDEX_SEARCH_OPS searchOp, LPVOID filter, DWORD flags);

// Test seam: later searches start through replacement (nullptr: the system's
// FindFirstFileExW again), and what the search had learned about the
// system's refusal of basic information and large fetches is forgotten.
void OverrideFindFirstFileEx(FindFirstFileExWFn* replacement) noexcept;

using FindNextFileWFn = BOOL WINAPI(HANDLE search, LPWIN32_FIND_DATAW data);

// Test seam: later searches continue through replacement (nullptr: the
// system's FindNextFileW again).
void OverrideFindNextFile(FindNextFileWFn* replacement) noexcept;

using GetFileInformationByHandleExFn = BOOL WINAPI(HANDLE file, FILE_INFO_BY_HANDLE_CLASS kind, LPVOID information,
                                                   DWORD size);

// Test seam: folders are identified through replacement; present false makes
// the function absent, as on Windows XP; nullptr with present true binds the
// system's again.
void OverrideGetFileInformationByHandleEx(GetFileInformationByHandleExFn* replacement, bool present = true) noexcept;

}  // namespace korvane
