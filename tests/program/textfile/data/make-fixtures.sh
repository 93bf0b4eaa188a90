#!/bin/sh
# Makes the fixtures of the code page and compressed-format tests with iconv
# and Python's zlib, so that the tests check the program against files it did
# not write. Run it in this folder; the files it makes are committed.
set -eu

# The sample: every Polish letter, quotes, a dash and the euro sign (none of
# them on a byte that isoToWin rewrites), LF after each line. The CR LF copy
# is the same text with CR LF.
printf 'Zażółć gęślą jaźń\nZAŻÓŁĆ GĘŚLĄ JAŹŃ\n„Cytat” – 5 €\n' > sample-lf.utf8
sed 's/$/\r/' sample-lf.utf8 > sample-crlf.utf8

iconv -f UTF-8 -t CP1250 < sample-lf.utf8 > sample-lf.cp1250
iconv -f UTF-8 -t CP1250 < sample-crlf.utf8 > sample-crlf.cp1250
(printf '\357\273\277'; cat sample-lf.utf8) > sample-lf-bom.utf8
# The mark as U+FEFF at the start becomes FF FE or FE FF.
iconv -f UTF-8 -t UTF-16LE < sample-lf-bom.utf8 > sample-lf-bom.utf16le
iconv -f UTF-8 -t UTF-16BE < sample-lf-bom.utf8 > sample-lf-bom.utf16be

# The six letters whose bytes differ between the two Polish code pages, and
# the six that do not.
printf 'ą ś ź Ą Ś Ź ć ę ł ń ó ż\r\n' > letters-crlf.utf8
iconv -f UTF-8 -t ISO-8859-2 < letters-crlf.utf8 > letters-crlf.iso88592
iconv -f UTF-8 -t CP1250 < letters-crlf.utf8 > letters-crlf.cp1250

# Every byte but LF and CR, and the same after the six IsoToWin substitutions.
python3 -c 'import sys; sys.stdout.buffer.write(bytes(b for b in range(256) if b not in (10, 13)))' > all-bytes.cp1250
python3 -c 'import sys; d = sys.stdin.buffer.read(); sys.stdout.buffer.write(d.translate(bytes.maketrans(bytes([0xA1, 0xA6, 0xAC, 0xB1, 0xB6, 0xBC]), bytes([0xA5, 0x8C, 0x8F, 0xB9, 0x9C, 0x9F]))))' < all-bytes.cp1250 > all-bytes-isotowin.cp1250

# Compressed documents: one zlib stream of the content in each of the three
# forms the reader accepts.
kvz() { python3 -c "import sys, zlib; sys.stdout.buffer.write(zlib.compress(sys.stdin.buffer.read()))"; }
kvz < sample-lf-bom.utf16le > sample-lf-utf16le.kvz
kvz < sample-lf-bom.utf16be > sample-lf-utf16be.kvz
kvz < sample-crlf.cp1250 > sample-crlf-cp1250.kvz
printf '\377\376' | kvz > empty-utf16.kvz
# A stream cut short: its first 20 bytes only.
head -c 20 sample-crlf-cp1250.kvz > cut-short.kvz
python3 -c 'import sys, zlib; sys.stdout.buffer.write(zlib.decompressobj().decompress(sys.stdin.buffer.read()))' < cut-short.kvz > cut-short.content
# Bytes after the end of the stream.
(cat sample-crlf-cp1250.kvz; printf 'more bytes') > trailing-bytes.kvz
# Not a zlib stream at all, and a stream whose checksum is wrong.
printf 'Zwykly tekst, nie strumien zlib' > not-zlib.kvz
python3 -c 'import sys; d = bytearray(sys.stdin.buffer.read()); d[-1] ^= 0xFF; sys.stdout.buffer.write(d)' < sample-crlf-cp1250.kvz > bad-checksum.kvz
