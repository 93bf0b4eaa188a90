#!/usr/bin/env python3
"""Opening and saving a big binary file in a hex window, beside GHex and Okteta.

Starts the real program (any build: its path is given) as `kalvero --hex FILE`
on an Xvfb screen of its own, with a fresh program folder, and measures per
round, all from the process start:
  painted  the window shows a page of the file's bytes (read from the screen:
           rows of dark glyphs on a light background across a quarter of
           the window at least)
  idle     the quiet second began (the program's processes used less than
           2% of a core over a second)
  peak     VmHWM of the main process at the end of the round, the save included
Then, for the program only, it types one byte at the start ("4", "1" in
insert mode), presses Ctrl+S and times the save from the key press until the
file under the name is the new one (its inode changed), checks the result
(one byte more, the typed byte first, the old file as ".bak"), and compares
with `cp` of the same file into the same folder, timed in the same round.
The peers (GHex, Okteta) open the same file in the same rounds; they do not
save. Peers are installed as root with `apt-get install ghex okteta`.

usage: run_hex_files.py --program build/program/kalvero [--size 200] [--rounds 3]
       [--peers ghex,okteta] [--timeout 120] [--keep-frames]
"""

import argparse
import os
import random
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

SAVE_TIMEOUT = 120.0
# A row of bytes: dark glyphs across a quarter of the window at least. Okteta
# shows its bytes in a narrow view beside wide side panels, so the text
# benchmark's 40% would never see its page.
BYTE_SPAN = 0.25


def is_byte_row(row, width):
    classes = row.translate(pixels._CLASSES)
    if classes.count(b"D") < max(3, width // 100) or classes.count(b"L") < width // 2:
        return False
    return classes.rfind(b"D") - classes.find(b"D") >= BYTE_SPAN * width


def shows_bytes(frame):
    """Whether the window shows a page of bytes: as pixels.shows_text, with
    rows that need only span a quarter of the window."""
    if frame is None or frame.width < 100 or frame.height < 100:
        return False
    top, bottom = int(frame.height * pixels.BAND_TOP), int(frame.height * pixels.BAND_BOTTOM)
    found = sum(1 for y in range(top, bottom) if is_byte_row(frame.row(y), frame.width))
    return found >= pixels.MIN_TEXT_ROWS * (bottom - top)


e2e.shows_text = shows_bytes  # the rounds look for bytes, not prose


class KalveroHex(e2e.Kalvero):
    def __init__(self, executable):
        super().__init__(executable)
        self.how = self.how.replace(f"{self.name} FILE", f"{self.name} --hex FILE")

    def prepare(self, path, home):
        argv, env = super().prepare(path, home)
        return [argv[0], "--hex", path], env


class GHex:
    name = "ghex"
    how = "ghex FILE, a fresh HOME and XDG_CONFIG_HOME"

    def prepare(self, path, home):
        return ["ghex", path], {}


class Okteta:
    name = "okteta"
    how = "okteta FILE, a fresh HOME and XDG_CONFIG_HOME"

    def prepare(self, path, home):
        return ["okteta", path], {}


PEERS = {"ghex": GHex, "okteta": Okteta}


def random_file(folder, mib):
    """A file of random bytes, made once and kept."""
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, f"random-{mib:g}MiB.bin")
    if os.path.exists(path) and os.path.getsize(path) == int(mib * 1024 * 1024):
        return path
    rnd = random.Random(17)
    with open(path + ".part", "wb") as f:
        left = int(mib * 1024 * 1024)
        while left:
            chunk = min(left, 1 << 24)
            f.write(rnd.randbytes(chunk))
            left -= chunk
    os.replace(path + ".part", path)
    return path


def timed_copy(source, target):
    """Seconds `cp` takes to copy the file, synced like the program's save."""
    started = time.monotonic()
    subprocess.run(["cp", source, target], check=True)
    subprocess.run(["sync", "-f", target], check=True)
    return time.monotonic() - started


class HexRound(e2e.Round):
    """A round of one editor; the program's round also saves an edit."""

    def __init__(self, editor, path, screen, options, tag):
        super().__init__(editor, path, screen, options, tag)
        self.result.save = self.result.cp = None
        self.result.save_note = ""

    def observe(self):
        super().observe()
        r = self.result
        if not isinstance(self.editor, KalveroHex) or r.idle in (None, e2e.TIMEOUT) or self.gone():
            return
        size = os.path.getsize(self.path)
        inode = os.stat(self.path).st_ino
        self.screen.focus(self.window)
        time.sleep(0.2)
        self.screen.press("4")
        self.screen.press("1")
        time.sleep(0.5)  # the edit is in; the save alone is timed
        pressed = time.monotonic()
        self.screen.press_with("Control_L", "s")
        while time.monotonic() - pressed < SAVE_TIMEOUT:
            try:
                if os.stat(self.path).st_ino != inode:
                    r.save = time.monotonic() - pressed
                    break
            except FileNotFoundError:
                pass
            time.sleep(0.005)
        if r.save is None:
            r.save = e2e.TIMEOUT
            r.save_note = "not saved"
            return
        backup = self.path + ".bak"
        with open(self.path, "rb") as f:
            first = f.read(1)
        if os.path.getsize(self.path) != size + 1 or first != b"\x41":
            r.save_note = "saved content wrong"
        elif not os.path.exists(backup) or os.path.getsize(backup) != size:
            r.save_note = "no whole .bak"
        time.sleep(1.0)
        self.measure_memory()


