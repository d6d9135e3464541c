#pragma once
// A tree whose folder names end in bytes that a byte-wise reading of a path
// takes for something else: 營運 (A0 49 DF 5C) and 淺 (9C 5C) end in a GBK
// second byte 0x5C, the backslash; 价格€ ends in the euro sign 0x80. The
// listing tests of each layer make it in their own way (so it is given as
// segments, never as a path to split) and scan it from above and from each
// of these folders.
#include <cstddef>
#include <map>
#include <vector>

#include "common/text.hpp"

namespace korvane::test::trail_byte {

inline const Text kYingyun = "\xa0\x49\xdf\x5c";
inline const Text kQian = "\x9c\x5c";
inline const Text kJiage = "\xbc\xdb\xb8\xf1\x80";

struct Entry {
  std::vector<Text> segments;  // beneath the tree's root
  bool folder;
};

// Each folder before what it holds.
inline std::vector<Entry> Entries() {
  std::vector<Entry> entries;
  for (const Text& name : {kYingyun, kQian}) {
    entries.push_back({{name}, true});
    entries.push_back({{name, "sub"}, true});
    entries.push_back({{name, "sub", "inner.txt"}, false});
    entries.push_back({{name, "own.txt"}, false});
  }
  entries.push_back({{kJiage}, true});
  entries.push_back({{kJiage, "sub"}, true});
  entries.push_back({{kJiage, "a.txt"}, false});
  entries.push_back({{kJiage, "b.txt"}, false});
  return entries;
}

// A scan's start folder beneath the tree's root (empty: the root itself), and
// what the scan must list beneath it: each entry's path beneath it, with its
// depth beneath it.
struct Start {
  Text folder;
  std::map<Text, std::size_t> depths;
};

inline std::vector<Start> Starts() {
  const Text& y = kYingyun;
  const Text& q = kQian;
  const Text& j = kJiage;
  return {
      {"",
       {{y, 1},
        {y + "\\sub", 2},
        {y + "\\sub\\inner.txt", 3},
        {y + "\\own.txt", 2},
        {q, 1},
        {q + "\\sub", 2},
        {q + "\\sub\\inner.txt", 3},
        {q + "\\own.txt", 2},
        {j, 1},
        {j + "\\sub", 2},
        {j + "\\a.txt", 2},
        {j + "\\b.txt", 2}}},
      {y, {{"sub", 1}, {"sub\\inner.txt", 2}, {"own.txt", 1}}},
      {q, {{"sub", 1}, {"sub\\inner.txt", 2}, {"own.txt", 1}}},
      {j, {{"sub", 1}, {"a.txt", 1}, {"b.txt", 1}}},
  };
}

}  // namespace korvane::test::trail_byte
