#pragma once
// Resolving a path that is already absolute on Windows without the system's
// trimming. The system's own resolution (GetFullPathNameW) also trims the
// trailing dots and spaces of names, so a folder named "dotted." or
// "spaced " (made on another system, reached through a share) would be
// looked for as its namesake "dotted" or "spaced". A folder dropped from
// the shell, or named in full on the command line, is meant as it is.
#include <optional>
#include <string>
#include <string_view>

namespace korvane {

// For a fully qualified path (X:\..., \\server\share\..., \\.\device\...):
// the path with slashes made backslashes, doubled separators made one, "."
// segments taken out and ".." segments taking the segment before them along
// (never the root: the drive, the share, the device), every other name kept
// as it is, trailing dots and spaces included; a closing separator stays. A
// \\?\ path is taken as it is, as the system takes it. None for any other
// path (relative, drive-relative X:a, rooted \a, a network path without a
// share): those are resolved against the current folders by the system.
[[nodiscard]] std::optional<std::wstring> ResolveFullyQualified(std::wstring_view path);

}  // namespace korvane
