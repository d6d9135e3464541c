#include "common/optional_function_win32.hpp"

#include <string>

namespace korvane {

FARPROC OptionalFunctionBinding::Bind() const noexcept {
  // A DLL the process has loaded already (kernel32 always is) needs no load.
  HMODULE module = GetModuleHandleA(dll_);
  if (module == nullptr) {
    char system[MAX_PATH];
    const UINT length = GetSystemDirectoryA(system, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return nullptr;
    const std::string path = std::string(system, length) + "\\" + dll_;
    module = LoadLibraryA(path.c_str());
  }
  return module != nullptr ? GetProcAddress(module, name_) : nullptr;
}

}  // namespace korvane
