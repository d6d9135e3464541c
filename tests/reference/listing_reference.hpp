#pragma once
// The listing and its export written out plainly, for tests and fuzz targets
// to check the program's chain against: a path's segments, and the export
// file that a list of paths gives.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "reference/load_rule_reference.hpp"

namespace korvane::reference {

// The separators of a path in code page 936, read character by character
// from its start: a byte 0x81 to 0xFE begins a character of two bytes (the
// second may be anything, a backslash too); every other byte is a character
// of its own, 0x80 (the euro sign) included. A separator is a backslash
// that is a character of its own.
inline std::vector<std::size_t> Separators(const std::string& path) {
  std::vector<std::size_t> cuts;
  for (std::size_t i = 0; i < path.size(); ++i) {
    const auto byte = static_cast<unsigned char>(path[i]);
    if (byte >= 0x81 && byte <= 0xFE) {
      ++i;  // the next byte is this character's second byte, whatever it is
    } else if (byte == '\\') {
      cuts.push_back(i);
    }
  }
  return cuts;
}

// Whether the path ends in a lead byte with no second byte after it (no
// system hands over such a path; a backslash appended to it would complete
// that character).
inline bool EndsWithLoneLeadByte(const std::string& path) {
  std::size_t i = 0;
  while (i < path.size()) {
    const auto byte = static_cast<unsigned char>(path[i]);
    if (byte >= 0x81 && byte <= 0xFE) {
      if (i + 1 == path.size()) return true;
      i += 2;
    } else {
      ++i;
    }
  }
  return false;
}

// Whether the path's last character is a separator.
inline bool EndsWithSeparator(const std::string& path) {
  const std::vector<std::size_t> cuts = Separators(path);
  return !cuts.empty() && cuts.back() + 1 == path.size();
}

// The segments of a path: the text cut at its separators. A separator at the
// very end closes the last segment rather than opening an empty one.
inline std::vector<std::string> Segments(const std::string& path) {
  std::vector<std::string> segments;
  std::size_t begin = 0;
  for (const std::size_t cut : Separators(path)) {
    segments.push_back(path.substr(begin, cut - begin));
    begin = cut + 1;
  }
  if (begin < path.size()) segments.push_back(path.substr(begin));
  return segments;
}

// The export file after listing paths: each path an item named by its last
// segment at the level of its segment count, placed by the load rule, and
// written as "----" per depth and the name, lines joined by CR LF.
inline std::string ExportOf(const std::vector<std::string>& paths) {
  std::vector<std::int32_t> levels;
  std::vector<std::string> names;
  for (const std::string& path : paths) {
    const std::vector<std::string> segments = Segments(path);
    levels.push_back(static_cast<std::int32_t>(segments.size()));
    names.push_back(segments.empty() ? std::string() : segments.back());
  }
  const std::vector<int> depths = Depths(LoadParents(levels));
  std::string file;
  for (std::size_t i = 0; i < depths.size(); ++i) {
    if (i > 0) file += "\r\n";
    for (int d = 0; d < depths[i]; ++d) file += "----";
    file += names[i];
  }
  return file;
}

}  // namespace korvane::reference
