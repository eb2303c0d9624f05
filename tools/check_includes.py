#!/usr/bin/env python3
"""Checks every #include "..." of the product code against the layers.

The allowed arrows are the table under "## The layers" in
docs/architecture.md, so the document and the check cannot drift: each row
names a folder and the folders its files may include (a folder that holds
others, such as include/sixteen, allows all its files). A file belongs to
the longest folder of the table its path starts with. The installed
headers, under include/, belong to the area the table under "### The
installed headers" names for each, and include only installed headers, as
they are installed alone. An included path is taken from the root, then
from include/, then from the including file's own folder. A header named
*_internal.h may be included only from its own folder.

Usage: check_includes.py ROOT [DOCUMENT]
Prints one line per wrong include and exits 1 if there is any.
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
ROW = re.compile(r'^\|\s*`([^`]+)`\s*\|(.*)\|\s*$')
SOURCES = (".h", ".cpp")


def read_tables(document):
    """The layers as {folder: set of folders it may include}, and the
    installed headers as {path: the folder it belongs to}."""
    arrows = {}
    owners = {}
    heading = ""
    for line in document.read_text().splitlines():
        if line.startswith("#"):
            heading = line.strip()
            continue
        match = ROW.match(line)
        if not match:
            continue
        named = re.findall(r"`([^`]+)`", match.group(2))
        if heading == "## The layers":
            arrows[match.group(1)] = set(named)
        elif heading == "### The installed headers" and len(named) == 1:
            owners[match.group(1)] = named[0]
    if not arrows:
        raise SystemExit(f"{document}: no table of layers under '## The layers'")
    for folder, allowed in list(arrows.items()) + [(h, {o}) for h, o in owners.items()]:
        unknown = allowed - arrows.keys()
        if unknown:
            raise SystemExit(f"{document}: `{folder}` names {sorted(unknown)}, which have no row")
    return arrows, owners


def area_of(path, arrows, owners):
    """The area path belongs to: its installed header's, or the longest
    folder of the table that holds it; None outside them."""
    if path in owners:
        return owners[path]
    best = None
    for folder in arrows:
        if (path == folder or path.startswith(folder + "/")) and (best is None or len(folder) > len(best)):
            best = folder
    return best


def resolve(root, source, included, owners):
    """The path, from the root, of the file an include names."""
    if (root / included).exists():
        return included
    installed = "include/" + included
    if installed in owners or (root / installed).exists():
        return installed
    if (source.parent / included).exists():
        return (source.parent / included).relative_to(root).as_posix()
    return included


def sources(root, arrows):
    """Every product source and header once, from the root."""
    found = set()
    for folder in list(arrows) + ["include"]:
        for source in (root / folder).rglob("*"):
            if source.suffix in SOURCES and source.is_file():
                found.add(source)
    return sorted(found)


def check(root, arrows, owners):
    faults = []
    for source in sources(root, arrows):
        relative = source.relative_to(root).as_posix()
        own = area_of(relative, arrows, owners)
        installed = relative.startswith("include/")
        if own is None:
            faults.append(f"{relative}: lies in no folder of the layers")
            continue
        for number, line in enumerate(source.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            included = match.group(1)
            target = resolve(root, source, included, owners)
            into = area_of(target, arrows, owners)
            where = f"{relative}:{number}"
            if installed and not target.startswith("include/"):
                faults.append(f"{where}: an installed header includes \"{included}\", which is not installed")
            elif into is None:
                faults.append(f"{where}: includes \"{included}\", which lies in no folder of the layers")
            elif into != own and into not in arrows[own] and not any(target.startswith(f + "/") for f in arrows[own]):
                faults.append(f"{where}: `{own}` may not include `{into}` (\"{included}\")")
            elif target.endswith("_internal.h") and parent(target) != parent(relative):
                faults.append(f"{where}: \"{included}\" is internal to its own folder")
    return faults


def parent(path):
    return pathlib.PurePosixPath(path).parent.as_posix()


def main():
    if len(sys.argv) not in (2, 3):
        raise SystemExit(__doc__)
    root = pathlib.Path(sys.argv[1]).resolve()
    document = pathlib.Path(sys.argv[2]) if len(sys.argv) == 3 else root / "docs" / "architecture.md"
    arrows, owners = read_tables(document)
    faults = check(root, arrows, owners)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
