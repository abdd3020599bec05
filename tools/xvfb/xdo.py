#!/usr/bin/env python3
"""Real clicks, drags, keys and pictures on a virtual X screen, one at a time, for playing the
game by hand under Xvfb (started with `-fbdir DIR`):

  DISPLAY=:47 tools/xvfb/xdo.py click 480 320
  DISPLAY=:47 tools/xvfb/xdo.py drag 800 300 200 300
  DISPLAY=:47 tools/xvfb/xdo.py type pilot
  DISPLAY=:47 tools/xvfb/xdo.py key BackSpace
  DISPLAY=:47 tools/xvfb/xdo.py resize 960 720      # the game's window, at the screen's origin
  tools/xvfb/xdo.py shot DIR/Xvfb_screen0 out.png [WIDTH HEIGHT]

Pointer and keys go through the XTest extension, as a player's would.
"""

import ctypes
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xwd  # noqa: E402


class Display:
    def __init__(self):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        x11, xtst = self.x11, self.xtst
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XStringToKeysym.restype = ctypes.c_ulong
        x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x11.XFlush.argtypes = [ctypes.c_void_p]
        x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        x11.XDefaultRootWindow.restype = ctypes.c_ulong
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x11.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                   ctypes.POINTER(ctypes.c_ulong),
                                   ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                   ctypes.POINTER(ctypes.c_uint)]
        x11.XMoveResizeWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                                          ctypes.c_int, ctypes.c_uint, ctypes.c_uint]
        x11.XFree.argtypes = [ctypes.c_void_p]
        xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                              ctypes.c_int, ctypes.c_ulong]
        xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                              ctypes.c_ulong]
        xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                           ctypes.c_ulong]
        name = os.environ.get("DISPLAY", "")
        self.display = x11.XOpenDisplay(name.encode())
        if not self.display:
            raise SystemExit("cannot open display " + repr(name))

    def close(self):
        self.x11.XCloseDisplay(self.display)

    def _flush(self, pause):
        self.x11.XFlush(self.display)
        time.sleep(pause)

    def move(self, x, y):
        self.xtst.XTestFakeMotionEvent(self.display, -1, x, y, 0)
        self._flush(0.05)

    def button(self, down):
        self.xtst.XTestFakeButtonEvent(self.display, 1, down, 0)
        self._flush(0.1)

    def click(self, x, y):
        self.move(x, y)
        self.button(True)
        self.button(False)

    def drag(self, x0, y0, x1, y1, steps=12):
        self.move(x0, y0)
        self.button(True)
        for i in range(1, steps + 1):
            self.move(x0 + (x1 - x0) * i // steps, y0 + (y1 - y0) * i // steps)
        self.button(False)

    def key(self, name):
        code = self.x11.XKeysymToKeycode(self.display, self.x11.XStringToKeysym(name.encode()))
        if not code:
            raise SystemExit("no key for " + repr(name))
        self.xtst.XTestFakeKeyEvent(self.display, code, True, 0)
        self.xtst.XTestFakeKeyEvent(self.display, code, False, 0)
        self._flush(0.05)

    def type(self, text):
        for ch in text:
            self.key({"-": "minus", "_": "underscore", " ": "space"}.get(ch, ch))

    def resize(self, width, height):
        """Every top-level window to the screen's origin: the game's is the only one on a bare
        Xvfb, and it opens centred."""
        root = self.x11.XDefaultRootWindow(self.display)
        parent = ctypes.c_ulong()
        root_out = ctypes.c_ulong()
        children = ctypes.POINTER(ctypes.c_ulong)()
        count = ctypes.c_uint()
        self.x11.XQueryTree(self.display, root, ctypes.byref(root_out), ctypes.byref(parent),
                            ctypes.byref(children), ctypes.byref(count))
        for i in range(count.value):
            self.x11.XMoveResizeWindow(self.display, children[i], 0, 0, width, height)
        if children:
            self.x11.XFree(children)
        self.x11.XSync(self.display, 0)


def shot(args):
    source, png = args[0], args[1]
    width, height, rows = xwd.read_rgb(source)
    if len(args) >= 4:
        width, height = min(width, int(args[2])), min(height, int(args[3]))
    xwd.write_png(png, width, height, [row[:width * 3] for row in rows[:height]])


def main():
    if len(sys.argv) < 2:
        raise SystemExit(__doc__)
    command, args = sys.argv[1], sys.argv[2:]
    if command == "shot":
        return shot(args)
    display = Display()
    try:
        if command == "click":
            display.click(int(args[0]), int(args[1]))
        elif command == "drag":
            display.drag(*(int(a) for a in args[:4]))
        elif command == "type":
            display.type(args[0])
        elif command == "key":
            display.key(args[0])
        elif command == "resize":
            display.resize(int(args[0]), int(args[1]))
        else:
            raise SystemExit(__doc__)
    finally:
        display.close()


if __name__ == "__main__":
    main()
