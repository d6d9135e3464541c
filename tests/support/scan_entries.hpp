#pragma once
// The entries a scan appended, and their depths beneath its start folder, for
// the listing tests of every layer.
#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <vector>

#include "common/path_list.hpp"
#include "common/text.hpp"
#include "listing/path_split.hpp"

namespace korvane::test {

inline std::vector<Text> Entries(const PathList& paths, std::size_t from = 0) {
  std::vector<Text> entries;
  for (std::size_t i = from; i < paths.Count(); ++i) entries.emplace_back(paths.At(i));
  return entries;
}

// Each entry of a scan from start (which ends in a backslash) by its path
// beneath start, with its level in the tree beneath start by the split rule.
// An entry outside start fails the test.
inline std::map<Text, std::size_t> DepthsBeneath(const std::vector<Text>& entries, const Text& start) {
  const std::size_t startLevel = LastPathSegment(start).count;
  std::map<Text, std::size_t> depths;
  for (const Text& entry : entries) {
    if (entry.compare(0, start.size(), start) != 0) {
      ADD_FAILURE() << entry << " is not beneath " << start;
      continue;
    }
    depths[entry.substr(start.size())] = LastPathSegment(entry).count - startLevel;
  }
  return depths;
}

}  // namespace korvane::test
