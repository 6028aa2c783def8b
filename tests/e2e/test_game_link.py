"""The game link as a user meets it: the stand-in game runs in the same Wine session,
the user clicks the game-link button of the main window, the game plays a fight (the
test changes the stand-in's memory as the game would), and the event lines show in the
chat view and land in the chat log at exit; when the game ends, the link goes off.

The game's addresses are written out here as the game has them, not taken from the
program."""
import subprocess

import harness as h
import test_chat as chat

GAME_LINK_BUTTON = (237 + 54, 121 + 9)  # a point inside the game-link button
CLOCK_PLACE = [263, 28]                  # the in-game clock label, on the background picture
WM_APP = 0x8000
SET_INT32 = WM_APP + 2                   # the stand-in's own message: wParam address, lParam value
SET_BYTE = WM_APP + 3

FIGHT_FLAG = 0x450B80
FRAMES = 0x450BBC
END_COUNTER = 0x450BDC
WIN_TEAM = 0x450BF8
REC_STATE = 0x450B70
BRAVO_HIT_POINTS = 0x45A000 + 0x400 + 0x2FC  # the stand-in's player object of slot 2


class GameLinkTest(h.E2ETestCase):

    def start_game(self, prefix, *args):
        proc = subprocess.Popen(prefix.command(h.tool("standin_game"), *args), env=prefix.env(),
                                stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(h.stop, proc)
        game = prefix.wait("Marti", "Little Fighter 2", 30)
        self.assertIsNotNone(game, "the stand-in game did not show")
        return proc, game

    def clock(self, copy):
        for child in copy.prefix.children(copy.main):
            if child["rect"][:2] == CLOCK_PLACE:
                return child
        raise AssertionError("no clock label on the main window")

    def wait_clock(self, copy, text):
        self.assertTrue(h.wait_until(lambda: self.clock(copy)["visible"] and self.clock(copy)["text"] == text),
                        "the in-game clock does not show %s: %s" % (text, self.clock(copy)))

    def test_link_by_the_button_and_follow_a_fight_in_the_chat_view_and_the_log(self):
        prefix = self.make_prefix()
        game_proc, game = self.start_game(prefix, "--replay", "cup.lfr", "--pos", "600", "300")
        # Events to the chat view and the overlay (line 19: 3).
        app = self.make_app(prefix=prefix, config=h.config_bytes({19: "3"}))
        app.start()
        copy = chat.Copy(app)

        def poke(address, value, message=SET_INT32):
            prefix.post(game, message, address, value)

        def shown(line):
            return copy.wait_log(lambda lines: any(l.endswith(line) for l in lines), what=line.decode())

        h.click(prefix, copy.main, *GAME_LINK_BUTTON)
        poke(FRAMES, 30)
        poke(FIGHT_FLAG, 1)
        shown(b"The fight begins! [cup.lfr]")
        self.wait_clock(copy, "00:00:01")
        poke(FRAMES, 4830)
        self.wait_clock(copy, "00:02:41")  # before the next change, so its log line has this time
        poke(BRAVO_HIT_POINTS, 0)
        shown(b"Bravo died.")
        poke(REC_STATE, 3, SET_BYTE)
        shown(b"Recording canceled! [cup.lfr]")
        poke(WIN_TEAM, 1)
        poke(END_COUNTER, 1)
        shown(b"Glory to the winners: Alpha, Echo !")
        poke(END_COUNTER, 100)
        shown(b"The fight is over! [cup.lfr]")
        self.assertEqual(copy.view_lines(), [
            b"The fight begins! [cup.lfr]",
            b"Bravo died.",
            b"Recording canceled! [cup.lfr]",
            b"Glory to the winners: Alpha, Echo !",
            b"The fight is over! [cup.lfr]",
        ])
        h.screenshot(self.dir / "linked.png")

        # The game ends: the link goes off, the clock hides.
        h.stop(game_proc)
        self.assertTrue(h.wait_until(lambda: not self.clock(copy)["visible"], 10), "the clock still shows")

        closed = chat.close_copy(self, copy)
        log = chat.chat_log(self, app, closed)
        self.assertEqual(chat.untimed(log, closed[0] - chat.datetime.timedelta(minutes=5), closed[1]), [
            "[T] The fight begins! [cup.lfr]",
            "[T] [00:02:41] Bravo died.",
            "[T] Recording canceled! [cup.lfr]",
            "[T] [00:02:41] Glory to the winners: Alpha, Echo !",
            "[T] [00:02:41] The fight is over! [cup.lfr]",
        ])

    def test_an_old_game_version_is_not_linked(self):
        prefix = self.make_prefix()
        _, game = self.start_game(prefix, "--version", "1.9c")
        app = self.make_app(prefix=prefix, config=h.config_bytes({19: "3"}))
        app.start()
        copy = chat.Copy(app)
        h.click(prefix, copy.main, *GAME_LINK_BUTTON)
        prefix.post(game, SET_INT32, FIGHT_FLAG, 1)
        h.wait_until(lambda: False, 2)
        self.assertFalse(self.clock(copy)["visible"])
        self.assertEqual(copy.view_lines(), [])


if __name__ == "__main__":
    h.main()
