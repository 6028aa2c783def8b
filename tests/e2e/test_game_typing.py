"""The game link as a player meets it, against the stand-in game: the overlay switched on
with the game's hide/show key lies over the game window with its text above the black
layer, follows the window when it moves and leaves the keyboard with the game; in-game
typing, switched on with the game's chat key, sets the players' control bytes, takes a
line typed in the game to a chat partner (a raw TCP peer) and gives the bytes back when
typing ends and at exit. Keys are the stand-in's key-state table, written from outside
as the game would write it; the control bytes are read from the stand-in's memory."""
import json
import subprocess
import time

import harness as h
from test_chat import PORT, Copy, chat_config

BOB = "10.213.0.2"
GAME_CLASS, GAME_TITLE = "Marti", "Little Fighter 2"
LINK_BUTTON = (237 + 50, 121 + 9)
# The stand-in's messages and the game's addresses (the game's memory map).
WM_APP = 0x8000
MOVE, SET_BYTE = WM_APP + 1, WM_APP + 3
KEY_TABLE = 0x455378
PLAYER_CTL = 0x44FB70  # one byte per player, 80 apart
DOWN, UP = 100, 117
CHAT_KEY, HIDE_SHOW_KEY, ENTER = 189, 187, 13


class GameTypingTest(h.E2ETestCase):

    def setUp(self):
        super().setUp()
        self.pair = self.make_netpair()
        self.peer = self.make_peer(self.pair.ns_b)
        self.peer.listen(PORT)
        self.app = self.make_app("app", netns=self.pair.ns_a,
                                 config=chat_config("Me", [("Bob", BOB, "00FF00")]))
        self.prefix = self.app.prefix
        self.app.start()
        self.copy = Copy(self.app)

    # --- the stand-in game ---------------------------------------------------------------

    def start_game(self, x, y):
        proc = subprocess.Popen(self.prefix.command(h.tool("standin_game"), "--pos", x, y), env=self.prefix.env(),
                                stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(h.stop, proc)
        self.game = self.prefix.wait(GAME_CLASS, GAME_TITLE, 30, visible=True)
        self.assertIsNotNone(self.game, "the stand-in game did not show its window")

    def key(self, code, down):
        self.prefix.post(self.game, SET_BYTE, KEY_TABLE + code, DOWN if down else UP)

    def press(self, code):
        """A key held for a few ticks of the link (one every 10 ms) and let go."""
        self.key(code, True)
        time.sleep(0.15)
        self.key(code, False)
        time.sleep(0.15)

    def control_bytes(self):
        return [json.loads(self.prefix.probe("peek", self.game, PLAYER_CTL + 80 * s, 1))[0] for s in range(8)]

    def wait_control_bytes(self, value, what):
        if not h.wait_until(lambda: self.control_bytes() == [value] * 8, 5):
            raise AssertionError("%s: the control bytes hold %r" % (what, self.control_bytes()))

    def link(self):
        """Clicks the game-link button and gives the game the front, as a player would."""
        self.copy.front()
        h.click(self.prefix, self.copy.main, *LINK_BUTTON)
        time.sleep(0.5)
        self.prefix.probe("setforeground", self.game)
        if not h.wait_until(lambda: self.prefix.foreground() == self.game, 5):
            raise AssertionError("the game did not come to the front")

    def window(self, cls, title):
        hwnd = self.prefix.find(cls, title)
        self.assertIsNotNone(hwnd, cls)
        return self.prefix.info(hwnd)

    def assert_overlay_order(self, what):
        """Over the game, top first: the mouse catcher, the text window, the black layer; as
        another process sees it once the windows have painted (under Wine the colour-keyed
        text window lifts itself to the top when it paints, and the program's tick puts
        the order back)."""
        want = ["TForm6", "TForm4", "TForm5", GAME_CLASS]
        order = lambda: [w["class"] for w in self.prefix.windows() if w["class"] in want]
        time.sleep(1.0)
        h.wait_until(lambda: order() == want, 3)
        self.assertEqual(order(), want, what)

    # --- the cases ------------------------------------------------------------------------

    def test_a_line_typed_in_the_game_reaches_the_partner_and_the_bytes_go_back(self):
        self.copy.put_into_slot(0, "Bob [%s]" % BOB)
        to_bob, _ = self.peer.accept()
        self.start_game(420, 40)
        self.link()

        self.press(CHAT_KEY)
        self.wait_control_bytes(3, "typing on")
        for code in (ord("H"), ord("I")):
            self.press(code)
        box = lambda: self.copy.text_of(self.copy.message_box)
        self.assertEqual(h.wait_until(lambda: box() == b"hi", 5) and box(), b"hi")
        self.assertEqual(self.prefix.foreground(), self.game, "typing leaves the keyboard with the game")
        self.press(ENTER)
        self.assertEqual(self.peer.recv(to_bob, quiet=1.0), (b"hi", False))
        self.assertTrue(h.wait_until(lambda: any(line.endswith(b"Me: hi") for line in self.copy.view_lines()), 5))

        self.press(CHAT_KEY)
        self.wait_control_bytes(0, "typing off")

        # On again, and the program closed while typing: the bytes go back at exit.
        self.press(CHAT_KEY)
        self.wait_control_bytes(3, "typing on again")
        self.app.close()
        self.assertEqual(self.control_bytes(), [0] * 8)

    def test_the_overlay_lies_over_the_game_follows_it_and_leaves_it_the_keyboard(self):
        self.start_game(300, 30)
        self.link()
        self.press(HIDE_SHOW_KEY)
        text = h.wait_until(lambda: (lambda w: w if w["visible"] else None)(self.window("TForm4", "Palaverix Overlay")), 5)
        self.assertIsNotNone(text, "the overlay did not show")
        self.assertEqual(self.prefix.foreground(), self.game, "the game keeps the front and the keyboard")

        self.assert_overlay_order("shown")
        for cls in ("TForm5", "TForm6"):
            self.assertTrue(self.window(cls, "Palaverix Overlay Bg")["visible"], cls)
            self.assertTrue(self.window(cls, "Palaverix Overlay Bg")["topmost"], cls)

        game = self.prefix.info(self.game)["rect"]
        self.assertEqual(text["rect"][:2], [game[0] + 10, game[1] + 170])
        h.screenshot(self.dir / "overlay.png")

        self.prefix.post(self.game, MOVE, 120, 90)
        moved = lambda: self.window("TForm4", "Palaverix Overlay")["rect"][:2] == [130, 260]
        self.assertTrue(h.wait_until(moved, 5), "the overlay did not follow the game window")
        for cls in ("TForm5", "TForm6"):
            self.assertEqual(self.window(cls, "Palaverix Overlay Bg")["rect"][:2], [130, 260], cls)
        self.assert_overlay_order("moved")
        self.assertEqual(self.prefix.foreground(), self.game)

        self.press(HIDE_SHOW_KEY)
        self.assertTrue(h.wait_until(lambda: not self.window("TForm4", "Palaverix Overlay")["visible"], 5))


if __name__ == "__main__":
    h.main()
