"""The X server as the benchmark sees it: windows of a process, their pixels,
keyboard focus and key presses. Talks to libX11 and libXtst through ctypes,
so a screenshot costs a few milliseconds instead of a process start."""

import ctypes
import ctypes.util
import struct
import zlib

_IS_VIEWABLE = 2
_ZPIXMAP = 2
_ALL_PLANES = 0xFFFFFFFFFFFFFFFF
_REVERT_TO_PARENT = 2
_CURRENT_TIME = 0
_XA_CARDINAL = 6


class _XImage(ctypes.Structure):
    _fields_ = [
        ("width", ctypes.c_int), ("height", ctypes.c_int),
        ("xoffset", ctypes.c_int), ("format", ctypes.c_int),
        ("data", ctypes.c_void_p),
        ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
        ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
        ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
        ("bits_per_pixel", ctypes.c_int),
        ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong),
        ("blue_mask", ctypes.c_ulong),
    ]


class _XWindowAttributes(ctypes.Structure):
    _fields_ = [
        ("x", ctypes.c_int), ("y", ctypes.c_int),
        ("width", ctypes.c_int), ("height", ctypes.c_int),
        ("border_width", ctypes.c_int), ("depth", ctypes.c_int),
        ("visual", ctypes.c_void_p), ("root", ctypes.c_ulong),
        ("class_", ctypes.c_int), ("bit_gravity", ctypes.c_int),
        ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
        ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
        ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
        ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int),
        ("all_event_masks", ctypes.c_long), ("your_event_mask", ctypes.c_long),
        ("do_not_propagate_mask", ctypes.c_long),
        ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p),
    ]


def _load(name, soname):
    path = ctypes.util.find_library(name) or soname
    return ctypes.CDLL(path)


class Frame:
    """One screenshot of a rectangle: raw 32-bit pixels (blue, green, red, pad)."""

    def __init__(self, x, y, width, height, raw):
        self.x, self.y, self.width, self.height, self.raw = x, y, width, height, raw
        self._green = None

    @property
    def green(self):
        """The green channel, one byte a pixel, row by row: near enough to the
        brightness for black text on a white page."""
        if self._green is None:
            self._green = self.raw[1::4]
        return self._green

    def row(self, y):
        return self.green[y * self.width:(y + 1) * self.width]

    def save_png(self, path):
        rgb = bytearray(self.width * self.height * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = self.raw[2::4], self.raw[1::4], self.raw[0::4]
        stride = self.width * 3
        lines = b"".join(b"\0" + rgb[y * stride:(y + 1) * stride] for y in range(self.height))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                    + chunk(b"IDAT", zlib.compress(lines, 6)) + chunk(b"IEND", b""))


