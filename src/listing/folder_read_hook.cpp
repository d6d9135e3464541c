#include "listing/folder_read_hook.hpp"

#include <atomic>

namespace korvane {
namespace {

std::atomic<FolderReadHook> g_hook{nullptr};

}  // namespace

void SetFolderReadHook(FolderReadHook hook) noexcept { g_hook.store(hook, std::memory_order_release); }

FolderReadHook CurrentFolderReadHook() noexcept { return g_hook.load(std::memory_order_acquire); }

}  // namespace korvane
