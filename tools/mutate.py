#!/usr/bin/env python3
"""Runs hand-written faults (mutants) against the tests, one at a time.

Each fault of the faults file replaces one exact piece of a source file.
The tree is copied to a scratch folder, so the worktree itself is never
changed; there each fault is made, the build is brought up to date and the
tests are run, and the file is put back. A fault is caught when a test
fails (or times out: a hang is caught too), stillborn when it does not
build.

    tools/mutate.py [--faults tools/mutants.txt] [--scratch build-mutants]
                    [--only ID,ID] [--area AREA] [--jobs 8]

The faults file holds blocks separated by blank lines:

    [timers-1] timers
    toolkit/timers.cpp
    a timer due exactly now waits one pass more (> for >=)
    - if (record.due > now) continue;
    + if (record.due >= now) continue;
    tests: window

The first line names the fault and its area, the second the file, the third
says what the fault is. "- " and "+ " lines give the piece and what
replaces it ("¶" in them stands for a line break); the piece must occur
exactly once. An optional "tests:" line adds ctest labels to the run
(the window tests are left out unless a fault asks for them); lines that
begin with "#" are comments.
"""

import argparse
import json
import re
import shutil
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
# Tests that check packaging, layout or the includes: no fault of behaviour
# reaches them, and they are the slowest.
LEFT_OUT = "^(include_arrows|make_run|layers|pkg_config|package|debian_package)$"
TEST_TIMEOUT = 120


class Fault:
    def __init__(self, ident, area, path, what, old, new, labels):
        self.ident, self.area, self.path, self.what = ident, area, path, what
        self.old, self.new, self.labels = old, new, labels


def read_faults(path):
    faults = []
    for block in re.split(r"\n\s*\n", Path(path).read_text()):
        lines = [line for line in block.strip().splitlines() if not line.startswith("#")]
        if not lines:
            continue
        head = re.fullmatch(r"\[([^\]]+)\]\s+(\S+)", lines[0])
        if head is None or len(lines) < 5:
            sys.exit(f"{path}: a fault needs a head, a file, a description and - and + lines:\n{block}")
        old = [line[2:] for line in lines[3:] if line.startswith("- ")]
        new = [line[2:] for line in lines[3:] if line.startswith("+ ") or line == "+"]
        labels = [line.split(":", 1)[1].split() for line in lines[3:] if line.startswith("tests:")]
        if len(old) != 1 or len(new) != 1:
            sys.exit(f"{path}: fault {head[1]} needs one - line and one + line")
        unescape = lambda text: text.replace("¶", "\n")
        faults.append(Fault(head[1], head[2], lines[1].strip(), lines[2].strip(), unescape(old[0]),
                            unescape(new[0]), labels[0] if labels else []))
    return faults


def run(command, cwd, log):
    with open(log, "w") as out:
        return subprocess.run(command, cwd=cwd, stdout=out, stderr=subprocess.STDOUT).returncode


def copy_tree(scratch):
    """Copies the tree's files (tracked, and new ones git does not ignore);
    a file the same as its copy is left alone, so that the build stays up
    to date."""
    source = scratch / "src"
    listed = subprocess.run(["git", "ls-files", "-z", "--cached", "--others", "--exclude-standard"], cwd=ROOT,
                            check=True, capture_output=True).stdout.decode().split("\0")
    for name in filter(None, listed):
        origin, copy = ROOT / name, source / name
        if "node_modules" in origin.parts or not origin.is_file():
            continue
        content = origin.read_bytes()
        if copy.exists() and copy.read_bytes() == content:
            continue
        copy.parent.mkdir(parents=True, exist_ok=True)
        copy.write_bytes(content)
        shutil.copymode(origin, copy)
    return source


def failed_tests(log):
    text = Path(log).read_text(errors="replace")
    text = text.split("The following tests FAILED:")[-1] if "The following tests FAILED:" in text else ""
    return re.findall(r"^\s*\d+ - (\S+) \((Failed|Timeout|SEGFAULT|Subprocess aborted|Exception|[^)]*)\)", text,
                      re.MULTILINE)


