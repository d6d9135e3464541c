#!/usr/bin/env python3
"""Esc cancels a long listing: a drag of a tree of about 300,000 entries, Esc
as soon as the label shows the listing's progress; the tree then holds the
beginning of the full listing, the label says the listing was cancelled, and
the window stays open. A second drag of the same tree lists it in full, after
the cancelled part; Esc then closes the window, as always.

The tree's content is checked through the export ("目录生成.txt"), against a
rendering made from the folder tree on disk.
Usage: cancel_e2e.py korvane.exe BUILD_DIR (under scripts/with-xvfb).
"""

import os
import select
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from korvane_app import TREE_BOX, ExportFile, centre, check_escape_ends, e2e_run, open_run  # noqa: E402
from tree_render import Expected, export_bytes  # noqa: E402
from wine_session import E2EError, unescape, wait_for  # noqa: E402
from long_listing import HINT, PROGRESS, build_tree, drag_watched, label, start_showing_hint  # noqa: E402

CANCELLED = "已取消列出"


def first_progress(watcher, timeout):
    """Reads the watcher's lines until the label shows a progress text."""
    end = time.monotonic() + timeout
    seen = []
    while time.monotonic() < end:
        ready, _, _ = select.select([watcher.stdout], [], [], max(0.0, end - time.monotonic()))
        if not ready:
            break
        line = watcher.stdout.readline().decode("utf-8", "replace").rstrip("\r\n")
        if not line:
            break
        seen.append(line)
        if line.startswith("T\t") and PROGRESS.match(unescape(line[2:])):
            return unescape(line[2:])
    raise E2EError("no progress text on the label; the watcher printed %r" % seen[-5:])


def export_lines(data):
    return data.split(b"\r\n") if data else []


def main():
    exe, build_dir, checks, session, base = open_run("korvane-e2e-")
    with e2e_run(checks, session, base):
        top = build_tree(base, "取消 目录")
        expected = Expected()
        expected.drop(top)
        full = expected.path_list
        export = ExportFile(session)
        export.remove()
        app, hint = start_showing_hint(checks, session, exe)
        app.activate()  # Esc goes to the active window

        watcher, _ = drag_watched(session, app, hint, top)
        progress = first_progress(watcher, 120)
        session.key("Escape")
        pressed = time.monotonic()
        print("Esc after %r" % progress, flush=True)
        watcher.kill()
        wait_for("the label to say the listing was cancelled", lambda: label(app).live and label(app).text == CANCELLED,
                 60)
        print("cancelled %.1f s after Esc (as seen from outside)" % (time.monotonic() - pressed), flush=True)
        checks.check("the window stays open after the Esc that cancelled", app.alive())

        box = app.export()
        checks.check("message box %r" % box, (box.caption, box.text) == ("信息：", "导出成功！文件在桌面"))
        got = export_lines(export.read())
        want = export_lines(export_bytes(full))
        print("%d of %d lines listed before the cancel" % (len(got), len(want)), flush=True)
        checks.check("the cancel left part of the listing", 0 < len(got) < len(want), "%d lines" % len(got))
        checks.check("what was listed is the beginning of the full listing", got == want[:len(got)],
                     "first difference at line %d" % next((i for i, (a, b) in enumerate(zip(got, want)) if a != b),
                                                          min(len(got), len(want))))
        checks.check("the label still says the listing was cancelled", label(app).text == CANCELLED,
                     repr(label(app).text))

        # The same tree again: listed whole, after the cancelled part.
        export.remove()
        x, y = app.screen(*centre(TREE_BOX))
        result = session.drag([top], x, y)
        if not (result.accepted and result.finished and result.success):
            raise E2EError("the window did not take the second drop: %s" % result)
        box = app.export(timeout=300)
        checks.check("second message box %r" % box, (box.caption, box.text) == ("信息：", "导出成功！文件在桌面"))
        both = export.read()
        part = len(got)
        checks.check("the second listing is whole, after the cancelled part",
                     both == export_bytes(full[:part] + full), "%d bytes" % len(both))
        checks.check("the label shows its own text after a listing that ended", label(app).text == HINT,
                     repr(label(app).text))
        check_escape_ends(checks, app)
    return checks.finish()


if __name__ == "__main__":
    sys.exit(main())
