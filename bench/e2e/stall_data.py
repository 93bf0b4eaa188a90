"""The documents the stall benchmark works on, made once and kept.

Each maker writes its file under the given folder the first time it is
asked for it and gives the path; a changed maker gets a new VERSION, so that
kept files are made anew."""

import os
import random
import shutil

from prose import prose_file

VERSION = 1

_PHP_BLOCK = """<div class="item" id="item{n}">
  <h2 style="color: #336699">Pozycja {n}: zażółć gęślą jaźń</h2>
  <?php $cena = {n} * 1.23; echo number_format($cena, 2, ',', ' ') . " zł"; ?>
  <p>Opis pozycji {n}, <b>ważny</b> do końca miesiąca &amp; dłużej.</p>
  <script type="text/javascript">
    var licznik{n} = {n}; if (licznik{n} > 10) {{ document.title = "Strona " + licznik{n}; }}
  </script>
</div>
"""

_PHP_HEAD = """<html>
<head>
<title>Strona testowa</title>
<style type="text/css">
  body {{ font-family: Tahoma, sans-serif; color: #222; }}
  .item {{ margin: 4px; border: 1px solid #ccc; }}
</style>
</head>
{body_open}
"""


def _kept(folder, name, write):
    """The kept file folder/name, written by write(partial_path) when missing."""
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, name)
    if not os.path.exists(path):
        partial = path + ".part"
        write(partial)
        os.replace(partial, path)
    return path


def php_page(folder, mb, body=True):
    """A PHP page of HTML, CSS, JavaScript and PHP blocks, UTF-8, of about mb MB;
    without body the page has no BODY tag at all."""
    def write(path):
        head = _PHP_HEAD.format(body_open='<body bgcolor="#FFFFFF" text="#000000">' if body else "")
        with open(path, "w", encoding="utf-8") as f:
            f.write(head)
            size, n, block = len(head), 0, []
            while size < mb * 1_000_000:
                text = _PHP_BLOCK.format(n=n)
                block.append(text)
                size += len(text.encode("utf-8"))
                n += 1
                if len(block) >= 4096:
                    f.write("".join(block))
                    block = []
            f.write("".join(block) + ("</body>\n" if body else "") + "</html>\n")
    suffix = "" if body else "-nobody"
    return _kept(folder, f"page-v{VERSION}-{mb:g}MB{suffix}.php", write)


def long_line_of_a(folder, line_kb=58, around_mib=2):
    """Prose of about around_mib MiB with one line of line_kb thousand "a"
    in its middle, where `(a|aa)+b` tries every start place."""
    def write(path):
        prose = open(prose_file(folder, around_mib), "rb").read()
        middle = prose.index(b"\r\n", len(prose) // 2) + 2
        with open(path, "wb") as f:
            f.write(prose[:middle] + b"a" * (line_kb * 1000) + b"\r\n" + prose[middle:])
    return _kept(folder, f"long-a-v{VERSION}-{line_kb}KB.txt", write)


def many_hits(folder, hits=84_000, mb=62, word="zamiennik"):
    """UTF-8 lines of Polish text, about mb MB, with word in it hits times."""
    def write(path):
        rnd = random.Random(32)
        filler = "Zażółć gęślą jaźń, mówi tekst i płynie dalej bez końca; "
        per_hit = mb * 1_000_000 // hits
        with open(path, "w", encoding="utf-8") as f:
            block = []
            for n in range(hits):
                before = rnd.randint(0, per_hit // 2)
                text = (filler * (per_hit // len(filler) + 1))
                block.append(f"{text[:before]}{word}{text[before:per_hit - len(word) - 3]}\n")
                if len(block) >= 4096:
                    f.write("".join(block))
                    block = []
            f.write("".join(block))
    return _kept(folder, f"hits-v{VERSION}-{hits}x-{mb}MB.txt", write)


def random_bytes(folder, mib):
    """mib MiB of random bytes, for a hex window."""
    def write(path):
        rnd = random.Random(7)
        with open(path, "wb") as f:
            for _ in range(mib):
                f.write(rnd.randbytes(1024 * 1024))
    return _kept(folder, f"bytes-v{VERSION}-{mib}MiB.bin", write)


def fresh_copy(path):
    """A copy of path beside it, made anew (a command that saves changes it,
    and leaves a ".bak"): the kept file stays as it was made."""
    copy = path + ".copy"
    for old in (copy, copy + ".bak"):
        if os.path.exists(old):
            os.remove(old)
    shutil.copyfile(path, copy)
    return copy


def big_folder(folder, files=20_000):
    """A folder of files (empty) and fifty folders, for the explorer panel."""
    path = os.path.join(folder, f"folder-v{VERSION}-{files}")
    if not os.path.isdir(path):
        partial = path + ".part"
        os.makedirs(partial, exist_ok=True)
        for n in range(files):
            open(os.path.join(partial, f"plik-{n:05d}.txt"), "w").close()
        for n in range(50):
            os.makedirs(os.path.join(partial, f"katalog-{n:02d}"), exist_ok=True)
        os.replace(partial, path)
    return path
