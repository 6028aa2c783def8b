#!/usr/bin/env python3
"""Typing benchmark (not a test): how long the user waits for his own line while peers
flood the copy, as he feels it: from pressing Enter (xdotool) until the echo is drawn in
the chat view, a moment the copy records inside the Wine session. Goal: under 100 ms.

Two floods, each from raw peers in a network namespace of their own:
- a storm of connections that open, write one line and close, as fast as the peer can
  (every one makes two notices and a line);
- --flood one-line messages from one stranger on one connection (default 100,000); then
  the copy's memory (goal: under 500 MB) and the echo of a line typed right after.

Usage: bench/typing_in_storm.py [--storm SECONDS] [--flood N] [--presses N] [--build DIR]
Needs root. Runs under xvfb-run by itself when there is no display.
"""
import argparse
import statistics
import subprocess
import sys
import time
from pathlib import Path

import bench_setup
from trace_file import set_trace

parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
parser.add_argument("--storm", type=float, default=30.0, help="seconds the storm lasts")
parser.add_argument("--flood", type=int, default=100000)
parser.add_argument("--presses", type=int, default=10, help="Enter presses during the storm")
args, h = bench_setup.parse(parser)

PORT = 64999
WORK = h.E2E_DIR / "bench-typing"
STORM = bench_setup.REPO / "tests" / "e2e" / "storm.py"
MESSAGE_BOX = (16 + 60, 431 + 8)


def memory_kb(linux_pid):
    for line in Path("/proc/%d/status" % linux_pid).read_text().splitlines():
        if line.startswith("VmRSS:"):
            return int(line.split()[1])
    return 0


def echo_delay(trace, text):
    """Types `text`, presses Enter and returns ms until its echo is drawn."""
    h.type_text(text, delay_ms=5)
    time.sleep(0.2)
    trace.new_entries()  # what came before the press
    pressed = time.time()
    h.press_keys("Return")
    shown = trace.wait_for(lambda what: what.endswith("Me: " + text), timeout=120)
    return (shown - pressed) * 1000


def main():
    pair, prefix, trace = bench_setup.isolated_copy(h, WORK, "the copy needs a network namespace of its own")
    storm_delays, flood_delay, flood_memory, made = [], None, None, 0
    try:
        set_trace(trace)
        app = h.App(WORK / "copy", prefix, config=h.config_bytes({21: "0", 22: "0"}))
        app.start()
        main_window = app.wait_main()
        prefix.probe("setforeground", main_window)
        time.sleep(0.5)
        h.click(prefix, main_window, *MESSAGE_BOX)
        h.press_keys("End", *["BackSpace"] * 30)
        quiet = echo_delay(trace, "no storm yet")

        storm = subprocess.Popen(["ip", "netns", "exec", pair.ns_b, sys.executable, str(STORM), pair.ADDR_A,
                                  str(PORT), str(args.storm), "storm line "], stdout=subprocess.PIPE, text=True)
        time.sleep(2.0)
        for i in range(args.presses):
            storm_delays.append(echo_delay(trace, "typed in a storm %d" % i))
            time.sleep(0.5)
        still = storm.poll() is None
        made = int(storm.communicate(timeout=args.storm + 60)[0])

        if args.flood:
            peer = h.Peer(pair.ns_b)
            conn = peer.connect(pair.ADDR_A, PORT)
            for start in range(0, args.flood, 1000):
                peer.send(conn, b"".join(b"flood line %d;" % i for i in range(start, min(args.flood, start + 1000))))
                time.sleep(0.001)
            time.sleep(2.0)
            flood_delay = echo_delay(trace, "after the flood")
            flood_memory = memory_kb(app.proc.pid)
            peer.close(conn)
            peer.stop()
    finally:
        prefix.kill()
        pair.remove()

    print("From Enter to the echo drawn in the chat view (ms; goal 100)")
    print("    no storm                          %8.1f" % quiet)
    print("    during a storm of %d connections in %.0f s: median %.1f, worst %.1f %s" % (
        made, args.storm, statistics.median(storm_delays), max(storm_delays),
        "(goal: met)" if max(storm_delays) < 100 else "(goal: missed)"))
    print("        %s%s" % (" ".join("%.1f" % d for d in storm_delays), "" if still else
                             "  (the storm had ended before the last press)"))
    if flood_delay is not None:
        print("    after %d one-line messages from one stranger: %.1f; memory then %d KB %s" % (
            args.flood, flood_delay, flood_memory, "(goal 500 MB: met)" if flood_memory < 500 * 1024
            else "(goal 500 MB: missed)"))


if __name__ == "__main__":
    main()
