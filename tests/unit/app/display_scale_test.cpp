#include "app/display_scale.hpp"

#include <gtest/gtest.h>

#include <utility>

namespace korvane {
namespace {

TEST(ScaleRounded, RoundsToTheNearestWithHalvesAwayFromZero) {
  const struct {
    int value, numerator, denominator, expected;
  } cases[] = {
      {7, 120, 96, 9},                     // 8.75
      {7, 144, 96, 11},                    // 10.5: a half goes up
      {-7, 144, 96, -11},                  // -10.5: and away from zero below it
      {-11, 120, 96, -14},                 // a font height: -13.75
      {1, 120, 96, 1},                     // 1.25
      {580, 96, 96, 580},                  // at 96 DPI every length stays
      {10, 96, 144, 7},                    // 6.67, down to a smaller scale
      {5, 3, -2, -8},                      // -7.5, a negative denominator
      {0x40000000, 240, 480, 0x20000000},  // the product needs more than 32 bits
      {3, 1, 0, 0},                        // no denominator
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ScaleRounded(c.value, c.numerator, c.denominator), c.expected)
        << c.value << " * " << c.numerator << " / " << c.denominator;
  }
}

TEST(ScalePlace, ScalesEdgesSoThatEdgesThatMeetStillMeet) {
  // Two places side by side and one below: at 96 DPI the first's right edge
  // is the second's left and its bottom the third's top.
  const Place first{7, 8, 37, 25};
  const Place beside{44, 8, 37, 25};
  const Place below{7, 33, 37, 25};
  for (const int dpi : {96, 120, 144, 168, 192, 240, 110, 125}) {
    SCOPED_TRACE(dpi);
    const Place a = ScalePlace(first, dpi);
    const Place b = ScalePlace(beside, dpi);
    const Place c = ScalePlace(below, dpi);
    EXPECT_EQ(a.left + a.width, b.left);
    EXPECT_EQ(a.top + a.height, c.top);
  }
}

TEST(ScalePlace, TheFormsPlacesAtEachScale) {
  const Place tree{7, 8, 560, 360};
  const Place button{416, 383, 144, 32};
  const struct {
    int dpi;
    Place tree;
    Place button;
  } cases[] = {
      {96, {7, 8, 560, 360}, {416, 383, 144, 32}},
      // 8.75 and 708.75 round to 9 and 709: 700 wide; 478.75 and 518.75 to 479 and 519.
      {120, {9, 10, 700, 450}, {520, 479, 180, 40}},
      // 10.5 and 850.5 round up to 11 and 851; 574.5 and 622.5 to 575 and 623.
      {144, {11, 12, 840, 540}, {624, 575, 216, 48}},
      // 12.25 and 992.25 round down: 980 wide.
      {168, {12, 14, 980, 630}, {728, 670, 252, 56}},
      {192, {14, 16, 1120, 720}, {832, 766, 288, 64}},
      {240, {18, 20, 1400, 900}, {1040, 958, 360, 80}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dpi);
    for (const auto& [place, expected] : {std::pair{tree, c.tree}, std::pair{button, c.button}}) {
      const Place p = ScalePlace(place, c.dpi);
      EXPECT_EQ(p.left, expected.left);
      EXPECT_EQ(p.top, expected.top);
      EXPECT_EQ(p.width, expected.width);
      EXPECT_EQ(p.height, expected.height);
    }
  }
  // Edges rounded, not sizes: 7 and 7 + 17 at 144 DPI are 10.5 -> 11 and 36,
  // so the width is 25, where 17 * 1.5 = 25.5 alone would round to 26.
  const Place odd = ScalePlace(Place{7, 7, 17, 17}, 144);
  EXPECT_EQ(odd.left, 11);
  EXPECT_EQ(odd.width, 25);
}

TEST(OuterSizeForDpi, ScalesTheClientAreaAndPutsTheFrameOfTheDpiAroundIt) {
  const Size outer96{580, 455};
  const Frame frame96{3, 22, 3, 3};  // a client area of 574 x 430
  const struct {
    const char* name;
    Frame frame;
    int dpi;
    Size expected;
  } cases[] = {
      {"96 DPI: the form's outer size exactly", frame96, 96, {580, 455}},
      {"150 %", {4, 32, 4, 4}, 144, {861 + 8, 645 + 36}},
      {"200 %", {6, 43, 6, 6}, 192, {1148 + 12, 860 + 49}},
      {"125 %, client 717.5 rounded up", {4, 27, 4, 4}, 120, {718 + 8, 538 + 31}},
  };
  for (const auto& c : cases) {
    const Size size = OuterSizeForDpi(outer96, frame96, c.frame, c.dpi);
    EXPECT_EQ(size.width, c.expected.width) << c.name;
    EXPECT_EQ(size.height, c.expected.height) << c.name;
  }
  // Whatever frame the system gives at 96 DPI, the outer size stays.
  for (const Frame frame : {Frame{0, 0, 0, 0}, Frame{8, 31, 8, 8}, Frame{1, 19, 2, 3}}) {
    const Size size = OuterSizeForDpi(outer96, frame, frame, 96);
    EXPECT_EQ(size.width, 580);
    EXPECT_EQ(size.height, 455);
  }
}

TEST(ScaleFrame, BringsEachSideFromOneDpiToAnother) {
  const Frame frame = ScaleFrame(Frame{4, 32, 5, 4}, 144, 96);
  EXPECT_EQ(frame.left, 3);    // 2.67
  EXPECT_EQ(frame.top, 21);    // 21.33
  EXPECT_EQ(frame.right, 3);   // 3.33
  EXPECT_EQ(frame.bottom, 3);  // 2.67
}

TEST(CentredStart, UsesIntegerDivision) {
  EXPECT_EQ(CentredStart(1024, 580), 222);
  EXPECT_EQ(CentredStart(768, 455), 156);  // 156.5
  EXPECT_EQ(CentredStart(1024, 1160), -68);
}

}  // namespace
}  // namespace korvane
