#pragma once
// Whether the drop hook lets WM_DROPFILES and its companions through the
// message filter of User Interface Privilege Isolation. Windows XP has no such
// filter (and no ChangeWindowMessageFilter to call); nor have Server 2003 and
// its kin, which the rule does not tell apart: the hook calls the function
// only where the system has it.
#include <string_view>

namespace korvane {

// False when the system's name begins with "Windows XP" (its first ten
// bytes); true for every other name, the empty one included. The name, not
// the version, decides (docs/compatibility.md).
bool NeedsMessageFilter(std::string_view osProductName) noexcept;

}  // namespace korvane
