#pragma once
// Windows functions that Korvane declares itself are bound by name on their
// first call: the DLL is loaded from the system folder (never from the
// program's folder or the current directory, so a planted DLL of the same
// name is never used), the name is looked up, and the address is kept for
// later calls. A DLL or name that cannot be found is a fatal error.
#include <windows.h>

#include <utility>

namespace korvane {

class DeclaredFunctionBinding {
 public:
  constexpr DeclaredFunctionBinding(const char* dll, const char* name) noexcept : dll_(dll), name_(name) {}
  const char* Dll() const noexcept { return dll_; }
  const char* Name() const noexcept { return name_; }

 protected:
  // The function's address; ends the process when it cannot be found.
  FARPROC Bind() const noexcept;
  // The same, null when it cannot be found.
  FARPROC TryBind() const noexcept;

 private:
  const char* dll_;
  const char* name_;
};

// A function that only some systems have: bound by name on first use like
// the declared ones, but its absence is an answer, not an error.
template <typename Fn>
class OptionalFunction : public DeclaredFunctionBinding {
 public:
  using DeclaredFunctionBinding::DeclaredFunctionBinding;

  // Null when the system lacks it.
  Fn* Address() const noexcept {
    if (!looked_) {
      address_ = reinterpret_cast<Fn*>(reinterpret_cast<void*>(TryBind()));
      looked_ = true;
    }
    return address_;
  }

  // Test seam: later uses get replacement (nullptr: as if the system lacked it).
  void Override(Fn* replacement) noexcept {
    address_ = replacement;
    looked_ = true;
  }

 private:
  mutable Fn* address_ = nullptr;
  mutable bool looked_ = false;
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
    if (address_ == nullptr) address_ = reinterpret_cast<Fn*>(reinterpret_cast<void*>(Bind()));
    return address_;
  }

  // Test seam: later calls go to replacement (nullptr: bind afresh by name).
  void Override(Fn* replacement) noexcept { address_ = replacement; }

 private:
  mutable Fn* address_ = nullptr;
};

}  // namespace korvane
