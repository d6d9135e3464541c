#pragma once
// The listing in the forms other programs read, beside the export's own:
// the export's lines of one item and what lies beneath it, and, every name as
// it really is, the same lines in UTF-16 (the clipboard) or UTF-8, the list of
// full paths and a table (CSV). Every form has one line or row per tree item,
// in the tree's order and on its levels; lines end in CR LF.
#include <cstdint>
#include <string>

#include "common/text.hpp"
#include "export/real_names.hpp"
#include "treebox/tree_box.hpp"

namespace korvane {

// One past the last item beneath item (pre-order keeps them together).
int SubtreeEnd(const TreeBox& tree, int item);

// The export's lines for item and everything beneath it, item on level 1,
// "\r\n" between lines, in the tree's own texts. Empty for no item.
Text BuildSubtreeText(const TreeBox& tree, int item);
// The same lines with every name as it really is.
std::u16string BuildSubtreeUnicode(const TreeBox& tree, int item, RealNames& names);

// The export's lines for the whole tree with every name as it really is,
// UTF-8 behind a byte-order mark.
std::string BuildTreeUtf8(const TreeBox& tree, RealNames& names);

// Every item's real full path, one a line, each line ending in "\r\n".
std::string BuildFullPathList(const TreeBox& tree, RealNames& names);

// A calendar time; the fields as written (month 1-12).
struct CalendarTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};
// A last-write time (100 ns units since 1601 UTC) in local time; false when it
// has none.
using LocalTimeFn = bool (*)(std::uint64_t writeTime, CalendarTime& local);
// The same time in UTC.
CalendarTime UtcCalendarTime(std::uint64_t writeTime) noexcept;

// The table: UTF-8 behind a byte-order mark, quoted as RFC 4180 asks, the
// header 路径,名称,类型,层级,大小(字节),修改时间 and one row per item: full
// path, name, 文件夹 or 文件, level, size in bytes (empty for a folder), last
// write as yyyy-mm-dd hh:mm:ss in local time. Every row ends in "\r\n".
std::string BuildCsv(const TreeBox& tree, RealNames& names, LocalTimeFn localTime);

}  // namespace korvane
