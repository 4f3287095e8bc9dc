#!/usr/bin/env python3
"""Searches for a scripted player that keeps a game alive for ten minutes.

Run on demand (it takes minutes), not in CI; its finding is kept in
bench/ten_minutes.txt, which bench/replay_verify.py records, so the benchmark
needs no search.

The game starts as the benchmark starts it: fresh data folder with the starter
settings as data/gameinfo.qsv, seed 7, Space then Enter on the main menu. The
player holds the fire key throughout and moves in steps of STEP frames (left,
right or still); with --weapons it also switches now and then to the missiles
or the triple shot. The script grows a chunk (CHUNK frames) at a time: --jobs random
chunks at once are played through the replay runner, each from the start (the
runner is deterministic), and the one that ends best (in play, most lives,
most energy, most points) is kept when it has lost no life (up to three
batches are tried for one that loses no energy either). When none keeps every
life the search backs off a chunk or two and tries again there; after enough
failures at one place it keeps the best chunk found, with its loss. The
runner's `state` lines report the lives, level, energy and score at each
chunk's end. The result depends on --jobs and --seed, which the script's
first lines record; the script so far is kept in OUT.part while it runs.

    python3 bench/find_long_game.py [--runner build-test/game/vorlanx-replay]
        [--frames 36000] [--out bench/ten_minutes.txt] [--jobs 8] [--seed 1] [--weapons]

The script written ends with the game still being played at --frames; the
benchmark adds the way out through the pause menu.
"""
import argparse
import json
import os
import queue
import random
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

SEED = 7
PLAY_START = 200  # the first frame of play input, after the level's countdown began
STEP = 12  # frames a move lasts
CHUNK = 240  # frames added at a time
MOVES = "LR."


def menu_lines():
    return ["20 tap SPACE", "60 tap RETURN", f"{PLAY_START} down UP"]


def move_lines(moves):
    """Key lines for a list of moves, each STEP frames long from PLAY_START.
    A move is a direction (L, R or . for still), then optionally a weapon key
    tapped at its start."""
    lines = []
    held = None
    for i, move in enumerate(moves + ["."]):
        frame = PLAY_START + i * STEP
        key = {"L": "LEFT", "R": "RIGHT"}.get(move[0])
        if key != held:
            if held:
                lines.append(f"{frame} up {held}")
            if key:
                lines.append(f"{frame} down {key}")
            held = key
        if len(move) > 1:
            lines.append(f"{frame} tap {move[1]}")
    return lines


def script_text(moves, queries=()):
    return "\n".join(menu_lines() + move_lines(moves) + [f"{q} state" for q in queries]) + "\n"


class Runner:
    """Plays scripts through vorlanx-replay, each worker in a folder of its own."""

    def __init__(self, runner, jobs):
        self.runner = runner
        self.game = os.path.dirname(runner)
        self.root = tempfile.mkdtemp(prefix="vorlanx-long-game-")
        self.folders = queue.Queue()
        for i in range(jobs):
            folder = os.path.join(self.root, str(i))
            os.makedirs(folder)
            for name in ("pics", "sounds"):
                os.symlink(os.path.join(self.game, name), os.path.join(folder, name))
            self.folders.put(folder)
        self.pool = ThreadPoolExecutor(jobs)

    def close(self):
        self.pool.shutdown()
        shutil.rmtree(self.root, ignore_errors=True)

    def states(self, moves, queries):
        folder = self.folders.get()
        try:
            data = os.path.join(folder, "data")
            shutil.rmtree(data, ignore_errors=True)
            os.makedirs(data)
            shutil.copy(os.path.join(self.game, "starter-settings.qsv"),
                        os.path.join(data, "gameinfo.qsv"))
            path = os.path.join(folder, "script.txt")
            with open(path, "w") as f:
                f.write(script_text(moves, queries))
            out = subprocess.run([self.runner, "--dir", folder, "--seed", str(SEED), "--script",
                                  path, "--frames", str(max(queries) + 1)],
                                 check=True, capture_output=True, text=True).stdout
            return [json.loads(line) for line in out.splitlines() if line.startswith("{")]
        finally:
            self.folders.put(folder)

    def many(self, candidates, queries):
        return list(self.pool.map(lambda m: self.states(m, queries), candidates))


