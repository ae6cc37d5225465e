#!/usr/bin/env python3
"""Times a build from scratch: what ./test builds (the game, the tests, the benchmarks), in a fresh
temporary folder, without ccache.

    scripts/build-time.py [--jobs N] [--top N] [--keep DIR] [--source TREE] [-- extra cmake arguments]
    scripts/build-time.py --analyse DIR [--jobs N]     (again, for a build kept with --keep DIR)

Prints the wall time, the processor time of the whole build, the ten slowest steps by processor time
(a compile or a link), and the critical path: the longest chain of steps that wait for each other,
weighed by processor time, and the wall time a quiet machine would take at N jobs and at 15: every
step at its processor time, started the way ninja 1.11 starts them. On a machine shared with other
work the wall time says little; a step's processor time depends far less on the load (a busy machine
makes it up to some 15 % longer).

Each compile and link runs through this script (as CMake's compiler and linker launcher), which
records the processor time of that one step.
"""
import argparse
import os
import resource
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.abspath(__file__)


def record(log, command):
    """Launcher mode: runs one compile or link and appends its processor and wall time to `log`."""
    output = command[command.index("-o") + 1] if "-o" in command else command[-1]
    start = time.monotonic()
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    code = subprocess.call(command)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    with open(log, "a") as f:
        f.write("%.3f\t%.3f\t%s\n" % (cpu, time.monotonic() - start, output))
    return code


def query(build, targets):
    """Every step's inputs (explicit, implicit and order-only) from ninja, by output."""
    out = subprocess.run(["ninja", "-C", build, "-t", "query", *targets], check=True,
                         capture_output=True, text=True).stdout
    inputs, current, section = {}, None, None
    for line in out.splitlines():
        if not line.startswith(" "):
            current = line.rstrip(":")
            inputs[current] = []
            section = None
        elif line.startswith("  input:"):
            section = "input"
        elif line.startswith("  outputs:"):
            section = "outputs"
        elif section == "input":
            name = line.strip()
            for prefix in ("|| ", "| "):
                if name.startswith(prefix):
                    name = name[len(prefix):]
            inputs[current].append(name)
    return inputs


def step_graph(build):
    """Every step's inputs that are built too (a source file is not), from the step `all` down."""
    graph = {}
    todo = ["all"]
    while todo:
        batch = [t for t in dict.fromkeys(todo) if t not in graph][:200]
        if not batch:
            break
        todo = [t for t in todo if t not in batch]
        found = query(build, batch)
        for t in batch:
            graph[t] = [i for i in found.get(t, []) if not os.path.isabs(i) or i.startswith(build)]
            todo.extend(i for i in graph[t] if i not in graph)
    return graph


def manifest_order(build):
    """The outputs of build.ninja in the order written: the order ninja 1.11 starts ready steps in."""
    order = {}
    with open(os.path.join(build, "build.ninja")) as f:
        for line in f:
            if line.startswith("build "):
                head = line[6:].split(":", 1)[0]
                for out in head.replace("|", " ").split():
                    order.setdefault(out.replace("$ ", " "), len(order))
    return order


def critical_path(graph, cost):
    """The longest chain of steps that wait for each other, weighed by `cost` (output -> seconds)."""
    best = {}

    def longest(node):
        if node in best:
            return best[node]
        best[node] = (0.0, [])  # cuts cycles, which ninja has none of
        chain = max((longest(i) for i in graph.get(node, [])), key=lambda c: c[0], default=(0.0, []))
        here = cost.get(node, 0.0)
        best[node] = (chain[0] + here, chain[1] + ([node] if here else []))
        return best[node]

    sys.setrecursionlimit(10000)
    return longest("all")


def scheduled(graph, cost, order, jobs):
    """The wall time `jobs` cores take for the build if every step takes its processor time: ninja's
    way (1.11), a free core starts the ready step written first in build.ninja."""
    waiting = {n: set(i for i in ins if i in graph) for n, ins in graph.items()}
    users = {}
    for n, ins in waiting.items():
        for i in ins:
            users.setdefault(i, []).append(n)
    ready, running, now = [], [], 0.0

    def finish(node):
        # A step of no work (a phony one) is done as soon as what it waits for is.
        for u in users.get(node, []):
            waiting[u].discard(node)
            if not waiting[u]:
                if cost.get(u, 0.0) > 0:
                    ready.append(u)
                else:
                    finish(u)

    for n, ins in list(waiting.items()):
        if not ins:
            if cost.get(n, 0.0) > 0:
                ready.append(n)
            else:
                finish(n)
    while ready or running:
        ready.sort(key=lambda n: order.get(n, len(order)))
        while ready and len(running) < jobs:
            n = ready.pop(0)
            running.append((now + cost[n], n))
        running.sort()
        now, n = running.pop(0)
        finish(n)
    return now


