"""What a screenshot shows: a page of text, and whether typing changed it.

Both tests look at pixel rows of the window. A row of a line of prose is
light (the page) with dark glyph pixels spread across a good part of the
width; a black or grey window, a menu bar or a toolbar has no such rows in
the middle of the window, and a caret or a status-bar field changes only a
narrow strip."""

DARK_MAX = 110   # green value of a glyph's stroke
LIGHT_MIN = 190  # green value of the page

_CLASSES = bytes(ord("D") if v <= DARK_MAX else ord("L") if v >= LIGHT_MIN else ord("M")
                 for v in range(256))

# The middle of the window, where every editor shows the document.
BAND_TOP, BAND_BOTTOM = 0.20, 0.85
# A text row: at least a quarter of the row light, dark pixels across a
# quarter of it at least. A fresh program shows its document in a window
# that fills only part of the main window (about 60% of its width).
MIN_TEXT_SPAN = 0.25
MIN_LIGHT = 0.25
# A page of text: this share of the band's rows are text rows (glyphs fill
# about two thirds of a line's height, so a full page reaches 0.5 and more).
MIN_TEXT_ROWS = 0.15
# Typing at the start of a line shifts that line (and, wrapped, the rest of
# its paragraph): changed pixels across this share of the width, in at least
# MIN_CHANGED_ROWS text rows above the status bar.
MIN_CHANGE_SPAN = 0.30
MIN_CHANGED_ROWS = 2
STATUS_BAR = 0.10


def is_text_row(row, width):
    classes = row.translate(_CLASSES)
    dark = classes.count(b"D")
    if dark < max(3, width // 100) or classes.count(b"L") < MIN_LIGHT * width:
        return False
    return classes.rfind(b"D") - classes.find(b"D") >= MIN_TEXT_SPAN * width


def text_rows(frame):
    """(text rows, rows looked at) in the middle band of the frame."""
    top, bottom = int(frame.height * BAND_TOP), int(frame.height * BAND_BOTTOM)
    found = sum(1 for y in range(top, bottom) if is_text_row(frame.row(y), frame.width))
    return found, bottom - top


def shows_text(frame):
    """Whether the window shows a page of dark text on a light background."""
    if frame is None or frame.width < 100 or frame.height < 100:
        return False
    found, looked_at = text_rows(frame)
    return found >= MIN_TEXT_ROWS * looked_at


def _changed_span(before, after):
    """Pixels from the first to the last that differ between two equal-length rows."""
    diff = int.from_bytes(before, "big") ^ int.from_bytes(after, "big")
    if not diff:
        return 0
    last_bit = diff.bit_length() - 1
    first_bit = (diff & -diff).bit_length() - 1
    return (last_bit - first_bit) // 8 + 1


def typing_shown(before, after):
    """Whether after shows text that moved since before (a key typed into a
    line): rows of text, not a title bar or a toolbar that changed colour."""
    if before is None or after is None:
        return False
    if (before.width, before.height) != (after.width, after.height):
        return False
    width = before.width
    changed = 0
    for y in range(int(before.height * (1 - STATUS_BAR))):
        old, new = before.row(y), after.row(y)
        if old == new or not (is_text_row(old, width) or is_text_row(new, width)):
            continue
        if _changed_span(old, new) >= MIN_CHANGE_SPAN * width:
            changed += 1
            if changed >= MIN_CHANGED_ROWS:
                return True
    return False
