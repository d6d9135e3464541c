#include "one_thread_walk.hpp"

#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "listing/folder_read_hook.hpp"
#include "listing/folder_search.hpp"

namespace korvane::bench {
namespace {

bool IsDot(std::string_view name) { return name == "." || name == ".."; }

// One folder the walk is inside of; its identity is asked for only when a
// link beneath it needs it.
struct Level {
  const FolderSearch* search = nullptr;
  bool identityKnown = false;
  std::optional<FolderIdentity> identity;
};

class Walker {
 public:
  explicit Walker(PathList& paths) : paths_(paths) {}

  void Start(Text folder) {
    if (!EndsWithBackslash(folder)) folder.push_back(kBackslash);
    FolderSearch search;
    BeforeRead(folder);
    if (search.ReadStart(folder, {})) Walk(search, folder, std::nullopt);
  }

 private:
  static void BeforeRead(const Text& folder) {
    if (FolderReadHook hook = CurrentFolderReadHook()) hook(folder);
  }

  // Sub-folders first, each followed by all beneath it, then the files.
  // folder ends in a backslash; identity is known for a folder entered
  // through a link.
  void Walk(const FolderSearch& search, const Text& folder, std::optional<FolderIdentity> identity) {
    levels_.push_back({&search, identity.has_value(), identity});
    Text path;
    for (std::size_t i = 0; i < search.Count(); ++i) {
      const FolderEntry entry = search.Entry(i);
      if (!entry.folder || IsDot(entry.name)) continue;
      path.assign(folder).append(entry.name);
      paths_.Append(path);
      std::optional<FolderIdentity> target;
      if (entry.link) {
        target = search.EntryIdentity(i);
        if (!MayEnter(target)) continue;
      }
      path.push_back(kBackslash);
      FolderSearch child;
      BeforeRead(path);
      if (!child.ReadChild(search, i)) continue;
      if (entry.link && target) linkTargets_.insert(*target);
      Walk(child, path, target);
    }
    for (std::size_t i = 0; i < search.Count(); ++i) {
      const FolderEntry entry = search.Entry(i);
      if (entry.folder) continue;
      path.assign(folder).append(entry.name);
      paths_.Append(path);
    }
    levels_.pop_back();
  }

  // Not into a folder being walked (a circle), nor twice into a folder
  // that a link led into.
  bool MayEnter(const std::optional<FolderIdentity>& target) {
    if (!target) return true;
    for (Level& level : levels_) {
      if (!level.identityKnown) {
        level.identity = level.search->Identity();
        level.identityKnown = true;
      }
      if (level.identity && *level.identity == *target) return false;
    }
    return linkTargets_.count(*target) == 0;
  }

  PathList& paths_;
  std::vector<Level> levels_;
  std::set<FolderIdentity> linkTargets_;
};

}  // namespace

void OneThreadWalk(const Text& folder, PathList& paths) { Walker(paths).Start(folder); }

}  // namespace korvane::bench
