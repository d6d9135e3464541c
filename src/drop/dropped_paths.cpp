#include "drop/dropped_paths.hpp"

#include <algorithm>
#include <cstddef>
#include <string>

namespace korvane {

void DeliverDroppedPaths(DroppedItems& items, DroppedPathReceiver& receiver) {
  const std::uint32_t count = items.Count();
  Text path;  // reused for every path
  std::wstring widePath;
  for (std::uint32_t index = 0; index < count; ++index) {
    // Each path is fetched whole, whatever its length.
    const std::uint32_t length = items.AnsiLength(index);
    if (length == 0) continue;  // unreadable: an empty path would name the drive's root
    path.assign(std::size_t{length} + 1, '\0');
    const std::uint32_t copied = items.CopyAnsi(index, path.data(), length + 1);
    path.resize(std::min(copied, length));
    if (path.empty()) continue;
    // The same path in UTF-16, which keeps what the code page cannot hold.
    const std::uint32_t wideLength = items.WideLength(index);
    widePath.assign(std::size_t{wideLength} + 1, L'\0');
    const std::uint32_t wideCopied = wideLength == 0 ? 0 : items.CopyWide(index, widePath.data(), wideLength + 1);
    widePath.resize(std::min(wideCopied, wideLength));
    // The receiver runs a whole listing and may be gone after it.
    if (!receiver.Receive(path, widePath)) break;
  }
}

}  // namespace korvane
