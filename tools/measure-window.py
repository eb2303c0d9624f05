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
    last, since, end = x.read(region), time.perf_counter(), time.perf_counter() + limit
    while time.perf_counter() < end:
        time.sleep(0.01)
        now = x.read(region)
        if now != last:
            last, since = now, time.perf_counter()
        elif time.perf_counter() - since >= quiet:
            return
    raise SystemExit("the window never settled")


def latency(x, region, send):
    """Seconds from sending the events to the first change of the region."""
    before = x.read(region)
    start = time.perf_counter()
    send()
    x.flush()
    end = start + 1.0
    while x.read(region) == before:
        if time.perf_counter() > end:
            raise SystemExit("the window did not change within a second")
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

            x.move(*window.point(BUTTON[0] + 60, BUTTON[1] + 10)); x.flush(); settle(x, button)
            times["press"].append(latency(x, button, lambda: x.button(True)))
            settle(x, button)
            times["release"].append(latency(x, button, lambda: x.button(False)))
            settle(x, whole)

            letter = "a" if round % 2 == 0 else "BackSpace"
            times["key"].append(latency(x, text_box, lambda: (x.key(letter, True), x.key(letter, False))))
            settle(x, text_box)
        x.move(*window.point(*REST)); x.flush(); settle(x, whole)
        time.sleep(1.0)
        cpu0, switches0 = cpu_and_wakeups(program.pid)
        start = time.perf_counter()
        time.sleep(idle)
        cpu1, switches1 = cpu_and_wakeups(program.pid)
        elapsed = time.perf_counter() - start
        return times, (cpu1 - cpu0) / elapsed * 100, (switches1 - switches0) / elapsed
    finally:
        program.terminate()
        program.wait(timeout=10)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--rounds", type=int, default=30)
    parser.add_argument("--idle", type=float, default=10.0, help="seconds of idle measured")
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
