#pragma once
// A 32-bit Korvane on 64-bit Windows (WOW64) is sent to SysWOW64 whenever it
// names %windir%\System32, through \\?\ paths too: a listing of System32, of
// %windir% or of the drive would show the 32-bit system files under the
// 64-bit folder's name and miss the real ones. The listing turns the
// redirection off around its own calls that open folders, and only there:
// DLL loading depends on it, so nothing that may load a DLL runs while it is
// off. The redirection is per thread: each thread that opens folders holds a
// NativeFileSystem of its own.
#include <string>

namespace korvane {

// Whether the process is a 32-bit one on 64-bit Windows with the functions
// that control the redirection (32-bit Windows XP has none of them). Binds
// them on the first call, so call it before anything that turns the
// redirection off.
[[nodiscard]] bool FileSystemRedirected() noexcept;

// While it lives, the calling thread's file-system calls reach the folders
// their paths name. Does nothing in a process that is not redirected, or
// when the system refuses.
class NativeFileSystem {
 public:
  NativeFileSystem() noexcept;
  ~NativeFileSystem();
  NativeFileSystem(const NativeFileSystem&) = delete;
  NativeFileSystem& operator=(const NativeFileSystem&) = delete;

 private:
  void* previous_ = nullptr;
  bool off_ = false;
};

// %windir%\Sysnative is how a redirected program names the real System32;
// it exists only while the redirection is on. folder is an absolute path in
// the \\?\ form, ending in a backslash; in a redirected process, a folder at or
// beneath %windir%\Sysnative is renamed to the same beneath
// %windir%\System32, which NativeFileSystem then reaches.
void TranslateSysnative(std::wstring& folder);

}  // namespace korvane
