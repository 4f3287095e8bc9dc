#!/usr/bin/env python3
"""vorlanx.exe under Wine on a virtual X display, played through its window:
its first logo and its main menu are the frames the headless replay shows at
the same moments, keys lead into a game where firing scores, Alt+Enter
switches the full screen and back, a setting changed in the options is
saved, started from a folder it cannot write it saves under %APPDATA%,
without its pictures it plays on with their places empty, under a German
keyboard layout a game played to its end takes a name typed with the keys
that layout has the letters on, and a sound server that goes away and comes
back is played on again once it is back.
It also prints two figures: the heaviest gameplay frame timed under Wine and
natively, and the share of a core the game takes while it plays.

usage: exe_test.py GAME_FOLDER REPLAY FRAME_TIMER_EXE FRAME_TIMER SHOTS_FOLDER
GAME_FOLDER holds vorlanx.exe, pics/ and sounds/; REPLAY is the native
vorlanx-replay; the frame timers are the Windows and the native build of
vorlanx-frame-timer. Wine's prefix comes from WINEPREFIX.
Exit status 77: a tool is missing.
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "desktop"))
import desktop_test  # noqa: E402  (the shared helpers of the desktop test)

SIZE = (800, 600)
# Parts of the main menu that move with the real clock, left out of the
# comparison: the spinning ball beside the chosen entry, the pulsing glow
# of that entry, and the mouse pointer the game draws at the top left.
MENU_MOVING = [(210, 205, 295, 290), (295, 222, 410, 268), (0, 0, 48, 56)]
# Lines of text drawn by each system's own text renderer: compared with a
# tolerance (a share of differing pixels) instead of pixel for pixel.
MENU_TEXT = [(0, 565, 800, 600)]
TEXT_TOLERANCE = 0.25
# The score's digits in the top bar of a game.
SCORE_BOX = (200, 2, 290, 24)


def read_bmp24(path):
    with open(path, "rb") as source:
        data = source.read()
    offset, = struct.unpack_from("<I", data, 10)
    width, height = struct.unpack_from("<ii", data, 18)
    row_bytes = (width * 3 + 3) & ~3
    rgb = bytearray(width * height * 3)
    for y in range(height):
        row = offset + (height - 1 - y) * row_bytes
        for x in range(width):
            at = (y * width + x) * 3
            rgb[at] = data[row + 3 * x + 2]
            rgb[at + 1] = data[row + 3 * x + 1]
            rgb[at + 2] = data[row + 3 * x]
    return width, height, bytes(rgb)


def save_ppm(path, width, height, rgb):
    with open(path, "wb") as out:
        out.write(b"P6 %d %d 255\n" % (width, height))
        out.write(rgb)


def client_rgb(connection, session):
    """The window's client area as it is on the screen, 24-bit RGB."""
    from Xlib import X
    session.size()  # finds the window anew if it was made again
    window = session.window
    root = connection.screen().root
    geometry = window.get_geometry()
    origin = window.translate_coords(root, 0, 0)
    image = root.get_image(-origin.x, -origin.y, geometry.width, geometry.height,
                           X.ZPixmap, 0xFFFFFFFF)
    data = image.data
    rgb = bytearray(geometry.width * geometry.height * 3)
    rgb[0::3] = data[2::4]
    rgb[1::3] = data[1::4]
    rgb[2::3] = data[0::4]
    return geometry.width, geometry.height, bytes(rgb)


def inside(x, y, boxes):
    return any(left <= x < right and top <= y < bottom for left, top, right, bottom in boxes)


def compare(shown, reference, masked=(), text=()):
    """Counts the differing pixels outside the masked boxes: outside the text
    boxes (must be 0) and inside them (as a share of their pixels)."""
    width, height, a = shown
    _, _, b = reference
    exact = 0
    text_pixels = 0
    text_differing = 0
    for y in range(height):
        row = y * width * 3
        if a[row:row + width * 3] == b[row:row + width * 3] and not any(
                top <= y < bottom for _, top, _, bottom in text):
            continue
        for x in range(width):
            if inside(x, y, masked):
                continue
            i = row + 3 * x
            same = a[i:i + 3] == b[i:i + 3]
            if inside(x, y, text):
                text_pixels += 1
                text_differing += 0 if same else 1
            elif not same:
                exact += 1
    return exact, text_differing / max(1, text_pixels)


