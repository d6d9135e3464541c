#include "win32/support/temp_folder_win32.hpp"

#include <windows.h>

#include <gtest/gtest.h>

#include "win32/support/code_page_win32.hpp"
#include "win32/support/files_win32.hpp"

namespace korvane::test {

TempFolder::TempFolder(const std::string& name) {
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  path_ = std::string(temp) + name + "-" + std::to_string(GetCurrentProcessId());
  // Process ids come back in a new Wine session: a run that crashed may have
  // left a folder of this name behind.
  RemoveTree(Widen(path_, CP_ACP));
  EXPECT_TRUE(CreateDirectoryA(path_.c_str(), nullptr)) << path_;
}

TempFolder::~TempFolder() { RemoveTree(Widen(path_, CP_ACP)); }

void TempFolder::AddFolder(const std::string& relative) const {
  EXPECT_TRUE(CreateDirectoryA((path_ + "\\" + relative).c_str(), nullptr)) << relative;
}

void TempFolder::AddFile(const std::string& relative) const {
  const HANDLE file = CreateFileA((path_ + "\\" + relative).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  EXPECT_NE(file, INVALID_HANDLE_VALUE) << relative;
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
}

}  // namespace korvane::test
