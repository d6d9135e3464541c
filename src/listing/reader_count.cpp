#include "listing/reader_count.hpp"

#include <algorithm>

namespace korvane {

std::size_t ReadersForDrive(DriveKind kind, unsigned processors) noexcept {
  switch (kind) {
    case DriveKind::Remote:
      return 8;
    case DriveKind::NoSeekPenalty:
      return std::clamp<std::size_t>(processors, 4, 8);
    case DriveKind::SeekPenalty:
    case DriveKind::Unknown:
      break;
  }
  return 1;
}

}  // namespace korvane
