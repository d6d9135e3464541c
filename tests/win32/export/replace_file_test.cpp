// Replacing the export file: the old file stays whole unless every byte of
// the new one was written, flushed and moved into place; a file at the
// temporary name is neither opened nor in the way; a name that fits MAX_PATH
// is written although the temporary name is longer; and an old file that
// another program holds is waited for, then written in place where it can
// be, a real second process holding it each way.
#include "export/replace_file_win32.hpp"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "win32/export/export_test_support_win32.hpp"

namespace korvane {
namespace {

using test::FolderEntries;
using test::Gbk;
using test::ReadWholeFile;
using test::ScratchFolder;

// Whole-file reads and writes on "\\?\" paths, which have no length limit.
std::wstring Extended(const std::wstring& path) { return L"\\\\?\\" + path; }

void WriteAll(const std::wstring& path, const std::string& bytes) { test::WriteWholeFile(Extended(path), bytes); }

const std::wstring kFileName = L"目录生成.txt";
const std::string kOld = "old export\r\n----kept whole";
const std::string kNew = std::string("----新\r\n--------") + std::string(5000, 'n');

// Stand-ins for the calls that can fail half-way.
BOOL WINAPI FailingWrite(HANDLE, LPCVOID, DWORD, LPDWORD written, LPOVERLAPPED) {
  *written = 0;
  SetLastError(ERROR_DISK_FULL);
  return FALSE;
}
// Writes the first half, then the disk is full.
BOOL WINAPI WriteHalfThenFail(HANDLE file, LPCVOID data, DWORD size, LPDWORD written, LPOVERLAPPED) {
  static bool wrote = false;
  if (!wrote) {
    wrote = true;
    return WriteFile(file, data, size / 2, written, nullptr);
  }
  wrote = false;
  return FailingWrite(file, data, size, written, nullptr);
}
BOOL WINAPI WriteNothingButSucceed(HANDLE, LPCVOID, DWORD, LPDWORD written, LPOVERLAPPED) {
  *written = 0;
  return TRUE;
}
// Takes at most 1000 bytes per call, as a write may: the rest must follow.
BOOL WINAPI WriteInShortPieces(HANDLE file, LPCVOID data, DWORD size, LPDWORD written, LPOVERLAPPED) {
  return WriteFile(file, data, size < 1000 ? size : 1000, written, nullptr);
}
BOOL WINAPI FailingFlush(HANDLE) {
  SetLastError(ERROR_DISK_FULL);
  return FALSE;
}
// A move that fails for good: no one holds the file, so nothing is retried.
BOOL WINAPI FailingMove(LPCWSTR, LPCWSTR, DWORD) {
  SetLastError(ERROR_WRITE_PROTECT);
  return FALSE;
}

class FileReplacement : public testing::Test {
 protected:
  void TearDown() override { SetReplaceFileCalls(nullptr); }

  std::wstring Target() const { return scratch_.Path() + L"\\" + kFileName; }
  Text AnsiTarget() const { return Gbk(Target()); }
  // Replaces the target's content with bytes, through calls.
  bool ReplaceThrough(const ReplaceFileCalls& calls, const std::string& bytes) const {
    SetReplaceFileCalls(&calls);
    const bool replaced = ReplaceFileContent(AnsiTarget(), bytes);
    SetReplaceFileCalls(nullptr);
    return replaced;
  }
  std::string Bytes(const std::wstring& path) const {
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(Extended(path), bytes));
    return bytes;
  }

