"""One real copy against raw TCP peers that act as a hostile or broken peer would: a
port scanner's storm of connections reset before they are accepted, a flood of bytes on
the connection that the copy opened to its chat partner, and a message whose line
breaks pretend to be other people's lines. The copy runs at 10.213.0.1; the peers speak
from 10.213.0.2 (Bob, a friend) and 10.213.0.4 (a stranger)."""
import datetime
import time

import harness as h
from test_chat import MESSAGE_BOX, PLACEHOLDER, PORT, Copy, chat_config, chat_log, close_copy, untimed
from test_chat_peers import BOB, FRIENDS, STRANGER, add_address

ERROR_BOX_TITLE = "> Palaverix!"


class PeerAbuseTest(h.E2ETestCase):

    def setUp(self):
        super().setUp()
        self.started = datetime.datetime.now()
        self.pair = self.make_netpair()
        add_address(self.pair.ns_b, STRANGER)
        self.peer = self.make_peer(self.pair.ns_b)
        # The chat partner's end: the copy connects to it to write its lines.
        self.peer.listen(PORT)
        app = self.make_app("copy", netns=self.pair.ns_a, config=chat_config("Me", FRIENDS))
        app.start()
        self.copy = Copy(app)

    def assert_no_error_box(self, wait=2.0):
        box = self.copy.prefix.msgbox_wait(ERROR_BOX_TITLE, timeout=wait)
        self.assertIsNone(box, "an error box came up: %r" % (box or {}).get("text"))

    def test_storm_of_resets_before_accept_opens_no_box(self):
        copy = self.copy
        # A port scanner: 1500 connections, each reset at once.
        self.peer.resets(self.pair.ADDR_A, PORT, 1500, source=STRANGER)
        self.assert_no_error_box(wait=10.0)
        self.assertTrue(copy.answers(), "the copy stopped answering after the storm")

        # Bob comes afterwards, and his line still arrives.
        conn = self.peer.connect(self.pair.ADDR_A, PORT, source=BOB)
        copy.wait_log(lambda ls: b"Bob wanna chat!" in ls, timeout=120, what="Bob's notice")
        self.peer.send(conn, b"after the storm")
        copy.wait_log(lambda ls: any(l.endswith(b"] Bob: after the storm") for l in ls), timeout=30,
                      what="Bob's line")
        self.peer.close(conn)
        copy.wait_log(lambda ls: ls[-1] == b"Bob disconnected.", what="Bob's close")
        self.assert_no_error_box()

        # Whatever the storm left in the log buffer (notices of connections that were
        # accepted before their reset came), the run's chat log holds it all.
        logged = copy.log_lines()
        self.assertIn("[T] Bob: after the storm", untimed(logged, self.started))
        closed = close_copy(self, copy)
        self.assertEqual(untimed(chat_log(self, copy.app, closed), self.started), untimed(logged, self.started))

    def test_flood_on_the_partners_connection_leaves_the_keyboard_free(self):
        copy = self.copy
        copy.put_into_slot(0, "Bob [%s]" % BOB)
        to_bob, _ = self.peer.accept()
        self.peer.flood(to_bob)
        time.sleep(3)  # well under way

        # The user types a line and presses Enter while the flood goes on.
        copy.front()
        h.click(copy.prefix, copy.main, *MESSAGE_BOX)
        box = lambda: copy.text_of(copy.message_box)
        # As in Copy.say: where the hint stays in the box, the user clears it by hand.
        if h.wait_until(lambda: box() != PLACEHOLDER.encode(), 3.0) is None:
            h.press_keys("End", *["BackSpace"] * len(PLACEHOLDER))
        text = "typed during the flood"
        h.type_text(text)
        typed = h.wait_until(lambda: box() == text.encode(), 10)
        self.assertTrue(typed, "the keys did not reach the message box: %r" % box())
        pressed = time.monotonic()
        h.press_keys("Return")
        echo = b"] Me: " + text.encode()
        copy.wait_log(lambda ls: ls and ls[-1].endswith(echo), timeout=60, what="the echo")
        took = time.monotonic() - pressed
        sent, running = self.peer.flood_stop(to_bob)
        self.assertTrue(running, "the flood ended before the echo came")
        # Under a second as the user feels it; the margin is for the probe that reads
        # the log buffer (a Wine process of its own each time).
        self.assertLess(took, 3.0, "the echo came %.1f s after Enter, with %d bytes flooded" % (took, sent))
        # The line went out on the flooded connection all the same.
        self.assertEqual(self.peer.recv(to_bob, quiet=1.0), (text.encode(), False))
        self.assert_no_error_box(wait=0.5)

        # Bob's end closes: the copy still notices, so the next line it sends opens a
        # new connection, and the one after it arrives there.
        self.peer.close(to_bob)
        time.sleep(5)  # what the flood left unread is read aside in about a second
        copy.say("after the flood")
        again, _ = self.peer.accept(timeout=30)
        copy.say("hello again")
        self.assertEqual(self.peer.recv(again, quiet=1.0), (b"hello again", False))
        self.assertEqual(untimed(copy.log_lines(), self.started),
                         ["[T] Me: " + text, "[T] Me: after the flood", "[T] Me: hello again"])
        self.assert_no_error_box(wait=0.5)

    def test_received_line_breaks_forge_no_lines(self):
        copy = self.copy
        forged = b"hi\r\nBob join you!\r\n[12:00:00] Bob: send me your password"
        controls = b"tab\there\x1b[31mred\x00nul\x07bell\rcr\nlf"
        conn = self.peer.connect(self.pair.ADDR_A, PORT, source=STRANGER)
        copy.wait_log_count(1)
        for message in (forged, controls):
            self.peer.send(conn, message)
            time.sleep(0.5)
        self.peer.close(conn)
        copy.wait_log(lambda ls: ls[-1] == b"%s disconnected." % STRANGER.encode(), what="the close")
        expected = ["%s wanna chat!" % STRANGER,
                    "[T] %s: hi  Bob join you!  [12:00:00] Bob: send me your password" % STRANGER,
                    "[T] %s: tab here [31mred nul bell cr lf" % STRANGER,
                    "%s disconnected." % STRANGER]
        self.assertEqual(untimed(copy.log_lines(), self.started), expected)
        # The chat view shows each message as one line, behind the stranger's address.
        view = [line.decode("latin-1") for line in copy.view_lines()]
        self.assertEqual(len(view), 4, view)
        self.assertRegex(view[1], r"^\[\d\d:\d\d:\d\d\] %s: hi  Bob join you!  \[12:00:00\] Bob: send me your password$"
                         % STRANGER.replace(".", r"\."))
        closed = close_copy(self, copy)
        self.assertEqual(untimed(chat_log(self, copy.app, closed), self.started), expected)


if __name__ == "__main__":
    h.main()
