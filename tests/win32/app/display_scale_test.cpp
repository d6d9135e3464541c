// The main window at the display's scale: run in a prefix whose DPI is
// KORVANE_TEST_DPI, by a program that declares DPI awareness as korvane.exe
// does. The window and its controls take the 96-DPI form scaled edge by edge
// (the system's MulDiv written out here as the rule), the font the default
// face at the scaled height, every text fits its control, and a change of
// scale (WM_DPICHANGED) lays the window out again and changes nothing else.
#include <windows.h>
#include <commctrl.h>

#include <array>
#include <cstdlib>
#include <string>

#include "app/app_globals_win32.hpp"
#include "app/display_dpi_win32.hpp"
#include "win32/support/app_session_win32.hpp"
#include "win32/support/temp_folder_win32.hpp"
#include "win32/support/window_read_win32.hpp"

namespace korvane {
namespace {

using test::PlaceInParent;
using test::RunningApplication;
using test::TempFolder;
using test::WindowText;

int PrefixDpi() {
  const char* dpi = std::getenv("KORVANE_TEST_DPI");
  return dpi != nullptr ? std::atoi(dpi) : 96;
}

// The form at 96 DPI, written out again here: outer size and the controls'
// left, top, right, bottom.
constexpr SIZE kOuter96 = {580, 455};
struct FormPlace {
  Control control;
  RECT place;
};
constexpr std::array<FormPlace, 5> kPlaces96 = {{
    {Control::编辑框1, {576, 8, 840, 32}},
    {Control::标签1, {56, 376, 384, 424}},
    {Control::按钮2, {416, 383, 560, 415}},
    {Control::按钮1, {785, 328, 841, 360}},
    {Control::树型框1, {7, 8, 567, 368}},
}};

// Scales of 100 % to 250 %.
constexpr int kDpis[] = {96, 120, 144, 168, 192, 240};

DWORD Style(HWND window) { return static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE)); }
DWORD ExStyle(HWND window) { return static_cast<DWORD>(GetWindowLongPtrA(window, GWL_EXSTYLE)); }

// The frame of the window at dpi, as the system (Windows 10 and Wine) gives it.
RECT FrameAt(HWND window, int dpi) {
  using Adjust = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
  const auto adjust = reinterpret_cast<Adjust>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "AdjustWindowRectExForDpi")));
  RECT rect = {0, 0, 0, 0};
  if (adjust == nullptr || !adjust(&rect, Style(window), FALSE, ExStyle(window), dpi)) ADD_FAILURE();
  return rect;
}

// The outer size at dpi: the client area of the 96-DPI window scaled, the
// frame of dpi around it.
SIZE OuterAt(HWND window, int dpi) {
  const RECT frame96 = FrameAt(window, 96);
  const RECT frame = FrameAt(window, dpi);
  const int client96Width = kOuter96.cx - (frame96.right - frame96.left);
  const int client96Height = kOuter96.cy - (frame96.bottom - frame96.top);
  return SIZE{MulDiv(client96Width, dpi, 96) + (frame.right - frame.left),
              MulDiv(client96Height, dpi, 96) + (frame.bottom - frame.top)};
}

RECT Scaled(const RECT& place, int dpi) {
  return RECT{MulDiv(place.left, dpi, 96), MulDiv(place.top, dpi, 96), MulDiv(place.right, dpi, 96),
              MulDiv(place.bottom, dpi, 96)};
}

LOGFONTA FontOf(HFONT font) {
  LOGFONTA face = {};
  EXPECT_EQ(GetObjectA(font, sizeof face, &face), static_cast<int>(sizeof face)) << "not a font";
  return face;
}

LOGFONTA StockFont() { return FontOf(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))); }

HFONT ControlFontOf(HWND control) { return reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)); }

SIZE TextExtent(HFONT font, const std::string& text) {
  const HDC dc = GetDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, font);
  SIZE extent = {};
  GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &extent);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return extent;
}

