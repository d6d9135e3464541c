#pragma once
// A seam for tests and benchmarks: a function run on the reading thread just
// before each folder of a scan is read, outside the system's own calls, with
// the folder's path as the walk has it (ANSI, ending in a backslash). It may
// take its time, as a folder on a slow share does.
#include "common/text.hpp"

namespace korvane {

using FolderReadHook = void (*)(const Text& folder);

// For the whole process, from the next folder read on; nullptr: none.
void SetFolderReadHook(FolderReadHook hook) noexcept;
[[nodiscard]] FolderReadHook CurrentFolderReadHook() noexcept;

}  // namespace korvane
