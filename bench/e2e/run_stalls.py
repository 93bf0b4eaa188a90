#!/usr/bin/env python3
"""The longest stall of each long command, on the shown program.

Starts the real program (any build: its path is given) with a fresh program
folder on an Xvfb screen of its own and the stall watchdog on
(KALVERO_STALL_LOG), opens a big document, drives each long command with
xdotool as a user would (keys and menus), waits until the command is done
(its file written, its window shown, the program quiet again) and reads the
watchdog's log. It prints per command the longest time the window did not
answer, how many stalls were longer than 100 ms and what the log named
(the command and the long work) in the longest one. Target: no stall above
100 ms anywhere.

usage: run_stalls.py --program build/program/kalvero [--only NAME,...]
       [--timeout 180] [--display 57] [--keep-logs]
"""

import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import run_big_files as e2e  # noqa: E402
import stall_data  # noqa: E402
from procstat import session_members  # noqa: E402
from prose import prose_file  # noqa: E402

LONG_MS = 100          # a stall the user notices; the target is none
STEP_PAUSE = 0.3       # between the keys of a menu path: the menu opens
_LINE = re.compile(r"^at (?P<at>[\d.]+) s: stall (?P<ms>\d+) ms(?P<rest>.*)$")
_NAMED = re.compile(r'; (command|work) "([^"]*)"')


# --- the watchdog's log -----------------------------------------------------

class Stall:
    def __init__(self, line):
        match = _LINE.match(line)
        self.ms = int(match["ms"])
        self.named = ", ".join(f"{kind} {name}" for kind, name in _NAMED.findall(match["rest"]))


def read_stalls(path):
    """Every stall line of the log so far."""
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            return [Stall(line) for line in f if _LINE.match(line)]
    except OSError:
        return []


# --- the keyboard and the windows --------------------------------------------

