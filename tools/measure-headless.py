#!/usr/bin/env python3
"""Start-to-exit time of headless runs of the whole form, each program
beside the others in the same run: the runs take turns, so that the
machine's other work falls on every program alike.

    tools/measure-headless.py [--runs N] [--clicks N] DATA-DIR PROGRAM [PROGRAM...]

Every program runs `--headless --script S` in DATA-DIR, where S clicks a
button of the form and ends. Prints each program's median and fastest
time, and each one's median as a ratio of the first program's.

With --clicks N the script is N clicks on the form's background, where
nothing reacts: the replay's own cost. Each program then also gets its
clicks a second (from the fastest run) and its peak resident memory (the
largest of the runs, sampled every 2 ms while it runs), each as a ratio of
the first program's.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

# A point of the form that belongs to no widget.
BACKGROUND = (20, 470)


def peak_of(pid):
    """The process's peak resident memory so far, in bytes (0 once it has ended)."""
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1]) * 1024
    except OSError:
        pass
    return 0


def run(program, script, data):
    """Wall time in seconds and peak resident memory in bytes of one run.

    The peak is the program's own high-water mark, read from /proc while it
    runs: the one the system reports when a child ends counts the memory of
    the process it was forked from, this script's among it."""
    start = time.perf_counter()
    process = subprocess.Popen([os.path.abspath(program), "--headless", "--script", script],
                               cwd=data, stdout=subprocess.DEVNULL)
    peak = 0
    while process.poll() is None:
        peak = max(peak, peak_of(process.pid))
        time.sleep(0.002)
    took = time.perf_counter() - start
    if process.returncode != 0:
        sys.exit(f"{program} ended with status {process.returncode}")
    return took, peak


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--runs", type=int)
    parser.add_argument("--clicks", type=int)
    parser.add_argument("data")
    parser.add_argument("programs", nargs="+")
    args = parser.parse_args()
    runs = args.runs or (3 if args.clicks else 200)

    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as script:
        if args.clicks:
            for _ in range(args.clicks):
                script.write(f"click {BACKGROUND[0]} {BACKGROUND[1]}\n")
        else:
            script.write("click 110 260\n")
    try:
        times = {program: [] for program in args.programs}
        peaks = {program: 0 for program in args.programs}
        for _ in range(runs):
            for program in args.programs:
                took, peak = run(program, script.name, args.data)
                times[program].append(took)
                peaks[program] = max(peaks[program], peak)
    finally:
        os.unlink(script.name)

    first = args.programs[0]
    reference = statistics.median(times[first])
    print(f"{'program':<50} {'median ms':>10} {'fastest ms':>11} {'ratio':>7}", end="")
    print(f" {'clicks/s':>10} {'ratio':>7} {'peak MB':>8} {'ratio':>7}" if args.clicks else "")
    for program in args.programs:
        median = statistics.median(times[program])
        print(f"{program:<50} {median * 1e3:10.2f} {min(times[program]) * 1e3:11.2f} "
              f"{median / reference:6.2f}x", end="")
        if args.clicks:
            rate = args.clicks / min(times[program])
            print(f" {rate:10.0f} {rate * min(times[first]) / args.clicks:6.2f}x "
                  f"{peaks[program] / 1e6:8.1f} {peaks[program] / peaks[first]:6.2f}x", end="")
        print()


if __name__ == "__main__":
    sys.exit(main())
