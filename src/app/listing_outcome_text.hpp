#pragma once
// The label's texts after a listing that could not read every folder, or
// was cancelled.
#include <cstddef>

#include "common/text.hpp"

namespace korvane {

// "有 N 个文件夹未能完整读取", N in decimal digits.
Text NotReadWholeText(std::size_t folders);

// After a listing cancelled with Esc: "已取消列出".
extern const char kListingCancelledText[];

}  // namespace korvane