def rank(state):
    in_play = state["gameState"] != 11 and state["lives"] > 0
    return (in_play, state["lives"], state["playerEnergy"], state["score"])


def random_chunk(rng, last, state, weapons):
    moves = []
    for _ in range(CHUNK // STEP):
        if rng.random() > 0.55:
            last = rng.choice(MOVES)
        moves.append(last)
    # Now and then the missiles or the triple shot for half the chunk, while
    # they have ammunition: they kill faster. A weapon without ammunition
    # fires nothing, hence the laser again after.
    weapon = rng.choice(["", "", "2", "3"]) if weapons else ""
    if weapon and state["ammo"][int(weapon) - 1] > 0:
        moves[0] += weapon
        moves[len(moves) // 2] += "1"
    return moves


def describe(frame, s):
    return (f"frame {frame}: level {s['currentLevel']} lives {s['lives']} energy "
            f"{s['playerEnergy']} score {s['score']} state {s['gameState']}")


def search(runner, frames, jobs, rng, weapons, log, progress):
    per_chunk = CHUNK // STEP
    moves = []  # the moves kept so far
    base = runner.states(moves, [PLAY_START])[0]
    history = [base]  # the state at the end of each kept chunk (and before the first)
    failures = {}  # chunk index -> times it could not be kept without a loss
    while len(moves) * STEP + PLAY_START < frames:
        index = len(moves) // per_chunk
        end = PLAY_START + (index + 1) * CHUNK
        before = history[-1]
        best = None
        for _ in range(3):
            last = moves[-1][0] if moves else "."
            candidates = [moves + random_chunk(rng, last, before, weapons) for _ in range(jobs)]
            for cand, states in zip(candidates, runner.many(candidates, [end])):
                s = states[-1]
                if best is None or rank(s) > rank(best[1]):
                    best = (cand, s)
            if rank(best[1])[:3] >= rank(before)[:3]:
                break  # nothing lost, not even energy
        cand, s = best
        kept = s["lives"] >= before["lives"] and rank(s)[0]
        if not kept:
            failures[index] = failures.get(index, 0) + 1
            tries = failures[index]
            back = 1 if tries <= 4 else 2 if tries <= 8 else 0
            if back and index >= back:
                log(f"{describe(end, s)}: lost a life; backing off {back} chunk(s)")
                del moves[(index - back) * per_chunk:]
                del history[len(history) - back:]
                continue
            log(f"{describe(end, s)}: keeping the best chunk found, with a loss")
        moves = cand
        history.append(s)
        log(describe(end, s))
        progress(moves)
        if not rank(s)[0]:
            break
    return moves, history[-1]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runner", default="build-test/game/vorlanx-replay")
    parser.add_argument("--frames", type=int, default=36000)
    parser.add_argument("--out", default="bench/ten_minutes.txt")
    parser.add_argument("--jobs", type=int, default=8)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--weapons", action="store_true",
                        help="also try the missiles and the triple shot")
    args = parser.parse_args()
    runner = Runner(os.path.abspath(args.runner), args.jobs)
    try:
        def progress(moves):  # the script so far, for a search cut short
            with open(args.out + ".part", "w") as f:
                f.write(script_text(moves))

        moves, last = search(runner, args.frames, args.jobs, random.Random(args.seed), args.weapons,
                             lambda line: print(line, flush=True), progress)
        moves = moves[:(args.frames - PLAY_START) // STEP]
        check = runner.states(moves, [args.frames])[-1]
    finally:
        runner.close()
    found_by = f"--jobs {args.jobs} --seed {args.seed}" + (" --weapons" if args.weapons else "")
    header = [f"# A scripted player: {args.frames} frames from the main menu, found by",
              f"# bench/find_long_game.py {found_by} (runner seed {SEED}).",
              f"# At the end: {describe(args.frames, check)}"
              f"{' (in play)' if rank(check)[0] else ' (game over)'}."]
    with open(args.out, "w") as f:
        f.write("\n".join(header) + "\n" + script_text(moves))
    if os.path.exists(args.out + ".part"):
        os.remove(args.out + ".part")
    print(f"wrote {args.out}: {describe(args.frames, check)}")
    sys.exit(0 if rank(check)[0] else 1)


if __name__ == "__main__":
    main()
