"""The message box as a new user meets it: the placeholder shows in the empty box, a
click into the box takes it away, the typed line goes to the chat partner exactly as
typed, and a click on the window's background brings the placeholder back. The copy runs
at 10.213.0.1; its partner Bob is a raw TCP peer at 10.213.0.2. What the user sees is
read from the screen: the box's text colours."""
import re
import subprocess
import time

import harness as h
from test_chat import MESSAGE_BOX, PLACEHOLDER, PORT, Copy, chat_config

BOB = "10.213.0.2"
BACKGROUND = (100, 40)     # the background picture, no control there
BOX_RECT = (16, 431, 353, 17)
HINT, EDITING, WHITE = "804536", "FF9B4F", "FFFFFF"  # $BBGGRR as seen on screen: RRGGBB below
EM_GETSEL, SC_MINIMIZE, SC_RESTORE = 0x00B0, 0xF020, 0xF120
PIXEL = re.compile(r"#([0-9A-Fa-f]{6})")


def on_screen(bgr):
    """A $BBGGRR colour of the program as the screen's #RRGGBB."""
    return bgr[4:6] + bgr[2:4] + bgr[0:2]


class MessageBoxTest(h.E2ETestCase):

    def box_colours(self, copy):
        """The colours of the message box's pixels on the screen, as RRGGBB texts."""
        ox, oy = copy.prefix.info(copy.main)["origin"]
        left, top, width, height = BOX_RECT
        shot = h.screenshot(self.dir / "screen.png")
        out = subprocess.run(["convert", str(shot), "-crop", "%dx%d+%d+%d" % (width, height, ox + left, oy + top),
                              "-format", "%c", "histogram:info:-"],
                             capture_output=True, text=True, check=True, timeout=60).stdout
        return {m.group(1).upper() for m in PIXEL.finditer(out)}

    def wait_colour(self, copy, bgr, present=True):
        wanted = on_screen(bgr)
        if h.wait_until(lambda: (wanted in self.box_colours(copy)) == present, 5) is None:
            raise AssertionError("the message box %s #%s; it shows %s" % ("lacks" if present else "still has",
                                                                           wanted, sorted(self.box_colours(copy))))

    def test_typed_line_reaches_the_partner_exactly_and_the_placeholder_comes_back(self):
        pair = self.make_netpair()
        peer = self.make_peer(pair.ns_b)
        peer.listen(PORT)
        app = self.make_app("box", netns=pair.ns_a, config=chat_config("Me", [("Bob", BOB, "00FF00")]))
        app.start()
        copy = Copy(app)
        box = lambda: copy.text_of(copy.message_box).decode("latin-1")
        copy.put_into_slot(0, "Bob [%s]" % BOB)
        conn, _ = peer.accept()

        self.assertEqual(box(), PLACEHOLDER)
        self.wait_colour(copy, HINT)

        # A click into the box empties it; the text typed is exactly what goes out.
        copy.front()
        h.click(copy.prefix, copy.main, *MESSAGE_BOX)
        if not h.wait_until(lambda: box() == "", 5):
            raise AssertionError("the placeholder stayed in the box: %r" % box())
        h.type_text("hi bob")
        if not h.wait_until(lambda: box() == "hi bob", 5):
            raise AssertionError("the box holds %r" % box())
        self.wait_colour(copy, EDITING)
        h.press_keys("Return")
        self.assertEqual(peer.recv(conn, quiet=1.0), (b"hi bob", False))
        self.assertEqual(box(), "")

        # A click on the background leaves the box: the placeholder shows again, in its
        # colour, and Enter pressed anywhere now sends nothing.
        h.click(copy.prefix, copy.main, *BACKGROUND)
        if not h.wait_until(lambda: box() == PLACEHOLDER, 5):
            raise AssertionError("the placeholder did not come back: %r" % box())
        self.wait_colour(copy, HINT)
        self.wait_colour(copy, EDITING, present=False)
        h.press_keys("Return")
        time.sleep(0.5)
        self.assertEqual(peer.recv(conn, timeout=1.0, quiet=0.5), (b"", False))

    def test_a_drag_selects_nothing_and_a_restore_lets_typing_go_on(self):
        app = self.make_app("drag", config=chat_config("Me", []))
        app.start()
        copy = Copy(app)
        box = lambda: copy.text_of(copy.message_box).decode("latin-1")
        copy.front()
        h.click(copy.prefix, copy.main, *MESSAGE_BOX)
        h.type_text("hello world")
        if not h.wait_until(lambda: box() == "hello world", 5):
            raise AssertionError("the box holds %r" % box())

        # A drag from the right across the text, released outside the box.
        ox, oy = copy.prefix.info(copy.main)["origin"]
        left, top, width, height = BOX_RECT
        y = oy + top + height // 2
        subprocess.run(["xdotool", "mousemove", str(ox + left + 60), str(y), "mousedown", "1"], check=True, timeout=30)
        for x in range(55, 0, -10):
            subprocess.run(["xdotool", "mousemove", str(ox + left + x), str(y)], check=True, timeout=30)
            time.sleep(0.05)
        subprocess.run(["xdotool", "mousemove", str(ox + left + 20), str(y + 60), "mouseup", "1"], check=True,
                       timeout=30)
        time.sleep(0.5)
        selection = int(copy.prefix.send(copy.message_box, EM_GETSEL))
        self.assertEqual((selection & 0xFFFF, selection >> 16), (11, 11),
                         "nothing selected, the insertion point at the end")

        # Minimised and brought back, as the minimise box and the taskbar button do it:
        # the typing goes on in the box, with no click.
        copy.prefix.post(copy.main, "WM_SYSCOMMAND", SC_MINIMIZE)
        if not h.wait_until(lambda: copy.prefix.info(copy.main).get("iconic"), 5):
            raise AssertionError("the window was not minimised: %r" % copy.prefix.info(copy.main))
        copy.prefix.post(copy.main, "WM_SYSCOMMAND", SC_RESTORE)
        if not h.wait_until(lambda: not copy.prefix.info(copy.main).get("iconic"), 5):
            raise AssertionError("the window was not restored")
        time.sleep(0.5)
        h.type_text("!")
        if not h.wait_until(lambda: box() == "hello world!", 5):
            raise AssertionError("the box holds %r after the restore" % box())
        self.wait_colour(copy, EDITING)


if __name__ == "__main__":
    h.main()
