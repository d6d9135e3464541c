#include "app/main_window_win32.hpp"

#include <algorithm>
#include <utility>

#include "app/listing_outcome_text.hpp"
#include "app/listing_progress_win32.hpp"
#include "common/exception_barrier.hpp"
#include "export/listing_export_win32.hpp"
#include "listing/listing_loader.hpp"

namespace korvane {
namespace {

constexpr char kWindowClassName[] = "KorvaneMainWindow";

// Posted by ListFoldersLater, so that the folders are listed inside the
// message loop, like a drop.
constexpr UINT kListGivenFolders = WM_APP + 1;

// The buttons' click events.
struct ClickHandler {
  Control button;
  void (MainWindow::*handler)();
};
constexpr ClickHandler kClickHandlers[] = {
    {Control::按钮2, &MainWindow::OnExportClicked},
    {Control::按钮1, &MainWindow::OnQueryClicked},
};

// The export's report: one OK button, no icon; no owner, so task-modal keeps
// the thread's windows from taking input until the box is closed.
constexpr char kExportCaption[] = "信息：";
constexpr char kExportWritten[] = "导出成功！文件在桌面";
constexpr char kExportFailed[] = "导出失败！无法写入文件：";
constexpr UINT kExportBoxStyle = MB_OK | MB_TASKMODAL;

[[nodiscard]] bool RegisterWindowClass(HINSTANCE instance, WNDPROC procedure) {
  WNDCLASSEXA existing = {};
  existing.cbSize = sizeof existing;
  if (GetClassInfoExA(instance, kWindowClassName, &existing)) return true;

  WNDCLASSEXA windowClass = {};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
  windowClass.hIconSm = LoadIconA(nullptr, IDI_APPLICATION);
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
  windowClass.lpszClassName = kWindowClassName;
  return RegisterClassExA(&windowClass) != 0;
}

}  // namespace

MainWindow::~MainWindow() {
  if (window_ != nullptr && IsWindow(window_) &&
      GetWindowLongPtrA(window_, GWLP_USERDATA) == reinterpret_cast<LONG_PTR>(this)) {
    SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
}

bool MainWindow::Load(HINSTANCE instance) {
  if (!RegisterWindowClass(instance, &MainWindow::WindowProc)) return false;

  const WindowLayout& layout = kMainWindowLayout;
  // Laid out for the system DPI; centred on the primary screen, with integer division.
  dpi_ = SystemDpi();
  const Size size = MainWindowOuterSize(dpi_);
  const int left = CentredStart(GetSystemMetrics(SM_CXSCREEN), size.width);
  const int top = CentredStart(GetSystemMetrics(SM_CYSCREEN), size.height);
  const HWND window = CreateWindowExA(layout.exStyle, kWindowClassName, layout.caption, layout.style, left, top,
                                      size.width, size.height, nullptr, nullptr, instance, this);
  if (window == nullptr) return false;
  // Per monitor, the primary screen's scale may differ from the one the
  // system started with: the window's own DPI decides.
  if (const int windowDpi = WindowDpi(window_); windowDpi != dpi_) {
    dpi_ = windowDpi;
    CentreOnScreen();
  }
  font_ = ControlFont(dpi_);
  if (!CreateControls(instance)) return false;
  const HWND label = ControlWindow(Control::标签1);
  labelText_.assign(static_cast<std::size_t>(GetWindowTextLengthA(label)) + 1, '\0');
  labelText_.resize(
      static_cast<std::size_t>(GetWindowTextA(label, labelText_.data(), static_cast<int>(labelText_.size()))));

  OnWindowCreated();
  ShowWindow(window_, SW_SHOWNORMAL);
  UpdateWindow(window_);
  return true;
}

void MainWindow::CentreOnScreen() {
  const Size size = MainWindowOuterSize(dpi_);
  SetWindowPos(window_, nullptr, CentredStart(GetSystemMetrics(SM_CXSCREEN), size.width),
               CentredStart(GetSystemMetrics(SM_CYSCREEN), size.height), size.width, size.height,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

bool MainWindow::CreateControls(HINSTANCE instance) {
  const auto font = reinterpret_cast<WPARAM>(font_.Handle());
  for (const ControlLayout& layout : kMainWindowControls) {
    const RECT place = ControlRect(layout, dpi_);
    const DWORD style = WS_CHILD | WS_VISIBLE | layout.style | (layout.tabStop ? WS_TABSTOP : 0);
    const int id = ControlId(layout.control);
    HWND control = nullptr;
    if (layout.kind == ControlKind::TreeBox) {
      tree_ = std::make_unique<TreeViewBox>(window_, id, place, style, layout.exStyle);
      control = tree_->Control();
      tree_->SetCurrentItemChanged([this](int /*cause*/) { OnTreeCurrentItemChanged(); });
      commands_ = std::make_unique<TreeCommands>(window_, *tree_, paths_, details_);
    } else {
      control = CreateWindowExA(layout.exStyle, ControlClassName(layout.kind), layout.text, style, place.left,
                                place.top, place.right - place.left, place.bottom - place.top, window_,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    }
    if (control == nullptr) return false;
    controls_[static_cast<int>(layout.control)] = control;
    SendMessageA(control, WM_SETFONT, font, FALSE);
    if (layout.kind == ControlKind::EditBox) {
      // 0: as long a text as the system allows, not the default 30,000 bytes.
      SendMessageA(control, EM_SETLIMITTEXT, 0, 0);
      edit_ = std::make_unique<EditControl>(control);
    }
  }
  return edit_ != nullptr && tree_ != nullptr;
}

void MainWindow::ListFoldersLater(std::vector<DroppedFolder> folders) {
  if (folders.empty()) return;
  givenFolders_ = std::move(folders);
  PostMessageA(window_, kListGivenFolders, 0, 0);
}

void MainWindow::OnWindowCreated() { RegisterFileDropHook(&hook_, window_, &MainWindow::FolderDropped, this); }

void MainWindow::FolderDropped(void* self, const Text& path, std::wstring_view widePath) {
  static_cast<MainWindow*>(self)->OnFolderDropped(path, widePath);
}

void MainWindow::OnFolderDropped(const Text& path, std::wstring_view widePath) {
  // The hook reuses its buffers for the next path: keep copies of our own.
  const DroppedFolder folder{path, std::wstring(widePath)};
  RunListingWithProgress(&folder);
}

void MainWindow::RunListingWithProgress(const DroppedFolder* droppedFolder) {
  if (listing_) {
    if (droppedFolder != nullptr) foldersDroppedMeanwhile_.push_back(*droppedFolder);
    return;
  }
  listing_ = true;
  // What the last listing could not read stays shown until the next starts.
  SetWindowTextA(ControlWindow(Control::标签1), labelText_.c_str());
  ScanReport report;
  {
    ListingProgress progress(ControlWindow(Control::标签1), paths_, window_);
    ScanOptions options;
    options.wait = &progress;
    if (droppedFolder != nullptr) {
      report =
          ListDroppedFolder(droppedFolder->path, Edit(), Tree(), paths_, droppedFolder->widePath, &details_, options);
    } else {
      report = RunListing(Edit(), Tree(), paths_, &details_, options);
    }
    while (!report.cancelled && !foldersDroppedMeanwhile_.empty()) {
      const DroppedFolder next = std::move(foldersDroppedMeanwhile_.front());
      foldersDroppedMeanwhile_.erase(foldersDroppedMeanwhile_.begin());
      // A listing of its own.
      report = ListDroppedFolder(next.path, Edit(), Tree(), paths_, next.widePath, &details_, options);
    }
    // Esc cancels the folders dropped meanwhile too.
    foldersDroppedMeanwhile_.clear();
  }
  ShowListingOutcome(report);
  listing_ = false;
  if (closeAsked_) OnClose();
}

void MainWindow::ShowListingOutcome(const ScanReport& report) {
  const HWND label = ControlWindow(Control::标签1);
  if (report.cancelled) {
    SetWindowTextA(label, kListingCancelledText);
  } else if (report.foldersNotReadWhole != 0) {
    SetWindowTextA(label, NotReadWholeText(report.foldersNotReadWhole).c_str());
  }  // else the label has its own text back
}

void MainWindow::OnListGivenFolders() {
  const std::vector<DroppedFolder> folders = std::exchange(givenFolders_, {});
  for (const DroppedFolder& folder : folders) OnFolderDropped(folder.path, folder.widePath);
}

void MainWindow::OnQueryClicked() {
  // A click sent from outside during a listing is dropped; the user's own
  // clicks wait in the queue until the listing ends.
  if (!listing_) RunListingWithProgress(nullptr);
}

void MainWindow::OnExportClicked() {
  if (listing_) return;  // only a click sent from outside can come now
  const ExportOutcome outcome = ExportListing(Tree());
  const Text message = outcome.written ? Text(kExportWritten) : kExportFailed + outcome.fileName;
  showMessage_(nullptr, message.c_str(), kExportCaption, kExportBoxStyle);
}

void MainWindow::OnDpiChanged(int dpi, const RECT& suggested) {
  ControlFont font(dpi);
  dpi_ = dpi;
  SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  for (const ControlLayout& layout : kMainWindowControls) {
    const HWND control = ControlWindow(layout.control);
    if (control == nullptr) continue;  // not made yet
    const RECT place = ControlRect(layout, dpi);
    SetWindowPos(control, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font.Handle()), TRUE);
  }
  // The font of the old DPI goes once no control uses it.
  font_ = std::move(font);
}

void MainWindow::OnGetMinMaxInfo(MINMAXINFO& limits) const {
  // The system keeps a window within about the screen's size; at a large
  // scale on a small screen the whole form is still shown, never cut.
  const Size size = MainWindowOuterSize(dpi_);
  limits.ptMaxTrackSize.x = std::max<LONG>(limits.ptMaxTrackSize.x, size.width);
  limits.ptMaxTrackSize.y = std::max<LONG>(limits.ptMaxTrackSize.y, size.height);
}

void MainWindow::OnTreeCurrentItemChanged() {
  // Handled, and changes nothing: it only reads the tree (docs/compatibility.md).
  static_cast<void>(Tree().CurrentItem());
}

LRESULT CALLBACK MainWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcA(window, message, wParam, lParam);
  return CallWithExceptionBarrier([&] { return self->HandleMessage(message, wParam, lParam); });
}

LRESULT MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam));
      return 0;
    case WM_NOTIFY: {
      LRESULT result = 0;
      if (OnNotify(*reinterpret_cast<const NMHDR*>(lParam), result)) return result;
      break;
    }
    case WM_ACTIVATE:
      OnActivate(LOWORD(wParam) != WA_INACTIVE);
      return 0;
    case WM_NEXTDLGCTL:
      OnNextDialogControl(wParam, lParam);
      return 0;
    case WM_GETMINMAXINFO:
      OnGetMinMaxInfo(*reinterpret_cast<MINMAXINFO*>(lParam));
      return 0;
    case WM_DPICHANGED:
      OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_HELP:
      return TRUE;  // F1 does nothing
    case WM_CONTEXTMENU:
      // The tree's menu; not while a listing fills the tree.
      if (!listing_ && commands_ != nullptr && commands_->OnContextMenu(reinterpret_cast<HWND>(wParam), lParam))
        return 0;
      break;
    case kListGivenFolders:
      OnListGivenFolders();
      return 0;
    case WM_CLOSE:
      OnClose();
      return 0;
    case WM_DESTROY:
      OnDestroy();
      return 0;
    case WM_NCDESTROY:
      OnNcDestroy();
      break;
    default:
      break;
  }
  return DefWindowProcA(window_, message, wParam, lParam);
}

