// The drive facts behind the number of readers: a network drive, or a local
// one that says whether it seeks.
#include <windows.h>
#include <winioctl.h>

#include <algorithm>
#include <cwchar>
#include <optional>
#include <string>

#include "common/text_win32.hpp"
#include "common/unique_handles_win32.hpp"
#include "listing/full_path.hpp"
#include "listing/reader_count.hpp"
#include "listing/reader_threads.hpp"

namespace korvane {
namespace {

bool IsNetworkPath(std::wstring_view path) {
  if (StartsWith(path, L"\\\\?\\")) return StartsWith(path, L"\\\\?\\UNC\\");
  return StartsWith(path, L"\\\\") && !StartsWith(path, L"\\\\.\\");
}

// Asks the disk under the volume whether it seeks. The question is Windows
// 7's; an earlier system fails it, and so does a drive that does not tell:
// Unknown then. The volume is opened with no access at all, which the query
// needs none of, so no administrator rights are needed either.
DriveKind AskSeekPenalty(const std::wstring& mountPoint) {
  wchar_t volume[MAX_PATH] = {};
  if (!GetVolumeNameForVolumeMountPointW(mountPoint.c_str(), volume, MAX_PATH)) return DriveKind::Unknown;
  std::wstring device(volume);  // \\?\Volume{…}\: the volume itself has no trailing backslash
  if (!device.empty() && device.back() == L'\\') device.pop_back();
  const UniqueFileHandle handle(
      CreateFileW(device.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
  if (!handle) return DriveKind::Unknown;
  STORAGE_PROPERTY_QUERY query{};
  query.PropertyId = StorageDeviceSeekPenaltyProperty;
  query.QueryType = PropertyStandardQuery;
  DEVICE_SEEK_PENALTY_DESCRIPTOR answer{};
  DWORD bytes = 0;
  if (!DeviceIoControl(handle.get(), IOCTL_STORAGE_QUERY_PROPERTY, &query, sizeof query, &answer, sizeof answer, &bytes,
                       nullptr) ||
      bytes < sizeof answer) {
    return DriveKind::Unknown;
  }
  return answer.IncursSeekPenalty ? DriveKind::SeekPenalty : DriveKind::NoSeekPenalty;
}

DriveKind KindOfDrive(const std::wstring& given) {
  // The system would take a relative path for one on the boot volume.
  const std::optional<std::wstring> qualified = ResolveFullyQualified(given);
  const std::wstring path = qualified ? *qualified : FullPathName(given);
  if (IsNetworkPath(path)) return DriveKind::Remote;
  // The mount point the folder lies under (a drive's root, or a folder a
  // volume is mounted on), which may be as long as the path itself.
  std::wstring mountPoint(std::max<std::size_t>(path.size() + 2, MAX_PATH), L'\0');
  if (!GetVolumePathNameW(path.c_str(), mountPoint.data(), static_cast<DWORD>(mountPoint.size()))) {
    return DriveKind::Unknown;
  }
  mountPoint.resize(std::wcslen(mountPoint.c_str()));
  if (GetDriveTypeW(mountPoint.c_str()) == DRIVE_REMOTE || IsNetworkPath(mountPoint)) return DriveKind::Remote;
  return AskSeekPenalty(mountPoint);
}

}  // namespace

std::size_t ReadersForStart(const Text& path, std::wstring_view widePath) {
  const std::wstring wide = widePath.empty() ? WidenAnsi(path) : std::wstring(widePath);
  return ReadersForDrive(KindOfDrive(wide), ProcessorCount());
}

}  // namespace korvane
