#include "listing/full_path.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace korvane {
namespace {

std::string Narrow(const std::wstring& wide) { return std::string(wide.begin(), wide.end()); }

TEST(ResolveFullyQualified, KeepsNamesAsTheyAreAndResolvesDots) {
  struct Case {
    const wchar_t* in;
    std::optional<std::wstring> out;
  } cases[] = {
      // Trailing dots and spaces are part of the name.
      {L"D:\\data\\dotted.", L"D:\\data\\dotted."},
      {L"D:\\data\\spaced \\*", L"D:\\data\\spaced \\*"},
      {L"D:\\data\\dotted.\\\\*", L"D:\\data\\dotted.\\*"},
      {L"D:\\a..\\...\\b", L"D:\\a..\\...\\b"},
      // "." and ".." are resolved, never past the root.
      {L"C:\\a\\..\\b.", L"C:\\b."},
      {L"C:\\a\\.\\b\\.\\", L"C:\\a\\b\\"},
      {L"C:\\a\\b\\..", L"C:\\a"},
      {L"C:\\..\\..\\x", L"C:\\x"},
      {L"C:\\..", L"C:\\"},
      {L"D:\\", L"D:\\"},
      {L"D:/a//b/", L"D:\\a\\b\\"},
      {L"\\\\srv\\share\\..\\x. ", L"\\\\srv\\share\\x. "},
      {L"\\\\srv\\share", L"\\\\srv\\share\\"},
      {L"//srv/share/a", L"\\\\srv\\share\\a"},
      {L"\\\\.\\C:\\a\\..\\..\\b.", L"\\\\.\\C:\\b."},
      // The system takes \\?\ paths literally; so does this.
      {L"\\\\?\\D:\\a\\..\\b.", L"\\\\?\\D:\\a\\..\\b."},
      // Not fully qualified: left to the system.
      {L"a\\b.", std::nullopt},
      {L"D:a.", std::nullopt},
      {L"\\a.", std::nullopt},
      {L"D:", std::nullopt},
      {L"\\\\srv", std::nullopt},
      {L"\\\\srv\\", std::nullopt},
      {L"\\\\\\share", std::nullopt},
      {L"", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<std::wstring> got = ResolveFullyQualified(c.in);
    EXPECT_EQ(got, c.out) << Narrow(c.in) << " gave " << (got ? Narrow(*got) : "none");
  }
}

}  // namespace
}  // namespace korvane
