#!/usr/bin/env python3
"""The Windows zip as a player gets it: unpacked into a folder whose name is
not ASCII, its vorlanx.exe started under Wine on a virtual X display shows
its first frames in a window, saves its files in the folder "data" beside
itself, and ends when its window is closed.

usage: zip_test.py PATH/TO/vorlanx-VERSION-win64.zip SHOTS_FOLDER
Wine's prefix comes from WINEPREFIX. Exit status 77: a tool is missing.
"""
import os
import shutil
import sys
import tempfile
import time
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "desktop"))
import desktop_test  # noqa: E402  (the shared helpers of the desktop test)

FOLDER_NAME = "Spiele \u00fcber \u00e9t\u00e9 \u2013 \u4e16\u754c"


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        sys.exit(2)
    archive, shots = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    if shutil.which("wine") is None:
        print("SKIP: wine is not installed")
        sys.exit(desktop_test.SKIP)
    os.environ["VORLANX_DESKTOP_RUNNER"] = "wine"
    os.environ["VORLANX_DESKTOP_SHOTS"] = shots
    os.makedirs(shots, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="vorlanx-zip-") as temp:
        where = os.path.join(temp, FOLDER_NAME)
        with zipfile.ZipFile(archive) as packed:
            names = packed.namelist()
            top = names[0].split("/")[0]
            for needed in ("vorlanx.exe", "README.txt", "LICENSE.txt", "DejaVuSans-Bold.ttf",
                           "DejaVuSans-LICENSE.txt", "starter-settings.qsv", "demo.vxr", "pics/",
                           "sounds/"):
                if top + "/" + needed not in names and not any(
                        n.startswith(top + "/" + needed) for n in names):
                    desktop_test.fail("the zip holds no %s" % needed)
            packed.extractall(where)
        game_folder = os.path.join(where, top)
        game = os.path.join(game_folder, "vorlanx.exe")
        # A window, not the full screen: the first start would take the whole screen.
        os.makedirs(os.path.join(game_folder, "data"))
        with open(os.path.join(game_folder, "data", "display.cfg"), "w") as settings:
            settings.write("fullscreen no\nwindow 800 600\n")
        with desktop_test.virtual_desktop((1024, 768)) as (env, connection, _):
            session = desktop_test.Session(game, env, connection)
            try:
                session.wait_for_size((800, 600), "zip, in a window")
                time.sleep(2)
                session.expect_lit("zip window", 0.03)
                session.close()
            finally:
                session.kill()
        saved = sorted(os.listdir(os.path.join(game_folder, "data")))
        if "gameinfo.qsv" not in saved:
            desktop_test.fail("nothing was saved beside the program: data holds %s" % saved)
        print("saved beside the program in %r: %s" % (FOLDER_NAME, ", ".join(saved)))


if __name__ == "__main__":
    main()
