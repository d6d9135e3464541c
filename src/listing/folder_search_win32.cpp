// The folder search over FindFirstFileExW/FindNextFileW/FindClose on
// absolute \\?\ paths: every name is reached, and paths may be as long as the
// system allows (32,767 characters). Names are handed on in the ANSI code
// page.
#include "listing/folder_search_win32.hpp"

#include <windows.h>

#include <atomic>
#include <cstddef>
#include <cwchar>
#include <string>
#include <vector>

#include "common/optional_function_win32.hpp"
#include "common/text_win32.hpp"
#include "common/unique_handles_win32.hpp"
#include "listing/folder_search.hpp"
#include "listing/full_path.hpp"
#include "listing/native_file_system_win32.hpp"

namespace korvane {
namespace {

// The code page of the system's ANSI file functions, in which the names have
// always reached the path list. Korvane never switches those functions to
// the OEM code page, so it is the ANSI one.
constexpr UINT kNameCodePage = CP_ACP;

FindFirstFileExWFn* g_findFirstFileEx = &::FindFirstFileExW;
FindNextFileWFn* g_findNextFile = &::FindNextFileW;
// Vista and later; the 128-bit file id it gives (FileIdInfo) Windows 8 and later.
OptionalFunction<GetFileInformationByHandleExFn> g_getFileInformationEx("kernel32.dll", "GetFileInformationByHandleEx");
// Set once a system has refused FindExInfoBasic with FIND_FIRST_EX_LARGE_FETCH
// and taken the plain form: Windows XP and Vista know neither.
// Several readers search at once.
std::atomic<bool> g_plainSearchesOnly{false};

// Starts the search of pattern, asking for the least the walk needs (no short
// names) in large batches. A system older than Windows 7 refuses both with
// ERROR_INVALID_PARAMETER: the search is started again in the plain form,
// and when that works, every later search starts in it. A folder that fails
// both ways fails for its own reasons, and teaches nothing. error is the
// system's error when no search starts.
HANDLE StartSearch(const wchar_t* pattern, WIN32_FIND_DATAW& data, DWORD& error) {
  const NativeFileSystem native;
  if (!g_plainSearchesOnly) {
    const HANDLE search =
        g_findFirstFileEx(pattern, FindExInfoBasic, &data, FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    error = ::GetLastError();
    if (search != INVALID_HANDLE_VALUE || error != ERROR_INVALID_PARAMETER) return search;
  }
  const HANDLE search = g_findFirstFileEx(pattern, FindExInfoStandard, &data, FindExSearchNameMatch, nullptr, 0);
  error = ::GetLastError();
  if (search != INVALID_HANDLE_VALUE) g_plainSearchesOnly = true;
  return search;
}

// Whether a search that could not start names a folder that is there but
// could not be read. The errors of a path that names no folder are not:
// ERROR_FILE_NOT_FOUND (what a search finds in an empty drive root),
// ERROR_PATH_NOT_FOUND (a folder on the way, or the folder itself, missing),
// ERROR_DIRECTORY (the name is a file's), ERROR_INVALID_NAME and
// ERROR_BAD_PATHNAME (no such path can exist), ERROR_NOT_READY (a drive
// without its medium: nothing is there to read). Everything else is: no
// access rights, a share or network gone, a device error, a refusal.
bool FolderUnreadable(DWORD error) noexcept {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_DIRECTORY:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_NOT_READY:
      return false;
    default:
      return true;
  }
}

// Appends name in the ANSI code page, converted as the system converts the
// names its ANSI functions report: a character the code page cannot hold
// becomes its default character, "?". Plain ASCII is the same in every ANSI
// code page and is copied as it is.
// True when the ANSI form is exact: converted back it gives name again.
bool AppendAnsi(std::string& out, const wchar_t* name, std::size_t size) {
  bool ascii = true;
  for (std::size_t i = 0; i < size && ascii; ++i) ascii = name[i] < 0x80;
  if (ascii) {
    for (std::size_t i = 0; i < size; ++i) out.push_back(static_cast<char>(name[i]));
    return true;
  }
  // A name has at most MAX_PATH units, and no ANSI code page takes more than
  // three bytes for one (four for a surrogate pair).
  char buffer[MAX_PATH * 3];
  const int bytes = ::WideCharToMultiByte(kNameCodePage, 0, name, static_cast<int>(size), buffer,
                                          static_cast<int>(sizeof buffer), nullptr, nullptr);
  if (bytes <= 0) return false;
  out.append(buffer, static_cast<std::size_t>(bytes));
  // "?" for what the code page cannot hold, and near letters for a few
  // (ü for Ü): only the way back tells them from the real name.
  wchar_t back[MAX_PATH * 3];
  const int units = ::MultiByteToWideChar(kNameCodePage, 0, buffer, bytes, back, MAX_PATH * 3);
  return units == static_cast<int>(size) && std::wmemcmp(back, name, size) == 0;
}

// FILE_ID_INFO, as GetFileInformationByHandleEx fills it for FileIdInfo (18):
// the volume's 64-bit serial number and the 128-bit file id. The toolchain
// declares it only for Windows 8 builds.
struct FileIdInformation {
  ULONGLONG volume;
  BYTE id[16];
};
constexpr auto kFileIdInfo = static_cast<FILE_INFO_BY_HANDLE_CLASS>(18);

std::optional<FolderIdentity> IdentifyFolder(const wchar_t* path) {
  // Bound before the redirection goes off: binding may load a DLL.
  GetFileInformationByHandleExFn* const informationEx = g_getFileInformationEx.Address();
  UniqueFileHandle folder;
  {
    // Opening without FILE_FLAG_OPEN_REPARSE_POINT follows a link to its
    // target; FILE_FLAG_BACKUP_SEMANTICS lets a folder be opened at all.
    const NativeFileSystem native;
    folder.reset(::CreateFileW(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                               FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  }
  if (!folder) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(folder.get(), &info)) return std::nullopt;
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return std::nullopt;
  // The 128-bit id where the system has it: on ReFS the 64-bit index is not
  // promised unique. A file system that cannot tell it fails the call, for
  // every folder of its volume alike, so one volume never mixes the two.
  FileIdInformation id{};
  if (informationEx != nullptr && informationEx(folder.get(), kFileIdInfo, &id, sizeof id)) {
    FolderIdentity identity;
    identity.volume = id.volume;
    for (int i = 7; i >= 0; --i) identity.index = (identity.index << 8) | id.id[i];
    for (int i = 15; i >= 8; --i) identity.indexHigh = (identity.indexHigh << 8) | id.id[i];
    return identity;
  }
  FolderIdentity identity;
  identity.volume = info.dwVolumeSerialNumber;
  identity.index = (std::uint64_t{info.nFileIndexHigh} << 32) | std::uint64_t{info.nFileIndexLow};
  return identity;
}

struct StoredEntry {
  std::size_t name;  // offset into the ANSI names
  std::size_t nameSize;
  std::size_t wide;  // offset into the wide names (folders only)
  std::size_t wideSize;
  std::size_t real;  // offset into the real names (names the ANSI form lost)
  std::size_t realSize;
  bool folder;
  bool link;
  std::uint64_t size;
  std::uint64_t writeTime;
};

std::uint64_t Join(DWORD high, DWORD low) noexcept { return (std::uint64_t{high} << 32) | low; }

}  // namespace

struct FolderSearch::State {
  // The folder searched, in the long form and ending in a backslash: the
  // pattern is this and "*".
  std::wstring folder;
  std::string names;
  std::wstring wideNames;
  std::u16string realNames;
  std::vector<StoredEntry> entries;
  std::wstring scratch;
  WIN32_FIND_DATAW data;
  bool incomplete = false;  // the last read missed entries of a folder that is there

