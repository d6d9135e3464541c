#pragma once
// Reads a fuzz input front to back in a fixed layout, so that a kept input
// can be written by hand: each field takes the next bytes, least significant
// first, and a field past the end of the input reads as zero.
#include <cstddef>
#include <cstdint>
#include <string>

namespace korvane::fuzz {

class FuzzBytes {
 public:
  FuzzBytes(const std::uint8_t* data, std::size_t size) noexcept : data_(data), size_(size) {}

  std::uint8_t U8() noexcept { return at_ < size_ ? data_[at_++] : 0; }
  std::uint16_t U16() noexcept { return static_cast<std::uint16_t>(U8() | U8() << 8); }
  std::uint32_t U32() noexcept { return static_cast<std::uint32_t>(U16()) | static_cast<std::uint32_t>(U16()) << 16; }
  bool Bit(std::uint8_t bits, int bit) const noexcept { return (bits >> bit & 1) != 0; }

  // A length byte, then that many bytes (fewer when the input ends).
  std::string Text() {
    const std::size_t length = U8();
    std::string text;
    while (text.size() < length && at_ < size_) text += static_cast<char>(data_[at_++]);
    return text;
  }

  bool AtEnd() const noexcept { return at_ >= size_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

}  // namespace korvane::fuzz
