// bench_listing FOLDER
// Lists FOLDER the way the query button does and prints one line:
//   entries=N bare_walk=s two_pass_walk=s scan=s content=s load=s listing=s second_listing=s
//   content_bytes=B path_bytes=B plain_scan=s progress_scan=s
// (times in seconds).
//   bare_walk       the floor: the platform's search reading every folder
//                   once, nothing stored (FindFirstFileExW on \\?\ paths,
//                   readdir); the mean of a run before the scan and one
//                   after it
//   two_pass_walk   the same with two reads per folder, sub-folders then
//                   files (FindFirstFileA, readdir), as the scan once did
//   scan/content/load  the listing's stages, each on its own
//   listing         RunListing as a whole, on a fresh path list
//   second_listing  the same folder listed once more: the tree box then
//                   loads every entry twice, so a linear listing costs about
//                   one listing plus one more content and load
//   plain_scan, progress_scan  the scan without and with the listing's
//                   progress (bench_progress.hpp: under Wine the program's
//                   own, over a real label), each the best of nine rounds
//   progress_ratio  the median over those rounds of the scan's time with
//                   progress over its time without, both timed in one round
//   progress_share  the median over those rounds of the time spent inside
//                   the progress (timed around each of its calls) over the
//                   scan's time: the progress's cost, measured directly
//   progress_shows  the texts the progress gave the label in one scan, on
//                   average: a progress that never showed would cost nothing
//   details_ratio   the median over nine rounds of a whole listing's time
//                   keeping each entry's details (kind, depth, size, last
//                   write, a name the ANSI form lost) over its time without,
//                   both timed in one round
//   path_memory, details_memory  bytes held by the path list and by the
//                   details kept beside it after one listing
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "bare_walk.hpp"
#include "bench_progress.hpp"
#include "bench_tree_box.hpp"
#include "common/entry_details.hpp"
#include "common/path_list.hpp"
#include "listing/edit_box.hpp"
#include "listing/folder_scan.hpp"
#include "listing/listing_loader.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

struct TimedScan {
  double seconds = 0;
  double inProgress = 0;  // of which spent in the progress
  std::size_t shows = 0;  // texts the progress gave the label
};

// Stands between the path list and the progress's own observer and adds up
// the time spent in it: measured directly, not as the difference of two
// scans, which swing by more than the progress costs.
struct TimedObserver {
  korvane::PathList::Observation inner;
  double seconds = 0;

  static void Observe(void* self, const korvane::PathList& paths) {
    auto* timed = static_cast<TimedObserver*>(self);
    const auto start = Clock::now();
    timed->inner.observer(timed->inner.context, paths);
    timed->seconds += Since(start);
  }
};

TimedScan TimeScan(const korvane::Text& folder, bool observed) {
  korvane::PathList paths;
  std::unique_ptr<korvane::bench::BenchProgress> progress;
  TimedObserver timed;
  if (observed) {
    progress = korvane::bench::StartBenchProgress(paths);
    timed.inner = paths.CurrentObservation();
    paths.ObserveAppends(&TimedObserver::Observe, &timed, timed.inner.every);
  }
  korvane::Text path = folder;
  const auto start = Clock::now();
  korvane::ScanFolder(path, paths);
  return {Since(start), timed.seconds, progress ? progress->Shows() : 0};
}

class FixedEditBox final : public korvane::EditBox {
 public:
  explicit FixedEditBox(korvane::Text text) : text_(std::move(text)) {}
  korvane::Text GetText() const override { return text_; }
  void SetText(const korvane::Text& text) override { text_ = text; }

 private:
  korvane::Text text_;
};

struct DetailedListing {
  double seconds = 0;
  std::size_t pathMemory = 0;
  std::size_t detailsMemory = 0;
};

