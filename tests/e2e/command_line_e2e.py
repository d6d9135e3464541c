#!/usr/bin/env python3
"""Folders named on Korvane's command line, as Explorer starts it for folders
dropped on its icon or sent to it: each is listed in order, as if they had been
dropped together, and the export holds all of them.

Starts korvane.exe under Wine with two folders as arguments, the first with
spaces and Chinese characters in its name (Wine quotes it on the Windows
command line), a missing path and a file between them, waits until the hidden
edit box holds the last folder, exports and compares "目录生成.txt" byte for
byte with a rendering made from the folders on disk. Then starts it from a
batch file with a quoted drive root, "K:\\" (the system's splitting of the
command line makes K:" of it): the drive is listed. Then starts it without
arguments: the tree stays empty.
Usage: command_line_e2e.py korvane.exe BUILD_DIR (under scripts/with-xvfb).
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from korvane_app import ExportFile, Korvane, check_escape_ends, describe_difference, e2e_run, make_file, open_run  # noqa: E402
from tree_render import Expected  # noqa: E402
from wine_session import dos_path  # noqa: E402


def spare_drive(session):
    """A drive letter the prefix does not use yet."""
    for letter in "klmnopqrstuvwxy":
        if not os.path.lexists(os.path.join(session.prefix, "dosdevices", letter + ":")):
            return letter
    raise RuntimeError("no spare drive letter in the prefix")


def main():
    exe, build_dir, checks, session, base = open_run("korvane-e2e-")
    with e2e_run(checks, session, base):
        first = os.path.join(base, "第一 个 目录")
        second = os.path.join(base, "second")
        for rel in ["子 目录/深 层.txt", "文件 一.txt"]:
            make_file(os.path.join(first, rel), rel)
        for rel in ["inner/b.txt", "a.txt"]:
            make_file(os.path.join(second, rel), rel)
        a_file = os.path.join(first, "文件 一.txt")
        missing = os.path.join(base, "不存在")
        export = ExportFile(session)

        arguments = [first, missing, a_file, second]
        app = Korvane(session, exe)
        app.start([dos_path(p) for p in arguments])
        want_edit = dos_path(second)
        app.wait("the listing of the last argument", lambda: app.edit_text() == want_edit, 120)
        expected = Expected()
        for p in arguments:
            expected.drop(p)
        export.remove()
        box = app.export()
        checks.check("message box %r" % box, (box.caption, box.text) == ("信息：", "导出成功！文件在桌面"))
        got, want = export.read(), expected.export()
        checks.check("both folders listed in argument order (%d bytes)" % len(want), got == want,
                     describe_difference(got, want))
        checks.check("the quoted Chinese folder with spaces was listed", "深 层.txt".encode("gbk") in got)
        check_escape_ends(checks, app)

        # A quoted drive root, as a batch file's "%~dp0" or an Explorer verb's
        # "%1" gives it: the closing backslash escapes the quote, and the
        # argument reaches the program as K:" all the same.
        root = os.path.join(base, "drive-root")
        make_file(os.path.join(root, "sub", "inner.txt"))
        make_file(os.path.join(root, "top.txt"))
        letter = spare_drive(session)
        os.symlink(root, os.path.join(session.prefix, "dosdevices", letter + ":"))
        try:
            batch = os.path.join(base, "root.bat")
            with open(batch, "w", newline="\r\n") as f:
                f.write('@"%s" "%s:\\"\n' % (dos_path(exe), letter.upper()))
            app = Korvane(session, exe)
            app.process = session.start("cmd", "/c", dos_path(batch))
            app.window = app.wait("the main window", lambda: session.find_window("Korvane1.1"), 60)
            drive = letter.upper() + ":\\"
            app.wait("the listing of the drive root", lambda: app.edit_text() == drive, 120)
            export.remove()
            app.export()
            got = export.read()
            checks.check("a quoted drive root lists the drive",
                         got == b"----sub\r\n--------inner.txt\r\n----top.txt", repr(got))
            check_escape_ends(checks, app, "quoted drive root: exit code 0")
        finally:
            os.remove(os.path.join(session.prefix, "dosdevices", letter + ":"))
            # Started by cmd, Korvane outlives the end of cmd's process: a run
            # broken off before Esc closes it here.
            if app.alive() and session.find_window("Korvane1.1"):
                app.close_with_escape()

        # Without arguments nothing is listed: the export is empty.
        app = Korvane(session, exe)
        app.start()
        export.remove()
        box = app.export()
        checks.check("no arguments: an empty export", export.read() == b"", repr(export.read()[:80]))
        check_escape_ends(checks, app, "no arguments: exit code 0")
    return checks.finish()


if __name__ == "__main__":
    sys.exit(main())
