#!/usr/bin/env python3
"""The real game on a desktop: under a virtual X display it opens its window
full screen, shows frames, switches to a window and back with F11, remembers
the choice for the next run, and ends when the window is closed; without a
window manager, whatever size its window keeps, the picture fills that window;
with no display at all it reports the display error and exits with status 0.
No sound card is needed. Set VORLANX_DESKTOP_SHOTS to a folder to keep pictures of the
screen. Set VORLANX_DESKTOP_RUNNER to a program that runs the game (wine, for
the Windows build).

usage: desktop_test.py PATH/TO/vorlanx
Exit status 77 means a tool this test needs is missing (skipped).
"""
import contextlib
import os
import shutil
import subprocess
import sys
import time

SKIP = 77


def command(game):
    """The command line that starts the game, through the runner if one is set."""
    runner = os.environ.get("VORLANX_DESKTOP_RUNNER")
    return ([runner] if runner else []) + [game]


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def without_display(game):
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
    env["SDL_AUDIODRIVER"] = "dummy"
    run = subprocess.run(command(game), env=env, capture_output=True, text=True, timeout=60)
    if run.returncode != 0:
        fail("without a display the game exited with %d" % run.returncode)
    if "Error: The display could not be set up (" not in run.stderr:
        fail("without a display no display error was reported: %r" % run.stderr)
    print("no display: reported %r, exit 0" % run.stderr.strip())


def find_window(display, title):
    root = display.screen().root
    pending = [root]
    while pending:
        window = pending.pop()
        try:
            if window.get_wm_name() == title:
                return window
            pending.extend(window.query_tree().children)
        except Exception:  # a window that went away while we looked
            pass
    return None


def lit_fraction(display):
    from Xlib import X
    root = display.screen().root
    geometry = root.get_geometry()
    image = root.get_image(0, 0, geometry.width, geometry.height, X.ZPixmap, 0xFFFFFFFF)
    data = image.data
    step = 4 * 97
    samples = range(0, len(data) - 3, step)
    lit = sum(1 for i in samples if data[i] or data[i + 1] or data[i + 2])
    return lit / max(1, len(samples))


def lit_box(display, window):
    """The box (left, top, right, bottom) of the clearly lit pixels of the
    window, relative to its top-left corner; None when all of it is dark."""
    from Xlib import X
    root = display.screen().root
    geometry = window.get_geometry()
    origin = window.translate_coords(root, 0, 0)
    left, top = -origin.x, -origin.y
    image = root.get_image(left, top, geometry.width, geometry.height, X.ZPixmap, 0xFFFFFFFF)
    data = image.data
    box = None
    for y in range(0, geometry.height, 2):
        row = y * geometry.width * 4
        for x in range(0, geometry.width, 2):
            i = row + 4 * x
            if max(data[i], data[i + 1], data[i + 2]) > 96:
                box = (x, y, x, y) if box is None else (
                    min(box[0], x), min(box[1], y), max(box[2], x), max(box[3], y))
    return box


def steady_lit_box(display, window):
    """lit_box once the picture holds still (the logo has opened); None when
    it stays dark or keeps changing for eight seconds."""
    deadline = time.time() + 8
    previous = None
    while time.time() < deadline:
        box = lit_box(display, window)
        if box is not None and box == previous:
            return box
        previous = box
        time.sleep(0.5)
    return None


def save_screen(display, path):
    """Writes the whole screen as a PPM picture (for a person to look at)."""
    from Xlib import X
    root = display.screen().root
    geometry = root.get_geometry()
    image = root.get_image(0, 0, geometry.width, geometry.height, X.ZPixmap, 0xFFFFFFFF)
    data = image.data
    rgb = bytearray()
    for i in range(0, len(data), 4):
        rgb += bytes((data[i + 2], data[i + 1], data[i]))
    with open(path, "wb") as out:
        out.write(b"P6 %d %d 255\n" % (geometry.width, geometry.height))
        out.write(rgb)