def replay_frames(replay, game_folder, script, frames, with_pics=True, data=None, seed=1):
    """Runs the headless replay of the same game folder (with `data`, a dict
    of file name to contents, in its data folder); returns the frames it
    shot, by name."""
    with tempfile.TemporaryDirectory(prefix="vorlanx-ref-") as temp:
        for part in ("pics", "sounds", "starter-settings.qsv")[0 if with_pics else 1:]:
            source = os.path.join(game_folder, part)
            (shutil.copytree if os.path.isdir(source) else shutil.copy)(
                source, os.path.join(temp, part))
        os.makedirs(os.path.join(temp, "data"))
        for name, contents in (data or {}).items():
            with open(os.path.join(temp, "data", name), "w") as out:
                out.write(contents)
        with open(os.path.join(temp, "script"), "w") as out:
            out.write(script.replace("SHOT", temp))
        subprocess.run([replay, "--dir", temp, "--frames", str(frames), "--seed", str(seed),
                        "--script", os.path.join(temp, "script")], check=True,
                       stdout=subprocess.DEVNULL)
        return {name[:-4]: read_bmp24(os.path.join(temp, name))
                for name in os.listdir(temp) if name.endswith(".bmp")}


def key(connection, names, hold=0.08):
    """Presses the keys together (in order) and lets them go."""
    from Xlib import X, XK
    from Xlib.ext import xtest
    codes = [connection.keysym_to_keycode(XK.string_to_keysym(name)) for name in names]
    for code in codes:
        xtest.fake_input(connection, X.KeyPress, code)
        connection.sync()
        time.sleep(0.02)
    time.sleep(hold)
    for code in reversed(codes):
        xtest.fake_input(connection, X.KeyRelease, code)
        connection.sync()
    time.sleep(0.05)


# A high-score table with five scores out of reach and five so low that any
# game's points enter between them, written as the game writes it: the ten
# scores, then each character of the ten names on a line, '*' for a space.
SEEDED_SCORES = [900000, 800000, 700000, 600000, 500000, 5, 4, 3, 2, 1]
SEEDED_NAMES = ["VEGA", "ORION", "LYRA", "DRACO", "CETUS", "ARA", "GRUS", "PAVO", "NORMA", "VELA"]
# Where the name entry's panel is on the screen (left, top, right, bottom).
NAME_PANEL = (210, 160, 590, 440)


def scores_file(scores, names):
    lines = [str(score) for score in scores]
    for name in names:
        lines += ["*" if c == " " else c for c in name.ljust(10)]
    return "\n".join(lines) + "\n"


def stored_names(path):
    """The ten names of a scores file."""
    with open(path) as source:
        lines = source.read().split()
    return ["".join(lines[10 + 10 * i:20 + 10 * i]).replace("*", " ").rstrip()
            for i in range(10)]


def region(frame, box):
    width, _, rgb = frame
    left, top, right, bottom = box
    return b"".join(rgb[(y * width + left) * 3:(y * width + right) * 3] for y in range(top, bottom))


