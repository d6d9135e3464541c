#include "export/listing_forms_win32.hpp"

#include <windows.h>

#include <algorithm>

namespace korvane {

std::u16string DecodeAnsi(std::string_view ansi) {
  std::u16string text;
  if (ansi.empty()) return text;
  const int size = static_cast<int>(std::min<std::size_t>(ansi.size(), 0x7fffffff));
  const int length = ::MultiByteToWideChar(CP_ACP, 0, ansi.data(), size, nullptr, 0);
  if (length <= 0) return text;
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_ACP, 0, ansi.data(), size, &wide[0], length);
  text.assign(wide.begin(), wide.end());
  return text;
}

bool LocalWriteTime(std::uint64_t writeTime, CalendarTime& local) {
  FILETIME utc;
  utc.dwLowDateTime = static_cast<DWORD>(writeTime);
  utc.dwHighDateTime = static_cast<DWORD>(writeTime >> 32);
  SYSTEMTIME utcTime;
  SYSTEMTIME localTime;
  // Unlike FileTimeToLocalFileTime, which applies today's daylight saving
  // bias to every date, this applies the one in force on that date.
  if (!::FileTimeToSystemTime(&utc, &utcTime)) return false;
  if (!::SystemTimeToTzSpecificLocalTime(nullptr, &utcTime, &localTime)) return false;
  local.year = localTime.wYear;
  local.month = localTime.wMonth;
  local.day = localTime.wDay;
  local.hour = localTime.wHour;
  local.minute = localTime.wMinute;
  local.second = localTime.wSecond;
  return true;
}

std::wstring ToWideString(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

}  // namespace korvane
