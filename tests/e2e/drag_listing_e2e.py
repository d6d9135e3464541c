#!/usr/bin/env python3
"""Folders dragged onto Korvane from outside, listed and exported, as a user does it.

Starts korvane.exe under Wine, drags folders onto its tree box with our own X11
drag source (one folder; three folders in one drag; the first folder again; a
shallower folder last), clicks "导出" at its place on the screen after each
drop, reads the message box, closes it with Enter, and compares the desktop's
"目录生成.txt" byte for byte with a rendering made from the folder tree on
disk by lib/tree_render.py. Esc ends the program with exit code 0.

The tree holds Chinese names, names with spaces, folders whose last character
has 0x5C as its GBK second byte (乗, 營運, 淺) or is the euro sign 0x80
(价格€): each one's entries are listed beneath it under their own names, and
nothing beneath it is missing, also when it is dropped itself; hidden (dot)
files and folders, empty folders, a link to its own folder, two links to the
dropped folder and one to a sibling.
Usage: drag_listing_e2e.py korvane.exe BUILD_DIR (under scripts/with-xvfb).
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from korvane_app import ExportFile, Korvane, check_escape_ends, describe_difference, e2e_run, make_file, open_run  # noqa: E402
from tree_render import Expected, ansi_bytes, decode_ansi, list_folder  # noqa: E402
from wine_session import dos_path  # noqa: E402

TRAIL_5C = "乗"  # GBK 0x81 0x5C
# Folders whose names end in a GBK second byte 0x5C (營運: A0 49 DF 5C; 淺:
# 9C 5C), each with a sub-folder holding a file and a file of its own, and
# one ending in the euro sign (价格€: ... 0x80), with a sub-folder and files.
ENDS_IN_5C = ["營運", "淺"]
EURO = "价格€"


def build_tree(base):
    """The main fixture, at base/主目录 and beside it."""
    assert TRAIL_5C.encode("gbk")[1:] == b"\\"
    assert all(ansi_bytes(name).endswith(b"\\") for name in ENDS_IN_5C) and ansi_bytes(EURO).endswith(b"\x80")
    main = os.path.join(base, "主目录")
    for rel in ["文档 资料/报告 2024.txt", "文档 资料/子目录/深层.txt", "Alpha.txt", "beta.txt", "_under.txt",
                "表" + TRAIL_5C + "/内部.txt", "表" + TRAIL_5C + "/下层/x.txt", TRAIL_5C + "车 票.txt",
                ".hidden_dir/.secret", ".profile", "loop/deep/leaf.txt", "Zeta/z.txt"]:
        make_file(os.path.join(main, rel), rel)
    for name in ENDS_IN_5C:
        for rel in ["sub/inner.txt", "own.txt"]:
            make_file(os.path.join(main, name, rel), rel)
    os.makedirs(os.path.join(main, EURO, "sub"))
    for rel in ["a.txt", "b.txt"]:
        make_file(os.path.join(main, EURO, rel), rel)
    for rel in ["empty", "文档 资料/空"]:
        os.makedirs(os.path.join(main, rel))
    os.symlink("..", os.path.join(main, "loop", "up"))               # the dropped folder
    os.symlink("../..", os.path.join(main, "loop", "deep", "back"))  # the dropped folder again
    os.symlink(".", os.path.join(main, "loop", "self"))              # its own folder
    os.symlink("Zeta", os.path.join(main, "to_zeta"))                # a sibling: entered
    # Three more folders for the drag of three: two at the main folder's depth, one deeper.
    make_file(os.path.join(base, "第二/b1.txt"))
    make_file(os.path.join(base, "第二/内/b2.txt"))
    make_file(os.path.join(base, "third/c.txt"))
    return main


def main():
    exe, build_dir, checks, session, base = open_run("korvane-e2e-")
    with e2e_run(checks, session, base):
        main_folder = build_tree(base)
        export = ExportFile(session)
        export.remove()

        # The order the renderer assumes is the order FindFirstFileA gives.
        for folder in (main_folder, os.path.join(main_folder, "文档 资料")):
            seen = session.ansi_names(ansi_bytes(dos_path(folder) + "\\*"))
            listed = [name for name, _, _, _ in list_folder(folder)]
            checks.check("Wine lists %s in the renderer's order" % os.path.basename(folder), seen == listed,
                         "%r vs %r" % (seen, listed))

        app = Korvane(session, exe)
        window = app.start()
        checks.check("the window's caption begins with Korvane1.1", window.text.startswith("Korvane1.1"), window.text)
        expected = Expected()

        def drop_and_compare(title, folders):
            app.drop(folders)
            for f in folders:
                expected.drop(f)
            box = app.export()
            checks.check("%s: message box %r" % (title, box),
                         (box.caption, box.text, len(box.buttons)) == ("信息：", "导出成功！文件在桌面", 1))
            got, want = export.read(), expected.export()
            checks.check("%s: 目录生成.txt byte for byte (%d bytes)" % (title, len(want)), got == want,
                         describe_difference(got, want))
            return got

        got = drop_and_compare("one folder", [main_folder])
        # Each such folder's entries beneath it, under their own names, nothing missing.
        beneath = {name: [(2, "sub"), (3, "inner.txt"), (2, "own.txt")] for name in ENDS_IN_5C}
        beneath[EURO] = [(2, "sub"), (2, "a.txt"), (2, "b.txt")]
        for name, lines in beneath.items():
            block = b"\r\n".join([b"----" + ansi_bytes(name)] + [b"----" * d + t.encode() for d, t in lines])
            checks.check("%s: its entries are listed beneath it" % name,
                         (b"\r\n" + block + b"\r\n") in (b"\r\n" + got + b"\r\n"), decode_ansi(block))
        drop_and_compare("three folders in one drag",
                         [os.path.join(base, "第二"), os.path.join(main_folder, "文档 资料"), os.path.join(base, "third")])
        checks.check("the hidden edit box holds the last of the three paths",
                     app.edit_text() == dos_path(os.path.join(base, "third")))
        drop_and_compare("folders ending in 0x5C second bytes and the euro sign, dropped themselves",
                         [os.path.join(main_folder, name) for name in ENDS_IN_5C + [EURO]])
        drop_and_compare("the same folder again", [main_folder])
        drop_and_compare("a shallower folder adds nothing", [base])

        check_escape_ends(checks, app)
    return checks.finish()


if __name__ == "__main__":
    sys.exit(main())
