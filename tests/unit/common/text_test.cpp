#include "common/text.hpp"

#include <gtest/gtest.h>

namespace korvane {
namespace {

TEST(CompareText, BytesAreUnsignedAndLengthBreaksTies) {
  struct Case {
    std::string a, b;
    int expected;
  } cases[] = {
      {"", "", 0},        {"", "\\", -1},      {".", ".", 0},    {"..", ".", 1},
      {"a", "B", 1},      {"\x80", "\x7f", 1}, {"\xff", "a", 1}, {std::string("a\0b", 3), "a", 1},
      {"abc", "abd", -1}, {"Abc", "abc", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(CompareText(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}

// The last character decides, read from the start of the text: in GBK 營運
// is A0 49 DF 5C and 淺 is 9C 5C (second bytes 0x5C, no separators), 价格€
// ends in 0x80 (the euro sign, a character of one byte).
TEST(TrailingBackslash, LooksAtTheLastCharacter) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"", "\\"},
      {"C:\\", "C:\\"},
      {"D:\\Docs", "D:\\Docs\\"},
      {"\\\\srv\\share", "\\\\srv\\share\\"},
      {"D:\\Docs\\\\", "D:\\Docs\\\\"},
      {"D:\\\xd6\xd0", "D:\\\xd6\xd0\\"},
      {"D:\\\x9c\x5c", "D:\\\x9c\x5c\\"},                          // 淺
      {"D:\\\xa0\x49\xdf\x5c", "D:\\\xa0\x49\xdf\x5c\\"},          // 營運
      {"D:\\\x9c\x5c\\", "D:\\\x9c\x5c\\"},                        // 淺 and a separator
      {"D:\\\xbc\xdb\xb8\xf1\x80", "D:\\\xbc\xdb\xb8\xf1\x80\\"},  // 价格€
      {"D:\\\x80\\", "D:\\\x80\\"},                                // € then a separator
      // Pairs are formed from the start: 95 95 is one character, so the
      // 0x5C after it is a separator although a lead byte precedes it.
      {"D:\\\x95\x95\\", "D:\\\x95\x95\\"},
      {"D:\\a\x95\x95\x5c", "D:\\a\x95\x95\x5c"},
      {"D:\\\x95\x95\x95\x5c", "D:\\\x95\x95\x95\x5c\\"},
      // 0xFF is a character of its own, 0x81 and 0xFE lead.
      {"D:\\\xff\\", "D:\\\xff\\"},
      {"D:\\\x81\\", "D:\\\x81\\\\"},
      {"D:\\\xfe\\", "D:\\\xfe\\\\"},
      // A lead byte at the very end is a character of its own.
      {"D:\\a\x95", "D:\\a\x95\\"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WithTrailingBackslash(c.in), c.out) << c.in;
    EXPECT_EQ(EndsWithBackslash(c.in), c.in == c.out) << c.in;
  }
}

}  // namespace
}  // namespace korvane
