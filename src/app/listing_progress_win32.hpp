#pragma once
// ListingProgress: while it lives, a listing keeps the window alive. Every
// ~100 ms of scanning, and at once whenever the scan waits for a folder
// still being read, the window repaints and messages that other processes
// send are answered; every ~100 ms the label shows how far the listing is.
// Input stays queued, so nothing re-enters the listing, except Esc: Esc
// pressed in the window cancels the listing (it is the scan's FolderWait).
// The wait cursor is shown. At the end the label gets its own text back and
// the keys held meanwhile go back to the queue.
#include <windows.h>

#include <cstddef>
#include <vector>

#include "common/path_list.hpp"
#include "common/text.hpp"
#include "listing/folder_wait.hpp"

namespace korvane {

class ListingProgress : public FolderWait {
 public:
  // window: the window whose Esc cancels the listing; nullptr: none.
  ListingProgress(HWND label, PathList& paths, HWND window = nullptr);
  ~ListingProgress() override;
  ListingProgress(const ListingProgress&) = delete;
  ListingProgress& operator=(const ListingProgress&) = delete;

  // The scan waits for ready: waits at most until the next show is due,
  // waking for sent messages, paints and keys meanwhile.
  bool Wait(Signal& ready) override;
  bool Cancelled() override { return cancelled_; }

 private:
  static void Observe(void* self, const PathList& paths);
  void Show(const PathList& paths);
  void Look();
  void TakeKeys();

  HWND label_;
  PathList& paths_;
  HWND window_;
  Text labelText_;
  std::size_t startCount_;
  DWORD lastShown_;
  HCURSOR previousCursor_;
  bool cancelled_ = false;
  std::vector<MSG> heldKeys_;  // taken from the queue while looking for Esc, in order
};

}  // namespace korvane
