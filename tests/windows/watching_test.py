#!/usr/bin/env python3
"""vorlanx.exe under Wine on a virtual X display, watching recordings:
`--play demo.vxr` shows the demo's frames as the headless replay draws them
and ends by itself (played four times faster, the right arrow held) or by
Escape with status 0; damaged files are refused with the message and the
status of the native `vorlanx --play`; a main menu left alone shows the demo
with "DEMO" over it until a key brings the menu back; two files dropped on
the window at once from an X client (XDND, as a file manager drops them) are
taken in turn: the damaged one refused in a box, the other (whose name is
not ASCII) played. The data folder is byte for byte the same after each run.

usage: watching_test.py GAME_FOLDER NATIVE_GAME_FOLDER SHOTS_FOLDER
GAME_FOLDER holds vorlanx.exe, demo.vxr, pics/ and sounds/; NATIVE_GAME_FOLDER
holds the native vorlanx and vorlanx-replay. Wine's prefix comes from
WINEPREFIX. Exit status 77: a tool is missing.
"""
import hashlib
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "desktop"))
sys.path.insert(0, HERE)
import desktop_test  # noqa: E402  (the shared helpers of the desktop test)
import exe_test  # noqa: E402  (the helpers of the Windows program's test)

SIZE = (800, 600)
NOT_ASCII = "世界 été.vxr"


def windows_path(path):
    """The path as a Windows program under Wine names it (drive Z: is /)."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def contents(folder):
    """Every file under `folder` with its bytes."""
    files = {}
    for top, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(top, name)
            with open(path, "rb") as source:
                files[os.path.relpath(path, folder)] = source.read()
    return files


def game_copy(temp, game_folder, name):
    """A portable game of its own with the demo beside its pictures, and its
    settings in its data folder already (a first start copies them in)."""
    folder = exe_test.fresh_folder(temp, game_folder, name)
    shutil.copy(os.path.join(game_folder, "demo.vxr"), folder)
    shutil.copy(os.path.join(game_folder, "starter-settings.qsv"),
                os.path.join(folder, "data", "gameinfo.qsv"))
    return folder


def frame_key(rgb):
    return hashlib.sha1(rgb).digest()


def bmp_key(path):
    """frame_key of a 24-bit bottom-up BMP, without a loop over its pixels."""
    with open(path, "rb") as source:
        data = source.read()
    offset = int.from_bytes(data[10:14], "little")
    width = int.from_bytes(data[18:22], "little", signed=True)
    height = int.from_bytes(data[22:26], "little", signed=True)
    row = width * 3  # 800 pixels: no padding
    bgr = b"".join(data[offset + y * row:offset + (y + 1) * row] for y in reversed(range(height)))
    rgb = bytearray(len(bgr))
    rgb[0::3] = bgr[2::3]
    rgb[1::3] = bgr[1::3]
    rgb[2::3] = bgr[0::3]
    return frame_key(bytes(rgb))


def replay_game(temp, game_folder):
    """A game folder for the headless replay, set up as game_copy sets up
    the Windows program's."""
    for part in ("pics", "sounds"):
        os.symlink(os.path.abspath(os.path.join(game_folder, part)), os.path.join(temp, part))
    for name in ("starter-settings.qsv", "demo.vxr"):
        shutil.copy(os.path.join(game_folder, name), temp)
    os.makedirs(os.path.join(temp, "data"))
    shutil.copy(os.path.join(game_folder, "starter-settings.qsv"),
                os.path.join(temp, "data", "gameinfo.qsv"))


def run_replay(replay, temp, script, frames):
    with open(os.path.join(temp, "script"), "w") as out:
        out.write(script.replace("GAME", temp))
    return subprocess.run([replay, "--dir", temp, "--frames", str(frames), "--seed", "1",
                           "--script", os.path.join(temp, "script")], check=True,
                          capture_output=True, text=True, timeout=300).stdout


def reference_frames(replay, game_folder, start, first, last, chunk=250):
    """The keys of the frames `first` to `last` of the headless replay after
    the script `start`, each to its frame number. Shot a chunk at a time, so
    that only a chunk of pictures is on the disk at once."""
    keys = {}
    with tempfile.TemporaryDirectory(prefix="vorlanx-frames-") as temp:
        replay_game(temp, game_folder)
        for begin in range(first, last + 1, chunk):
            end = min(begin + chunk, last + 1)
            run_replay(replay, temp, start + "".join(
                "%d shot GAME/f%d.bmp\n" % (f, f) for f in range(begin, end)), end)
            for f in range(begin, end):
                shot = os.path.join(temp, "f%d.bmp" % f)
                if os.path.exists(shot):
                    keys.setdefault(bmp_key(shot), f)
                    os.remove(shot)
    return keys


