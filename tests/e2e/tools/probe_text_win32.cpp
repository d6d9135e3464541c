#include "probe_text_win32.hpp"

#include <algorithm>
#include <vector>

namespace korvane::e2e {

std::string WideToUtf8(const std::wstring& wide) {
  if (wide.empty()) return std::string();
  const int n =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), &out[0], n, nullptr, nullptr);
  return out;
}

std::wstring AnsiToWide(const std::string& ansi) {
  if (ansi.empty()) return std::wstring();
  const int n = MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), &out[0], n);
  return out;
}

std::string AnsiToUtf8(const std::string& ansi) { return WideToUtf8(AnsiToWide(ansi)); }

std::string Escape(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\\':
        out += "\\\\";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string Hex(const std::string& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  for (const unsigned char c : bytes) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out.empty() ? "-" : out;
}

std::string ClassOf(HWND window) {
  wchar_t name[256] = {};
  const int n = GetClassNameW(window, name, 256);
  return WideToUtf8(std::wstring(name, n > 0 ? static_cast<std::size_t>(n) : 0));
}

namespace {
constexpr std::size_t kTextRoom = 4096;
}  // namespace

bool LiveWindowText(HWND window, std::wstring& text) {
  text.clear();
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length)) return false;
  // Room to spare: the window may change its text between the two messages
  // (a label showing a listing's progress does so every 100 ms, and answers
  // at any moment), and a buffer sized for the old text would cut the new
  // one short.
  std::vector<wchar_t> buffer(std::max<std::size_t>(length + 2, kTextRoom), L'\0');
  // The count an ANSI window answers in UTF-16 may be off either way, so it
  // is not asked for: the text is what the zero-filled buffer holds up to its
  // first zero.
  if (!SendMessageTimeoutW(window, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()), SMTO_ABORTIFHUNG,
                           2000, nullptr)) {
    return false;
  }
  text.assign(buffer.data());
  return true;
}

}  // namespace korvane::e2e
