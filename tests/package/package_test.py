#!/usr/bin/env python3
"""The Debian package as a player gets it.

Its file list holds the program in /usr/games, every generated picture and
sound in /usr/share/vorlanx, the desktop entry, icon, metadata, manual page,
copyright and changelog, and no font and no developer tool; its program calls
no assert (the developers' checks are left out of it). `apt-get install`
installs it. A throw-away user starts /usr/games/vorlanx under a virtual X
display with a window manager (desktop_test.py): it shows frames, switches
between full screen and a window and keeps the choice in that user's data
folder, never in the install. With the picture folder or the sound folder of
the install gone, the game still starts and ends cleanly. `apt-get purge`
then leaves nothing of it under /usr. Whatever happens, the package is purged
and the user removed at the end.

usage: package_test.py PACKAGE.deb GAME_FOLDER DESKTOP_TEST
GAME_FOLDER is the package build's game folder, whose pics/ and sounds/ the
package must hold; DESKTOP_TEST is tests/desktop/desktop_test.py. Runs as
root, on a machine where the package is not installed.
"""
import os
import pwd
import shutil
import signal
import subprocess
import sys
import tempfile

ESSENTIAL = [
    "usr/games/vorlanx",
    "usr/share/applications/vorlanx.desktop",
    "usr/share/icons/hicolor/scalable/apps/vorlanx.svg",
    "usr/share/metainfo/io.example.Vorlanx.metainfo.xml",
    "usr/share/man/man6/vorlanx.6.gz",
    "usr/share/doc/vorlanx/copyright",
    "usr/share/doc/vorlanx/changelog.gz",
]
DATA = "usr/share/vorlanx"
NOT_PACKAGED_NAMES = ("vorlanx-replay", "vorlanx-soak", "vorlanx-assetgen", ".ttf", ".otf")
NOT_PACKAGED_FOLDERS = ("usr/bin/", "usr/local/", DATA + "/data/")
HERE = os.path.dirname(os.path.abspath(__file__))


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def run(command, **kwargs):
    print("+ " + " ".join(command), flush=True)
    return subprocess.run(command, **kwargs)


def package_files(deb):
    """The paths in the package, without the leading "./"; folders end in "/"."""
    listing = subprocess.run(["dpkg-deb", "-c", deb], capture_output=True, text=True,
                             check=True).stdout
    files = []
    for line in listing.splitlines():
        path = line.split(None, 5)[5].split(" -> ")[0]
        files.append(path[2:] if path.startswith("./") else path)
    return files


def check_file_list(files, game_folder):
    present = set(files)
    for path in ESSENTIAL:
        if path not in present:
            fail("not in the package: /" + path)
    for folder in ("pics", "sounds"):
        root = os.path.join(game_folder, folder)
        for where, _, names in os.walk(root):
            for name in names:
                path = os.path.join(DATA, folder, os.path.relpath(os.path.join(where, name), root))
                if path not in present:
                    fail("a generated file is not in the package: /" + path)
    for path in files:
        if path.endswith(NOT_PACKAGED_NAMES) or path.startswith(NOT_PACKAGED_FOLDERS):
            fail("in the package but should not be: /" + path)
    print("the package holds %d paths, every essential one among them" % len(files))


def packaged_file(deb, member):
    """The bytes of MEMBER ("./usr/games/vorlanx") in the package."""
    fsys = subprocess.run(["dpkg-deb", "--fsys-tarfile", deb], capture_output=True, check=True)
    return subprocess.run(["tar", "-xO", member], input=fsys.stdout, capture_output=True,
                          check=True).stdout


def check_no_debug_checks(deb):
    """The packaged program leaves out the developers' checks: it calls no assert."""
    with tempfile.NamedTemporaryFile(prefix="vorlanx-program-") as program:
        program.write(packaged_file(deb, "./usr/games/vorlanx"))
        program.flush()
        imports = subprocess.run(["objdump", "-T", program.name], capture_output=True, text=True,
                                 check=True).stdout
    if "__assert_fail" in imports:
        fail("the packaged program carries assertions: it imports __assert_fail")
    print("the packaged program carries no assertions")


def check_licence(deb):
    """The package's copyright file gives every file the Expat (MIT) licence, with its text."""
    copyright_file = packaged_file(deb, "./usr/share/doc/vorlanx/copyright")
    paragraphs = copyright_file.decode().split("\n\n")
    files_all = [p for p in paragraphs if p.startswith("Files: *\n")]
    licence = [p for p in paragraphs if p.startswith("License: Expat\n")]
    if len(files_all) != 1 or "License: Expat" not in files_all[0].splitlines():
        fail("the copyright file does not give Files: * the Expat licence")
    if len(licence) != 1 or "Permission is hereby granted, free of charge" not in licence[0]:
        fail("the copyright file lacks the text of the Expat licence")
    print("the package's copyright file gives every file the Expat licence")


