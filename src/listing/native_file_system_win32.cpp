#include "listing/native_file_system_win32.hpp"

#include <windows.h>

#include <cstddef>
#include <cwchar>

#include "common/optional_function_win32.hpp"

namespace korvane {
namespace {

using IsWow64ProcessFn = BOOL WINAPI(HANDLE process, PBOOL wow64);
using DisableRedirectionFn = BOOL WINAPI(PVOID* previous);
using RevertRedirectionFn = BOOL WINAPI(PVOID previous);

// IsWow64Process came with Windows XP SP2; the other two with XP x64, and
// 32-bit XP lacks them.
OptionalFunction<IsWow64ProcessFn> g_isWow64Process("kernel32.dll", "IsWow64Process");
OptionalFunction<DisableRedirectionFn> g_disableRedirection("kernel32.dll", "Wow64DisableWow64FsRedirection");
OptionalFunction<RevertRedirectionFn> g_revertRedirection("kernel32.dll", "Wow64RevertWow64FsRedirection");

bool AskIfRedirected() noexcept {
  IsWow64ProcessFn* isWow64 = g_isWow64Process.Address();
  if (isWow64 == nullptr || g_disableRedirection.Address() == nullptr || g_revertRedirection.Address() == nullptr) {
    return false;
  }
  BOOL wow64 = FALSE;
  return isWow64(GetCurrentProcess(), &wow64) && wow64;
}

bool SameIgnoringCase(const wchar_t* a, const wchar_t* b, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    // One character at a time, as the file system compares names: the
    // system's upper case of each.
    wchar_t x[2] = {a[i], L'\0'};
    wchar_t y[2] = {b[i], L'\0'};
    CharUpperBuffW(x, 1);
    CharUpperBuffW(y, 1);
    if (x[0] != y[0]) return false;
  }
  return true;
}

}  // namespace

bool FileSystemRedirected() noexcept {
  // 0 not asked yet, 1 no, 2 yes. Every thread that asks gets the same answer.
  static volatile LONG answer = 0;
  if (answer == 0) InterlockedExchange(&answer, AskIfRedirected() ? 2 : 1);
  return answer == 2;
}

NativeFileSystem::NativeFileSystem() noexcept {
  if (FileSystemRedirected()) off_ = g_disableRedirection.Address()(&previous_) != FALSE;
}

NativeFileSystem::~NativeFileSystem() {
  if (off_) g_revertRedirection.Address()(previous_);
}

void TranslateSysnative(std::wstring& folder) {
  if (!FileSystemRedirected()) return;
  wchar_t windows[MAX_PATH];
  const UINT length = GetSystemWindowsDirectoryW(windows, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return;
  std::wstring alias = L"\\\\?\\";
  alias.append(windows, length);
  if (alias.back() != L'\\') alias.push_back(L'\\');
  const std::size_t at = alias.size();
  alias.append(L"Sysnative\\");
  if (folder.size() < alias.size() || !SameIgnoringCase(folder.data(), alias.data(), alias.size())) return;
  folder.replace(at, std::wcslen(L"Sysnative"), L"System32");
}

}  // namespace korvane
