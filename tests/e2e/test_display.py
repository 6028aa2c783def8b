"""What the user sees while peers flood the copy: a line typed during a storm of
connections and lines is echoed at once, and the overlay's main box keeps its row limit
when the lines it takes wrap; and the chat view's text, selected with the mouse, is
copied with Ctrl+C. The copy runs at 10.213.0.1; raw peers speak from 10.213.0.2."""
import subprocess
import sys
import time
from pathlib import Path

import harness as h
from test_chat import MESSAGE_BOX, PLACEHOLDER, PORT, Copy, chat_config

EM_GETLINECOUNT = 0x00BA
OVERLAY_LINES_LINE = 23
SHOW_TIME_LINE = 16
STORM = Path(__file__).with_name("storm.py")


class DisplayTest(h.E2ETestCase):

    def setUp(self):
        super().setUp()
        self.pair = self.make_netpair()

    def start_copy(self, values=None):
        app = self.make_app("copy", netns=self.pair.ns_a, config=chat_config("Me", [], values))
        app.start()
        return Copy(app)

    def storm(self, seconds, line=""):
        """Starts a storm of connections (each writing `line` and a number, if given)."""
        proc = subprocess.Popen(["ip", "netns", "exec", self.pair.ns_b, sys.executable, str(STORM),
                                 self.pair.ADDR_A, str(PORT), str(seconds), line],
                                stdout=subprocess.PIPE, text=True)
        self.addCleanup(h.stop, proc)
        return proc

    def test_a_line_typed_during_a_storm_is_echoed_at_once(self):
        copy = self.start_copy()
        copy.front()
        h.click(copy.prefix, copy.main, *MESSAGE_BOX)
        h.press_keys("End", *["BackSpace"] * len(PLACEHOLDER))  # the hint, where it is still there
        # Long enough to outlast the typing below; not so long that the thousands of
        # connections still waiting to be closed reach the Wine server's limit on open
        # files, which then starts no further process (the window probe included).
        storm = self.storm(8, "flood ")
        # The storm is in full swing: notices and lines pour in.
        if not h.wait_until(lambda: len(copy.log_lines()) > 200, 15):
            raise AssertionError("the storm did not reach the copy")
        h.type_text("typed in a storm")
        pressed = time.monotonic()
        h.press_keys("Return")
        echoed = h.wait_until(lambda: any(line.endswith(b"Me: typed in a storm") for line in copy.view_lines()),
                              10, 0.05)
        delay = time.monotonic() - pressed
        self.assertIsNone(storm.poll(), "the storm ended before the echo; it proves nothing")
        self.assertTrue(echoed, "the typed line was not echoed within 10 s")
        # Generous: the benchmark holds the exact figure (goal 0.1 s). Before, a storm
        # kept the keys waiting for as long as it lasted.
        self.assertLess(delay, 3.0)
        made = int(storm.communicate(timeout=60)[0])
        self.assertGreater(made, 500)
        self.assertTrue(copy.answers(), "the copy stopped answering after the storm")

    def test_the_overlay_box_keeps_its_row_limit_when_lines_wrap(self):
        copy = self.start_copy({OVERLAY_LINES_LINE: "20"})
        peer = self.make_peer(self.pair.ns_b)
        conn = peer.connect(self.pair.ADDR_A, PORT)
        copy.wait_log_count(1)
        long_text = b"a line long enough to wrap into two rows of the overlay's main box, number "
        for i in range(250):
            peer.send(conn, long_text + str(i).encode())
            time.sleep(0.01)  # one message per read
        copy.wait_log(lambda ls: ls[-1].endswith(b"number 249"), 30, "the last long line")
        overlay = copy.prefix.find("TForm4", "Palaverix Overlay")
        boxes = [c for c in copy.prefix.children(overlay) if c["class"] == "PalaverixLineView"]
        main_box = max(boxes, key=lambda c: c["rect"][3] - c["rect"][1])  # the strip is the low one
        rows = int(copy.prefix.send(main_box["hwnd"], EM_GETLINECOUNT))
        lines = [line for line in main_box["text"].split("\r\n") if line]
        self.assertLessEqual(rows, 20)
        self.assertGreaterEqual(rows, 19)
        self.assertLess(len(lines), rows, "the lines wrap: fewer lines than rows")
        self.assertTrue(lines[-1].endswith("number 249"), lines[-1])
        peer.close(conn)

    def test_text_selected_in_the_chat_view_is_copied_with_ctrl_c(self):
        copy = self.start_copy({SHOW_TIME_LINE: "0"})
        copy.say("first words here")
        copy.say("second line")
        if not h.wait_until(lambda: copy.view_lines() == [b"Me: first words here", b"Me: second line"], 5):
            raise AssertionError("the chat view holds %r" % copy.view_lines())
        ox, oy = copy.prefix.info(copy.chat_view)["origin"]
        # From the start of the first row down past the last line: all of it, the last
        # line's break too, as a text box gives it.
        subprocess.run(["xdotool", "mousemove", str(ox + 2), str(oy + 4), "mousedown", "1",
                        "mousemove", str(ox + 150), str(oy + 40), "mousemove", str(ox + 250), str(oy + 90),
                        "mouseup", "1"], check=True, timeout=30)
        h.press_keys("ctrl+c")
        everything = b"Me: first words here\r\nMe: second line\r\n"
        self.assertEqual(h.wait_until(lambda: copy.prefix.clipboard() == everything and everything, 5), everything,
                         copy.prefix.clipboard())
        # A double click takes a word; Ctrl+Insert copies too. It is made on the second
        # row, away from where the drag was pressed: a click there, so soon after that
        # press, would pair with it into a double click, and the next into a triple.
        h.click(copy.prefix, copy.chat_view, 3, 19, double=True)
        h.press_keys("ctrl+Insert")
        self.assertEqual(h.wait_until(lambda: copy.prefix.clipboard() == b"Me" and b"Me", 5), b"Me",
                         copy.prefix.clipboard())
        self.assertEqual(copy.view_lines(), [b"Me: first words here", b"Me: second line"], "the view is read-only")


if __name__ == "__main__":
    h.main()
