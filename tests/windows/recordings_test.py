#!/usr/bin/env python3
"""A recording plays alike on Linux and on Windows: the demo that the native
build recorded verifies with the Windows replay runner under Wine, and a game
recorded by the Windows runner verifies with the native one, both to the same
line of figures.

usage: recordings_test.py WINDOWS_GAME_FOLDER NATIVE_GAME_FOLDER
Wine's prefix comes from WINEPREFIX. Exit status 77: wine is missing.
"""
import glob
import json
import os
import shutil
import subprocess
import sys
import tempfile

SKIP = 77

# A player who fires and sweeps, then leaves the game through the pause menu.
SCRIPT = "\n".join(
    ["10 level 1"] + ["%d tap UP" % f for f in range(20, 1300, 20)] +
    ["400 down LEFT", "700 up LEFT", "701 down RIGHT", "1200 up RIGHT", "1300 tap ESCAPE",
     "1320 tap UP", "1340 tap RETURN"]) + "\n"


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def windows_path(path):
    """The path as a Windows program under Wine names it (drive Z: is /)."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def verify(command):
    """The figures that --verify prints, and its exit status."""
    done = subprocess.run(command, capture_output=True, text=True, timeout=300)
    lines = [line for line in done.stdout.splitlines() if line.startswith("{")]
    if not lines:
        fail("%s printed no figures: %s" % (" ".join(command), done.stderr.strip()))
    return json.loads(lines[-1]), done.returncode


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        sys.exit(2)
    windows_game, native_game = sys.argv[1], sys.argv[2]
    if shutil.which("wine") is None:
        print("SKIP: wine is not installed")
        sys.exit(SKIP)
    windows_runner = os.path.join(windows_game, "vorlanx-replay.exe")
    native_runner = os.path.join(native_game, "vorlanx-replay")

    # The native demo, on Windows.
    demo = os.path.join(native_game, "demo.vxr")
    native, native_status = verify([native_runner, "--verify", demo])
    on_windows, windows_status = verify(["wine", windows_runner, "--verify", windows_path(demo)])
    if native_status != 0 or not native["matches"]:
        fail("the demo does not verify natively: %s" % native)
    if windows_status != 0 or on_windows != native:
        fail("the demo on Windows: %s, natively: %s" % (on_windows, native))
    print("ok: the native demo verifies on Windows alike (%s)" % json.dumps(on_windows))

    # A game recorded on Windows, natively.
    with tempfile.TemporaryDirectory() as folder:
        for part in ("pics", "sounds"):
            os.symlink(os.path.abspath(os.path.join(native_game, part)), os.path.join(folder, part))
        os.mkdir(os.path.join(folder, "data"))
        shutil.copy(os.path.join(native_game, "starter-settings.qsv"),
                    os.path.join(folder, "data", "gameinfo.qsv"))
        with open(os.path.join(folder, "script.txt"), "w") as out:
            out.write(SCRIPT)
        script = windows_path(os.path.join(folder, "script.txt"))
        subprocess.run(["wine", windows_runner, "--dir", windows_path(folder), "--seed", "5",
                        "--frames", "1400", "--script", script],
                       capture_output=True, timeout=300, check=True)
        made = glob.glob(os.path.join(folder, "data", "replays", "*.vxr"))
        if len(made) != 1:
            fail("the Windows runner left %d recordings" % len(made))
        native, native_status = verify([native_runner, "--verify", made[0]])
        on_windows, windows_status = verify(["wine", windows_runner, "--verify",
                                             windows_path(made[0])])
        if windows_status != 0 or not on_windows["matches"]:
            fail("the Windows game does not verify on Windows: %s" % on_windows)
        if native_status != 0 or native != on_windows:
            fail("the Windows game natively: %s, on Windows: %s" % (native, on_windows))
        if native["frames"] < 1000 or native["score"] <= 0:
            fail("the Windows game played too little: %s" % native)
        print("ok: a game recorded on Windows verifies natively alike (%s)" % json.dumps(native))


if __name__ == "__main__":
    main()
