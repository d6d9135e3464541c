#include <chrono>

#include "app/listing_progress_text.hpp"
#include "bench_progress.hpp"

namespace korvane::bench {
namespace {

using Clock = std::chrono::steady_clock;

class ModelProgress final : public BenchProgress {
 public:
  explicit ModelProgress(PathList& paths) : paths_(paths) { paths_.ObserveAppends(&ModelProgress::Observe, this, 256); }
  ~ModelProgress() override { paths_.ObserveAppends(nullptr, nullptr, 0); }
  ModelProgress(const ModelProgress&) = delete;
  ModelProgress& operator=(const ModelProgress&) = delete;

  std::size_t Shows() const override { return shows_; }

 private:
  static void Observe(void* self, const PathList& paths) {
    auto* progress = static_cast<ModelProgress*>(self);
    const auto now = Clock::now();
    if (now - progress->last_ < std::chrono::milliseconds(100)) return;
    progress->last_ = now;
    const Text text =
        ListingProgressText(paths.Count(), paths.At(paths.Count() - 1), [](const Text& t) { return t.size() <= 60; });
    progress->bytes_ += text.size();  // kept, so the text is really made
    ++progress->shows_;
  }

  PathList& paths_;
  Clock::time_point last_ = Clock::now();
  std::size_t shows_ = 0;
  std::size_t bytes_ = 0;
};

}  // namespace

std::unique_ptr<BenchProgress> StartBenchProgress(PathList& paths) { return std::make_unique<ModelProgress>(paths); }

}  // namespace korvane::bench
