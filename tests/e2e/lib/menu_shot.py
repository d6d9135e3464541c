#!/usr/bin/env python3
"""Takes the README's picture of the tree's menu: Korvane with a folder
dropped on it and the menu opened by a right-click on the first item. (In
Wine's virtual desktop, which would give the window its caption bar, the
right-click reaches no menu; the picture is taken without it.)
Usage: menu_shot.py korvane.exe TOOLS_DIR FOLDER SHOT.png (under scripts/with-xvfb).
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from korvane_app import TREE_BOX, Korvane, check_escape_ends, Checks  # noqa: E402
from wine_session import WineSession, e2e_prefix, wait_for  # noqa: E402


def main():
    exe, tools, folder, shot = sys.argv[1:5]
    session = WineSession(tools, prefix=e2e_prefix())
    try:
        app = Korvane(session, exe)
        app.start()
        app.drop([os.path.abspath(folder)])
        x, y = app.screen(TREE_BOX[0] + 35, TREE_BOX[1] + 11)
        session.xdotool("mousemove", x, y)
        time.sleep(0.2)
        session.xdotool("click", 3)
        menu = wait_for("the menu", lambda: next((w for w in session.windows() if w.cls == "#32768" and w.visible),
                                                 None), 30)
        time.sleep(0.5)
        left, top, right, bottom = app.main_window().rect
        right, bottom = max(right, menu.rect[2]), max(bottom, menu.rect[3])
        subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (right - left, bottom - top, left, top),
                        "+repage", shot], check=True)
        session.key("Escape")
        time.sleep(0.3)
        check_escape_ends(Checks(), app)
        return 0
    finally:
        session.end_all()


if __name__ == "__main__":
    sys.exit(main())
