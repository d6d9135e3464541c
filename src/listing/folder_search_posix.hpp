#pragma once
// What the POSIX folder search offers beyond FolderSearch: test seams for the
// calls that open and read a folder, so that tests can make them fail as a
// vanished network mount or a failing disk does.
#include <dirent.h>

namespace korvane {

using OpenDirectoryFn = DIR*(const char* path);
using ReadDirectoryFn = dirent*(DIR* directory);

// Later folders are opened and read through the replacements (nullptr: the
// system's opendir and readdir again).
void OverrideOpenDirectory(OpenDirectoryFn* replacement) noexcept;
void OverrideReadDirectory(ReadDirectoryFn* replacement) noexcept;

}  // namespace korvane
