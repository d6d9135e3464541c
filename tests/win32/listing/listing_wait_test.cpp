// The window while a listing waits for a folder that takes seconds to read:
// it answers messages sent from another process at once, and Esc cancels
// the listing at once, keeping what was listed and the window open.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

#include "app/listing_outcome_text.hpp"
#include "app/message_loop_win32.hpp"
#include "fixture_win32.hpp"
#include "listing/folder_read_hook.hpp"
#include "listing/path_split.hpp"
#include "win32/drop/drop_test_support_win32.hpp"
#include "win32/support/app_session_win32.hpp"
#include "win32/support/window_read_win32.hpp"

namespace korvane::test {
namespace {

using testing::WindowText;
using testing::WinTree;

// The folder whose read the hook holds for 3 s, ending in "\held\".
constexpr char kHeld[] = "\\held\\";
constexpr DWORD kHoldMilliseconds = 3000;

std::atomic<HWND> g_escapeTarget{nullptr};  // where the hook presses a key, if anywhere
std::atomic<UINT> g_key{VK_ESCAPE};         // the key it presses
std::atomic<LONGLONG> g_escapePressed{0};   // when it did, in performance-counter ticks
std::atomic<bool> g_holding{false};
std::string g_droppedMeanwhile;  // a folder the hook drops on the window before the key, if any

LONGLONG Now() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

double MillisecondsSince(LONGLONG start) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return 1000.0 * static_cast<double>(Now() - start) / static_cast<double>(frequency.QuadPart);
}

// On the reading thread: the held folder's read takes 3 s, as on a share
// that does not answer; 1 s into it, Esc is pressed in the window if asked.
void HoldFolder(const Text& folder) {
  if (folder.size() < sizeof kHeld - 1 || folder.compare(folder.size() - (sizeof kHeld - 1), Text::npos, kHeld) != 0) {
    return;
  }
  g_holding = true;
  const DWORD start = GetTickCount();
  if (const HWND target = g_escapeTarget.load()) {
    Sleep(1000);
    if (!g_droppedMeanwhile.empty()) {
      // Sent, as a drop from another thread or process reaches a window
      // that is listing: it is answered at once and waits for its turn.
      SendMessageA(GetAncestor(target, GA_ROOT), WM_DROPFILES,
                   reinterpret_cast<WPARAM>(MakeAnsiDrop({g_droppedMeanwhile})), 0);
    }
    const UINT key = g_key.load();
    const LPARAM down = 1 | (static_cast<LPARAM>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC)) << 16);
    g_escapePressed = Now();
    PostMessageA(target, WM_KEYDOWN, key, down);
    PostMessageA(target, WM_KEYUP, key, down | (LPARAM{1} << 30) | (LPARAM{1} << 31));
  }
  const DWORD spent = GetTickCount() - start;
  if (spent < kHoldMilliseconds) Sleep(kHoldMilliseconds - spent);
  g_holding = false;
}

