#pragma once
// Windows functions that only later systems have, bound by name on first use:
// the DLL is loaded from the system folder, as for the declared functions, but
// a DLL or name that cannot be found is no error: the function is absent, and
// the caller does without it. Callers that must not load a DLL later (a thread
// with WOW64 file-system redirection turned off) bind beforehand.
#include <windows.h>

#include <atomic>

#include "common/declared_function_win32.hpp"

namespace korvane {

class OptionalFunctionBinding {
 public:
  constexpr OptionalFunctionBinding(const char* dll, const char* name) noexcept : dll_(dll), name_(name) {}

 protected:
  // The function's address, or nullptr when the system lacks it.
  FARPROC Bind() const noexcept { return FindSystemFunction(dll_, name_); }

 private:
  const char* dll_;
  const char* name_;
};

// Fn is the function type, calling convention included.
template <typename Fn>
class OptionalFunction : public OptionalFunctionBinding {
 public:
  using OptionalFunctionBinding::OptionalFunctionBinding;

  // nullptr when the system lacks the function.
  Fn* Address() const noexcept {
    if (!bound_.load(std::memory_order_acquire)) {
      address_.store(reinterpret_cast<Fn*>(reinterpret_cast<void*>(Bind())), std::memory_order_relaxed);
      bound_.store(true, std::memory_order_release);
    }
    return address_.load(std::memory_order_relaxed);
  }

  // Test seams: later calls go to replacement, or find the function absent;
  // Reset binds afresh by name.
  void Override(Fn* replacement) noexcept {
    address_.store(replacement, std::memory_order_relaxed);
    bound_.store(true, std::memory_order_release);
  }
  void OverrideAbsent() noexcept { Override(nullptr); }
  void Reset() noexcept { bound_.store(false, std::memory_order_release); }

 private:
  mutable std::atomic<Fn*> address_{nullptr};
  mutable std::atomic<bool> bound_{false};
};

}  // namespace korvane
