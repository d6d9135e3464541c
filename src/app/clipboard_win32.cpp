#include "app/clipboard_win32.hpp"

#include <cstring>

namespace korvane {
namespace {

// Another program may hold the clipboard for a moment: OpenClipboard then
// fails. A few short tries cover that.
constexpr int kOpenTries = 10;
constexpr DWORD kOpenPause = 20;

// Ends the clipboard's opening on every path out.
class OpenedClipboard {
 public:
  explicit OpenedClipboard(HWND owner) {
    for (int attempt = 0; attempt < kOpenTries && !open_; ++attempt) {
      open_ = ::OpenClipboard(owner) != FALSE;
      if (!open_) ::Sleep(kOpenPause);
    }
  }
  ~OpenedClipboard() {
    if (open_) ::CloseClipboard();
  }
  OpenedClipboard(const OpenedClipboard&) = delete;
  OpenedClipboard& operator=(const OpenedClipboard&) = delete;
  bool IsOpen() const noexcept { return open_; }

 private:
  bool open_ = false;
};

// A movable global block holding bytes and a terminating zero of
// terminatorBytes; the clipboard owns it once SetClipboardData succeeds.
bool PlaceOnClipboard(UINT format, const void* bytes, std::size_t size, std::size_t terminatorBytes) {
  const HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, size + terminatorBytes);
  if (block == nullptr) return false;
  void* memory = ::GlobalLock(block);
  if (memory == nullptr) {
    ::GlobalFree(block);
    return false;
  }
  if (size > 0) std::memcpy(memory, bytes, size);
  std::memset(static_cast<char*>(memory) + size, 0, terminatorBytes);
  ::GlobalUnlock(block);
  if (::SetClipboardData(format, block) == nullptr) {
    ::GlobalFree(block);  // still ours: the clipboard did not take it
    return false;
  }
  return true;
}

}  // namespace

bool PutTextOnClipboard(HWND owner, std::wstring_view unicode, std::string_view ansi) {
  const OpenedClipboard clipboard(owner);
  if (!clipboard.IsOpen() || !::EmptyClipboard()) return false;
  const bool unicodePlaced =
      PlaceOnClipboard(CF_UNICODETEXT, unicode.data(), unicode.size() * sizeof(wchar_t), sizeof(wchar_t));
  const bool ansiPlaced = PlaceOnClipboard(CF_TEXT, ansi.data(), ansi.size(), 1);
  return unicodePlaced && ansiPlaced;
}

}  // namespace korvane
