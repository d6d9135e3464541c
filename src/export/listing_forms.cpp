#include "export/listing_forms.hpp"

#include <cstdio>
#include <string_view>

namespace korvane {
namespace {

constexpr std::u16string_view kIndent = u"----";
constexpr std::u16string_view kLineBreak = u"\r\n";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr char16_t kCsvHeader[] = u"路径,名称,类型,层级,大小(字节),修改时间";
constexpr char16_t kFolderKind[] = u"文件夹";
constexpr char16_t kFileKind[] = u"文件";

void AppendLines(std::u16string& out, const TreeBox& tree, int begin, int end, int baseLevel, RealNames& names) {
  for (int index = begin; index < end; ++index) {
    if (index > begin) out.append(kLineBreak);
    for (int level = tree.IndentLevel(index) - baseLevel; level > 0; --level) out.append(kIndent);
    if (names.Seek(static_cast<std::size_t>(index))) {
      out.append(names.Name());
    } else {
      out.append(names.Decode(tree.ItemText(index)));
    }
  }
}

void AppendCsvField(std::string& out, std::u16string_view field) {
  const bool quoted = field.find_first_of(u",\"\r\n") != std::u16string_view::npos;
  if (!quoted) {
    AppendUtf8(out, field);
    return;
  }
  out.push_back('"');
  for (std::size_t start = 0;;) {
    const std::size_t quote = field.find(u'"', start);
    AppendUtf8(out, field.substr(start, quote == std::u16string_view::npos ? quote : quote + 1 - start));
    if (quote == std::u16string_view::npos) break;
    out.push_back('"');  // a quote inside is written twice
    start = quote + 1;
  }
  out.push_back('"');
}

}  // namespace

int SubtreeEnd(const TreeBox& tree, int item) {
  const int count = tree.ItemCount();
  if (item < 0 || item >= count) return item;
  const int level = tree.IndentLevel(item);
  int end = item + 1;
  while (end < count && tree.IndentLevel(end) > level) ++end;
  return end;
}

Text BuildSubtreeText(const TreeBox& tree, int item) {
  Text out;
  const int end = SubtreeEnd(tree, item);
  const int baseLevel = tree.IndentLevel(item) - 1;
  for (int index = item; index < end; ++index) {
    if (index > item) out.append("\r\n");
    for (int level = tree.IndentLevel(index) - baseLevel; level > 0; --level) out.append("----");
    out.append(tree.ItemText(index));
  }
  return out;
}

std::u16string BuildSubtreeUnicode(const TreeBox& tree, int item, RealNames& names) {
  std::u16string out;
  const int end = SubtreeEnd(tree, item);
  if (end > item) AppendLines(out, tree, item, end, tree.IndentLevel(item) - 1, names);
  return out;
}

std::string BuildTreeUtf8(const TreeBox& tree, RealNames& names) {
  std::u16string lines;
  AppendLines(lines, tree, 0, tree.ItemCount(), 0, names);
  std::string out(kUtf8Mark);
  AppendUtf8(out, lines);
  return out;
}

std::string BuildFullPathList(const TreeBox& tree, RealNames& names) {
  std::string out;
  const int count = tree.ItemCount();
  for (int index = 0; index < count; ++index) {
    AppendUtf8(out,
               names.Seek(static_cast<std::size_t>(index)) ? names.FullPath() : names.Decode(tree.ItemText(index)));
    out.append("\r\n");
  }
  return out;
}

CalendarTime UtcCalendarTime(std::uint64_t writeTime) noexcept {
  const std::uint64_t seconds = writeTime / 10'000'000;
  // Days since 1601-01-01 to a date: the civil-from-days rule counted from
  // 0000-03-01, 1601-01-01 being day 584,694 of it.
  const std::int64_t days = static_cast<std::int64_t>(seconds / 86400) + 584694;
  const std::int64_t era = days / 146097;
  const std::int64_t dayOfEra = days - era * 146097;
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
  CalendarTime time;
  time.day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  time.month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  time.year = static_cast<int>(yearOfEra + era * 400 + (time.month <= 2 ? 1 : 0));
  const std::uint64_t inDay = seconds % 86400;
  time.hour = static_cast<int>(inDay / 3600);
  time.minute = static_cast<int>(inDay / 60 % 60);
  time.second = static_cast<int>(inDay % 60);
  return time;
}

std::string BuildCsv(const TreeBox& tree, RealNames& names, LocalTimeFn localTime) {
  std::string out(kUtf8Mark);
  AppendUtf8(out, kCsvHeader);
  out.append("\r\n");
  const int count = tree.ItemCount();
  for (int index = 0; index < count; ++index) {
    const bool known = names.Seek(static_cast<std::size_t>(index));
    const std::u16string fallback = known ? std::u16string() : names.Decode(tree.ItemText(index));
    const EntryFacts facts = known ? names.Facts() : EntryFacts{};
    AppendCsvField(out, known ? names.FullPath() : fallback);
    out.push_back(',');
    AppendCsvField(out, known ? names.Name() : fallback);
    out.push_back(',');
    AppendUtf8(out, facts.folder ? kFolderKind : kFileKind);
    out.push_back(',');
    out.append(std::to_string(tree.IndentLevel(index)));
    out.push_back(',');
    if (!facts.folder) out.append(std::to_string(facts.size));
    out.push_back(',');
    CalendarTime local;
    if (known && localTime(facts.writeTime, local)) {
      char text[32];
      std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", local.year, local.month, local.day, local.hour,
                    local.minute, local.second);
      out.append(text);
    }
    out.append("\r\n");
  }
  return out;
}

}  // namespace korvane
