#pragma once
// Text on the clipboard, in the two forms programs read: Unicode
// (CF_UNICODETEXT) and ANSI (CF_TEXT). Each is given as it is, so that the
// ANSI form is exactly what the tree shows and the Unicode one every name as
// it really is (the system's own conversion between them would lose one).
#include <windows.h>

#include <string>
#include <string_view>

namespace korvane {

// Replaces the clipboard's content by both forms; owner is the window that
// owns the clipboard afterwards. False when the clipboard stays held by
// another program or a form cannot be placed.
[[nodiscard]] bool PutTextOnClipboard(HWND owner, std::wstring_view unicode, std::string_view ansi);

}  // namespace korvane
