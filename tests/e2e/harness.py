"""End-to-end test harness: runs whole copies of the program under Wine and Xvfb and
observes them only as a user, the system or a peer could.

Each copy gets a folder of its own under $PALAVERIX_BIN/e2e/<script>/<test>/ with the exe
in it, and runs in a Wine prefix of its own (a prefix is one Wine session: windows of
other prefixes are invisible to it); copies that must see each other's windows share
one prefix. Windows are found and driven with the winprobe tool run in the same prefix;
real input goes through xdotool. As root, every prefix gets a network namespace: an
isolated one by default, or one side of a NetPair (two namespaces joined by a veth
pair) for copies that talk to each other or to a raw TCP Peer. Everything a test starts
is ended when it finishes, also when it fails.

Environment (set by ctest): PALAVERIX_EXE (the program under test), PALAVERIX_BIN (its
build folder), PALAVERIX_SRC, WINELOADER (the loader that makes the prefixes and runs the
tools; a 64-bit loader hands a 32-bit exe on to the 32-bit one), and optionally
PALAVERIX_TOOLS_BIN (the build whose test tools drive the copies; default PALAVERIX_BIN).
Standard library only.
"""
import atexit
import fcntl
import json
import os
import select
import signal
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

# The network helpers are part of this module's interface.
from network import IsolatedNet, NetPair, Peer, can_make_netns  # noqa: F401

SKIP_CODE = 77  # ctest's SKIP_RETURN_CODE for a script whose every case was skipped

WM_CLOSE = 0x0010

APP_TITLE = "> Palaverix!"
MAIN_CLASS, MAIN_TITLE = "TForm1", "Palaverix"

# The created text of palaverixconfig.ini: lines 1-3 and 24-25 as a whole; lines 4-23 as
# (value, blanks when created, blanks when rewritten, comment).
CONFIG_HEAD = ["--------- palaverix ---------", "PLEASE, DON'T TOUCH ANYTHING!", "-------- chat configs -------"]
CONFIG_SETTINGS = [
    ("Me", 2, 2, "//user name"),
    ("FFFFFF", 1, 1, "//user color"),
    ("64999", 3, 3, "//port (default is 64999)"),
    ("189", 1, 1, "//chat hotkey (default is 189)"),
    ("187", 1, 1, "//hide/show hotkey (default is 187)"),
    ("-1", 2, 1, "//marker hotkey (default is -1)"),
    ("0", 3, 3, "//font size (0 or 1)"),
    ("1", 3, 3, "//font style bold (0 or 1)"),
    ("50", 3, 3, "//black layer transparency"),
    ("10", 2, 2, "//overlay x-position"),
    ("10", 2, 2, "//overlay y-position"),
    ("1", 3, 3, "//allow colored text (0 no, 1 yes)"),
    ("1", 3, 3, "//show time (0 none, 1 system time, 2 in-game time)"),
    ("1", 3, 3, "//save chat logs (0 no, 1 yes)"),
    ("2", 3, 3, "//receive messages (0 only from players on chat list, 1 friend list and chat list, "
                "2 all who send you)"),
    ("3", 3, 3, "//game events log (0 none, 1 only chat, 2 only overlay, 3 both)"),
    ("0", 3, 3, "//show system and game events messages on overlay (0 with user messages, "
                "1 aside from user messages)"),
    ("0", 3, 3, "//sound notification (0 no, 1 yes)"),
    ("0", 3, 3, "//icon flashing (0 no, 1 yes)"),
    ("20", 2, 3, "//overlay lines max (from 5 to 20)"),
]
CONFIG_TAIL = ["---------- friends ----------", "------ (name/IP/color) ------"]