// reply_timer.exe, beside this program, sending the window messages from
// another process until Stop.
class ReplyTimer {
 public:
  explicit ReplyTimer(HWND window) {
    name_ = "korvane-reply-timer-" + std::to_string(GetCurrentProcessId());
    ready_ = CreateEventA(nullptr, TRUE, FALSE, (name_ + "-ready").c_str());
    stop_ = CreateEventA(nullptr, TRUE, FALSE, (name_ + "-stop").c_str());
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    const std::string folder = std::string(self).substr(0, std::string(self).find_last_of('\\') + 1);
    result_ = folder + name_ + ".txt";
    std::string commandLine = "\"" + folder + "reply_timer.exe\" " +
                              std::to_string(reinterpret_cast<std::uintptr_t>(window)) + " " + name_ + " \"" + result_ +
                              "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    started_ = CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                              &process_) != 0;
  }
  ~ReplyTimer() {
    if (started_) {
      SetEvent(stop_);
      if (WaitForSingleObject(process_.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(process_.hProcess, 1);
      CloseHandle(process_.hThread);
      CloseHandle(process_.hProcess);
    }
    CloseHandle(ready_);
    CloseHandle(stop_);
    DeleteFileA(result_.c_str());
  }

  // Pumps until the first message was answered.
  [[nodiscard]] bool WaitUntilSending() {
    if (!started_) return false;
    for (int i = 0; i < 400; ++i) {
      if (WaitForSingleObject(ready_, 0) == WAIT_OBJECT_0) return true;
      if (!testing::PumpFor(50)) return false;
    }
    return false;
  }

  struct Result {
    unsigned sends = 0;
    double longest = 0;
    unsigned slow = 0;
    unsigned unanswered = 0;
  };
  // Stops it, pumping meanwhile, and reads what it measured.
  Result Stop() {
    Result result;
    SetEvent(stop_);
    for (int i = 0; i < 200 && WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT; ++i) {
      static_cast<void>(testing::PumpFor(50));
    }
    std::FILE* in = std::fopen(result_.c_str(), "r");
    if (in != nullptr) {
      if (std::fscanf(in, "%u %lf %u %u", &result.sends, &result.longest, &result.slow, &result.unanswered) != 4) {
        result.sends = 0;
      }
      std::fclose(in);
    }
    return result;
  }

 private:
  std::string name_;
  std::string result_;
  HANDLE ready_ = nullptr;
  HANDLE stop_ = nullptr;
  PROCESS_INFORMATION process_{};
  bool started_ = false;
};

class ListingWaitTest : public testing::RunningApplication {
 protected:
  void SetUp() override {
    RunningApplication::SetUp();
    g_escapeTarget = nullptr;
    g_key = VK_ESCAPE;
    g_escapePressed = 0;
    g_droppedMeanwhile.clear();
    SetFolderReadHook(&HoldFolder);
  }
  void TearDown() override {
    SetFolderReadHook(nullptr);
    RunningApplication::TearDown();
  }

  // A tree whose second folder in the walk's order is held; the lines of its
  // full listing, one per entry: the level's indent and the name.
  void MakeTree(WinTree& tree) {
    tree.File("held\\inside.txt");
    tree.File("held\\deeper\\more.txt");
    for (const char* name : {"a\\1.txt", "b\\2.txt", "c\\3.txt", "top.txt"}) tree.File(name);
  }

  // Lists folder with a click of 按钮1, as the user would; the time it took.
  double Query(const Text& folder) {
    SetWindowTextA(ControlWindow(Control::编辑框1), folder.c_str());
    const LONGLONG start = Now();
    SendMessageA(ControlWindow(Control::按钮1), BM_CLICK, 0, 0);
    return MillisecondsSince(start);
  }

  std::vector<Text> Listed() const {
    std::vector<Text> entries;
    for (std::size_t i = 0; i < ThePathList().Count(); ++i) entries.emplace_back(ThePathList().At(i));
    return entries;
  }
};

TEST_F(ListingWaitTest, MessagesFromAnotherProcessAreAnsweredWhileAFolderTakesSeconds) {
  WinTree tree("三秒");
  MakeTree(tree);
  ReplyTimer timer(handle_);
  ASSERT_TRUE(timer.WaitUntilSending()) << "reply_timer.exe did not start sending";
  const double took = Query(tree.Root());
  const ReplyTimer::Result result = timer.Stop();
  EXPECT_GE(took, kHoldMilliseconds) << "the held folder was not held";
  // Sends every 50 ms over 3 s, some of them while the read was held.
  EXPECT_GE(result.sends, 30u);
  EXPECT_EQ(result.unanswered, 0u);
  EXPECT_EQ(result.slow, 0u) << "longest reply " << result.longest << " ms";
  EXPECT_LE(result.longest, 250.0);
  // The listing itself is whole.
  EXPECT_EQ(Listed().size(), 11u);
  EXPECT_EQ(window_->Tree().ItemCount(), 11);
}

TEST_F(ListingWaitTest, EscDuringAHeldReadCancelsAtOnceAndKeepsTheWindow) {
  WinTree tree("取消");
  MakeTree(tree);
  // The full listing, for its beginning.
  SetFolderReadHook(nullptr);
  static_cast<void>(Query(tree.Root()));
  const std::vector<Text> full = Listed();
  ASSERT_EQ(full.size(), 11u);
  const Text label = WindowText(ControlWindow(Control::标签1));
  ASSERT_NE(label, kListingCancelledText);

  WinTree other("其间");
  other.File("不列出.txt");
  g_droppedMeanwhile = other.Root();
  SetFolderReadHook(&HoldFolder);
  g_escapeTarget = ControlWindow(Control::编辑框1);  // the focused control, where the keyboard's keys go
  ReplyTimer timer(handle_);
  ASSERT_TRUE(timer.WaitUntilSending()) << "reply_timer.exe did not start sending";
  static_cast<void>(Query(tree.Root()));
  const double sinceEscape = MillisecondsSince(g_escapePressed.load());
  ASSERT_NE(g_escapePressed.load(), 0) << "the held folder was never read";
  EXPECT_TRUE(g_holding) << "the listing waited for the held read";
  EXPECT_LE(sinceEscape, 300.0);

  // The second listing's part: the beginning of the full one, up to and with
  // the held folder's own entry; the folder dropped meanwhile is not listed.
  std::vector<Text> second = Listed();
  second.erase(second.begin(), second.begin() + static_cast<std::ptrdiff_t>(full.size()));
  ASSERT_FALSE(second.empty());
  ASSERT_LT(second.size(), full.size());
  EXPECT_EQ(second, std::vector<Text>(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(second.size())));
  EXPECT_EQ(LastPathSegment(second.back()).last, "held");
  EXPECT_EQ(window_->Tree().ItemCount(), static_cast<int>(full.size() + second.size()));
  EXPECT_EQ(WindowText(ControlWindow(Control::标签1)), kListingCancelledText);

  // The Esc is spent: the window stays open, and answered throughout.
  ASSERT_TRUE(testing::PumpFor(300));
  EXPECT_TRUE(IsWindow(handle_));
  EXPECT_EQ(ThePathList().Count(), full.size() + second.size()) << "the folder dropped meanwhile was listed";
  const ReplyTimer::Result result = timer.Stop();
  EXPECT_EQ(result.unanswered, 0u);
  EXPECT_LE(result.longest, 250.0);
  EXPECT_EQ(WindowText(ControlWindow(Control::标签1)), kListingCancelledText);

  // The next listing clears the label, and Esc without a listing closes the
  // window, as always.
  SetFolderReadHook(nullptr);
  static_cast<void>(Query(tree.Root()));
  EXPECT_EQ(WindowText(ControlWindow(Control::标签1)), label);
  const bool running = testing::PressKey(ControlWindow(Control::编辑框1), VK_ESCAPE);
  quitTaken_ = !running || testing::PumpUntilQuit(2000);
  EXPECT_TRUE(quitTaken_) << "no quit message";
  EXPECT_FALSE(IsWindow(handle_));
  // The held reader ends on its own.
  for (int i = 0; i < 100 && g_holding; ++i) Sleep(50);
}

// Other keys pressed during the listing are not acted on meanwhile and are
// not lost: Tab, pressed on 按钮1 (clicked, so it has the focus) while a
// folder is held, moves the focus on once the listing is over, and the
// listing runs to its end.
TEST_F(ListingWaitTest, OtherKeysWaitForTheEndOfTheListing) {
  WinTree tree("按键");
  MakeTree(tree);
  const HWND button = ControlWindow(Control::按钮1);
  SetFocus(button);
  g_key = VK_TAB;
  g_escapeTarget = button;
  const double took = Query(tree.Root());
  EXPECT_GE(took, kHoldMilliseconds);
  EXPECT_EQ(GetFocus(), button) << "the key was acted on during the listing";
  EXPECT_EQ(Listed().size(), 11u);
  ASSERT_TRUE(testing::PumpFor(100));
  EXPECT_EQ(GetFocus(), ControlWindow(Control::树型框1));
}

}  // namespace
}  // namespace korvane::test
