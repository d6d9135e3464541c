#pragma once
// Hands the paths of one drop to whoever takes them, one at a time in the
// drop's order. What the drop holds is asked of a DroppedItems source (the
// shell's drop handle on Windows), so the delivery does not depend on it.
#include <cstdint>
#include <string_view>

#include "common/text.hpp"

namespace korvane {

// The items of one drop, each in the ANSI code page and in UTF-16 (one code
// unit per wchar_t). The calls follow the shell's contract: a length leaves
// out the terminator and is 0 for an item that cannot be read; a copy writes
// at most size units, terminator included, and returns the units copied
// before the terminator, which may be fewer than the length said.
class DroppedItems {
 public:
  virtual ~DroppedItems() = default;
  virtual std::uint32_t Count() = 0;
  virtual std::uint32_t AnsiLength(std::uint32_t index) = 0;
  virtual std::uint32_t CopyAnsi(std::uint32_t index, char* buffer, std::uint32_t size) = 0;
  virtual std::uint32_t WideLength(std::uint32_t index) = 0;
  virtual std::uint32_t CopyWide(std::uint32_t index, wchar_t* buffer, std::uint32_t size) = 0;
};

// Takes the paths. Both forms are valid only during the call.
class DroppedPathReceiver {
 public:
  virtual ~DroppedPathReceiver() = default;
  // Takes one path; false when the receiver is gone, and then the path was
  // not taken.
  [[nodiscard]] virtual bool Receive(const Text& path, std::wstring_view widePath) = 0;
};

// Each readable, non-empty item, whole whatever its length, in index order;
// an item that cannot be read is passed over and the later ones still come.
// Stops at the first path the receiver no longer takes and asks nothing of
// it again.
void DeliverDroppedPaths(DroppedItems& items, DroppedPathReceiver& receiver);

}  // namespace korvane
