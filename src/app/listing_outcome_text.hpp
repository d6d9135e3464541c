#pragma once
// The label's text after a listing that could not read every folder.
#include <cstddef>

#include "common/text.hpp"

namespace korvane {

// "有 N 个文件夹未能完整读取", N in decimal digits.
Text NotReadWholeText(std::size_t folders);

}  // namespace korvane
