"""The chat between two real copies, as their users see it: each copy in a folder, Wine
session and network namespace of its own (10.213.0.1 and 10.213.0.2, joined by a veth
pair), each the other's friend in its configuration file. The users pick the partner
with the mouse and type with the keyboard; what they see is read from the windows (the
log buffer's text, the list rows) and from the chat-log files the copies write at exit.

The helpers here are shared with test_chat_peers.py."""
import datetime
import re
import time

import harness as h

PORT = 64999
LB_GETITEMHEIGHT = 0x01A1
WM_NULL = 0x0000
PLACEHOLDER = "> enter your text here..."
TOGGLE = (185 + 9, 182 + 9)        # the chat-list toggle between the two lists
MESSAGE_BOX = (16 + 60, 431 + 8)   # a point inside the message box
STAMP = re.compile(r"\[(\d{4})\.(\d{2})\.(\d{2}) (\d{2}):(\d{2}):(\d{2})\] ")
LOG_NAME = re.compile(r"(\d{4})(\d{2})(\d{2})_(\d{2})(\d{2})(\d{2})\.log")


def chat_config(name, friends, values=None):
    """A configuration with the user's name and friends, (name, address, colour) each."""
    values = dict(values or {})
    values[4] = name
    return h.config_bytes(values, friends=friends)