def first_demo_frame(replay, game_folder, start, first, last):
    """The first frame from `first` to `last` of the headless replay after
    the script `start` that a demo plays in."""
    with tempfile.TemporaryDirectory(prefix="vorlanx-frames-") as temp:
        replay_game(temp, game_folder)
        out = run_replay(replay, temp, start + "".join(
            "%d state\n" % f for f in range(first, last + 1)), last + 1)
    states = [json.loads(line) for line in out.splitlines() if line.startswith("{")]
    return next((first + i for i, state in enumerate(states) if state.get("demo") == 1), None)


def watch(connection, session, seconds, references, until=None):
    """Looks at the window for `seconds` (or until `until(seen)` holds): for
    each look the frame number of the references it is, or None; and the last
    look that is one of them and the last that is not, as pictures."""
    seen = []
    matched = unmatched = None
    deadline = time.time() + seconds
    while time.time() < deadline and session.process.poll() is None:
        frame = exe_test.client_rgb(connection, session)
        number = references.get(frame_key(frame[2]))
        seen.append(number)
        if number is None:
            unmatched = frame
        else:
            matched = frame
        if until is not None and until(seen):
            break
        time.sleep(0.25)
    return seen, matched, unmatched


def summary(seen):
    found = [n for n in seen if n is not None]
    return "%d of %d looks were frames of it (%s)" % (
        len(found), len(seen), ", ".join(str(n) for n in found[:12]) or "none")


