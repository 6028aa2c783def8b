"""One real copy against raw TCP peers: the receive filter as strangers, friends and chat
partners meet it, the bytes the copy writes on the wire, and input no copy of the
program would send (silent connections, a long message in one go, NUL and high bytes, a
storm of connections). The copy runs at 10.213.0.1; the peers speak from 10.213.0.2
(Bob, a friend whom the user puts into the chat list), 10.213.0.3 (Carl, a friend) and
10.213.0.4 (a stranger), all addresses of the other end of one veth pair."""
import datetime
import os
import random
import subprocess
import time

import harness as h
from test_chat import PORT, Copy, chat_config, chat_log, close_copy, untimed

BOB, CARL, STRANGER = "10.213.0.2", "10.213.0.3", "10.213.0.4"
FRIENDS = [("Bob", BOB, "00FF00"), ("Carl", CARL, "0080FF")]
NAMES = {BOB: "Bob", CARL: "Carl", STRANGER: STRANGER}
RECEIVE_MODE_LINE = 18


def add_address(netns, address):
    """Gives the namespace's veth end one more address of the pair's network."""
    links = subprocess.run(["ip", "-n", netns, "-o", "link", "show", "type", "veth"], capture_output=True,
                           text=True, check=True).stdout
    veth = links.split(":")[1].strip().split("@")[0]
    subprocess.run(["ip", "-n", netns, "addr", "add", address + "/24", "dev", veth], check=True)


def code_page():
    """Python's codec for the system code page that Wine takes from the locale."""
    locale = os.environ.get("LC_ALL") or os.environ.get("LC_CTYPE") or os.environ.get("LANG") or ""
    return "cp1251" if locale.startswith(("ru", "uk", "be", "bg")) else "cp1252"


def from_code_page(data):
    """8-bit text of the system code page as Unicode; bytes that the code page leaves
    undefined stand for the control characters of the same number, as on Windows."""
    codec = code_page()
    return "".join(bytes([b]).decode(codec, errors="ignore") or chr(b) for b in data)


