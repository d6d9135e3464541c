#pragma once
// The walk with no reader threads: the listing's own folder search read on
// the walk's thread, one folder after another, each read only when the walk
// gets to it. It appends what the scan appends, in the same order (links
// entered by the same rule), so the readers ahead of the walk can be timed
// against it and checked against it entry for entry.
#include "common/path_list.hpp"
#include "common/text.hpp"

namespace korvane::bench {

// Appends every entry beneath folder (ending in a backslash or not) to
// paths. The folder read hook, when one is set, runs before each read, as
// it does for the readers.
void OneThreadWalk(const Text& folder, PathList& paths);

}  // namespace korvane::bench
