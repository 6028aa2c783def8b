#!/usr/bin/env python3
"""Start-up benchmark (not a test): how long palaverix.exe takes from its process start
until its main window is completely painted, against a minimal Win32 program that only
registers a class and opens a window (tools/minimal_window), under the same Wine. Goal:
palaverix within 1.2 times the minimal program to the first complete paint.

Three clocks, all taken for each program in turn, each run in a fresh folder, the Wine
session kept warm by a window of another process that lives through the whole run:
- painted: from starting the Wine command on Linux until the moment the program records
  inside the Wine session (PALAVERIX_TRACE) when no window of it waits to be drawn any
  more: the first complete paint, what the user sees;
- command: from starting the Wine command on Linux until a winprobe that polls every 2 ms
  sees the window visible; includes Wine's own process start-up, as a user meets it;
- CreateProcess: inside Wine, from CreateProcess until the window is visible (winprobe
  launch); the program's own start-up without Wine's.

Usage: bench/startup.py [--runs N] [--build DIR] [--baseline EXE]
With --baseline, another build of palaverix.exe (an earlier one, say) is measured in the
same run, side by side. DIR is a Windows build folder (default $PALAVERIX_BIN, else build/win64). Runs under
xvfb-run by itself when there is no display.
"""
import argparse
import json
import shutil
import statistics
import subprocess
import time
from pathlib import Path

import bench_setup
from trace_file import TraceFile, set_trace

parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
parser.add_argument("--runs", type=int, default=5)
parser.add_argument("--baseline", help="another palaverix.exe to measure in the same run")
args, h = bench_setup.parse(parser)

PROGRAMS = {
    "palaverix": (h.EXE, h.MAIN_CLASS, h.MAIN_TITLE),
    "minimal_window": (h.tool("minimal_window"), "MinimalWindow", "Minimal Window"),
}
if args.baseline:
    PROGRAMS["baseline"] = (Path(args.baseline).resolve(), h.MAIN_CLASS, h.MAIN_TITLE)
WORK = h.E2E_DIR / "bench-startup"


def fresh_copy(exe, name):
    folder = WORK / name
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    return Path(shutil.copy2(exe, folder / Path(exe).name))


def close_and_wait(prefix, hwnd):
    """Closes the window and waits until its process has no window left, so that the
    next start of the single-instance program is not refused."""
    pid = prefix.info(hwnd)["pid"]
    prefix.post(hwnd, h.WM_CLOSE)
    if not h.wait_until(lambda: not prefix.windows(pid), 30, 0.05):
        raise SystemExit("process %d kept its windows after WM_CLOSE" % pid)


def by_command(prefix, exe, cls, title):
    """ms from the Linux command until the window is visible."""
    watcher = prefix.probe_async("wait", cls, title, 60000, "visible")
    time.sleep(1.0)  # let the watcher start and poll
    started = time.perf_counter()
    proc = subprocess.Popen(prefix.command(exe), cwd=str(exe.parent), env=prefix.env(),
                            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    hwnd = h.read_line(watcher.stdout, 60)
    elapsed = (time.perf_counter() - started) * 1000
    h.stop(watcher)
    if not hwnd or hwnd == "none":
        proc.kill()
        raise SystemExit("%s showed no window" % exe.name)
    close_and_wait(prefix, hwnd)
    proc.wait(timeout=30)
    return elapsed


def to_first_paint(prefix, exe, cls, title, trace):
    """ms from the Linux command until the program's first complete paint."""
    trace.new_entries()
    started = time.time()
    proc = subprocess.Popen(prefix.command(exe), cwd=str(exe.parent), env=prefix.env(),
                            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    painted = trace.wait_for(lambda what: what == "painted", timeout=60)
    hwnd = prefix.wait(cls, title, 60, visible=True)
    if hwnd is None:
        proc.kill()
        raise SystemExit("%s showed no window" % exe.name)
    close_and_wait(prefix, hwnd)
    proc.wait(timeout=30)
    return (painted - started) * 1000


def by_create_process(prefix, exe, cls, title):
    """ms from CreateProcess inside Wine until the window is visible."""
    result = prefix.probe_json("launch", "Z:" + str(exe).replace("/", "\\"), cls, title, 60000, timeout=120)
    if not result or result.get("hwnd") in (None, "none"):
        raise SystemExit("%s showed no window: %s" % (exe.name, result))
    close_and_wait(prefix, result["hwnd"])
    return result["ms"]


def main():
    # As root, the session gets a network namespace of its own, so palaverix's listening
    # port cannot meet another program's.
    net = h.IsolatedNet() if h.can_make_netns() else None
    prefix = h.Prefix(WORK / "prefix", net.ns if net else None)
    trace = TraceFile(WORK / "trace.txt")
    set_trace(trace)
    clocks = ("painted", "command", "CreateProcess")
    try:
        keeper, _ = prefix.make_window("bench keeps the Wine session warm", lifetime=3600)
        times = {(name, clock): [] for name in PROGRAMS for clock in clocks}
        for name, (exe, cls, title) in PROGRAMS.items():  # one warm-up start each, not counted
            by_command(prefix, fresh_copy(exe, name + "-warmup"), cls, title)
        for run in range(args.runs):
            for name, (exe, cls, title) in PROGRAMS.items():
                times[(name, "painted")].append(
                    to_first_paint(prefix, fresh_copy(exe, "%s-%d-paint" % (name, run)), cls, title, trace))
                times[(name, "command")].append(
                    by_command(prefix, fresh_copy(exe, "%s-%d" % (name, run)), cls, title))
                times[(name, "CreateProcess")].append(
                    by_create_process(prefix, fresh_copy(exe, "%s-%d-cp" % (name, run)), cls, title))
        h.stop(keeper)
    finally:
        prefix.kill()
        if net:
            net.remove()

    print("Start-up until the first complete paint (painted) or the main window is visible, "
          "%d runs each (ms)" % args.runs)
    for clock in clocks:
        medians = {name: statistics.median(times[(name, clock)]) for name in PROGRAMS}
        ratio = medians["palaverix"] / medians["minimal_window"]
        goal = "(goal 1.2: %s)" % ("met" if ratio <= 1.2 else "missed") if clock == "painted" else ""
        print("%-14s palaverix %8.1f   minimal_window %8.1f   ratio %.3f %s" % (
            clock, medians["palaverix"], medians["minimal_window"], ratio, goal))
        if "baseline" in medians:
            print("%-14s baseline  %8.1f   ratio %.3f" % ("", medians["baseline"],
                                                          medians["baseline"] / medians["minimal_window"]))
        for name in PROGRAMS:
            print("    %-15s %s" % (name, " ".join("%.1f" % t for t in times[(name, clock)])))
    print(json.dumps({"%s/%s" % key: statistics.median(value) for key, value in times.items()}))


if __name__ == "__main__":
    main()