class Desk:
    """What a user does to the program: keys, typing, its windows."""

    def __init__(self, round_):
        self.round = round_
        self.env = dict(os.environ, DISPLAY=round_.options.display)

    def xdotool(self, *arguments):
        subprocess.run(["xdotool", *arguments], check=True, env=self.env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def keys(self, *names):
        for name in names:
            self.xdotool("key", name)
            time.sleep(STEP_PAUSE)

    def type(self, text):
        self.xdotool("type", "--delay", "5", text)

    def windows(self):
        screen = self.round.screen
        pids = set(session_members(self.round.process.pid))
        return {w for w in screen._children(screen._root)
                if screen._pid_of(w) in pids and screen.geometry(w)}

    def focus(self, window):
        """Focus without a window manager: the window is raised and given the keyboard."""
        self.round.screen.focus(window)
        time.sleep(0.1)

    def snap(self, what):
        """A screenshot of the whole screen, kept with --keep-logs."""
        self.round.keep(self.round.screen.grab(self.round.screen._root), what)

    def focus_main(self):
        self.focus(self.round.window)

    def wait_new_window(self, before, timeout):
        """A window shown since `before` was taken (the newest by its id), or None."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline and not self.round.gone():
            new = self.windows() - before
            if new:
                return max(new)
            time.sleep(0.05)
        return None

    def menu(self, lefts, downs, sub_downs=None):
        """A menu item by keys: Alt+P opens "Plik", Left moves back along the
        menu bar (Right would open a submenu on the way), Down along the menu
        (separators and disabled items are skipped), and for a submenu Right
        opens it and Down moves in it."""
        self.focus_main()
        self.keys("alt+p", *["Left"] * lefts, *["Down"] * downs)
        if sub_downs is not None:
            # Counted back from the top (Up wraps round to the end) when negative.
            self.keys("Right", *["Down" if sub_downs > 0 else "Up"] * abs(sub_downs))
        self.keys("Return")


# Menu places (from the program's menu builders): the menu bar is Plik,
# Edycja, Widok, Wstaw, Narzędzia, Ustawienia, Okno, Pomoc; "Narzędzia" is
# four to the left of "Plik", round the end, "Ustawienia" three.
TOOLS = 4
FILE_EXPORT, FILE_PRINT_PREVIEW = 9, 12           # in "Plik"
EXPORT_HTML, EXPORT_RTF, EXPORT_TEX = 0, 1, 2     # in "Eksportuj"
TOOLS_ROT13, TOOLS_UPPER, TOOLS_HTML, TOOLS_PREVIEW = 5, 6, 9, 10  # in "Narzędzia"
HTML_BODY = 2                                     # in "HTML"
# "Ustawienia" → "Paski menu" → "Eksplorer", the sixth panel from the end of
# the list (which toolbars can be toggled above it depends on the settings).
SETTINGS, SETTINGS_BARS, BARS_EXPLORER = 3, 5, -6


# --- one start of the program and its commands -------------------------------

class WatchedProgram(e2e.Kalvero):
    """The program with the watchdog on, its log in the round's home."""

    def __init__(self, executable, extra_arguments=(), settings=""):
        super().__init__(executable)
        self.extra, self.settings = list(extra_arguments), settings

    def prepare(self, path, home):
        argv, env = super().prepare(path, home)
        self.log = os.path.join(home, "stalls.log")
        env["KALVERO_STALL_LOG"] = self.log
        if self.settings:
            with open(os.path.join(env["KALVERO_HOME"], "kalvero.ini"), "w") as f:
                f.write(self.settings)
        return argv[:1] + self.extra + argv[1:], env


class Row:
    def __init__(self, command, document, stalls, note=""):
        self.command, self.document, self.note = command, document, note
        longest = max(stalls, key=lambda s: s.ms, default=None)
        self.longest_ms = longest.ms if longest else 0
        self.named = longest.named if longest else ""
        self.long_count = sum(1 for s in stalls if s.ms > LONG_MS)


class CommandRound(e2e.Round):
    """Opens the document, then runs the scenario's steps one by one; each
    step gives a row of the stalls logged while it ran."""

    def __init__(self, scenario, program, screen, options):
        self.scenario, self.program = scenario, program
        super().__init__(program, scenario.path, screen, options, scenario.name)
        self.rows = []
        self.desk = None

    def observe(self):
        deadline = self.start + self.options.timeout
        if not self.wait_painted(deadline) or not self.wait_quiet(0, deadline):
            self.rows.append(Row("(start)", self.scenario.document, read_stalls(self.program.log),
                                 self.result.note or "no window or never quiet"))
            return
        # The splash screen may have been the first window: the main one now.
        self.wait_painted(deadline)
        self.desk = Desk(self)
        seen = read_stalls(self.program.log)
        if self.scenario.count_opening:
            self.rows.append(Row("Otwieranie", self.scenario.document, seen))
        for label, step in self.scenario.steps:
            began = self.elapsed()
            note = step(self) or ""
            # Quiet after the last key of the step: the program is also quiet
            # while a menu opens or a dialog waits for its keys.
            if not self.wait_quiet(self.elapsed(), time.monotonic() + self.options.timeout):
                note = (note + " never quiet").strip()
            stalls = read_stalls(self.program.log)
            self.rows.append(Row(label, self.scenario.document, stalls[len(seen):],
                                 f"{self.elapsed() - began:.1f} s {note}".rstrip()))
            self.keep(self.screen.grab(self.screen._root), f"after-{len(self.rows)}")
            seen = stalls
            if self.gone():
                break
        if self.options.keep_logs:
            shutil.copy(self.program.log, os.path.join(self.options.work, f"{self.scenario.name}.log"))

    def wait_painted(self, deadline):
        """Polls until the program shows its main window; what it shows is
        not judged here (the stalls of its start are in the log anyway)."""
        while time.monotonic() < deadline and not self.gone():
            self.window = self.screen.largest_window_of(set(session_members(self.process.pid)))
            if self.window:
                self.result.painted = self.elapsed()
                return True
            time.sleep(0.05)
        return False

    def wait_quiet(self, since, deadline):
        """Polls until a quiet second of the program began at or after `since`
        (seconds from its start)."""
        while time.monotonic() < deadline and not self.gone():
            if self.cpu.quiet_from(since) is not None:
                return True
            time.sleep(0.1)
        return False

    def wait_file(self, path, timeout, stat_before=None):
        """Polls until path exists (a different file from stat_before, when given)."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline and not self.gone():
            try:
                st = os.stat(path)
                if stat_before is None or st.st_ino != stat_before.st_ino:
                    return True
            except OSError:
                pass
            time.sleep(0.05)
        return False


# --- the steps ------------------------------------------------------------------

def export_step(item, suffix):
    def step(r):
        target = os.path.join(r.options.work, f"{r.scenario.name}{suffix}")
        before = r.desk.windows()
        r.desk.menu(0, FILE_EXPORT, item)
        r.desk.snap("export-menu")
        dialog = r.desk.wait_new_window(before, 10)
        if dialog is None:
            return "no save dialog"
        r.desk.focus(dialog)
        r.desk.type(target)
        r.desk.keys("Return")
        if not r.wait_file(target, r.options.timeout):
            return "no file written"
        return f"{os.path.getsize(target) / 1e6:.0f} MB written"
    return step


def search_dialog(r, shortcut, fields, regular_expression):
    """Opens the find or replace dialog, fills its fields (Tab between them)
    and ticks "Wyrażenie regularne" (the fifth option after the fields)."""
    before = r.desk.windows()
    r.desk.focus_main()
    r.desk.keys(shortcut)
    dialog = r.desk.wait_new_window(before, 10)
    if dialog is None:
        return None
    r.desk.focus(dialog)
    for n, text in enumerate(fields):
        if n:
            r.desk.keys("Tab")
        r.desk.type(text)
    if regular_expression:
        r.desk.keys(*["Tab"] * 5, "space")
    return dialog


def answer_boxes(r, before, key="Return"):
    """Closes the boxes the command left open (a "not found" message)."""
    for window in sorted(r.desk.windows() - before):
        r.desk.focus(window)
        r.desk.keys(key)


def find_step(pattern):
    def step(r):
        before = r.desk.windows()
        if search_dialog(r, "ctrl+f", [pattern], True) is None:
            return "no dialog"
        r.desk.snap("find-dialog")
        r.desk.keys("Return")
        r.desk.snap("find-running")
        r.wait_quiet(r.elapsed(), time.monotonic() + r.options.timeout)
        answer_boxes(r, before)
    return step


def replace_all_step(word, replacement):
    def step(r):
        before = r.desk.windows()
        if search_dialog(r, "ctrl+h", [word, replacement], False) is None:
            return "no dialog"
        r.desk.keys("Return")
        confirm = r.desk.wait_new_window(before, r.options.timeout)
        if confirm is None:
            return "no question"
        r.desk.focus(confirm)
        r.desk.keys("alt+a")  # "Tak na wszystkie"
        r.wait_quiet(r.elapsed(), time.monotonic() + r.options.timeout)
        answer_boxes(r, before)
    return step


def keys_step(*names):
    def step(r):
        r.desk.focus_main()
        r.desk.keys(*names)
    return step


def menu_step(lefts, downs, sub_downs=None, select_all=False):
    def step(r):
        if select_all:
            keys_step("ctrl+a")(r)
        r.desk.menu(lefts, downs, sub_downs)
    return step


def window_step(lefts, downs, sub_downs=None):
    """A command that opens a window (a dialog, a preview): done when it shows
    and the program is quiet."""
    def step(r):
        before = r.desk.windows()
        r.desk.menu(lefts, downs, sub_downs)
        r.shown = r.desk.wait_new_window(before, r.options.timeout)
        return "" if r.shown else "no window"
    return step


def answer_shown_step(key):
    def step(r):
        if getattr(r, "shown", None) is None:
            return "no window"
        r.desk.focus(r.shown)
        r.desk.keys(key)
    return step


def hex_save_step(r):
    before = os.stat(r.scenario.path)
    r.desk.focus_main()
    r.desk.keys("4", "1", "ctrl+s")
    if not r.wait_file(r.scenario.path, r.options.timeout, before):
        return "not saved"


# --- the scenarios ------------------------------------------------------------

class Scenario:
    def __init__(self, name, document, path, steps, count_opening=False, extra=(), settings=""):
        self.name, self.document, self.path = name, document, path
        self.steps, self.count_opening, self.extra = steps, count_opening, list(extra)
        self.settings = settings  # the program's kalvero.ini, when not the default


def scenarios(data):
    """Every scenario, by name; the documents are made on first use."""
    page22 = lambda: stall_data.php_page(data, 22)  # noqa: E731
    page20 = lambda: stall_data.php_page(data, 20)  # noqa: E731
    nobody = lambda: stall_data.php_page(data, 20, body=False)  # noqa: E731
    text50 = lambda: prose_file(data, 50)  # noqa: E731
    return {
        "export": lambda: Scenario("export", "PHP 22 MB", page22(), [
            ("Eksport HTML", export_step(EXPORT_HTML, ".html")),
            ("Eksport RTF", export_step(EXPORT_RTF, ".rtf")),
            ("Eksport TeX", export_step(EXPORT_TEX, ".tex"))]),
        "find": lambda: Scenario("find", "58 KB of a in 2 MiB", stall_data.long_line_of_a(data), [
            ("Znajdź... (a|aa)+b", find_step("(a|aa)+b"))]),
        "replace": lambda: Scenario("replace", "84,000 hits in 62 MB", stall_data.many_hits(data), [
            ("Zamień... Tak na wszystkie", replace_all_step("zamiennik", "podmiana")),
            ("Cofnij (zamianę)", keys_step("ctrl+z")),
            ("Zamknij (zmieniony: Nie)", close_modified_step)]),
        "body": lambda: Scenario("body", "PHP 20 MB", page20(), [
            ("Edytor <BODY>...", window_step(TOOLS, TOOLS_HTML, HTML_BODY)),
            ("Edytor <BODY> OK", answer_shown_step("Return"))]),
        "body-none": lambda: Scenario("body-none", "PHP 20 MB, no BODY", nobody(), [
            ("Edytor <BODY>...", window_step(TOOLS, TOOLS_HTML, HTML_BODY)),
            ("Edytor <BODY> OK", answer_shown_step("Return"))]),
        "preview": lambda: Scenario("preview", "PHP 20 MB", page20(), [
            ("Podgląd HTML...", window_step(TOOLS, TOOLS_PREVIEW))]),
        "text": lambda: Scenario("text", "text 50 MiB", text50(), [
            ("Podgląd wydruku...", window_step(0, FILE_PRINT_PREVIEW)),
            ("Podgląd wydruku zamknięty", answer_shown_step("Escape")),
            ("ROT 13", menu_step(TOOLS, TOOLS_ROT13, select_all=True)),
            ("Zmień na WIELKIE litery", menu_step(TOOLS, TOOLS_UPPER, select_all=True)),
            ("Cofnij (WIELKIE)", keys_step("ctrl+z")),
            ("Zamknij (zmieniony: Nie)", close_modified_step)], count_opening=True),
        "explorer": lambda: Scenario("explorer", "folder of 20,000 files", prose_file(data, 1), [
            ("Eksplorer (pokaż panel)", menu_step(SETTINGS, SETTINGS_BARS, BARS_EXPLORER))],
            count_opening=True, settings=explorer_settings(stall_data.big_folder(data))),
        "hex": lambda: Scenario("hex", "bytes 50 MiB, hex", stall_data.fresh_copy(stall_data.random_bytes(data, 50)), [
            ("Zapisz (hex)", hex_save_step)], extra=["--hex"]),
    }


def explorer_settings(folder):
    """A kalvero.ini whose explorer starts in folder."""
    return f"[Opcje]\r\nKatalogPLIST={folder}\r\n"


def close_modified_step(r):
    """Ctrl+F4 on a changed document, and "Nie" to its question about saving
    (the box's buttons have no letters to press)."""
    before = r.desk.windows()
    r.desk.focus_main()
    r.desk.keys("ctrl+F4")
    question = r.desk.wait_new_window(before, 10)
    if question is None:
        return "no question"
    r.desk.focus(question)
    r.desk.keys("Tab", "space")  # from "Tak" to "Nie"


# --- the report -------------------------------------------------------------

def print_rows(rows):
    header = ("command", "document", "longest stall ms", f"stalls > {LONG_MS} ms",
              "named in the longest", "note")
    e2e.print_rows(header, [(r.command, r.document, str(r.longest_ms), str(r.long_count),
                             r.named, r.note) for r in rows])


def parse_arguments(names):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--program", required=True, help="the program's executable (build/program/kalvero)")
    parser.add_argument("--only", default=",".join(names),
                        help=f"comma-separated scenarios ({', '.join(names)})")
    parser.add_argument("--timeout", type=float, default=180,
                        help="seconds one step may take to finish and go quiet")
    parser.add_argument("--display", type=int, default=57, help="first X display number to try")
    parser.add_argument("--keep-logs", action="store_true",
                        help="keep the watchdog's logs and the program's output in the work folder")
    options = parser.parse_args()
    options.only = [n for n in options.only.split(",") if n]
    for name in options.only:
        if name not in names:
            parser.error(f"unknown scenario {name} (known: {', '.join(names)})")
    if not os.access(options.program, os.X_OK):
        parser.error(f"{options.program} is not an executable")
    if not shutil.which("xdotool"):
        parser.error("xdotool is needed (apt-get install xdotool)")
    options.keep_frames = options.keep_logs
    options.keys, options.busy_keys = False, 0
    return options


def main():
    data = os.path.join(os.environ.get("TMPDIR") or "/tmp", "kalvero-bench", "stalls")
    known = scenarios(data)
    options = parse_arguments(list(known))
    signal.signal(signal.SIGTERM, e2e.on_terminate)
    e2e.make_work_folder(options, "kalvero-stalls-")
    screen = None
    try:
        print(f"load average at the start: {e2e.load()}")
        _, options.display, screen = e2e.start_xvfb(options.display)
        print(f"Xvfb {options.display}, no window manager; work folder {options.work}", flush=True)
        rows = []
        for name in options.only:
            scenario = known[name]()
            program = WatchedProgram(options.program, scenario.extra, scenario.settings)
            r = CommandRound(scenario, program, screen, options)
            r.run()
            for row in r.rows:
                print(f"  {name}: {row.command}: longest {row.longest_ms} ms, "
                      f"{row.long_count} > {LONG_MS} ms {row.note}".rstrip(), flush=True)
            rows += r.rows
        print()
        print_rows(rows)
        print(f"\nload average at the end: {e2e.load()}")
        if options.keep_logs:
            print(f"logs kept in {options.work}")
    except KeyboardInterrupt:
        print("\ninterrupted", file=sys.stderr)
        return 130
    finally:
        e2e.finish_session(options, screen)
    return 0


if __name__ == "__main__":
    sys.exit(main())