def config_lines(values=None, friends=(), written=False):
    """The configuration file's lines (text, without line ends): the created text, with
    `values` {line number: value text} put in, then one line per (name, ip, colour) friend.
    `written=True` gives the blanks that a rewrite puts between value and comment."""
    values = values or {}
    lines = list(CONFIG_HEAD)
    for number, (value, created, rewritten, comment) in enumerate(CONFIG_SETTINGS, start=4):
        lines.append(values.get(number, value) + " " * (rewritten if written else created) + comment)
    lines += CONFIG_TAIL
    lines += ["%s/%s/$%s" % friend for friend in friends]
    return lines


def config_bytes(values=None, friends=(), written=False):
    """The file as bytes: UTF-8 text, CR LF after every line."""
    return "".join(line + "\r\n" for line in config_lines(values, friends, written)).encode("utf-8")


# --- environment -----------------------------------------------------------------------

def _required(name):
    value = os.environ.get(name)
    if not value:
        raise SystemExit("%s is not set: run the end-to-end tests through ctest" % name)
    return value


EXE = Path(_required("PALAVERIX_EXE"))
BIN = Path(_required("PALAVERIX_BIN"))
SRC = Path(_required("PALAVERIX_SRC"))
WINELOADER = os.environ.get("WINELOADER") or "/usr/lib/wine/wine64"
TOOLS_BIN = Path(os.environ.get("PALAVERIX_TOOLS_BIN") or BIN)
WINE_RUN = SRC / "scripts" / "wine-run"
E2E_DIR = BIN / "e2e"


def tool(name, build=None):
    """Path of a test tool exe built from tools/<name>, in `build` (default TOOLS_BIN)."""
    build = Path(build or TOOLS_BIN)
    for candidate in (build / "tools" / name / (name + ".exe"), build / (name + ".exe")):
        if candidate.exists():
            return candidate
    raise AssertionError("test tool %s.exe is not built in %s" % (name, build))