class PeersTest(h.E2ETestCase):

    def setUp(self):
        super().setUp()
        self.started = datetime.datetime.now()
        self.pair = self.make_netpair()
        for address in (CARL, STRANGER):
            add_address(self.pair.ns_b, address)
        self.peer = self.make_peer(self.pair.ns_b)
        # The chat partners' end: the copy connects to it to write its lines.
        self.peer.listen(PORT)

    def start_copy(self, name, receive_mode=2):
        app = self.make_app(name, netns=self.pair.ns_a,
                            config=chat_config("Me", FRIENDS, {RECEIVE_MODE_LINE: str(receive_mode)}))
        app.start()
        return Copy(app)

    def visit(self, copy, address, *messages, expect):
        """A peer at `address` connects, writes each message (waiting for the copy to take
        it in), and closes; waits for the copy's disconnect notice and checks that the
        log buffer grew by exactly `expect` (a list of lines, stamps as "[T] ")."""
        before = len(copy.log_lines())
        conn = self.peer.connect(self.pair.ADDR_A, PORT, source=address)
        copy.wait_log_count(before + 1)
        for message in messages:
            self.peer.send(conn, message)
            time.sleep(0.5)
        self.peer.close(conn)
        copy.wait_log_count(before + len(expect))
        time.sleep(0.5)
        self.assertEqual(untimed(copy.log_lines()[before:], self.started), expect)

    def test_receive_filter_by_mode(self):
        # Who connects and writes, and which lines each mode shows: every visitor's
        # notices are shown whatever the mode.
        passes = {0: {BOB}, 1: {BOB, CARL}, 2: {BOB, CARL, STRANGER}}
        for mode in (0, 1, 2):
            with self.subTest(receive_mode=mode):
                copy = self.start_copy("mode%d" % mode, mode)
                copy.put_into_slot(0, "Bob [%s]" % BOB)
                to_bob, _ = self.peer.accept()
                expected = []
                for address in (BOB, CARL, STRANGER):
                    name = NAMES[address]
                    lines = ["%s %s" % (name, "join you!" if address == BOB else "wanna chat!")]
                    if address in passes[mode]:
                        lines.append("[T] %s: line from %s" % (name, name))
                    lines.append("%s disconnected." % name)
                    self.visit(copy, address, b"line from " + name.encode(), expect=lines)
                    expected += lines

                if mode == 0:
                    # Carl, dropped so far, is put into the chat list: now his lines show.
                    copy.put_into_slot(1, "Carl [%s]" % CARL)
                    to_carl, _ = self.peer.accept()
                    lines = ["Carl join you!", "[T] Carl: now as a partner", "Carl disconnected."]
                    self.visit(copy, CARL, b"now as a partner", expect=lines)
                    expected += lines
                    # A line typed by the user goes out on both partners' connections as
                    # its bare bytes; the box took 60 of the 65 keys.
                    typed = "".join(chr(ord("a") + i % 26) for i in range(65))
                    copy.say(typed, expect=typed[:60])
                    expected.append("[T] Me: " + typed[:60])
                    for conn in (to_bob, to_carl):
                        self.assertEqual(self.peer.recv(conn, quiet=1.0), (typed[:60].encode(), False))

                self.assertTrue(copy.answers())
                self.assertEqual(untimed(copy.log_lines(), self.started), expected)
                closed = close_copy(self, copy)
                self.assertEqual(untimed(chat_log(self, copy.app, closed), self.started), expected)

    def test_bad_input_neither_crashes_nor_hangs_and_every_line_is_logged(self):
        copy = self.start_copy("copy")
        expected = []

        # A peer that connects, says nothing and goes.
        lines = ["%s wanna chat!" % STRANGER, "%s disconnected." % STRANGER]
        self.visit(copy, STRANGER, expect=lines)
        expected += lines

        # Hundreds of quick connects and disconnects. Each gives its two notices; a
        # notice equal to the line before it is dropped, so however the events
        # interleave the log alternates between the two and ends with the last close.
        before = len(copy.log_lines())
        for _ in range(300):
            self.peer.close(self.peer.connect(self.pair.ADDR_A, PORT, source=STRANGER))
        settled = self.settled_log(copy, before, "%s disconnected." % STRANGER)
        storm = untimed(settled[before:], self.started)
        alternating = [lines[i % 2] for i in range(len(storm))]
        self.assertGreaterEqual(len(storm), 2)
        self.assertEqual(storm, alternating)
        self.assertEqual(len(storm) % 2, 0)
        expected += storm
        self.assertTrue(copy.answers(), "the copy stopped answering after the storm")

        # NUL bytes show as blanks: the line goes on behind them and ends where the
        # message ends, so the notice after it stays a line of its own.
        before = len(copy.log_lines())
        conn = self.peer.connect(self.pair.ADDR_A, PORT, source=STRANGER)
        copy.wait_log_count(before + 1)
        self.peer.send(conn, b"before\x00after")
        time.sleep(0.5)
        self.peer.close(conn)
        copy.wait_log(lambda ls: ls[-1].endswith(b"disconnected."), what="the close after the NUL message")
        nul_lines = untimed(copy.log_lines()[before:], self.started)
        with self.subTest("a message with NUL bytes"):
            self.assertEqual(len(nul_lines), 3, nul_lines)
            self.assertEqual(nul_lines[1], "[T] %s: before after" % STRANGER)
            self.assertEqual(nul_lines[2], "%s disconnected." % STRANGER)
        expected += nul_lines

        # A long message in one go: the copy takes it in reads of bounded size, each a
        # line; the lines put together are the whole message. (128 KB: Wine's
        # rich edit takes minutes to lay out a megabyte, during which the copy answers
        # but the window probe's text reads time out.)
        big = bytes(random.Random(7).choice(b"abcdefghijklmnopqrstuvwxyz 0123456789.,!?") for _ in range(1 << 17))
        before = len(copy.log_lines())
        conn = self.peer.connect(self.pair.ADDR_A, PORT, source=STRANGER)
        copy.wait_log_count(before + 1)
        self.peer.send(conn, big)
        self.peer.close(conn)
        settled = self.settled_log(copy, before, "%s disconnected." % STRANGER, timeout=180)
        big_lines = untimed(settled[before:], self.started)
        self.assertEqual(big_lines[0], "%s wanna chat!" % STRANGER)
        self.assertEqual(big_lines[-1], "%s disconnected." % STRANGER)
        prefix = "[T] %s: " % STRANGER
        pieces = big_lines[1:-1]
        self.assertTrue(pieces and all(p.startswith(prefix) for p in pieces), [p[:60] for p in pieces])
        self.assertEqual("".join(p[len(prefix):] for p in pieces).encode("latin-1"), big)
        expected += big_lines
        self.assertTrue(copy.answers(), "the copy stopped answering after the long message")

        # A friend still gets through afterwards.
        lines = ["Bob wanna chat!", "[T] Bob: still here?", "Bob disconnected."]
        self.visit(copy, BOB, b"still here?", expect=lines)
        expected += lines

        logged = copy.log_lines()
        self.assertEqual(untimed(logged, self.started), expected)
        closed = close_copy(self, copy)
        in_file = chat_log(self, copy.app, closed)
        # The file is the log buffer in UTF-8, line for line.
        self.assertEqual([line.decode("utf-8") for line in in_file], [from_code_page(line) for line in logged])

    def test_every_byte_above_127_is_logged_as_it_came(self):
        copy = self.start_copy("copy")
        high = bytes(range(0x80, 0x100)) + b" end"
        expected = ["%s wanna chat!" % STRANGER, "[T] %s: %s" % (STRANGER, high.decode("latin-1")),
                    "%s disconnected." % STRANGER]
        self.visit(copy, STRANGER, high, expect=expected)
        self.assertTrue(copy.answers())
        logged = copy.log_lines()
        closed = close_copy(self, copy)
        # The file holds the same text in UTF-8.
        self.assertEqual([line.decode("utf-8") for line in chat_log(self, copy.app, closed)],
                         [from_code_page(line) for line in logged])

    def settled_log(self, copy, before, last, timeout=30.0):
        """Waits until the log buffer's last line is `last` and it has stopped growing."""
        seen = {"lines": None, "since": time.monotonic()}

        def settled():
            lines = copy.log_lines()
            if lines != seen["lines"]:
                seen.update(lines=lines, since=time.monotonic())
                return None
            done = len(lines) > before and lines[-1] == last.encode()
            return lines if done and time.monotonic() - seen["since"] >= 2.0 else None

        lines = h.wait_until(settled, timeout, 0.3)
        if lines is None:
            raise AssertionError("the log buffer did not settle on %r within %.0f s; it ends:\n%s"
                                 % (last, timeout, b"\n".join(copy.log_lines()[-5:])[:2000].decode("latin-1")))
        return lines


if __name__ == "__main__":
    h.main()
