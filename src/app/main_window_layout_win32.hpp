#pragma once
// The main window's form as data: the window's own properties and its five
// controls in creation (= tab) order.
#include <windows.h>

#include <array>

#include "app/display_scale.hpp"

namespace korvane {

// The controls under their form names, in creation order, which is also the
// tab order.
enum class Control { 编辑框1, 标签1, 按钮2, 按钮1, 树型框1 };
inline constexpr int kControlCount = 5;

struct WindowLayout {
  const char* caption;
  int width;  // outer size at 96 DPI, frame included
  int height;
  DWORD style;
  DWORD exStyle;
};

enum class ControlKind { EditBox, Label, Button, TreeBox };

struct ControlLayout {
  Control control;
  ControlKind kind;
  Place place;  // at 96 DPI
  DWORD style;  // besides WS_CHILD | WS_VISIBLE and the tab stop
  DWORD exStyle;
  bool tabStop;
  const char* text;
};

extern const WindowLayout kMainWindowLayout;
extern const std::array<ControlLayout, kControlCount> kMainWindowControls;

// Control ids start above IDOK and IDCANCEL, which the dialog keys use.
inline constexpr int kFirstControlId = 1001;
inline int ControlId(Control control) noexcept { return kFirstControlId + static_cast<int>(control); }

// The window's outer size at dpi: its client area scaled from the one it has
// at 96 DPI, with the frame the system gives it at dpi.
Size MainWindowOuterSize(int dpi) noexcept;

// The control's rectangle in the client area at dpi.
RECT ControlRect(const ControlLayout& layout, int dpi) noexcept;

// The window class of the control kind; null for the tree box, which makes
// its own control.
const char* ControlClassName(ControlKind kind) noexcept;

}  // namespace korvane
