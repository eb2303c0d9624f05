#!/usr/bin/env python3
"""Checks "Adding a widget kind" of docs/architecture.md against the code.

The table under "### The record's operations" must have a row for every
field of KindOperations (core/kinds.h), and none for a field it lacks; the
example record in the section, the block that defines LIST_BOX_KIND, must
be listbox/listbox.cpp's record word for word.

Usage: check_kind_doc.py ROOT
Prints one line per disagreement and exits 1 if there is any.
"""
import pathlib
import re
import sys

FIELD = re.compile(r"\(\*(\w+)\)\(|(\w+)\s*=")
ROW = re.compile(r"^\|\s*(`[^|]+)\|")
RECORD_START = "constinit const KindOperations LIST_BOX_KIND{"


def struct_fields(header):
    """The fields of struct KindOperations, in order."""
    text = header.read_text()
    body = text[text.index("struct KindOperations {"):]
    body = body[:body.index("\n};")]
    fields = []
    for line in body.splitlines()[1:]:
        code = line.split("//")[0]
        if "=" not in code:
            continue
        match = FIELD.search(code)
        if match:
            fields.append(match.group(1) or match.group(2))
    return fields


def documented_fields(document):
    """The fields the operations table names: each `name` in a row's first
    cell, without its arguments."""
    text = document.read_text()
    table = text[text.index("### The record's operations"):]
    table = table[:table.index("\n### ", 1)]
    names = []
    for line in table.splitlines():
        match = ROW.match(line)
        if match:
            names += re.findall(r"`(\w+)", match.group(1))
    return names


def record_block(lines):
    """The lines of the record, from its first line to its closing brace,
    without their indentation."""
    for start, line in enumerate(lines):
        if line.strip() == RECORD_START:
            for end in range(start, len(lines)):
                if lines[end].strip() == "};":
                    return [l.strip() for l in lines[start:end + 1]]
    return None


def main():
    root = pathlib.Path(sys.argv[1])
    document = root / "docs" / "architecture.md"
    problems = []
    fields = struct_fields(root / "core" / "kinds.h")
    documented = documented_fields(document)
    for field in fields:
        if field not in documented:
            problems.append(f"KindOperations.{field} has no row in the table of the record's operations")
    for name in documented:
        if name not in fields:
            problems.append(f"the table of the record's operations names {name}, which KindOperations lacks")
    shown = record_block(document.read_text().splitlines())
    compiled = record_block((root / "listbox" / "listbox.cpp").read_text().splitlines())
    if shown is None or compiled is None:
        problems.append("the list box's record is missing from " + ("the document" if shown is None else "listbox.cpp"))
    elif shown != compiled:
        for i, (a, b) in enumerate(zip(shown + [""] * len(compiled), compiled + [""] * len(shown))):
            if a != b:
                problems.append(f"the document's list box record differs at its line {i + 1}: "
                                f"{a or '(nothing)'!r} where listbox.cpp has {b or '(nothing)'!r}")
                break
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
