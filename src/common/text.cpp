#include "common/text.hpp"

#include <algorithm>
#include <cstring>

namespace korvane {

int CompareText(std::string_view a, std::string_view b) noexcept {
  const std::size_t common = std::min(a.size(), b.size());
  const int bytes = common == 0 ? 0 : std::memcmp(a.data(), b.data(), common);  // memcmp compares unsigned
  if (bytes != 0) return bytes < 0 ? -1 : 1;
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool EndsWithBackslash(std::string_view text) noexcept {
  // Where the last character begins; a lead byte at the very end is a
  // character of its own.
  std::size_t last = 0;
  for (std::size_t at = 0; at < text.size(); at += IsLeadByte(static_cast<unsigned char>(text[at])) ? 2 : 1) last = at;
  return !text.empty() && text[last] == kBackslash;
}

Text WithTrailingBackslash(std::string_view text) {
  Text result;
  result.reserve(text.size() + 1);
  result.append(text);
  if (!EndsWithBackslash(text)) result.push_back(kBackslash);
  return result;
}

}  // namespace korvane
