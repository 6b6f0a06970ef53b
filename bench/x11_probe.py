#!/usr/bin/env python3
"""What the desktop start-up bench needs from the X server, through libX11
alone (no extra packages):

  x11_probe.py first-frame NAME -- COMMAND...
      starts COMMAND and prints the milliseconds from its start until a
      window whose name contains NAME shows a drawn frame (its picture holds
      several colours, not one flat fill), then leaves the program running
      and prints its process id on a second line.
  x11_probe.py window NAME       prints the id, x, y, width, height of that window
  x11_probe.py shot NAME OUT.png writes the window's picture
"""
import ctypes
import ctypes.util
import struct
import subprocess
import sys
import time
import zlib

X = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11"))
X.XOpenDisplay.restype = ctypes.c_void_p
X.XOpenDisplay.argtypes = [ctypes.c_char_p]
X.XDefaultRootWindow.restype = ctypes.c_ulong
X.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
X.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                         ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                         ctypes.POINTER(ctypes.c_uint)]
X.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]
X.XFree.argtypes = [ctypes.c_void_p]
X.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong)] + \
    [ctypes.POINTER(ctypes.c_int)] * 2 + [ctypes.POINTER(ctypes.c_uint)] * 4
X.XTranslateCoordinates.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                    ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                                    ctypes.POINTER(ctypes.c_ulong)]


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


X.XGetImage.restype = ctypes.POINTER(XImage)
X.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                        ctypes.c_ulong, ctypes.c_int]
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0)
X.XSetErrorHandler(ERROR_HANDLER)  # a window that goes away between two calls is not an error here
ALL_PLANES, Z_PIXMAP = 0xFFFFFFFF, 2

display = None


def open_display():
    global display
    for _ in range(200):
        display = X.XOpenDisplay(None)
        if display:
            return
        time.sleep(0.01)
    sys.exit("no X display")


def windows(window):
    root, parent = ctypes.c_ulong(), ctypes.c_ulong()
    children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
    if not X.XQueryTree(display, window, ctypes.byref(root), ctypes.byref(parent), ctypes.byref(children),
                        ctypes.byref(count)):
        return
    ids = [children[i] for i in range(count.value)]
    if children:
        X.XFree(children)
    for child in ids:
        yield child
        yield from windows(child)


def find_window(name):
    """The largest window whose name holds NAME (toolkits also name small hidden windows)."""
    best, best_area = None, 0
    for window in windows(X.XDefaultRootWindow(display)):
        title = ctypes.c_char_p()
        if X.XFetchName(display, window, ctypes.byref(title)) and title.value:
            found = name.encode() in title.value
            X.XFree(title)
            g = geometry(window) if found else None
            if g and g[2] * g[3] > best_area:
                best, best_area = window, g[2] * g[3]
    return best


def geometry(window):
    root = ctypes.c_ulong()
    x, y, w, h, border, depth = ctypes.c_int(), ctypes.c_int(), ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint(), \
        ctypes.c_uint()
    if not X.XGetGeometry(display, window, ctypes.byref(root), ctypes.byref(x), ctypes.byref(y), ctypes.byref(w),
                          ctypes.byref(h), ctypes.byref(border), ctypes.byref(depth)):
        return None
    ax, ay, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
    X.XTranslateCoordinates(display, window, X.XDefaultRootWindow(display), 0, 0, ctypes.byref(ax), ctypes.byref(ay),
                            ctypes.byref(child))
    return ax.value, ay.value, w.value, h.value


def picture(window):
    """(width, height, bytes per line, BGRX bytes) or None while the window cannot be read."""
    g = geometry(window)
    if not g or g[2] == 0 or g[3] == 0:
        return None
    image = X.XGetImage(display, window, 0, 0, g[2], g[3], ALL_PLANES, Z_PIXMAP)
    if not image:
        return None
    im = image.contents
    try:
        if im.bits_per_pixel != 32:
            return None
        return im.width, im.height, im.bytes_per_line, ctypes.string_at(im.data, im.bytes_per_line * im.height)
    finally:
        X.XFree(im.data)
        X.XFree(image)


def drawn(pic):
    w, h, stride, data = pic
    colours = set()
    for j in range(1, 40):
        row = (h * j // 40) * stride
        for i in range(1, 40):
            p = row + (w * i // 40) * 4
            colours.add(data[p:p + 3])
    return len(colours) >= 4


def write_png(pic, path):
    w, h, stride, data = pic
    rows = b"".join(b"\0" + bytes(data[y * stride + x * 4 + c] for x in range(w) for c in (2, 1, 0))
                    for y in range(h))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) +
                  chunk(b"IDAT", zlib.compress(rows, 6)) + chunk(b"IEND", b""))


def first_frame(name, command):
    start = time.monotonic()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    while time.monotonic() - start < 30:
        window = find_window(name)
        if window:
            pic = picture(window)
            if pic and drawn(pic):
                print(int((time.monotonic() - start) * 1000))
                print(process.pid)
                return
        if process.poll() is not None:
            break
        time.sleep(0.002)
    print(99999)
    print(process.pid)


def main():
    open_display()
    if len(sys.argv) >= 5 and sys.argv[1] == "first-frame" and sys.argv[3] == "--":
        first_frame(sys.argv[2], sys.argv[4:])
    elif len(sys.argv) == 3 and sys.argv[1] == "window":
        window = find_window(sys.argv[2])
        g = geometry(window) if window else None
        print(window, *g) if g else sys.exit(1)
    elif len(sys.argv) == 4 and sys.argv[1] == "shot":
        window = find_window(sys.argv[2])
        pic = picture(window) if window else None
        write_png(pic, sys.argv[3]) if pic else sys.exit(1)
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
