#!/usr/bin/env python3
"""The tree's menu and "另存为" as a user meets them: a right-click on an item
opens the menu, "S" picks 另存为(&S)…, the system's save dialog opens, a typed
name and Enter save the listing; the message box says where. Done twice: the
default type (the UTF-8 tree), compared byte for byte with a rendering of the
folder on disk, and the table (CSV), read back with Python's csv module.
Also saves a screenshot of the open menu when asked (KORVANE_MENU_SHOT).
Usage: save_as_e2e.py korvane.exe BUILD_DIR (under scripts/with-xvfb).
"""

import csv
import io
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from korvane_app import TREE_BOX, Korvane, check_escape_ends, e2e_run, make_file, open_run  # noqa: E402
from wine_session import dos_path  # noqa: E402

MENU_CLASS = "#32768"
DIALOG_CLASS = "#32770"
CAPTION = "信息："


# One folder and one file at most in each folder: the order is the walk's,
# whatever order the file system keeps.
ENTRIES = [  # (path beneath the dropped folder, folder?, content)
    (["Motörhead"], True, None),
    (["Motörhead", "한국어 \U0001F3B8.txt"], False, "abc"),
    (["a,b.txt"], False, "hello"),
]


def build_tree(base):
    folder = os.path.join(base, "外文")
    for names, is_folder, content in ENTRIES:
        path = os.path.join(folder, *names)
        if is_folder:
            os.makedirs(path, exist_ok=True)
        else:
            make_file(path, content)
    return folder


def window_of_class(session, cls):
    for w in session.windows():
        if w.cls == cls and w.visible:
            return w
    return None


def save_through_menu(app, session, typed, choose_csv, shot=None):
    """Right-click on the first item, 另存为, type a name (and pick the table
    type), Enter; returns the message box's text."""
    x, y = app.screen(TREE_BOX[0] + 45, TREE_BOX[1] + 11)  # the first item's text
    session.xdotool("mousemove", x, y)
    time.sleep(0.2)
    session.xdotool("click", 3)
    app.wait("the menu", lambda: window_of_class(session, MENU_CLASS), 30)
    if shot:
        time.sleep(0.5)
        subprocess.run(["import", "-window", "root", shot], check=False)
    session.key("s")
    app.wait("the save dialog", lambda: window_of_class(session, DIALOG_CLASS), 60)
    time.sleep(1.0)
    session.key("ctrl+a")
    session.xdotool("type", "--delay", "20", typed)
    if choose_csv:
        # The type list follows the name: the table is its last type.
        session.key("Tab")
        session.key("End")
    session.key("Return")
    box = app.wait("the message box", lambda: session.find_window(CAPTION), 60)
    text = [c.text for c in box.children if c.cls == "Static" and c.text]
    session.key("Return")
    app.wait("the message box to close", lambda: session.find_window(CAPTION) is None, 30)
    return text[0] if text else ""


def main():
    exe, build_dir, checks, session, base = open_run("korvane-e2e-save-")
    with e2e_run(checks, session, base):
        folder = build_tree(base)
        out = os.path.join(base, "out")
        os.makedirs(out)
        app = Korvane(session, exe)
        app.start()
        app.drop([folder])
        dos_folder = dos_path(folder)

        # The default type: the tree's lines, every name as it is, UTF-8 with a mark.
        tree_file = os.path.join(out, "tree.txt")
        said = save_through_menu(app, session, dos_path(out) + "\\tree", False, os.environ.get("KORVANE_MENU_SHOT"))
        checks.check("the box says where the tree was saved", said == "已保存：" + dos_path(tree_file), repr(said))
        want = "\ufeff" + "\r\n".join("----" * len(names) + names[-1] for names, _, _ in ENTRIES)
        got = open(tree_file, "rb").read() if os.path.exists(tree_file) else b""
        checks.check("the UTF-8 tree byte for byte", got == want.encode("utf-8"), repr(got))

        # The table, read back as a spreadsheet program would.
        table_file = os.path.join(out, "table.csv")
        said = save_through_menu(app, session, dos_path(out) + "\\table", True)
        checks.check("the box says where the table was saved", said == "已保存：" + dos_path(table_file), repr(said))
        raw = open(table_file, "rb").read() if os.path.exists(table_file) else b""
        checks.check("the table starts with a UTF-8 byte-order mark", raw.startswith(b"\xef\xbb\xbf"), repr(raw[:8]))
        rows = list(csv.reader(io.StringIO(raw.decode("utf-8-sig"), newline="")))
        want_rows = [["路径", "名称", "类型", "层级", "大小(字节)", "修改时间"]]
        for names, is_folder, content in ENTRIES:
            unix = os.path.join(folder, *names)
            shown = time.strftime("%Y-%m-%d %H:%M:%S", time.localtime(int(os.stat(unix).st_mtime)))
            want_rows.append([dos_folder + "\\" + "\\".join(names), names[-1], "文件夹" if is_folder else "文件",
                              str(len(names)), "" if is_folder else str(len(content.encode("utf-8"))), shown])
        checks.check("the table read back with the csv module", rows == want_rows, "%r\n!=\n%r" % (rows, want_rows))
        checks.check("every row ends in CR LF", raw.count(b"\r\n") == len(want_rows) and raw.endswith(b"\r\n"))

        check_escape_ends(checks, app)
    return checks.finish()


if __name__ == "__main__":
    sys.exit(main())
