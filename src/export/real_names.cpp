#include "export/real_names.hpp"

#include "common/text.hpp"

namespace korvane {
namespace {

// Where the last segment of an ANSI path starts: after the last backslash
// that is not the second byte of a double-byte character.
std::size_t LastSegmentStart(std::string_view path) noexcept {
  std::size_t start = 0;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (IsLeadByte(static_cast<unsigned char>(path[i]))) {
      ++i;
    } else if (path[i] == kBackslash) {
      start = i + 1;
    }
  }
  return start;
}

}  // namespace

void AppendPathName(std::u16string& path, std::u16string_view name) {
  if (!path.empty() && path.back() != u'\\') path.push_back(u'\\');
  path.append(name);
}

void AppendUtf8(std::string& out, std::u16string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::uint32_t code = text[i];
    if (code >= 0xD800 && code <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (code >= 0xD800 && code <= 0xDFFF) {
      code = 0xFFFD;
    }
    if (code < 0x80) {
      out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (code >> 6)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (code >> 12)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (code >> 18)));
      out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
  }
}

bool RealNames::Seek(std::size_t index) {
  if (index >= paths_.Count()) return false;
  const EntryDetails::Start* start = index < details_.Count() ? details_.StartOf(index) : nullptr;
  if (start == nullptr) {
    // Nothing was kept for it: the ANSI form is all there is.
    const std::string_view text = paths_.At(index);
    facts_ = EntryFacts{};
    name_ = decode_(text.substr(LastSegmentStart(text)));
    path_ = decode_(text);
    started_ = false;
    return true;
  }
  if (!started_ || start != start_ || index < next_) Reset(start);
  while (next_ <= index) Step(next_++);
  return true;
}

void RealNames::Reset(const EntryDetails::Start* start) {
  start_ = start;
  started_ = true;
  next_ = start->firstEntry;
  folderText_ = start->text;
  folderPath_ = start->wide.empty() ? decode_(start->text) : start->wide;
  textEnds_.assign(1, folderText_.size());
  pathEnds_.assign(1, folderPath_.size());
}

void RealNames::Step(std::size_t index) {
  facts_ = details_.At(index);
  // The parent is the folder one level up; a depth the walk cannot have
  // given is taken as the deepest folder there is.
  std::size_t level = facts_.depth == 0 ? 1 : facts_.depth;
  if (level > textEnds_.size()) level = textEnds_.size();
  textEnds_.resize(level);
  pathEnds_.resize(level);
  folderText_.resize(textEnds_.back());
  folderPath_.resize(pathEnds_.back());

  const std::string_view text = paths_.At(index);
  const bool under = text.substr(0, folderText_.size()) == folderText_;
  const std::string_view ansiName = text.substr(under ? folderText_.size() : LastSegmentStart(text));
  if (facts_.realName.empty()) {
    name_ = decode_(ansiName);
  } else {
    name_.assign(facts_.realName);
  }
  path_ = folderPath_;
  AppendPathName(path_, name_);

  if (facts_.folder) {
    // The walk puts a separator after every folder's text: no name ends in
    // a backslash character.
    folderText_.assign(text);
    folderText_.push_back(kBackslash);
    folderPath_ = path_;
    textEnds_.push_back(folderText_.size());
    pathEnds_.push_back(folderPath_.size());
  }
}

}  // namespace korvane
