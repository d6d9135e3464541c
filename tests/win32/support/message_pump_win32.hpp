#pragma once
// Dispatching what is queued, for the tests of a window or control that run
// without the application. (The tests of the running application pump
// through the program's own routine instead: app_session_win32.hpp.)
#include <windows.h>

namespace korvane::test {

// Translates and dispatches every message queued for this thread.
inline void PumpMessages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

}  // namespace korvane::test
