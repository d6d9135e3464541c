#pragma once
// EntryDetails: what the listing knows of each PathList entry beyond its ANSI
// path, kept beside PathList at the same positions: whether it is a folder,
// its depth beneath the listed folder, its size and last write, and its real
// UTF-16 name where the ANSI form lost something (so only a few entries pay
// for a name). Each listing also records the folder it started from, in
// UTF-16 when the system handed it over so.
//
// From these the real full path of every entry can be rebuilt in one pass
// (entries come depth first, so an entry's parent is the last entry before it
// one level up); see RealNameCursor.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {

// One entry as the folder search reported it.
struct EntryFacts {
  bool folder = false;
  std::uint32_t depth = 1;       // 1 for an entry of the listed folder itself
  std::uint64_t size = 0;        // bytes; 0 for a folder
  std::uint64_t writeTime = 0;   // last write, 100 ns units since 1601-01-01 UTC
  std::u16string_view realName;  // empty when the ANSI name is the real one
};

class EntryDetails {
 public:
  // A listing starts: its entries are appended from position firstEntry on.
  // startText is the walk's ANSI text of the folder (ending in a backslash by
  // its last byte); startWide the same folder in UTF-16 when the system
  // handed it over (empty: the ANSI text is exact).
  void BeginListing(std::size_t firstEntry, std::string_view startText, std::u16string_view startWide);

  // The facts of the next entry (the one PathList just appended).
  void Append(const EntryFacts& facts);

  std::size_t Count() const noexcept { return count_; }

  // The facts of the entry at a 0-based position; default facts past the end.
  EntryFacts At(std::size_t index) const noexcept;

  // The listing that entry index belongs to: the folder it started from.
  struct Start {
    std::size_t firstEntry = 0;
    std::string text;
    std::u16string wide;
  };
  // Null when no listing holds index.
  const Start* StartOf(std::size_t index) const noexcept;

  // Bytes held, for the memory figures of the benchmarks.
  std::size_t MemoryBytes() const noexcept;

 private:
  // 12 bytes an entry: the size in 40 bits (a terabyte; larger ones are
  // kept apart), the write time to the second (what is shown) in 35 bits
  // (until the year 2690), the kind, and the depth in 20 bits.
  struct Record {
    std::uint32_t sizeLow;
    std::uint32_t sizeHighSecondsLow;    // size bits 32-39, seconds bits 0-23
    std::uint32_t secondsHighKindDepth;  // seconds bits 24-34, folder, depth
  };
  struct Name {
    std::size_t entry;
    std::size_t offset;
    std::size_t length;
  };
  struct LargeSize {
    std::size_t entry;
    std::uint64_t size;
  };
  // Blocks of fixed size, never moved: no doubling, no copying of what is there.
  static constexpr std::size_t kBlockRecords = 4096;

  std::vector<std::unique_ptr<Record[]>> blocks_;
  std::size_t count_ = 0;
  std::vector<LargeSize> largeSizes_;  // sizes past 40 bits, in order
  std::vector<Name> names_;            // only entries whose ANSI name lost something, in order
  std::u16string nameChars_;
  std::vector<Start> starts_;
};

}  // namespace korvane
