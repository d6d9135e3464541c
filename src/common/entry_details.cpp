#include "common/entry_details.hpp"

#include <algorithm>

namespace korvane {
namespace {

constexpr std::uint64_t kTicksPerSecond = 10'000'000;
constexpr int kDepthBits = 23;
constexpr std::uint64_t kDepthMask = (std::uint64_t{1} << kDepthBits) - 1;
constexpr std::uint64_t kSecondsMask = (std::uint64_t{1} << 40) - 1;  // past the year 36,000

}  // namespace

void EntryDetails::BeginListing(std::size_t firstEntry, std::string_view startText, std::u16string_view startWide) {
  starts_.push_back(Start{firstEntry, std::string(startText), std::u16string(startWide)});
}

void EntryDetails::Append(const EntryFacts& facts) {
  const std::uint64_t seconds = std::min(facts.writeTime / kTicksPerSecond, kSecondsMask);
  const std::uint64_t depth = std::min<std::uint64_t>(facts.depth, kDepthMask);
  records_.push_back(
      Record{facts.folder ? 0 : facts.size, (seconds << (kDepthBits + 1)) | (depth << 1) | (facts.folder ? 1u : 0u)});
  if (!facts.realName.empty()) {
    names_.push_back(Name{records_.size() - 1, nameChars_.size(), facts.realName.size()});
    nameChars_.append(facts.realName);
  }
}

EntryFacts EntryDetails::At(std::size_t index) const noexcept {
  EntryFacts facts;
  if (index >= records_.size()) return facts;
  const Record& record = records_[index];
  facts.folder = (record.packed & 1) != 0;
  facts.depth = static_cast<std::uint32_t>((record.packed >> 1) & kDepthMask);
  facts.size = record.size;
  facts.writeTime = (record.packed >> (kDepthBits + 1)) * kTicksPerSecond;
  const auto name = std::lower_bound(names_.begin(), names_.end(), index,
                                     [](const Name& n, std::size_t entry) { return n.entry < entry; });
  if (name != names_.end() && name->entry == index) {
    facts.realName = std::u16string_view(nameChars_).substr(name->offset, name->length);
  }
  return facts;
}

const EntryDetails::Start* EntryDetails::StartOf(std::size_t index) const noexcept {
  const auto after = std::upper_bound(starts_.begin(), starts_.end(), index,
                                      [](std::size_t entry, const Start& s) { return entry < s.firstEntry; });
  if (after == starts_.begin()) return nullptr;
  return &*(after - 1);
}

std::size_t EntryDetails::MemoryBytes() const noexcept {
  // A deque's chunks are 512 bytes, plus its map of chunk pointers.
  constexpr std::size_t kChunk = 512 / sizeof(Record);
  const std::size_t chunks = (records_.size() + kChunk - 1) / kChunk + 1;
  std::size_t bytes = chunks * 512 + chunks * sizeof(void*);
  bytes += names_.capacity() * sizeof(Name) + nameChars_.capacity() * sizeof(char16_t);
  for (const Start& start : starts_) bytes += sizeof start + start.text.capacity() + start.wide.capacity() * 2;
  return bytes;
}

}  // namespace korvane
