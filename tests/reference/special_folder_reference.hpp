#pragma once
// The special folder lookup's buffers read the plain way, for the fuzz target
// to check the program's handling against. Paths are UTF-16 code units.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace korvane::reference {

// The shell's buffer as it was left: the path is what comes before the first
// zero unit, with a backslash at its end (one already there is enough), then
// a zero unit. No zero unit in the buffer, or none before it: no path (empty).
inline std::u16string ShellFolderPath(const std::u16string& buffer) {
  const std::size_t zero = buffer.find(u'\0');
  if (zero == std::u16string::npos || zero == 0) return u"";
  std::u16string path = buffer.substr(0, zero);
  if (path.back() != u'\\') path += u'\\';
  return path + u'\0';
}

// One answer of GetTempPathW: nothing (a failure), or a path.
struct TempPathAnswer {
  bool fails = false;
  std::u16string path;
};

// The temporary-files path as the answers give it: asked with a buffer of 260
// units first, an answer that fits (its units and a zero unit) is the path
// as it comes, followed by a zero unit; one that does not fit is answered by
// asking again with a buffer of the size it needs. Four answers that do not
// fit, or a failure, give no path (empty).
inline std::u16string TempFolderPath(const std::vector<TempPathAnswer>& answers) {
  std::size_t size = 260;
  for (std::size_t ask = 0; ask < 4; ++ask) {
    if (ask >= answers.size() || answers[ask].fails) return u"";
    const std::u16string& path = answers[ask].path;
    if (path.empty()) return u"";
    if (path.size() + 1 <= size) return path + u'\0';
    size = path.size() + 1;
  }
  return u"";
}

// Bytes handed over as UTF-16LE, odd counts and missing terminators allowed:
// each two bytes a unit, low byte first, a last odd byte a unit of its own;
// the text is the units before the first zero one.
inline std::u16string WideText(const std::vector<std::uint8_t>& bytes) {
  std::u16string text;
  for (std::size_t at = 0; at < bytes.size(); at += 2) {
    const unsigned high = at + 1 < bytes.size() ? bytes[at + 1] : 0;
    const auto unit = static_cast<char16_t>(bytes[at] | high << 8);
    if (unit == 0) break;
    text += unit;
  }
  return text;
}

}  // namespace korvane::reference
