#!/usr/bin/env python3
"""A long listing shows its progress: Korvane answers while it lists a large
tree, its label tells how many entries were found so far, and afterwards the
label shows its own text again and the tree is exact.

Makes a tree of about 300,000 entries, drags it onto the tree box while
another process reads the label from outside (WM_GETTEXT) again and again
until the listing is over, then exports and compares "目录生成.txt" byte for byte with a
rendering made from the folder tree on disk.
Usage: progress_e2e.py korvane.exe BUILD_DIR (under scripts/with-xvfb).
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from korvane_app import ExportFile, check_escape_ends, describe_difference, e2e_run, open_run  # noqa: E402
from tree_render import Expected  # noqa: E402
from wine_session import E2EError, unescape  # noqa: E402
from long_listing import HINT, PROGRESS, build_tree, drag_watched, label, start_showing_hint  # noqa: E402


def main():
    exe, build_dir, checks, session, base = open_run("korvane-e2e-")
    with e2e_run(checks, session, base):
        top = build_tree(base, "大 目录")
        export = ExportFile(session)
        export.remove()
        app, hint = start_showing_hint(checks, session, exe)

        # The watcher reads the label from its own process as fast as the
        # window answers, from before the drop until the hint is back.
        watcher, first = drag_watched(session, app, hint, top)
        try:
            out = [first] + watcher.communicate(timeout=330)[0].decode("utf-8", "replace").splitlines()
        except subprocess.TimeoutExpired:
            raise E2EError("the label watcher did not end")
        texts = [unescape(line[2:]) for line in out if line.startswith("T\t")]
        ends = [line.split() for line in out if line.startswith("end ")]
        if not ends or not texts:
            raise E2EError("the label watcher printed %r" % out[-3:])
        reads, unanswered = int(ends[0][1]), int(ends[0][2])
        readings = [t for t in texts if t != HINT]
        print("label readings: %r" % readings[:3] + (" ... %d in all, %d reads" % (len(readings), reads)), flush=True)
        matches = [PROGRESS.match(text) for text in readings]
        odd = [text for text, m in zip(readings, matches) if m is None or not m.group(2).startswith("Z:\\")]
        checks.check("every text during the listing is a progress text", not odd, repr(odd[:3]))
        counts = [int(m.group(1).replace(",", "")) for m in matches if m]
        checks.check("the label showed a count at least twice during the listing", len(counts) >= 2, repr(counts))
        checks.check("the count grows", all(a < b for a, b in zip(counts, counts[1:])), repr(counts))
        checks.check("the window answered while listing", unanswered == 0, "%d unanswered reads" % unanswered)
        checks.check("the label shows its own text afterwards", texts[-1] == HINT and label(app).text == HINT,
                     repr(texts[-1]))

        expected = Expected()
        expected.drop(top)
        box = app.export()
        checks.check("message box %r" % box, (box.caption, box.text) == ("信息：", "导出成功！文件在桌面"))
        got, want = export.read(), expected.export()
        checks.check("the tree is exact (%d bytes)" % len(want), got == want, describe_difference(got, want))
        check_escape_ends(checks, app)
    return checks.finish()


if __name__ == "__main__":
    sys.exit(main())
