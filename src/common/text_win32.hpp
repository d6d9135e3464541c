#pragma once
// The small Win32 text and path helpers that the listing, the export and the
// window share: one copy each.
#include <windows.h>

#include <string>
#include <string_view>

#include "common/text.hpp"

namespace korvane {

[[nodiscard]] bool StartsWith(std::wstring_view text, std::wstring_view start) noexcept;

// text in UTF-16, read in the ANSI code page as the system's ANSI functions
// read it. Empty for an empty text or one the code page refuses.
[[nodiscard]] std::wstring WidenAnsi(std::string_view text);

// path made absolute by GetFullPathNameW: relative and drive-relative paths
// against the current folders, "." and ".." taken out, separators made one
// (and, as the system does, trailing dots and spaces trimmed). Empty when it
// fails.
[[nodiscard]] std::wstring FullPathName(const std::wstring& path);

// Turns an absolute path into the form that takes the system's longest
// paths and every name as it is: \\?\C:\..., \\?\UNC\server\share\...; a
// device path \\.\ becomes \\?\, a \\?\ path stays. False, path unchanged,
// for one that names no folder or file to reach: a network path without a
// share, or a path that is not absolute.
[[nodiscard]] bool ToLongPathForm(std::wstring& path);

// The whole ANSI text of a window, however long.
[[nodiscard]] Text WindowTextOf(HWND window);

}  // namespace korvane
