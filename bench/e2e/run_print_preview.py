#!/usr/bin/env python3
"""The print preview of a big document as the user waits for it.

Starts the real program (any build: its path is given) with a fresh program
folder on an Xvfb screen of its own, a big Windows-1250 file on the command
line, waits until the window shows the text and the program is idle, then
opens "Plik" -> "Podgląd wydruku..." with the mouse (xdotool) and measures
from the click on the item:
  page    until the preview window shows a page: a white sheet with text
          on the grey background (read from the screen)
  all     until the program is idle again: every page laid out
It prints both per round and their medians (target: the page in <= 1 s).
No peer: the editors the other benchmarks compare with have no print
preview that opens from a window alone.

usage: run_print_preview.py --program build/program/kalvero [--size 10] [--rounds 3]
       [--timeout 120] [--keep-frames]
"""

import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import pixels  # noqa: E402
import run_big_files as e2e  # noqa: E402
from procstat import session_members  # noqa: E402
from prose import prose_file  # noqa: E402

# Where the items are in a fresh main window (its default place and size):
# the "Plik" menu title and, in the open menu, "Podgląd wydruku...".
FILE_MENU = (20, 8)
PREVIEW_ITEM = (90, 293)
PAGE_WHITE = 245   # green value of the sheet
SHEET_SHARE = 0.08  # of the preview window: a sheet is shown
INK_SHARE = 0.002   # of the preview window: the sheet has text on it
_SHADES = bytes(ord("W") if v >= PAGE_WHITE else ord("D") if v <= pixels.DARK_MAX else ord("-")
                for v in range(256))


def shows_page(frame):
    """Whether the frame shows a white sheet with dark print on it."""
    if frame is None or frame.width < 100 or frame.height < 100:
        return False
    shades = frame.green.translate(_SHADES)
    white, ink = shades.count(b"W"), shades.count(b"D")
    area = frame.width * frame.height
    return white >= SHEET_SHARE * area and ink >= INK_SHARE * area


def click(display, x, y):
    subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], check=True,
                   env=dict(os.environ, DISPLAY=display))


class PreviewRound(e2e.Round):
    def __init__(self, editor, path, screen, options, tag):
        super().__init__(editor, path, screen, options, tag)
        self.result.page = self.result.all = None

    def windows(self):
        pids = set(session_members(self.process.pid))
        return {w for w in self.screen._children(self.screen._root)
                if self.screen._pid_of(w) in pids and self.screen.geometry(w)}

    def observe(self):
        super().observe()
        r = self.result
        if r.idle in (None, e2e.TIMEOUT) or self.gone():
            return
        main_x, main_y, _, _ = self.screen.geometry(self.window)
        before = self.windows()
        click(self.options.display, main_x + FILE_MENU[0], main_y + FILE_MENU[1])
        time.sleep(0.5)
        menus = self.windows() - before
        clicked = self.elapsed()
        click(self.options.display, main_x + PREVIEW_ITEM[0], main_y + PREVIEW_ITEM[1])
        deadline = time.monotonic() + self.options.timeout
        frame = None
        while time.monotonic() < deadline and not self.gone():
            new = [w for w in self.windows() - before - menus]
            if new:
                window = max(new, key=lambda w: self.screen.geometry(w)[2] * self.screen.geometry(w)[3])
                frame = self.screen.grab(window)
                if shows_page(frame):
                    r.page = self.elapsed() - clicked
                    self.keep(frame, "page")
                    break
            time.sleep(0.02)
        if r.page is None:
            r.page = e2e.TIMEOUT
            self.keep(frame, "no-page")
            return
        while time.monotonic() < deadline:
            quiet = self.cpu.quiet_since(clicked + r.page)
            if quiet is not None:
                r.all = quiet - clicked
                break
            time.sleep(0.1)
        if r.all is None:
            r.all = e2e.TIMEOUT


def median(values):
    values = [v for v in values if v is not None and v != e2e.TIMEOUT]
    return statistics.median(values) if values else None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--size", type=float, default=10, help="document size in MiB")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--timeout", type=float, default=120)
    parser.add_argument("--display", type=int, default=81)
    parser.add_argument("--keep-frames", action="store_true")
    options = parser.parse_args()
    options.keys = False
    options.busy_keys = 0
    if not shutil.which("xdotool"):
        parser.error("xdotool is needed (apt-get install xdotool)")
    program = e2e.Kalvero(options.program)

    signal.signal(signal.SIGTERM, e2e.on_terminate)
    data = os.path.join(os.environ.get("TMPDIR") or "/tmp", "kalvero-bench", "e2e")
    e2e.make_work_folder(options, "kalvero-preview-")
    if options.frames:
        print(f"frames kept in {options.frames}")
    screen = None
    try:
        print(f"load average at the start: {e2e.load()}")
        path = prose_file(data, options.size)
        _, options.display, screen = e2e.start_xvfb(options.display)
        print(f"Xvfb {options.display}, no window manager; {program.how}")
        results = []
        for number in range(1, options.rounds + 1):
            r = PreviewRound(program, path, screen, options, f"r{number}").run()
            results.append(r)
            print(f"  round {number}: window idle {e2e.seconds(r.idle)} s, first page "
                  f"{e2e.seconds(r.page)} s, all pages {e2e.seconds(r.all)} s {r.note}", flush=True)
        page = median([r.page for r in results])
        every = median([r.all for r in results])
        print(f"\n{options.size:g} MiB document: median first page {e2e.seconds(page)} s "
              f"(target <= 1 s), all pages {e2e.seconds(every)} s, from the click on the item")
        print(f"load average at the end: {e2e.load()}")
    except KeyboardInterrupt:
        print("\ninterrupted", file=sys.stderr)
        return 130
    finally:
        e2e.finish_session(options, screen)
    return 0


if __name__ == "__main__":
    sys.exit(main())