def playing(seen):
    """Most looks were frames of it, each later than the one before."""
    found = [n for n in seen if n is not None]
    return len(found) >= max(3, len(seen) // 2) and all(a < b for a, b in zip(found, found[1:]))


def wait_for_exit(process, seconds):
    try:
        return process.wait(timeout=seconds)
    except subprocess.TimeoutExpired:
        return None


def menu_is_back(connection, session, menu):
    """The window shows the main menu outside its moving parts (a busy
    machine may take a moment to get there)."""
    deadline = time.time() + 5
    while True:
        frame = exe_test.client_rgb(connection, session)
        exact, text = exe_test.compare(frame, menu, exe_test.MENU_MOVING, exe_test.MENU_TEXT)
        if (exact == 0 and text <= exe_test.TEXT_TOLERANCE) or time.time() > deadline:
            return exact == 0 and text <= exe_test.TEXT_TOLERANCE, frame, exact
        time.sleep(0.5)


def refusals(temp, game_folder, native_game, check):
    """Damaged files given to --play: the Windows program refuses each as the
    native one does, before it opens a window."""
    with open(os.path.join(game_folder, "demo.vxr"), "rb") as source:
        demo = source.read()
    flipped = bytearray(demo)
    flipped[len(demo) // 2] ^= 0x55
    folder = os.path.join(temp, "refused")
    os.makedirs(folder)
    cases = [("that is damaged", "damaged.vxr", bytes(flipped)),
             ("cut short", "cut.vxr", demo[:len(demo) // 2]),
             ("that is no recording", "notes.vxr", b"not a recording\n"),
             ("that is not there", "gone.vxr", None)]
    no_display = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
    for what, name, data in cases:
        path = os.path.join(folder, name)
        if data is not None:
            with open(path, "wb") as out:
                out.write(data)
        said = {}
        for system, command, named in (
                ("natively", [os.path.join(native_game, "vorlanx"), "--play", path], path),
                ("under Wine", ["wine", os.path.join(game_folder, "vorlanx.exe"), "--play",
                                windows_path(path)], windows_path(path))):
            run = subprocess.run(command, capture_output=True, text=True, env=no_display,
                                 timeout=60)
            lines = [line.replace(named, "FILE") for line in run.stderr.splitlines()
                     if line.startswith("vorlanx:")]
            said[system] = (run.returncode, lines)
        status, lines = said["under Wine"]
        check(status != 0 and said["under Wine"] == said["natively"] and len(lines) == 1,
              "--play of a file %s is refused as natively" % what,
              "status %d, %s; natively status %d, %s" % (status, lines, *said["natively"]))


class Drop:
    """Files dropped on a window as a file manager drops them: the X drag
    and drop protocol (XDND 5), from a connection and a window of its own
    that owns the drag's selection and hands over the files as a
    text/uri-list."""

    def __init__(self, display_name, target_id, paths):
        from Xlib import X, display as xdisplay
        self.connection = xdisplay.Display(display_name)
        self.atom = self.connection.intern_atom
        self.root = self.connection.screen().root
        self.target = self.connection.create_resource_object("window", target_id)
        self.source = self.root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
        self.uri_list = self.atom("text/uri-list")
        self.data = "".join("file://%s\r\n" % urllib.parse.quote(os.path.abspath(p))
                            for p in paths).encode()
        self.source.set_selection_owner(self.atom("XdndSelection"), X.CurrentTime)
        self.connection.sync()

    def send(self, kind, values):
        from Xlib import protocol
        event = protocol.event.ClientMessage(
            window=self.target, client_type=self.atom(kind),
            data=(32, (values + [0] * 5)[:5]))
        self.target.send_event(event)
        self.connection.flush()

    def serve(self, selection_request):
        """Answers the target's request for the dragged data."""
        from Xlib import X, Xatom, protocol
        request = selection_request
        reply = request.property or request.target
        if request.target == self.uri_list:
            request.requestor.change_property(reply, self.uri_list, 8, self.data)
        elif request.target == self.atom("TARGETS"):
            request.requestor.change_property(reply, Xatom.ATOM, 32,
                                              [self.uri_list, self.atom("TARGETS")])
        else:
            reply = X.NONE
        notify = protocol.event.SelectionNotify(
            time=request.time, requestor=request.requestor, selection=request.selection,
            target=request.target, property=reply)
        request.requestor.send_event(notify)
        self.connection.flush()

    def wait_for(self, kind, seconds=10):
        """Serves the data until the target sends `kind`; that message's data,
        or None."""
        from Xlib import X
        deadline = time.time() + seconds
        while time.time() < deadline:
            while self.connection.pending_events():
                event = self.connection.next_event()
                if event.type == X.SelectionRequest:
                    self.serve(event)
                elif event.type == X.ClientMessage and event.client_type == self.atom(kind):
                    return event.data[1]
            time.sleep(0.01)
        return None

    def drop(self):
        """Enters the window at its middle and drops there. Whether the target
        took the files (its status and its end of the drop say it did)."""
        from Xlib import X, Xatom
        aware = self.target.get_full_property(self.atom("XdndAware"), Xatom.ATOM)
        geometry = self.target.get_geometry()
        origin = self.target.translate_coords(self.root, 0, 0)
        x = -origin.x + geometry.width // 2
        y = -origin.y + geometry.height // 2
        source = self.source.id
        self.send("XdndEnter", [source, 5 << 24, self.uri_list])
        self.send("XdndPosition", [source, 0, (x << 16) | y, X.CurrentTime,
                                   self.atom("XdndActionCopy")])
        status = self.wait_for("XdndStatus")
        accepted = status is not None and status[1] & 1 == 1
        if not accepted:
            self.send("XdndLeave", [source])
            return False, "XdndAware %s, status %s" % (aware and list(aware.value), status)
        self.send("XdndDrop", [source, 0, X.CurrentTime])
        finished = self.wait_for("XdndFinished")
        return finished is not None and finished[1] & 1 == 1, "XdndAware %s, finished %s" % (
            list(aware.value), finished and list(finished))

    def close(self):
        self.source.destroy()
        self.connection.close()


def message_boxes(connection, game_window):
    """The windows on the screen titled as the game's (a message box takes
    its caption), but for the game's own."""
    root = connection.screen().root
    found = []
    pending = [root]
    while pending:
        window = pending.pop()
        try:
            if window.get_wm_name() == "Vorlanx" and window.id != game_window.id:
                attributes = window.get_attributes()
                if attributes.map_state == 2:  # IsViewable
                    found.append(window)
            pending.extend(window.query_tree().children)
        except Exception:  # a window that went away while we looked
            pass
    return found


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        sys.exit(2)
    game_folder, native_game, shots = map(os.path.abspath, sys.argv[1:])
    if shutil.which("wine") is None:
        print("SKIP: wine is not installed")
        sys.exit(desktop_test.SKIP)
    os.environ["VORLANX_DESKTOP_RUNNER"] = "wine"
    os.makedirs(shots, exist_ok=True)
    replay = os.path.join(native_game, "vorlanx-replay")
    exe = "vorlanx.exe"
    failures = []

    def check(ok, what, detail):
        print("%s: %s (%s)" % ("ok" if ok else "FAIL", what, detail))
        if not ok:
            failures.append(what)

    def save(name, frame):
        if frame is not None:
            exe_test.save_ppm(os.path.join(shots, "watch-%s.ppm" % name), *frame)

    # The demo's frames as the headless replay draws them: dropped on the
    # main menu (as --play shows them), and as the demo of a menu left alone,
    # with "DEMO" over them. The demo plays 2699 frames.
    started = time.time()
    played = reference_frames(replay, game_folder, "20 tap SPACE\n150 drop GAME/demo.vxr\n",
                              151, 151 + 900)
    # Forty seconds after the logos (at 60 frames a second), and a moment more.
    demo_start = first_demo_frame(replay, game_folder, "20 tap SPACE\n", 2300, 2600)
    demo = reference_frames(replay, game_folder, "20 tap SPACE\n", demo_start,
                            demo_start + 900) if demo_start else {}
    menu = exe_test.replay_frames(replay, game_folder,
                                  "90 tap SPACE\n150 shot SHOT/menu.bmp\n", 160)["menu"]
    shared = set(played) & set(demo)
    check(len(played) > 800 and len(demo) > 800 and not shared,
          "the demo's frames with \"DEMO\" over them are none of its frames without",
          "%d and %d frames (the demo from frame %s), %d alike; made in %.0f s"
          % (len(played), len(demo), demo_start, len(shared), time.time() - started))

    with tempfile.TemporaryDirectory(prefix="vorlanx-watch-") as temp, \
            desktop_test.virtual_desktop((1024, 768)) as (env, connection, _):
        from Xlib import X, XK
        from Xlib.ext import xtest
        xtest.fake_input(connection, X.MotionNotify, x=1020, y=764)  # the pointer out of the way
        connection.sync()
        refusals(temp, game_folder, native_game, check)

        # --play: the demo's frames, then the end by itself, four times faster.
        folder = game_copy(temp, game_folder, "played")
        data = os.path.join(folder, "data")
        before = contents(data)
        session = desktop_test.Session(os.path.join(folder, exe), env, connection,
                                       ["--play", windows_path(os.path.join(folder, "demo.vxr"))])
        try:
            session.wait_for_size(SIZE, "--play")
            seen, matched, unmatched = watch(connection, session, 5, played)
            save("play", matched)
            save("play-unmatched", unmatched)
            check(playing(seen), "--play shows the demo's frames in their order", summary(seen))
            right = connection.keysym_to_keycode(XK.string_to_keysym("Right"))
            xtest.fake_input(connection, X.KeyPress, right)
            connection.sync()
            held = time.time()
            status = wait_for_exit(session.process, 60)
            xtest.fake_input(connection, X.KeyRelease, right)
            connection.sync()
            check(status == 0, "--play ends by itself with status 0",
                  "status %s, %.1f s after the right arrow went down"
                  % (status, time.time() - held))
        finally:
            session.kill()
        check(contents(data) == before, "the data folder is byte for byte the same after --play",
              ", ".join(sorted(contents(data))))

        # --play ended by Escape.
        session = desktop_test.Session(os.path.join(folder, exe), env, connection,
                                       ["--play", windows_path(os.path.join(folder, "demo.vxr"))])
        try:
            session.wait_for_size(SIZE, "--play")
            seen, _, _ = watch(connection, session, 2, played)
            exe_test.key(connection, ["Escape"])
            pressed = time.time()
            status = wait_for_exit(session.process, 20)
            check(status == 0 and playing(seen), "--play ended by Escape ends with status 0",
                  "status %s %.1f s after Escape; %s" % (status, time.time() - pressed,
                                                         summary(seen)))
        finally:
            session.kill()
        check(contents(data) == before, "the data folder is byte for byte the same after Escape",
              ", ".join(sorted(contents(data))))

        # The main menu left alone shows the demo, with "DEMO" over it; a key
        # brings the menu back.
        folder = game_copy(temp, game_folder, "idle")
        data = os.path.join(folder, "data")
        before = contents(data)
        session = desktop_test.Session(os.path.join(folder, exe), env, connection)
        try:
            session.wait_for_size(SIZE, "windowed")
            time.sleep(1)
            exe_test.key(connection, ["space"])  # past the logos
            on_menu = time.time()
            time.sleep(30)
            back, frame, exact = menu_is_back(connection, session, menu)
            save("idle-30s", frame)
            check(back, "the main menu shows 30 s after the logos", "%d pixels differ" % exact)
            time.sleep(max(0.0, on_menu + 38 - time.time()))
            seen, matched, unmatched = watch(
                connection, session, 20, demo,
                until=lambda seen: sum(1 for n in seen if n is not None) >= 12)
            first = next((i for i, n in enumerate(seen) if n is not None), None)
            save("idle-demo", matched)
            check(first is not None and playing(seen[first:]),
                  "a main menu left alone shows the demo with \"DEMO\" over it", summary(seen))
            if first is not None:
                print("figure: the demo was first seen %.1f s after the menu came up"
                      % (38 + 0.3 * first))
            exe_test.key(connection, ["space"])
            time.sleep(1)
            back, frame, exact = menu_is_back(connection, session, menu)
            save("idle-after", frame)
            check(back, "a key ends the demo and the main menu is back",
                  "%d pixels unlike the menu" % exact)
            session.close()
        finally:
            session.kill()
        check(contents(data) == before, "the data folder is byte for byte the same after the demo",
              ", ".join(sorted(contents(data))))

        # Two files dropped at once from the desktop: a damaged one, refused in
        # a box (Return closes it), then the demo under a name that is not ASCII.
        folder = game_copy(temp, game_folder, "dropped")
        data = os.path.join(folder, "data")
        drops = os.path.join(temp, "drops")
        os.makedirs(drops)
        named = os.path.join(drops, NOT_ASCII)
        shutil.copy(os.path.join(folder, "demo.vxr"), named)
        damaged = os.path.join(drops, "damaged.vxr")
        shutil.copy(os.path.join(temp, "refused", "damaged.vxr"), damaged)
        before = contents(data)
        session = desktop_test.Session(os.path.join(folder, exe), dict(env, LC_ALL="C.UTF-8"),
                                       connection)
        try:
            session.wait_for_size(SIZE, "windowed")
            time.sleep(1)
            exe_test.key(connection, ["space"])  # past the logos
            time.sleep(1.5)
            drag = Drop(env["DISPLAY"], session.window.id, [damaged, named])
            try:
                taken, detail = drag.drop()
            finally:
                drag.close()
            check(taken, "the window takes files dropped on it over XDND", detail)
            boxes = []
            deadline = time.time() + 10
            while taken and not boxes and time.time() < deadline:
                time.sleep(0.3)
                boxes = message_boxes(connection, session.window)
            desktop_test.save_screen(connection, os.path.join(shots, "watch-drop-box.ppm"))
            check(len(boxes) == 1, "the damaged file is refused in a box",
                  "%d boxes" % len(boxes))
            if boxes:
                exe_test.key(connection, ["Return"])
            seen, matched, unmatched = watch(connection, session, 5, played)
            save("drop-play", matched)
            save("drop-unmatched", unmatched)
            check(playing(seen), "then the other file dropped plays", summary(seen))
            exe_test.key(connection, ["Escape"])
            time.sleep(1)
            back, frame, exact = menu_is_back(connection, session, menu)
            save("drop-after", frame)
            check(back, "Escape ends it and the main menu is back",
                  "%d pixels unlike the menu" % exact)
            session.close()
            said = [line for line in session.process.stdout.read().splitlines()
                    if line.startswith("vorlanx:")]
        finally:
            session.kill()
        expected = ["vorlanx: damaged.vxr: damaged or edited: its checksum does not match",
                    "vorlanx: %s: stopped: ended by the viewer" % NOT_ASCII]
        check(said == expected, "the files of the drop are told in turn, by their names",
              "; ".join(said))
        check(contents(data) == before, "the data folder is byte for byte the same after the drop",
              ", ".join(sorted(contents(data))))

    if failures:
        desktop_test.fail("%d checks failed: %s" % (len(failures), "; ".join(failures)))


if __name__ == "__main__":
    main()
