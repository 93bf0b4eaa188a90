#!/usr/bin/env python3
"""The baseline of export_bench: Pygments' html+php lexer with its HTML, RTF
and LaTeX formatters over one file, each the best of ROUNDS runs.

Usage: pygments_export.py FILE ROUNDS
Prints one line per format: "<format> <seconds>"."""

import sys
import time

from pygments import highlight
from pygments.formatters import HtmlFormatter, LatexFormatter, RtfFormatter
from pygments.lexers import HtmlPhpLexer


def main():
    path, rounds = sys.argv[1], int(sys.argv[2])
    with open(path, encoding="utf-8") as f:
        code = f.read()
    formatters = {
        "html": lambda: HtmlFormatter(full=True, encoding="utf-8"),
        "rtf": lambda: RtfFormatter(),
        "tex": lambda: LatexFormatter(full=True),
    }
    for name, make in formatters.items():
        best = None
        for _ in range(rounds):
            started = time.perf_counter()
            out = highlight(code, HtmlPhpLexer(), make())
            with open(path + "." + name + ".pyg", "wb") as f:
                f.write(out if isinstance(out, bytes) else out.encode("utf-8"))
            took = time.perf_counter() - started
            best = took if best is None else min(best, took)
        print(name, f"{best:.4f}", flush=True)


if __name__ == "__main__":
    main()
