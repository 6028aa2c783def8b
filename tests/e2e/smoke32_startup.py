"""Smoke test of the shipped 32-bit exe: start-up, the configuration file it creates and
reads back, single instance, shut-down (see smoke32.py for how and why these run)."""
import harness as h
from harness import APP_TITLE, MAIN_CLASS, MAIN_TITLE
from smoke32 import CLOSE_TIMEOUT, PROCESS_TIMEOUT, START_TIMEOUT, Smoke32TestCase

CONFIG = "palaverixconfig.ini"
FRIEND = ("Bob", "10.0.0.7", "00FF00")


class StartUpSmokeTest(Smoke32TestCase):

    def wait_config(self, app):
        return app.wait_config(60, 30)

    def test_config_created_and_read_back_and_a_second_start_ends(self):
        app = self.make_app()
        app.start()
        main = app.wait_main(START_TIMEOUT)
        probe = app.prefix
        application = probe.find(None, APP_TITLE)
        self.assertIsNotNone(application, "no window titled %r" % APP_TITLE)
        visible = [(w["class"], w["title"]) for w in app.windows() if w["visible"]]
        self.assertEqual(visible, [(MAIN_CLASS, MAIN_TITLE)])
        created = self.wait_config(app)
        self.assertEqual(created, h.config_bytes(), "the created configuration file")

        # Single instance: started again while some other program is in front, the exe
        # ends with exit code 0 and brings the running copy to the front.
        other = self.make_window(probe, "some other program")
        self.assertEqual(probe.probe("setforeground", other), "1")
        second = app.start_again()
        self.assertEqual(app.wait_exit(PROCESS_TIMEOUT, proc=second), 0,
                         "the second start did not end with exit code 0 within %.0f s" % PROCESS_TIMEOUT)
        self.assertTrue(app.running(), "the first copy ended")
        self.assertIn(probe.foreground(), (application, main),
                      "the second start did not bring the running copy to the front")
        mains = [w for w in probe.windows() if w["class"] == MAIN_CLASS]
        self.assertEqual(len(mains), 1, "main windows in the session: %s" % mains)
        self.assertEqual(app.read(CONFIG), created, "the second start wrote the configuration file")

        self.assertEqual(app.close(CLOSE_TIMEOUT), 0)
        written = app.read(CONFIG)
        # The run that created the file kept the no-file defaults (game events to the
        # overlay only: 2); a rewrite spaces two lines differently from the created text.
        self.assertEqual(written, h.config_bytes({19: "2"}, written=True))

        # Read back: the file as this exe wrote it, with a user name, a port and a friend
        # put in by hand, is what the next start shows and writes again.
        lines = written.split(b"\r\n")
        self.assertTrue(lines[3].startswith(b"Me ") and lines[5].startswith(b"64999 "), lines[3:6])
        lines[3] = b"Ann" + lines[3][2:]
        lines[5] = b"12345" + lines[5][5:]
        lines.insert(-1, b"%s/%s/$%s" % tuple(part.encode() for part in FRIEND))
        edited = b"\r\n".join(lines)
        app.config_path.write_bytes(edited)

        app.start()
        main = app.wait_main(START_TIMEOUT)
        rows = []
        for child in probe.children(main):
            if child["class"].lower() == "listbox":
                rows += probe.items(child["hwnd"]) or []
        self.assertIn("Bob [10.0.0.7]", rows, "the friend list does not show the friend of the file")
        self.assertEqual(app.close(CLOSE_TIMEOUT), 0)
        self.assertEqual(app.read(CONFIG),
                         h.config_bytes({4: "Ann", 6: "12345", 19: "2"}, friends=[FRIEND], written=True))
        self.assertFalse(app.path("chatlogs").exists(), "a run that logged nothing wrote a chat log")


if __name__ == "__main__":
    h.main(own_display=True)
