#!/usr/bin/env python3
"""Opening a big Windows-1250 file as the user sees it, beside KWrite and Geany.

Starts the real program (any build: its path is given) with a fresh program
folder on an Xvfb screen of its own, the file on the command line, and
measures per round:
  painted  seconds from the start until the window shows a page of the
           document's text (dark text pixels across a light page, read from
           the screen; a shown but black or empty window does not count)
  idle     seconds from the start until the quiet second began: the first
           second (after the page was painted) in which the program's
           processes used less than 2% of a core
  peak     VmHWM of the program's main process at the end of the round
  keys     how long typed keys took to show on the screen: while the program
           was still busy after painting (the worst of them), and once idle
The peers run on the same file in the same rounds, interleaved with the
program, and the per-round ratios are printed. Peers are installed by
bench/e2e/setup-peers.

usage: run_big_files.py --program build/program/kalvero --sizes 50,200 --rounds 3
       [--peers kwrite,geany] [--timeout 180] [--keep-frames]
"""

import argparse
import math
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from pixels import shows_text, typing_shown  # noqa: E402
from procstat import CpuSampler, session_members, status_kib  # noqa: E402
from prose import prose_file  # noqa: E402
from xscreen import XScreen  # noqa: E402

SCREEN = (1280, 1024)
TIMEOUT = math.inf        # a figure that was never reached
PAINT_POLL = 0.05         # seconds between screenshots while waiting for the page
KEY_SPACING = 2.0         # seconds between keys while busy: leaves room for a quiet second
BUSY_SHARE = 0.10         # of a core over the last 0.5 s: still busy, so worth a key
IDLE_KEY_TIMEOUT = 10.0
WARMUP_MIB = 1

# Files the program writes beside itself when it has run there: a fresh
# program folder has none of them (kalvero.edo, the editor's defaults, ships
# with the program and stays).
PROGRAM_SETTINGS = ("kalvero.ini", "kalvero.xml")
# Variables of the calling session that would steer the editors elsewhere.
DROPPED_ENV = ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
               "SESSION_MANAGER", "XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP", "KDE_FULL_SESSION",
               "XAUTHORITY")

_started = []  # processes to end on the way out, however the run ends


# --- the editors ------------------------------------------------------------

class Kalvero:
    def __init__(self, executable):
        self.executable = os.path.abspath(executable)
        self.name = os.path.basename(self.executable)
        self.how = (f"{self.name} FILE, from a copy of {os.path.dirname(self.executable)} "
                    f"without {', '.join(PROGRAM_SETTINGS)}, KALVERO_HOME set to the copy")

    def prepare(self, path, home):
        folder = os.path.join(home, "program")
        shutil.copytree(os.path.dirname(self.executable), folder,
                        ignore=shutil.ignore_patterns(*PROGRAM_SETTINGS))
        env = {"KALVERO_HOME": folder}
        if os.geteuid() == 0:
            env["QTWEBENGINE_DISABLE_SANDBOX"] = "1"  # its sandbox does not start for root
        return [os.path.join(folder, self.name), path], env


class KWrite:
    name = "kwrite"
    how = "kwrite -e windows-1250 FILE, a fresh HOME and XDG_CONFIG_HOME (no session to restore)"

    def prepare(self, path, home):
        return ["kwrite", "-e", "windows-1250", path], {}


class Geany:
    name = "geany"
    how = ("geany --new-instance -c DIR FILE, DIR fresh with only "
           "pref_editor_default_open_encoding=WINDOWS-1250 in geany.conf")

    def prepare(self, path, home):
        config = os.path.join(home, "geany")
        os.makedirs(config)
        with open(os.path.join(config, "geany.conf"), "w") as f:
            f.write("[geany]\npref_editor_default_open_encoding=WINDOWS-1250\n")
        return ["geany", "--new-instance", "-c", config, path], {}


PEERS = {"kwrite": KWrite, "geany": Geany}


