"""Networks of the end-to-end tests: network namespaces (root only) and a raw TCP peer.

A namespace name is "pvx<pid>-<n>" plus a letter, <pid> being the test script's process;
tests remove what they make, at exit too, and a later run removes what a killed script
left behind. Standard library only.
"""
import atexit
import json
import os
import re
import subprocess
import sys
import unittest
from pathlib import Path

_live_netns = set()  # every namespace made and not yet removed


@atexit.register
def _last_cleanup():
    _remove_netns(list(_live_netns))


_netns_counter = 0


def _ip(*args):
    done = subprocess.run(["ip", *args], capture_output=True, text=True, timeout=30, check=False)
    if done.returncode != 0:
        raise AssertionError("ip %s: %s" % (" ".join(args), done.stderr.strip()))


def _new_tag():
    # At most "pvx" + 7 digits + "-" + 2 digits + "va": 15 characters, the most a
    # network interface name may have.
    global _netns_counter
    _netns_counter += 1
    return "pvx%d-%d" % (os.getpid(), _netns_counter)


def _remove_stale_netns():
    """Removes namespaces that a test script killed outright left behind."""
    listing = subprocess.run(["ip", "netns", "list"], capture_output=True, text=True, check=False).stdout
    for name in (line.split()[0] for line in listing.splitlines() if line.strip()):
        match = re.fullmatch(r"pvx(\d+)-\d+[a-z]", name)
        if match and not Path("/proc", match.group(1)).exists():
            subprocess.run(["ip", "netns", "del", name], stderr=subprocess.DEVNULL, check=False)


def _add_netns(name):
    _ip("netns", "add", name)
    _live_netns.add(name)
    _ip("-n", name, "link", "set", "lo", "up")


def _remove_netns(names):
    for name in names:
        if name in _live_netns:
            subprocess.run(["ip", "netns", "del", name], stderr=subprocess.DEVNULL, check=False)
            _live_netns.discard(name)


def can_make_netns():
    return os.geteuid() == 0


if can_make_netns():
    _remove_stale_netns()


class IsolatedNet:
    """A network namespace with nothing but loopback. A copy inside listens on its port
    and connects without meeting other programs of the machine (a copy of another test
    on the same port, a proxy that answers every address)."""

    def __init__(self):
        self.ns = _new_tag() + "i"
        try:
            _add_netns(self.ns)
        except BaseException:
            self.remove()
            raise

    def remove(self):
        _remove_netns([self.ns])


class NetPair:
    """Two network namespaces joined by a veth pair: `ns_a` holds ADDR_A, `ns_b` ADDR_B.
    A copy run inside one reaches the other only over the pair; both keep using the same
    X display (X is reached over a unix socket, which does not care for namespaces)."""

    ADDR_A, ADDR_B = "10.213.0.1", "10.213.0.2"

    def __init__(self):
        if not can_make_netns():
            raise unittest.SkipTest("network namespaces need root; this test runs two copies "
                                    "in namespaces of their own")
        tag = _new_tag()
        self.ns_a, self.ns_b = tag + "a", tag + "b"
        veth_a, veth_b = tag + "va", tag + "vb"
        try:
            _add_netns(self.ns_a)
            _add_netns(self.ns_b)
            _ip("link", "add", veth_a, "type", "veth", "peer", "name", veth_b)
            for ns, veth, addr in ((self.ns_a, veth_a, self.ADDR_A), (self.ns_b, veth_b, self.ADDR_B)):
                _ip("link", "set", veth, "netns", ns)
                _ip("-n", ns, "addr", "add", addr + "/24", "dev", veth)
                _ip("-n", ns, "link", "set", veth, "up")
        except BaseException:
            self.remove()
            subprocess.run(["ip", "link", "del", veth_a], stderr=subprocess.DEVNULL, check=False)
            raise

    def remove(self):
        """Removes both namespaces (and so the veth pair). Safe to call twice."""
        _remove_netns([self.ns_a, self.ns_b])


class Peer:
    """A raw TCP peer (tests/e2e/peer.py) speaking bytes, optionally inside a namespace.
    Connections are numbered; data goes in and out as bytes."""

    def __init__(self, netns=None):
        command = [sys.executable, str(Path(__file__).with_name("peer.py"))]
        if netns:
            command = ["ip", "netns", "exec", netns] + command
        self.proc = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def _call(self, **request):
        self.proc.stdin.write(json.dumps(request) + "\n")
        self.proc.stdin.flush()
        line = self.proc.stdout.readline()
        if not line:
            raise AssertionError("the TCP peer helper ended")
        reply = json.loads(line)
        if "error" in reply:
            raise AssertionError("TCP peer: %s %s" % (request.get("op"), reply["error"]))
        return reply

    def listen(self, port, host="0.0.0.0"):
        self._call(op="listen", host=host, port=port)

    def accept(self, timeout=10.0):
        """Waits for an incoming connection: (id, remote address)."""
        reply = self._call(op="accept", timeout=timeout)
        return reply["id"], reply["addr"]

    def connect(self, host, port, timeout=10.0, source=None):
        """Connects from `source` (a local address of the peer's namespace) when given."""
        return self._call(op="connect", host=host, port=port, timeout=timeout, source=source)["id"]

    def send(self, conn, data):
        self._call(op="send", id=conn, data=bytes(data).hex())

    def recv(self, conn, timeout=10.0, quiet=0.3):
        """Bytes that arrive within `timeout`, read until `quiet` s pass without more;
        returns (data, closed by the other side)."""
        reply = self._call(op="recv", id=conn, timeout=timeout, quiet=quiet)
        return bytes.fromhex(reply["data"]), reply["closed"]

    def close(self, conn):
        self._call(op="close", id=conn)

    def resets(self, host, port, count, source=None):
        """Connects `count` times and closes each connection at once with a reset."""
        self._call(op="resets", host=host, port=port, count=count, source=source)

    def flood(self, conn):
        """Starts sending bytes on the connection, as fast as the other side takes them."""
        self._call(op="flood", id=conn)

    def flood_stop(self, conn):
        """Stops the flood: (bytes sent, whether it was still running)."""
        reply = self._call(op="flood_stop", id=conn)
        return reply["sent"], reply["running"]

    def stop(self):
        try:
            self.proc.stdin.close()
            self.proc.wait(timeout=10)
        except (OSError, subprocess.TimeoutExpired):
            self.proc.kill()
            self.proc.wait()
        self.proc.stdout.close()
