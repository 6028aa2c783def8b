"""Smoke test of the shipped 32-bit exe: the game link with the 32-bit stand-in game, in
one Wine session (see smoke32.py for how and why these run). Reading and writing the
memory of another 32-bit process is what the shipped program does with the real game:
the user links with the button, the game starts a fight (one event line), and the chat
hotkey pressed in the game switches in-game typing on and off, which sets the players'
control bytes and gives them back, at exit too.

The game's addresses are written out in the game-link end-to-end tests, as the game has
them, and taken from there."""
import json
import subprocess

import harness as h
import test_chat as chat
from smoke32 import CLOSE_TIMEOUT, PROCESS_TIMEOUT, START_TIMEOUT, Smoke32TestCase, share_memory_addresses
from test_game_link import FIGHT_FLAG, FRAMES, GAME_LINK_BUTTON, SET_BYTE, SET_INT32
from test_game_typing import CHAT_KEY, DOWN, GAME_CLASS, GAME_TITLE, KEY_TABLE, PLAYER_CTL, UP

MARKER_20A = 0x44892C  # where "ver 2.0a" keeps its version marker
MARKER = list(b"TamPikWasQuiteTallSinceTheyFedHimLots\0")
SLOTS, STRIDE = 8, 80
STEP_TIMEOUT = 60.0    # one tick of the link through the emulator, with room to spare


class GameLinkSmokeTest(Smoke32TestCase):

    def test_link_an_event_line_and_the_control_bytes_set_and_given_back(self):
        shared, why_not = share_memory_addresses()
        if not shared:
            self.skipTest("another 32-bit process's memory cannot be read through the emulator here: " + why_not)
        prefix = self.make_prefix()
        # Beside the main window (in the middle of the screen), not over its buttons.
        game_proc = subprocess.Popen(prefix.command(h.tool("standin_game", h.BIN), "--replay", "cup.lfr",
                                                    "--pos", "840", "0"),
                                     env=prefix.env(), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        self.addCleanup(h.stop, game_proc)
        # Events to the chat view and the overlay (line 19: 3). Both 32-bit processes
        # start side by side: each start costs about a minute and a half.
        app = self.make_app(prefix=prefix, config=h.config_bytes({19: "3"}))
        app.start()
        game = prefix.wait(GAME_CLASS, GAME_TITLE, PROCESS_TIMEOUT, visible=True)
        self.assertIsNotNone(game, "the 32-bit stand-in game did not show within %.0f s (exit code %s)"
                             % (PROCESS_TIMEOUT, game_proc.poll()))
        self.assertEqual(self.peek(prefix, game, MARKER_20A, len(MARKER)), MARKER,
                         "the stand-in's memory does not read back as it laid it out")
        app.wait_main(START_TIMEOUT)
        copy = chat.Copy(app)

        def poke(address, value, message=SET_INT32):
            prefix.post(game, message, address, value)

        def control_bytes():
            return self.peek(prefix, game, PLAYER_CTL, SLOTS * STRIDE)[::STRIDE]

        def wait_control_bytes(expected, what):
            if not h.wait_until(lambda: control_bytes() == expected, STEP_TIMEOUT, 0.5):
                raise AssertionError("%s: the control bytes hold %s after %.0f s, not %s"
                                     % (what, control_bytes(), STEP_TIMEOUT, expected))

        def press_chat_key():
            """Held for many ticks of the link (each takes long through the emulator)."""
            poke(KEY_TABLE + CHAT_KEY, DOWN, SET_BYTE)
            h.wait_until(lambda: False, 2.0)
            poke(KEY_TABLE + CHAT_KEY, UP, SET_BYTE)
            h.wait_until(lambda: False, 2.0)

        copy.front()
        h.click(prefix, copy.main, *GAME_LINK_BUTTON)
        poke(FRAMES, 30)
        poke(FIGHT_FLAG, 1)
        event = b"The fight begins! [cup.lfr]"
        copy.wait_log(lambda lines: any(line.endswith(event) for line in lines), STEP_TIMEOUT, event.decode())

        # One player's control byte is the game's own: typing leaves it alone.
        poke(PLAYER_CTL + STRIDE, 1, SET_BYTE)
        wait_control_bytes([0, 1] + [0] * 6, "before typing")
        press_chat_key()
        wait_control_bytes([3, 1] + [3] * 6, "typing switched on")
        press_chat_key()
        wait_control_bytes([0, 1] + [0] * 6, "typing switched off")

        # On again, and the program closed while typing: the bytes go back at exit.
        press_chat_key()
        wait_control_bytes([3, 1] + [3] * 6, "typing switched on again")
        self.assertEqual(app.close(CLOSE_TIMEOUT), 0)
        self.assertEqual(control_bytes(), [0, 1] + [0] * 6, "the control bytes after the program ended")
        self.assertIsNone(game_proc.poll(), "the stand-in game ended with the program")

    def peek(self, prefix, game, address, count):
        line = prefix.probe("peek", game, address, count)
        self.assertNotEqual(line, "none", "the stand-in's memory cannot be read at %#x" % address)
        return json.loads(line)


if __name__ == "__main__":
    h.main(own_display=True)
