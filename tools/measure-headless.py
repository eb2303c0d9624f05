#!/usr/bin/env python3
"""Start-to-exit time of headless runs of the whole form, each program
beside the others in the same run: the runs take turns, so that the
machine's other work falls on every program alike.

    tools/measure-headless.py [--runs N] DATA-DIR PROGRAM [PROGRAM...]

Every program runs `--headless --script S` in DATA-DIR, where S clicks a
button of the form and ends. Prints each program's median and fastest
time, and each one's median as a ratio of the first program's.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--runs", type=int, default=200)
    parser.add_argument("data")
    parser.add_argument("programs", nargs="+")
    args = parser.parse_args()

    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as script:
        script.write("click 110 260\n")
    try:
        times = {program: [] for program in args.programs}
        for _ in range(args.runs):
            for program in args.programs:
                start = time.perf_counter()
                subprocess.run([os.path.abspath(program), "--headless", "--script", script.name],
                               cwd=args.data, check=True, stdout=subprocess.DEVNULL)
                times[program].append(time.perf_counter() - start)
    finally:
        os.unlink(script.name)

    reference = statistics.median(times[args.programs[0]])
    print(f"{'program':<60} {'median ms':>10} {'fastest ms':>11} {'ratio':>7}")
    for program in args.programs:
        median = statistics.median(times[program])
        print(f"{program:<60} {median * 1e3:10.2f} {min(times[program]) * 1e3:11.2f} "
              f"{median / reference:6.2f}x")


if __name__ == "__main__":
    sys.exit(main())