class XScreen:
    def __init__(self, display_name):
        self._x = _load("X11", "libX11.so.6")
        self._xtst = _load("Xtst", "libXtst.so.6")
        x = self._x
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XGetImage.restype = ctypes.POINTER(_XImage)
        x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x.XFree.argtypes = [ctypes.c_void_p]
        x.XInternAtom.restype = ctypes.c_ulong
        x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                 ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
                                 ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                 ctypes.POINTER(ctypes.c_uint)]
        x.XGetWindowProperty.argtypes = [
            ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long,
            ctypes.c_int, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
            ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
            ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
        x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                           ctypes.POINTER(_XWindowAttributes)]
        x.XTranslateCoordinates.argtypes = [
            ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
            ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
            ctypes.POINTER(ctypes.c_ulong)]
        x.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
        x.XRaiseWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x.XFlush.argtypes = [ctypes.c_void_p]
        x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        x.XStringToKeysym.restype = ctypes.c_ulong
        x.XStringToKeysym.argtypes = [ctypes.c_char_p]
        x.XKeysymToKeycode.restype = ctypes.c_ubyte
        x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x.XDisplayWidth.argtypes = x.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self._xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                 ctypes.c_ulong]

        # A window that closes between two calls must not end the benchmark:
        # Xlib's own handler would exit the process on BadWindow.
        handler_type = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
        self._on_error = handler_type(lambda display, event: 0)
        x.XSetErrorHandler(self._on_error)

        self._display = x.XOpenDisplay(display_name.encode())
        if not self._display:
            raise OSError(f"cannot open X display {display_name}")
        self._root = x.XDefaultRootWindow(self._display)
        self.width = x.XDisplayWidth(self._display, 0)
        self.height = x.XDisplayHeight(self._display, 0)
        self._pid_atom = x.XInternAtom(self._display, b"_NET_WM_PID", 0)

    def close(self):
        if self._display:
            self._x.XCloseDisplay(self._display)
            self._display = None

    def _children(self, window):
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children = ctypes.POINTER(ctypes.c_ulong)()
        count = ctypes.c_uint()
        if not self._x.XQueryTree(self._display, window, ctypes.byref(root), ctypes.byref(parent),
                                  ctypes.byref(children), ctypes.byref(count)):
            return []
        found = [children[i] for i in range(count.value)]
        if children:
            self._x.XFree(children)
        return found

    def _pid_of(self, window):
        kind, fmt = ctypes.c_ulong(), ctypes.c_int()
        items, after = ctypes.c_ulong(), ctypes.c_ulong()
        data = ctypes.c_void_p()
        status = self._x.XGetWindowProperty(
            self._display, window, self._pid_atom, 0, 1, 0, _XA_CARDINAL, ctypes.byref(kind),
            ctypes.byref(fmt), ctypes.byref(items), ctypes.byref(after), ctypes.byref(data))
        pid = None
        if status == 0 and data.value:
            if items.value == 1 and fmt.value == 32:
                pid = ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))[0]
            self._x.XFree(data)
        return pid

    def geometry(self, window):
        """(x, y, width, height) on the screen, or None when the window is not shown."""
        attributes = _XWindowAttributes()
        if not self._x.XGetWindowAttributes(self._display, window, ctypes.byref(attributes)):
            return None
        if attributes.map_state != _IS_VIEWABLE:
            return None
        x, y, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
        if not self._x.XTranslateCoordinates(self._display, window, self._root, 0, 0,
                                             ctypes.byref(x), ctypes.byref(y), ctypes.byref(child)):
            return None
        return x.value, y.value, attributes.width, attributes.height

    def largest_window_of(self, pids):
        """The largest shown top-level window whose _NET_WM_PID is one of pids."""
        best, best_area = None, 0
        for window in self._children(self._root):
            if self._pid_of(window) not in pids:
                continue
            geometry = self.geometry(window)
            if geometry and geometry[2] * geometry[3] > best_area:
                best, best_area = window, geometry[2] * geometry[3]
        return best

    def grab(self, window):
        """A Frame of what the screen shows where window is (clipped to the screen)."""
        geometry = self.geometry(window)
        if not geometry:
            return None
        x, y, width, height = geometry
        left, top = max(x, 0), max(y, 0)
        right, bottom = min(x + width, self.width), min(y + height, self.height)
        if right <= left or bottom <= top:
            return None
        image = self._x.XGetImage(self._display, self._root, left, top, right - left,
                                  bottom - top, _ALL_PLANES, _ZPIXMAP)
        if not image:
            return None
        try:
            im = image.contents
            if im.bits_per_pixel != 32 or im.green_mask != 0xFF00 or im.byte_order != 0:
                raise OSError("the benchmark reads 24-bit screens only (Xvfb -screen 0 WxHx24)")
            raw = ctypes.string_at(im.data, im.bytes_per_line * im.height)
            if im.bytes_per_line != im.width * 4:
                raw = b"".join(raw[r * im.bytes_per_line:r * im.bytes_per_line + im.width * 4]
                               for r in range(im.height))
            return Frame(left, top, im.width, im.height, raw)
        finally:
            self._x.XFree(image.contents.data)
            self._x.XFree(image)

    def focus(self, window):
        self._x.XRaiseWindow(self._display, window)
        self._x.XSetInputFocus(self._display, window, _REVERT_TO_PARENT, _CURRENT_TIME)
        self._x.XSync(self._display, 0)

    def press(self, key_name):
        """Presses and releases one key (an X keysym name such as "x") through
        XTEST, as the keyboard would: it goes to the focused window."""
        code = self._x.XKeysymToKeycode(self._display, self._x.XStringToKeysym(key_name.encode()))
        if not code:
            raise OSError(f"no key for {key_name}")
        self._xtst.XTestFakeKeyEvent(self._display, code, 1, 0)
        self._xtst.XTestFakeKeyEvent(self._display, code, 0, 0)
        self._x.XFlush(self._display)

    def press_with(self, modifier_name, key_name):
        """Presses a key while a modifier ("Control_L") is held down."""
        modifier = self._x.XKeysymToKeycode(self._display, self._x.XStringToKeysym(modifier_name.encode()))
        code = self._x.XKeysymToKeycode(self._display, self._x.XStringToKeysym(key_name.encode()))
        if not code or not modifier:
            raise OSError(f"no key for {modifier_name}+{key_name}")
        self._xtst.XTestFakeKeyEvent(self._display, modifier, 1, 0)
        self._xtst.XTestFakeKeyEvent(self._display, code, 1, 0)
        self._xtst.XTestFakeKeyEvent(self._display, code, 0, 0)
        self._xtst.XTestFakeKeyEvent(self._display, modifier, 0, 0)
        self._x.XFlush(self._display)
