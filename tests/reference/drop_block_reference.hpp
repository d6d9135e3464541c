#pragma once
// A DROPFILES block read the plain way, for the fuzz target to check the
// drop hook's delivery against. The block as the shell lays it out: a
// 20-byte header (pFiles, the offset of the path list, at byte 0; fWide at
// byte 16, not 0 for UTF-16 paths), then from pFiles the paths one after
// another, each ended by a zero unit; an empty path ends the list.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace korvane::reference {

struct DropBlockReading {
  bool wide = false;
  // Each path's units: bytes of the ANSI code page, or UTF-16 code units.
  std::vector<std::u16string> paths;
};

// A block too short for its header holds nothing; a path that the block's
// end cuts off counts with the units it has, and ends the list.
inline DropBlockReading ReadDropBlock(const std::vector<std::uint8_t>& block) {
  DropBlockReading reading;
  constexpr std::size_t kHeaderSize = 20;
  if (block.size() < kHeaderSize) return reading;
  const auto dword = [&block](std::size_t at) {
    return std::uint32_t{block[at]} | std::uint32_t{block[at + 1]} << 8 | std::uint32_t{block[at + 2]} << 16 |
           std::uint32_t{block[at + 3]} << 24;
  };
  reading.wide = dword(16) != 0;
  const std::size_t unitSize = reading.wide ? 2 : 1;
  std::size_t at = dword(0);
  std::u16string path;
  while (at + unitSize <= block.size()) {
    const char16_t unit = reading.wide ? static_cast<char16_t>(block[at] | block[at + 1] << 8) : block[at];
    at += unitSize;
    if (unit != 0) {
      path += unit;
    } else if (path.empty()) {
      return reading;
    } else {
      reading.paths.push_back(path);
      path.clear();
    }
  }
  if (!path.empty()) reading.paths.push_back(path);
  return reading;
}

}  // namespace korvane::reference
