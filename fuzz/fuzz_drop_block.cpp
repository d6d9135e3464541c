// A DROPFILES block made from the input, ANSI or wide, served to the drop
// hook's delivery through a stand-in for the shell that reads the block
// plainly and copies short or not at all where the input says: the paths
// delivered must be the plain reading's, each whole, once, in order, with
// unreadable and empty ones passed over, and none after the receiver is gone.
//
// Input layout (fuzz_bytes.hpp): flags (bit 0 wide, 1 pFiles given as a u16
// that follows, else a gap byte follows and the list starts after it; 2 no
// zero unit ends the list, 3 the last path has no terminator), path count
// (u8, up to 7), per path its length (u16, below 1200) and a seed byte for
// its units, a count of bytes after the list (u8, up to 7), items the shell
// counts beyond the list (u8, up to 2), the delivery after which the
// receiver is gone (u8; 255: never), then per item how the shell answers
// (u8: 1 unreadable, 2 a short copy whose length, a u16, follows, else whole).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "drop/dropped_paths.hpp"
#include "fuzz_bytes.hpp"
#include "reference/drop_block_reference.hpp"

namespace {

using korvane::fuzz::FuzzBytes;

constexpr std::size_t kHeaderSize = 20;

void PutDword(std::vector<std::uint8_t>& block, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) block[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void PutUnit(std::vector<std::uint8_t>& block, bool wide, std::uint16_t unit) {
  block.push_back(static_cast<std::uint8_t>(unit));
  if (wide) block.push_back(static_cast<std::uint8_t>(unit >> 8));
}

std::vector<std::uint8_t> MakeBlock(FuzzBytes& input) {
  std::vector<std::uint8_t> block(kHeaderSize, 0xCC);  // the drop point and fNC are not read
  const std::uint8_t flags = input.U8();
  const bool wide = input.Bit(flags, 0);
  PutDword(block, 16, wide ? 1 : 0);
  std::uint32_t pFiles = 0;
  if (input.Bit(flags, 1)) {
    pFiles = input.U16();
  } else {
    const std::uint8_t gap = input.U8();
    block.insert(block.end(), gap, 0x47);
    pFiles = static_cast<std::uint32_t>(block.size());
  }
  PutDword(block, 0, pFiles);
  const int count = input.U8() % 8;
  for (int p = 0; p < count; ++p) {
    const std::size_t length = input.U16() % 1200;
    const std::uint8_t seed = input.U8();
    for (std::size_t j = 0; j < length; ++j) {
      // Never zero; ANSI bytes above 0x80 and 0x5C, wide units of any plane.
      const auto unit = wide ? static_cast<std::uint16_t>(1 + (seed * 257u + j * 4099u) % 0xFFFF)
                             : static_cast<std::uint16_t>(1 + (seed + j * 37u) % 255);
      PutUnit(block, wide, unit);
    }
    if (p + 1 < count || !input.Bit(flags, 3)) PutUnit(block, wide, 0);
  }
  if (!input.Bit(flags, 2)) PutUnit(block, wide, 0);
  block.insert(block.end(), input.U8() % 8, 0xA5);
  return block;
}

// The ANSI and the UTF-16 form of a path, as the shell converts one into the
// other; here by a stand-in conversion that keeps every unit non-zero and
// lets the two lengths differ.
std::string AnsiForm(const std::u16string& units, bool wide) {
  std::string ansi;
  for (const char16_t unit : units) {
    if (!wide || unit < 0x80) {
      ansi += static_cast<char>(unit);
    } else {
      ansi += static_cast<char>(0x81 + (unit >> 8) % 0x7E);
      ansi += static_cast<char>(0x40 + (unit & 0x3F));
    }
  }
  return ansi;
}

std::wstring WideForm(const std::u16string& units) { return std::wstring(units.begin(), units.end()); }

enum class Answer { Whole, Unreadable, Short };
struct ItemAnswer {
  Answer answer = Answer::Whole;
  std::size_t shortLength = 0;
};

// Copies like the shell: at most size units with the terminator, never more
// than the answer allows; returns the units before the terminator.
template <typename Unit, typename Units>
std::uint32_t CopyUnits(const Units& units, std::size_t limit, Unit* buffer, std::uint32_t size) {
  if (size == 0) return 0;
  const std::size_t n = std::min({units.size(), limit, std::size_t{size} - 1});
  std::copy_n(units.begin(), n, buffer);
  buffer[n] = 0;
  return static_cast<std::uint32_t>(n);
}

class StandInShell final : public korvane::DroppedItems {
 public:
  StandInShell(const korvane::reference::DropBlockReading& reading, std::uint32_t count,
               const std::vector<ItemAnswer>& answers)
      : count_(count), answers_(answers) {
    for (const std::u16string& path : reading.paths) {
      ansi_.push_back(AnsiForm(path, reading.wide));
      wide_.push_back(WideForm(path));
    }
  }
  std::uint32_t Count() override { return count_; }
  std::uint32_t AnsiLength(std::uint32_t index) override { return Readable(index) ? Size(ansi_[index]) : 0; }
  std::uint32_t CopyAnsi(std::uint32_t index, char* buffer, std::uint32_t size) override {
    return CopyUnits(Readable(index) ? ansi_[index] : std::string(), Limit(index), buffer, size);
  }
  std::uint32_t WideLength(std::uint32_t index) override { return Readable(index) ? Size(wide_[index]) : 0; }
  std::uint32_t CopyWide(std::uint32_t index, wchar_t* buffer, std::uint32_t size) override {
    return CopyUnits(Readable(index) ? wide_[index] : std::wstring(), Limit(index), buffer, size);
  }

 private:
  template <typename Units>
  static std::uint32_t Size(const Units& units) {
    return static_cast<std::uint32_t>(units.size());
  }
  bool Readable(std::uint32_t index) const {
    if (index >= count_) {
      std::fprintf(stderr, "item %u asked of a drop of %u\n", index, count_);
      std::abort();
    }
    return index < ansi_.size() && answers_[index].answer != Answer::Unreadable;
  }
  std::size_t Limit(std::uint32_t index) const {
    return answers_[index].answer == Answer::Short ? answers_[index].shortLength : SIZE_MAX;
  }

  std::uint32_t count_;
  const std::vector<ItemAnswer>& answers_;
  std::vector<std::string> ansi_;
  std::vector<std::wstring> wide_;
};

struct Delivered {
  std::string path;
  std::wstring widePath;
  bool operator==(const Delivered& other) const { return path == other.path && widePath == other.widePath; }
};

// Takes paths until goneAfter of them have arrived; asked once more after
// that it refuses, asked twice it fails the run.
class Receiver final : public korvane::DroppedPathReceiver {
 public:
  explicit Receiver(std::size_t goneAfter) : goneAfter_(goneAfter) {}
  bool Receive(const korvane::Text& path, std::wstring_view widePath) override {
    if (received.size() >= goneAfter_) {
      if (++askedWhenGone > 1) {
        std::fprintf(stderr, "a path handed on after the receiver was gone\n");
        std::abort();
      }
      return false;
    }
    received.push_back({path, std::wstring(widePath)});
    return true;
  }
  std::vector<Delivered> received;
  int askedWhenGone = 0;

 private:
  std::size_t goneAfter_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzBytes input(data, size);
  const std::vector<std::uint8_t> block = MakeBlock(input);
  const korvane::reference::DropBlockReading reading = korvane::reference::ReadDropBlock(block);
  const auto count = static_cast<std::uint32_t>(reading.paths.size() + input.U8() % 3);
  const std::uint8_t gone = input.U8();
  const std::size_t goneAfter = gone == 255 ? SIZE_MAX : gone;
  std::vector<ItemAnswer> answers(count);
  for (ItemAnswer& item : answers) {
    const std::uint8_t answer = input.U8();
    if (answer == 1) item.answer = Answer::Unreadable;
    if (answer == 2) {
      item.answer = Answer::Short;
      item.shortLength = input.U16();
    }
  }

  // What arrives: each readable item's paths as the shell copies them, the
  // empty ones passed over, until the receiver is gone.
  std::vector<Delivered> expected;
  for (std::size_t i = 0; i < reading.paths.size() && expected.size() < goneAfter; ++i) {
    if (answers[i].answer == Answer::Unreadable) continue;
    std::string path = AnsiForm(reading.paths[i], reading.wide);
    std::wstring widePath = WideForm(reading.paths[i]);
    if (answers[i].answer == Answer::Short) {
      path.resize(std::min(path.size(), answers[i].shortLength));
      widePath.resize(std::min(widePath.size(), answers[i].shortLength));
    }
    if (!path.empty()) expected.push_back({path, widePath});
  }

  StandInShell shell(reading, count, answers);
  Receiver receiver(goneAfter);
  korvane::DeliverDroppedPaths(shell, receiver);
  if (receiver.received != expected) {
    std::fprintf(stderr, "%zu paths delivered, %zu expected (%s block of %zu paths)\n", receiver.received.size(),
                 expected.size(), reading.wide ? "wide" : "ANSI", reading.paths.size());
    for (std::size_t i = 0; i < std::max(expected.size(), receiver.received.size()); ++i) {
      std::fprintf(stderr, "  %zu: %zu bytes delivered, %zu expected\n", i,
                   i < receiver.received.size() ? receiver.received[i].path.size() : 0,
                   i < expected.size() ? expected[i].path.size() : 0);
    }
    std::abort();
  }
  return 0;
}
