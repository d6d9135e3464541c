#pragma once
// RealNames: each tree item's name and full path as they really are, for the
// Unicode forms of a listing.
//
// The tree's items are loaded one per PathList entry, in order (the load rule
// inserts record i as item i and may only leave out records at the end), so
// item i is entry i. Its real name is the one the folder search kept where
// the ANSI form lost something, else the ANSI name decoded; its real full
// path is its parent folder's real path and that name. Entries come depth
// first, so the walk over them keeps one path of folders, like the scan did.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/entry_details.hpp"
#include "common/path_list.hpp"

namespace korvane {

// ANSI text (code page 936 on the target systems) to UTF-16, as the system
// converts it.
using AnsiDecoder = std::u16string (*)(std::string_view ansi);

class RealNames {
 public:
  RealNames(const PathList& paths, const EntryDetails& details, AnsiDecoder decode) noexcept
      : paths_(paths), details_(details), decode_(decode) {}

  // Moves to entry index (cheap for the next one; otherwise walks from its
  // listing's start). False past the end of the path list.
  bool Seek(std::size_t index);

  // The entry Seek moved to.
  const std::u16string& Name() const noexcept { return name_; }
  const std::u16string& FullPath() const noexcept { return path_; }
  EntryFacts Facts() const noexcept { return facts_; }

  std::u16string Decode(std::string_view ansi) const { return decode_(ansi); }

 private:
  void Reset(const EntryDetails::Start* start);
  void Step(std::size_t index);

  const PathList& paths_;
  const EntryDetails& details_;
  AnsiDecoder decode_;
  const EntryDetails::Start* start_ = nullptr;
  std::size_t next_ = 0;  // the entry Step reads next; 0 with no start: none read
  bool started_ = false;
  // The folders the current entry lies in: the deepest one's ANSI text (with
  // its separator, as the walk formed it) and real path; each outer one is a
  // prefix of them, of the lengths kept here.
  std::string folderText_;
  std::u16string folderPath_;
  std::vector<std::size_t> textEnds_;
  std::vector<std::size_t> pathEnds_;
  std::u16string name_;
  std::u16string path_;
  EntryFacts facts_;
};

// A path joined with a name: a separator between them unless the path ends
// in one.
void AppendPathName(std::u16string& path, std::u16string_view name);

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
void AppendUtf8(std::string& out, std::u16string_view text);

}  // namespace korvane
