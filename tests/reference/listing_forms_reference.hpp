#pragma once
// The Unicode forms of a listing written out plainly from a description of
// the folder on disk: each entry's chain of real names beneath the listed
// folder, in the order the listing gives them. Names are UTF-32 here and are
// encoded by this file alone, so nothing is shared with the program's own
// conversions.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace korvane::reference {

struct DiskEntry {
  std::vector<std::u32string> names;  // from the listed folder down to the entry
  bool folder = false;
  std::uint64_t size = 0;
  // Last write, already as the table shows it ("" for none).
  std::string shownTime;
};

// The level the tree shows an entry on: its depth beneath the listed folder.
inline std::size_t Level(const DiskEntry& entry) { return entry.names.size(); }

inline std::string Utf8(const std::u32string& text) {
  std::string out;
  for (const char32_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 + (c >> 6));
      out += static_cast<char>(0x80 + (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 + (c >> 12));
      out += static_cast<char>(0x80 + ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 + (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 + (c >> 18));
      out += static_cast<char>(0x80 + ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 + ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 + (c & 0x3F));
    }
  }
  return out;
}

inline std::u16string Utf16(const std::u32string& text) {
  std::u16string out;
  for (const char32_t c : text) {
    if (c < 0x10000) {
      out += static_cast<char16_t>(c);
    } else {
      out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
  }
  return out;
}

// The full path: the listed folder's path, then each name after a backslash.
inline std::u32string FullPath(const std::u32string& folder, const DiskEntry& entry) {
  std::u32string path = folder;
  for (const std::u32string& name : entry.names) {
    if (path.empty() || path.back() != U'\\') path += U'\\';
    path += name;
  }
  return path;
}

inline std::u32string Lines(const std::vector<DiskEntry>& entries, std::size_t begin, std::size_t end,
                            std::size_t baseDepth) {
  std::u32string text;
  for (std::size_t i = begin; i < end; ++i) {
    if (i > begin) text += U"\r\n";
    for (std::size_t d = baseDepth; d < Level(entries[i]); ++d) text += U"----";
    text += entries[i].names.back();
  }
  return text;
}

// The whole listing's lines, UTF-8 behind a byte-order mark.
inline std::string TreeUtf8(const std::vector<DiskEntry>& entries) {
  return "\xEF\xBB\xBF" + Utf8(Lines(entries, 0, entries.size(), 0));
}

// Entry first and everything beneath it, first on level 1.
inline std::u32string SubtreeLines(const std::vector<DiskEntry>& entries, std::size_t first) {
  std::size_t end = first + 1;
  while (end < entries.size() && Level(entries[end]) > Level(entries[first])) ++end;
  return Lines(entries, first, end, Level(entries[first]) - 1);
}

inline std::string FullPathList(const std::u32string& folder, const std::vector<DiskEntry>& entries) {
  std::string text;
  for (const DiskEntry& entry : entries) text += Utf8(FullPath(folder, entry)) + "\r\n";
  return text;
}

inline std::string CsvField(const std::string& field) {
  if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
  std::string quoted = "\"";
  for (const char c : field) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

inline std::string Csv(const std::u32string& folder, const std::vector<DiskEntry>& entries) {
  std::string text = "\xEF\xBB\xBF" + Utf8(U"路径,名称,类型,层级,大小(字节),修改时间") + "\r\n";
  for (const DiskEntry& entry : entries) {
    text += CsvField(Utf8(FullPath(folder, entry))) + "," + CsvField(Utf8(entry.names.back())) + "," +
            Utf8(entry.folder ? U"文件夹" : U"文件") + "," + std::to_string(Level(entry)) + "," +
            (entry.folder ? std::string() : std::to_string(entry.size)) + "," + entry.shownTime + "\r\n";
  }
  return text;
}

}  // namespace korvane::reference
