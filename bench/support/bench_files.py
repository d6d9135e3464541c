"""What the bench drivers share: the generated trees, Wine's form of a path,
and the parts of bench/results.md that each driver writes."""
import os
import shutil

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TREES = os.path.join(ROOT, "build", "bench-trees")


def generate(size):
    """A tree of about `size` entries: folders ten to a parent, 90 files each."""
    folder = os.path.join(TREES, f"gen-{size}")
    marker = folder + ".done"
    if os.path.exists(marker):
        return folder
    shutil.rmtree(folder, ignore_errors=True)
    folders = max(1, size // 91)
    paths = [folder]
    for i in range(1, folders):
        paths.append(os.path.join(paths[(i - 1) // 10], f"dir{i:06d}"))
    made = 0
    for path in paths:
        os.makedirs(path, exist_ok=True)
        made += 1
        for f in range(90):
            if made >= size:
                break
            open(os.path.join(path, f"file{f:02d}.txt"), "wb").close()
            made += 1
    open(marker, "w").close()
    return folder


def wine_path(path):
    return "Z:" + path.replace("/", "\\")


# bench/results.md holds the whole pipeline's table (bench/run) first, then
# sections that other drivers write, each from its "## " heading to the next
# such heading of theirs or the end. A driver rewrites its own part only.
KEPT_SECTIONS = ("## Readers ahead of the walk",)


def kept_sections(path, skip=None):
    """The text of the kept sections in the file, except skip's."""
    try:
        with open(path) as f:
            lines = f.read().split("\n")
    except FileNotFoundError:
        return ""
    kept, keeping = [], False
    for line in lines:
        if line.startswith("## "):
            keeping = line in KEPT_SECTIONS and line != skip
        if keeping:
            kept.append(line)
    return "\n".join(kept).strip("\n")


def write_section(path, heading, text, keep=None):
    """Puts text (starting with heading) in place of heading's section. keep
    names a "### " part of the old section, written by hand, that follows
    the new text (its own first line says which run it reads)."""
    try:
        with open(path) as f:
            whole = f.read()
    except FileNotFoundError:
        whole = ""
    lines = whole.split("\n")
    start = next((i for i, line in enumerate(lines) if line == heading), None)
    if start is None:
        head = whole.rstrip("\n")
        tail = ""
    else:
        end = next((i for i in range(start + 1, len(lines)) if lines[i] in KEPT_SECTIONS), len(lines))
        head = "\n".join(lines[:start]).rstrip("\n")
        tail = "\n".join(lines[end:]).strip("\n")
        notes = next((i for i in range(start, end) if lines[i] == keep), None) if keep else None
        if notes is not None:
            end_notes = next((i for i in range(notes + 1, end) if lines[i].startswith("### ")), end)
            text = text.rstrip("\n") + "\n\n" + "\n".join(lines[notes:end_notes]).strip("\n")
    parts = [p for p in (head, text.strip("\n"), tail) if p]
    with open(path, "w") as f:
        f.write("\n\n".join(parts) + "\n")