class Copy:
    """A running copy seen from outside: its main window's controls found by what they
    are (the two list boxes by their places, the message box and the log buffer by
    theirs)."""

    def __init__(self, app):
        self.app = app
        self.prefix = app.prefix
        self.main = app.main or app.wait_main()
        children = self.prefix.children(self.main)
        lists = sorted((c for c in children if c["class"].lower() == "listbox"), key=lambda c: c["rect"][0])
        self.friend_list, self.chat_list = lists
        edits = [c for c in children if c["class"].lower() == "edit"]
        self.message_box = next(c["hwnd"] for c in edits if c["rect"][:2] == [16, 431])
        # The chat view, and the log buffer that is never shown (both answer their text).
        self.log_buffer = next(c["hwnd"] for c in children if c["class"] == "PalaverixLogBuffer")
        self.chat_view = next(c["hwnd"] for c in children if c["class"] == "PalaverixLineView")

    # --- what the user sees -------------------------------------------------------------

    def text_of(self, hwnd):
        for child in self.prefix.children(self.main):
            if child["hwnd"] == hwnd:
                return child["text"].encode("latin-1")
        raise AssertionError("control %s is gone" % hwnd)

    def log_lines(self):
        """The log buffer's lines as bytes (each line was added with CR LF behind it)."""
        text = self.text_of(self.log_buffer)
        lines = text.split(b"\r\n")
        if lines and lines[-1] == b"":
            lines.pop()
        return lines

    def view_lines(self):
        """The chat view's lines as bytes."""
        return [line for line in re.split(rb"\r\n|\r|\n", self.text_of(self.chat_view)) if line]

    def chat_rows(self):
        return self.prefix.items(self.chat_list["hwnd"])

    def wait_log(self, predicate, timeout=15.0, what="the expected lines"):
        """Polls the log buffer until predicate(lines) holds; returns the lines."""
        lines = h.wait_until(lambda: (lambda ls: ls if predicate(ls) else None)(self.log_lines()), timeout, 0.2)
        if lines is None:
            raise AssertionError("%s did not appear in the log buffer within %.0f s; it holds:\n%s"
                                 % (what, timeout, b"\n".join(self.log_lines()[-20:]).decode("latin-1")))
        return lines

    def wait_log_count(self, count, timeout=15.0):
        return self.wait_log(lambda ls: len(ls) >= count, timeout, "%d lines" % count)

    def answers(self):
        """True when the main window answers a sent message within a few seconds."""
        return self.prefix.send(self.main, WM_NULL) == "0"

    # --- what the user does -------------------------------------------------------------

    def front(self):
        """Brings the copy's main window in front of the other copy's (both sit at the
        same place of the screen), so clicks and keys reach it."""
        self.prefix.probe("setforeground", self.main)
        if not h.wait_until(lambda: self.prefix.foreground() == self.main, 5):
            raise AssertionError("the main window did not come to the front")
        time.sleep(0.3)

    def click_friend(self, row):
        self.front()
        height = int(self.prefix.send(self.friend_list["hwnd"], LB_GETITEMHEIGHT))
        left, top = self.friend_list["rect"][:2]
        h.click(self.prefix, self.main, left + 30, top + row * height + height // 2)

    def click_toggle(self):
        self.front()
        h.click(self.prefix, self.main, *TOGGLE)

    def put_into_slot(self, friend_row, row_text):
        """Selects the friend with a click and presses the toggle; waits for his row in
        the chat list."""
        self.click_friend(friend_row)
        self.click_toggle()
        if not h.wait_until(lambda: row_text in self.chat_rows(), 5):
            raise AssertionError("%r did not come into the chat list: %r" % (row_text, self.chat_rows()))

    def say(self, text, expect=None):
        """Clicks into the message box, types the text and presses Enter. `expect` is
        what the box holds before Enter (the box refuses keys past its limit)."""
        self.front()
        h.click(self.prefix, self.main, *MESSAGE_BOX)
        box = lambda: self.text_of(self.message_box).decode("latin-1")
        # The placeholder leaves the box when it takes the focus.
        if h.wait_until(lambda: box() == "", 5) is None:
            raise AssertionError("the placeholder stayed in the message box: %r" % box())
        h.type_text(text)
        expect = text if expect is None else expect
        if not h.wait_until(lambda: box() == expect, 5):
            raise AssertionError("the message box holds %r, not %r" % (box(), expect))
        h.press_keys("Return")
        if not h.wait_until(lambda: box() == "", 5):
            raise AssertionError("Enter did not empty the message box: %r" % box())


# --- lines and files ---------------------------------------------------------------------

def stamp_time(match):
    return datetime.datetime(*map(int, match.groups()))


def untimed(lines, since, until=None):
    """The lines with every leading "[yyyy.mm.dd hh:mm:ss] " stamp checked (a real local
    time between `since` and `until`) and replaced by "[T] ", as text (Latin-1)."""
    until = until or datetime.datetime.now()
    out = []
    for line in lines:
        text = line.decode("latin-1") if isinstance(line, bytes) else line
        match = STAMP.match(text)
        if match:
            when = stamp_time(match)
            if not since - datetime.timedelta(seconds=2) <= when <= until + datetime.timedelta(seconds=2):
                raise AssertionError("stamp %s is not the time of the line (%s .. %s)" % (match.group(0), since, until))
            text = "[T] " + text[match.end():]
        out.append(text)
    return out


def chat_log(test, app, closed_between):
    """The one chat-log file of the copy's run: checks its name against the closing time
    and its form (UTF-8 without a byte-order mark, CR LF after every line, one empty
    line at the end); returns its lines as bytes (UTF-8), without the final empty one."""
    folder = app.path("chatlogs")
    test.assertTrue(folder.is_dir(), "no chatlogs folder next to the exe")
    files = sorted(folder.iterdir())
    test.assertEqual(len(files), 1, "expected one chat-log file, found %s" % [f.name for f in files])
    match = LOG_NAME.fullmatch(files[0].name)
    test.assertIsNotNone(match, "chat-log name %r" % files[0].name)
    started, ended = closed_between
    when = datetime.datetime(*map(int, match.groups()))
    test.assertTrue(started - datetime.timedelta(seconds=2) <= when <= ended + datetime.timedelta(seconds=2),
                    "chat-log named %s for a close between %s and %s" % (files[0].name, started, ended))
    data = files[0].read_bytes()
    test.assertFalse(data.startswith(b"\xef\xbb\xbf"), "the chat log starts with a byte-order mark")
    test.assertTrue(data.endswith(b"\r\n\r\n"), "the chat log does not end with an empty line: %r" % data[-40:])
    data.decode("utf-8")  # the whole file is UTF-8
    return data[:-4].split(b"\r\n")


def close_copy(test, copy):
    """Closes the copy normally; returns (before, after) local times of the close."""
    before = datetime.datetime.now()
    test.assertEqual(copy.app.close(), 0)
    return before, datetime.datetime.now()


# --- the two copies ---------------------------------------------------------------------

class TwoCopiesTest(h.E2ETestCase):

    def test_two_friends_chat_from_first_try_to_goodbye(self):
        pair = self.make_netpair()
        started = datetime.datetime.now()
        ann_app = self.make_app("ann", netns=pair.ns_a,
                                config=chat_config("Ann", [("Bob", pair.ADDR_B, "00FF00")]))
        bob_app = self.make_app("bob", netns=pair.ns_b,
                                config=chat_config("Bob", [("Ann", pair.ADDR_A, "FF8000")]))
        bob_row, ann_row = "Bob [%s]" % pair.ADDR_B, "Ann [%s]" % pair.ADDR_A

        # Ann is alone: her partner's copy is not running, so every attempt is refused.
        ann_app.start()
        ann = Copy(ann_app)
        ann.put_into_slot(0, bob_row)
        self.assertEqual(ann.chat_rows(), [bob_row] + [""] * 6)
        ann.wait_log_count(1)
        ann.say("anyone there?")
        ann.wait_log_count(3)
        ann.say("still nobody")
        expected_ann = ["Bob is not responding.", "[T] Ann: anyone there?", "Bob is not responding.",
                        "[T] Ann: still nobody", "Bob is not responding."]
        # Each send tries once more, and each failed try is told once, after the echo.
        self.assertEqual(untimed(ann.wait_log_count(5), started), expected_ann)

        # Out of the slot and in again: a new attempt fails, and its notice equals the
        # line before it, so it is dropped.
        ann.click_friend(0)
        ann.click_toggle()
        self.assertTrue(h.wait_until(lambda: ann.chat_rows() == [""] * 7, 5), "Bob stayed in the chat list")
        ann.click_toggle()
        self.assertTrue(h.wait_until(lambda: ann.chat_rows()[0] == bob_row, 5), "Bob did not come back")
        time.sleep(2)
        self.assertEqual(untimed(ann.log_lines(), started), expected_ann)

        # Bob starts and picks Ann: she sees him join and connects back, so her next
        # line reaches him without being lost to a connection still on its way.
        bob_app.start()
        bob = Copy(bob_app)
        bob.put_into_slot(0, ann_row)
        expected_ann.append("Bob join you!")
        ann.wait_log(lambda ls: len(ls) >= 6, what="Bob join you!")
        self.assertEqual(untimed(ann.log_lines(), started), expected_ann)
        self.assertEqual(untimed(bob.wait_log_count(1), started), ["Ann join you!"])

        ann.say("hi bob")
        expected_ann.append("[T] Ann: hi bob")
        self.assertEqual(untimed(bob.wait_log_count(2), started), ["Ann join you!", "[T] Ann: hi bob"])
        # The chat view shows the local time only (the default setting).
        self.assertRegex(bob.view_lines()[-1].decode("latin-1"), r"^\[\d\d:\d\d:\d\d\] Ann: hi bob$")

        bob.say("hello ann, all fine & you?")
        expected_ann.append("[T] Bob: hello ann, all fine & you?")
        self.assertEqual(untimed(ann.wait_log_count(len(expected_ann)), started), expected_ann)

        # Ann takes Bob out of her chat list: her connection to him ends.
        ann.click_friend(0)
        ann.click_toggle()
        self.assertTrue(h.wait_until(lambda: ann.chat_rows() == [""] * 7, 5), "Bob stayed in the chat list")
        expected_bob = ["Ann join you!", "[T] Ann: hi bob", "[T] Bob: hello ann, all fine & you?",
                        "Ann disconnected."]
        self.assertEqual(untimed(bob.wait_log_count(4), started), expected_bob)

        # Bob closes his copy: his connection to Ann ends with it.
        closed_bob = close_copy(self, bob)
        expected_ann.append("Bob disconnected.")
        self.assertEqual(untimed(ann.wait_log_count(len(expected_ann)), started), expected_ann)
        self.assertEqual(untimed(chat_log(self, bob_app, closed_bob), started), expected_bob)

        closed_ann = close_copy(self, ann)
        self.assertEqual(untimed(chat_log(self, ann_app, closed_ann), started), expected_ann)


if __name__ == "__main__":
    h.main()
