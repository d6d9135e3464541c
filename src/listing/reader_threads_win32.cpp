#include <windows.h>

#include <new>

#include "listing/reader_threads.hpp"

namespace korvane {

struct Lock::State {
  CRITICAL_SECTION section;
};

Lock::Lock() : state_(std::make_unique<State>()) { InitializeCriticalSection(&state_->section); }
Lock::~Lock() { DeleteCriticalSection(&state_->section); }
void Lock::Acquire() noexcept { EnterCriticalSection(&state_->section); }
void Lock::Release() noexcept { LeaveCriticalSection(&state_->section); }

struct Signal::State {
  HANDLE event;
};

Signal::Signal() : state_(std::make_unique<State>()) {
  // Auto-reset, not raised.
  state_->event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  if (state_->event == nullptr) throw std::bad_alloc();
}
Signal::~Signal() { CloseHandle(state_->event); }
void Signal::Raise() noexcept { SetEvent(state_->event); }
bool Signal::Wait(unsigned milliseconds) noexcept {
  return WaitForSingleObject(state_->event, milliseconds) == WAIT_OBJECT_0;
}
void* Signal::Native() noexcept { return state_->event; }

namespace {

struct Start {
  ThreadBody body;
  void* context;
};

DWORD WINAPI RunThread(void* parameter) {
  const Start start = *static_cast<Start*>(parameter);
  delete static_cast<Start*>(parameter);
  start.body(start.context);
  return 0;
}

}  // namespace

bool StartDetachedThread(ThreadBody body, void* context) {
  auto* start = new Start{body, context};
  // A stack of a quarter megabyte, reserved and committed only as used:
  // a reader recurses nowhere, but the system's own file functions (and
  // loading a DLL, for a function bound on first use) take some. The handle
  // is not needed: the thread ends on its own.
  const HANDLE thread =
      CreateThread(nullptr, 256 * 1024, &RunThread, start, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
  if (thread == nullptr) {
    delete start;
    return false;
  }
  CloseHandle(thread);
  return true;
}

void PauseBriefly() noexcept { YieldProcessor(); }

unsigned ProcessorCount() noexcept {
  SYSTEM_INFO info{};
  GetSystemInfo(&info);
  return info.dwNumberOfProcessors == 0 ? 1 : info.dwNumberOfProcessors;
}

}  // namespace korvane