def share_differing(a, b):
    return sum(1 for i in range(0, len(a), 3) if a[i:i + 3] != b[i:i + 3]) / max(1, len(a) // 3)


def close_telling_sound(session):
    """Closes the game, which must end normally; the lines it wrote about its
    sound (VORLANX_DEBUG)."""
    session.close()
    return [line for line in session.process.stderr.read().splitlines()
            if line.startswith("audio:")]


def press(connection, code, down):
    from Xlib import X
    from Xlib.ext import xtest
    xtest.fake_input(connection, X.KeyPress if down else X.KeyRelease, code)
    connection.sync()


def name_under_german_layout(env, connection, temp, game_folder, replay, shots, check):
    """A game played to its end under a German layout (QWERTZ: Y and Z
    swapped) over the seeded table, the name typed with the keys that layout
    has Z, E and D on: the name kept in the table is ZED."""
    from Xlib import XK, display as xdisplay
    if shutil.which("setxkbmap") is None or subprocess.run(
            ["setxkbmap", "-display", env["DISPLAY"], "de"], stderr=subprocess.DEVNULL).returncode:
        print("not tested: the keyboard layout of the virtual display could not be switched")
        return
    # A connection of its own, which knows the keys of the new layout.
    keyboard = xdisplay.Display(env["DISPLAY"])
    z_key = keyboard.keysym_to_keycode(XK.string_to_keysym("z"))
    y_key = keyboard.keysym_to_keycode(XK.string_to_keysym("y"))
    seeded = scores_file(SEEDED_SCORES, SEEDED_NAMES)
    # The panel as the headless replay shows it before a letter is typed (seed 2:
    # a game whose last life is lost well before frame 5380).
    panel = region(replay_frames(
        replay, game_folder, "10 tap SPACE\n100 tap SPACE\n200 tap RETURN\n300 tap SPACE\n"
        "500 down SPACE\n5380 up SPACE\n5500 tap RETURN\n5530 shot SHOT/entry.bmp\n", 5531,
        data={"scores.qsv": seeded}, seed=2)["entry"], NAME_PANEL)
    folder = fresh_folder(temp, game_folder, "german")
    with open(os.path.join(folder, "data", "scores.qsv"), "w") as out:
        out.write(seeded)
    # The game tells how its sound went (VORLANX_DEBUG).
    session = desktop_test.Session(os.path.join(folder, "vorlanx.exe"),
                                   dict(env, VORLANX_DEBUG="1"), connection)
    shown = False
    try:
        session.wait_for_size(SIZE, "under a German layout")
        time.sleep(1)
        key(connection, ["space"])  # past the logos
        time.sleep(1.5)
        key(connection, ["Return"])  # START
        time.sleep(1.5)
        # Fire held until the game is over; now and then Return, which
        # brings up the name entry once it is (the game takes no harm).
        space = connection.keysym_to_keycode(XK.string_to_keysym("space"))
        press(connection, space, True)
        started = time.time()
        while time.time() - started < 300 and not shown:
            time.sleep(3)
            key(connection, ["Return"])
            time.sleep(0.7)
            shown = share_differing(region(client_rgb(connection, session), NAME_PANEL),
                                    panel) < 0.05
        press(connection, space, False)
        print("the game was over and the name entry shown after %.0f s" % (time.time() - started))
        if shown:
            time.sleep(0.5)
            for code in (z_key, keyboard.keysym_to_keycode(XK.string_to_keysym("e")),
                         keyboard.keysym_to_keycode(XK.string_to_keysym("d"))):
                press(keyboard, code, True)
                time.sleep(0.1)
                press(keyboard, code, False)
                time.sleep(0.3)
            save_ppm(os.path.join(shots, "exe-name-german.ppm"), *client_rgb(connection, session))
            key(connection, ["Return"])  # the name
            time.sleep(1)
            key(connection, ["Return"])  # on to the main menu
            time.sleep(1)
        sound = close_telling_sound(session)
    finally:
        session.kill()
        subprocess.run(["setxkbmap", "-display", env["DISPLAY"], "us"])
    if "audio: no sound device" in sound:
        check(shown, "without a sound device a whole game plays silently to its end",
              "; ".join(sound))
    else:
        print("a sound device was there: %s" % "; ".join(sound))
    names = stored_names(os.path.join(folder, "data", "scores.qsv"))
    check(shown and "ZED" in names,
          "under a German layout a name is typed with the keys that layout has its letters on",
          "Z on key %d (Y on key %d); the table's names: %s" % (z_key, y_key, ", ".join(names)))


def sound_device_lost_and_found(env, connection, temp, game_folder, check):
    """The game's sound on a PulseAudio server of its own (a null sink),
    which is stopped while the game plays and started again: the game plays
    on silently, takes the device that is there again, and ends normally."""
    if shutil.which("pulseaudio") is None:
        print("not tested: pulseaudio is not installed (a sound device lost and found)")
        return
    runtime = os.path.join(temp, "pulse")
    os.makedirs(runtime)
    socket = os.path.join(runtime, "socket")

    def start_server():
        server = subprocess.Popen(
            ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
             "-L", "module-null-sink",
             "-L", "module-native-protocol-unix socket=%s auth-anonymous=1" % socket],
            env=dict(os.environ, XDG_RUNTIME_DIR=runtime, HOME=runtime),
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.time() + 10
        while not os.path.exists(socket) and time.time() < deadline:
            time.sleep(0.1)
        return server

    def stop_server(server):
        server.terminate()
        server.wait(timeout=10)
        if os.path.exists(socket):
            os.remove(socket)

    server = start_server()
    folder = fresh_folder(temp, game_folder, "sound")
    session = desktop_test.Session(os.path.join(folder, "vorlanx.exe"),
                                   dict(env, VORLANX_DEBUG="1", PULSE_SERVER="unix:" + socket),
                                   connection)
    try:
        session.wait_for_size(SIZE, "with a sound server")
        key(connection, ["space"])  # the menu and its music
        time.sleep(2)
        stop_server(server)
        time.sleep(3)
        server = start_server()
        time.sleep(4)
        sound = close_telling_sound(session)
    finally:
        session.kill()
        stop_server(server)
    opened = [line for line in sound if line.startswith("audio: WASAPI")]
    check(len(opened) == 2 and "audio: the sound device went away" in sound,
          "a sound device lost while playing is taken again once it is back",
          "; ".join(sound))


def steady_frame(connection, session, seconds=8):
    """The client area once two looks half a second apart are alike."""
    deadline = time.time() + seconds
    previous = None
    while time.time() < deadline:
        frame = client_rgb(connection, session)
        if frame == previous:
            return frame
        previous = frame
        time.sleep(0.5)
    return previous


def fresh_folder(temp, game_folder, name, with_pics=True):
    folder = os.path.join(temp, name)
    os.makedirs(os.path.join(folder, "data"))
    for part in ("vorlanx.exe", "sounds", "starter-settings.qsv", "DejaVuSans-Bold.ttf") + (
            ("pics",) if with_pics else ()):
        source = os.path.join(game_folder, part)
        if os.path.isdir(source):
            shutil.copytree(source, os.path.join(folder, part))
        elif os.path.exists(source):
            shutil.copy(source, os.path.join(folder, part))
    with open(os.path.join(folder, "data", "display.cfg"), "w") as settings:
        settings.write("fullscreen no\nwindow 800 600\n")
    return folder


def appdata_folder():
    """Where Wine's %APPDATA%\\Vorlanx\\data is."""
    users = os.path.join(os.environ["WINEPREFIX"], "drive_c", "users")
    user = next(name for name in sorted(os.listdir(users)) if name != "Public")
    return os.path.join(users, user, "AppData", "Roaming", "Vorlanx", "data")


def cpu_seconds(pid):
    """User and system time of the process and its waited-for children."""
    with open("/proc/%d/stat" % pid) as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return sum(int(v) for v in fields[11:15]) / os.sysconf("SC_CLK_TCK")


def wine_pids(folder):
    """The processes running the game from this folder (wine's loader starts
    the program as a process of its own)."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/cmdline" % entry, "rb") as source:
                line = source.read()
        except OSError:
            continue
        if b"vorlanx.exe" in line and os.path.basename(folder).encode() in line \
                and not line.startswith(b"wine"):
            found.append(int(entry))
    return found


def main():
    if len(sys.argv) != 6:
        print(__doc__)
        sys.exit(2)
    game_folder, replay, timer_exe, timer_native, shots = map(os.path.abspath, sys.argv[1:])
    if shutil.which("wine") is None:
        print("SKIP: wine is not installed")
        sys.exit(desktop_test.SKIP)
    os.environ["VORLANX_DESKTOP_RUNNER"] = "wine"
    os.makedirs(shots, exist_ok=True)
    failures = []

    def check(ok, what, detail):
        print("%s: %s (%s)" % ("ok" if ok else "FAIL", what, detail))
        if not ok:
            failures.append(what)

    reference = replay_frames(replay, game_folder,
                              "60 shot SHOT/logo.bmp\n90 tap SPACE\n150 shot SHOT/menu.bmp\n", 160)
    blank = replay_frames(replay, game_folder,
                          "10 tap SPACE\n100 tap SPACE\n200 shot SHOT/menu.bmp\n", 210,
                          with_pics=False)
    for name, (width, height, rgb) in reference.items():
        save_ppm(os.path.join(shots, "replay-%s.ppm" % name), width, height, rgb)

    with tempfile.TemporaryDirectory(prefix="vorlanx-exe-") as temp, \
            desktop_test.virtual_desktop((1024, 768)) as (env, connection, _):
        # The pointer out of the window's way, still for the whole run.
        from Xlib.ext import xtest
        from Xlib import X
        xtest.fake_input(connection, X.MotionNotify, x=1020, y=764)
        connection.sync()

        folder = fresh_folder(temp, game_folder, "played")
        session = desktop_test.Session(os.path.join(folder, "vorlanx.exe"), env, connection)
        try:
            session.wait_for_size(SIZE, "windowed")
            logo = steady_frame(connection, session)
            save_ppm(os.path.join(shots, "exe-logo.ppm"), *logo)
            exact, _ = compare(logo, reference["logo"])
            check(exact == 0, "the first logo is the replay's frame", "%d pixels differ" % exact)

            key(connection, ["space"])
            time.sleep(1.5)
            deadline = time.time() + 5  # a busy machine may be slow to get there
            while True:
                menu = client_rgb(connection, session)
                exact, text = compare(menu, reference["menu"], MENU_MOVING, MENU_TEXT)
                if (exact == 0 and text <= TEXT_TOLERANCE) or time.time() > deadline:
                    break
                time.sleep(0.5)
            save_ppm(os.path.join(shots, "exe-menu.ppm"), *menu)
            check(exact == 0 and text <= TEXT_TOLERANCE,
                  "the main menu is the replay's frame outside the moving parts",
                  "%d pixels differ outside the text lines, %.1f%% of the text lines' pixels"
                  % (exact, 100 * text))

            key(connection, ["Alt_L", "Return"])
            session.wait_for_size((1024, 768), "after Alt+Enter")
            desktop_test.save_screen(connection, os.path.join(shots, "exe-alt-enter.ppm"))
            key(connection, ["Alt_L", "Return"])
            session.wait_for_size(SIZE, "after Alt+Enter again")
            time.sleep(0.5)
            back = client_rgb(connection, session)
            exact, text = compare(back, reference["menu"], MENU_MOVING, MENU_TEXT)
            check(exact == 0, "Alt+Enter switches to the full screen and back, still in the menu",
                  "1024x768, then 800x600 with %d pixels unlike the menu" % exact)

            # The music switch, in the sound options, then back to the menu,
            # which saves the settings.
            for step, name in enumerate(("Down", "Return", "Down", "Return", "Down", "Return",
                                         "Escape", "Escape")):
                key(connection, [name])
                time.sleep(0.8)
                save_ppm(os.path.join(shots, "exe-options-%d.ppm" % step),
                         *client_rgb(connection, session))

            # A game: Return on START (chosen again on the way back), then fire
            # for a while.
            key(connection, ["Return"])
            time.sleep(2.5)
            before = client_rgb(connection, session)
            save_ppm(os.path.join(shots, "exe-game.ppm"), *before)
            pids = wine_pids(folder)
            server = [int(p) for p in subprocess.run(["pgrep", "wineserver"],
                                                      capture_output=True,
                                                      text=True).stdout.split()]
            spent = sum(cpu_seconds(pid) for pid in pids)
            served = sum(cpu_seconds(pid) for pid in server)
            start = time.time()
            key(connection, ["space"], hold=10)
            share = (sum(cpu_seconds(pid) for pid in pids) - spent) / (time.time() - start)
            server_share = (sum(cpu_seconds(pid) for pid in server) - served) / (
                time.time() - start)
            after = client_rgb(connection, session)
            save_ppm(os.path.join(shots, "exe-fired.ppm"), *after)
            score_changed = compare(after, before, text=[SCORE_BOX])[1]
            check(score_changed > 0, "keys lead into a game where firing scores",
                  "%.0f%% of the score's pixels changed" % (100 * score_changed))
            print("figure: the game takes %.0f%% of a core while it plays, wineserver %.0f%% (%s)"
                  % (100 * share, 100 * server_share, ", ".join(open("/proc/%d/cmdline" % pid).read()
                                            .replace("\0", " ").strip() for pid in pids)))
            session.close()
        finally:
            session.kill()
        with open(os.path.join(folder, "data", "gameinfo.qsv")) as saved:
            lines = saved.read().split()
        with open(os.path.join(game_folder, "starter-settings.qsv")) as starter:
            expected = starter.read().split()
        expected[6] = "0"
        check(lines == expected, "music switched off in the options is in data/gameinfo.qsv",
              " ".join(lines))

        # Without pictures the game is not a portable one: it keeps its saves
        # under %APPDATA%, where no display choice says "window", so it takes
        # the full screen. The pictures' places stay empty; only the text
        # lines at the bottom are drawn, and closing the window ends it.
        roaming = appdata_folder()
        bare = fresh_folder(temp, game_folder, "no-pics", with_pics=False)
        session = desktop_test.Session(os.path.join(bare, "vorlanx.exe"), env, connection)
        try:
            session.wait_for_size((1024, 768), "without pics")
            time.sleep(1)
            key(connection, ["space"])  # past the (empty) logos to the menu
            time.sleep(1.5)
            width, height, rgb = client_rgb(connection, session)
            save_ppm(os.path.join(shots, "exe-no-pics.ppm"), width, height, rgb)
            lit = [i // 3 for i in range(0, len(rgb), 3) if max(rgb[i:i + 3]) > 32]
            box = (min(i % width for i in lit), lit[0] // width,
                   max(i % width for i in lit), lit[-1] // width) if lit else None
            check(box is not None and box[1] >= 700,
                  "without pics/ it plays on with the pictures' places empty, only text drawn",
                  "lit box %s of the 1024x768 screen" % (box,))
            session.close()
        finally:
            session.kill()

        # A folder it cannot write: root writes read-only folders, so the
        # folder is made immutable (chattr +i), which holds for root too.
        locked = fresh_folder(temp, game_folder, "read-only")
        shutil.rmtree(os.path.join(locked, "data"))
        shutil.rmtree(roaming, ignore_errors=True)
        if subprocess.run(["chattr", "+i", locked], stderr=subprocess.DEVNULL).returncode != 0:
            print("not tested: the folder could not be made immutable (chattr +i)")
        else:
            try:
                session = desktop_test.Session(os.path.join(locked, "vorlanx.exe"), env,
                                               connection)
                try:
                    session.wait_for_size((1024, 768), "from a read-only folder")
                    time.sleep(2)
                    session.close()
                finally:
                    session.kill()
            finally:
                subprocess.run(["chattr", "-i", locked], check=True)
            saved = sorted(os.listdir(roaming)) if os.path.isdir(roaming) else []
            check("gameinfo.qsv" in saved and not os.path.exists(os.path.join(locked, "data")),
                  "started from a read-only folder it saves under %APPDATA%",
                  "%s holds %s" % (roaming, ", ".join(saved) or "nothing"))

        name_under_german_layout(env, connection, temp, game_folder, replay, shots, check)
        sound_device_lost_and_found(env, connection, temp, game_folder, check)

    line = "heaviest frame: "
    native = subprocess.run([timer_native, "300"], capture_output=True, text=True).stdout
    wine = subprocess.run(["wine", timer_exe, "300"], capture_output=True, text=True,
                          env={k: v for k, v in os.environ.items() if k != "DISPLAY"}).stdout
    print("figure: %s under Wine, %s natively" % (
        wine.strip().replace(line, ""), native.strip().replace(line, "")))
    if failures:
        desktop_test.fail("%d checks failed: %s" % (len(failures), "; ".join(failures)))


if __name__ == "__main__":
    main()
