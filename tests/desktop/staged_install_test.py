#!/usr/bin/env python3
"""The installed game: `cmake --install` into a staging folder (DESTDIR) puts
every file where a desktop looks for it, and the staged executable starts
under a virtual X display and finds its pictures there. The staged data
folder is read-only, as in a real install, so the saves go to the player's
data folder, where the first start puts the starter settings.

usage: staged_install_test.py CMAKE BUILD_DIR DESKTOP_TEST BINDIR
BINDIR is the program's folder under the prefix (CMAKE_INSTALL_BINDIR).
Exit status 77 means a tool this test needs is missing (skipped).
"""
import os
import shutil
import stat
import subprocess
import sys
import tempfile

EXPECTED = [
    "usr/{bin}/vorlanx",
    "usr/share/vorlanx/pics/options/menu1.bmp",
    "usr/share/vorlanx/sounds",
    "usr/share/vorlanx/starter-settings.qsv",
    "usr/share/applications/vorlanx.desktop",
    "usr/share/icons/hicolor/scalable/apps/vorlanx.svg",
    "usr/share/metainfo/io.example.Vorlanx.metainfo.xml",
    "usr/share/man/man6/vorlanx.6",
]
NOT_INSTALLED = ["usr/{bin}/vorlanx-replay", "usr/{bin}/pics", "usr/share/vorlanx/data"]


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def make_read_only(folder):
    for root, dirs, _ in os.walk(folder):
        for name in dirs + ["."]:
            path = os.path.join(root, name)
            mode = os.stat(path).st_mode
            os.chmod(path, mode & ~(stat.S_IWUSR | stat.S_IWGRP | stat.S_IWOTH))


def make_writable(folder):
    for root, dirs, _ in os.walk(folder):
        for name in dirs + ["."]:
            path = os.path.join(root, name)
            os.chmod(path, os.stat(path).st_mode | stat.S_IWUSR)


def main():
    if len(sys.argv) != 5:
        print(__doc__)
        sys.exit(2)
    cmake, build, desktop_test, bindir = sys.argv[1:]
    work = tempfile.mkdtemp(prefix="vorlanx-stage-")
    stage = os.path.join(work, "stage")
    try:
        env = dict(os.environ, DESTDIR=stage)
        run = subprocess.run([cmake, "--install", build, "--prefix", "/usr", "--component",
                              "game"], env=env, capture_output=True, text=True)
        if run.returncode != 0:
            fail("cmake --install failed: %s%s" % (run.stdout, run.stderr))
        for path in (p.format(bin=bindir) for p in EXPECTED):
            if not os.path.exists(os.path.join(stage, path)):
                fail("not installed: /" + path)
        for path in (p.format(bin=bindir) for p in NOT_INSTALLED):
            if os.path.exists(os.path.join(stage, path)):
                fail("installed but should not be: /" + path)
        print("staged install holds every file")

        data = os.path.join(stage, "usr/share/vorlanx")
        make_read_only(data)
        xdg = os.path.join(work, "xdg")
        game_env = dict(os.environ, XDG_DATA_HOME=xdg, HOME=os.path.join(work, "home"))
        game = os.path.join(stage, "usr", bindir, "vorlanx")
        run = subprocess.run([sys.executable, desktop_test, game], env=game_env)
        if run.returncode != 0:
            sys.exit(run.returncode)  # 77 (skipped) included
        with open(os.path.join(data, "starter-settings.qsv")) as starter:
            starter_settings = starter.read()
        saved = [os.path.join(folder, "data", "gameinfo.qsv")
                 for folder in (os.path.join(xdg, "vorlanx"), data)]
        saved = [path for path in saved if os.path.exists(path)]
        if not saved:
            fail("the first start left no settings file")
        with open(saved[0]) as settings:
            if settings.read() != starter_settings:
                fail("the first start's settings are not the starter settings")
        print("the first start took the starter settings")
        if os.geteuid() != 0:  # root could write into the read-only install
            if not os.path.isdir(os.path.join(xdg, "vorlanx")):
                fail("the installed game did not choose the player's data folder")
            if os.path.exists(os.path.join(data, "data")):
                fail("the installed game made a data folder in the install")
            print("saves go to the player's data folder")
    finally:
        make_writable(work)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
