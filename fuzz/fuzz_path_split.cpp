// Any bytes as a path: the segments must be those of the plain reading
// (tests/reference), joined with backslashes they must give back the path,
// less its last character where that is a backslash, and the quick count must
// agree. The trailing-backslash test must agree with the plain reading, and
// the path made to end in a backslash must split as the path did.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "common/text.hpp"
#include "listing/path_split.hpp"
#include "reference/listing_reference.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> segments;
  korvane::SplitPath(text, segments);
  if (std::vector<std::string>(segments.begin(), segments.end()) != korvane::reference::Segments(text)) std::abort();

  std::string joined;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    if (i > 0) joined += '\\';
    joined += segments[i];
  }
  const bool endsInSeparator = korvane::reference::EndsWithSeparator(text);
  if (korvane::EndsWithBackslash(text) != endsInSeparator) std::abort();
  if ((endsInSeparator ? joined + '\\' : joined) != text) std::abort();

  // Made to end in a backslash, a path keeps its segments (an empty path
  // gains the one empty segment of "\\"), unless it ends in a lead byte alone,
  // which the backslash completes.
  const korvane::Text closed = korvane::WithTrailingBackslash(text);
  if (closed.size() != text.size() + (endsInSeparator ? 0 : 1)) std::abort();
  if (!korvane::reference::EndsWithLoneLeadByte(text)) {
    if (!korvane::reference::EndsWithSeparator(closed)) std::abort();
    if (!text.empty() && korvane::reference::Segments(closed) != korvane::reference::Segments(text)) std::abort();
  }

  const korvane::PathTail tail = korvane::LastPathSegment(text);
  if (tail.count != segments.size()) std::abort();
  if (std::string(tail.last) != (segments.empty() ? std::string() : std::string(segments.back()))) std::abort();
  return 0;
}
