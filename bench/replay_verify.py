#!/usr/bin/env python3
"""How fast `vorlanx-replay --verify` plays a ten-minute game back, as a
multiple of real time, and how large its recording is.

The game is played through the replay runner by a scripted player who holds the fire key
and sweeps from side to side from the main menu on; when its last life is
gone it stays on the name entry (the game's frozen scene under the game-over
animation) until ten minutes of frames have passed, then types a name. The
multiple is also given for the play alone, from a second recording that ends
through the pause menu before the last life is lost. Each is verified a few
times; the best and the median are printed.

    python3 bench/replay_verify.py [--runner build-test/game/vorlanx-replay] [--rounds N]
"""
import argparse
import glob
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

FPS = 60


def firing(start, end):
    lines = [f"{start} down UP", f"{end} up UP"]
    left = True
    for f in range(start, end - 90, 90):
        key = "LEFT" if left else "RIGHT"
        lines += [f"{f} down {key}", f"{f + 89} up {key}"]
        left = not left
    return lines


def ten_minutes():
    end = 10 * 60 * FPS
    return ["20 tap SPACE", "60 tap RETURN"] + firing(200, end - 600) + [
        f"{end - 300} tap RETURN", f"{end - 200} tap A", f"{end - 100} tap RETURN",
        f"{end} tap RETURN"], end + 100


def play_only():
    return ["20 tap SPACE", "60 tap RETURN"] + firing(200, 1800) + [
        "1800 tap ESCAPE", "1820 tap UP", "1840 tap RETURN"], 1900


def record(runner, folder, script, frames, game):
    data = os.path.join(folder, "data")
    shutil.rmtree(data, ignore_errors=True)
    os.makedirs(data)
    shutil.copy(os.path.join(game, "starter-settings.qsv"), os.path.join(data, "gameinfo.qsv"))
    path = os.path.join(folder, "script.txt")
    with open(path, "w") as f:
        f.write("\n".join(script) + "\n")
    subprocess.run([runner, "--dir", folder, "--seed", "7", "--script", path, "--frames",
                    str(frames)], check=True, stdout=subprocess.DEVNULL)
    found = glob.glob(os.path.join(data, "replays", "*.vxr"))
    if len(found) != 1:
        sys.exit(f"expected one recording, found {found}")
    return found[0]


def measure(runner, folder, recording, rounds):
    times = []
    for _ in range(rounds):
        start = time.perf_counter()
        out = subprocess.run([runner, "--dir", folder, "--verify", recording], check=True,
                             capture_output=True, text=True).stdout
        times.append(time.perf_counter() - start)
    result = json.loads(out.strip().splitlines()[-1])
    return result, times


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runner", default="build-test/game/vorlanx-replay")
    parser.add_argument("--rounds", type=int, default=5)
    args = parser.parse_args()
    runner = os.path.abspath(args.runner)
    game = os.path.dirname(runner)
    folder = tempfile.mkdtemp(prefix="vorlanx-verify-bench-")
    try:
        for name in ("pics", "sounds"):
            os.symlink(os.path.join(game, name), os.path.join(folder, name))
        for label, (script, frames) in (("ten-minute game", ten_minutes()),
                                        ("play alone", play_only())):
            recording = record(runner, folder, script, frames, game)
            result, times = measure(runner, folder, recording, args.rounds)
            if not result["matches"]:
                sys.exit(f"{label}: the recording does not verify: {result}")
            game_time = result["gameTime"]
            size = os.path.getsize(recording)
            best, median = min(times), statistics.median(times)
            print(f"{label}: {result['score']} points, {game_time:.1f} s of game time in {result['frames']} frames, "
                  f"recording {size} bytes ({size / game_time * 60 / 1024:.1f} KiB a minute)")
            print(f"  --verify best {best:.3f} s = {game_time / best:.0f}x real time, "
                  f"median {median:.3f} s = {game_time / median:.0f}x ({args.rounds} rounds)")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
