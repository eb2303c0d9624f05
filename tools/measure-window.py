#!/usr/bin/env python3
"""The window's latencies and idle processor time under Xvfb.

    tools/measure-window.py [--rounds N] [--idle SECONDS] BUILD-DIR [DEMO...]

Starts an Xvfb whose screen is a file (-fbdir), measures one present of the
whole picture there with BUILD-DIR/bench/sixteen-present-cost, then runs
each demonstration (BUILD-DIR/app/sixteen-demo when none is named) in a
window from BUILD-DIR/data and measures, through the XTEST extension:

- motion: the pointer moved by a few pixels, until its image moves;
- press and release: the left button on "Transfer Data", until the button
  shows its pressed look, and its raised look again;
- key: a letter typed into the focused text box, and Backspace, until the
  text box shows it;

each from the moment the event is sent to the moment the framebuffer's
pixels change, read straight from the file; and then, with nothing
happening, the processor time the program takes and how often its threads
are woken. Latencies are printed as medians and as ratios of one present.
Needs Xvfb, xdotool and the X libraries libX11 and libXtst.

    tools/measure-window.py --peer [--rounds N] [--idle SECONDS] [--starts N] BUILD-DIR

(`make bench-peer`) measures instead the demonstration beside its peer,
the same form built with FLTK (BUILD-DIR/bench/sixteen-peer-form), in one
run: each started --starts times for the time from the process's start to
its first frame in the framebuffer and, 3 s after it, its resident memory,
threads and shared objects mapped; then the press and key latencies and
the idle wake-ups as above. The demonstration runs once for each way the
window presents (SIXTEEN_WINDOW_PRESENT), and the table gives the ratios
to the peer, medians of the same run.
"""
import argparse
import ctypes
import mmap
import os
import statistics
import struct
import subprocess
import sys
import tempfile
import time

SURFACE_WIDTH, SURFACE_HEIGHT = 640, 480
# Where things are on the demonstration's form, in surface pixels.
BUTTON = (50, 250, 124, 20)          # "Transfer Data"
TEXT_BOX = (20, 40, 400, 20)          # the text box that has the focus
MOTION_FROM, MOTION_TO = (300, 380), (306, 384)
MOTION_AREA = (290, 370, 40, 40)
REST = (600, 20)                      # the pointer away from all of these


class X:
    """The display, the XTEST calls and the framebuffer file."""

    def __init__(self, display, framebuffer):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.x11.XStringToKeysym.restype = ctypes.c_ulong
        self.x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        for name in ("XTestFakeMotionEvent", "XTestFakeButtonEvent", "XTestFakeKeyEvent"):
            getattr(self.xtst, name).argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
        self.xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                                   ctypes.c_ulong]
        self.display = self.x11.XOpenDisplay(display.encode())
        if not self.display:
            raise SystemExit(f"cannot open display {display}")
        with open(framebuffer, "rb") as file:
            self.map = mmap.mmap(file.fileno(), 0, access=mmap.ACCESS_READ)
        header = struct.unpack(">25I", self.map[:100])
        header_size, bits_per_pixel, bytes_per_line, colours = header[0], header[11], header[12], header[19]
        if bits_per_pixel != 32:
            raise SystemExit("the framebuffer must have 32 bits a pixel")
        self.offset = header_size + colours * 12
        self.line = bytes_per_line

    def flush(self):
        self.x11.XFlush(self.display)

    def move(self, x, y):
        self.xtst.XTestFakeMotionEvent(self.display, -1, x, y, 0)

    def button(self, down):
        self.xtst.XTestFakeButtonEvent(self.display, 1, 1 if down else 0, 0)

    def key(self, name, down):
        code = self.x11.XKeysymToKeycode(self.display, self.x11.XStringToKeysym(name.encode()))
        self.xtst.XTestFakeKeyEvent(self.display, code, 1 if down else 0, 0)

    def region(self, left, top, width, height):
        """The framebuffer's bytes of a screen rectangle."""
        start = self.offset + top * self.line + left * 4
        return [(start + row * self.line, start + row * self.line + width * 4) for row in range(height)]

    def read(self, region):
        return b"".join(self.map[a:b] for a, b in region)


