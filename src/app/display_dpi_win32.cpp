#include "app/display_dpi_win32.hpp"

#include <type_traits>

#include "common/optional_function_win32.hpp"

namespace korvane {
namespace {

// Windows 10's per-monitor functions, bound on first use.
OptionalFunction<std::remove_pointer_t<GetDpiForWindowFn>> g_getDpiForWindow("user32.dll", "GetDpiForWindow");
OptionalFunction<std::remove_pointer_t<AdjustWindowRectExForDpiFn>> g_adjustWindowRectExForDpi(
    "user32.dll", "AdjustWindowRectExForDpi");

Frame FrameOf(const RECT& adjusted) noexcept {
  // Adjusted from an empty client rectangle at 0,0: its sides are the frame.
  return Frame{-adjusted.left, -adjusted.top, adjusted.right, adjusted.bottom};
}

}  // namespace

int SystemDpi() noexcept {
  const HDC screen = GetDC(nullptr);
  if (screen == nullptr) return kBaseDpi;
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : kBaseDpi;
}

int WindowDpi(HWND window) noexcept {
  if (const GetDpiForWindowFn getDpi = g_getDpiForWindow.Address(); getDpi != nullptr) {
    // 0 for a window that is not (or no longer) valid.
    const UINT dpi = getDpi(window);
    if (dpi != 0) return static_cast<int>(dpi);
  }
  return SystemDpi();
}

Frame WindowFrame(DWORD style, DWORD exStyle, int dpi) noexcept {
  if (const AdjustWindowRectExForDpiFn adjust = g_adjustWindowRectExForDpi.Address(); adjust != nullptr) {
    RECT rect = {0, 0, 0, 0};
    if (adjust(&rect, style, FALSE, exStyle, static_cast<UINT>(dpi))) return FrameOf(rect);
  }
  // The frame at the system's own DPI, scaled to the one asked for.
  RECT rect = {0, 0, 0, 0};
  if (!AdjustWindowRectEx(&rect, style, FALSE, exStyle)) return Frame{0, 0, 0, 0};
  return ScaleFrame(FrameOf(rect), SystemDpi(), dpi);
}

ControlFont::ControlFont(int dpi) : ControlFont() {
  const int systemDpi = SystemDpi();
  if (dpi == systemDpi) return;
  LOGFONTA face = {};
  if (GetObjectA(stock_, sizeof face, &face) != sizeof face) return;
  // The stock font is made for the system DPI; only its height follows the DPI.
  face.lfHeight = ScaleRounded(face.lfHeight, dpi, systemDpi);
  face.lfWidth = ScaleRounded(face.lfWidth, dpi, systemDpi);
  owned_.reset(CreateFontIndirectA(&face));
}

void OverrideDpiFunctions(const DpiFunctions& functions) noexcept {
  g_getDpiForWindow.Override(functions.getDpiForWindow);
  g_adjustWindowRectExForDpi.Override(functions.adjustWindowRectExForDpi);
}

void ResetDpiFunctions() noexcept {
  g_getDpiForWindow.Reset();
  g_adjustWindowRectExForDpi.Reset();
}

}  // namespace korvane
