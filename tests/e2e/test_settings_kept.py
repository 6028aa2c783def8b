"""The configuration file is the only place where a user's friends live. These cases put
the real program through three ordinary events that must not cost them: another program
holding the file while the program starts, the end of the Windows session, and a disk
that is full when the program closes."""
import os
import subprocess
import time

import harness as h
from harness import APP_TITLE
import test_chat as chat

CONFIG = "palaverixconfig.ini"
BOB = h.config_bytes({4: "Bob", 6: "12345"}, friends=[("Ann", "10.0.0.7", "00FF00"), ("Cid", "10.0.0.8", "0000FF")])
# The add-friend fields and button of the main window (client points inside them).
NAME_FIELD = (77 + 30, 72 + 7)
ADDRESS_FIELD = (77 + 30, 95 + 7)
ADD_BUTTON = (58 + 40, 117 + 12)


def windows_path(path):
    """The path as Wine's programs see it (drive Z: is the Linux root)."""
    return "Z:" + str(path).replace("/", "\\")


def add_friend(copy, name, address):
    """Types a friend into the two fields and presses "add", as the user does; waits for
    his row in the friend list."""
    for point, text in ((NAME_FIELD, name), (ADDRESS_FIELD, address)):
        copy.front()
        h.click(copy.prefix, copy.main, *point)
        h.type_text(text)
    h.click(copy.prefix, copy.main, *ADD_BUTTON)
    row = "%s [%s]" % (name, address)
    if not h.wait_until(lambda: row in copy.prefix.items(copy.friend_list["hwnd"]), 10):
        raise AssertionError("%r did not come into the friend list: %r"
                             % (row, copy.prefix.items(copy.friend_list["hwnd"])))