class Window:
    """Where the surface's pixels are on the screen."""

    def __init__(self, left, top, width, height):
        self.scale = min(width / SURFACE_WIDTH, height / SURFACE_HEIGHT)
        self.left = left + (width - SURFACE_WIDTH * self.scale) / 2
        self.top = top + (height - SURFACE_HEIGHT * self.scale) / 2

    def point(self, x, y):
        return int(self.left + (x + 0.5) * self.scale), int(self.top + (y + 0.5) * self.scale)

    def rect(self, x, y, width, height):
        left, top = int(self.left + x * self.scale), int(self.top + y * self.scale)
        return left, top, int(width * self.scale), int(height * self.scale)


def settle(x, region, quiet=0.15, limit=3.0):
    """Waits until the region has not changed for `quiet` seconds."""
    return wait_unchanged(lambda: x.read(region), quiet, limit, "the window")


def wait_unchanged(read, quiet, limit, what):
    """Waits until what read() gives has not changed for `quiet` seconds; returns it."""
    last, since, end = read(), time.perf_counter(), time.perf_counter() + limit
    while time.perf_counter() < end:
        time.sleep(0.01)
        now = read()
        if now != last:
            last, since = now, time.perf_counter()
        elif time.perf_counter() - since >= quiet:
            return last
    raise SystemExit(f"{what} never settled")


def latency(x, region, send, what="the window"):
    """Seconds from sending the events to the first change of the region."""
    before = x.read(region)
    start = time.perf_counter()
    send()
    x.flush()
    end = start + 1.0
    while x.read(region) == before:
        if time.perf_counter() > end:
            raise SystemExit(f"{what} did not change within a second")
    return time.perf_counter() - start


