#include "app/display_scale.hpp"

#include <cstdint>

namespace korvane {

int ScaleRounded(int value, int numerator, int denominator) noexcept {
  if (denominator == 0) return 0;
  std::int64_t product = static_cast<std::int64_t>(value) * numerator;
  std::int64_t divisor = denominator;
  if (divisor < 0) {
    product = -product;
    divisor = -divisor;
  }
  // Halves away from zero: add half the divisor to the magnitude.
  const std::int64_t half = divisor / 2;
  const std::int64_t rounded = product >= 0 ? (product + half) / divisor : -((-product + half) / divisor);
  return static_cast<int>(rounded);
}

Place ScalePlace(const Place& place, int dpi) noexcept {
  const int left = ScaleToDpi(place.left, dpi);
  const int top = ScaleToDpi(place.top, dpi);
  const int right = ScaleToDpi(place.left + place.width, dpi);
  const int bottom = ScaleToDpi(place.top + place.height, dpi);
  return Place{left, top, right - left, bottom - top};
}

Size OuterSizeForDpi(const Size& outer96, const Frame& frame96, const Frame& frame, int dpi) noexcept {
  const int clientWidth96 = outer96.width - frame96.left - frame96.right;
  const int clientHeight96 = outer96.height - frame96.top - frame96.bottom;
  return Size{ScaleToDpi(clientWidth96, dpi) + frame.left + frame.right,
              ScaleToDpi(clientHeight96, dpi) + frame.top + frame.bottom};
}

Frame ScaleFrame(const Frame& frame, int fromDpi, int toDpi) noexcept {
  return Frame{ScaleRounded(frame.left, toDpi, fromDpi), ScaleRounded(frame.top, toDpi, fromDpi),
               ScaleRounded(frame.right, toDpi, fromDpi), ScaleRounded(frame.bottom, toDpi, fromDpi)};
}

}  // namespace korvane
