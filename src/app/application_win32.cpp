#include "app/application_win32.hpp"

#include <commctrl.h>

#include <memory>
#include <utility>

#include "app/app_globals_win32.hpp"
#include "app/exit_callbacks.hpp"
#include "app/message_loop_win32.hpp"
#include "common/fatal_error.hpp"

namespace korvane {
namespace {

std::unique_ptr<MainWindow> g_mainWindow;

void PrepareWindowSystem() {
  INITCOMMONCONTROLSEX controls = {};
  controls.dwSize = sizeof controls;
  controls.dwICC = ICC_STANDARD_CLASSES | ICC_TREEVIEW_CLASSES;
  InitCommonControlsEx(&controls);
}

}  // namespace

MainWindow* StartApplication(HINSTANCE instance) {
  // A listing that reaches an empty card reader or DVD drive, or a share's
  // drive letter that has gone, gets an error back instead of a "no disk"
  // box that would stop it until someone answers. What the starting process
  // handed down is kept.
  const UINT inherited = SetErrorMode(0);
  SetErrorMode(inherited | kStartErrorMode);
  PrepareWindowSystem();
  InitGlobals();
  TheExitCallbacks().Register(&ReleaseGlobals);

  g_mainWindow = std::make_unique<MainWindow>(TheFileDropHook(), ThePathList(), &TheEntryDetails());
  if (!g_mainWindow->Load(instance)) {
    g_mainWindow.reset();
    return nullptr;
  }
  return g_mainWindow.get();
}

void RunExitProcessing() {
  TheExitCallbacks().RunAll();
  // The main window's object outlives its window until the exit callbacks
  // have run: the drop hook they release holds it as its callback's context.
  g_mainWindow.reset();
}

int RunApplication(HINSTANCE instance, std::vector<DroppedFolder> folders) {
  InstallOutOfMemoryHandler();
  MainWindow* window = StartApplication(instance);
  if (window == nullptr) AbortApplication("无法创建主窗口，程序将退出。");
  window->ListFoldersLater(std::move(folders));
  RunMessageLoop(window->Handle());
  RunExitProcessing();
  return 0;
}

MainWindow* TheMainWindow() noexcept { return g_mainWindow.get(); }

}  // namespace korvane
