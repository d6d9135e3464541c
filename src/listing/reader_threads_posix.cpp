#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "listing/reader_threads.hpp"

namespace korvane {

struct Lock::State {
  std::mutex mutex;
};

Lock::Lock() : state_(std::make_unique<State>()) {}
Lock::~Lock() = default;
void Lock::Acquire() noexcept { state_->mutex.lock(); }
void Lock::Release() noexcept { state_->mutex.unlock(); }

struct Signal::State {
  std::mutex mutex;
  std::condition_variable changed;
  bool raised = false;
};

Signal::Signal() : state_(std::make_unique<State>()) {}
Signal::~Signal() = default;

void Signal::Raise() noexcept {
  {
    const std::lock_guard<std::mutex> hold(state_->mutex);
    state_->raised = true;
  }
  state_->changed.notify_one();
}

bool Signal::Wait(unsigned milliseconds) noexcept {
  std::unique_lock<std::mutex> hold(state_->mutex);
  if (!state_->changed.wait_for(hold, std::chrono::milliseconds(milliseconds), [&] { return state_->raised; })) {
    return false;
  }
  state_->raised = false;
  return true;
}

void* Signal::Native() noexcept { return state_.get(); }

bool StartDetachedThread(ThreadBody body, void* context) {
  try {
    std::thread(body, context).detach();
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}

void PauseBriefly() noexcept {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#else
  std::this_thread::yield();
#endif
}

unsigned ProcessorCount() noexcept {
  const unsigned count = std::thread::hardware_concurrency();
  return count == 0 ? 1 : count;
}

}  // namespace korvane
