#pragma once
// Helpers of the drop tests: DROPFILES blocks, the message pump and the
// Windows version of the test prefix.
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "win32/support/drop_files_win32.hpp"
#include "win32/support/message_pump_win32.hpp"

namespace korvane::test {

// The Windows version the test prefix reports, as scripts/wine-run chose it.
inline std::string WineVersion() {
  const char* version = std::getenv("KORVANE_WINE_VERSION");
  return version != nullptr && *version != '\0' ? version : "win10";
}

}  // namespace korvane::test
