#include "export/special_folder_path.hpp"

#include <algorithm>
#include <vector>

namespace korvane {
namespace {

constexpr wchar_t kWideBackslash = L'\\';

// count units, then a backslash when asked for, then the terminator, as
// UTF-16LE bytes.
ByteBuffer WidePath(const wchar_t* units, std::size_t count, bool appendBackslash) {
  ByteBuffer wide;
  wide.reserve((count + 2) * 2);
  const auto append = [&wide](wchar_t unit) {
    wide.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    wide.push_back(static_cast<std::uint8_t>((unit >> 8) & 0xFF));
  };
  for (std::size_t i = 0; i < count; ++i) append(units[i]);
  if (appendBackslash) append(kWideBackslash);
  append(0);
  return wide;
}

}  // namespace

ByteBuffer ShellFolderWidePath(const wchar_t* buffer, std::size_t units) {
  // A buffer left without a terminator is not trusted, so nothing reads past
  // its end.
  const wchar_t* const end = buffer + units;
  const wchar_t* const zero = std::find(buffer, end, wchar_t{0});
  if (zero == end || zero == buffer) return ByteBuffer();
  const auto count = static_cast<std::size_t>(zero - buffer);
  // A path of units - 1 units leaves no room in the buffer for the
  // backslash; the result is a new, large enough buffer in any case.
  return WidePath(buffer, count, buffer[count - 1] != kWideBackslash);
}

ByteBuffer TempFolderWidePath(const TempPathQuery& getTempPath) {
  std::vector<wchar_t> path(kShellPathUnits, 0);
  std::uint32_t length = getTempPath(static_cast<std::uint32_t>(path.size()), path.data());
  for (int attempt = 0; attempt < 3 && length >= path.size(); ++attempt) {
    path.assign(length, 0);
    length = getTempPath(static_cast<std::uint32_t>(path.size()), path.data());
  }
  if (length == 0 || length >= path.size()) return ByteBuffer();
  return WidePath(path.data(), length, false);  // as delivered
}

Text ConvertWidePath(const ByteBuffer& wide, const WideConversionCalls& calls) {
  // The units and at least one zero unit after them, also for an empty or
  // unterminated input.
  std::vector<wchar_t> units((wide.size() + 1) / 2 + 1, 0);
  for (std::size_t i = 0; i < wide.size(); ++i) {
    units[i / 2] = static_cast<wchar_t>(units[i / 2] | wide[i] << (i % 2 * 8));
  }
  if (calls.unitCount(units.data()) <= 0) return Text();

  const int size = calls.convert(units.data(), nullptr, 0);
  if (size <= 0) return Text();
  // One zero byte more than asked for, so the count always stops inside.
  std::vector<char> bytes(static_cast<std::size_t>(size) + 1, 0);
  calls.convert(units.data(), bytes.data(), size);
  return Text(bytes.data(), calls.byteCount(bytes.data()));
}

}  // namespace korvane
