#include "listing/reader_count.hpp"
#include "listing/reader_threads.hpp"

namespace korvane {

std::size_t ReadersForStart(const Text& /*path*/, std::wstring_view /*widePath*/) {
  return ReadersForDrive(DriveKind::NoSeekPenalty, ProcessorCount());
}

}  // namespace korvane
