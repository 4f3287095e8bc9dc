#!/usr/bin/env python3
"""How fast `vorlanx-replay --verify` plays ten minutes of real play back, as a
multiple of real time, and how large its recording is.

The game is played through the replay runner from the main menu (seed 7, the
starter settings) by the scripted player of bench/ten_minutes.txt, found by
bench/find_long_game.py: it is still playing, lives left, after ten minutes
of frames, and then leaves the game through the pause menu, which ends the
recording. The first 30 s of the same play make a second recording, and a
game left through the pause menu at once a third, whose check is almost only
the runner's start-up (loading the pictures and sounds). Each is verified a
few times; the best and the median are printed, and the start-up's share of
the ten minutes' check. Given several runners (the build before a change and
the one after, say), it times them in turns on the same recordings.

    python3 bench/replay_verify.py [--runner build-test/game/vorlanx-replay ...] [--rounds N]
        [--script bench/ten_minutes.txt] [--seconds 600]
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
HERE = os.path.dirname(os.path.abspath(__file__))


def leave(frame):
    """Fire and moves released, then out through the pause menu."""
    return [f"{frame} up UP", f"{frame} up LEFT", f"{frame} up RIGHT", f"{frame} state",
            f"{frame + 20} tap ESCAPE", f"{frame + 40} tap UP", f"{frame + 60} tap RETURN"], \
        frame + 120


def played(path, end):
    """The scripted player's lines before frame `end`, then the way out."""
    lines = []
    with open(path) as f:
        for line in f:
            words = line.split("#")[0].split()
            if words and int(words[0]) < end:
                lines.append(" ".join(words))
    tail, frames = leave(end)
    return lines + tail, frames


def at_once():
    return ["20 tap SPACE", "60 tap RETURN", "62 tap ESCAPE", "82 tap UP", "102 tap RETURN"], 160


def record(runner, folder, script, frames, game):
    data = os.path.join(folder, "data")
    shutil.rmtree(data, ignore_errors=True)
    os.makedirs(data)
    shutil.copy(os.path.join(game, "starter-settings.qsv"), os.path.join(data, "gameinfo.qsv"))
    path = os.path.join(folder, "script.txt")
    with open(path, "w") as f:
        f.write("\n".join(script) + "\n")
    out = subprocess.run([runner, "--dir", folder, "--seed", "7", "--script", path, "--frames",
                          str(frames)], check=True, capture_output=True, text=True).stdout
    states = [json.loads(line) for line in out.splitlines() if line.startswith("{")]
    found = glob.glob(os.path.join(data, "replays", "*.vxr"))
    if len(found) != 1:
        sys.exit(f"expected one recording, found {found}")
    return found[0], states


def measure(runners, folder, recording, rounds):
    """Each runner verifies the recording `rounds` times, the runners in turns, so
    that a slow spell of a shared machine falls on all of them alike."""
    times = [[] for _ in runners]
    lines = [None for _ in runners]
    for _ in range(rounds):
        for i, runner in enumerate(runners):
            start = time.perf_counter()
            out = subprocess.run([runner, "--dir", folder, "--verify", recording], check=True,
                                 capture_output=True, text=True).stdout
            times[i].append(time.perf_counter() - start)
            lines[i] = out.strip().splitlines()[-1]
    return lines, times


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runner", action="append",
                        help="a runner to time (again for several, timed in turns; the first "
                             "makes the recordings; default build-test/game/vorlanx-replay)")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--script", default=os.path.join(HERE, "ten_minutes.txt"))
    parser.add_argument("--seconds", type=int, default=600, help="of play (default ten minutes)")
    args = parser.parse_args()
    runners = [os.path.abspath(r) for r in args.runner or ["build-test/game/vorlanx-replay"]]
    game = os.path.dirname(runners[0])
    folder = tempfile.mkdtemp(prefix="vorlanx-verify-bench-")
    medians = {}
    long_label = f"{args.seconds} s of play"
    try:
        for name in ("pics", "sounds"):
            os.symlink(os.path.join(game, name), os.path.join(folder, name))
        for label, (script, frames) in ((long_label, played(args.script, args.seconds * FPS)),
                                        ("30 s of play", played(args.script, 30 * FPS)),
                                        ("a game left at once", at_once())):
            recording, states = record(runners[0], folder, script, frames, game)
            lines, times = measure(runners, folder, recording, args.rounds)
            result = json.loads(lines[0])
            game_time = result["gameTime"]
            size = os.path.getsize(recording)
            print(f"{label}: {result['score']} points, level {result['level']}, "
                  f"{game_time:.1f} s of game time in {result['frames']} frames, "
                  f"recording {size} bytes ({size / game_time * 60 / 1024:.1f} KiB a minute)")
            if states:
                s = states[-1]
                state = {11: "game over", 0: "playing"}.get(s["gameState"], s["gameState"])
                print(f"  at frame {s['frame']} of the script: {state}, {s['lives']} lives, "
                      f"level {s['currentLevel']}, energy {s['playerEnergy']}")
            for runner, line, taken in zip(runners, lines, times):
                if not json.loads(line)["matches"]:
                    sys.exit(f"{label}: the recording does not verify with {runner}: {line}")
                best, median = min(taken), statistics.median(taken)
                medians[(label, runner)] = median
                who = f" [{os.path.relpath(runner)}]" if len(runners) > 1 else ""
                print(f"  --verify best {best:.3f} s = {game_time / best:.0f}x real time, "
                      f"median {median:.3f} s = {game_time / median:.0f}x "
                      f"({args.rounds} rounds){who}")
            print(f"  {lines[0]}")
        for runner in runners:
            share = medians[("a game left at once", runner)] / medians[(long_label, runner)]
            who = f" [{os.path.relpath(runner)}]" if len(runners) > 1 else ""
            print(f"start-up share of the check of {long_label} (medians): "
                  f"{100 * share:.0f}%{who}")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