def _wine_env(prefix):
    env = dict(os.environ)
    # The template prefix already holds the unmanaged-windows setting that wine-run would
    # otherwise add (waiting for the whole session to end) on a prefix's first start.
    env.pop("PALAVERIX_UNMANAGED", None)
    env.update(WINEPREFIX=str(prefix), WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=", WINELOADER=WINELOADER)
    return env


def _wineserver_kill(prefix):
    subprocess.run(["wineserver", "-k"], env=_wine_env(prefix), stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=60, check=False)


def read_line(stream, timeout):
    """One line from a child's binary output pipe, or None when none comes in time."""
    if not select.select([stream], [], [], timeout)[0]:
        return None
    return stream.readline().decode("latin-1").strip() or None


def stop(proc):
    """Ends a child process (if it still runs) and closes its pipes."""
    if proc.poll() is None:
        proc.kill()
    proc.wait()
    for stream in (proc.stdin, proc.stdout, proc.stderr):
        if stream is not None:
            stream.close()


# --- Wine prefixes ---------------------------------------------------------------------

_live_prefixes = set()   # every prefix a Wine process may still run in


@atexit.register
def _last_cleanup():
    # Normally every test cleans up after itself; this catches a script that died.
    for prefix in list(_live_prefixes):
        _wineserver_kill(prefix)


def _terminated(signum, frame):
    # Ended from outside (timeout(1), a user): leave through the clean-up above.
    # unittest passes KeyboardInterrupt on where it would swallow SystemExit. A script
    # killed outright leaves its sessions and namespaces to the next run's sweep.
    raise KeyboardInterrupt("terminated")


signal.signal(signal.SIGTERM, _terminated)


_TEMPLATE_VERSION = "2 unmanaged windows\n"  # change it to have old templates made anew

# Making a prefix takes about three minutes where 32-bit Wine runs through an emulator.
TEMPLATE_TIMEOUT = 600


def has_32bit_half(prefix):
    """A 64-bit prefix runs 32-bit programs only with its 32-bit half, which Wine sets
    up only where 32-bit Wine runs while the prefix is made."""
    return (Path(prefix) / "drive_c" / "windows" / "syswow64" / "kernel32.dll").exists()


def template_prefix(wow64=False):
    """One initialised prefix per build, made once (about 10-15 s) and then copied.
    Its windows are unmanaged: under Xvfb there is no window manager, and Wine waits
    about two seconds for one whenever a managed window closes. With `wow64`, a template
    of its own that also runs 32-bit programs."""
    name = "prefix-template-wow64" if wow64 else "prefix-template"
    template = E2E_DIR / name
    ready = template / ".e2e-ready"
    if ready.exists() and ready.read_text() == _TEMPLATE_VERSION:
        return template
    E2E_DIR.mkdir(parents=True, exist_ok=True)
    with open(E2E_DIR / (name + ".lock"), "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        if ready.exists() and ready.read_text() == _TEMPLATE_VERSION:
            return template
        making = E2E_DIR / ("%s.making-%d" % (name, os.getpid()))
        shutil.rmtree(making, ignore_errors=True)
        _live_prefixes.add(making)
        subprocess.run([str(WINE_RUN), "reg", "add", "HKCU\\Software\\Wine\\X11 Driver", "/v", "Managed",
                        "/d", "N", "/f"], env=_wine_env(making), stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=TEMPLATE_TIMEOUT,
                       check=True)
        # Wait until the session has ended, so the registry is on disk, before copying.
        subprocess.run(["wineserver", "-w"], env=_wine_env(making), timeout=TEMPLATE_TIMEOUT, check=True)
        _live_prefixes.discard(making)
        if wow64 and not has_32bit_half(making):
            raise AssertionError("the new prefix %s cannot run 32-bit programs: 32-bit Wine did not run "
                                 "while it was made" % making)
        (making / ".e2e-ready").write_text(_TEMPLATE_VERSION)
        shutil.rmtree(template, ignore_errors=True)
        making.rename(template)
    return template


# Wine's own program files make up almost all of a prefix (hundreds of MB); they are never
# written, so the copies share them by hard links. Everything else is copied.
_SHARED_SUFFIXES = {".dll", ".exe", ".drv", ".sys", ".ocx", ".cpl", ".acm", ".tlb", ".ax", ".ds", ".nls",
                    ".msstyles"}


def _clone_prefix(source, dest):
    for root, dirs, files in os.walk(source):
        rel = Path(root).relative_to(source)
        (dest / rel).mkdir(exist_ok=True)
        shutil.copystat(root, dest / rel)
        shared_area = rel.parts[:2] == ("drive_c", "windows")
        for name in dirs + files:
            src, dst = Path(root) / name, dest / rel / name
            if src.is_symlink():
                os.symlink(os.readlink(src), dst)
            elif name in files:
                if shared_area and src.suffix.lower() in _SHARED_SUFFIXES:
                    os.link(src, dst)
                else:
                    shutil.copy2(src, dst)
        dirs[:] = [d for d in dirs if not (Path(root) / d).is_symlink()]
    (dest / ".e2e-ready").unlink(missing_ok=True)


# winprobe commands that only look at windows or memory: safe to run again.
_LOOKING_PROBES = {"children", "clipboard", "find", "foreground", "info", "items", "list", "peek", "wait"}


def _looks_only(args):
    if args[0] in _LOOKING_PROBES:
        return True
    # WM_NULL asks a window only whether it answers.
    return args[0] == "send" and len(args) > 2 and str(args[2]) in ("0", "0x0")


class Prefix:
    """A Wine prefix (one Wine session) of a test, fresh from the template.

    The session's network is the wineserver's: Wine creates every socket inside the
    wineserver process, so a program's sockets live in the network namespace where its
    session's wineserver was started, whatever namespace the program itself runs in.
    With `netns`, the wineserver is started in that namespace before any Wine process,
    and stays until kill(); the programs of the prefix are run inside it too."""

    def __init__(self, path, netns=None, wow64=False):
        self.path = Path(path)
        self.netns = netns
        shutil.rmtree(self.path, ignore_errors=True)
        self.path.parent.mkdir(parents=True, exist_ok=True)
        _clone_prefix(template_prefix(wow64), self.path)
        _live_prefixes.add(self.path)
        if netns:
            # The server puts itself in the background; -p keeps it between programs.
            subprocess.run(["ip", "netns", "exec", netns, "wineserver", "-p"], env=self.env(),
                           stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                           timeout=60, check=True)

    def env(self):
        return _wine_env(self.path)

    def command(self, exe, *args):
        """The command line that runs exe in this prefix (and its network namespace)."""
        command = [str(WINE_RUN), str(exe), *map(str, args)]
        return ["ip", "netns", "exec", self.netns] + command if self.netns else command

    def probe(self, *args, timeout=60):
        """Runs winprobe; returns its output line. Usage errors fail the test.

        On a loaded machine a Wine process now and then ends without a word before it
        has done anything; a probe that only looks is then run again. One that acts
        (posts, clicks, holds a file) is not: it may have acted before it ended."""
        attempts = 3 if _looks_only(args) else 1
        for attempt in range(attempts):
            # Output goes through files, not pipes: the first Wine process of a session starts
            # the wineserver and Wine's service processes, which keep inherited pipes open.
            with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
                done = subprocess.run(self.command(tool("winprobe"), *args), env=self.env(),
                                      stdin=subprocess.DEVNULL, stdout=out, stderr=err, timeout=timeout,
                                      check=False)
                out.seek(0)
                err.seek(0)
                line = out.read().decode("latin-1").strip()
                if line and done.returncode != 2:
                    return line
                if done.returncode == 2 or attempt == attempts - 1:
                    raise AssertionError("winprobe %s failed: %r %r" % (args, line, err.read()[-500:]))
            time.sleep(0.5)

    def probe_json(self, *args, timeout=60):
        line = self.probe(*args, timeout=timeout)
        return None if line == "none" else json.loads(line)

    def probe_async(self, *args):
        """Starts winprobe and returns the process. Its stdout is a pipe: read the line
        with readline(), never wait for the end of the output (see probe)."""
        return subprocess.Popen(self.command(tool("winprobe"), *args), env=self.env(), stdin=subprocess.DEVNULL,
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)

    # Window helpers. Handles are hex texts as winprobe prints them.
    def find(self, cls, title):
        line = self.probe("find", cls or "-", title or "-")
        return None if line == "none" else line

    def wait(self, cls, title, timeout=30.0, visible=False):
        args = ["wait", cls or "-", title or "-", int(timeout * 1000)] + (["visible"] if visible else [])
        line = self.probe(*args, timeout=timeout + 60)
        return None if line == "none" else line

    def info(self, hwnd):
        return self.probe_json("info", hwnd)

    def windows(self, pid=None):
        return self.probe_json("list", *([pid] if pid is not None else []))

    def children(self, hwnd):
        return self.probe_json("children", hwnd)

    def items(self, hwnd):
        """The rows of a list box."""
        return self.probe_json("items", hwnd)

    def post(self, hwnd, msg, wparam=0, lparam=0):
        return self.probe("post", hwnd, msg, wparam, lparam)

    def send(self, hwnd, msg, wparam=0, lparam=0):
        return self.probe("send", hwnd, msg, wparam, lparam)

    def clipboard(self):
        """The clipboard's text as bytes, None when it holds none."""
        line = self.probe("clipboard")
        return None if line == "none" else json.loads(line).encode("latin-1")

    def foreground(self):
        line = self.probe("foreground")
        return None if line == "none" else line

    def msgbox_wait(self, title, timeout=20.0):
        """The message box with this caption: {"hwnd", "text"}, or None."""
        return self.probe_json("msgbox-wait", title, int(timeout * 1000), timeout=timeout + 60)

    def msgbox_ok(self, title):
        return self.probe("msgbox-ok", title) == "ok"

    def make_window(self, title, cls=None, lifetime=300.0):
        """A top-level hidden window of another process (winprobe) with this title, for
        the program to find. Returns (process, handle); the window lives until the
        process is killed, the window closed or the lifetime over."""
        proc = self.probe_async("mkwindow", cls or "-", title, int(lifetime * 1000))
        line = read_line(proc.stdout, 60.0)
        if not line or line == "none":
            proc.kill()
            raise AssertionError("winprobe could not make a window titled %r" % title)
        return proc, line

    def kill(self):
        """Ends every Wine process of this prefix."""
        _wineserver_kill(self.path)


# --- the program -----------------------------------------------------------------------

class App:
    """One copy of the program in a folder of its own."""

    def __init__(self, folder, prefix, config=None, exe=EXE):
        self.dir = Path(folder)
        shutil.rmtree(self.dir, ignore_errors=True)
        self.dir.mkdir(parents=True)
        self.exe = self.dir / Path(exe).name
        shutil.copy2(exe, self.exe)
        if config is not None:
            (self.dir / "palaverixconfig.ini").write_bytes(config)
        self.prefix = prefix
        self.proc = None
        self.main = None  # handle of the main window once seen
        self.wpid = None  # the Windows process id, from the main window
        self._others = []

    def _popen(self, cwd):
        # What Wine prints (a crash's backtrace above all) is kept beside the folder.
        with open(self.dir.parent / (self.dir.name + "-stderr.txt"), "ab") as err:
            return subprocess.Popen(self.prefix.command(self.exe), cwd=str(cwd or self.dir), env=self.prefix.env(),
                                    stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=err)

    def start(self, cwd=None):
        """Starts the copy as a user would (current directory: its folder unless given)."""
        self.main = self.wpid = None  # a new process: its windows are yet to be seen
        self.proc = self._popen(cwd)
        return self.proc

    def start_again(self, cwd=None):
        """Starts one more process of the same exe in the same prefix (a second start)."""
        proc = self._popen(cwd)
        self._others.append(proc)
        return proc

    def wait_main(self, timeout=60.0):
        """Waits for the main window to be visible; returns its handle. Fails as soon as
        the process has ended without showing it."""
        started = time.monotonic()
        while True:
            left = started + timeout - time.monotonic()
            hwnd = self.prefix.wait(MAIN_CLASS, MAIN_TITLE, max(0.1, min(left, 15.0)), visible=True)
            code = self.proc.poll() if self.proc else None
            if hwnd is not None or left <= 15.0 or code is not None:
                break
        if hwnd is None:
            if code is None:
                raise AssertionError("the main window did not show within %.0f s" % timeout)
            raise AssertionError("the process ended with exit code %s after %.0f s without showing the main "
                                 "window" % (code, time.monotonic() - started))
        self.main = hwnd
        self.wpid = self.prefix.info(hwnd)["pid"]
        return hwnd

    def windows(self):
        """Top-level windows of this copy's process."""
        return self.prefix.windows(self.wpid)

    def running(self):
        return self.proc is not None and self.proc.poll() is None

    def wait_exit(self, timeout=30.0, proc=None):
        """Exit code of the process, or None when it still runs after the timeout."""
        try:
            return (proc or self.proc).wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            return None

    def close(self, timeout=30.0):
        """Closes the main window with WM_CLOSE and waits for the process to end; kills it
        and fails when it does not end in time. Returns the exit code."""
        hwnd = self.main or self.wait_main()
        self.prefix.post(hwnd, WM_CLOSE)
        code = self.wait_exit(timeout)
        if code is None:
            left = self.prefix.windows(self.wpid) if self.wpid is not None else "?"
            self.kill()
            raise AssertionError("the program did not end within %.0f s of WM_CLOSE; its windows then: %s"
                                 % (timeout, left))
        return code

    def kill(self):
        for proc in [self.proc] + self._others:
            if proc is not None:
                stop(proc)

    # Files of the folder.
    def path(self, name):
        return self.dir / name

    def read(self, name):
        return (self.dir / name).read_bytes()

    @property
    def config_path(self):
        return self.dir / "palaverixconfig.ini"

    def wait_config(self, appears_within, filled_within):
        """The configuration file's bytes once the first show has written all of it (when
        it stays short of 25 lines, whatever it holds when the second wait is up)."""
        if not wait_until(self.config_path.exists, appears_within):
            raise AssertionError("no %s next to the exe" % self.config_path.name)
        wait_until(lambda: self.config_path.read_bytes().count(b"\r\n") >= 25, filled_within)
        return self.config_path.read_bytes()


def wait_until(predicate, timeout=10.0, interval=0.1):
    """Polls predicate until it gives a true value (returned) or the time is up (None)."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value or time.monotonic() >= deadline:
            return value or None
        time.sleep(interval)


# --- screen and input ------------------------------------------------------------------

def screenshot(path):
    """Saves the whole X screen (Wine windows included) as a PNG file."""
    subprocess.run(["import", "-window", "root", str(path)], check=True, timeout=60)
    return Path(path)


def click(prefix, hwnd, x, y, button=1, double=False):
    """Moves the pointer to client point (x, y) of the window and clicks there."""
    ox, oy = prefix.info(hwnd)["origin"]
    command = ["xdotool", "mousemove", str(ox + x), str(oy + y), "click"]
    command += ["--repeat", "2"] if double else []
    subprocess.run(command + [str(button)], check=True, timeout=30)


def type_text(text, delay_ms=30):
    """Types text on the keyboard into whatever has the focus."""
    subprocess.run(["xdotool", "type", "--delay", str(delay_ms), "--", text], check=True, timeout=120)


def press_keys(*keys):
    """Presses keys by X name, e.g. "Return", "ctrl+a"."""
    subprocess.run(["xdotool", "key", *keys], check=True, timeout=30)


# --- test cases ------------------------------------------------------------------------

class E2ETestCase(unittest.TestCase):
    """Base of the end-to-end cases: a fresh folder per test, and factories for prefixes,
    copies, namespace pairs and peers whose cleanup is registered as they are made."""

    maxDiff = None  # file contents are compared whole; show the whole difference
    wow64 = False   # True: the prefixes also run 32-bit programs (see template_prefix)

    def setUp(self):
        if not os.environ.get("DISPLAY"):
            self.fail("no X display: run the end-to-end tests under xvfb-run")
        script = Path(sys.modules[type(self).__module__].__file__ or "e2e").stem
        self.dir = E2E_DIR / script / self._testMethodName
        # A killed earlier run of this test may have left its Wine sessions running.
        for old in self.dir.glob("*/system.reg"):
            _wineserver_kill(old.parent)
        shutil.rmtree(self.dir, ignore_errors=True)
        self.dir.mkdir(parents=True)
        self._problems_at_start = self._problems()

    def make_prefix(self, name="prefix", netns=None):
        """A fresh prefix whose network is `netns`, else (as root) an isolated namespace
        of its own: a copy then listens on its port without meeting anything else of the
        machine (another test's copy on the same port, a proxy answering every address).
        Without root, the copies use the machine's network."""
        if netns is None and can_make_netns():
            net = IsolatedNet()
            self.addCleanup(net.remove)
            netns = net.ns
        prefix = Prefix(self.dir / name, netns, self.wow64)
        self.addCleanup(prefix.kill)
        return prefix

    def make_app(self, name="app", config=None, prefix=None, netns=None):
        """A copy in <test folder>/<name>, in the given prefix or a fresh one of its own
        whose network is `netns` (see make_prefix)."""
        if prefix is not None and netns is not None and netns != prefix.netns:
            raise ValueError("a copy runs in the network of its prefix")
        prefix = prefix or self.make_prefix("prefix-" + name, netns)
        app = App(self.dir / name, prefix, config=config)
        self.addCleanup(app.kill)
        self.addCleanup(self._screenshot_on_failure, name)
        return app

    def make_window(self, prefix, title, cls=None):
        """A hidden window of another process in the prefix (see Prefix.make_window),
        ended with the test; returns its handle."""
        proc, hwnd = prefix.make_window(title, cls)
        self.addCleanup(stop, proc)
        return hwnd

    def probe_async(self, prefix, *args):
        """winprobe started in the prefix (see Prefix.probe_async), ended with the test."""
        proc = prefix.probe_async(*args)
        self.addCleanup(stop, proc)
        return proc

    def make_netpair(self):
        pair = NetPair()
        self.addCleanup(pair.remove)
        return pair

    def make_peer(self, netns=None):
        peer = Peer(netns)
        self.addCleanup(peer.stop)
        return peer

    def _problems(self):
        result = getattr(getattr(self, "_outcome", None), "result", None)
        return len(result.failures) + len(result.errors) if result is not None else 0

    def _screenshot_on_failure(self, name):
        # Runs before the copy is ended: the screen shows how things stood at the failure.
        if self._problems() > self._problems_at_start:
            try:
                shot = screenshot(self.dir / ("failure-%s.png" % name))
                print("\nscreen at the failure: %s" % shot, file=sys.stderr)
            except (OSError, subprocess.SubprocessError) as e:
                print("\nno screenshot: %s" % e, file=sys.stderr)


def _display_ready(number, xvfb):
    """True once the Xvfb process holds the display's lock and takes connections."""
    try:
        with open("/tmp/.X%d-lock" % number) as f:
            if int(f.read().strip() or 0) != xvfb.pid:
                return False
        with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as s:
            s.connect("/tmp/.X11-unix/X%d" % number)
        return True
    except (OSError, ValueError):
        return False


def private_display():
    """Starts an Xvfb display for this script alone and points DISPLAY at it, so scripts
    that drive windows with real input can run side by side. It ends with the script.

    The number is taken under Xvfb's lock file (/tmp/.X<n>-lock), tried from a place of
    its own above the numbers xvfb-run picks. Not with -displayfd: Xvfb then takes no
    lock, and picks a number by its abstract socket alone, which every network namespace
    has apart; it replaces the socket file of a server on the same number in another
    namespace (another test run's), whose programs then draw on the wrong screen."""
    for attempt in range(XVFB_TRIES):
        number = XVFB_FIRST + (os.getpid() + attempt) % XVFB_SPAN
        if os.path.exists("/tmp/.X%d-lock" % number):
            continue
        xvfb = subprocess.Popen(["Xvfb", ":%d" % number, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if wait_until(lambda: xvfb.poll() is not None or _display_ready(number, xvfb), 30):
            if xvfb.poll() is None:
                atexit.register(lambda: (xvfb.terminate(), xvfb.wait()))
                os.environ["DISPLAY"] = ":%d" % number
                return
            continue  # another server took the number meanwhile: the next one
        xvfb.kill()
        xvfb.wait()
        raise SystemExit("Xvfb did not start on display :%d within 30 s" % number)
    raise SystemExit("no free X display among %d tried from :%d" % (XVFB_TRIES, XVFB_FIRST))


XVFB_FIRST, XVFB_SPAN, XVFB_TRIES = 200, 800, 100


def main(own_display=False):
    """Runs the script's cases; exit code 0 passed, 1 failed, SKIP_CODE all skipped.
    `own_display`: on an Xvfb display of the script's own (see private_display)."""
    if own_display:
        private_display()
    program = unittest.main(module="__main__", exit=False, verbosity=2)
    result = program.result
    if result.failures or result.errors or result.unexpectedSuccesses or not result.testsRun:
        sys.exit(1)
    if len(result.skipped) == result.testsRun:
        print("skipped: " + "; ".join(sorted({reason for _, reason in result.skipped})))
        sys.exit(SKIP_CODE)
    sys.exit(0)