def cpu_and_wakeups(pid):
    """Processor seconds and context switches of all the process's threads."""
    with open(f"/proc/{pid}/stat") as file:
        fields = file.read().rsplit(")", 1)[1].split()
    seconds = (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
    switches = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/status") as file:
                for line in file:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        switches += int(line.split()[1])
        except FileNotFoundError:
            pass
    return seconds, switches


def press_and_key(x, window, whole, button, text_box, times, round, program):
    """One round: "Transfer Data" pressed and released, then a key typed."""
    x.move(*window.point(BUTTON[0] + 60, BUTTON[1] + 10)); x.flush(); settle(x, button)
    times["press"].append(latency(x, button, lambda: x.button(True), f"{program}'s button"))
    settle(x, button)
    times["release"].append(latency(x, button, lambda: x.button(False), f"{program}'s button"))
    settle(x, whole)
    letter = "a" if round % 2 == 0 else "BackSpace"
    times["key"].append(latency(x, text_box, lambda: (x.key(letter, True), x.key(letter, False)),
                                f"{program}'s text box"))
    settle(x, text_box)


def idle_figures(x, window, whole, pid, idle):
    """With the pointer away and nothing happening: % of a core and wake-ups a second."""
    x.move(*window.point(*REST)); x.flush(); settle(x, whole)
    time.sleep(1.0)
    cpu0, switches0 = cpu_and_wakeups(pid)
    start = time.perf_counter()
    time.sleep(idle)
    cpu1, switches1 = cpu_and_wakeups(pid)
    elapsed = time.perf_counter() - start
    return (cpu1 - cpu0) / elapsed * 100, (switches1 - switches0) / elapsed


def find_window(pid, env):
    out = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(pid), "--name", "."],
                         env=env, capture_output=True, text=True, timeout=20).stdout.split()
    geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", out[0]], env=env,
                              capture_output=True, text=True, check=True).stdout
    values = dict(line.split("=") for line in geometry.split())
    return Window(int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"]))


def measure_demo(demo, data, x, env, rounds, idle):
    program = subprocess.Popen([os.path.abspath(demo)], cwd=data, env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        window = find_window(program.pid, env)
        whole = x.region(*window.rect(0, 0, SURFACE_WIDTH, SURFACE_HEIGHT))
        # The start-up message stays about two seconds before the form.
        time.sleep(2.5)
        settle(x, whole, quiet=0.5, limit=10)
        button = x.region(*window.rect(*BUTTON))
        text_box = x.region(*window.rect(*TEXT_BOX))
        motion = x.region(*window.rect(*MOTION_AREA))
        times = {"motion": [], "press": [], "release": [], "key": []}
        for round in range(rounds):
            x.move(*window.point(*MOTION_FROM)); x.flush(); settle(x, motion)
            times["motion"].append(latency(x, motion, lambda: x.move(*window.point(*MOTION_TO))))
            settle(x, motion)

            press_and_key(x, window, whole, button, text_box, times, round, demo)
        return (times,) + idle_figures(x, window, whole, program.pid, idle)
    finally:
        program.terminate()
        program.wait(timeout=10)


# Every this many rows of the screen are compared for a first frame.
FIRST_FRAME_ROW_STRIDE = 8
# The peer's place on the measure's screen: where the window opens,
# centred on it at its default scale.
PEER_PLACE = (320, 120)


def screen_sample(x, width, height):
    return b"".join(x.map[x.offset + row * x.line:x.offset + row * x.line + width * 4]
                    for row in range(0, height, FIRST_FRAME_ROW_STRIDE))


def process_figures(pid):
    """Resident memory (MB), threads and shared objects mapped."""
    with open(f"/proc/{pid}/status") as file:
        status = dict(line.split(":", 1) for line in file if ":" in line)
    with open(f"/proc/{pid}/maps") as file:
        objects = {line.split()[-1] for line in file if ".so" in line.split()[-1]}
    return int(status["VmRSS"].split()[0]) / 1024, int(status["Threads"]), len(objects)


def start_once(command, env, x, screen):
    """First frame (ms), and the figures 3 s later, of one start."""
    # The last program's window gone and what it covered drawn again.
    before = wait_unchanged(lambda: screen_sample(x, *screen), 0.3, 10.0, "the screen")
    start = time.perf_counter()
    program = subprocess.Popen(command, env=env, cwd=env.get("PEER_CWD"),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        while screen_sample(x, *screen) == before:
            if time.perf_counter() - start > 20:
                raise SystemExit(f"{command[0]} showed nothing within 20 s")
        first = (time.perf_counter() - start) * 1e3
        time.sleep(3.0)
        return (first,) + process_figures(program.pid)
    finally:
        program.terminate()
        program.wait(timeout=10)


def interact(command, env, x, rounds, idle, startup):
    """Press, release and key latencies (s), and idle wake-ups a second."""
    program = subprocess.Popen(command, env=env, cwd=env.get("PEER_CWD"),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        window = find_window(program.pid, env)
        whole = x.region(*window.rect(0, 0, SURFACE_WIDTH, SURFACE_HEIGHT))
        time.sleep(startup)
        settle(x, whole, quiet=0.5, limit=10)
        button = x.region(*window.rect(*BUTTON))
        text_box = x.region(*window.rect(*TEXT_BOX))
        times = {"press": [], "release": [], "key": []}
        for round in range(rounds):
            press_and_key(x, window, whole, button, text_box, times, round, command[0])
        return times, idle_figures(x, window, whole, program.pid, idle)[1]
    finally:
        program.terminate()
        program.wait(timeout=10)


def measure_peer(args, x, env, screen):
    data = os.path.join(args.build, "data")
    demo = [os.path.abspath(os.path.join(args.build, "app", "sixteen-demo"))]
    peer = [os.path.abspath(os.path.join(args.build, "bench", "sixteen-peer-form")), *map(str, PEER_PLACE)]
    if not os.path.exists(peer[0]):
        raise SystemExit(f"no {peer[0]}: the peer needs FLTK (libfltk1.3-dev, tools/install-deps.sh)")
    # The start-up message stays about two seconds before the form.
    subjects = [("surface", demo, dict(env, SIXTEEN_WINDOW_PRESENT="surface", PEER_CWD=data), 2.5),
                ("renderer", demo, dict(env, SIXTEEN_WINDOW_PRESENT="renderer", PEER_CWD=data), 2.5),
                ("FLTK", peer, env, 0.5)]
    figures = {}
    for name, command, subject_env, startup in subjects:
        starts = [start_once(command, subject_env, x, screen) for _ in range(args.starts)]
        times, wakeups = interact(command, subject_env, x, args.rounds, args.idle, startup)
        medians = [statistics.median(column) for column in zip(*starts)]
        figures[name] = {
            "first frame ms": medians[0], "RSS MB": medians[1], "threads": medians[2],
            "shared objects": medians[3], "idle wake-ups/s": wakeups,
            "press ms": statistics.median(times["press"]) * 1e3,
            "release ms": statistics.median(times["release"]) * 1e3,
            "key ms": statistics.median(times["key"]) * 1e3,
        }
    peer_figures = figures["FLTK"]
    print(f"{'figure':<18} {'surface':>9} {'renderer':>9} {'FLTK':>9} {'surface/FLTK':>13} {'renderer/FLTK':>14}")
    for figure in peer_figures:
        row = [figures[name][figure] for name in ("surface", "renderer", "FLTK")]
        ratios = [f"{value / row[2]:.2f}x" if row[2] else "-" for value in row[:2]]
        print(f"{figure:<18} {row[0]:9.2f} {row[1]:9.2f} {row[2]:9.2f} {ratios[0]:>13} {ratios[1]:>14}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--rounds", type=int, default=30)
    parser.add_argument("--idle", type=float, default=10.0, help="seconds of idle measured")
    parser.add_argument("--peer", action="store_true", help="measure beside the FLTK peer form")
    parser.add_argument("--starts", type=int, default=3, help="starts measured for the first frame, with --peer")
    parser.add_argument("build")
    parser.add_argument("demos", nargs="*")
    args = parser.parse_args()
    demos = args.demos or [os.path.join(args.build, "app", "sixteen-demo")]
    data = os.path.join(args.build, "data")

    with tempfile.TemporaryDirectory() as folder:
        read, write = os.pipe()
        server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1920x1200x24",
                                   "-fbdir", folder, "-nolisten", "tcp"], pass_fds=[write],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        try:
            display = ":" + os.read(read, 16).decode().strip()
            env = dict(os.environ, DISPLAY=display)
            framebuffer = os.path.join(folder, "Xvfb_screen0")
            x = X(display, framebuffer)
            if args.peer:
                return measure_peer(args, x, env, (1920, 1200))
            cost = subprocess.run([os.path.join(args.build, "bench", "sixteen-present-cost"), framebuffer],
                                  env=env, capture_output=True, text=True, check=True).stdout
            print(cost.strip())
            present = float(cost.split("present to framebuffer ms: median")[1].split()[0])
            for demo in demos:
                times, cpu, wakeups = measure_demo(demo, data, x, env, args.rounds, args.idle)
                print(f"\n{demo}")
                print(f"{'event':<10} {'median ms':>10} {'fastest ms':>11} {'/ one present':>14}")
                for name, values in times.items():
                    median = statistics.median(values) * 1e3
                    print(f"{name:<10} {median:10.2f} {min(values) * 1e3:11.2f} {median / present:13.2f}x")
                print(f"idle: {cpu:.2f} % of one core, {wakeups:.1f} wake-ups a second")
        finally:
            server.terminate()
            server.wait(timeout=10)


if __name__ == "__main__":
    sys.exit(main())