  void Clear() noexcept {
    names.clear();
    wideNames.clear();
    realNames.clear();
    entries.clear();
    incomplete = false;
  }

  void EntryPath(std::size_t index, std::wstring& out) const {
    const StoredEntry& entry = entries[index];
    out.clear();
    out.append(folder);
    out.append(wideNames, entry.wide, entry.wideSize);
  }

  bool Read() {
    Clear();
    scratch.assign(folder).push_back(L'*');
    DWORD error = ERROR_SUCCESS;
    const UniqueFindHandle search(StartSearch(scratch.c_str(), data, error));
    if (!search) {
      incomplete = FolderUnreadable(error);
      return false;
    }
    // A search already started reads on where it began: the redirection,
    // which acts when a path is opened, plays no part any more.
    do {
      Add();
    } while (g_findNextFile(search.get(), &data));
    // Its end, or a failure part-way (a network connection dropped), which
    // leaves the folder listed as far as it was read.
    incomplete = ::GetLastError() != ERROR_NO_MORE_FILES;
    return true;
  }

  void Add() {
    const wchar_t* name = data.cFileName;
    const std::size_t size = std::wcslen(name);
    StoredEntry entry{};
    entry.folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    entry.link = (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    entry.size = Join(data.nFileSizeHigh, data.nFileSizeLow);
    entry.writeTime = Join(data.ftLastWriteTime.dwHighDateTime, data.ftLastWriteTime.dwLowDateTime);
    entry.name = names.size();
    const bool exact = AppendAnsi(names, name, size);
    entry.nameSize = names.size() - entry.name;
    entry.real = realNames.size();
    if (!exact) {
      for (std::size_t i = 0; i < size; ++i) realNames.push_back(static_cast<char16_t>(name[i]));
      entry.realSize = size;
    }
    if (entry.folder) {  // only a folder is reached by its name later
      entry.wide = wideNames.size();
      entry.wideSize = size;
      wideNames.append(name, size);
    }
    entries.push_back(entry);
  }
};

FolderSearch::FolderSearch() noexcept = default;
FolderSearch::~FolderSearch() = default;
FolderSearch::FolderSearch(FolderSearch&&) noexcept = default;
FolderSearch& FolderSearch::operator=(FolderSearch&&) noexcept = default;

bool FolderSearch::ReadStart(const Text& path, std::wstring_view widePath) {
  if (!state_) state_ = std::make_unique<State>();
  State& s = *state_;
  s.Clear();
  // The pattern the ANSI search was given: the text, then "\*". A path in
  // the long form is taken literally, so it takes no second separator.
  std::wstring pattern = widePath.empty() ? WidenAnsi(path) : std::wstring(widePath);
  pattern.append(StartsWith(pattern, L"\\\\?\\") && pattern.back() == L'\\' ? L"*" : L"\\*");
  // A path given in full names the folder as it is; GetFullPathNameW would
  // trim a name's trailing dots and spaces and list a namesake instead.
  std::optional<std::wstring> full = ResolveFullyQualified(pattern);
  s.folder = full ? std::move(*full) : FullPathName(pattern);
  if (s.folder.size() < 2 || s.folder.back() != L'*' || s.folder[s.folder.size() - 2] != L'\\') return false;
  s.folder.pop_back();
  if (!ToLongPathForm(s.folder)) return false;
  TranslateSysnative(s.folder);
  return s.Read();
}

bool FolderSearch::ReadChild(const FolderSearch& parent, std::size_t index) {
  if (!state_) state_ = std::make_unique<State>();
  State& s = *state_;
  const State& p = *parent.state_;
  p.EntryPath(index, s.folder);
  s.folder.push_back(L'\\');
  return s.Read();
}

bool FolderSearch::ReadIncomplete() const noexcept { return state_ && state_->incomplete; }

std::size_t FolderSearch::Count() const noexcept { return state_ ? state_->entries.size() : 0; }

FolderEntry FolderSearch::Entry(std::size_t index) const noexcept {
  const StoredEntry& entry = state_->entries[index];
  return FolderEntry{std::string_view(state_->names).substr(entry.name, entry.nameSize),
                     entry.folder,
                     entry.link,
                     entry.size,
                     entry.writeTime,
                     std::u16string_view(state_->realNames).substr(entry.real, entry.realSize)};
}

std::optional<FolderIdentity> FolderSearch::Identity() const {
  if (!state_) return std::nullopt;
  return IdentifyFolder(state_->folder.c_str());
}

std::optional<FolderIdentity> FolderSearch::EntryIdentity(std::size_t index) const {
  std::wstring path;
  state_->EntryPath(index, path);
  return IdentifyFolder(path.c_str());
}

std::size_t FolderSearch::MemoryBytes() const noexcept {
  if (!state_) return 0;
  const State& s = *state_;
  return s.names.capacity() + s.wideNames.capacity() * sizeof(wchar_t) + s.realNames.capacity() * sizeof(char16_t) +
         s.entries.capacity() * sizeof(StoredEntry);
}

void FolderSearch::Close() noexcept {
  if (state_) state_->Clear();
}

void FolderSearch::WantSizesAndTimes(bool /*wanted*/) {}  // always there

void OverrideFindFirstFileEx(FindFirstFileExWFn* replacement) noexcept {
  g_findFirstFileEx = replacement != nullptr ? replacement : &::FindFirstFileExW;
  g_plainSearchesOnly = false;
}

void OverrideFindNextFile(FindNextFileWFn* replacement) noexcept {
  g_findNextFile = replacement != nullptr ? replacement : &::FindNextFileW;
}

void OverrideGetFileInformationByHandleEx(GetFileInformationByHandleExFn* replacement, bool present) noexcept {
  if (!present) {
    g_getFileInformationEx.OverrideAbsent();
  } else if (replacement != nullptr) {
    g_getFileInformationEx.Override(replacement);
  } else {
    g_getFileInformationEx.Reset();
  }
}

}  // namespace korvane
