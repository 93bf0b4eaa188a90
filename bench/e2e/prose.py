"""A Windows-1250 file of Polish prose of a given size, made once and kept.

Paragraphs of public-domain verse joined into lines of 200 to 2000
characters (so word wrap has work to do), mixed with short lines and empty
ones, Windows line ends. The first screen is all long paragraphs, so every
editor shows a full page of text there."""

import os
import random

VERSION = 1  # change when the text changes, so that kept files are made anew

VERSES = [
    "Litwo! Ojczyzno moja! ty jesteś jak zdrowie:",
    "Ile cię trzeba cenić, ten tylko się dowie,",
    "Kto cię stracił. Dziś piękność twą w całej ozdobie",
    "Widzę i opisuję, bo tęsknię po tobie.",
    "Panno Święta, co Jasnej bronisz Częstochowy",
    "I w Ostrej świecisz Bramie! Ty, co gród zamkowy",
    "Nowogródzki ochraniasz z jego wiernym ludem!",
    "Jak mnie dziecko do zdrowia powróciłaś cudem",
    "(Gdy od płaczącej matki, pod Twoją opiekę",
    "Ofiarowany, martwą podniosłem powiekę;",
    "I zaraz mogłem pieszo, do Twych świątyń progu",
    "Iść za wrócone życie podziękować Bogu),",
    "Tak nas powrócisz cudem na Ojczyzny łono.",
    "Tymczasem przenoś moją duszę utęsknioną",
    "Do tych pagórków leśnych, do tych łąk zielonych,",
    "Szeroko nad błękitnym Niemnem rozciągnionych;",
    "Do tych pól malowanych zbożem rozmaitem,",
    "Wyzłacanych pszenicą, posrebrzanych żytem;",
    "Gdzie bursztynowy świerzop, gryka jak śnieg biała,",
    "Gdzie panieńskim rumieńcem dzięcielina pała,",
    "Cena: 100 € — „promocja” do końca miesiąca, wiersz {n}.",
]

FIRST_SCREEN_PARAGRAPHS = 12


def _paragraph(rnd, n):
    """Paragraph n: a long line of verses or a short one (or none)."""
    if n >= FIRST_SCREEN_PARAGRAPHS and rnd.random() < 0.45:
        return rnd.choice(VERSES).format(n=n) if rnd.random() < 0.85 else ""
    length = rnd.randint(200, 2000)
    parts, size = [], 0
    i = rnd.randrange(len(VERSES))
    while size < length:
        verse = VERSES[i % len(VERSES)].format(n=n)
        parts.append(verse)
        size += len(verse) + 1
        i += 1
    return " ".join(parts)


def write_prose(path, size):
    """Writes at least size bytes of Windows-1250 prose to path."""
    rnd = random.Random(2008)
    written, n, block = 0, 0, []
    partial = f"{path}.part"
    with open(partial, "wb") as f:
        while written < size:
            text = _paragraph(rnd, n) + "\r\n"
            n += 1
            block.append(text)
            written += len(text)  # one byte a character in Windows-1250
            if len(block) >= 4096 or written >= size:
                f.write("".join(block).encode("cp1250"))
                block = []
    os.replace(partial, path)


def prose_file(folder, mib):
    """The kept file of mib MiB, made when it is missing."""
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, f"prose-cp1250-v{VERSION}-{mib:g}MiB.txt")
    if not os.path.exists(path):
        write_prose(path, int(mib * 1024 * 1024))
    return path
