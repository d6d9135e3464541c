#pragma once
// An Explorer window on a file's or folder's parent folder, with it selected.
// Where the system has SHOpenFolderAndSelectItems (Windows XP and later) the
// shell does it; where it lacks it, or refuses, explorer.exe is started with
// "/select,".
#include <windows.h>

#include <string>

namespace korvane {

// False when neither way could be started.
bool ShowInExplorer(const std::wstring& path);

// The two ways, replaceable by tests.
struct ExplorerCalls {
  // Opens path's folder with path selected; a failed HRESULT (also when the
  // system lacks the function) makes ShowInExplorer take the other way.
  HRESULT (*openFolderAndSelect)(const std::wstring& path);
  // Starts explorer.exe with the given parameters.
  bool (*startExplorer)(const std::wstring& parameters);
};
// Test seam: later calls take these ways (nullptr: the system's).
void SetExplorerCalls(const ExplorerCalls* calls) noexcept;

// The system's first way, for tests that need to know whether it is there.
bool SystemHasOpenFolderAndSelect() noexcept;

}  // namespace korvane
