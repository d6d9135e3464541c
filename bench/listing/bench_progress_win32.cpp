#include <windows.h>

#include "app/listing_progress_win32.hpp"
#include "bench_progress.hpp"
#include "common/unique_handles_win32.hpp"
#include "support/windowed_tree_box_win32.hpp"

namespace korvane::bench {
namespace {

// The label's texts are counted on their way to the label's own procedure.
std::size_t g_labelTexts = 0;
WNDPROC g_labelProc = nullptr;

LRESULT CALLBACK CountingLabelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETTEXT) ++g_labelTexts;
  return CallWindowProcA(g_labelProc, window, message, wParam, lParam);
}

class WindowProgress final : public BenchProgress {
 public:
  explicit WindowProgress(PathList& paths)
      : parent_(MakeNotifyingParent("bench_listing progress")),
        // The label as the main window places it, in its font.
        label_(CreateWindowExA(0, "STATIC", "listing", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_CENTERIMAGE, 56, 376, 328,
                               48, parent_.get(), nullptr, GetModuleHandleA(nullptr), nullptr)) {
    SendMessageA(label_.get(), WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    g_labelProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(label_.get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountingLabelProc)));
    g_labelTexts = 0;
    progress_ = std::make_unique<ListingProgress>(label_.get(), paths);
  }
  WindowProgress(const WindowProgress&) = delete;
  WindowProgress& operator=(const WindowProgress&) = delete;

  // Read while the progress lives: the text that gives the label its own
  // text back at the end is no show.
  std::size_t Shows() const override { return g_labelTexts; }

 private:
  UniqueWindow parent_;
  UniqueWindow label_;
  std::unique_ptr<ListingProgress> progress_;  // last, so it ends while its label lives
};

}  // namespace

std::unique_ptr<BenchProgress> StartBenchProgress(PathList& paths) { return std::make_unique<WindowProgress>(paths); }

}  // namespace korvane::bench
