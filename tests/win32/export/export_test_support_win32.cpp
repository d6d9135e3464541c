#include "win32/export/export_test_support_win32.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "win32/support/code_page_win32.hpp"

namespace korvane::test {
namespace {

constexpr wchar_t kUserShellFolders[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";

HKEY OpenUserShellFolders() {
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kUserShellFolders, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, &key),
            ERROR_SUCCESS);
  return key;
}

constexpr wchar_t kScratchPrefix[] = L"korvane-export-";

// A desktop still pointing into a scratch folder was left by a run that was
// killed: the prefix's own desktop comes back before any test runs.
class LeftoverRedirectRepair : public testing::Environment {
 public:
  void SetUp() override {
    const HKEY key = OpenUserShellFolders();
    wchar_t value[1024] = {};
    DWORD size = sizeof value - sizeof(wchar_t);
    if (RegQueryValueExW(key, L"Desktop", nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size) == ERROR_SUCCESS &&
        std::wstring(value).find(kScratchPrefix) != std::wstring::npos) {
      const std::wstring standard = L"%USERPROFILE%\\Desktop";
      RegSetValueExW(key, L"Desktop", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(standard.c_str()),
                     static_cast<DWORD>((standard.size() + 1) * sizeof(wchar_t)));
    }
    RegCloseKey(key);
  }
};
testing::Environment* const g_repair = testing::AddGlobalTestEnvironment(new LeftoverRedirectRepair);

}  // namespace

std::string Gbk(const std::wstring& wide) { return Narrow(wide, 936); }

std::string EnvironmentValue(const char* name) {
  char value[512] = {};
  const DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
  return length > 0 && length < sizeof value ? std::string(value, length) : std::string();
}

ScratchFolder::ScratchFolder() {
  static unsigned counter = 0;
  wchar_t temp[MAX_PATH + 1] = {};
  const DWORD length = GetTempPathW(MAX_PATH + 1, temp);
  EXPECT_GT(length, 0u);
  path_ = std::wstring(temp, length) + kScratchPrefix + std::to_wstring(GetCurrentProcessId()) + L"-" +
          std::to_wstring(++counter);
  RemoveTree(path_);
  EXPECT_TRUE(CreateDirectoryW(path_.c_str(), nullptr)) << GetLastError();
}

ScratchFolder::~ScratchFolder() { RemoveTree(path_); }

ShellFolderRedirect::ShellFolderRedirect(const wchar_t* value, const std::wstring& path) : value_(value) {
  const HKEY key = OpenUserShellFolders();
  DWORD size = 0;
  if (RegQueryValueExW(key, value, nullptr, &oldType_, nullptr, &size) == ERROR_SUCCESS) {
    old_.resize(size);
    hadOld_ = RegQueryValueExW(key, value, nullptr, &oldType_, old_.data(), &size) == ERROR_SUCCESS;
  }

  EXPECT_EQ(RegSetValueExW(key, value, 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                           static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t))),
            ERROR_SUCCESS);
  RegCloseKey(key);
}

ShellFolderRedirect::~ShellFolderRedirect() {
  const HKEY key = OpenUserShellFolders();
  if (hadOld_) {
    RegSetValueExW(key, value_.c_str(), 0, oldType_, old_.data(), static_cast<DWORD>(old_.size()));
  } else {
    RegDeleteValueW(key, value_.c_str());
  }
  RegCloseKey(key);
}

std::vector<std::wstring> FolderEntries(const std::wstring& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(name);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace korvane::test
