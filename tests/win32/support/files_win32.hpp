#pragma once
// Files for the Win32 tests, through the system's own file functions (ANSI
// names, or UTF-16 ones): whole-file reads and writes, and removing a tree.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvane::test {

// Reads the rest of file into bytes and closes it; false, with bytes empty,
// when file is INVALID_HANDLE_VALUE.
inline bool ReadAndClose(HANDLE file, std::string& bytes) {
  bytes.clear();
  if (file == INVALID_HANDLE_VALUE) return false;
  char piece[65536];
  DWORD read = 0;
  while (ReadFile(file, piece, sizeof piece, &read, nullptr) && read > 0) bytes.append(piece, read);
  CloseHandle(file);
  return true;
}

// The file's bytes; false when it cannot be opened.
inline bool ReadWholeFile(const std::string& ansiName, std::string& bytes) {
  return ReadAndClose(CreateFileA(ansiName.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr),
                      bytes);
}
inline bool ReadWholeFile(const std::wstring& name, std::string& bytes) {
  return ReadAndClose(CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr),
                      bytes);
}

// Writes bytes to file, which it closes; the test fails when file is
// INVALID_HANDLE_VALUE or the write falls short.
inline void WriteAndClose(HANDLE file, const std::string& bytes) {
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << GetLastError();
  DWORD written = 0;
  EXPECT_TRUE(WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
  EXPECT_EQ(written, bytes.size());
  CloseHandle(file);
}

// Makes or overwrites the file with bytes.
inline void WriteWholeFile(const std::string& ansiName, const std::string& bytes) {
  WriteAndClose(CreateFileA(ansiName.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr),
                bytes);
}
inline void WriteWholeFile(const std::wstring& name, const std::string& bytes) {
  WriteAndClose(CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr),
                bytes);
}

// Removes path, a file or a folder with everything beneath it, read-only
// entries too; a path that is not there is no failure.
inline void RemoveTree(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return;
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    DeleteFileW(path.c_str());
    return;
  }
  std::vector<std::wstring> names;  // all of them first: the folder changes as they go
  WIN32_FIND_DATAW data;
  const HANDLE search = FindFirstFileW((path + L"\\*").c_str(), &data);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = data.cFileName;
      if (name != L"." && name != L"..") names.push_back(name);
    } while (FindNextFileW(search, &data));
    FindClose(search);
  }
  for (const std::wstring& name : names) RemoveTree(path + L"\\" + name);
  RemoveDirectoryW(path.c_str());
}

}  // namespace korvane::test
