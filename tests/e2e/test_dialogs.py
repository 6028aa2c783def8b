"""The options panel, the compact layout and the two dialogs of the real program, driven
as a user drives them: the mouse opens the panel, picks a hotkey on the on-screen
keyboard and edits a friend; what changed is read from the configuration file and the
windows. Screenshots of each state are kept in the test's folder."""
import time

import harness as h

OPTIONS = (332 + 24, 7 + 9)          # ImOpt with the panel shut
HIDE_SHOW_HOTKEY = (457 + 24, 84 + 11)  # Image8 on the panel
LAYOUT_TOGGLE = (346 + 9, 280 + 8)  # Image323, expanded layout
EDIT_FRIEND = (185 + 9, 209 + 9)    # Image6 between the lists
KEY_A = (61 + 14, 96 + 14)          # the key A on the hotkey dialog's keyboard
HOTKEY_OK = (253 + 40, 195 + 13)
FRIEND_NAME = (16 + 60, 29 + 8)
FRIEND_OK = (93 + 40, 96 + 13)
FRIEND = ("Bob", "10.0.0.7", "00FF00")


class DialogsTest(h.E2ETestCase):

    def start(self):
        app = self.make_app(config=h.config_bytes(friends=[FRIEND]))
        app.start()
        self.app = app
        self.prefix = app.prefix
        self.main = app.wait_main()
        self.prefix.probe("setforeground", self.main)
        time.sleep(0.5)

    def client_width(self):
        return self.prefix.info(self.main)["client"][0]

    def click(self, hwnd, point):
        h.click(self.prefix, hwnd, *point)

    def config_line(self, number):
        return self.app.read("palaverixconfig.ini").decode("utf-8").split("\r\n")[number - 1]

    def test_hotkey_is_picked_on_the_keyboard_of_the_options_panel(self):
        self.start()
        self.assertEqual(self.client_width(), 388)
        self.click(self.main, OPTIONS)
        self.assertTrue(h.wait_until(lambda: self.client_width() == 579, 10), "the panel did not open")
        self.assertTrue(h.wait_until(lambda: self.prefix.info(self.main)["enabled"], 5), "window left disabled")
        h.screenshot(self.dir / "options-open.png")

        self.click(self.main, HIDE_SHOW_HOTKEY)
        dialog = self.prefix.wait("TForm3", "Set hotkey [hide/show the overlay]", 10, visible=True)
        self.assertIsNotNone(dialog, "the hotkey dialog did not open")
        self.assertFalse(self.prefix.info(self.main)["enabled"], "the main window takes input under the dialog")
        time.sleep(0.3)
        self.click(dialog, KEY_A)
        time.sleep(0.3)
        h.screenshot(self.dir / "hotkey-dialog.png")
        self.click(dialog, HOTKEY_OK)
        self.assertTrue(h.wait_until(lambda: self.config_line(8).startswith("65 "), 10),
                        "line 8 holds %r" % self.config_line(8))
        self.assertFalse(self.prefix.info(dialog)["visible"])
        self.assertTrue(self.prefix.info(self.main)["enabled"])

        # Shut again with the same button, now at the panel's right edge.
        self.click(self.main, (523 + 24, 7 + 9))
        self.assertTrue(h.wait_until(lambda: self.client_width() == 388, 10), "the panel did not shut")

    def test_friend_is_edited_in_the_dialog(self):
        self.start()
        children = self.prefix.children(self.main)
        friends = min((c for c in children if c["class"].lower() == "listbox"), key=lambda c: c["rect"][0])
        self.click(self.main, (friends["rect"][0] + 30, friends["rect"][1] + 6))
        self.click(self.main, EDIT_FRIEND)
        dialog = self.prefix.wait("TForm2", "[ friend settings ]", 10, visible=True)
        self.assertIsNotNone(dialog, "the friend dialog did not open")
        time.sleep(0.3)
        self.click(dialog, FRIEND_NAME)
        h.press_keys(*["BackSpace"] * 3)
        h.type_text("Davis 2")
        time.sleep(0.3)
        h.screenshot(self.dir / "friend-dialog.png")
        self.click(dialog, FRIEND_OK)
        self.assertTrue(h.wait_until(lambda: self.config_line(26) == "Davis_2/10.0.0.7/$00FF00", 10),
                        "the friend line holds %r" % self.config_line(26))
        self.assertEqual(self.prefix.items(friends["hwnd"]), ["Davis_2 [10.0.0.7]"])
        self.assertTrue(self.prefix.info(self.main)["enabled"])

    def test_compact_layout_and_back(self):
        self.start()
        h.screenshot(self.dir / "expanded.png")
        self.click(self.main, LAYOUT_TOGGLE)
        time.sleep(0.5)
        h.screenshot(self.dir / "compact.png")
        visible_lists = lambda: [c for c in self.prefix.children(self.main)
                                 if c["class"].lower() == "listbox" and c["visible"]]
        self.assertEqual(visible_lists(), [])
        self.click(self.main, (LAYOUT_TOGGLE[0], LAYOUT_TOGGLE[1] - 227))
        self.assertTrue(h.wait_until(lambda: len(visible_lists()) == 2, 5), "the lists did not come back")


if __name__ == "__main__":
    h.main()