class DisplayScaleTest : public RunningApplication {
 protected:
  // The window laid out for dpi: its outer size, its controls' places, their
  // font, the tree's item height, and every text within its control.
  void ExpectLaidOutFor(int dpi) {
    SCOPED_TRACE("laid out for " + std::to_string(dpi) + " DPI");
    EXPECT_EQ(window_->Dpi(), dpi);
    const RECT outer = PlaceInParent(handle_);
    const SIZE want = OuterAt(handle_, dpi);
    EXPECT_EQ(outer.right - outer.left, want.cx);
    EXPECT_EQ(outer.bottom - outer.top, want.cy);
    RECT client = {};
    GetClientRect(handle_, &client);
    EXPECT_EQ(client.right, MulDiv(kOuter96.cx - (FrameAt(handle_, 96).right - FrameAt(handle_, 96).left), dpi, 96));

    const LOGFONTA stock = StockFont();
    for (const FormPlace& form : kPlaces96) {
      const HWND control = ControlWindow(form.control);
      SCOPED_TRACE(test::ClassName(control));
      const RECT place = PlaceInParent(control);
      const RECT scaled = Scaled(form.place, dpi);
      EXPECT_TRUE(EqualRect(&place, &scaled))
          << place.left << "," << place.top << "," << place.right << "," << place.bottom << " for " << scaled.left
          << "," << scaled.top << "," << scaled.right << "," << scaled.bottom;
      const LOGFONTA face = FontOf(ControlFontOf(control));
      EXPECT_STREQ(face.lfFaceName, stock.lfFaceName);
      EXPECT_EQ(face.lfHeight, MulDiv(stock.lfHeight, dpi, SystemDpi())) << "the stock font is made for the system DPI";
      EXPECT_EQ(face.lfWeight, stock.lfWeight);
      EXPECT_EQ(face.lfCharSet, stock.lfCharSet);
    }
    ExpectTreeItemsAsHighAsTheirText();
    ExpectTextsFit(dpi);
  }

  void ExpectTreeItemsAsHighAsTheirText() {
    const HWND tree = ControlWindow(Control::树型框1);
    const HDC dc = GetDC(tree);
    const HGDIOBJ old = SelectObject(dc, ControlFontOf(tree));
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(tree, dc);
    const auto itemHeight = static_cast<int>(SendMessageA(tree, TVM_GETITEMHEIGHT, 0, 0));
    EXPECT_GE(itemHeight, metrics.tmHeight) << "the items follow the font";
    EXPECT_LE(itemHeight, metrics.tmHeight + metrics.tmHeight / 2 + 4) << "no item height set by hand";
  }

  void ExpectTextsFit(int dpi) {
    // The label's hint and the buttons' captions within their controls.
    for (const Control control : {Control::标签1, Control::按钮2, Control::按钮1}) {
      const HWND window = ControlWindow(control);
      const SIZE extent = TextExtent(ControlFontOf(window), WindowText(window));
      RECT client = {};
      GetClientRect(window, &client);
      // A button draws a raised edge and a focus rectangle inside its border.
      const int margin = control == Control::标签1 ? 0 : 2 * GetSystemMetrics(SM_CXEDGE) + 2;
      EXPECT_LE(extent.cx, client.right - margin) << WindowText(window) << " at " << dpi << " DPI";
      EXPECT_LE(extent.cy, client.bottom - margin) << WindowText(window) << " at " << dpi << " DPI";
    }
    // The caption within its bar, beside the icon and the two caption buttons,
    // in the caption font at this DPI.
    NONCLIENTMETRICSA metrics = {};
    metrics.cbSize = sizeof metrics;
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
    LOGFONTA captionFace = metrics.lfCaptionFont;
    captionFace.lfHeight = MulDiv(captionFace.lfHeight, dpi, SystemDpi());
    const HFONT captionFont = CreateFontIndirectA(&captionFace);
    const SIZE caption = TextExtent(captionFont, WindowText(handle_));
    DeleteObject(captionFont);
    RECT client = {};
    GetClientRect(handle_, &client);
    const int buttons = MulDiv(2 * metrics.iCaptionWidth + GetSystemMetrics(SM_CXSMICON), dpi, SystemDpi());
    EXPECT_LE(caption.cx, client.right - buttons) << "the caption at " << dpi << " DPI";
  }
};

TEST_F(DisplayScaleTest, ThePrefixHasTheDisplayScaleOfTheTest) {
  // Guards the set-up: a prefix left at 96 DPI would make every other check here a 96-DPI one.
  EXPECT_EQ(SystemDpi(), PrefixDpi());
  using GetDpi = UINT(WINAPI*)(HWND);
  const auto getDpi = reinterpret_cast<GetDpi>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "GetDpiForWindow")));
  ASSERT_NE(getDpi, nullptr);
  EXPECT_EQ(static_cast<int>(getDpi(handle_)), PrefixDpi()) << "the program is not DPI-aware";
}