  ScratchFolder scratch_;
};

TEST_F(FileReplacement, AFailedStepKeepsTheOldFileAndLeavesNoOther) {
  const struct {
    const char* name;
    ReplaceFileCalls calls;
    bool replaced;
  } cases[] = {
      {"write fails", {&FailingWrite, &FlushFileBuffers, &MoveFileExW}, false},
      {"write stops half-way", {&WriteHalfThenFail, &FlushFileBuffers, &MoveFileExW}, false},
      {"write takes nothing", {&WriteNothingButSucceed, &FlushFileBuffers, &MoveFileExW}, false},
      {"flush fails", {&WriteFile, &FailingFlush, &MoveFileExW}, false},
      {"move fails", {&WriteFile, &FlushFileBuffers, &FailingMove}, false},
      {"writes in short pieces", {&WriteInShortPieces, &FlushFileBuffers, &MoveFileExW}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteAll(Target(), kOld);
    EXPECT_EQ(ReplaceThrough(c.calls, kNew), c.replaced);
    EXPECT_EQ(Bytes(Target()), c.replaced ? kNew : kOld);
    EXPECT_EQ(FolderEntries(scratch_.Path()), std::vector<std::wstring>{kFileName});
  }
}

// A file already at the temporary name, left by an earlier run or someone
// else's: the export goes on under the next name and leaves it as it was.
TEST_F(FileReplacement, AFileAtTheTemporaryNameIsLeftAloneAndNotInTheWay) {
  WriteAll(Target(), kOld);
  const std::wstring stale = TemporaryNameFor(AnsiTarget(), 0);
  ASSERT_EQ(stale.rfind(L"\\\\?\\", 0), 0u);
  const std::wstring staleName = stale.substr(stale.rfind(L'\\') + 1);
  WriteAll(stale.substr(4), "someone else's");

  EXPECT_TRUE(ReplaceFileContent(AnsiTarget(), kNew));
  EXPECT_EQ(Bytes(Target()), kNew);
  EXPECT_EQ(Bytes(stale.substr(4)), "someone else's");
  EXPECT_EQ(FolderEntries(scratch_.Path()), (std::vector<std::wstring>{kFileName, staleName}));
}

// Names of 248 to 259 characters fit MAX_PATH, so writing them directly
// works; the longer temporary name must not make the export fail.
TEST_F(FileReplacement, NamesThatFitMaxPathAreWritten) {
  for (const std::size_t length : {248u, 255u, 259u}) {
    SCOPED_TRACE(length);
    // Folders of up to 100 characters until the file's name has the length.
    std::wstring folder = scratch_.Path() + L"\\f" + std::to_wstring(length);
    ASSERT_TRUE(CreateDirectoryW(Extended(folder).c_str(), nullptr));
    while (folder.size() + 1 + kFileName.size() < length) {
      const std::size_t room = length - (folder.size() + 1 + kFileName.size()) - 1;  // less the backslash
      folder += L"\\" + std::wstring(room < 100 ? room : 100, L'd');
      ASSERT_TRUE(CreateDirectoryW(Extended(folder).c_str(), nullptr)) << GetLastError();
    }
    const std::wstring target = folder + L"\\" + kFileName;
    ASSERT_EQ(target.size(), length);
    WriteAll(target, kOld);
    EXPECT_TRUE(ReplaceFileContent(Gbk(target), kNew));
    EXPECT_EQ(Bytes(target), kNew);
    EXPECT_EQ(FolderEntries(Extended(folder)), std::vector<std::wstring>{kFileName});
  }
}

// Which file a path names: the same one after a write in place, another
// after a move put a new file there.
struct FileIdentity {
  DWORD volume = 0;
  DWORD high = 0;
  DWORD low = 0;
  bool operator==(const FileIdentity& o) const { return volume == o.volume && high == o.high && low == o.low; }
};

FileIdentity IdentityOf(const std::wstring& path) {
  FileIdentity id;
  const HANDLE file = CreateFileW(Extended(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(file, INVALID_HANDLE_VALUE) << GetLastError();
  BY_HANDLE_FILE_INFORMATION info = {};
  EXPECT_TRUE(GetFileInformationByHandle(file, &info));
  CloseHandle(file);
  id.volume = info.dwVolumeSerialNumber;
  id.high = info.nFileIndexHigh;
  id.low = info.nFileIndexLow;
  return id;
}

// A clock that moves only when the replacement pauses, by a set step, and a
// move that the old file's holder refuses a set number of times.
struct HeldFileScript {
  DWORD now = 0;
  DWORD step = 0;  // how far the clock moves in one pause
  std::vector<DWORD> pauses;
  int refusals = 0;  // moves refused before one is let through; -1: all
  DWORD error = 0;   // the refused move's error
  int moves = 0;
};
HeldFileScript g_script;

DWORD WINAPI ScriptedTickCount() { return g_script.now; }
void WINAPI ScriptedSleep(DWORD ms) {
  g_script.pauses.push_back(ms);
  g_script.now += g_script.step;
}
BOOL WINAPI ScriptedMove(LPCWSTR from, LPCWSTR to, DWORD flags) {
  ++g_script.moves;
  if (g_script.refusals != 0) {
    if (g_script.refusals > 0) --g_script.refusals;
    SetLastError(g_script.error);
    return FALSE;
  }
  return MoveFileExW(from, to, flags);
}

DWORD Sum(const std::vector<DWORD>& values) {
  DWORD sum = 0;
  for (const DWORD v : values) sum += v;
  return sum;
}

// The holder refuses the move for a while or for good; the clock may wrap
// during the wait, or stand still. A move let through replaces the file (a
// new one takes its place); one refused throughout gives way to writing the
// old file in place after about two seconds of short pauses; an error that
// no holder causes is not waited on.
TEST_F(FileReplacement, AHeldOldFileIsWaitedForThenWrittenInPlace) {
  enum class Outcome { kMoved, kInPlace, kKept };
  const struct {
    const char* name;
    DWORD start;
    DWORD step;
    int refusals;
    DWORD error;
    Outcome outcome;
    std::size_t pauses;  // how many pauses the wait takes
  } cases[] = {
      {"held briefly, sharing violation", 0, 50, 3, ERROR_SHARING_VIOLATION, Outcome::kMoved, 3},
      {"held briefly, access denied, clock wraps", 0xFFFFFFA0u, 50, 5, ERROR_ACCESS_DENIED, Outcome::kMoved, 5},
      {"held throughout", 1000, 50, -1, ERROR_SHARING_VIOLATION, Outcome::kInPlace, 40},
      {"held throughout, clock wraps", 0xFFFFFC00u, 50, -1, ERROR_ACCESS_DENIED, Outcome::kInPlace, 40},
      {"held throughout, slow pauses", 1000, 500, -1, ERROR_SHARING_VIOLATION, Outcome::kInPlace, 4},
      {"held throughout, clock stands still", 1000, 0, -1, ERROR_SHARING_VIOLATION, Outcome::kInPlace, 40},
      {"refused for another cause", 1000, 50, -1, ERROR_WRITE_PROTECT, Outcome::kKept, 0},
  };
  ReplaceFileCalls calls;
  calls.MoveFileExW = &ScriptedMove;
  calls.GetTickCount = &ScriptedTickCount;
  calls.Sleep = &ScriptedSleep;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteAll(Target(), kOld);
    const FileIdentity before = IdentityOf(Target());
    g_script = HeldFileScript{};
    g_script.now = c.start;
    g_script.step = c.step;
    g_script.refusals = c.refusals;
    g_script.error = c.error;
    const bool replaced = ReplaceThrough(calls, kNew);

    EXPECT_EQ(replaced, c.outcome != Outcome::kKept);
    EXPECT_EQ(Bytes(Target()), c.outcome == Outcome::kKept ? kOld : kNew);
    EXPECT_EQ(IdentityOf(Target()) == before, c.outcome != Outcome::kMoved) << "moved, or written in place";
    EXPECT_EQ(g_script.pauses.size(), c.pauses);
    for (const DWORD pause : g_script.pauses) EXPECT_LE(pause, 100u) << "short pauses only";
    if (c.outcome == Outcome::kInPlace && c.step == 50) {
      EXPECT_GE(Sum(g_script.pauses), kHeldFileWaitMs - 50) << "about two seconds of waiting";
    }
    EXPECT_EQ(FolderEntries(scratch_.Path()), std::vector<std::wstring>{kFileName});
  }
}

// A shorter or longer content written in place leaves nothing of the old one.
TEST_F(FileReplacement, WritingInPlaceLeavesNothingOfTheOldContent) {
  ReplaceFileCalls calls;
  calls.MoveFileExW = &ScriptedMove;
  calls.GetTickCount = &ScriptedTickCount;
  calls.Sleep = &ScriptedSleep;
  for (const std::string& content : {std::string(), std::string("----短"), kNew + kNew}) {
    SCOPED_TRACE(content.size());
    WriteAll(Target(), kNew);
    g_script = HeldFileScript{};
    g_script.step = 50;
    g_script.refusals = -1;
    g_script.error = ERROR_SHARING_VIOLATION;
    EXPECT_TRUE(ReplaceThrough(calls, content));
    EXPECT_EQ(Bytes(Target()), content);
  }
}

// A holder that maps the file into memory keeps it from shrinking: the
// shorter content is refused before a byte of the old one changes.
TEST_F(FileReplacement, AMappedOldFileThatCannotShrinkStaysWhole) {
  const std::string old = kNew + kNew;
  WriteAll(Target(), old);
  const HANDLE held = CreateFileW(Extended(Target()).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const HANDLE mapping = CreateFileMappingW(held, nullptr, PAGE_READONLY, 0, 0, nullptr);
  ASSERT_NE(mapping, nullptr);
  const void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
  ASSERT_NE(view, nullptr);
  ReplaceFileCalls calls;
  calls.GetTickCount = &ScriptedTickCount;
  calls.Sleep = &ScriptedSleep;
  g_script = HeldFileScript{};
  g_script.step = 50;
  const bool replaced = ReplaceThrough(calls, kOld);
  UnmapViewOfFile(view);
  CloseHandle(mapping);
  CloseHandle(held);

  EXPECT_FALSE(replaced);
  EXPECT_EQ(Bytes(Target()), old);
  EXPECT_EQ(FolderEntries(scratch_.Path()), std::vector<std::wstring>{kFileName});
}

// The holder: a second process that opens the file for reading, shared as
// told, says so, and keeps it until released or for at most holdMs.
constexpr char kHoldSwitch[] = "--hold";

int RunHolder(const char* share, const char* holdMs, const char* eventBase, const char* folder) {
  const std::wstring path = Extended(std::wstring(folder, folder + std::strlen(folder)) + L"\\" + kFileName);
  const DWORD shareMode = std::strcmp(share, "rw") == 0 ? FILE_SHARE_READ | FILE_SHARE_WRITE : FILE_SHARE_READ;
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, shareMode, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 2;
  const HANDLE ready = OpenEventA(EVENT_MODIFY_STATE, FALSE, (std::string(eventBase) + "-ready").c_str());
  const HANDLE release = OpenEventA(SYNCHRONIZE, FALSE, (std::string(eventBase) + "-release").c_str());
  if (ready == nullptr || release == nullptr) return 3;
  SetEvent(ready);
  WaitForSingleObject(release, static_cast<DWORD>(std::strtoul(holdMs, nullptr, 10)));
  CloseHandle(file);
  return 0;
}

// Runs this program as the holder of the target; it is released at the end.
class Holder {
 public:
  Holder(const std::wstring& folder, const char* share, DWORD holdMs) {
    const std::string base = "korvane-holder-" + std::to_string(GetCurrentProcessId()) + "-" + share;
    ready_ = CreateEventA(nullptr, TRUE, FALSE, (base + "-ready").c_str());
    release_ = CreateEventA(nullptr, TRUE, FALSE, (base + "-release").c_str());
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string commandLine = "\"" + std::string(self) + "\" " + kHoldSwitch + " " + share + " " +
                              std::to_string(holdMs) + " " + base + " \"" + Gbk(folder) + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    if (!CreateProcessA(self, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process_))
      return;
    const HANDLE waits[] = {ready_, process_.hProcess};
    holding_ = WaitForMultipleObjects(2, waits, FALSE, 60000) == WAIT_OBJECT_0;
  }
  ~Holder() {
    Release();
    CloseHandle(ready_);
    CloseHandle(release_);
  }
  bool Holding() const { return holding_; }
  // Lets go of the file and waits for the holder to end.
  void Release() {
    if (process_.hProcess == nullptr) return;
    SetEvent(release_);
    WaitForSingleObject(process_.hProcess, 60000);
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
    process_ = {};
  }

 private:
  HANDLE ready_ = nullptr;
  HANDLE release_ = nullptr;
  PROCESS_INFORMATION process_ = {};
  bool holding_ = false;
};

// A real second process holds the old file. Shared for reading and writing
// (as the C runtime's fopen shares), the file cannot be replaced but is
// written in place; shared for reading only, neither works and the old file
// stays whole. The clock runs fast: the two seconds of waiting are shown above.
TEST_F(FileReplacement, AFileHeldByAnotherProcessIsWrittenInPlaceWhereItSharesWriting) {
  const struct {
    const char* share;
    bool replaced;
  } cases[] = {{"rw", true}, {"r", false}};
  ReplaceFileCalls calls;
  calls.GetTickCount = &ScriptedTickCount;
  calls.Sleep = &ScriptedSleep;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.share);
    WriteAll(Target(), kOld);
    const FileIdentity before = IdentityOf(Target());
    g_script = HeldFileScript{};
    g_script.step = 50;
    Holder holder(scratch_.Path(), c.share, 60000);
    ASSERT_TRUE(holder.Holding());
    const bool replaced = ReplaceThrough(calls, kNew);
    holder.Release();

    EXPECT_EQ(replaced, c.replaced);
    EXPECT_EQ(Bytes(Target()), c.replaced ? kNew : kOld);
    EXPECT_TRUE(IdentityOf(Target()) == before) << "the held file itself";
    EXPECT_FALSE(g_script.pauses.empty()) << "the move was refused and retried";
    EXPECT_EQ(FolderEntries(scratch_.Path()), std::vector<std::wstring>{kFileName});
  }
}

// A holder that lets go within the two seconds, on the real clock: the new
// file takes the old one's place.
TEST_F(FileReplacement, AFileHeldForAMomentIsReplacedOnceLetGo) {
  WriteAll(Target(), kOld);
  const FileIdentity before = IdentityOf(Target());
  Holder holder(scratch_.Path(), "r", 300);
  ASSERT_TRUE(holder.Holding());
  EXPECT_TRUE(ReplaceFileContent(AnsiTarget(), kNew));
  holder.Release();
  EXPECT_EQ(Bytes(Target()), kNew);
  EXPECT_FALSE(IdentityOf(Target()) == before) << "moved into place, not written in place";
  EXPECT_EQ(FolderEntries(scratch_.Path()), std::vector<std::wstring>{kFileName});
}

// A path that code page 936 cannot hold, given in UTF-16, is written.
TEST_F(FileReplacement, AUtf16NameBeyondTheCodePageIsWritten) {
  const std::wstring folder = scratch_.Path() + L"\\\uBC14\uD0D5 \uD654\uBA74 \u00D8 \U00020000";
  ASSERT_TRUE(CreateDirectoryW(Extended(folder).c_str(), nullptr)) << GetLastError();
  const std::wstring target = folder + L"\\" + kFileName;
  WriteAll(target, kOld);
  EXPECT_TRUE(ReplaceFileContent(target, kNew));
  EXPECT_EQ(Bytes(target), kNew);
  EXPECT_EQ(FolderEntries(Extended(folder)), std::vector<std::wstring>{kFileName});
}

}  // namespace
}  // namespace korvane

int main(int argc, char** argv) {
  if (argc == 6 && std::strcmp(argv[1], korvane::kHoldSwitch) == 0)
    return korvane::RunHolder(argv[2], argv[3], argv[4], argv[5]);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
