#include "app/listing_progress_win32.hpp"

#include "app/listing_progress_text.hpp"
#include "common/text_win32.hpp"
#include "listing/path_split.hpp"

namespace korvane {
namespace {

// How often the scan looks at the clock, and how often the window is kept
// alive: a few hundred entries cost well under a millisecond.
constexpr std::size_t kEntriesBetweenLooks = 256;
constexpr DWORD kMillisecondsBetweenShows = 100;
// WM_PAINT messages handled per look at most, so that a window that never
// validates cannot keep the scan waiting.
constexpr int kMaxPaintsPerLook = 64;

}  // namespace

ListingProgress::ListingProgress(HWND label, PathList& paths, HWND window)
    : label_(label),
      paths_(paths),
      window_(window),
      labelText_(WindowTextOf(label)),
      startCount_(paths.Count()),
      lastShown_(GetTickCount()),
      previousCursor_(SetCursor(LoadCursorA(nullptr, IDC_WAIT))) {
  paths_.ObserveAppends(&ListingProgress::Observe, this, kEntriesBetweenLooks);
}

ListingProgress::~ListingProgress() {
  paths_.ObserveAppends(nullptr, nullptr, 0);
  SetWindowTextA(label_, labelText_.c_str());
  SetCursor(previousCursor_);
  // The keys pressed meanwhile, for the message loop, in their order. Posted
  // messages come before input still queued (mouse clicks), which a listing
  // never acts on anyway.
  for (const MSG& key : heldKeys_) PostMessageA(key.hwnd, key.message, key.wParam, key.lParam);
}

void ListingProgress::Observe(void* self, const PathList& paths) {
  auto* progress = static_cast<ListingProgress*>(self);
  if (GetTickCount() - progress->lastShown_ < kMillisecondsBetweenShows) return;
  progress->Show(paths);
  progress->Look();
  progress->lastShown_ = GetTickCount();
}

bool ListingProgress::Wait(Signal& ready) {
  if (cancelled_) return false;
  const DWORD since = GetTickCount() - lastShown_;
  const DWORD timeout = since >= kMillisecondsBetweenShows ? 0 : kMillisecondsBetweenShows - since;
  HANDLE event = ready.Native();
  // Wakes for messages sent from other threads and processes, paints and
  // keys (Esc); a key or message already seen does not wake it again.
  MsgWaitForMultipleObjects(1, &event, FALSE, timeout, QS_SENDMESSAGE | QS_PAINT | QS_KEY | QS_POSTMESSAGE);
  if (GetTickCount() - lastShown_ >= kMillisecondsBetweenShows) {
    if (paths_.Count() > startCount_) Show(paths_);
    lastShown_ = GetTickCount();
  }
  Look();
  return !cancelled_;
}

void ListingProgress::Show(const PathList& paths) {
  // The folder being read: the last path found, less its own name.
  const std::string_view last = paths.At(paths.Count() - 1);
  const std::string_view folder = last.substr(0, last.size() - LastPathSegment(last).last.size());

  RECT room = {};
  GetClientRect(label_, &room);
  const HDC dc = GetDC(label_);
  const auto font = reinterpret_cast<HFONT>(SendMessageA(label_, WM_GETFONT, 0, 0));
  const HGDIOBJ oldFont = font != nullptr ? SelectObject(dc, font) : nullptr;
  const Text text = ListingProgressText(paths.Count() - startCount_, folder, [&](const Text& candidate) {
    SIZE size = {};
    GetTextExtentPoint32A(dc, candidate.data(), static_cast<int>(candidate.size()), &size);
    return size.cx <= room.right;
  });
  if (oldFont != nullptr) SelectObject(dc, oldFont);
  ReleaseDC(label_, dc);
  SetWindowTextA(label_, text.c_str());
  SetCursor(LoadCursorA(nullptr, IDC_WAIT));
}

void ListingProgress::Look() {
  // Peeking answers the messages other threads and processes send to our
  // windows; only paint messages are dispatched.
  MSG msg;
  for (int i = 0; i < kMaxPaintsPerLook && PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE); ++i) {
    DispatchMessageA(&msg);
  }
  TakeKeys();
}

void ListingProgress::TakeKeys() {
  if (window_ == nullptr) return;
  // Esc can only be told from other keys by taking the key messages out of
  // the queue: all are taken, in order; Esc's own are dropped (it cancels,
  // and must not close the window afterwards), the others are kept and
  // posted back at the end. Keys reach the window's queue only while it is
  // active: the key messages for it or its controls are the ones pressed in
  // it.
  MSG msg;
  while (PeekMessageA(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
    const bool ours = msg.hwnd == window_ || IsChild(window_, msg.hwnd);
    const bool escape = (msg.message == WM_KEYDOWN || msg.message == WM_KEYUP) && msg.wParam == VK_ESCAPE;
    if (ours && escape) {
      if (msg.message == WM_KEYDOWN) cancelled_ = true;
      continue;
    }
    heldKeys_.push_back(msg);
  }
}

}  // namespace korvane