class SettingsKeptTest(h.E2ETestCase):

    def setUp(self):
        # A run killed in the middle may have left its small file system mounted.
        disk = h.E2E_DIR / "test_settings_kept" / self._testMethodName / "disk"
        if os.path.ismount(disk):
            subprocess.run(["umount", "-l", str(disk)], check=False)
        super().setUp()

    def hold(self, prefix, path):
        """Another Wine program of the session opens the file without sharing it."""
        proc = subprocess.Popen(prefix.command(h.tool("winprobe"), "holdfile", windows_path(path), 120000),
                                env=prefix.env(), stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                stderr=subprocess.DEVNULL)
        self.addCleanup(h.stop, proc)
        self.assertEqual(h.read_line(proc.stdout, 60), "held", "the file could not be held")
        return proc

    def release(self, holder):
        holder.stdin.close()
        self.assertEqual(h.read_line(holder.stdout, 30), "released")
        holder.wait(30)

    def test_a_start_that_cannot_read_the_file_leaves_it_as_it_was(self):
        app = self.make_app(config=BOB)
        holder = self.hold(app.prefix, app.config_path)
        app.start()
        box = app.prefix.msgbox_wait(APP_TITLE, 60)
        self.assertIsNotNone(box, "no error box captioned %r" % APP_TITLE)
        self.assertEqual(box["text"], "File access denied.")
        self.release(holder)
        self.assertTrue(app.prefix.msgbox_ok(APP_TITLE))

        # The run goes on with the defaults; the user adds a friend and closes.
        copy = chat.Copy(app)
        self.assertEqual(copy.prefix.items(copy.friend_list["hwnd"]), [])
        add_friend(copy, "Dan", "10.0.0.9")
        self.assertEqual(app.close(), 0)
        self.assertEqual(app.read(CONFIG), BOB, "the run rewrote the file it could not read")
        self.assertEqual(sorted(os.listdir(app.dir)), sorted([app.exe.name, CONFIG]))

        # The next start reads everything the file held.
        app.start()
        copy = chat.Copy(app)
        self.assertEqual(copy.prefix.items(copy.friend_list["hwnd"]), ["Ann [10.0.0.7]", "Cid [10.0.0.8]"])
        self.assertEqual(app.close(), 0)

    def test_the_end_of_the_session_saves_like_closing(self):
        app = self.make_app(config=BOB)
        app.start()
        copy = chat.Copy(app)
        add_friend(copy, "Dan", "10.0.0.9")
        copy.say("see you after the reboot")
        line = copy.log_lines()[-1]

        ended_from = time.time()
        # Log off / shut down, as Wine's session manager does it: every program of the
        # session is asked whether the session may end, then told that it ends.
        done = subprocess.run(app.prefix.command("wineboot", "--end-session"), env=app.prefix.env(),
                              stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                              timeout=120, check=False)
        self.assertEqual(done.returncode, 0, "wineboot --end-session failed")
        self.assertIsNotNone(app.wait_exit(30), "the program still runs after the end of the session")
        self.assertLess(time.time() - ended_from, 60)

        self.assertEqual(h.config_lines({4: "Bob", 6: "12345"}, written=True,
                                        friends=[("Ann", "10.0.0.7", "00FF00"), ("Cid", "10.0.0.8", "0000FF"),
                                                 ("Dan", "10.0.0.9", "FFFFFF")]),
                         app.read(CONFIG).decode("utf-8").split("\r\n")[:-1])
        # The chat log holds the line once: the closing steps ran once.
        logs = sorted(app.path("chatlogs").iterdir())
        self.assertEqual(len(logs), 1, [f.name for f in logs])
        self.assertEqual(logs[0].read_bytes(), line + b"\r\n\r\n")

    def test_a_full_disk_at_close_leaves_the_old_file_whole(self):
        if os.geteuid() != 0:
            self.skipTest("a small file system of its own needs root")
        # The program's folder on a file system just big enough for it. It is mounted
        # before the session starts: Wine's server opens the files, and it keeps the
        # mounts that were there when it started.
        disk = self.dir / "disk"
        disk.mkdir()
        size_kb = h.EXE.stat().st_size // 1024 + 256
        subprocess.run(["mount", "-t", "tmpfs", "-o", "size=%dk,mode=755" % size_kb, "palaverix-test", str(disk)],
                       check=True, timeout=30)
        self.addCleanup(self.unmount, disk)  # after the program and its session have ended
        app = h.App(disk / "app", self.make_prefix())
        self.addCleanup(app.kill)
        friends = [("Fighter_%03d" % i, "192.168.%d.%d" % (100 + i, 200 + i % 50), "00FF00") for i in range(1, 101)]
        config = h.config_bytes({4: "Bob"}, friends=friends)
        self.assertGreater(len(config), 4096)
        app.config_path.write_bytes(config)
        # Fill it up to one page of 4 KB: less than the new text needs.
        stat = os.statvfs(disk)
        with open(app.dir / "filler", "wb") as filler:
            filler.write(b"\0" * (stat.f_bavail * stat.f_frsize - 4096))
        stat = os.statvfs(disk)
        self.assertEqual(stat.f_bavail * stat.f_frsize, 4096)

        app.start()
        copy = chat.Copy(app)
        self.assertEqual(len(copy.prefix.items(copy.friend_list["hwnd"])), 100)
        app.prefix.post(app.main, h.WM_CLOSE)
        box = app.prefix.msgbox_wait(APP_TITLE, 60)
        self.assertIsNotNone(box, "no error box at the close")
        self.assertEqual(box["text"], "Disk full.")
        self.assertTrue(app.prefix.msgbox_ok(APP_TITLE))
        self.assertEqual(app.wait_exit(30), 0, "the program did not end after the error box")

        self.assertEqual(app.read(CONFIG), config, "the failed rewrite changed the file")
        self.assertEqual(sorted(os.listdir(app.dir)), sorted([app.exe.name, CONFIG, "filler"]))

    def unmount(self, folder):
        if os.path.ismount(folder):
            if subprocess.run(["umount", str(folder)], check=False).returncode != 0:
                subprocess.run(["umount", "-l", str(folder)], check=False)


if __name__ == "__main__":
    h.main()
