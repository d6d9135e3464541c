#pragma once
// The arithmetic of display scale: the window's form is drawn in pixels for
// 96 DPI and scaled to the DPI it is shown at. One rounding rule for every
// length (the product rounded to the nearest pixel, halves away from zero),
// applied to edges, never to sizes: two controls whose edges meet at 96 DPI
// still meet at any DPI, and sizes follow from the scaled edges.

namespace korvane {

inline constexpr int kBaseDpi = 96;

// Left, top, width, height in the window's client area.
struct Place {
  int left;
  int top;
  int width;
  int height;
};

struct Size {
  int width;
  int height;
};

// The room the window's frame takes around its client area: the sides of the
// rectangle the system's frame adds (all zero or positive).
struct Frame {
  int left;
  int top;
  int right;
  int bottom;
};

// value * numerator / denominator, rounded to the nearest integer with halves
// away from zero, as the system's MulDiv rounds; the product is taken in 64
// bits. 0 when denominator is 0.
int ScaleRounded(int value, int numerator, int denominator) noexcept;

// A length of the 96-DPI form at dpi.
inline int ScaleToDpi(int value, int dpi) noexcept { return ScaleRounded(value, dpi, kBaseDpi); }

// A place of the 96-DPI form at dpi: its four edges scaled, its size the
// distance between them.
Place ScalePlace(const Place& place, int dpi) noexcept;

// The window's outer size at dpi. outer96 is the form's outer size at 96
// DPI, frame96 the frame the system gives the window at 96 DPI and frame the
// one at dpi: the client area, outer96 less frame96, is scaled and the frame
// at dpi put around it, so that at 96 DPI the outer size is outer96 exactly.
Size OuterSizeForDpi(const Size& outer96, const Frame& frame96, const Frame& frame, int dpi) noexcept;

// A frame known only at fromDpi, brought to toDpi side by side (for systems
// that give the frame at their own DPI only).
Frame ScaleFrame(const Frame& frame, int fromDpi, int toDpi) noexcept;

// Where a window of size goes to be centred in an area of areaSize, with
// integer division: (area - size) / 2 on each axis.
inline int CentredStart(int area, int size) noexcept { return (area - size) / 2; }

}  // namespace korvane
