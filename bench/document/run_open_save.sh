#!/usr/bin/env bash
# The decoder's floor (offscreen, no wrapping: not what the user waits for).
# Opening and saving 50 MB files (Windows-1250 with Polish letters, and UTF-8)
# through the document window with no screen, where the editor has no width
# and nothing wraps, against the floor, and 200 MB against 50 MB. Prints
# times, peak memory and the ratios. What the user waits for is measured by
# bench/e2e/run_big_files.py.   usage: run_open_save.sh [build-dir]
set -euo pipefail
build="${1:-$(dirname "$0")/../../build}"
bench="$build/bench/document/open_save_bench"
data="${TMPDIR:-/tmp}/kalvero-bench/prose"
mkdir -p "$data"

make_text() { # size-in-MB utf8-file: Polish prose (public-domain verse) with a few signs
  python3 - "$1" "$2" <<'PY'
import sys
mb, path = int(sys.argv[1]), sys.argv[2]
lines = [
    "Litwo! Ojczyzno moja! ty jesteś jak zdrowie:",
    "Ile cię trzeba cenić, ten tylko się dowie,",
    "Kto cię stracił. Dziś piękność twą w całej ozdobie",
    "Widzę i opisuję, bo tęsknię po tobie.",
    "Panno Święta, co Jasnej bronisz Częstochowy",
    "I w Ostrej świecisz Bramie! Ty, co gród zamkowy",
    "Nowogródzki ochraniasz z jego wiernym ludem!",
    "Cena: 100 € — „promocja” do końca miesiąca, wiersz %d.",
]
with open(path, "w", encoding="utf-8", newline="") as f:
    n, size = 0, 0
    while size < mb * 1024 * 1024:
        s = lines[n % len(lines)]
        s = (s % n if "%d" in s else s) + "\r\n"
        f.write(s)
        size += len(s.encode("utf-8"))
        n += 1
PY
}
echo "The decoder's floor (offscreen, no wrapping: not what the user waits for;"
echo "see bench/e2e/run_big_files.py for that)"
for mb in 50 200; do
  [[ -f "$data/utf8-$mb.txt" ]] || make_text "$mb" "$data/utf8-$mb.txt"
  [[ -f "$data/cp1250-$mb.txt" ]] || iconv -f UTF-8 -t CP1250 "$data/utf8-$mb.txt" > "$data/cp1250-$mb.txt"
done

# The best of three runs: the other work on the machine only ever adds time.
run() { # "ms kB"
  for _ in 1 2 3; do "$bench" "$@" 2>/dev/null | awk '{print $2, $4}'; done | sort -n | head -1
}
ratio() { python3 -c "print(f'{$1/$2:.2f}')"; }

report() { # label file floor-file
  read -r t kb < <(run open "$2")
  read -r ft fkb < <(run floor-open "$3")
  read -r st skb < <(run save "$2")
  read -r fst fskb < <(run floor-save "$3")
  size_kb=$(( $(stat -c %s "$2") / 1024 ))
  echo "$1: open ${t} ms / floor ${ft} ms = $(ratio "$t" "$ft")x (target <= 1.3)"
  echo "$1: open peak ${kb} kB, floor peak ${fkb} kB + file ${size_kb} kB = $((fkb + size_kb)) kB (target: open <= that)"
  echo "$1: save ${st} ms / floor ${fst} ms = $(ratio "$st" "$fst")x (target <= 1.3)"
}
report "Windows-1250 50 MB" "$data/cp1250-50.txt" "$data/utf8-50.txt"
report "UTF-8 50 MB" "$data/utf8-50.txt" "$data/utf8-50.txt"
read -r t50 _ < <(run open "$data/cp1250-50.txt")
read -r t200 _ < <(run open "$data/cp1250-200.txt")
echo "linear: open 200 MB ${t200} ms / 50 MB ${t50} ms = $(ratio "$t200" "$t50")x (target <= 4.5)"
