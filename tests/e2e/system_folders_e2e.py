#!/usr/bin/env python3
"""The system folders listed as they are: Windows sends a 32-bit program that
names C:\\windows\\system32 to C:\\windows\\syswow64 unless it turns that off,
and Wine's WoW64 prefixes do the same.

Puts a folder of one name into the prefix's system32 (holding
in-system32.txt) and into its syswow64 (holding in-syswow64.txt), starts
korvane.exe with the system32 one on its command line (and, for the 32-bit
build, the same through C:\\windows\\Sysnative, a redirected program's name for
the real system32), then drops the system32 one and the syswow64 one onto the
window, and checks in the export that each listing found what its folder
really holds.
Usage: system_folders_e2e.py korvane.exe BUILD_DIR (under scripts/with-xvfb).
"""

import os
import shutil
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from korvane_app import TREE_BOX, ExportFile, Korvane, centre, check_escape_ends, e2e_run, open_run  # noqa: E402
from wine_session import E2EError  # noqa: E402


def main():
    exe, build_dir, checks, session, _ = open_run()
    name = "korvane-e2e-%d" % os.getpid()
    windows = os.path.join(session.prefix, "drive_c", "windows")
    made = []
    wow64 = os.environ.get("KORVANE_WINE_BITS", "64") == "32"
    scratch = os.path.join(windows, "system32", name)
    with e2e_run(checks, session, scratch):
        try:
            for folder, inside in (("system32", "in-system32.txt"), ("syswow64", "in-syswow64.txt")):
                path = os.path.join(windows, folder, name)
                if folder == "syswow64" and not os.path.isdir(os.path.dirname(path)):
                    continue
                os.makedirs(path)
                made.append(path)
                open(os.path.join(path, inside), "w").close()
            if wow64 and len(made) != 2:
                raise E2EError("the WoW64 prefix %s has no syswow64" % session.prefix)

            given = ["C:\\windows\\system32\\" + name]
            if wow64:
                given.append("C:\\windows\\Sysnative\\" + name)
            export = ExportFile(session)
            app = Korvane(session, exe)
            app.start(given)
            app.wait("the listing of the last argument", lambda: app.edit_text() == given[-1], 120)

            def drop(unix, dos):
                x, y = app.screen(*centre(TREE_BOX))
                result = session.drag([unix], x, y)
                if not (result.accepted and result.finished and result.success):
                    raise E2EError("the window did not take the drop: %s" % result)
                app.wait("the listing of %s" % dos, lambda: app.edit_text() == dos, 120)

            drop(made[0], "C:\\windows\\system32\\" + name)
            export.remove()
            app.export()
            got = export.read()
            listed = len(given) + 1
            checks.check("system32 given %d times and dropped once: its own file each time" % (listed - 1),
                         got.count(b"in-system32.txt") == listed, repr(got))
            checks.check("nothing of syswow64 under system32's name", b"in-syswow64.txt" not in got, repr(got))
            if len(made) == 2:
                drop(made[1], "C:\\windows\\syswow64\\" + name)
                app.export()
                got = export.read()
                checks.check("syswow64 dropped: its own file", got.count(b"in-syswow64.txt") == 1, repr(got))
            check_escape_ends(checks, app)
        finally:
            for path in made:
                shutil.rmtree(path, ignore_errors=True)
    return checks.finish()


if __name__ == "__main__":
    sys.exit(main())
