#include "app/listing_outcome_text.hpp"

#include <string>

namespace korvane {

const char kListingCancelledText[] = "已取消列出";

Text NotReadWholeText(std::size_t folders) { return "有 " + std::to_string(folders) + " 个文件夹未能完整读取"; }

}  // namespace korvane