# --- processes --------------------------------------------------------------

def end(process):
    """Kills a process started as a session leader, with its whole group."""
    if process is None:
        return
    try:
        os.killpg(process.pid, signal.SIGKILL)
    except OSError:
        pass
    try:
        process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        pass
    if process in _started:
        _started.remove(process)


def start(argv, **kwargs):
    process = subprocess.Popen(argv, stdin=subprocess.DEVNULL, start_new_session=True, **kwargs)
    _started.append(process)
    return process


def start_xvfb(first_display):
    """Xvfb on the first free display from first_display on; (process, ":N")."""
    width, height = SCREEN
    for number in range(first_display, first_display + 100):
        if os.path.exists(f"/tmp/.X{number}-lock") or os.path.exists(f"/tmp/.X11-unix/X{number}"):
            continue
        process = start(["Xvfb", f":{number}", "-screen", "0", f"{width}x{height}x24",
                         "-nolisten", "tcp"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 15
        while time.monotonic() < deadline and process.poll() is None:
            if os.path.exists(f"/tmp/.X11-unix/X{number}"):
                try:
                    return process, f":{number}", XScreen(f":{number}")
                except OSError:
                    pass
            time.sleep(0.1)
        end(process)  # another server took the number first
    raise SystemExit("no free X display found")


def start_bus(env):
    """A session bus of the round's own, as a desktop session has; None without dbus-daemon."""
    if not shutil.which("dbus-daemon"):
        return None
    bus = start(["dbus-daemon", "--session", "--nofork", "--print-address=1"], env=env,
                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    address = bus.stdout.readline().decode().strip()
    if not address:
        end(bus)
        return None
    env["DBUS_SESSION_BUS_ADDRESS"] = address
    return bus


def editor_env(home, display, cache):
    env = {k: v for k, v in os.environ.items() if k not in DROPPED_ENV}
    runtime = os.path.join(home, "run")
    os.makedirs(runtime, mode=0o700)
    env.update(DISPLAY=display, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               XDG_DATA_HOME=os.path.join(home, ".local", "share"), XDG_CACHE_HOME=cache,
               XDG_RUNTIME_DIR=runtime, LANG=env.get("LANG") or "C.UTF-8")
    return env


# --- one round of one editor ------------------------------------------------

class Result:
    def __init__(self, name):
        self.name = name
        self.painted = self.idle = self.peak_kib = self.key_idle = None
        self.helpers_kib = 0
        self.keys_busy = []
        self.window = "-"
        self.note = ""

    @property
    def key_busy(self):
        return max(self.keys_busy) if self.keys_busy else None


class Round:
    def __init__(self, editor, path, screen, options, tag):
        self.editor, self.path, self.screen, self.options, self.tag = editor, path, screen, options, tag
        self.result = Result(editor.name)
        self.window = None

    def frame_path(self, what):
        if not self.options.frames:
            return None
        return os.path.join(self.options.frames, f"{self.tag}-{self.editor.name}-{what}.png")

    def keep(self, frame, what):
        path = self.frame_path(what)
        if path and frame is not None:
            frame.save_png(path)

    def run(self):
        work = self.options.work
        home = tempfile.mkdtemp(dir=work, prefix=f"{self.tag}-{self.editor.name}-")
        argv, extra = self.editor.prepare(self.path, home)
        env = editor_env(home, self.options.display, self.options.cache)
        env.update(extra)
        bus = start_bus(env)
        log = open(os.path.join(work, f"{self.tag}-{self.editor.name}.log"), "wb")
        self.start = time.monotonic()
        self.process = start(argv, env=env, cwd=home, stdout=log, stderr=subprocess.STDOUT)
        self.cpu = CpuSampler(self.process.pid, self.start)
        self.cpu.start()
        try:
            self.observe()
        finally:
            self.cpu.stop()
            end(self.process)
            end(bus)
            log.close()
            shutil.rmtree(home, ignore_errors=True)
        return self.result

    def elapsed(self):
        return time.monotonic() - self.start

    def gone(self):
        if self.process.poll() is None:
            return False
        self.result.note = f"exited with {self.process.returncode}"
        return True

    def observe(self):
        r = self.result
        deadline = self.start + self.options.timeout
        if not self.wait_painted(deadline):
            return
        self.screen.focus(self.window)
        next_key = 0.0
        while True:
            quiet = self.cpu.quiet_since(r.painted)
            if quiet is not None:
                r.idle = quiet
                break
            if time.monotonic() > deadline:
                r.idle = TIMEOUT
                break
            if self.gone():
                return
            if (self.options.keys and len(r.keys_busy) < self.options.busy_keys
                    and time.monotonic() >= next_key and self.cpu.busy_share(0.5) > BUSY_SHARE):
                r.keys_busy.append(self.key_latency(deadline, f"key{len(r.keys_busy) + 1}-busy"))
                next_key = time.monotonic() + KEY_SPACING
            time.sleep(0.1)
        if self.options.keys and r.idle is not TIMEOUT:
            r.key_idle = self.key_latency(time.monotonic() + IDLE_KEY_TIMEOUT, "key-idle")
        self.measure_memory()

    def wait_painted(self, deadline):
        r = self.result
        frame, pids, pids_at = None, {self.process.pid}, 0.0
        while True:
            if self.gone():
                return False
            if time.monotonic() > deadline:
                r.painted = TIMEOUT
                self.keep(frame, "timeout")
                self.measure_memory()
                return False
            if time.monotonic() - pids_at > 0.5:
                pids, pids_at = set(session_members(self.process.pid)), time.monotonic()
            window = self.screen.largest_window_of(pids)
            if window:
                self.window = window
                before, frame = frame, self.screen.grab(window)
                if shows_text(frame):
                    r.painted = self.elapsed()
                    r.window = f"{frame.width}x{frame.height}"
                    self.keep(frame, "painted")
                    self.keep(before, "before-painted")  # what did not count yet
                    return True
            time.sleep(PAINT_POLL)

    def settled_frame(self, limit=0.3):
        """A frame equal to the one 50 ms before (focus and caret painted), or the
        last one after limit seconds (a busy window that paints nothing)."""
        last = self.screen.grab(self.window)
        until = time.monotonic() + limit
        while time.monotonic() < until:
            time.sleep(0.05)
            frame = self.screen.grab(self.window)
            if frame is not None and last is not None and frame.raw == last.raw:
                return frame
            last = frame
        return last

    def key_latency(self, deadline, what):
        """Milliseconds from pressing "x" until the text on the screen moved."""
        before = self.settled_frame()
        pressed = time.monotonic()
        self.screen.press("x")
        while time.monotonic() < deadline:
            waited = time.monotonic() - pressed
            time.sleep(0.005 if waited < 0.3 else 0.02 if waited < 3 else 0.1)
            frame = self.screen.grab(self.window)
            if typing_shown(before, frame):
                latency = (time.monotonic() - pressed) * 1000
                self.keep(frame, what)
                return latency
            if self.process.poll() is not None:
                return None
        self.keep(self.screen.grab(self.window), f"{what}-timeout")
        return TIMEOUT

    def measure_memory(self):
        r = self.result
        r.peak_kib = status_kib(self.process.pid, "VmHWM")
        r.helpers_kib = sum(status_kib(pid, "VmHWM") or 0
                            for pid in session_members(self.process.pid) if pid != self.process.pid)


# --- the report -------------------------------------------------------------

def seconds(value):
    return "-" if value is None else "timeout" if value == TIMEOUT else f"{value:.2f}"


def mib(kib):
    return "-" if kib is None else f"{kib / 1024:.0f}"


def millis(value):
    return "-" if value is None else "timeout" if value == TIMEOUT else f"{value:.0f}"


def ratio(a, b):
    if a is None or b is None or b == 0 or b == TIMEOUT:
        return None
    return a / b


def times(value):
    return "-" if value is None else "inf" if value == TIMEOUT else f"{value:.2f}"


def median(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


def print_rows(header, rows):
    widths = [max(len(row[i]) for row in rows + [header]) for i in range(len(header))]
    for row in [header] + rows:
        print("  ".join(cell.ljust(width) for cell, width in zip(row, widths)).rstrip())


def print_table(size, path, rounds):
    print(f"\n== {size:g} MiB: {path} ({os.path.getsize(path):,} bytes), "
          f"screen {SCREEN[0]}x{SCREEN[1]} ==")
    header = ("round", "program", "window", "painted s", "idle s", "peak MiB", "helpers MiB",
              "key busy ms (n)", "key idle ms", "note")
    rows = []
    for number, results in enumerate(rounds, 1):
        for r in results:
            busy = f"{millis(r.key_busy)} ({len(r.keys_busy)})" if r.keys_busy else "-"
            rows.append((str(number), r.name, r.window, seconds(r.painted), seconds(r.idle),
                         mib(r.peak_kib), mib(r.helpers_kib), busy, millis(r.key_idle), r.note))
    print_rows(header, rows)


def print_ratios(rounds):
    program = rounds[0][0].name
    for peer in [r.name for r in rounds[0][1:]]:
        print()
        header = (f"{program}/{peer}", "painted (target <= 0.5)", "idle (target <= 1.0)",
                  "memory (target <= 1.0)")
        rows, per_round = [], []
        for number, results in enumerate(rounds, 1):
            mine = results[0]
            theirs = next(r for r in results if r.name == peer)
            values = (ratio(mine.painted, theirs.painted), ratio(mine.idle, theirs.idle),
                      ratio(mine.peak_kib, theirs.peak_kib))
            per_round.append(values)
            rows.append((f"round {number}",) + tuple(times(v) for v in values))
        medians = [median([v[i] for v in per_round]) for i in range(3)]
        rows.append(("median",) + tuple(times(v) for v in medians))
        print_rows(header, rows)


def print_sizes(by_size):
    if not by_size:
        return
    program = by_size[0][2][0][0].name
    print()
    for size, path, rounds in by_size:
        mine = [results[0] for results in rounds]
        peak = median([r.peak_kib for r in mine])
        file_kib = os.path.getsize(path) / 1024
        print(f"{program} {size:g} MiB: median painted {seconds(median([r.painted for r in mine]))} s, "
              f"idle {seconds(median([r.idle for r in mine]))} s, "
              f"peak memory / file size {times(ratio(peak, file_kib))}")
    base_size, _, base_rounds = by_size[0]
    base_idle = median([results[0].idle for results in base_rounds])
    for size, _, rounds in by_size[1:]:
        idle = median([results[0].idle for results in rounds])
        print(f"{program} idle {size:g} MiB / idle {base_size:g} MiB: {seconds(idle)} s / "
              f"{seconds(base_idle)} s = {times(ratio(idle, base_idle))}x "
              f"(file {size / base_size:g}x; target for 200/50: <= 4.5)")


def load():
    with open("/proc/loadavg") as f:
        return " ".join(f.read().split()[:3])


# --- the run ----------------------------------------------------------------

def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--program", required=True, help="the program's executable (build/program/kalvero)")
    parser.add_argument("--sizes", default="50", help="file sizes in MiB, comma-separated (50,200)")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--peers", default=None,
                        help="comma-separated: kwrite, geany; default: those installed")
    parser.add_argument("--timeout", type=float, default=180,
                        help="seconds a round may take to paint and to go idle")
    parser.add_argument("--display", type=int, default=77, help="first X display number to try")
    parser.add_argument("--busy-keys", type=int, default=5,
                        help="keys typed at most while the program is busy, 2 s apart")
    parser.add_argument("--no-keys", dest="keys", action="store_false",
                        help="type nothing (idle then has no keys to handle)")
    parser.add_argument("--no-warmup", dest="warmup", action="store_false",
                        help="skip the unmeasured first start of every editor")
    parser.add_argument("--keep-frames", action="store_true",
                        help="keep the screenshots (painted page, shown keys) and the editors' output")
    options = parser.parse_args()
    options.sizes = [float(s) for s in options.sizes.split(",") if s.strip()]
    if not os.access(options.program, os.X_OK):
        parser.error(f"{options.program} is not an executable")
    names = ([p for p in options.peers.split(",") if p] if options.peers is not None
             else [p for p in PEERS if shutil.which(p)])
    for name in names:
        if name not in PEERS:
            parser.error(f"unknown peer {name} (known: {', '.join(PEERS)})")
        if not shutil.which(name):
            parser.error(f"{name} is not installed: run bench/e2e/setup-peers")
    options.editors = [Kalvero(options.program)] + [PEERS[name]() for name in names]
    return options


def on_terminate(signum, frame):
    raise KeyboardInterrupt


def make_work_folder(options, prefix):
    """options.work, a new folder for the run; options.cache, the caches the
    rounds share (a peer's warm caches); options.frames, where screenshots
    go when they are kept."""
    options.work = tempfile.mkdtemp(prefix=prefix)
    options.cache = os.path.join(options.work, "cache")
    options.frames = os.path.join(options.work, "frames") if options.keep_frames else None
    if options.frames:
        os.makedirs(options.frames)


def finish_session(options, screen):
    """However the run ends: the screen closed, every started process ended,
    the work folder removed unless frames are kept."""
    if screen:
        screen.close()
    for process in reversed(_started[:]):
        end(process)
    if not options.frames:
        shutil.rmtree(options.work, ignore_errors=True)


def main():
    options = parse_arguments()
    signal.signal(signal.SIGTERM, on_terminate)
    data = os.path.join(os.environ.get("TMPDIR") or "/tmp", "kalvero-bench", "e2e")
    make_work_folder(options, "kalvero-e2e-")
    screen = None
    try:
        print(f"load average at the start: {load()}")
        files = [(size, prose_file(data, size)) for size in options.sizes]
        _, options.display, screen = start_xvfb(options.display)
        print(f"Xvfb {options.display} {SCREEN[0]}x{SCREEN[1]}x24, no window manager; "
              f"work folder {options.work}")
        for editor in options.editors:
            print(f"  {editor.name}: {editor.how}")
        if options.warmup:
            small = prose_file(data, WARMUP_MIB)
            for editor in options.editors:
                r = Round(editor, small, screen, options, "warmup").run()
                print(f"  warm-up (not counted) {r.name} on {WARMUP_MIB} MiB: "
                      f"painted {seconds(r.painted)} s {r.note}".rstrip(), flush=True)
        by_size = []
        for size, path in files:
            rounds = []
            for number in range(1, options.rounds + 1):
                results = []
                for editor in options.editors:
                    results.append(Round(editor, path, screen, options, f"{size:g}MiB-r{number}").run())
                    r = results[-1]
                    print(f"  {size:g} MiB round {number} {r.name}: painted {seconds(r.painted)} s, "
                          f"idle {seconds(r.idle)} s, peak {mib(r.peak_kib)} MiB "
                          f"{r.note}".rstrip(), flush=True)
                rounds.append(results)
            by_size.append((size, path, rounds))
            print_table(size, path, rounds)
            if len(options.editors) > 1:
                print_ratios(rounds)
        print_sizes(by_size)
        print(f"\nload average at the end: {load()}")
        if options.frames:
            print(f"screenshots and the editors' output: {options.work}")
    except KeyboardInterrupt:
        print("\ninterrupted", file=sys.stderr)
        return 130
    finally:
        finish_session(options, screen)
    return 0


if __name__ == "__main__":
    sys.exit(main())
