#!/usr/bin/env python3
"""Signs a new player in to the real game, on a virtual X screen, with real clicks and keys.

Starts Xvfb, the local realm on a free port and the game pointed at it through its settings
file, each in a fresh folder; then registers an account, reads the notice, enters the realm
plays through the opening (skipping its movies, tapping where its guide points in the fight),
creates a role and waits for the loads and the hub, by moving the X pointer, clicking and
typing through the XTest extension (libXtst, through ctypes). The realm's database must then
hold the account and its role, and the screen (Xvfb's frame buffer, turned into a PNG) must
show a drawn hub.

  tools/xvfb/signin.py --game build/asan/src/app/hearthmarch \
      --realm build/asan/realm/hearthmarch-realm [--png hub.png]

Exit status 0: signed in; 77: no Xvfb or no XTest here (the test is skipped); else failed.
"""

import argparse
import ctypes
import json
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xwd  # noqa: E402

SKIP = 77
SCREEN = (960, 640)  # the window's own size, so that it fills the screen at its origin

# Window pixels of the controls of the sign-in road at 960 x 640 (from their layouts).
AT = {
    "login.btnRegister": (367, 460),
    "register.tfName": (536, 261),
    "register.tfPassword1": (536, 329),
    "register.tfPassword2": (536, 397),
    "register.btnRegister": (598, 510),
    "notice.btnClose": (480, 549),
    "realm.btnEnter": (480, 470),
    # Where the movies' skip button and the opening fight's overlap.
    "opening.btnSkip": (850, 40),
    "opening.dialogue": (480, 555),
    "role.tfName": (419, 352),
    "role.btnCreate": (480, 475),
}

# The opening fight stops for the guide to point at a hero to switch in, then at a skill: the
# guide's holes at 960 x 640, in the order it asks (its circles stand 90 and 103 pixels above
# the bottom, centred on a 690-pixel bar). Outside the hole a click does nothing then.
BAR_LEFT = (SCREEN[0] - 690) // 2
GUIDE_HOLES = [(BAR_LEFT + x, SCREEN[1] - y) for x, y in
               ((128, 90), (377, 90), (627, 90), (40, 103), (539, 103), (289, 103))]

USERNAME = "xvfbpilot"
PASSWORD = "hearth-and-home"
ROLE_NAME = "pilot"


class XInput:
    """Pointer and keyboard of one X display, through XTest."""

    def __init__(self, display_name):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XStringToKeysym.restype = ctypes.c_ulong
        self.x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                                   ctypes.c_int, ctypes.c_ulong]
        self.xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                   ctypes.c_ulong]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                ctypes.c_ulong]
        self.display = self.x11.XOpenDisplay(display_name.encode())
        if not self.display:
            raise RuntimeError("cannot open display " + display_name)

    def close(self):
        self.x11.XCloseDisplay(self.display)

    def click(self, where):
        x, y = AT[where] if isinstance(where, str) else where
        self.xtst.XTestFakeMotionEvent(self.display, -1, x, y, 0)
        self.x11.XFlush(self.display)
        time.sleep(0.1)
        self.xtst.XTestFakeButtonEvent(self.display, 1, True, 0)
        self.x11.XFlush(self.display)
        time.sleep(0.1)
        self.xtst.XTestFakeButtonEvent(self.display, 1, False, 0)
        self.x11.XFlush(self.display)
        time.sleep(0.3)

    def type(self, text):
        for ch in text:
            name = {"-": "minus", "_": "underscore", " ": "space"}.get(ch, ch)
            code = self.x11.XKeysymToKeycode(self.display, self.x11.XStringToKeysym(name.encode()))
            if not code:
                raise RuntimeError("no key for " + repr(ch))
            self.xtst.XTestFakeKeyEvent(self.display, code, True, 0)
            self.xtst.XTestFakeKeyEvent(self.display, code, False, 0)
            self.x11.XFlush(self.display)
            time.sleep(0.05)
        time.sleep(0.2)


class Output:
    """The lines a child writes, collected on a thread."""

    def __init__(self, process):
        self.lines = []
        self.cond = threading.Condition()
        threading.Thread(target=self._read, args=(process.stdout,), daemon=True).start()

    def _read(self, stream):
        for raw in stream:
            with self.cond:
                self.lines.append(raw.decode(errors="replace").rstrip("\n"))
                self.cond.notify_all()

    def wait_for(self, text, seconds):
        deadline = time.time() + seconds
        with self.cond:
            while True:
                for line in self.lines:
                    if text in line:
                        return line
                left = deadline - time.time()
                if left <= 0:
                    return None
                self.cond.wait(left)


def free_display():
    for number in range(90, 200):
        if not os.path.exists("/tmp/.X11-unix/X%d" % number) and not os.path.exists(
                "/tmp/.X%d-lock" % number):
            return number
    raise RuntimeError("no free display number")


def wait_until(check, seconds, what):
    deadline = time.time() + seconds
    while time.time() < deadline:
        if check():
            return
        time.sleep(0.2)
    raise RuntimeError("waited %ds for %s" % (seconds, what))


def query(database, sql, *args):
    try:
        with sqlite3.connect("file:%s?mode=ro" % database, uri=True, timeout=5) as db:
            return db.execute(sql, args).fetchall()
    except sqlite3.Error:
        return []


