#include "common/entry_details.hpp"

#include <algorithm>

namespace korvane {
namespace {

constexpr std::uint64_t kTicksPerSecond = 10'000'000;
constexpr std::uint64_t kSecondsMask = (std::uint64_t{1} << 35) - 1;
constexpr std::uint64_t kSizeMask = (std::uint64_t{1} << 40) - 1;  // this value: kept apart
constexpr std::uint32_t kDepthMask = (std::uint32_t{1} << 20) - 1;

template <typename Entries>
auto FindEntry(const Entries& entries, std::size_t index) {
  const auto found = std::lower_bound(entries.begin(), entries.end(), index,
                                      [](const auto& e, std::size_t entry) { return e.entry < entry; });
  return found != entries.end() && found->entry == index ? found : entries.end();
}

}  // namespace

void EntryDetails::BeginListing(std::size_t firstEntry, std::string_view startText, std::u16string_view startWide) {
  starts_.push_back(Start{firstEntry, std::string(startText), std::u16string(startWide)});
}

void EntryDetails::Append(const EntryFacts& facts) {
  if (count_ == blocks_.size() * kBlockRecords) blocks_.push_back(std::make_unique<Record[]>(kBlockRecords));
  const std::uint64_t seconds = std::min(facts.writeTime / kTicksPerSecond, kSecondsMask);
  const std::uint32_t depth = std::min(facts.depth, kDepthMask);
  const std::uint64_t size = facts.folder ? 0 : facts.size;
  const std::uint64_t keptSize = std::min(size, kSizeMask);
  if (keptSize == kSizeMask) largeSizes_.push_back(LargeSize{count_, size});
  Record& record = blocks_[count_ / kBlockRecords][count_ % kBlockRecords];
  record.sizeLow = static_cast<std::uint32_t>(keptSize);
  record.sizeHighSecondsLow = static_cast<std::uint32_t>(keptSize >> 32) | static_cast<std::uint32_t>(seconds << 8);
  record.secondsHighKindDepth =
      static_cast<std::uint32_t>(seconds >> 24) | (facts.folder ? 1u << 11 : 0u) | (depth << 12);
  if (!facts.realName.empty()) {
    names_.push_back(Name{count_, nameChars_.size(), facts.realName.size()});
    nameChars_.append(facts.realName);
  }
  ++count_;
}

EntryFacts EntryDetails::At(std::size_t index) const noexcept {
  EntryFacts facts;
  if (index >= count_) return facts;
  const Record& record = blocks_[index / kBlockRecords][index % kBlockRecords];
  facts.folder = (record.secondsHighKindDepth & (1u << 11)) != 0;
  facts.depth = record.secondsHighKindDepth >> 12;
  facts.size = record.sizeLow | (std::uint64_t{record.sizeHighSecondsLow & 0xFF} << 32);
  if (facts.size == kSizeMask) {
    const auto large = FindEntry(largeSizes_, index);
    if (large != largeSizes_.end()) facts.size = large->size;
  }
  const std::uint64_t seconds =
      (record.sizeHighSecondsLow >> 8) | (std::uint64_t{record.secondsHighKindDepth & 0x7FF} << 24);
  facts.writeTime = seconds * kTicksPerSecond;
  const auto name = FindEntry(names_, index);
  if (name != names_.end()) facts.realName = std::u16string_view(nameChars_).substr(name->offset, name->length);
  return facts;
}

const EntryDetails::Start* EntryDetails::StartOf(std::size_t index) const noexcept {
  const auto after = std::upper_bound(starts_.begin(), starts_.end(), index,
                                      [](std::size_t entry, const Start& s) { return entry < s.firstEntry; });
  if (after == starts_.begin()) return nullptr;
  return &*(after - 1);
}

std::size_t EntryDetails::MemoryBytes() const noexcept {
  std::size_t bytes = blocks_.size() * kBlockRecords * sizeof(Record) + blocks_.capacity() * sizeof(blocks_[0]);
  bytes += largeSizes_.capacity() * sizeof(LargeSize);
  bytes += names_.capacity() * sizeof(Name) + nameChars_.capacity() * sizeof(char16_t);
  for (const Start& start : starts_) bytes += sizeof start + start.text.capacity() + start.wide.capacity() * 2;
  return bytes;
}

}  // namespace korvane
