#!/usr/bin/env python3
"""Receive benchmark (not a test): what a received line costs palaverix.exe, against a
minimal WinSock receiver (tools/minimal_receiver) that only counts the bytes, under the
same Wine. Both receivers record, inside the Wine session, the moment they have taken in
(palaverix: drawn in the chat view) the last byte; the benchmark reads that moment, so
no polling delay enters the figures.

1. One line per read: a raw peer writes one line and waits until it is shown before the
   next. The cost of a line is the time from its write to its drawing in the chat view;
   medians at 0, 10,000, 20,000 and 50,000 lines held (goal: under 1 ms, flat). Memory
   per held line from the copy's resident memory (goal: under 5 KB).
2. A burst of --burst lines of 40 bytes written back to back: lines per second from the
   first byte written until the last is drawn (goal: at least 20,000), and the log buffer
   holds all of them.

Usage: bench/chat_receive.py [--held N] [--burst N] [--build DIR]
DIR is a Windows build folder (default $PALAVERIX_BIN, else build/win64). Needs root
(the receivers live in a network namespace of their own). Runs under xvfb-run by
itself when there is no display.
"""
import argparse
import ctypes
import os
import socket
import statistics
import subprocess
import time
from pathlib import Path

import bench_setup
from trace_file import set_trace

parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
parser.add_argument("--held", type=int, default=50000, help="lines held at the last cost figure")
parser.add_argument("--burst", type=int, default=50000)
args, h = bench_setup.parse(parser)

PORT = 64999
LINE = b"the quick brown fox jumps over the dog\r\n"  # 40 bytes
WM_GETTEXTLENGTH = 0x000E
WORK = h.E2E_DIR / "bench-chat-receive"
SAMPLES = 200  # lines per cost figure
LIBC = ctypes.CDLL(None, use_errno=True)
CLONE_NEWNET = 0x40000000


def connect_from(netns, host):
    """A TCP connection made from inside the peer's namespace, written from here without
    a helper in between."""
    own = os.open("/proc/self/ns/net", os.O_RDONLY)
    target = os.open("/run/netns/" + netns, os.O_RDONLY)
    try:
        if LIBC.setns(target, CLONE_NEWNET) != 0:
            raise SystemExit("setns failed: %d" % ctypes.get_errno())
        try:
            sock = socket.create_connection((host, PORT), timeout=10)
        finally:
            LIBC.setns(own, CLONE_NEWNET)
    finally:
        os.close(own)
        os.close(target)
    sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
    return sock


def memory_kb(linux_pid, field="VmRSS"):
    for line in Path("/proc/%d/status" % linux_pid).read_text().splitlines():
        if line.startswith(field + ":"):
            return int(line.split()[1])
    return 0


def minimal_figures(prefix, netns, address):
    proc = subprocess.Popen(prefix.command(h.tool("minimal_receiver"), PORT), env=prefix.env(),
                            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        hwnd = prefix.wait("MinimalReceiver", None, 60, visible=True)
        if hwnd is None:
            raise SystemExit("the minimal receiver did not start")

        def received_at(count):
            """Polls the title until it reports `count` bytes; the moment it took them in."""
            while True:
                title = prefix.info(hwnd)["title"].split()
                if int(title[1]) >= count:
                    return float(title[3])
                time.sleep(0.01)

        sock = connect_from(netns, address)
        time.sleep(0.5)
        total = 0
        costs = []
        for _ in range(20):  # few: the title is read by a probe process each time
            sent = time.time()
            sock.sendall(LINE)
            total += len(LINE)
            costs.append((received_at(total) - sent) * 1000)
        started = time.time()
        sock.sendall(LINE * args.burst)
        total += len(LINE) * args.burst
        rate = args.burst / (received_at(total) - started)
        sock.close()
        prefix.post(hwnd, h.WM_CLOSE)
        proc.wait(timeout=30)
        return statistics.median(costs), rate
    finally:
        h.stop(proc)


def palaverix_figures(app, trace, netns, address, linux_pid):
    sock = connect_from(netns, address)
    trace.wait_for(lambda what: what.endswith("wanna chat!"))
    figures = {}
    marks = sorted({m for m in (0, 10000, 20000, args.held) if m <= args.held})
    memory = {}
    costs = []
    for i in range(args.held + SAMPLES):
        if i in marks:
            memory[i] = memory_kb(linux_pid)
        tag = "line %d end" % i
        sent = time.time()
        sock.sendall(tag.encode())
        shown = trace.wait_for(lambda what: what.endswith(tag))
        costs.append((shown - sent) * 1000)
    for mark in marks:
        figures[mark] = statistics.median(costs[mark:mark + SAMPLES])
    per_line_kb = (memory[args.held] - memory[0]) / args.held if args.held else 0

    log_buffer = next(c["hwnd"] for c in app.prefix.children(app.main) if c["class"] == "PalaverixLogBuffer")
    before = int(app.prefix.send(log_buffer, WM_GETTEXTLENGTH))
    started = time.time()
    sock.sendall(LINE * (args.burst - 1) + b"burst end")
    shown = trace.wait_for(lambda what: what.rstrip().endswith("burst end"), timeout=600)
    rate = args.burst / (shown - started)
    grown = int(app.prefix.send(log_buffer, WM_GETTEXTLENGTH)) - before
    sock.close()
    return figures, per_line_kb, rate, grown


def main():
    pair, prefix, trace = bench_setup.isolated_copy(h, WORK, "the receivers need a network namespace of their own")
    try:
        keeper, _ = prefix.make_window("bench keeps the Wine session warm", lifetime=3600)
        minimal_cost, minimal_rate = minimal_figures(prefix, pair.ns_b, pair.ADDR_A)

        set_trace(trace)
        app = h.App(WORK / "copy", prefix, config=h.config_bytes({21: "0", 22: "0"}))
        app.start()
        app.wait_main()
        costs, per_line_kb, rate, grown = palaverix_figures(app, trace, pair.ns_b, pair.ADDR_A, app.proc.pid)
        peak = memory_kb(app.proc.pid, "VmHWM")
        h.stop(keeper)
    finally:
        prefix.kill()
        pair.remove()

    print("One line per read, from its write to its drawing in the chat view (median ms of %d lines)" % SAMPLES)
    print("    minimal_receiver (taken in)   %8.3f" % minimal_cost)
    for held, cost in costs.items():
        print("    palaverix, %6d lines held  %8.3f %s" % (held, cost, "(goal 1: met)" if cost < 1 else "(goal 1: missed)"))
    print("palaverix memory per held line: %.2f KB %s" % (per_line_kb, "(goal 5: met)" if per_line_kb < 5
                                                         else "(goal 5: missed)"))
    print("A burst of %d lines of %d bytes on one connection (lines per second)" % (args.burst, len(LINE)))
    print("    minimal_receiver %10.0f" % minimal_rate)
    print("    palaverix        %10.0f %s" % (rate, "(goal 20000: met)" if rate >= 20000 else "(goal 20000: missed)"))
    print("    log buffer grew by %d bytes for %d bytes sent (it holds every line: %s)" % (
        grown, len(LINE) * args.burst, "yes" if grown >= len(LINE) * (args.burst - 1) else "NO"))
    print("palaverix peak memory (VmHWM): %d KB" % peak)


if __name__ == "__main__":
    main()
