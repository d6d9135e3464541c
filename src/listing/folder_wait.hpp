#pragma once
// FolderWait: how a scan waits while a folder it needs is still being read,
// and how it learns that it is to stop. A window implements it to keep
// answering its messages meanwhile, and to cancel on the user's word.
#include "listing/reader_threads.hpp"

namespace korvane {

class FolderWait {
 public:
  virtual ~FolderWait() = default;

  // Called while the scan waits for ready to be raised. Returns once it is
  // raised or whenever the waiter wants the scan to look again (the scan
  // calls again while its folder is not there; a wait of ~100 ms at most
  // keeps it prompt); false when the scan is to stop.
  virtual bool Wait(Signal& ready) = 0;

  // Asked between folders: whether the scan is to stop.
  virtual bool Cancelled() { return false; }
};

}  // namespace korvane
