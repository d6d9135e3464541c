#include "export/export_text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/item_records.hpp"
#include "treebox/tree_content.hpp"
#include "treebox/tree_model.hpp"

namespace korvane {
namespace {

using test::ContentOf;
using test::ItemRecord;

TreeModel ModelOf(const std::vector<ItemRecord>& records) {
  TreeModel model;
  model.WriteContent(ContentOf(records));
  return model;
}

const std::string k300Bytes(300, 'n');

// One item per level down to level 40: deeper than one run of indents.
std::vector<ItemRecord> DeepBranch() {
  std::vector<ItemRecord> records;
  for (int level = 1; level <= 40; ++level) records.push_back({"d" + std::to_string(level), level});
  return records;
}
std::string DeepBranchText() {
  std::string text;
  for (int level = 1; level <= 40; ++level) {
    if (level > 1) text += "\r\n";
    for (int i = 0; i < level; ++i) text += "----";
    text += "d" + std::to_string(level);
  }
  return text;
}

TEST(BuildExportText, LinesFromTheTreeInItemIndexOrder) {
  struct Case {
    const char* name;
    std::vector<ItemRecord> records;
    std::string expected;
  } cases[] = {
      {"empty tree gives no bytes", {}, ""},
      {"one item, no line break after it", {{"a", 1}}, "----a"},
      {"two top-level items and a child: 27 bytes",
       {{"b", 1}, {"x.txt", 2}, {"c", 1}},
       "----b\r\n--------x.txt\r\n----c"},
      {"nesting goes down and back up",
       {{"A", 1}, {"B", 2}, {"C", 3}, {"D", 2}, {"E", 1}},
       "----A\r\n--------B\r\n------------C\r\n--------D\r\n----E"},
      // The depth in the tree counts, not the record's level.
      {"record levels 4, 9, 6 give depths 1, 2, 2", {{"A", 4}, {"B", 9}, {"C", 6}}, "----A\r\n--------B\r\n--------C"},
      {"collapsed and expanded branches alike",
       {{"shut", 1}, {"in", 2}, {"open", 1, kFlagExpanded}, {"in", 2}, {"deep", 3, kFlagBold}},
       "----shut\r\n--------in\r\n----open\r\n--------in\r\n------------deep"},
      {"empty texts give dashes alone", {{"", 1}, {"", 2}, {"", 1}}, "----\r\n--------\r\n----"},
      // 0x955C and 0xD6D0 0xCEC4 are GBK characters; the first ends in the byte 0x5C.
      {"GBK texts byte for byte",
       {{"\x95\x5c", 1}, {"\xd6\xd0\xce\xc4\\", 2}, {"\\\\srv\\%s\t ", 2}},
       "----\x95\x5c\r\n--------\xd6\xd0\xce\xc4\\\r\n--------\\\\srv\\%s\t "},
      {"a long text comes whole", {{k300Bytes, 1}}, "----" + k300Bytes},
      {"forty levels deep", DeepBranch(), DeepBranchText()},
  };
  for (const Case& c : cases) {
    const TreeModel model = ModelOf(c.records);
    EXPECT_EQ(BuildExportText(model), c.expected) << c.name;
  }
}

TEST(BuildExportText, SelectionPlaysNoPart) {
  TreeModel model = ModelOf({{"a", 1}, {"b", 2}, {"c", 1}});
  const Text before = BuildExportText(model);
  model.SetCurrentItem(2);
  EXPECT_EQ(BuildExportText(model), before);
  model.SetCurrentItem(-1);
  EXPECT_EQ(BuildExportText(model), before);
}

}  // namespace
}  // namespace korvane
