#pragma once
// Windows functions that Korvane declares itself are bound by name on their
// first call: the DLL is loaded from the system folder (never from the
// program's folder or the current directory, so a planted DLL of the same
// name is never used), the name is looked up, and the address is kept for
// later calls. A DLL or name that cannot be found is a fatal error, except
// where the caller asks whether the system has the function at all.
#include <windows.h>

#include <utility>

namespace korvane {

// The address of name in the DLL file dll of the system folder, loading the
// DLL if need be; nullptr when either cannot be found. The one place that
// binds a Windows function by name, for the declared functions and for those
// only later systems have (optional_function_win32.hpp).
[[nodiscard]] FARPROC FindSystemFunction(const char* dll, const char* name) noexcept;

class DeclaredFunctionBinding {
 public:
  constexpr DeclaredFunctionBinding(const char* dll, const char* name) noexcept : dll_(dll), name_(name) {}
  const char* Dll() const noexcept { return dll_; }
  const char* Name() const noexcept { return name_; }

 protected:
  // The function's address; ends the process when it cannot be found.
  FARPROC Bind() const noexcept;
  // The function's address; nullptr when it cannot be found.
  FARPROC Find() const noexcept;
  // The fatal error of a function that cannot be found.
  [[noreturn]] void ReportMissing() const noexcept;

 private:
  const char* dll_;
  const char* name_;
};

// Fn is the function type, calling convention included, e.g.
// DeclaredFunction<decltype(::GetVersionExA)>.
template <typename Fn>
class DeclaredFunction : public DeclaredFunctionBinding {
 public:
  using DeclaredFunctionBinding::DeclaredFunctionBinding;

  template <typename... Args>
  decltype(auto) operator()(Args&&... args) const {
    return Address()(std::forward<Args>(args)...);
  }

  Fn* Address() const noexcept {
    if (address_ == nullptr) {
      if (missing_) ReportMissing();
      address_ = reinterpret_cast<Fn*>(reinterpret_cast<void*>(Bind()));
    }
    return address_;
  }

  // For a function that older systems lack: its address, or nullptr where
  // the system has none. Never fatal.
  Fn* AddressIfPresent() const noexcept {
    if (address_ == nullptr && !missing_) address_ = reinterpret_cast<Fn*>(reinterpret_cast<void*>(Find()));
    return address_;
  }

  // Test seam: later calls go to replacement (nullptr: bind afresh by name).
  void Override(Fn* replacement) noexcept {
    address_ = replacement;
    missing_ = false;
  }
  // Test seam: the function counts as missing from the system, as on one
  // older than it, until the next Override.
  void OverrideAsMissing() noexcept {
    address_ = nullptr;
    missing_ = true;
  }

 private:
  mutable Fn* address_ = nullptr;
  bool missing_ = false;
};

}  // namespace korvane
