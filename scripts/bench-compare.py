#!/usr/bin/env python3
"""Measures the speed figures of two builds side by side, in one run, alternating them.

    scripts/bench-compare.py OTHER_BUILD [THIS_BUILD] [--rounds N] [--build-time]

OTHER_BUILD is the build directory of the checkout to compare with (an older commit, built the same
way: RelWithDebInfo), THIS_BUILD this checkout's (default: build/). Every figure is measured on both
builds in turn, N rounds (default 3), and the median of the rounds is shown, with the processor time
beside the wall time where the machine is shared. --build-time also builds both checkouts from
scratch into temporary folders (no ccache, 4 jobs) and times it.
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

FRAME = 1e6 / 60  # microseconds in a frame at 60 per second


def bench(binary, pattern, min_time=None):
    """The counters and times of every benchmark of `binary` that `pattern` picks, by name."""
    args = [binary, "--benchmark_filter=" + pattern, "--benchmark_format=json"]
    if min_time:
        args.append("--benchmark_min_time=%g" % min_time)
    out = subprocess.run(args, check=True, capture_output=True, text=True).stdout
    return {b["name"]: b for b in json.loads(out)["benchmarks"]}


def full_hangar_save(folder):
    """The benchmarks' heaviest scene as a runner's save: twenty slots, eighteen flying, level 33."""
    store = {"level": {"i": 33}, "maxAirplaneLevel": {"i": 30}, "curmoney": {"s": "123456789012"}}
    for slot in range(1, 21):
        store["GirdGrid%d" % slot] = {"s": "%d/%s" % (slot + 10, "True" if slot <= 18 else "False")}
    save = os.path.join(folder, "full.json")
    with open(save, "w") as f:
        json.dump(store, f)
    script = os.path.join(folder, "wait600.txt")
    with open(script, "w") as f:
        f.write("wait 600\n")
    return save, script


def runner_times_real_time(build, save, script, data):
    """`skyhangar run` of ten game minutes on the full hangar, the whole process: game time over wall
    time and over processor time."""
    args = [os.path.join(build, "skyhangar"), "run", script, "--save", save]
    folder = None
    if data:
        folder = tempfile.mkdtemp(prefix="skyhangar-compare-")
        args += ["--data", folder]
    before = os.times()
    start = time.monotonic()
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL)
    wall = time.monotonic() - start
    after = os.times()
    cpu = (after.children_user - before.children_user) + (after.children_system - before.children_system)
    if folder:
        shutil.rmtree(folder)
    return 600 / wall, 600 / max(cpu, 1e-9)


def figures(build, save, script):
    """One round of every figure of one build."""
    f = {}
    game = bench(os.path.join(build, "bench_game"), "LogicFrame|FastForward")
    for arg in (0, 1):
        b = game["BM_LogicFrame/sqlite:%d" % arg]
        f["logic frame, sqlite:%d, us (wall)" % arg] = b["real_time"]
        f["logic frame, sqlite:%d, us (processor)" % arg] = b["cpu_time"]
        f["bench FastForward data:%d, x real time" % arg] = game["BM_FastForward/data:%d/iterations:1" % arg]["x_real_time"]
    for data in (False, True):
        wall, cpu = runner_times_real_time(build, save, script, data)
        tag = "--data" if data else "memory"
        f["skyhangar run, wait 600, %s, x real time (wall)" % tag] = wall
        f["skyhangar run, wait 600, %s, x real time (processor)" % tag] = cpu
    screen = bench(os.path.join(build, "bench_main_screen"), "TrackScreenFrame")
    for arg in (0, 1):
        b = screen["BM_TrackScreenFrame/boost:%d/real_time" % arg]
        f["TrackScreenFrame boost:%d, budget_pct" % arg] = b["budget_pct"]
        f["TrackScreenFrame boost:%d, game frame as drawn, us" % arg] = (b["budget_pct"] - b["drawing_pct"]) / 100 * FRAME
    return f


def build_time(source):
    folder = tempfile.mkdtemp(prefix="skyhangar-build-")
    try:
        subprocess.run(["cmake", "-S", source, "-B", folder, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=RelWithDebInfo"],
                       check=True, capture_output=True)
        env = dict(os.environ, CCACHE_DISABLE="1")
        before = os.times()
        start = time.monotonic()
        subprocess.run(["cmake", "--build", folder, "-j4"], check=True, capture_output=True, env=env)
        wall = time.monotonic() - start
        after = os.times()
        return wall, (after.children_user - before.children_user) + (after.children_system - before.children_system)
    finally:
        shutil.rmtree(folder)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("other")
    parser.add_argument("this", nargs="?", default="build")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--build-time", action="store_true")
    a = parser.parse_args()
    builds = [os.path.abspath(a.other), os.path.abspath(a.this)]
    folder = tempfile.mkdtemp(prefix="skyhangar-compare-")
    save, script = full_hangar_save(folder)
    rounds = {b: [] for b in builds}
    for r in range(a.rounds):
        for b in builds:
            print("round %d: %s" % (r + 1, b), file=sys.stderr)
            rounds[b].append(figures(b, save, script))
    if a.build_time:
        for b in builds:
            source = subprocess.run(["git", "-C", b + "/..", "rev-parse", "--show-toplevel"], check=True,
                                    capture_output=True, text=True).stdout.strip()
            wall, cpu = build_time(source)
            for f in rounds[b]:
                f["build from scratch, 4 jobs, s (wall)"] = wall
                f["build from scratch, 4 jobs, s (processor)"] = cpu
    shutil.rmtree(folder)
    names = list(rounds[builds[0]][0].keys())
    print("| figure | %s | %s |" % tuple(builds))
    print("|---|---|---|")
    for n in names:
        cells = ["%.4g" % statistics.median(f[n] for f in rounds[b]) for b in builds]
        print("| %s | %s | %s |" % (n, cells[0], cells[1]))


if __name__ == "__main__":
    main()
