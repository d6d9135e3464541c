// The 32-bit window-procedure stub called straight from the program's own
// code, the way a caller that trusts the stdcall convention calls it: every
// call must leave the stack pointer where it was. The system's dispatcher
// puts the stack pointer back after a window procedure returns, so a hook
// entry of the wrong calling convention would pass every test that only
// sends messages, and corrupt the stack of any caller that does not repair
// it.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "common/declared_functions_win32.hpp"
#include "drop/file_drop_hook_win32.hpp"

namespace korvane {
namespace {

constexpr UINT kProbeMessage = WM_APP + 11;
constexpr LRESULT kProbeResult = 0x5A5A1234;

LRESULT CALLBACK OwnWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kProbeMessage) return kProbeResult + static_cast<LRESULT>(wParam);
  return DefWindowProcA(window, message, wParam, lParam);
}

BOOL WINAPI IgnoreMessageFilter(UINT /*message*/, DWORD /*flag*/) { return TRUE; }

// A caller written in machine code, so that nothing between it and the stub
// can repair the stack: it pushes the window procedure's four arguments,
// calls the procedure as stdcall, and returns the procedure's result in the
// high half and, in the low half, how far the stack pointer moved across the
// call (0 when the callee removed exactly its four arguments).
// clang-format off
constexpr std::uint8_t kMeasuringCaller[] = {
    0x53,              // push ebx
    0x89, 0xE3,        // mov  ebx, esp
    0xFF, 0x73, 0x18,  // push dword [ebx+24]   ; lParam
    0xFF, 0x73, 0x14,  // push dword [ebx+20]   ; wParam
    0xFF, 0x73, 0x10,  // push dword [ebx+16]   ; message
    0xFF, 0x73, 0x0C,  // push dword [ebx+12]   ; window
    0xFF, 0x53, 0x08,  // call dword [ebx+8]    ; the procedure
    0x89, 0xC2,        // mov  edx, eax         ; its result
    0x89, 0xE0,        // mov  eax, esp
    0x29, 0xD8,        // sub  eax, ebx         ; the move of the stack pointer
    0x89, 0xDC,        // mov  esp, ebx
    0x5B,              // pop  ebx
    0xC3,              // ret                   ; cdecl: the caller removes its own arguments
};
// clang-format on

using MeasuringCaller = std::uint64_t(__cdecl*)(WNDPROC procedure, HWND window, UINT message, WPARAM wParam,
                                                LPARAM lParam);

class StubStackBalanceTest : public testing::Test {
 protected:
  void SetUp() override {
    declared::ChangeWindowMessageFilter.Override(&IgnoreMessageFilter);
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = &OwnWindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "KorvaneStubBalanceWindow";
    RegisterClassA(&windowClass);
    window_ = CreateWindowExA(0, windowClass.lpszClassName, "stub balance", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                              nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(window_, nullptr);
    hook_ = CreateFileDropHook();
    RegisterFileDropHook(&hook_, window_, nullptr, nullptr);

    code_ = VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_EXECUTE_READWRITE);
    ASSERT_NE(code_, nullptr);
    std::memcpy(code_, kMeasuringCaller, sizeof kMeasuringCaller);
    FlushInstructionCache(GetCurrentProcess(), code_, sizeof kMeasuringCaller);
  }

  void TearDown() override {
    DestroyFileDropHook(&hook_);
    if (window_ != nullptr) DestroyWindow(window_);
    if (code_ != nullptr) VirtualFree(code_, 0, MEM_RELEASE);
    declared::ChangeWindowMessageFilter.Override(nullptr);
  }

  HWND window_ = nullptr;
  FileDropHook* hook_ = nullptr;
  void* code_ = nullptr;
};

TEST_F(StubStackBalanceTest, EveryDirectCallLeavesTheStackWhereItWas) {
  const auto stub = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window_, GWLP_WNDPROC));
  ASSERT_NE(stub, &OwnWindowProc) << "the hook put no stub in place";
  const auto call = reinterpret_cast<MeasuringCaller>(code_);
  // Many calls in a row: an imbalance of a few bytes per call would add up
  // to a stack that a caller without a frame pointer could not survive.
  for (WPARAM i = 0; i < 10000; ++i) {
    const std::uint64_t outcome = call(stub, window_, kProbeMessage, i, 0);
    const auto moved = static_cast<std::int32_t>(outcome & 0xFFFFFFFFu);
    const auto result = static_cast<LRESULT>(outcome >> 32);
    ASSERT_EQ(moved, 0) << "call " << i << " left the stack pointer " << moved << " bytes off";
    ASSERT_EQ(result, kProbeResult + static_cast<LRESULT>(i)) << "call " << i;
  }
}

}  // namespace
}  // namespace korvane
