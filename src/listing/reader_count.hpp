#pragma once
// How many threads read a scan's folders, decided by the drive the start
// folder lies on.
//
// A network drive answers each request after a round trip, and its server
// serves many at once: several readers hide the waits (8). A drive without
// seek penalty (a solid-state disk) serves requests side by side too: one
// reader per processor, 4 at least (reads that wait
// on the disk leave the processor free) and 8 at most. A hard disk moves its head
// for every folder: readers asking for folders in different places would
// make it jump back and forth, slower than one reader going in order, so it
// gets one; so does a drive about which nothing can be told.
#include <cstddef>
#include <string_view>

#include "common/text.hpp"

namespace korvane {

enum class DriveKind {
  Remote,         // a network share (a UNC path or a mapped drive)
  NoSeekPenalty,  // a local drive that says it has no seek penalty
  SeekPenalty,    // a local drive with one (a hard disk)
  Unknown,        // a local drive that does not say
};

[[nodiscard]] std::size_t ReadersForDrive(DriveKind kind, unsigned processors) noexcept;

// The readers for a scan of the folder path (widePath: its UTF-16 form when
// the system handed it over so). Windows asks the drive; the POSIX build,
// which serves the tests and benchmarks, counts its file systems as drives
// without seek penalty.
[[nodiscard]] std::size_t ReadersForStart(const Text& path, std::wstring_view widePath);

}  // namespace korvane
