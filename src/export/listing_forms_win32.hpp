#pragma once
// What the listing's other forms need of the system: ANSI names decoded as
// the system's ANSI functions read them, and last-write times in local time.
#include <cstdint>
#include <string>
#include <string_view>

#include "export/listing_forms.hpp"

namespace korvane {

// ANSI (the system's code page) to UTF-16.
std::u16string DecodeAnsi(std::string_view ansi);

// A last-write time in the local time of the system's time zone, with the
// daylight saving rule of that date.
bool LocalWriteTime(std::uint64_t writeTime, CalendarTime& local);

// UTF-16 in the two string types the program meets (wchar_t is 16 bits on
// Windows).
std::wstring ToWideString(std::u16string_view text);

}  // namespace korvane