TEST_F(DisplayScaleTest, OpensCentredAndLaidOutForTheDisplaysScale) {
  ExpectLaidOutFor(PrefixDpi());
  const RECT outer = PlaceInParent(handle_);
  EXPECT_EQ(outer.left, (GetSystemMetrics(SM_CXSCREEN) - (outer.right - outer.left)) / 2);
  EXPECT_EQ(outer.top, (GetSystemMetrics(SM_CYSCREEN) - (outer.bottom - outer.top)) / 2);
  EXPECT_EQ(ControlFontOf(ControlWindow(Control::标签1)), static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)))
      << "at the system's own DPI the default GUI font itself";
}

TEST_F(DisplayScaleTest, AChangeOfScaleTakesTheSuggestedRectangleAndLaysOutAgain) {
  TempFolder folder("korvane-dpi");
  folder.AddFolder("子目录");
  folder.AddFile("子目录\\内.txt");
  folder.AddFile("外.txt");
  SetWindowTextA(ControlWindow(Control::编辑框1), folder.Path().c_str());
  SendMessageA(ControlWindow(Control::按钮1), BM_CLICK, 0, 0);
  ASSERT_EQ(window_->Tree().ItemCount(), 3);
  const int currentBefore = window_->Tree().CurrentItem();
  const std::string labelBefore = WindowText(ControlWindow(Control::标签1));

  for (const int dpi : kDpis) {
    const SIZE size = OuterAt(handle_, dpi);
    RECT suggested = {40 + dpi / 8, 30 + dpi / 16, 0, 0};
    suggested.right = suggested.left + size.cx;
    suggested.bottom = suggested.top + size.cy;
    EXPECT_EQ(SendMessageA(handle_, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested)), 0);
    const RECT outer = PlaceInParent(handle_);
    EXPECT_TRUE(EqualRect(&outer, &suggested)) << "at " << dpi << " DPI the window is at " << outer.left << ","
                                               << outer.top << "," << outer.right << "," << outer.bottom;
    ExpectLaidOutFor(dpi);

    // Nothing else changes.
    EXPECT_EQ(window_->Tree().ItemCount(), 3);
    EXPECT_EQ(window_->Tree().CurrentItem(), currentBefore);
    EXPECT_EQ(window_->Tree().ItemText(2), "外.txt");
    EXPECT_EQ(WindowText(ControlWindow(Control::编辑框1)), folder.Path());
    EXPECT_EQ(WindowText(ControlWindow(Control::标签1)), labelBefore);
    EXPECT_EQ(ThePathList().Count(), 3u);
  }
  // Every font of the way was the program's own or the stock one, which is
  // still whole: the program deleted only what it made.
  EXPECT_STREQ(StockFont().lfFaceName, FontOf(ControlFontOf(ControlWindow(Control::标签1))).lfFaceName);
}

// A system without the per-monitor functions (before Windows 10 1607, or XP):
// the system DPI decides, and the frame at 96 DPI is the system's scaled.
class WithoutPerMonitorFunctions : public DisplayScaleTest {
 protected:
  void SetUp() override {
    OverrideDpiFunctions(DpiFunctions{nullptr, nullptr});
    DisplayScaleTest::SetUp();
  }
  void TearDown() override {
    DisplayScaleTest::TearDown();
    ResetDpiFunctions();
  }
};

TEST_F(WithoutPerMonitorFunctions, TheSystemDpiLaysOutTheWindow) {
  const int dpi = PrefixDpi();
  EXPECT_EQ(window_->Dpi(), dpi);
  for (const FormPlace& form : kPlaces96) {
    const RECT place = PlaceInParent(ControlWindow(form.control));
    const RECT scaled = Scaled(form.place, dpi);
    EXPECT_TRUE(EqualRect(&place, &scaled));
  }
  // The frame at 96 DPI is then the system's own brought down to 96 DPI
  // side by side, and the system keeps some sides (borders) at every DPI:
  // the client area is within 2 pixels a side, scaled, of the exact one.
  RECT client = {};
  GetClientRect(handle_, &client);
  const RECT frame96 = FrameAt(handle_, 96);
  EXPECT_NEAR(client.right, MulDiv(kOuter96.cx - (frame96.right - frame96.left), dpi, 96), MulDiv(4, dpi, 96));
  EXPECT_NEAR(client.bottom, MulDiv(kOuter96.cy - (frame96.bottom - frame96.top), dpi, 96), MulDiv(4, dpi, 96));
  ExpectTextsFit(dpi);
}

}  // namespace
}  // namespace korvane
