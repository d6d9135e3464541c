#pragma once
// The listing's progress as the benchmark runs it beside the scan. Under Wine
// it is the program's own ListingProgress over a real label in a shown
// window; natively, where there is no window, a stand-in that does the rest
// of what it does: look at the clock every 256 entries and make the label's
// text every 100 ms.
#include <cstddef>
#include <memory>

#include "common/path_list.hpp"

namespace korvane::bench {

class BenchProgress {
 public:
  virtual ~BenchProgress() = default;
  // How often the label has been given a new text so far.
  [[nodiscard]] virtual std::size_t Shows() const = 0;
};

// Progress over paths for as long as the result lives.
std::unique_ptr<BenchProgress> StartBenchProgress(PathList& paths);

}  // namespace korvane::bench