// One whole listing on a fresh path list, keeping the entries' details or not.
DetailedListing TimeListing(const korvane::Text& folder, bool keepDetails) {
  std::unique_ptr<korvane::TreeBox> tree = korvane::bench::MakeBenchTreeBox();
  korvane::PathList paths;
  korvane::EntryDetails details;
  FixedEditBox edit(folder);
  const auto start = Clock::now();
  korvane::RunListing(edit, *tree, paths, keepDetails ? &details : nullptr);
  return {Since(start), paths.MemoryBytes(), details.MemoryBytes()};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: bench_listing FOLDER\n");
    return 2;
  }
  const korvane::Text folder = argv[1];

  auto start = Clock::now();
  const korvane::bench::WalkCount bareCount = korvane::bench::BareWalk(folder);
  double bare = Since(start);
  start = Clock::now();
  (void)korvane::bench::TwoPassWalk(folder);
  const double twoPass = Since(start);

  // The stages one by one.
  std::unique_ptr<korvane::TreeBox> stageTree = korvane::bench::MakeBenchTreeBox();
  korvane::PathList stagePaths;
  start = Clock::now();
  korvane::Text path = folder;
  korvane::ScanFolder(path, stagePaths);
  const double scan = Since(start);
  start = Clock::now();
  (void)korvane::bench::BareWalk(folder);  // once more after the scan: the two runs are averaged
  bare = (bare + Since(start)) / 2;
  start = Clock::now();
  const korvane::ByteBuffer content = korvane::BuildListingContent(stagePaths, stagePaths.Count());
  const double build = Since(start);
  start = Clock::now();
  stageTree->WriteContent(content);
  const double load = Since(start);
  std::size_t pathBytes = 0;
  for (std::size_t i = 0; i < stagePaths.Count(); ++i) pathBytes += stagePaths.At(i).size();

  // The whole listing, then the same folder again.
  std::unique_ptr<korvane::TreeBox> tree = korvane::bench::MakeBenchTreeBox();
  korvane::PathList paths;
  FixedEditBox edit(folder);
  start = Clock::now();
  korvane::RunListing(edit, *tree, paths);
  const double listing = Since(start);
  start = Clock::now();
  korvane::RunListing(edit, *tree, paths);
  const double second = Since(start);

  // The progress's cost: each round times the scan without and with it, one
  // right after the other, so that both meet the same machine; the median of
  // the rounds' ratios leaves out the rounds that a busy moment spoilt.
  constexpr int kProgressRounds = 9;
  std::vector<double> ratios;
  std::vector<double> shares;
  double plainScan = 1e30;
  double progressScan = 1e30;
  std::size_t shows = 0;
  for (int round = 0; round < kProgressRounds; ++round) {
    const TimedScan plain = TimeScan(folder, false);
    const TimedScan observed = TimeScan(folder, true);
    plainScan = std::min(plainScan, plain.seconds);
    progressScan = std::min(progressScan, observed.seconds);
    shows += observed.shows;
    ratios.push_back(observed.seconds / plain.seconds);
    shares.push_back(observed.inProgress / observed.seconds);
  }
  const auto median = [](std::vector<double>& values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
  };
  const double progressRatio = median(ratios);
  const double progressShare = median(shares);

  // What the details cost, timed the same way.
  std::vector<double> detailRatios;
  DetailedListing detailed;
  for (int round = 0; round < kProgressRounds; ++round) {
    const DetailedListing plain = TimeListing(folder, false);
    detailed = TimeListing(folder, true);
    detailRatios.push_back(detailed.seconds / plain.seconds);
  }
  const double detailsRatio = median(detailRatios);

  std::printf(
      "entries=%zu bare_walk=%.6f two_pass_walk=%.6f scan=%.6f content=%.6f load=%.6f listing=%.6f "
      "second_listing=%.6f content_bytes=%zu path_bytes=%zu plain_scan=%.6f progress_scan=%.6f progress_ratio=%.4f "
      "progress_share=%.4f progress_shows=%.1f details_ratio=%.4f path_memory=%zu details_memory=%zu\n",
      stagePaths.Count(), bare, twoPass, scan, build, load, listing, second, content.size(), pathBytes, plainScan,
      progressScan, progressRatio, progressShare, static_cast<double>(shows) / kProgressRounds, detailsRatio,
      detailed.pathMemory, detailed.detailsMemory);
  // A listing that lost entries is no figure at all. The bare walk enters no
  // link, so where links lead to folders the scan lists more.
  const bool whole = korvane::bench::ScanIsWhole(bareCount, stagePaths.Count()) &&
                     tree->ItemCount() == static_cast<int>(paths.Count()) && paths.Count() == 2 * stagePaths.Count() &&
                     stageTree->ItemCount() == static_cast<int>(stagePaths.Count());
  if (!whole) std::fprintf(stderr, "bench_listing: the entry counts disagree (bare walk %zu)\n", bareCount.entries);
  return whole ? 0 : 1;
}
