#!/usr/bin/env python3
"""Korvane's main window on a display of 144 DPI (150 %), as a user meets it.

Starts korvane.exe under Wine in a prefix whose display is at 144 DPI and
checks from outside the program that the window and its three seen controls
take the 96-DPI form scaled by 1.5 (edges rounded to the nearest pixel,
halves away from zero), centred on the screen, and that the tree box, the
hint's letters and the "导出" button's caption are drawn where the scaled
form puts them. Then it opens the program in Wine's virtual desktop, where
the caption bar is drawn too, and saves a screenshot as
BUILD_DIR/korvane-window-144dpi.png.

Usage: window_scale_e2e.py korvane.exe BUILD_DIR (under scripts/with-xvfb).
"""

import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from korvane_app import Korvane, check_escape_ends, e2e_run, open_run  # noqa: E402
from window_probe import WindowProbe, desktop_screenshot, region_brightness, screenshot  # noqa: E402

DPI = 144
# The client area of the 96-DPI window under Wine: 580 x 455 outer, less a
# fixed dialog frame of 3 pixels a side and a 22-pixel caption.
CLIENT_96 = (574, 430)
# Left, top, width, height at 96 DPI.
TREE_BOX = (7, 8, 560, 360)
LABEL = (56, 376, 328, 48)
EXPORT_BUTTON = (416, 383, 144, 32)
HINT = "请拖放需要查询的文件夹到软件界面，可查询子文件夹内文件"


def scaled(value):
    """value * DPI / 96 to the nearest integer, halves away from zero."""
    return (2 * value * DPI + 96) // 192 if value >= 0 else -scaled(-value)


def scaled_place(place):
    left, top, width, height = place
    l, t, r, b = scaled(left), scaled(top), scaled(left + width), scaled(top + height)
    return l, t, r - l, b - t


def check_window(checks, probe, app, window, shot_path):
    screen_w, screen_h = probe.screen()
    left, top, right, bottom = window.rect
    width, height = right - left, bottom - top
    want_client = (scaled(CLIENT_96[0]), scaled(CLIENT_96[1]))
    checks.check("the client area is the 96-DPI one scaled by 1.5: %dx%d" % want_client,
                 tuple(window.client_size) == want_client, "%dx%d" % tuple(window.client_size))
    checks.check("centred on the screen", (left, top) == ((screen_w - width) // 2, (screen_h - height) // 2),
                 "%d, %d for %dx%d on %dx%d" % (left, top, width, height, screen_w, screen_h))

    ox, oy = window.client_origin
    children = app.main_window().children
    by_text = {c.text: c for c in children}
    for name, text, place in (("the hint", HINT, LABEL), ("导出", "导出", EXPORT_BUTTON)):
        child = by_text.get(text)
        if child is None:
            checks.check("%s is there" % name, False, str(children))
            continue
        l, t, r, b = child.rect
        got = (l - ox, t - oy, r - l, b - t)
        checks.check("%s at its scaled place %s" % (name, scaled_place(place)), got == scaled_place(place), str(got))
    trees = [c for c in children if c.cls == "SysTreeView32"]
    if trees:
        l, t, r, b = trees[0].rect
        got = (l - ox, t - oy, r - l, b - t)
        checks.check("the tree box at its scaled place %s" % (scaled_place(TREE_BOX),),
                     got == scaled_place(TREE_BOX), str(got))

    screenshot(shot_path)

    def on_screen(place, inset):
        l, t, w, h = scaled_place(place)
        return ox + l + inset, oy + t + inset, w - 2 * inset, h - 2 * inset

    tree_mean, _ = region_brightness(shot_path, *on_screen(TREE_BOX, 6))
    checks.check("the tree box is drawn white", tree_mean > 0.97, "mean %.3f" % tree_mean)
    label_mean, label_dark = region_brightness(shot_path, *on_screen(LABEL, 6))
    checks.check("the hint's letters are drawn", label_dark < 0.4 and 0.5 < label_mean < 0.98,
                 "mean %.3f darkest %.3f" % (label_mean, label_dark))
    # The hint's last character is drawn inside the label: its right quarter holds letters too.
    l, t, w, h = on_screen(LABEL, 6)
    _, tail_dark = region_brightness(shot_path, l + 3 * w // 4, t, w // 4, h)
    checks.check("the hint is drawn to its end inside the label", tail_dark < 0.4, "darkest %.3f" % tail_dark)
    _, button_dark = region_brightness(shot_path, *on_screen(EXPORT_BUTTON, 12))
    checks.check("the 导出 button's caption is drawn", button_dark < 0.4, "darkest %.3f" % button_dark)
    return width, height


def main():
    # A prefix of its own whose display is at 144 DPI (scripts/lib/wine-env sets it up).
    os.environ["KORVANE_WINE_DPI"] = str(DPI)
    exe, build_dir, checks, session, _ = open_run(prefix_suffix="-dpi%d" % DPI)
    probe = WindowProbe(session)
    with e2e_run(checks, session):
        app = Korvane(session, exe)
        window = app.start()
        time.sleep(0.5)  # let it paint
        size = check_window(checks, probe, app, window, os.path.join(build_dir, "korvane-window-144dpi-x11.png"))
        check_escape_ends(checks, app)
        session.end_all()
        width, height = size
        desktop_screenshot(checks, session, exe, os.path.join(build_dir, "korvane-window-144dpi.png"),
                           "KorvaneShot144", (1280, 1024), size, white=(60, 90, 600, 300),
                           click=(width // 2, height // 2),
                           closes="Esc closes Korvane in the virtual desktop, and the desktop ends with it")
    return checks.finish()


if __name__ == "__main__":
    sys.exit(main())
