#pragma once
// Text: a byte string in the ANSI code page (936 on the target systems).
// An empty std::string stands for both the empty and the missing Text: the
// program never tells them apart.
#include <cstdint>
#include <string>
#include <string_view>

namespace korvane {

using Text = std::string;

inline constexpr char kBackslash = '\\';

// Byte-wise comparison with the bytes taken as unsigned: -1, 0 or 1.
int CompareText(std::string_view a, std::string_view b) noexcept;

// In code page 936 the bytes 0x81 to 0xFE start a double-byte character,
// whose second byte may be anything, a 0x5C too; every other byte is a
// character of its own (0x80 is the euro sign).
inline constexpr bool IsLeadByte(unsigned char byte) noexcept { return byte >= 0x81 && byte <= 0xFE; }

// True when the last character is a backslash: a 0x5C byte that is no
// double-byte character's second byte. The characters are read from the
// start of the text, since only there is a character boundary known.
[[nodiscard]] bool EndsWithBackslash(std::string_view text) noexcept;

// A copy of text, with "\" appended unless its last character already is
// one; an empty text gives "\".
[[nodiscard]] Text WithTrailingBackslash(std::string_view text);

}  // namespace korvane