void MainWindow::OnCommand(int id, int code) {
  switch (id) {
    case IDCANCEL:  // Esc, through the dialog keys
      SendMessageA(window_, WM_SYSCOMMAND, SC_CLOSE, 0);
      return;
    case IDOK:  // Enter: no default button, nothing happens
      return;
    default:
      break;
  }
  if (code != BN_CLICKED) return;
  for (const ClickHandler& click : kClickHandlers) {
    if (ControlId(click.button) == id) (this->*click.handler)();
  }
}

bool MainWindow::OnNotify(const NMHDR& header, LRESULT& result) {
  if (!listing_ && commands_ != nullptr && commands_->OnNotify(header, result)) return true;
  if (tree_ != nullptr && header.hwndFrom == tree_->Control()) return tree_->OnNotify(header, result);
  return false;
}

void MainWindow::OnActivate(bool active) {
  // Like a dialog: the focus goes back to the control that had it, or to the
  // first tab stop, never to the window itself.
  if (!active) {
    const HWND focus = GetFocus();
    if (focus != nullptr && IsChild(window_, focus)) lastFocus_ = focus;
    return;
  }
  HWND target = lastFocus_;
  if (target == nullptr || !IsWindow(target)) target = GetNextDlgTabItem(window_, nullptr, FALSE);
  if (target != nullptr) SetFocus(target);
}

