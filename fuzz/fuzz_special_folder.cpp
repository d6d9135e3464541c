// The special folder lookup's buffer handling against its plain reading: the
// shell's 260-unit buffer as the shell may leave it (a path of any length up
// to the whole buffer, with or without a terminator), the temporary-files
// path that may need a larger buffer, and any bytes handed to the conversion
// (odd counts, no terminator, a converter that leaves no zero byte). Nothing
// may be read or written beyond a buffer (ASan), and the result must be the
// plain reading's.
//
// Input layout (fuzz_bytes.hpp): a mode byte (mod 3), then
//  0, the shell's buffer: flags (bit 0 the last unit written is a
//     backslash), the number of units written (u16, mod 261), the units
//     (u16 each; once the input ends, 'd');
//  1, the temporary-files path: the number of answers (u8, mod 6), per
//     answer flags (bit 0 fails, 1 ends in a backslash) and its length (u16,
//     mod 600), units 't';
//  2, the conversion: flags (bit 0 the converter leaves no zero byte), then
//     the rest of the input as the wide bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "export/special_folder_path.hpp"
#include "fuzz_bytes.hpp"
#include "reference/special_folder_reference.hpp"

namespace {

using korvane::fuzz::FuzzBytes;

std::vector<std::uint8_t> Bytes(const std::u16string& units) {
  std::vector<std::uint8_t> bytes;
  for (const char16_t unit : units) {
    bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  return bytes;
}

void Check(bool holds, const char* what, std::size_t got, std::size_t expected) {
  if (holds) return;
  std::fprintf(stderr, "%s: %zu bytes, expected %zu\n", what, got, expected);
  std::abort();
}

void ShellBuffer(FuzzBytes& input) {
  const std::uint8_t flags = input.U8();
  const std::size_t written = input.U16() % (korvane::kShellPathUnits + 1);
  std::u16string answer;
  while (answer.size() < written) answer += input.AtEnd() ? u'd' : static_cast<char16_t>(input.U16());
  if (input.Bit(flags, 0) && !answer.empty()) answer.back() = u'\\';
  answer.resize(korvane::kShellPathUnits, u'\0');  // the shell's buffer is zero-filled before the call

  // Exactly the buffer's size, so that ASan sees any unit read beyond it.
  std::vector<wchar_t> buffer(answer.begin(), answer.end());
  const korvane::ByteBuffer got = korvane::ShellFolderWidePath(buffer.data(), buffer.size());
  const std::vector<std::uint8_t> expected = Bytes(korvane::reference::ShellFolderPath(answer));
  Check(got == expected, "shell folder path", got.size(), expected.size());
}

void TempPath(FuzzBytes& input) {
  std::vector<korvane::reference::TempPathAnswer> answers(input.U8() % 6);
  for (auto& answer : answers) {
    const std::uint8_t flags = input.U8();
    answer.fails = input.Bit(flags, 0);
    answer.path.assign(input.U16() % 600, u't');
    if (input.Bit(flags, 1) && !answer.path.empty()) answer.path.back() = u'\\';
  }
  std::size_t asked = 0;
  // Answers like GetTempPathW; it may use the whole buffer it is given, so
  // its last unit is touched to show that the buffer is as large as said.
  const auto getTempPath = [&answers, &asked](std::uint32_t size, wchar_t* buffer) -> std::uint32_t {
    if (size > 0) buffer[size - 1] = 0;
    if (asked >= answers.size()) return 0;
    const auto& answer = answers[asked++];
    if (answer.fails) return 0;
    if (answer.path.size() + 1 > size) return static_cast<std::uint32_t>(answer.path.size() + 1);
    for (std::size_t i = 0; i < answer.path.size(); ++i) buffer[i] = answer.path[i];
    buffer[answer.path.size()] = 0;
    return static_cast<std::uint32_t>(answer.path.size());
  };
  const korvane::ByteBuffer got = korvane::TempFolderWidePath(getTempPath);
  const std::vector<std::uint8_t> expected = Bytes(korvane::reference::TempFolderPath(answers));
  Check(got == expected, "temporary-files path", got.size(), expected.size());
}

// A stand-in for the code-page conversion: one byte for a unit below 0x80,
// two non-zero bytes for any other.
std::string StandInConversion(const std::u16string& units) {
  std::string bytes;
  for (const char16_t unit : units) {
    if (unit < 0x80) {
      bytes += static_cast<char>(unit);
    } else {
      bytes += static_cast<char>(0x81 + (unit >> 8) % 0x7E);
      bytes += static_cast<char>(0x40 + (unit & 0x3F));
    }
  }
  return bytes;
}

void Conversion(FuzzBytes& input) {
  const bool leavesNoZero = input.Bit(input.U8(), 0);
  std::vector<std::uint8_t> wide;
  while (!input.AtEnd()) wide.push_back(input.U8());
  const korvane::ByteBuffer buffer(wide.begin(), wide.end());

  // Each call reads its zero-terminated input unit by unit, so a buffer
  // without a terminator shows as a read beyond it.
  const auto units = [](const wchar_t* text) {
    std::u16string read;
    for (; *text != 0; ++text) read += static_cast<char16_t>(*text);
    return read;
  };
  korvane::WideConversionCalls calls;
  calls.unitCount = [&units](const wchar_t* text) { return static_cast<int>(units(text).size()); };
  calls.convert = [&units, leavesNoZero](const wchar_t* text, char* bytes, int size) {
    const std::string converted = StandInConversion(units(text));
    const int needed = static_cast<int>(converted.size()) + 1;
    if (bytes == nullptr) return needed;
    if (size < needed) return 0;
    converted.copy(bytes, converted.size());
    bytes[converted.size()] = leavesNoZero ? 'Z' : '\0';
    return needed;
  };
  calls.byteCount = [](const char* bytes) {
    std::size_t count = 0;
    while (bytes[count] != 0) ++count;
    return count;
  };
  const korvane::Text got = korvane::ConvertWidePath(buffer, calls);
  const std::u16string text = korvane::reference::WideText(wide);
  const std::string expected = text.empty() ? "" : StandInConversion(text) + (leavesNoZero ? "Z" : "");
  Check(got == expected, "conversion", got.size(), expected.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzBytes input(data, size);
  switch (input.U8() % 3) {
    case 0:
      ShellBuffer(input);
      break;
    case 1:
      TempPath(input);
      break;
    default:
      Conversion(input);
      break;
  }
  return 0;
}