def test(build, labels, jobs, log):
    selection = "unit|e2e|monkey" + "".join("|" + label for label in labels)
    command = ["ctest", "--test-dir", str(build), "-j", str(jobs), "-L", selection, "-E", LEFT_OUT,
               "--timeout", str(TEST_TIMEOUT), "--stop-on-failure"]
    return run(command, build, log)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--faults", default=str(ROOT / "tools" / "mutants.txt"))
    parser.add_argument("--scratch", default=str(ROOT / "build-mutants"))
    parser.add_argument("--only", default="", help="comma-separated fault names")
    parser.add_argument("--area", default="", help="only the faults of this area")
    parser.add_argument("--jobs", type=int, default=8)
    parser.add_argument("--no-copy", action="store_true", help="keep the scratch tree as it is")
    args = parser.parse_args()

    faults = read_faults(args.faults)
    if args.only:
        wanted = set(args.only.split(","))
        faults = [fault for fault in faults if fault.ident in wanted]
    if args.area:
        faults = [fault for fault in faults if fault.area == args.area]
    scratch = Path(args.scratch).resolve()
    source = scratch / "src" if args.no_copy else copy_tree(scratch)
    build = scratch / "build"
    logs = scratch / "logs"
    logs.mkdir(parents=True, exist_ok=True)
    env_build = ["cmake", "--build", str(build), "-j", str(args.jobs)]
    if not (build / "build.ninja").exists():
        configure = ["cmake", "-S", str(source), "-B", str(build), "-G", "Ninja", "-DCMAKE_BUILD_TYPE=RelWithDebInfo",
                     "-DCMAKE_CXX_COMPILER_LAUNCHER=ccache", "-DSIXTEEN_BENCHMARKS=OFF"]
        if run(configure, source, logs / "configure.log") != 0:
            sys.exit(f"the scratch tree does not configure: see {logs / 'configure.log'}")
    if run(env_build, source, logs / "build.log") != 0:
        sys.exit(f"the scratch tree does not build unchanged: see {logs / 'build.log'}")

    results_path = scratch / "results.json"
    results = json.loads(results_path.read_text()) if results_path.exists() else {}
    for fault in faults:
        path = source / fault.path
        original = path.read_text()
        if original.count(fault.old) != 1:
            print(f"{fault.ident}: the piece occurs {original.count(fault.old)} times in {fault.path}", flush=True)
            results[fault.ident] = {"area": fault.area, "what": fault.what, "outcome": "piece not found"}
            continue
        started = time.monotonic()
        path.write_text(original.replace(fault.old, fault.new))
        try:
            log = logs / f"{fault.ident}.log"
            if run(env_build, source, log) != 0:
                outcome, caught_by = "stillborn", []
            else:
                status = test(build, fault.labels, args.jobs, log)
                caught_by = [name for name, _ in failed_tests(log)]
                outcome = "caught" if status != 0 else "survived"
        finally:
            path.write_text(original)
        seconds = round(time.monotonic() - started)
        results[fault.ident] = {"area": fault.area, "what": fault.what, "outcome": outcome, "caught_by": caught_by}
        print(f"{fault.ident}: {outcome} {' '.join(caught_by)} ({seconds} s)", flush=True)
        results_path.write_text(json.dumps(results, indent=1))
    # Leave the scratch build as the tree is, so that the next run starts clean.
    run(env_build, source, logs / "build.log")

    by_area = {}
    for ident, result in results.items():
        counts = by_area.setdefault(result["area"], {"made": 0, "caught": 0, "survived": 0, "stillborn": 0})
        counts["made"] += 1
        if result["outcome"] in counts:
            counts[result["outcome"]] += 1
    print("\n| area | faults | caught | survived | stillborn |\n|---|---|---|---|---|")
    for area, counts in by_area.items():
        print(f"| {area} | {counts['made']} | {counts['caught']} | {counts['survived']} | {counts['stillborn']} |")


if __name__ == "__main__":
    main()
