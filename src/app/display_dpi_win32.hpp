#pragma once
// The DPI a window is shown at, the frame the system puts around it at a
// DPI, and the controls' font at a DPI. The functions of Windows 10 (1607)
// that tell a window's own DPI and its frame at any DPI are bound at run
// time; where they are missing, the system DPI stands in, which is what
// earlier systems scale everything by.
#include <windows.h>

#include "app/display_scale.hpp"
#include "common/unique_handles_win32.hpp"

namespace korvane {

// The DPI of the screen: what the system sized its own fonts and frames for.
int SystemDpi() noexcept;

// The window's own DPI where the system knows it (per monitor), else the
// system DPI.
int WindowDpi(HWND window) noexcept;

// The frame a window of these styles gets at dpi. Where the system can only
// tell the frame at its own DPI, that frame is scaled to dpi.
Frame WindowFrame(DWORD style, DWORD exStyle, int dpi) noexcept;

// The controls' font at dpi: the default GUI font itself at the system DPI
// (then nothing is owned), else a font of the same face whose height is
// scaled from the system DPI to dpi, owned by the caller.
class ControlFont {
 public:
  // The default GUI font itself.
  ControlFont() noexcept : stock_(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))) {}
  explicit ControlFont(int dpi);
  HFONT Handle() const noexcept { return owned_ ? owned_.get() : stock_; }

 private:
  HFONT stock_ = nullptr;
  UniqueFont owned_;
};

// Test seams: the run-time bound functions, replaced (nullptr: the system
// has no such function) or bound afresh by Reset.
using GetDpiForWindowFn = UINT(WINAPI*)(HWND window);
using AdjustWindowRectExForDpiFn = BOOL(WINAPI*)(RECT* rect, DWORD style, BOOL menu, DWORD exStyle, UINT dpi);
struct DpiFunctions {
  GetDpiForWindowFn getDpiForWindow;
  AdjustWindowRectExForDpiFn adjustWindowRectExForDpi;
};
void OverrideDpiFunctions(const DpiFunctions& functions) noexcept;
void ResetDpiFunctions() noexcept;

}  // namespace korvane
