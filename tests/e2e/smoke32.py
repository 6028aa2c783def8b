"""Shared by the smoke tests of the shipped 32-bit exe (the smoke32_*.py scripts).

They run the 32-bit palaverix.exe in a 64-bit Wine prefix, as on 64-bit Windows: the
prefix and the test tools (the window probe) are 64-bit, and only the program under
test (and the 32-bit stand-in game) is 32-bit. Where the machine cannot run 32-bit code,
32-bit Wine runs through qemu-user-static, which makes every 32-bit process start take
about a minute and a half: so a few scripts of few cases, chosen for what differs
between the builds, each wait bounded well above that, and each script on an X display
of its own so that ctest runs them side by side."""
import ctypes
import os
import struct
import subprocess
import tempfile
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


# Wine's server reads and writes another process's memory (ReadProcessMemory and its kin)
# in that process's Linux address space, at the address the program names. Under
# qemu-user a 32-bit process is the emulator's process, and its memory lies there at the
# emulator's guest base plus the address: anything but a guest base of 0 makes such reads
# return other bytes (zeros, as a rule) without failing, and writes go astray. So every
# 32-bit process here runs with QEMU_GUEST_BASE=0 (a native 32-bit process ignores it).
# qemu then reserves the whole 4 GB from vm.mmap_min_addr on, and fails when the kernel's
# real floor is higher than that setting shows (a security module's floor of 64 KB, as
# here): so, as root, the script sees the setting as at least that floor, in a mount
# namespace of its own that nothing else shares. Where this cannot be done the guest base
# is left as qemu picks it, and only reading the game's memory is out of reach.
LSM_MMAP_FLOOR = 0x10000
MMAP_MIN_ADDR = "/proc/sys/vm/mmap_min_addr"
_CLONE_NEWNS, _MS_BIND, _MS_REC, _MS_PRIVATE = 0x00020000, 0x1000, 0x4000, 0x40000
_memory_shared = None  # None: not tried yet; else (whether it works, why not)


def _show_mmap_floor():
    """Makes this process and its children see vm.mmap_min_addr as at least the floor."""
    with open(MMAP_MIN_ADDR) as f:
        if int(f.read()) >= LSM_MMAP_FLOOR:
            return
    libc = ctypes.CDLL(None, use_errno=True)
    libc.mount.argtypes = [ctypes.c_char_p] * 3 + [ctypes.c_ulong, ctypes.c_void_p]
    if libc.unshare(_CLONE_NEWNS) != 0:
        raise OSError(ctypes.get_errno(), "unshare of the mount namespace")
    # Private first, or the mount below would reach the machine's own namespace.
    if libc.mount(b"none", b"/", None, _MS_REC | _MS_PRIVATE, None) != 0:
        raise OSError(ctypes.get_errno(), "making / private")
    fd, shown = tempfile.mkstemp(prefix="mmap_min_addr")
    os.write(fd, b"%d\n" % LSM_MMAP_FLOOR)
    os.close(fd)
    try:
        if libc.mount(shown.encode(), MMAP_MIN_ADDR.encode(), None, _MS_BIND, None) != 0:
            raise OSError(ctypes.get_errno(), "bind mount over " + MMAP_MIN_ADDR)
    finally:
        os.unlink(shown)  # the mount keeps the file's contents


def share_memory_addresses():
    """Sets the 32-bit processes of this script up so that another process's memory is
    read at the addresses a program names (see above); returns (done, why not)."""
    global _memory_shared
    if _memory_shared is None:
        why = None
        try:
            if os.geteuid() == 0:
                _show_mmap_floor()
            os.environ["QEMU_GUEST_BASE"] = "0"
            if not wine32_runs():
                why = "32-bit Wine does not start with qemu's guest base 0"
        except OSError as e:
            why = "the mount namespace for qemu's guest base 0 could not be made (%s)" % e
        if why:
            os.environ.pop("QEMU_GUEST_BASE", None)
        _memory_shared = (why is None, why)
    return _memory_shared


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
        share_memory_addresses()
