#include "drop/file_drop_hook_win32.hpp"

#include <cstdint>

#include "common/declared_functions_win32.hpp"
#include "common/exception_barrier.hpp"
#include "drop/dropped_paths.hpp"
#include "drop/message_filter_rule.hpp"
#include "drop/os_product_name_win32.hpp"
#include "drop/wnd_proc_stub_win32.hpp"

namespace korvane {
namespace {

constexpr UINT kAllDroppedItems = 0xFFFFFFFF;
constexpr DWORD kMessageFilterAdd = 1;  // MSGFLT_ADD
constexpr UINT kCopyGlobalData = 0x0049;

// What the stub calls: a plain routine, so that its calling convention is
// the window procedure's with one argument more.
LRESULT CALLBACK HookProcEntry(FileDropHook** hook, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return CallWithExceptionBarrier([&] {
    if (*hook == nullptr) return DefWindowProcA(window, message, wParam, lParam);
    return (*hook)->HookProc(hook, window, message, wParam, lParam);
  });
}

// The drop's items as the shell reads them out of the drop handle.
class ShellDropItems final : public DroppedItems {
 public:
  explicit ShellDropItems(HDROP drop) noexcept : drop_(drop) {}
  std::uint32_t Count() override { return declared::DragQueryFileA(drop_, kAllDroppedItems, nullptr, 0); }
  std::uint32_t AnsiLength(std::uint32_t index) override { return declared::DragQueryFileA(drop_, index, nullptr, 0); }
  std::uint32_t CopyAnsi(std::uint32_t index, char* buffer, std::uint32_t size) override {
    return declared::DragQueryFileA(drop_, index, buffer, size);
  }
  std::uint32_t WideLength(std::uint32_t index) override { return ::DragQueryFileW(drop_, index, nullptr, 0); }
  std::uint32_t CopyWide(std::uint32_t index, wchar_t* buffer, std::uint32_t size) override {
    return ::DragQueryFileW(drop_, index, buffer, size);
  }

 private:
  HDROP drop_;
};

// Hands each path to the hook's callback. The callback runs a whole listing
// and may destroy the hook, which empties the variable: look again before
// every path, and touch nothing of the hook once it is gone.
class HookReceiver final : public DroppedPathReceiver {
 public:
  explicit HookReceiver(FileDropHook** hook) noexcept : hook_(hook) {}
  bool Receive(const Text& path, std::wstring_view widePath) override {
    if (*hook_ == nullptr || (*hook_)->Callback == nullptr) return false;
    (*hook_)->Callback((*hook_)->Context, path, widePath);
    return true;
  }

 private:
  FileDropHook** hook_;
};

}  // namespace

void FileDropHook::Destroy(FileDropHook** hook) { (*hook)->Unregister(hook); }

FileDropHook* FileDropHook::Copy(FileDropHook** hook) { return new FileDropHook(**hook); }

void FileDropHook::Register(FileDropHook** hook, HWND window, DropCallback callback, void* context) {
  FileDropHook& self = **hook;
  if (self.PreviousProc != nullptr) return;
  self.Window = window;
  self.Callback = callback;
  self.Context = context;
  declared::DragAcceptFiles(window, TRUE);

  const WNDPROC stub =
      WriteWndProcStub(reinterpret_cast<std::uintptr_t>(&HookProcEntry), reinterpret_cast<std::uintptr_t>(hook));
  if (stub == nullptr) {
    // No memory for the stub: nothing would take the drops, so take none.
    declared::DragAcceptFiles(window, FALSE);
    return;
  }
  self.PreviousProc =
      reinterpret_cast<WNDPROC>(declared::SetWindowLong(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(stub)));

  // Lets drops from processes of lower integrity through where the system
  // filters messages. The rule goes by the system's name, which also asks
  // for the filter on systems older than it (Server 2003 and its kin): there
  // nothing filters, so nothing is called.
  if (NeedsMessageFilter(GetOsProductName())) {
    if (const auto allow = declared::ChangeWindowMessageFilter.AddressIfPresent()) {
      allow(WM_DROPFILES, kMessageFilterAdd);
      allow(WM_COPYDATA, kMessageFilterAdd);
      allow(kCopyGlobalData, kMessageFilterAdd);
    }
  }
}

void FileDropHook::Unregister(FileDropHook** hook) {
  FileDropHook& self = **hook;
  declared::DragAcceptFiles(self.Window, FALSE);
  // Without a previous procedure there is no stub in place to take out, and
  // a window procedure of 0 would break the window.
  if (self.PreviousProc != nullptr) {
    declared::SetWindowLong(self.Window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(self.PreviousProc));
  }
}

LRESULT FileDropHook::HookProc(FileDropHook** hook, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_DROPFILES) {
    const WNDPROC previous = (*hook)->PreviousProc;
    if (previous == nullptr) return DefWindowProcA(window, message, wParam, lParam);
    return declared::CallWindowProcA(previous, window, message, wParam, lParam);
  }

  const auto drop = reinterpret_cast<HDROP>(wParam);
  ShellDropItems items(drop);
  HookReceiver receiver(hook);
  DeliverDroppedPaths(items, receiver);
  declared::DragFinish(drop);
  return 0;
}

FileDropHook* CreateFileDropHook() { return new FileDropHook(); }

void RegisterFileDropHook(FileDropHook** hook, HWND window, DropCallback callback, void* context) {
  if (hook == nullptr || *hook == nullptr) return;
  (*hook)->Register(hook, window, callback, context);
}

void DestroyFileDropHook(FileDropHook** hook) {
  if (hook == nullptr || *hook == nullptr) return;
  (*hook)->Destroy(hook);
  delete *hook;
  *hook = nullptr;
}

}  // namespace korvane
