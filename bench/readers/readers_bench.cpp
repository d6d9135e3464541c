// bench_readers FOLDER [DELAY-MS [ROUNDS [READERS...]]]
// Lists FOLDER in several ways, round after round, and prints one line per
// way:
//   way=W readers=R entries=N seconds=s best=s reads=F wait=s side=X
// seconds is the median of the rounds, best the fastest; reads and wait are
// the folder reads of one listing and the mean time each waited in the hook;
// side, the median of the rounds' time waited in the hook, all reads added
// up, over the listing's time: how many waits went on side by side, on
// average (at most the readers; none without a delay).
// Every round runs each way once, in turn, so that a cache warmed or a
// machine loaded meanwhile weighs on all of them alike.
//
// The ways:
//   bare     the floor: the platform's own search reading every folder once,
//            storing nothing, entering no link (FindFirstFileExW, readdir)
//   walk     the walk with no reader threads: the listing's folder search
//            on the walk's own thread, each folder read when the walk gets
//            to it
//   one      the scan with one reader thread ahead of the walk
//   chosen   the scan with the readers the program chooses for the drive
//            FOLDER lies on
//   remote   the scan with the readers the program gives a network drive
//   N        (each READERS given) the scan with N readers
//
// DELAY-MS (default 0): before every folder read, on the reading thread and
// outside the system's own call, a wait of that many milliseconds, as each
// request to a share waits for the network. With a delay the bare walk,
// which has no such wait, is left out and `remote` is added: the delay
// plays a share, and a share gets a network drive's readers.
//
// Every scan is checked against the walk entry for entry (same paths, same
// order); the program exits 1 on any difference, printing no figures.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "bare_walk.hpp"
#include "common/path_list.hpp"
#include "listing/folder_read_hook.hpp"
#include "listing/folder_scan.hpp"
#include "listing/reader_count.hpp"
#include "listing/reader_threads.hpp"
#include "one_thread_walk.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The share: every read waits this long first. Counted, so the figures show
// what the waits really were (a sleep may overshoot).
std::chrono::microseconds gDelay{0};
std::atomic<std::size_t> gReads{0};
std::atomic<long long> gWaitedMicros{0};

void ShareDelay(const korvane::Text&) {
  const auto start = Clock::now();
  if (gDelay.count() > 0) std::this_thread::sleep_for(gDelay);
  gWaitedMicros += std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
  ++gReads;
}

enum class Way { Bare, Walk, One, Chosen, Remote, Given };

struct WayRuns {
  WayRuns(Way w, std::string n, std::size_t r = 0) : way(w), name(std::move(n)), readers(r) {}
  Way way;
  std::string name;
  std::size_t readers;  // 0 where the way has no reader threads
  std::vector<double> seconds;
  std::size_t entries = 0;
  std::size_t reads = 0;
  double meanWait = 0;
  std::vector<double> sideBySide;  // each round: the waits' total over the listing's time
};

bool SameListing(const korvane::PathList& a, const korvane::PathList& b) {
  if (a.Count() != b.Count()) return false;
  for (std::size_t i = 0; i < a.Count(); ++i) {
    if (a.At(i) != b.At(i)) return false;
  }
  return true;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_readers FOLDER [DELAY-MS [ROUNDS [READERS...]]]\n");
    return 2;
  }
  const korvane::Text folder = argv[1];
  const double delayMs = argc > 2 ? std::atof(argv[2]) : 0.0;
  const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
  gDelay = std::chrono::microseconds(static_cast<long long>(delayMs * 1000));
  korvane::SetFolderReadHook(&ShareDelay);

  const std::size_t chosen = korvane::ReadersForStart(folder, {});
  const std::size_t remote = korvane::ReadersForDrive(korvane::DriveKind::Remote, korvane::ProcessorCount());
  std::vector<WayRuns> ways;
  if (delayMs <= 0) ways.emplace_back(Way::Bare, "bare");
  ways.emplace_back(Way::Walk, "walk");
  ways.emplace_back(Way::One, "one", 1);
  ways.emplace_back(Way::Chosen, "chosen", chosen);
  if (delayMs > 0) ways.emplace_back(Way::Remote, "remote", remote);
  for (int i = 4; i < argc; ++i) {
    const int readers = std::atoi(argv[i]);
    if (readers > 0) ways.emplace_back(Way::Given, argv[i], static_cast<std::size_t>(readers));
  }

  // What the walk lists is what every scan must list.
  korvane::PathList reference;
  korvane::bench::OneThreadWalk(folder, reference);

  for (int round = 0; round < rounds; ++round) {
    for (WayRuns& way : ways) {
      gReads = 0;
      gWaitedMicros = 0;
      korvane::PathList paths;
      std::size_t entries = 0;
      const auto start = Clock::now();
      switch (way.way) {
        case Way::Bare:
          entries = korvane::bench::BareWalk(folder).entries;
          break;
        case Way::Walk:
          korvane::bench::OneThreadWalk(folder, paths);
          break;
        default: {
          korvane::Text path = folder;
          korvane::ScanOptions options;
          options.readers = way.way == Way::Chosen ? 0 : way.readers;  // 0: the program chooses
          (void)korvane::ScanFolder(path, paths, {}, nullptr, options);
          break;
        }
      }
      const double seconds = Since(start);
      way.seconds.push_back(seconds);
      way.sideBySide.push_back(static_cast<double>(gWaitedMicros) / 1e6 / seconds);
      if (way.way != Way::Bare) {
        if (!SameListing(paths, reference)) {
          std::fprintf(stderr, "bench_readers: way %s listed %zu entries, not the walk's %zu in its order\n",
                       way.name.c_str(), paths.Count(), reference.Count());
          return 1;
        }
        entries = paths.Count();
      }
      way.entries = entries;
      way.reads = gReads;
      way.meanWait = gReads > 0 ? static_cast<double>(gWaitedMicros) / 1e6 / static_cast<double>(gReads) : 0.0;
    }
  }
  for (const WayRuns& way : ways) {
    std::printf("way=%s readers=%zu entries=%zu seconds=%.6f best=%.6f reads=%zu wait=%.6f side=%.2f\n",
                way.name.c_str(), way.readers, way.entries, Median(way.seconds),
                *std::min_element(way.seconds.begin(), way.seconds.end()), way.reads, way.meanWait,
                Median(way.sideBySide));
  }
  return 0;
}
