#pragma once
// The buffer handling of the special folder lookup, apart from the Windows
// calls that fill the buffers: the shell's fixed-size path buffer, the
// temporary-files path that may need a larger one, and the wide bytes handed
// to the conversion. A wchar_t holds one UTF-16 code unit here (the Windows
// width; elsewhere wider, with only 16 bits used).
#include <cstddef>
#include <cstdint>
#include <functional>

#include "common/byte_buffer.hpp"
#include "common/text.hpp"

namespace korvane {

// The shell's path buffer: MAX_PATH code units, terminator included.
inline constexpr std::size_t kShellPathUnits = 260;

// The path in a buffer of units code units as the shell left it: the units
// before the first zero one, a backslash appended unless the last of them is
// one, then a zero unit, as UTF-16LE bytes. Empty when the path is empty or
// the buffer holds no zero unit. Reads nothing beyond the buffer.
ByteBuffer ShellFolderWidePath(const wchar_t* buffer, std::size_t units);

// GetTempPathW's contract: given a buffer of size units, the length of the
// path written into it, or the size needed (terminator included) when the
// path does not fit, or 0 on failure.
using TempPathQuery = std::function<std::uint32_t(std::uint32_t size, wchar_t* buffer)>;

// The temporary-files path exactly as delivered, followed by a zero unit, as
// UTF-16LE bytes; asked first with a buffer of kShellPathUnits, then with
// the size asked for (the path may change between the calls, hence a few
// tries). Empty on failure or when the path never fits.
ByteBuffer TempFolderWidePath(const TempPathQuery& getTempPath);

// The calls the conversion of a wide path makes: the units before the first
// zero one (lstrlenW), the conversion of a zero-terminated text with
// WideCharToMultiByte's contract for length -1 (no output buffer: the bytes
// needed, terminator included), and the bytes before the first zero one
// (strlen).
struct WideConversionCalls {
  std::function<int(const wchar_t* units)> unitCount;
  std::function<int(const wchar_t* units, char* bytes, int size)> convert;
  std::function<std::size_t(const char* bytes)> byteCount;
};

// UTF-16LE bytes (odd counts and missing terminators allowed: a last odd
// byte is a unit of its own) converted: the converted bytes before the first
// zero one. Empty for no text. Every call is given a terminated buffer.
Text ConvertWidePath(const ByteBuffer& wide, const WideConversionCalls& calls);

}  // namespace korvane
