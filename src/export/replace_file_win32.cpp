#include "export/replace_file_win32.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>

#include "common/text_win32.hpp"
#include "common/unique_handles_win32.hpp"

namespace korvane {
namespace {

// WriteFile takes a 32-bit count; larger contents go in pieces.
constexpr std::size_t kMaxWrite = 1u << 30;
// Tries for a free temporary name, should one be left from an earlier run.
constexpr unsigned kTempNameTries = 100;

const ReplaceFileCalls kSystemCalls;
const ReplaceFileCalls* g_calls = &kSystemCalls;

// Removes the temporary file unless it was handed over.
class TempFileGuard {
 public:
  TempFileGuard() = default;
  TempFileGuard(const TempFileGuard&) = delete;
  TempFileGuard& operator=(const TempFileGuard&) = delete;
  ~TempFileGuard() {
    if (!name_.empty()) ::DeleteFileW(name_.c_str());
  }
  void Watch(const std::wstring& name) { name_ = name; }
  void Release() { name_.clear(); }

 private:
  std::wstring name_;
};

// The "\\?\" form of a UTF-16 path, made absolute; empty when it has none.
std::wstring LongFormOf(const std::wstring& path) {
  std::wstring full = FullPathName(path);
  if (full.empty() || !ToLongPathForm(full)) return std::wstring();
  return full;
}

std::wstring WithTemporarySuffix(const std::wstring& path, unsigned attempt) {
  if (path.empty()) return path;
  // Plain ASCII, made with the narrow snprintf: the wide printf family would
  // bring imports that Windows XP's msvcrt lacks.
  char suffix[40];
  std::snprintf(suffix, sizeof suffix, ".~%lx-%u.tmp", static_cast<unsigned long>(::GetCurrentProcessId()), attempt);
  return path + std::wstring(suffix, suffix + std::strlen(suffix));
}

// Creates the temporary file new: never opens one that is already there,
// which belongs to someone else or was left behind; tries the next name then.
UniqueFileHandle CreateTempFile(const std::wstring& target, std::wstring& tempName) {
  for (unsigned attempt = 0; attempt < kTempNameTries; ++attempt) {
    tempName = WithTemporarySuffix(target, attempt);
    if (tempName.empty()) break;
    UniqueFileHandle file(
        ::CreateFileW(tempName.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file) return file;
    const DWORD error = ::GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) break;
  }
  return UniqueFileHandle();
}

[[nodiscard]] bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const auto piece = static_cast<DWORD>(std::min(bytes.size(), kMaxWrite));
    DWORD written = 0;
    if (!g_calls->WriteFile(file, bytes.data(), piece, &written, nullptr) || written == 0 || written > piece)
      return false;
    bytes.remove_prefix(written);
  }
  return true;
}

// Errors of a move whose target another program holds open.
bool HeldByAnother(DWORD error) { return error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED; }

enum class MoveResult { kMoved, kHeld, kFailed };

// Moves source onto target, trying again while the target is held, for
// kHeldFileWaitMs in all.
MoveResult MoveIntoPlace(const std::wstring& source, const std::wstring& target) {
  const DWORD start = g_calls->GetTickCount();
  // Bounds the tries also where the clock stands still.
  const DWORD maxTries = kHeldFileWaitMs / kHeldFilePauseMs + 1;
  for (DWORD tries = 1;; ++tries) {
    if (g_calls->MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      return MoveResult::kMoved;
    if (!HeldByAnother(::GetLastError())) return MoveResult::kFailed;
    // Unsigned difference: right across the clock's wrap after 49.7 days.
    if (tries >= maxTries || g_calls->GetTickCount() - start >= kHeldFileWaitMs) return MoveResult::kHeld;
    g_calls->Sleep(kHeldFilePauseMs);
  }
}

bool SeekTo(HANDLE file, std::uint64_t offset) {
  LARGE_INTEGER to;
  to.QuadPart = static_cast<LONGLONG>(offset);
  return ::SetFilePointerEx(file, to, nullptr, FILE_BEGIN) != FALSE;
}

// Writes bytes into the existing file target itself, sharing it with the
// readers and writers that hold it. The file takes its new size first: a
// full disk, or a holder's mapped view that keeps it from shrinking, refuses
// that before a byte of the old content changes.
bool WriteInPlace(const std::wstring& target, std::string_view bytes) {
  UniqueFileHandle file(::CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  if (!SeekTo(file.get(), bytes.size()) || !::SetEndOfFile(file.get())) return false;
  if (!SeekTo(file.get(), 0) || !WriteAll(file.get(), bytes)) return false;
  return g_calls->FlushFileBuffers(file.get()) != FALSE;
}

bool ReplaceAt(const std::wstring& target, std::string_view bytes) {
  if (target.empty()) return false;
  // A read-only file is one its owner keeps from being changed. Windows'
  // MoveFileExW refuses to replace it, but not every implementation of the
  // call does (Wine replaces it), so the program asks first.
  // A folder in the file's place is never replaced either, and is not
  // waited for as if a program held it.
  const DWORD attributes = ::GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0)
    return false;

  TempFileGuard guard;  // declared first: the handle closes before the file goes
  std::wstring tempName;
  UniqueFileHandle file = CreateTempFile(target, tempName);
  if (!file) return false;
  guard.Watch(tempName);

  if (!WriteAll(file.get(), bytes)) return false;
  // The bytes reach the disk before the old file is given up.
  if (!g_calls->FlushFileBuffers(file.get())) return false;
  if (!::CloseHandle(file.release())) return false;
  switch (MoveIntoPlace(tempName, target)) {
    case MoveResult::kMoved:
      guard.Release();
      return true;
    case MoveResult::kHeld:
      // The guard removes the temporary file either way.
      return WriteInPlace(target, bytes);
    case MoveResult::kFailed:
      break;
  }
  return false;
}

}  // namespace

void SetReplaceFileCalls(const ReplaceFileCalls* calls) noexcept { g_calls = calls != nullptr ? calls : &kSystemCalls; }

std::wstring ExtendedLengthPath(const Text& name) { return LongFormOf(WidenAnsi(name)); }

std::wstring TemporaryNameFor(const Text& name, unsigned attempt) {
  return WithTemporarySuffix(ExtendedLengthPath(name), attempt);
}

bool ReplaceFileContent(const Text& name, std::string_view bytes) { return ReplaceAt(ExtendedLengthPath(name), bytes); }

bool ReplaceFileContent(const std::wstring& name, std::string_view bytes) { return ReplaceAt(LongFormOf(name), bytes); }

}  // namespace korvane
