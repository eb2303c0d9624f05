#!/usr/bin/env python3
"""Checks every #include "..." of the product code against the layers.

The allowed arrows are the table under "## The layers" in
docs/architecture.md, so the document and the check cannot drift: each row
names a folder and the folders its files may include. A file belongs to
the longest folder of the table its path starts with; so does an included
path, taken from the root or, when no such file is there, from the file's
own folder. A header named *_internal.h may be included only from its own
folder.

Usage: check_includes.py ROOT [DOCUMENT]
Prints one line per wrong include and exits 1 if there is any.
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
ROW = re.compile(r'^\|\s*`([^`]+)`\s*\|(.*)\|\s*$')
SOURCES = (".h", ".cpp")


def read_table(document):
    """The table's rows as {folder: set of folders it may include}."""
    arrows = {}
    in_section = False
    for line in document.read_text().splitlines():
        if line.startswith("## "):
            in_section = line.strip() == "## The layers"
            continue
        match = ROW.match(line) if in_section else None
        if match:
            arrows[match.group(1)] = set(re.findall(r"`([^`]+)`", match.group(2)))
    if not arrows:
        raise SystemExit(f"{document}: no table of layers under '## The layers'")
    for folder, allowed in arrows.items():
        unknown = allowed - arrows.keys()
        if unknown:
            raise SystemExit(f"{document}: `{folder}` may include {sorted(unknown)}, which have no row")
    return arrows


def area_of(path, arrows):
    """The longest folder of the table that holds path, or None."""
    best = None
    for folder in arrows:
        if (path == folder or path.startswith(folder + "/")) and (best is None or len(folder) > len(best)):
            best = folder
    return best


def check(root, arrows):
    faults = []
    for folder in arrows:
        for source in sorted((root / folder).rglob("*")):
            if source.suffix not in SOURCES or not source.is_file():
                continue
            relative = source.relative_to(root).as_posix()
            own = area_of(relative, arrows)
            if own != folder:
                continue  # a file of a deeper folder of the table is checked there
            for number, line in enumerate(source.read_text(errors="replace").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                included = match.group(1)
                beside = (source.parent / included).relative_to(root).as_posix()
                target = beside if (source.parent / included).exists() and not (root / included).exists() else included
                into = area_of(target, arrows)
                where = f"{relative}:{number}"
                if into is None:
                    faults.append(f"{where}: includes \"{included}\", which lies in no folder of the layers")
                elif into != own and into not in arrows[own]:
                    faults.append(f"{where}: `{own}` may not include `{into}` (\"{included}\")")
                elif target.endswith("_internal.h") and pathlib.PurePosixPath(target).parent.as_posix() != pathlib.PurePosixPath(relative).parent.as_posix():
                    faults.append(f"{where}: \"{included}\" is internal to its own folder")
    return faults


def main():
    if len(sys.argv) not in (2, 3):
        raise SystemExit(__doc__)
    root = pathlib.Path(sys.argv[1]).resolve()
    document = pathlib.Path(sys.argv[2]) if len(sys.argv) == 3 else root / "docs" / "architecture.md"
    faults = check(root, read_table(document))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
