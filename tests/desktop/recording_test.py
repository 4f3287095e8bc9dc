#!/usr/bin/env python3
"""A game played on the real desktop backend under Xvfb (its own clock, its
sound device, keys sent through the X server) is recorded, and the headless
replay runner plays the recording back to the score it claims.

    recording_test.py GAME REPLAY_RUNNER

Prints the recording's size and its time, and exits 77 (skip) where Xvfb,
openbox or python3-xlib is missing."""
import glob
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop_test  # noqa: E402


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        sys.exit(2)
    game, runner = (os.path.abspath(a) for a in sys.argv[1:])
    folder = tempfile.mkdtemp(prefix="vorlanx-desktop-recording-")
    try:
        # A portable game of its own, so that its data folder is its own.
        built = os.path.dirname(game)
        shutil.copy(game, os.path.join(folder, "vorlanx"))
        for name in ("pics", "sounds"):
            os.symlink(os.path.join(built, name), os.path.join(folder, name))
        shutil.copy(os.path.join(built, "starter-settings.qsv"), folder)
        play(os.path.join(folder, "vorlanx"))
        # The game left through the pause menu; the last Enters may have
        # started another that the end of the program cut (and kept).
        found = sorted(glob.glob(os.path.join(folder, "data", "replays", "*.vxr")))
        if not 1 <= len(found) <= 2:
            desktop_test.fail("expected one or two recordings, found %s" % found)
        for path in found:
            run = subprocess.run([runner, "--dir", folder, "--verify", path],
                                 capture_output=True, text=True, timeout=120)
            result = json.loads(run.stdout.strip().splitlines()[-1]) if run.stdout.strip() else {}
            if run.returncode != 0 or not result.get("matches"):
                desktop_test.fail("the desktop recording does not verify: %s %s"
                                  % (run.stdout.strip(), run.stderr.strip()))
            print("desktop recording: %d bytes, %.1f s of game time in %d frames, score %d verified"
                  % (os.path.getsize(path), result["gameTime"], result["frames"],
                     result["score"]))
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def play(game):
    from Xlib import X, XK
    from Xlib.ext import xtest
    with desktop_test.virtual_desktop((1024, 768)) as (env, connection, _):
        env = dict(env, SDL_AUDIODRIVER="dummy")
        proc = subprocess.Popen([game], env=env, cwd=os.path.dirname(game),
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            def key(name, down):
                code = connection.keysym_to_keycode(XK.string_to_keysym(name))
                xtest.fake_input(connection, X.KeyPress if down else X.KeyRelease, code)
                connection.sync()

            def tap(name):
                key(name, True)
                time.sleep(0.1)
                key(name, False)
                time.sleep(0.6)

            time.sleep(3)  # the first logo
            tap("space")
            time.sleep(1.5)
            tap("Return")  # a new game
            key("Up", True)
            for _ in range(10):
                for side in ("Left", "Right"):
                    key(side, True)
                    time.sleep(0.7)
                    key(side, False)
            key("Up", False)
            # Out through the pause menu's last item; or, when the last life
            # is gone, the name entry shown, confirmed and left.
            for name in ("Escape", "Up", "Return", "Return", "Return", "Return"):
                tap(name)
            time.sleep(1.5)
        finally:
            proc.terminate()
            proc.wait(10)


if __name__ == "__main__":
    main()