class Session:
    """One run of the game on the virtual display, with the command line
    arguments `args`."""

    def __init__(self, game, env, connection, args=()):
        self.connection = connection
        self.process = subprocess.Popen(command(game) + list(args), env=env,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.window = None
        deadline = time.time() + 20
        while self.window is None and time.time() < deadline:
            if self.process.poll() is not None:
                fail("the game ended early: %s" % self.process.stderr.read())
            self.window = find_window(connection, "Vorlanx")
            time.sleep(0.2)
        if self.window is None:
            fail("no window titled Vorlanx appeared")

    def size(self):
        from Xlib import error
        try:
            geometry = self.window.get_geometry()
        except (error.BadDrawable, error.BadWindow):
            # SDL may make its window anew while it sets up the renderer: the
            # one found first can be gone.
            time.sleep(0.2)
            self.window = find_window(self.connection, "Vorlanx") or self.window
            geometry = self.window.get_geometry()
        return geometry.width, geometry.height

    def wait_for_size(self, size, what):
        deadline = time.time() + 10
        while self.size() != size and time.time() < deadline:
            time.sleep(0.1)
        if self.size() != size:
            fail("%s: the window is %dx%d, not %dx%d" % ((what,) + self.size() + size))
        time.sleep(1)  # a few frames at the new size

    def press_f11(self):
        from Xlib import X, XK
        from Xlib.ext import xtest
        code = self.connection.keysym_to_keycode(XK.string_to_keysym("F11"))
        xtest.fake_input(self.connection, X.KeyPress, code)
        self.connection.sync()
        time.sleep(0.1)
        xtest.fake_input(self.connection, X.KeyRelease, code)
        self.connection.sync()

    def expect_lit(self, what, least):
        deadline = time.time() + 5  # a busy machine may be slow to draw
        fraction = lit_fraction(self.connection)
        while fraction < least and time.time() < deadline:
            time.sleep(0.5)
            fraction = lit_fraction(self.connection)
        if fraction < least:
            fail("%s: the screen stayed dark (%.3f of it lit)" % (what, fraction))
        print("%s: %.0f%% of the screen lit" % (what, 100 * fraction))
        shots = os.environ.get("VORLANX_DESKTOP_SHOTS")
        if shots:
            save_screen(self.connection, os.path.join(shots, what.replace(" ", "-") + ".ppm"))

    def close(self):
        """Closes the window as a desktop does (WM_DELETE_WINDOW)."""
        from Xlib import X, protocol
        protocols = self.connection.intern_atom("WM_PROTOCOLS")
        delete = self.connection.intern_atom("WM_DELETE_WINDOW")
        event = protocol.event.ClientMessage(window=self.window, client_type=protocols,
                                             data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        self.window.send_event(event)
        self.connection.flush()
        try:
            code = self.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            fail("the game did not end when its window was closed")
        if code != 0:
            fail("the game ended with %d: %s" % (code, self.process.stderr.read()))
        print("window closed: the game ended with 0")

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()


@contextlib.contextmanager
def virtual_desktop(screen):
    """A virtual X display of the given size with a window manager on it, as
    every desktop has (it carries out the switches to and from the full
    screen). Yields the environment for a program to run on it, a
    connection to it and a function that stops the window manager. Exits
    with SKIP when a tool is missing."""
    for tool in ("Xvfb", "openbox"):
        if shutil.which(tool) is None:
            print("SKIP: %s is not installed" % tool)
            sys.exit(SKIP)
    try:
        from Xlib import display as xdisplay
    except ImportError:
        print("SKIP: python3-xlib is not installed")
        sys.exit(SKIP)
    # Xvfb picks a free display number and writes it to the pipe, so that
    # tests running side by side never share a display.
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                               "%dx%dx24" % screen, "-nolisten", "tcp"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                              pass_fds=(write_end,))
    os.close(write_end)
    with os.fdopen(read_end) as told:
        number_text = told.readline().strip()
    window_manager = None
    try:
        if not number_text.isdigit():
            fail("Xvfb did not start")
        number = int(number_text)
        env = dict(os.environ, DISPLAY=":%d" % number)
        env.pop("WAYLAND_DISPLAY", None)
        env.pop("SDL_VIDEODRIVER", None)
        env.pop("SDL_AUDIODRIVER", None)  # whatever the machine has; none in CI
        connection = None
        for _ in range(100):
            try:
                connection = xdisplay.Display(":%d" % number)
                break
            except Exception:
                time.sleep(0.1)
        if connection is None:
            fail("Xvfb did not start")
        window_manager = subprocess.Popen(["openbox", "--sm-disable"], env=env,
                                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        supporting = connection.intern_atom("_NET_SUPPORTING_WM_CHECK")
        for _ in range(100):
            if connection.screen().root.get_full_property(supporting, 0) is not None:
                break
            time.sleep(0.1)
        else:
            fail("the window manager did not start")
        def stop_window_manager():
            nonlocal window_manager
            window_manager.terminate()
            window_manager.wait()
            window_manager = None

        yield env, connection, stop_window_manager
    finally:
        if window_manager is not None:
            window_manager.terminate()
            window_manager.wait()
        server.terminate()
        server.wait()


def on_virtual_display(game):
    screen = (1024, 768)
    with virtual_desktop(screen) as (env, connection, stop_window_manager):
        sessions = []
        try:
            # Full screen first; F11 switches to the 800 x 600 window.
            first = Session(game, env, connection)
            sessions.append(first)
            first.wait_for_size(screen, "at start")
            time.sleep(2)  # the first logo is on screen by now
            first.expect_lit("full screen", 0.05)
            first.press_f11()
            first.wait_for_size((800, 600), "after F11")
            first.expect_lit("window", 0.03)
            first.close()

            # The next run remembers the window; F11 brings the full screen back.
            second = Session(game, env, connection)
            sessions.append(second)
            second.wait_for_size((800, 600), "started again")
            logo = steady_lit_box(connection, second.window)  # the first logo, drawn 1:1
            if logo is None:
                fail("the window showed no logo")
            second.press_f11()
            second.wait_for_size(screen, "after F11 again")
            second.expect_lit("full screen again", 0.05)
            second.close()

            # Without a window manager (a kiosk, a bare X session) nobody carries
            # out the full screen: the window keeps the size it was made with,
            # and the picture must fill that window, not the screen.
            stop_window_manager()
            bare = Session(game, env, connection)
            sessions.append(bare)
            # The first logo again, for five seconds; a busy machine may take a
            # moment to find the window's real size.
            deadline = time.time() + 5
            while True:
                width, height = bare.size()
                scale = min(width / 800, height / 600)
                expected = (round((width - 800 * scale) / 2 + logo[0] * scale),
                            round((height - 600 * scale) / 2 + logo[1] * scale),
                            round((width - 800 * scale) / 2 + logo[2] * scale),
                            round((height - 600 * scale) / 2 + logo[3] * scale))
                shown = lit_box(connection, bare.window)
                if shown is not None and max(abs(a - b) for a, b in zip(shown, expected)) <= 8 * scale + 2:
                    break
                if time.time() > deadline:
                    fail("without a window manager the %dx%d window shows the logo at %s, not at %s"
                         % (width, height, shown, expected))
                time.sleep(0.2)
            print("no window manager: the %dx%d window shows the whole picture" % (width, height))
            bare.close()
        finally:
            for session in sessions:
                session.kill()


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        sys.exit(2)
    game = os.path.abspath(sys.argv[1])
    without_display(game)
    on_virtual_display(game)


if __name__ == "__main__":
    main()
