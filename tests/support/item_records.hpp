#pragma once
// Tree content written from a table of items, for the tests of every layer
// that load a tree: each row gives a text, an indent level and flags; the
// other fields of its record are 0.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/byte_buffer.hpp"
#include "treebox/tree_content.hpp"

namespace korvane::test {

struct ItemRecord {
  std::string text;
  std::int32_t level;
  std::int32_t flags = 0;
};

// The content of rows (ItemRecord, or a test's own row that adds what it
// expects of the item), followed by tail: raw bytes such as a damaged record.
template <class Row>
ByteBuffer ContentOf(const std::vector<Row>& rows, std::string_view tail = {}) {
  ByteBuffer content;
  for (const Row& row : rows) {
    TreeItemRecord record;
    record.ItemText = row.text;
    record.Flags = row.flags;
    record.IndentLevel = row.level;
    AppendRecord(content, record);
  }
  AppendBytes(content, tail);
  return content;
}

inline ByteBuffer ContentOf(const std::vector<ItemRecord>& rows, std::string_view tail = {}) {
  return ContentOf<ItemRecord>(rows, tail);
}

}  // namespace korvane::test
