"""Smoke test of the shipped 32-bit exe: one chat line each way with a raw TCP peer, and
the chat log (see smoke32.py for how and why these run). The copy runs at 10.213.0.1,
the peer "Bob" at 10.213.0.2, the two ends of a veth pair."""
import datetime

import harness as h
from smoke32 import CLOSE_TIMEOUT, START_TIMEOUT, Smoke32TestCase
from test_chat import PORT, Copy, chat_log, untimed
from test_chat_peers import from_code_page


class ChatSmokeTest(Smoke32TestCase):

    def test_one_line_each_way_with_a_raw_peer_and_the_chat_log(self):
        started = datetime.datetime.now()
        pair = self.make_netpair()
        peer = self.make_peer(pair.ns_b)
        peer.listen(PORT)
        # The file as the program writes it (the start-up smoke test checks that form).
        config = h.config_bytes({4: "Ann", 19: "2"}, friends=[("Bob", pair.ADDR_B, "00FF00")], written=True)
        app = self.make_app(netns=pair.ns_a, config=config)
        app.start()
        app.wait_main(START_TIMEOUT)
        copy = Copy(app)
        bob_row = "Bob [%s]" % pair.ADDR_B
        self.assertEqual(copy.prefix.items(copy.friend_list["hwnd"]), [bob_row])

        # Ann puts Bob into her chat list: her copy connects to him.
        copy.put_into_slot(0, bob_row)
        to_bob, _ = peer.accept(timeout=60)

        # Bob connects and writes a line with bytes above 127 (code page text).
        from_bob = peer.connect(pair.ADDR_A, PORT, timeout=60, source=pair.ADDR_B)
        copy.wait_log_count(1, timeout=60)
        peer.send(from_bob, b"hi ann \xe9t\xe9")
        expected = ["Bob join you!", "[T] Bob: hi ann \xe9t\xe9"]
        self.assertEqual(untimed(copy.wait_log_count(2, timeout=60), started), expected)

        # Ann answers: the bare bytes of her line go to Bob.
        copy.say("hi bob")
        self.assertEqual(peer.recv(to_bob, timeout=60, quiet=1.0), (b"hi bob", False))
        expected.append("[T] Ann: hi bob")
        self.assertEqual(untimed(copy.wait_log_count(3, timeout=60), started), expected)
        self.assertTrue(copy.answers())
        shown = copy.log_lines()

        # At closing the log is saved as UTF-8 text, and the configuration file is
        # written back as it was read.
        before = datetime.datetime.now()
        self.assertEqual(app.close(CLOSE_TIMEOUT), 0)
        logged = chat_log(self, app, (before, datetime.datetime.now()))
        self.assertEqual([line.decode("utf-8") for line in logged], [from_code_page(line) for line in shown])
        self.assertEqual(app.read("palaverixconfig.ini"), config)


if __name__ == "__main__":
    h.main(own_display=True)
