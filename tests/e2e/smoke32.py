"""Shared by the smoke tests of the shipped 32-bit exe (the smoke32_*.py scripts).

They run the 32-bit palaverix.exe in a 64-bit Wine prefix, as on 64-bit Windows: the
prefix and the test tools (the window probe) are 64-bit, and only the program under
test (and the 32-bit stand-in game) is 32-bit. Where the machine cannot run 32-bit code,
32-bit Wine runs through qemu-user-static, which makes every 32-bit process start take
about a minute and a half: so a few scripts of few cases, chosen for what differs
between the builds, each wait bounded well above that, and each script on an X display
of its own so that ctest runs them side by side."""
import struct
import subprocess
import unittest

import harness as h

START_TIMEOUT = 300.0    # start to the main window: about two minutes through the emulator
PROCESS_TIMEOUT = 240.0  # a 32-bit process from start to end: about a minute and a half
CLOSE_TIMEOUT = 60.0     # a running copy from WM_CLOSE to its end
I386 = 0x014C            # the PE machine field of a 32-bit x86 exe


def pe_machine(path):
    """The machine field of a PE file's header, or None when it is not a PE file."""
    with open(path, "rb") as f:
        data = f.read(4096)
    if data[:2] != b"MZ" or len(data) < 0x40:
        return None
    offset = struct.unpack_from("<I", data, 0x3C)[0]
    if data[offset:offset + 4] != b"PE\0\0":
        return None
    return struct.unpack_from("<H", data, offset + 4)[0]


def wine32_runs():
    try:
        return subprocess.run(["/usr/lib/wine/wine", "--version"], stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL, timeout=60).returncode == 0
    except (OSError, subprocess.TimeoutExpired):
        return False


class Smoke32TestCase(h.E2ETestCase):
    """A case on the 32-bit exe: its prefixes run 32-bit programs."""

    wow64 = True

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        machine = pe_machine(h.EXE)
        if machine != I386:
            raise AssertionError("%s is not a 32-bit exe (PE machine %s): the smoke suite tests the shipped "
                                 "32-bit build" % (h.EXE, None if machine is None else hex(machine)))
        if not wine32_runs():
            raise unittest.SkipTest("32-bit Wine does not run on this machine: neither natively nor through "
                                    "qemu-user-static (scripts/test.sh registers it as root)")