def distinct_colours(rows, step=16):
    colours = set()
    for row in rows[::step]:
        for x in range(0, len(row), 3 * step):
            colours.add(row[x:x + 3])
    return len(colours)


def finish(keys, fbdir, args, folder, reached):
    png = args.png or os.path.join(folder, "screen.png")
    rows = xwd.xwd_to_png(os.path.join(fbdir, "Xvfb_screen0"), png)
    colours = distinct_colours(rows)
    print("signed in as %s, %s; screen in %s (%d colours sampled)" %
          (USERNAME, reached, png, colours))
    keys.close()
    if colours < 8:
        raise RuntimeError("the screen is nearly blank")
    return 0


def run(args, folder):
    started = []

    def start(command, env=None):
        process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                   stdin=subprocess.DEVNULL, env=env)
        output = Output(process)
        started.append((process, output))
        return process, output

    try:
        number = free_display()
        display = ":%d" % number
        fbdir = os.path.join(folder, "fb")
        os.makedirs(fbdir)
        start(["Xvfb", display, "-screen", "0", "%dx%dx24" % SCREEN, "-fbdir", fbdir,
               "-nolisten", "tcp", "-noreset"])
        wait_until(lambda: os.path.exists("/tmp/.X11-unix/X%d" % number), 20, "Xvfb")
        try:
            keys = XInput(display)
        except OSError as error:
            print("no XTest here:", error)
            return SKIP

        database = os.path.join(folder, "realm.sqlite")
        _, realm_out = start([args.realm, "--port", "0", "--db", database])
        address = realm_out.wait_for("realm at http://", 60)
        if not address:
            raise RuntimeError("the realm did not start")
        host = address.split("http://", 1)[1].split("/", 1)[0]
        config = os.path.join(folder, "config", "hearthmarch")
        os.makedirs(config)
        with open(os.path.join(config, "settings.json"), "w") as f:
            json.dump({"serverHost": host}, f)

        env = dict(os.environ, DISPLAY=display, XDG_CONFIG_HOME=os.path.join(folder, "config"),
                   XDG_DATA_HOME=os.path.join(folder, "data"), SDL_AUDIODRIVER="dummy",
                   SDL_RENDER_DRIVER="software")
        env.pop("SDL_VIDEODRIVER", None)
        game, game_out = start([args.game], env)
        if not game_out.wait_for("the account panel is open", 120):
            raise RuntimeError("the sign-in screen did not open")
        time.sleep(1)

        keys.click("login.btnRegister")
        time.sleep(1)
        for field, text in (("register.tfName", USERNAME), ("register.tfPassword1", PASSWORD),
                            ("register.tfPassword2", PASSWORD)):
            keys.click(field)
            keys.type(text)
        keys.click("register.btnRegister")
        wait_until(lambda: query(database, "SELECT id FROM accounts WHERE username = ?",
                                 USERNAME), 30, "the account in the realm")
        time.sleep(2)  # the notice board
        keys.click("notice.btnClose")
        time.sleep(2)  # the realm screen asks for the last realm
        keys.click("realm.btnEnter")
        # The opening: movies skipped, the speakers' lines read, and in the fight each
        # guide's hole tapped when it stops the fight, until it can be skipped.
        wait_until(lambda: query(database, "SELECT realm_id FROM sessions WHERE realm_id > 0"),
                   30, "the realm entered")
        deadline = time.time() + 180
        while not game_out.wait_for("the role creation screen is open", 0.5):
            if time.time() > deadline:
                raise RuntimeError("the opening did not reach role creation")
            for place in ["opening.btnSkip", "opening.dialogue"] + GUIDE_HOLES:
                keys.click(place)
        time.sleep(1.5)
        keys.click("role.tfName")
        keys.type(ROLE_NAME)
        keys.click("role.btnCreate")
        wait_until(lambda: query(database, "SELECT guid FROM roles WHERE char_name = ?",
                                 ROLE_NAME), 30, "the role in the realm")
        # The speakers' closing lines, then the thirteen loads and the hub.
        deadline = time.time() + 120
        while not game_out.wait_for("the player's state is loaded", 1.0):
            if time.time() > deadline:
                raise RuntimeError("the loads did not end")
            keys.click("opening.dialogue")
        time.sleep(args.settle)
        if game.poll() is not None:
            raise RuntimeError("the game ended with status %d" % game.returncode)
        role = query(database, "SELECT r.level, a.username FROM roles r JOIN accounts a "
                     "ON a.id = r.account_id WHERE r.char_name = ?", ROLE_NAME)
        if not role or role[0][1] != USERNAME:
            raise RuntimeError("the role is not the account's: %r" % (role,))

        return finish(keys, fbdir, args, folder, "created role " + ROLE_NAME)
    except RuntimeError as error:
        print("failed:", error)
        for process, output in started[1:]:
            print("---- the last lines of", os.path.basename(process.args[0]))
            print("\n".join(output.lines[-40:]))
        return 1
    finally:
        for process, _ in reversed(started):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", required=True)
    parser.add_argument("--realm", required=True)
    parser.add_argument("--png", help="where to keep the picture of the screen")
    parser.add_argument("--settle", type=float, default=3, help="seconds for the hub to draw")
    args = parser.parse_args()
    if not shutil.which("Xvfb"):
        print("no Xvfb here")
        return SKIP
    folder = tempfile.mkdtemp(prefix="hm-xvfb-")
    try:
        return run(args, folder)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
