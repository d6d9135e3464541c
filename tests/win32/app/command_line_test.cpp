// The folders named on the command line, split by the system's own rules
// (CommandLineToArgvW) under Wine, which splits as Windows does.
#include "app/command_line_win32.hpp"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvane {
namespace {

TEST(CommandLineFolders, QuotedFoldersEndingInABackslashKeepIt) {
  struct Case {
    const wchar_t* commandLine;
    std::vector<std::wstring> folders;
  } cases[] = {
      {L"korvane.exe", {}},
      {L"korvane.exe D:\\ E:\\x", {L"D:\\", L"E:\\x"}},
      // A drive root or a folder with its closing backslash, quoted: the
      // backslash escapes the quote, the argument arrives as D:".
      {L"korvane.exe \"D:\\\"", {L"D:\\"}},
      {L"\"C:\\Program Files\\korvane.exe\" \"D:\\资料 2024\\\"", {L"D:\\资料 2024\\"}},
      {L"korvane.exe \"D:\\\\\" \"E:\\备份\"", {L"D:\\", L"E:\\备份"}},
      {L"korvane.exe \"D:\\a b\" E:\\", {L"D:\\a b", L"E:\\"}},
      {L"korvane.exe \"\"", {}},
  };
  for (const Case& c : cases) {
    std::vector<std::wstring> wide;
    std::vector<Text> ansi;
    for (const DroppedFolder& folder : CommandLineFolders(c.commandLine)) {
      wide.push_back(folder.widePath);
      ansi.push_back(folder.path);
    }
    EXPECT_EQ(wide, c.folders) << ansi.size();
    std::vector<Text> expectedAnsi;
    for (const std::wstring& folder : c.folders) {
      const int size = WideCharToMultiByte(CP_ACP, 0, folder.c_str(), -1, nullptr, 0, nullptr, nullptr);
      Text text(static_cast<std::size_t>(size), '\0');
      WideCharToMultiByte(CP_ACP, 0, folder.c_str(), -1, text.data(), size, nullptr, nullptr);
      text.resize(static_cast<std::size_t>(size) - 1);
      expectedAnsi.push_back(text);
    }
    EXPECT_EQ(ansi, expectedAnsi);
  }
}

}  // namespace
}  // namespace korvane
