#pragma once
// What a tree box holds, read through its contract, for the tests of every
// layer.
#include <cstddef>
#include <string>
#include <vector>

#include "treebox/tree_box.hpp"

namespace korvane::test {

// Every item's text, in item order.
inline std::vector<std::string> ItemTexts(const TreeBox& tree) {
  std::vector<std::string> texts;
  for (int i = 0; i < tree.ItemCount(); ++i) texts.push_back(tree.ItemText(i));
  return texts;
}

// One line per item: two spaces per level below the top, then the text.
inline std::vector<std::string> IndentedLines(const TreeBox& tree) {
  std::vector<std::string> lines;
  for (int i = 0; i < tree.ItemCount(); ++i) {
    lines.push_back(std::string(2 * static_cast<std::size_t>(tree.IndentLevel(i) - 1), ' ') + tree.ItemText(i));
  }
  return lines;
}

}  // namespace korvane::test
