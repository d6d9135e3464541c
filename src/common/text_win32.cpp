#include "common/text_win32.hpp"

#include <algorithm>
#include <climits>

namespace korvane {

bool StartsWith(std::wstring_view text, std::wstring_view start) noexcept {
  return text.substr(0, start.size()) == start;
}

std::wstring WidenAnsi(std::string_view text) {
  std::wstring wide;
  if (text.empty() || text.size() > INT_MAX) return wide;
  const int size = static_cast<int>(text.size());
  const int length = ::MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
  if (length <= 0) return wide;
  wide.resize(static_cast<std::size_t>(length));
  const int written = ::MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), length);
  wide.resize(static_cast<std::size_t>(std::max(written, 0)));
  return wide;
}

std::wstring FullPathName(const std::wstring& path) {
  if (path.empty()) return std::wstring();
  std::wstring full(MAX_PATH, L'\0');
  for (;;) {
    const DWORD size = ::GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (size == 0) return std::wstring();
    if (size < full.size()) {
      full.resize(size);
      return full;
    }
    full.resize(size);  // the size needed, terminating zero included
  }
}

bool ToLongPathForm(std::wstring& path) {
  if (StartsWith(path, L"\\\\?\\")) return true;  // already so
  if (StartsWith(path, L"\\\\.\\")) {
    path[2] = L'?';  // a device path, already resolved
    return true;
  }
  if (StartsWith(path, L"\\\\")) {
    const std::size_t serverEnd = path.find(L'\\', 2);
    if (serverEnd == std::wstring::npos || serverEnd == 2) return false;
    const std::size_t shareEnd = path.find(L'\\', serverEnd + 1);
    if (shareEnd == serverEnd + 1) return false;
    // \\server\share alone is the share's root, as \\server\share\ is.
    path.replace(0, 2, L"\\\\?\\UNC\\");
    return true;
  }
  if (path.size() >= 3 && path[1] == L':' && path[2] == L'\\') {
    path.insert(0, L"\\\\?\\");
    return true;
  }
  return false;
}

Text WindowTextOf(HWND window) {
  const int length = ::GetWindowTextLengthA(window);
  if (length <= 0) return Text();
  // The length may be an overestimate for double-byte text; the copy says
  // how much it really wrote.
  Text text(static_cast<std::size_t>(length) + 1, '\0');
  const int copied = ::GetWindowTextA(window, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(std::clamp(copied, 0, length)));
  return text;
}

}  // namespace korvane