void MainWindow::OnNextDialogControl(WPARAM wParam, LPARAM lParam) {
  // Sent by the dialog-key handling of the message loop for Tab (wParam 0)
  // and Shift+Tab (wParam 1); LOWORD(lParam) set: wParam is the control.
  HWND target = nullptr;
  if (LOWORD(lParam) != 0) {
    target = reinterpret_cast<HWND>(wParam);
  } else {
    HWND focus = GetFocus();
    if (focus != nullptr && !IsChild(window_, focus)) focus = nullptr;
    target = GetNextDlgTabItem(window_, focus, wParam != 0);
  }
  if (target != nullptr) FocusControl(target);
}

void MainWindow::FocusControl(HWND control) {
  SetFocus(control);
  // As in a dialog, an edit box reached by Tab has its whole text selected.
  if (SendMessageA(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageA(control, EM_SETSEL, 0, -1);
}

void MainWindow::OnClose() {
  // No confirmation and nothing can refuse; a close sent during a listing
  // waits for its end, so the listing never outlives its controls.
  if (listing_) {
    closeAsked_ = true;
    return;
  }
  DestroyWindow(window_);
}

void MainWindow::OnDestroy() {
  // The main window is the program's only window: its end ends the loop.
  PostQuitMessage(0);
}

void MainWindow::OnNcDestroy() { SetWindowLongPtrA(window_, GWLP_USERDATA, 0); }

}  // namespace korvane
