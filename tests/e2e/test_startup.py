"""Start-up, single instance and shut-down of the real program, as a user sees them:
the exe in a folder of its own under Wine and Xvfb, its windows found by class and
title, its files read from its folder."""
import json
import os
import time

import harness as h
from harness import APP_TITLE, MAIN_CLASS, MAIN_TITLE

CONFIG = "palaverixconfig.ini"
CHATLOGS = "chatlogs"
HIDDEN_WINDOWS = [
    ("TForm2", "[ friend settings ]"),
    ("TForm3", "[ set hotkey ]"),
    ("TForm4", "Palaverix Overlay"),
    ("TForm5", "Palaverix Overlay Bg"),
    ("TForm6", "Palaverix Overlay Bg"),
]
PROGRAM_CLASSES = {"TForm%d" % n for n in range(1, 7)}
FRIEND = ("Bob", "10.0.0.7", "00FF00")
SC_MINIMIZE = 0xF020


def lines_of(data):
    """The file's lines split at CR LF; the text after the last CR LF is the last item."""
    return data.split(b"\r\n")


class StartUpTest(h.E2ETestCase):

    def assert_file_lines(self, data, expected_lines):
        self.assertFalse(data.startswith(b"\xef\xbb\xbf"), "the file starts with a byte-order mark")
        self.assertEqual(lines_of(data), [line.encode("utf-8") for line in expected_lines] + [b""])

    def wait_config(self, app):
        return app.wait_config(20, 5)

    def test_first_start_shows_only_the_main_window_and_creates_the_config(self):
        app = self.make_app()
        app.start()
        main = app.wait_main()
        probe = app.prefix

        application = probe.find(None, APP_TITLE)
        self.assertIsNotNone(application, "no window titled %r" % APP_TITLE)
        info = probe.info(application)
        self.assertEqual(info["pid"], app.wpid)
        self.assertFalse(info["visible"], "the application window is visible")

        # The other five windows are made right after the main window's first paint.
        for cls, title in HIDDEN_WINDOWS:
            with self.subTest(window=cls):
                hwnd = probe.wait(cls, title, 10)
                self.assertIsNotNone(hwnd, "no window %s %r" % (cls, title))
                info = probe.info(hwnd)
                self.assertEqual(info["pid"], app.wpid)
                self.assertFalse(info["visible"])

        visible = [(w["class"], w["title"]) for w in app.windows() if w["visible"]]
        self.assertEqual(visible, [(MAIN_CLASS, MAIN_TITLE)])
        self.assertTrue(probe.info(main)["visible"])

        created = self.wait_config(app)
        self.assertTrue(created.startswith(b"--------- palaverix ---------\r\n"))
        self.assertEqual(created.count(b"\r\n"), 25)
        self.assert_file_lines(created, h.config_lines())

        self.assertEqual(app.close(), 0)
        # The exit rewrites the file from the settings: the run that created the file kept
        # the no-file defaults (game events to the overlay only: 2), and a rewrite spaces
        # lines 9 and 23 differently from the created text.
        self.assert_file_lines(app.read(CONFIG), h.config_lines({19: "2"}, written=True))
        self.assertEqual(sorted(os.listdir(app.dir)), sorted([app.exe.name, CONFIG]),
                         "a run that logged nothing leaves only the exe and its configuration")

    def test_hand_set_values_and_friends_are_written_back_at_close(self):
        config = h.config_bytes({6: "12345"}, friends=[FRIEND])
        app = self.make_app(config=config)
        app.start()
        main = app.wait_main()

        rows = []
        for child in app.prefix.children(main):
            if child["class"].lower() == "listbox":
                rows += app.prefix.items(child["hwnd"]) or []
        self.assertIn("Bob [10.0.0.7]", rows, "the friend list does not show the friend of the file")
        self.assertEqual(app.read(CONFIG), config, "the start changed the configuration file")

        self.assertEqual(app.close(), 0)
        self.assert_file_lines(app.read(CONFIG), h.config_lines({6: "12345"}, friends=[FRIEND], written=True))
        self.assertFalse(app.path(CHATLOGS).exists())

    def test_files_go_next_to_the_exe_whatever_the_current_directory(self):
        elsewhere = self.dir / "elsewhere"
        elsewhere.mkdir()
        app = self.make_app()
        app.start(cwd=elsewhere)
        app.wait_main()
        self.wait_config(app)
        self.assertEqual(app.close(), 0)
        self.assert_file_lines(app.read(CONFIG), h.config_lines({19: "2"}, written=True))
        self.assertEqual(os.listdir(elsewhere), [])

    def start_second_copy(self, app):
        """Starts the exe once more in the first copy's prefix while watching for
        top-level windows; checks that it ends at once, with exit code 0, having made no
        window of the program."""
        watch = self.probe_async(app.prefix, "watch", 10000)
        time.sleep(1.5)  # the watcher's own start
        started = time.monotonic()
        second = app.start_again()
        code = app.wait_exit(20, proc=second)
        took = time.monotonic() - started
        self.assertEqual(code, 0, "the second copy did not end with exit code 0 within 20 s")
        self.assertLess(took, 10, "the second copy took %.1f s to end" % took)

        line = h.read_line(watch.stdout, 30)
        self.assertIsNotNone(line, "the window watch gave no answer")
        new_windows = [w for w in json.loads(line) if w["pid"] != app.wpid]
        made = [w for w in new_windows
                if w["class"] in PROGRAM_CLASSES or w["visible"] or "Palaverix" in w["title"]]
        self.assertEqual(made, [], "the second copy made windows of the program")
        self.assertTrue(app.running(), "the first copy ended")

    def test_second_start_ends_at_once_and_brings_the_first_to_the_front(self):
        app = self.make_app()
        app.start()
        main = app.wait_main()
        probe = app.prefix
        application = probe.find(None, APP_TITLE)
        config = self.wait_config(app)
        # Some other program is in front when the user starts the exe again.
        other_hwnd = self.make_window(probe, "some other program")
        self.assertEqual(probe.probe("setforeground", other_hwnd), "1")
        self.assertEqual(probe.foreground(), other_hwnd)

        self.start_second_copy(app)
        self.assertEqual(probe.find(MAIN_CLASS, MAIN_TITLE), main)
        self.assertTrue(probe.info(main)["visible"])
        # The running copy's application window is brought to the front; it may hand the
        # activation on to the main window, which is what the user sees of the program.
        self.assertIn(probe.foreground(), (application, main),
                      "the second start did not bring the running copy to the front")
        self.assertEqual(app.read(CONFIG), config, "the second copy wrote the configuration file")
        self.assertEqual(app.close(), 0)

    def test_second_start_does_not_restore_a_minimised_copy(self):
        app = self.make_app()
        app.start()
        main = app.wait_main()
        probe = app.prefix
        application = probe.find(None, APP_TITLE)
        probe.post(main, "WM_SYSCOMMAND", SC_MINIMIZE)
        self.assertTrue(h.wait_until(lambda: probe.info(main)["iconic"], 10), "the main window did not minimise")
        other_hwnd = self.make_window(probe, "some other program")
        self.assertEqual(probe.probe("setforeground", other_hwnd), "1")

        self.start_second_copy(app)
        self.assertTrue(probe.info(main)["iconic"], "the second start restored the minimised main window")
        self.assertEqual(probe.foreground(), application)
        self.assertEqual(app.close(), 0)

    def test_a_window_titled_like_the_main_window_does_not_block_a_start(self):
        prefix = self.make_prefix()
        other_hwnd = self.make_window(prefix, MAIN_TITLE)
        app = self.make_app(prefix=prefix)
        app.start()
        app.wait_main()
        self.assertNotEqual(prefix.info(other_hwnd)["pid"], app.wpid)
        self.assertEqual(app.close(), 0)

    def test_the_application_title_in_any_process_blocks_a_start(self):
        prefix = self.make_prefix()
        other_hwnd = self.make_window(prefix, APP_TITLE, cls="SomeOtherClass")
        self.assertNotEqual(prefix.foreground(), other_hwnd)

        app = self.make_app(prefix=prefix)
        app.start()
        self.assertEqual(app.wait_exit(20), 0, "the blocked start did not end with exit code 0 within 20 s")
        self.assertIsNone(prefix.find(MAIN_CLASS, MAIN_TITLE))
        self.assertEqual(prefix.foreground(), other_hwnd, "the window titled %r was not brought to the front"
                         % APP_TITLE)
        self.assertEqual(os.listdir(app.dir), [app.exe.name], "the blocked start wrote files")

    def test_a_bad_setting_shows_the_error_box_and_the_program_goes_on(self):
        app = self.make_app(config=h.config_bytes({6: "abc"}, friends=[FRIEND]))
        app.start()
        probe = app.prefix
        box = probe.msgbox_wait(APP_TITLE, 60)
        self.assertIsNotNone(box, "no error box captioned %r" % APP_TITLE)
        self.assertEqual(box["text"], "'abc' is not a valid integer value.")
        buttons = [c["text"] for c in probe.children(box["hwnd"]) if c["class"].lower() == "button"]
        self.assertEqual(buttons, ["OK"])

        self.assertTrue(probe.msgbox_ok(APP_TITLE))
        main = app.wait_main()
        self.assertTrue(h.wait_until(lambda: probe.find("#32770", APP_TITLE) is None, 10), "the error box stayed")
        self.assertTrue(app.running())
        self.assertEqual(probe.info(box["hwnd"]), None)
        self.assertTrue(probe.info(main)["visible"])

        # The friend line after the bad value was never loaded; the rewrite at exit must
        # not lose it.
        self.assertEqual(app.close(), 0)
        lines = lines_of(app.read(CONFIG))
        self.assertEqual(lines[25:], [b"Bob/10.0.0.7/$00FF00", b""])


if __name__ == "__main__":
    h.main()
