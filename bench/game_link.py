#!/usr/bin/env python3
"""Game-link benchmark (not a test), in one run under the same Wine:

1. The CPU time of one linked tick of the game link (the main window's own tick
   handler, in-process, through the program's own game access) against the stand-in
   game, against the same calls on the game made straight in a bare loop, and against
   the floor: one tick's reads made the cheapest way (the window found, each fixed span
   of the game's memory read once, each used player's cells once, a handle kept open)
   (bench/link_tick). Goal: the tick within 1.2 times the bare calls.
2. The share of one core while linked to the stand-in game with a fight running and
   the overlay shown, and while idle: the real palaverix.exe, linked by a click on its
   game-link button, the overlay switched on by its overlay button, its CPU time over a
   span read from /proc, plus the wineserver's (every call on another process's window
   or memory is a wineserver request under Wine); next to it the floor on a 1 ms timer
   in a bare program. Goal: program and wineserver together under 4% of one core while
   linked.

Usage: bench/game_link.py [--ticks N] [--seconds S] [--build DIR] [--baseline EXE]
With --baseline, the shares of one core are measured in the same run for another build
of palaverix.exe too (an earlier one, say). DIR is a Windows build folder (default $PALAVERIX_BIN, else build/win64). Runs under
xvfb-run by itself when there is no display.
"""
import argparse
import json
import os
import shutil
import subprocess
import time
from pathlib import Path

import bench_setup

parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
parser.add_argument("--ticks", type=int, default=3000)
parser.add_argument("--seconds", type=float, default=20.0)
parser.add_argument("--baseline", help="another palaverix.exe whose shares of one core are measured too")
args, h = bench_setup.parse(parser)

WORK = h.E2E_DIR / "bench-game-link"
GAME_LINK_BUTTON = (237 + 54, 121 + 9)
OVERLAY_BUTTON = (216 + 8, 92 + 8)
CLOCK_PLACE = [263, 28]
HZ = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    """User plus system CPU time of a Linux process so far."""
    fields = Path("/proc/%d/stat" % pid).read_text().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / HZ


def wineservers(prefix):
    """Linux pids of the wineserver of the prefix."""
    found = []
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            if not (entry / "comm").read_text().startswith("wineserver"):
                continue
            environ = (entry / "environ").read_bytes().split(b"\0")
        except OSError:
            continue
        if ("WINEPREFIX=%s" % prefix).encode() in environ:
            found.append(int(entry.name))
    return found


def program_pid(proc):
    """The Linux pid of the Wine process of the exe: wine-run execs the loader, which
    runs the exe in the same process."""
    return proc.pid


def share(pids, seconds):
    """The processes' CPU time over `seconds` of wall time, as a share of one core."""
    before = {p: cpu_seconds(p) for p in pids}
    start = time.monotonic()
    time.sleep(seconds)
    wall = time.monotonic() - start
    return {p: (cpu_seconds(p) - before[p]) / wall for p in pids}


def tick_bench(prefix):
    folder = WORK / "tick"
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    exe = folder / "bench_link_tick.exe"
    shutil.copy2(Path(args.build) / "bench" / "link_tick" / "bench_link_tick.exe", exe)
    standin = h.tool("standin_game")
    out = subprocess.run(prefix.command(exe, "Z:" + str(standin).replace("/", "\\"), args.ticks), env=prefix.env(),
                         cwd=str(folder), stdin=subprocess.DEVNULL, capture_output=True, timeout=600)
    line = out.stdout.decode("latin-1").strip().splitlines()
    if out.returncode != 0 or not line:
        raise SystemExit("bench_link_tick failed (%d): %r %r" % (out.returncode, line, out.stderr[-500:]))
    return json.loads(line[-1])