def report(folder, jobs, top):
    """Prints the slowest steps, the critical path and the wall time a quiet machine would take."""
    steps = {}
    with open(os.path.join(folder, "step-times.tsv")) as f:
        for line in f:
            cpu, _, output = line.rstrip("\n").split("\t")
            steps[os.path.relpath(os.path.join(folder, output), folder)] = float(cpu)
    cost = dict(steps)
    # Steps not run through the launcher (the static libraries' archiving): their wall time.
    with open(os.path.join(folder, ".ninja_log")) as f:
        for line in f:
            if not line.startswith("#"):
                begin, end, _, output, _ = line.split("\t")
                if output not in cost and not os.path.isabs(output):
                    cost[output] = (int(end) - int(begin)) / 1000.0
    graph = step_graph(folder)
    length, chain = critical_path(graph, cost)
    order = manifest_order(folder)
    total = sum(steps.values())
    print("  %.1f s of processor time in %d compiles and links" % (total, len(steps)))
    for n in sorted({jobs, 15}):
        print("  on a quiet machine at %d jobs: about %.1f s (every step at its processor time, started in ninja's "
              "order; at least the critical path, %.1f s, and the processor time over %d, %.1f s)"
              % (n, scheduled(graph, cost, order, n), length, n, total / n))
    print("slowest steps, processor seconds:")
    for output, cpu in sorted(steps.items(), key=lambda s: -s[1])[:top]:
        print("  %6.1f  %s" % (cpu, output))
    print("critical path, processor seconds:")
    for output in chain:
        print("  %6.1f  %s" % (cost[output], output))


def main():
    if len(sys.argv) > 2 and sys.argv[1] == "--record":
        sys.exit(record(sys.argv[2], sys.argv[3:]))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--top", type=int, default=10)
    parser.add_argument("--keep", help="build into DIR (made afresh) and keep it")
    parser.add_argument("--source", default=os.path.dirname(os.path.dirname(HERE)))
    parser.add_argument("--analyse", metavar="DIR", help="only report on the build kept in DIR by --keep")
    parser.add_argument("cmake_args", nargs="*")
    a = parser.parse_args()
    if a.analyse:
        report(os.path.abspath(a.analyse), a.jobs, a.top)
        return

    if a.keep:
        folder = os.path.abspath(a.keep)
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
    else:
        folder = tempfile.mkdtemp(prefix="skyhangar-build-time-")
    log = os.path.join(folder, "step-times.tsv")
    launcher = ";".join([sys.executable, "-S", HERE, "--record", log])
    try:
        subprocess.run(["cmake", "-S", a.source, "-B", folder, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=RelWithDebInfo",
                        "-DCMAKE_CXX_COMPILER_LAUNCHER=" + launcher, "-DCMAKE_CXX_LINKER_LAUNCHER=" + launcher,
                        *a.cmake_args], check=True, stdout=subprocess.DEVNULL)
        env = dict(os.environ, CCACHE_DISABLE="1")
        load = os.getloadavg()[0]
        before = os.times()
        start = time.monotonic()
        built = subprocess.run(["cmake", "--build", folder, "--parallel", str(a.jobs)], env=env,
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        wall = time.monotonic() - start
        if built.returncode != 0:
            sys.stderr.write(built.stdout[-20000:])
            sys.exit("build-time: the build failed")
        after = os.times()
        total = (after.children_user - before.children_user) + (after.children_system - before.children_system)

        print("build from scratch, %d jobs (load %.1f at the start, %.1f at the end)" % (a.jobs, load, os.getloadavg()[0]))
        print("  wall %.1f s, processor %.1f s in all (this script's own share included)" % (wall, total))
        report(folder, a.jobs, a.top)
    finally:
        if not a.keep:
            shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
