// reply_timer.exe WINDOW NAME RESULT: sends WINDOW (a handle in decimal)
// WM_NULL with SendMessageTimeout every 50 ms, as another process on the
// desktop would, and times each reply. Raises the event NAME-ready after
// the first reply; stops when the event NAME-stop is raised, and writes
// "<sends> <longest reply in ms> <replies over 250 ms> <sends unanswered>"
// to the file RESULT.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  const auto window = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(std::strtoull(argv[1], nullptr, 10)));
  const std::string name = argv[2];
  const HANDLE ready = OpenEventA(EVENT_MODIFY_STATE, FALSE, (name + "-ready").c_str());
  const HANDLE stop = OpenEventA(SYNCHRONIZE, FALSE, (name + "-stop").c_str());
  if (ready == nullptr || stop == nullptr) return 3;
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  unsigned sends = 0, slow = 0, unanswered = 0;
  double longest = 0;
  do {
    LARGE_INTEGER before, after;
    QueryPerformanceCounter(&before);
    DWORD_PTR result = 0;
    const bool answered = SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result) != 0;
    QueryPerformanceCounter(&after);
    const double milliseconds =
        1000.0 * static_cast<double>(after.QuadPart - before.QuadPart) / static_cast<double>(frequency.QuadPart);
    ++sends;
    if (!answered) ++unanswered;
    if (milliseconds > longest) longest = milliseconds;
    if (milliseconds > 250) ++slow;
    if (sends == 1) SetEvent(ready);
  } while (WaitForSingleObject(stop, 50) == WAIT_TIMEOUT);
  std::FILE* out = std::fopen(argv[3], "w");
  if (out == nullptr) return 4;
  std::fprintf(out, "%u %.1f %u %u\n", sends, longest, slow, unanswered);
  std::fclose(out);
  return 0;
}
