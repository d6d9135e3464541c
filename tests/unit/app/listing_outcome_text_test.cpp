#include "app/listing_outcome_text.hpp"

#include <gtest/gtest.h>

namespace korvane {
namespace {

// The bytes are spelled out in GBK, so that a source or compiler charset
// mistake cannot hide behind a literal compiled the same way.
TEST(NotReadWholeText, NamesTheCountInDecimalInGbk) {
  const Text lead = "\xd3\xd0 ";  // 有
  const Text tail =
      " \xb8\xf6\xce\xc4\xbc\xfe\xbc\xd0\xce\xb4\xc4\xdc\xcd\xea\xd5\xfb\xb6\xc1\xc8\xa1";  // 个文件夹未能完整读取
  const struct {
    std::size_t folders;
    const char* digits;
  } cases[] = {{1, "1"}, {7, "7"}, {12, "12"}, {1000, "1000"}, {4294967296u, "4294967296"}};
  for (const auto& c : cases) EXPECT_EQ(NotReadWholeText(c.folders), lead + c.digits + tail) << c.folders;
}

TEST(ListingCancelledText, IsInGbk) {
  EXPECT_STREQ(kListingCancelledText, "\xd2\xd1\xc8\xa1\xcf\xfb\xc1\xd0\xb3\xf6");  // 已取消列出
}

}  // namespace
}  // namespace korvane
