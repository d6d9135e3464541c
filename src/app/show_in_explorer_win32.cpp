#include "app/show_in_explorer_win32.hpp"

#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>

#include "common/optional_function_win32.hpp"

namespace korvane {
namespace {

using ParseDisplayNameFn = HRESULT WINAPI(PCWSTR name, IBindCtx* context, PIDLIST_ABSOLUTE* list, SFGAOF wanted,
                                          SFGAOF* found);
using OpenFolderAndSelectItemsFn = HRESULT WINAPI(PCIDLIST_ABSOLUTE folder, UINT count, PCUITEMID_CHILD_ARRAY items,
                                                  DWORD flags);

// Both came with Windows XP's shell32 (6.0); bound by name so that the
// program still starts where shell32 is older.
OptionalFunction<ParseDisplayNameFn> g_parseDisplayName("shell32.dll", "SHParseDisplayName");
OptionalFunction<OpenFolderAndSelectItemsFn> g_openFolderAndSelectItems("shell32.dll", "SHOpenFolderAndSelectItems");

// COM must be started on the thread before SHOpenFolderAndSelectItems; the
// window's thread is single-threaded.
class ComOnThisThread {
 public:
  ComOnThisThread() : started_(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
  ~ComOnThisThread() {
    if (started_) ::CoUninitialize();
  }
  ComOnThisThread(const ComOnThisThread&) = delete;
  ComOnThisThread& operator=(const ComOnThisThread&) = delete;

 private:
  bool started_;
};

HRESULT SystemOpenFolderAndSelect(const std::wstring& path) {
  ParseDisplayNameFn* parse = g_parseDisplayName.Address();
  OpenFolderAndSelectItemsFn* open = g_openFolderAndSelectItems.Address();
  if (parse == nullptr || open == nullptr) return E_NOTIMPL;
  const ComOnThisThread com;
  PIDLIST_ABSOLUTE item = nullptr;
  HRESULT result = parse(path.c_str(), nullptr, &item, 0, nullptr);
  if (FAILED(result)) return result;
  // No selection array: the list names the item itself, whose folder opens.
  result = open(item, 0, nullptr, 0);
  ::CoTaskMemFree(item);
  return result;
}

bool SystemStartExplorer(const std::wstring& parameters) {
  // ShellExecute reports success as a value above 32.
  const HINSTANCE result =
      ::ShellExecuteW(nullptr, L"open", L"explorer.exe", parameters.c_str(), nullptr, SW_SHOWNORMAL);
  return reinterpret_cast<INT_PTR>(result) > 32;
}

const ExplorerCalls kSystemCalls = {&SystemOpenFolderAndSelect, &SystemStartExplorer};
const ExplorerCalls* g_calls = &kSystemCalls;

}  // namespace

bool ShowInExplorer(const std::wstring& path) {
  if (path.empty()) return false;
  if (SUCCEEDED(g_calls->openFolderAndSelect(path))) return true;
  // Quoted, so that commas and spaces in the path stay part of it.
  return g_calls->startExplorer(L"/select,\"" + path + L"\"");
}

void SetExplorerCalls(const ExplorerCalls* calls) noexcept { g_calls = calls != nullptr ? calls : &kSystemCalls; }

bool SystemHasOpenFolderAndSelect() noexcept {
  return g_parseDisplayName.Address() != nullptr && g_openFolderAndSelectItems.Address() != nullptr;
}

}  // namespace korvane