def core_share(prefix, exe=h.EXE, name="app"):
    game = subprocess.Popen(prefix.command(h.tool("standin_game")), env=prefix.env(), stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    app = h.App(WORK / name, prefix, config=h.config_bytes(), exe=exe)
    try:
        if prefix.wait("Marti", "Little Fighter 2", 30) is None:
            raise SystemExit("the stand-in game did not show")
        app.start()
        main = app.wait_main()
        time.sleep(3)  # start-up settles
        pid = program_pid(app.proc)
        servers = wineservers(prefix.path)
        idle = share([pid] + servers, args.seconds)

        h.click(prefix, main, *GAME_LINK_BUTTON)
        clock_seen = False
        # The link shows as the linked button picture; the clock label is the one thing
        # a probe can read: make a fight run so it shows, then measure.
        game_hwnd = prefix.find("Marti", "Little Fighter 2")
        prefix.post(game_hwnd, 0x8000 + 2, 0x450B80, 1)
        for _ in range(50):
            clock = [c for c in prefix.children(main) if c["rect"][:2] == CLOCK_PLACE]
            if clock and clock[0]["visible"]:
                clock_seen = True
                break
            time.sleep(0.1)
        if not clock_seen:
            raise SystemExit("the program did not link to the stand-in game")
        h.click(prefix, main, *OVERLAY_BUTTON)
        overlay = prefix.wait("TForm4", "Palaverix Overlay", 10, visible=True)
        if overlay is None:
            raise SystemExit("the overlay did not show")
        linked = share([pid] + servers, args.seconds)
        return idle, linked, pid, servers
    finally:
        app.kill()
        h.stop(game)


def floor_share(prefix, least=None):
    """The floor's share of one core on a 1 ms timer in a bare program, linked to a
    running stand-in game, with the wineserver's. With `least` 0, 1 or 2, what no link
    can do without: the timer alone, the timer and the window found, those and one read."""
    game = subprocess.Popen(prefix.command(h.tool("standin_game")), env=prefix.env(), stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    exe = WORK / "tick" / "bench_link_tick.exe"
    loop = None
    try:
        if prefix.wait("Marti", "Little Fighter 2", 30) is None:
            raise SystemExit("the stand-in game did not show")
        loop = subprocess.Popen(prefix.command(exe, "--floor-loop", str(args.seconds + 6),
                                                     *([] if least is None else [least])), env=prefix.env(),
                                cwd=str(exe.parent), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        time.sleep(3)
        servers = wineservers(prefix.path)
        shares = share([loop.pid] + servers, args.seconds)
        return shares[loop.pid], sum(shares[s] for s in servers)
    finally:
        if loop:
            h.stop(loop)
        h.stop(game)


def main():
    shutil.rmtree(WORK, ignore_errors=True)
    WORK.mkdir(parents=True)
    prefix = h.Prefix(WORK / "prefix")
    try:
        tick = tick_bench(prefix)
        idle, linked, pid, servers = core_share(prefix)
        floor_program, floor_server = floor_share(prefix)
        least = [floor_share(prefix, steps) for steps in range(3)]
        baseline = core_share(prefix, Path(args.baseline).resolve(), "baseline") if args.baseline else None
    finally:
        prefix.kill()

    ratio = tick["tick_cpu_us"] / tick["bare_cpu_us"] if tick["bare_cpu_us"] else float("nan")
    wall_ratio = tick["tick_wall_us"] / tick["bare_wall_us"] if tick["bare_wall_us"] else float("nan")
    print("linked tick against the stand-in game, %d ticks; per tick %d game reads, %d window finds, %d process "
          "opens, %d other calls on the game; the floor makes %d reads and one find:"
          % (tick["ticks"], tick["reads_per_tick"], tick["finds_per_tick"], tick["opens_per_tick"],
             tick["other_calls_per_tick"], tick["floor_reads"]))
    print("  tick:       %8.1f us CPU  %8.1f us wall" % (tick["tick_cpu_us"], tick["tick_wall_us"]))
    print("  bare calls: %8.1f us CPU  %8.1f us wall" % (tick["bare_cpu_us"], tick["bare_wall_us"]))
    print("  floor:      %8.1f us CPU  %8.1f us wall" % (tick["floor_cpu_us"], tick["floor_wall_us"]))
    print("  ratio:      %8.2f x CPU   %8.2f x wall   (tick against bare calls; goal: within 1.2x)"
          % (ratio, wall_ratio))
    server_idle = sum(idle[s] for s in servers)
    server_linked = sum(linked[s] for s in servers)
    print("share of one core over %.0f s (program + wineserver = together):" % args.seconds)
    print("  idle:                      %5.2f%% + %5.2f%% = %5.2f%%"
          % (idle[pid] * 100, server_idle * 100, (idle[pid] + server_idle) * 100))
    print("  linked, fight, overlay on: %5.2f%% + %5.2f%% = %5.2f%%   (goal: under 4%%)"
          % (linked[pid] * 100, server_linked * 100, (linked[pid] + server_linked) * 100))
    print("  floor on a 1 ms timer:     %5.2f%% + %5.2f%% = %5.2f%%"
          % (floor_program * 100, floor_server * 100, (floor_program + floor_server) * 100))
    print("what any link pays on a 1 ms timer, however it reads:")
    for (program, server), what in zip(least, ("the timer alone", "timer + window found",
                                               "timer + found + one read")):
        print("  %-26s %5.2f%% + %5.2f%% = %5.2f%%" % (what + ":", program * 100, server * 100, (program + server) * 100))
    if baseline:
        b_idle, b_linked, b_pid, b_servers = baseline
        for what, shares in (("baseline idle:", b_idle), ("baseline linked, ...:", b_linked)):
            server = sum(shares[s] for s in b_servers)
            print("  %-26s %5.2f%% + %5.2f%% = %5.2f%%" % (what, shares[b_pid] * 100, server * 100,
                                                         (shares[b_pid] + server) * 100))


main()
