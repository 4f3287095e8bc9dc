#!/usr/bin/env python3
"""The real game on a desktop: under a virtual X display it opens its window,
shows frames and ends when the window is closed; with no display at all it
reports the display error and exits with status 0. No sound card is needed.

usage: desktop_test.py PATH/TO/vorlanx
Exit status 77 means a tool this test needs is missing (skipped).
"""
import os
import shutil
import subprocess
import sys
import time

SKIP = 77


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def without_display(game):
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
    env["SDL_AUDIODRIVER"] = "dummy"
    run = subprocess.run([game], env=env, capture_output=True, text=True, timeout=60)
    if run.returncode != 0:
        fail("without a display the game exited with %d" % run.returncode)
    if "DirectDraw Error" not in run.stderr or "Error" not in run.stderr:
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


def on_virtual_display(game):
    if shutil.which("Xvfb") is None:
        print("SKIP: Xvfb is not installed")
        sys.exit(SKIP)
    try:
        from Xlib import X, display as xdisplay, protocol
    except ImportError:
        print("SKIP: python3-xlib is not installed")
        sys.exit(SKIP)
    number = 90 + os.getpid() % 100
    server = subprocess.Popen(["Xvfb", ":%d" % number, "-screen", "0", "1024x768x24", "-nolisten",
                               "tcp"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    game_process = None
    try:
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
        game_process = subprocess.Popen([game], env=env, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE, text=True)
        window = None
        deadline = time.time() + 20
        while window is None and time.time() < deadline:
            if game_process.poll() is not None:
                fail("the game ended early: %s" % game_process.stderr.read())
            window = find_window(connection, "Vorlanx")
            time.sleep(0.2)
        if window is None:
            fail("no window titled Vorlanx appeared")
        time.sleep(3)  # the first logo is on screen by now
        fraction = lit_fraction(connection)
        if fraction < 0.05:
            fail("the screen stayed dark (%.3f of it lit)" % fraction)
        print("window shown, %.0f%% of the screen lit" % (100 * fraction))

        # Close the window as a desktop does: WM_DELETE_WINDOW.
        protocols = connection.intern_atom("WM_PROTOCOLS")
        delete = connection.intern_atom("WM_DELETE_WINDOW")
        event = protocol.event.ClientMessage(window=window, client_type=protocols,
                                             data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        window.send_event(event)
        connection.flush()
        try:
            code = game_process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            fail("the game did not end when its window was closed")
        if code != 0:
            fail("the game ended with %d: %s" % (code, game_process.stderr.read()))
        print("window closed: the game ended with 0")
    finally:
        if game_process is not None and game_process.poll() is None:
            game_process.kill()
        server.terminate()
        server.wait()


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        sys.exit(2)
    game = os.path.abspath(sys.argv[1])
    without_display(game)
    on_virtual_display(game)


if __name__ == "__main__":
    main()
