#include "common/declared_function_win32.hpp"

#include <string>

#include "common/fatal_error.hpp"

namespace korvane {

FARPROC FindSystemFunction(const char* dll, const char* name) noexcept {
  char system[MAX_PATH];
  const UINT length = GetSystemDirectoryA(system, MAX_PATH);
  HMODULE module = nullptr;
  if (length > 0 && length < MAX_PATH) {
    const std::string path = std::string(system, length) + "\\" + dll;
    module = LoadLibraryA(path.c_str());
  }
  return module != nullptr ? GetProcAddress(module, name) : nullptr;
}

FARPROC DeclaredFunctionBinding::Find() const noexcept { return FindSystemFunction(dll_, name_); }

FARPROC DeclaredFunctionBinding::Bind() const noexcept {
  const FARPROC address = Find();
  if (address == nullptr) ReportMissing();
  return address;
}

void DeclaredFunctionBinding::ReportMissing() const noexcept {
  const std::string message = std::string("无法调用 ") + dll_ + " 中的函数 " + name_ + "。";
  FatalError(message.c_str());
}

}  // namespace korvane
