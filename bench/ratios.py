#!/usr/bin/env python3
"""Runs the display and start-up benchmarks of one or more benchmark binaries
and prints their times and the ratios they are judged by.

The speed of a shared machine wanders over seconds and minutes, so a single
run says little and two runs one after the other compare badly. Here each
round runs every binary once, so that slow spells fall on all of them alike,
and each ratio is taken within one run of one binary (the yardsticks are
benchmarks of the same binary). The best and the median of the rounds are
printed.

A binary built from an older commit may lack some of these benchmarks (the
yardsticks came later than the heaviest frame); its missing times and ratios
are left out. Every binary after the first is also compared with the first:
its heaviest frame against the first binary's in the same round.

    python3 bench/ratios.py [--rounds N] [--min-time SECONDS] BINARY [BINARY ...]
"""
import argparse
import json
import statistics
import subprocess
import sys

# Each benchmark with its label and the unit it is printed in.
TIMES = {
    "BM_MemsetBuffer": ("memset of the buffer", "us"),
    "BM_MemcpyBuffer": ("memcpy of the buffer", "us"),
    "BM_ClearAndFlip": ("clear + flip", "us"),
    "BM_KeyedCopy50x50": ("keyed copy 50 x 50", "ns"),
    "BM_KeyedCopy3x3": ("keyed copy 3 x 3", "ns"),
    "BM_GameplayFrameHeaviest": ("heaviest frame", "us"),
    "BM_ReadStartUpFiles": ("reading start-up's files", "ms"),
    "BM_StartUp": ("start-up to the first frame", "ms"),
}
UNIT_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
# The one benchmark every binary must have: builds are compared by it.
FRAME = "BM_GameplayFrameHeaviest"


def run_once(binary, min_time):
    """The real time of each benchmark of TIMES in one run, in nanoseconds."""
    command = [
        binary,
        "--benchmark_filter=^(" + "|".join(TIMES) + ")$",
        "--benchmark_min_time=" + min_time,
        "--benchmark_format=json",
    ]
    try:
        result = subprocess.run(command, capture_output=True, text=True)
    except OSError as error:
        sys.exit(f"{binary}: {error.strerror}")
    if result.returncode != 0:
        sys.exit(f"{binary} failed:\n{result.stderr}")
    times = {}
    for b in json.loads(result.stdout)["benchmarks"]:
        times[b["name"]] = b["real_time"] * UNIT_NS[b["time_unit"]]
    if FRAME not in times:
        sys.exit(f"{binary} has no {FRAME}")
    return times


def ratios(t):
    """The ratios whose benchmarks the run has."""
    found = {}
    if "BM_MemcpyBuffer" in t:
        found["heaviest frame in buffer copies"] = t[FRAME] / t["BM_MemcpyBuffer"]
    if all(name in t for name in ("BM_ClearAndFlip", "BM_MemsetBuffer", "BM_MemcpyBuffer")):
        found["clear + flip / (memset + memcpy)"] = t["BM_ClearAndFlip"] / (
            t["BM_MemsetBuffer"] + t["BM_MemcpyBuffer"]
        )
    if all(name in t for name in ("BM_StartUp", "BM_ReadStartUpFiles")):
        found["start-up in readings of its files"] = t["BM_StartUp"] / t["BM_ReadStartUpFiles"]
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("binaries", nargs="+", metavar="BINARY")
    parser.add_argument("--rounds", type=int, default=8)
    parser.add_argument("--min-time", default="0.3", help="per benchmark, as the binary takes it")
    args = parser.parse_args()
    if args.rounds < 1:
        parser.error("--rounds must be at least 1")

    # By position, not by path: the same binary given twice shows the
    # machine's own noise.
    rounds = [[] for _ in args.binaries]
    for _ in range(args.rounds):
        for binary, runs in zip(args.binaries, rounds):
            runs.append(run_once(binary, args.min_time))

    first = rounds[0]
    for binary, runs in zip(args.binaries, rounds):
        print(f"{binary}: {len(runs)} rounds, best / median")
        rows = [
            (label, [r[name] / UNIT_NS[unit] for r in runs], unit)
            for name, (label, unit) in TIMES.items()
            if name in runs[0]
        ]
        per_run = [ratios(r) for r in runs]
        rows += [(name, [r[name] for r in per_run], "") for name in per_run[0]]
        if runs is not first:
            against = [r[FRAME] / f[FRAME] for r, f in zip(runs, first)]
            rows.append(("heaviest frame / the first binary's", against, ""))
        for label, values, unit in rows:
            best, median = min(values), statistics.median(values)
            print(f"  {label:36} {best:8.2f} / {median:8.2f} {unit}")


if __name__ == "__main__":
    main()