def installed(package):
    status = subprocess.run(["dpkg-query", "-W", "-f=${Status}", package],
                            capture_output=True, text=True).stdout
    return status.endswith(" installed")


def as_user(user, command, tools):
    """Runs COMMAND as USER with a login's plain environment."""
    home = pwd.getpwnam(user).pw_dir
    env = ["env", "-i", "HOME=" + home, "USER=" + user, "LOGNAME=" + user, "LANG=C.UTF-8",
           "PATH=/usr/local/bin:/usr/bin:/bin:/usr/games"]
    return run(["runuser", "-u", user, "--"] + env + command, cwd=tools)


def play(user, tools, game):
    data_home = os.path.join(pwd.getpwnam(user).pw_dir, ".local/share/vorlanx")
    if as_user(user, ["/usr/bin/python3", "desktop_test.py", game], tools).returncode != 0:
        fail("the installed game did not play as %s" % user)
    display = os.path.join(data_home, "data/display.cfg")
    if not os.path.isfile(display):
        fail("the display choice is not in the player's data folder: " + display)
    if os.stat(display).st_uid != pwd.getpwnam(user).pw_uid:
        fail("the player does not own " + display)
    print("the player's choices are kept in " + os.path.dirname(display))


def play_without(folder, user, tools, game):
    """Starts the game with one folder of the install gone."""
    installed_folder = os.path.join("/", DATA, folder)
    aside = tempfile.mkdtemp(prefix="vorlanx-aside-")
    shutil.move(installed_folder, aside)
    try:
        if as_user(user, ["/usr/bin/python3", "start_and_close.py", game], tools).returncode != 0:
            fail("the game did not go on without " + installed_folder)
        print("without %s the game went on and ended cleanly" % installed_folder)
    finally:
        shutil.move(os.path.join(aside, folder), installed_folder)
        os.rmdir(aside)


def check_nothing_left(files):
    # Shared folders such as /usr/share/applications stay; the package's own go.
    left = [path for path in files if path and os.path.lexists("/" + path.rstrip("/")) and
            (not path.endswith("/") or "vorlanx" in path)]
    # /usr/local is left out: a developer's own `cmake --install` may live there.
    found = subprocess.run(["find", "/usr", "-path", "/usr/local", "-prune", "-o", "-iname",
                            "*vorlanx*", "-print"], capture_output=True, text=True).stdout.split()
    if left or found:
        fail("left under /usr after the purge: %s" % sorted(set(["/" + p for p in left] + found)))
    print("nothing of the package is left under /usr")


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        sys.exit(2)
    deb, game_folder, desktop_test = (os.path.abspath(a) for a in sys.argv[1:])
    if os.geteuid() != 0:
        fail("the package test installs a package and adds a user: run it as root")
    if installed("vorlanx"):
        fail("vorlanx is installed on this machine already; remove it before the test")

    files = package_files(deb)
    check_file_list(files, game_folder)
    check_licence(deb)
    check_no_debug_checks(deb)

    # A failure or an interruption still purges the package and removes the user.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    signal.signal(signal.SIGHUP, lambda *_: sys.exit(1))
    user = "vorlanx-test%d" % os.getpid()
    tools = tempfile.mkdtemp(prefix="vorlanx-package-test-")
    user_added = False
    try:
        apt = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
        if run(["apt-get", "install", "-y", "-q", "--no-install-recommends", deb],
               env=apt).returncode != 0:
            fail("apt-get install failed")
        if not installed("vorlanx"):
            fail("apt-get install did not install vorlanx")

        # The test scripts where the player can read them; the X sockets'
        # folder as a desktop session has it.
        for script in (desktop_test, os.path.join(HERE, "start_and_close.py")):
            shutil.copy(script, tools)
        os.chmod(tools, 0o755)
        os.makedirs("/tmp/.X11-unix", exist_ok=True)
        os.chmod("/tmp/.X11-unix", 0o1777)
        if run(["useradd", "--create-home", "--shell", "/bin/sh", user]).returncode != 0:
            fail("useradd failed")
        user_added = True

        game = "/usr/games/vorlanx"
        play(user, tools, game)
        play_without("pics", user, tools, game)
        play_without("sounds", user, tools, game)
        for stray in ("/usr/games/data", os.path.join("/", DATA, "data")):
            if os.path.lexists(stray):
                fail("the game wrote into the install: " + stray)

        if run(["apt-get", "purge", "-y", "-q", "vorlanx"], env=apt).returncode != 0:
            fail("apt-get purge failed")
        check_nothing_left(files)
    finally:
        if installed("vorlanx"):
            run(["apt-get", "purge", "-y", "-q", "vorlanx"],
                env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"))
        if user_added:
            run(["userdel", "--remove", user])
        shutil.rmtree(tools, ignore_errors=True)


if __name__ == "__main__":
    main()
