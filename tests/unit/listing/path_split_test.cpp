#include "listing/path_split.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvane {
namespace {

struct SplitCase {
  const char* name;
  std::string text;
  std::vector<std::string> segments;
};

// 0x95 0x5C is one GBK character whose second byte is a backslash; lead bytes
// are 0x81 to 0xFE.
const std::vector<SplitCase>& SplitCases() {
  static const std::vector<SplitCase> cases = {
      {"file under a drive", "D:\\a\\b.txt", {"D:", "a", "b.txt"}},
      {"drive and one name", "C:\\x", {"C:", "x"}},
      {"network path keeps its leading empty segments", "\\\\srv\\share\\x", {"", "", "srv", "share", "x"}},
      {"no backslash", "name.txt", {"name.txt"}},
      {"empty text", "", {}},
      {"trailing backslash gives no empty last segment", "D:\\a\\", {"D:", "a"}},
      {"lone backslash", "\\", {""}},
      {"doubled backslash inside", "D:\\\\a", {"D:", "", "a"}},
      {"trail byte 0x5C does not split", "D:\\\x95\x5C\\x", {"D:", "\x95\x5C", "x"}},
      {"trail byte 0x5C at the end", "D:\\a\x95\x5C", {"D:", "a\x95\x5C"}},
      {"Chinese names", "D:\\文件夹\\说明.txt", {"D:", "文件夹", "说明.txt"}},
      {"lead byte at the end stays in the last segment", "D:\\a\x95", {"D:", "a\x95"}},
      {"lead byte alone after a backslash", "D:\\\x95", {"D:", "\x95"}},
      {"lead byte takes a following backslash along", "a\x81\\b", {"a\x81\\b"}},
      // In GBK 營運 is A0 49 DF 5C and 淺 is 9C 5C: their second bytes split nothing.
      {"folder ending in 營運", "D:\\\xa0\x49\xdf\x5c\\sub\\f.txt", {"D:", "\xa0\x49\xdf\x5c", "sub", "f.txt"}},
      {"folder ending in 淺", "D:\\\x9c\x5c\\inner.txt", {"D:", "\x9c\x5c", "inner.txt"}},
      // 价格€ ends in 0x80, the euro sign: one byte, so the backslash after it splits.
      {"folder ending in the euro sign",
       "D:\\\xbc\xdb\xb8\xf1\x80\\sub\\f.txt",
       {"D:", "\xbc\xdb\xb8\xf1\x80", "sub", "f.txt"}},
      {"0xFF is one byte too", "a\xff\\b", {"a\xff", "b"}},
      {"0xFE leads", "a\xfe\\b", {"a\xfe\\b"}},
      // Characters are paired from the start: 95 95 is one, and the 5C after it splits.
      {"lead byte as a second byte", "D:\\\x95\x95\\x", {"D:", "\x95\x95", "x"}},
      {"odd run of lead bytes before 5C", "D:\\\x95\x95\x95\\x", {"D:", "\x95\x95\x95\\x"}},
  };
  return cases;
}

TEST(PathSplit, Table) {
  std::vector<std::string_view> segments;
  for (const SplitCase& c : SplitCases()) {
    SCOPED_TRACE(c.name);
    SplitPath(c.text, segments);
    EXPECT_EQ(std::vector<std::string>(segments.begin(), segments.end()), c.segments);
    const PathTail tail = LastPathSegment(c.text);
    EXPECT_EQ(tail.count, c.segments.size());
    EXPECT_EQ(std::string(tail.last), c.segments.empty() ? std::string() : c.segments.back());
  }
}

}  // namespace
}  // namespace korvane
