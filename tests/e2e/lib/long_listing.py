"""What the end-to-end tests of a long listing share: a tree of about 300,000
entries, the label's texts, and a watcher that reads the label from its own
process from before the drop on."""

import os
import re
import subprocess

from korvane_app import TREE_BOX, Korvane, centre
from wine_session import E2EError

HINT = "请拖放需要查询的文件夹到软件界面，可查询子文件夹内文件"
PROGRESS = re.compile(r"^正在列出… ([0-9,]+) 项  (.*)$")
FOLDERS, FILES = 3000, 99


def build_tree(base, name):
    """FOLDERS folders in 30 groups, FILES empty files in each, under base/name."""
    top = os.path.join(base, name)
    for i in range(FOLDERS):
        folder = os.path.join(top, "组%02d" % (i % 30), "d%04d" % i)
        os.makedirs(folder)
        for j in range(FILES):
            os.close(os.open(os.path.join(folder, "f%02d.txt" % j), os.O_CREAT | os.O_WRONLY, 0o644))
    return top


def label(app):
    statics = [c for c in app.main_window().children if c.cls == "Static"]
    if not statics:
        raise E2EError("the main window has no label")
    return statics[0]


def start_showing_hint(checks, session, exe):
    """Starts Korvane and checks that its label shows its own text; returns
    the program and the label."""
    app = Korvane(session, exe)
    app.start()
    hint = label(app)
    checks.check("the label shows its own text at start", hint.live and hint.text == HINT, repr(hint.text))
    return app, hint


def drag_watched(session, app, hint, top):
    """Starts the label watcher (it prints a line per text it reads), waits
    for its first reading, which must be the hint (its start under Wine takes
    longer than a listing on a fast machine), then drags top onto the tree.
    Returns the watcher and its first line."""
    watcher = session.start(os.path.join(session.tools_dir, "e2e_peek.exe"), "watch", "%x" % hint.hwnd, "300",
                            stdout=subprocess.PIPE)
    first = watcher.stdout.readline().decode("utf-8", "replace").rstrip("\r\n")
    if first != "T\t" + HINT:
        raise E2EError("the label watcher began with %r" % first)
    x, y = app.screen(*centre(TREE_BOX))
    result = session.drag([top], x, y)
    if not (result.accepted and result.finished and result.success):
        raise E2EError("the window did not take the drop: %s" % result)
    return watcher, first