def median(values):
    values = [v for v in values if v is not None and v != e2e.TIMEOUT]
    return statistics.median(values) if values else None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--size", type=float, default=200, help="file size in MiB")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--peers", default=None, help="comma-separated: ghex, okteta; default: those installed")
    parser.add_argument("--timeout", type=float, default=120)
    parser.add_argument("--display", type=int, default=77)
    parser.add_argument("--no-warmup", dest="warmup", action="store_false")
    parser.add_argument("--keep-frames", action="store_true")
    options = parser.parse_args()
    options.keys = False  # typing is the save's part
    options.busy_keys = 0
    names = ([p for p in options.peers.split(",") if p] if options.peers is not None
             else [p for p in PEERS if shutil.which(p)])
    for name in names:
        if name not in PEERS or not shutil.which(name):
            parser.error(f"{name} is not a known, installed peer (ghex, okteta)")
    editors = [KalveroHex(options.program)] + [PEERS[name]() for name in names]

    signal.signal(signal.SIGTERM, e2e.on_terminate)
    data = os.path.join(os.environ.get("TMPDIR") or "/tmp", "kalvero-bench", "e2e")
    e2e.make_work_folder(options, "kalvero-hex-")
    screen = None
    try:
        print(f"load average at the start: {e2e.load()}")
        original = random_file(data, options.size)
        _, options.display, screen = e2e.start_xvfb(options.display)
        print(f"Xvfb {options.display}, no window manager; work folder {options.work}")
        for editor in editors:
            print(f"  {editor.name}: {editor.how}")
        if options.warmup:
            small = random_file(data, 1)
            for editor in editors:
                copy = os.path.join(options.work, "warmup.bin")
                shutil.copyfile(small, copy)
                r = HexRound(editor, copy, screen, options, "warmup").run()
                print(f"  warm-up (not counted) {r.name}: painted {e2e.seconds(r.painted)} s {r.note}")
        rounds = []
        for number in range(1, options.rounds + 1):
            results = []
            for editor in editors:
                path = os.path.join(options.work, f"r{number}-{editor.name}.bin")
                cp = timed_copy(original, path)
                r = HexRound(editor, path, screen, options, f"r{number}").run()
                r.cp = cp
                results.append(r)
                saved = (f", save {e2e.seconds(r.save)} s (cp {cp:.2f} s) {r.save_note}"
                         if r.save is not None else "")
                print(f"  round {number} {r.name}: painted {e2e.seconds(r.painted)} s, "
                      f"idle {e2e.seconds(r.idle)} s, peak {e2e.mib(r.peak_kib)} MiB{saved} {r.note}",
                      flush=True)
                for leftover in (path, path + ".bak"):
                    if os.path.exists(leftover):
                        os.remove(leftover)
            rounds.append(results)

        size_kib = os.path.getsize(original) / 1024
        print(f"\n== {options.size:g} MiB of random bytes, {options.rounds} rounds ==")
        header = ("round", "program", "painted s", "idle s", "peak MiB", "save s", "cp s", "note")
        rows = []
        for number, results in enumerate(rounds, 1):
            for r in results:
                rows.append((str(number), r.name, e2e.seconds(r.painted), e2e.seconds(r.idle),
                             e2e.mib(r.peak_kib), e2e.seconds(r.save), f"{r.cp:.2f}",
                             (r.note + " " + r.save_note).strip()))
        e2e.print_rows(header, rows)
        mine = [results[0] for results in rounds]
        print(f"\n{mine[0].name}: median idle {e2e.seconds(median([r.idle for r in mine]))} s, "
              f"peak memory / file size {e2e.times(e2e.ratio(median([r.peak_kib for r in mine]), size_kib))} "
              f"(target <= 0.5), save / cp {e2e.times(median([e2e.ratio(r.save, r.cp) for r in mine]))} "
              f"(target <= 1.5)")
        for index, name in enumerate(names, 1):
            ratios = [e2e.ratio(results[0].idle, results[index].idle) for results in rounds]
            print(f"{mine[0].name}/{name} idle: " + ", ".join(e2e.times(v) for v in ratios)
                  + f"; median {e2e.times(median(ratios))}"
                  + (" (target <= 0.25)" if name == "ghex" else ""))
        print(f"\nload average at the end: {e2e.load()}")
    except KeyboardInterrupt:
        print("\ninterrupted", file=sys.stderr)
        return 130
    finally:
        e2e.finish_session(options, screen)
    return 0


if __name__ == "__main__":
    sys.exit(main())
