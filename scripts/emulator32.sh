# Sourced by the test script: runs 32-bit Wine through Debian's qemu-user-static where
# the kernel cannot run 32-bit code itself.
#
# The kernel's binfmt_misc table is one for the whole machine, and other runs of the
# tests (or other users of the emulator) may share it. So: register only what is missing,
# under a name of our own; every run that relies on 32-bit Wine holds a shared lock on
# one file while it does; at the end, a run that can turn that lock exclusive is the last
# one, and removes our entry (and unmounts binfmt_misc if a run of ours mounted it and
# nothing else is registered there). A second lock, held only for moments, keeps one run
# from registering while another removes. An entry someone else made is used and left.

binfmt=/proc/sys/fs/binfmt_misc
emulator_entry=palaverix-i386
emulator_lock=/run/lock/palaverix-emulator32.lock        # shared: runs that use it
emulator_mutex=/run/lock/palaverix-emulator32.mutex      # exclusive: one run changes it
emulator_mounted_mark=/run/lock/palaverix-emulator32.mounted
# The standard i386 ELF magic and mask (executables and shared objects).
i386_magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
i386_mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'

as_root() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo -n "$@"; fi; }

# True when an enabled binfmt_misc entry hands 32-bit x86 ELF files to an emulator:
# then 32-bit code runs through it even on a kernel that could run it natively.
i386_emulated() {
    [ -r "$binfmt/status" ] || return 1
    for f in "$binfmt"/*; do
        case ${f##*/} in register|status) continue ;; esac
        [ "$(head -n 1 "$f" 2>/dev/null)" = enabled ] || continue
        magic=$(sed -n 's/^magic //p' "$f")
        case $magic in 7f454c4601*) ;; *) continue ;; esac
        [ "$(printf %s "$magic" | cut -c37-40)" = 0300 ] && return 0
    done
    return 1
}

# native, emulated or none: how 32-bit Wine runs on this machine.
wine32_mode() {
    if ! can_run_wine32; then echo none
    elif i386_emulated; then echo emulated
    else echo native; fi
}

# Makes 32-bit Wine run through the emulator for the rest of this run, and holds the
# shared lock until emulator32_release (call it on exit). Fails, saying why, where that
# cannot be done.
emulator32_use() {
    if ! touch "$emulator_lock" "$emulator_mutex" 2>/dev/null; then
        echo "cannot write $emulator_lock"; return 1
    fi
    exec 8<"$emulator_lock" 9<"$emulator_mutex"
    # Held by others only while they register (an install of qemu-user-static included)
    # or remove.
    if ! flock -w 300 -x 9; then
        echo "another test run held $emulator_mutex for 5 minutes"; exec 8<&- 9<&-; return 1
    fi
    flock -s 8
    if ! can_run_wine32 && ! emulator32_register; then
        flock -u 8; flock -u 9; exec 8<&- 9<&-; return 1
    fi
    flock -u 9
    emulator_held=1
}

emulator32_register() {
    if ! dpkg -s qemu-user-static >/dev/null 2>&1; then
        echo "Installing: qemu-user-static"
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
            qemu-user-static >/dev/null || { echo "qemu-user-static could not be installed"; return 1; }
    fi
    if [ ! -e "$binfmt/register" ]; then
        as_root mount -t binfmt_misc binfmt_misc "$binfmt" 2>/dev/null ||
            { echo "binfmt_misc could not be mounted (needs root)"; return 1; }
        touch "$emulator_mounted_mark"
    fi
    if [ ! -e "$binfmt/$emulator_entry" ]; then
        printf '%s' ":$emulator_entry:M::$i386_magic:$i386_mask:/usr/bin/qemu-i386-static:F" |
            as_root tee "$binfmt/register" >/dev/null 2>&1 ||
            { echo "qemu-i386-static could not be registered (needs root)"; emulator32_cleanup; return 1; }
    fi
    can_run_wine32 && return 0
    echo "32-bit Wine does not start through qemu-i386-static"
    emulator32_cleanup
    return 1
}

# Removes our entry, and binfmt_misc itself if we mounted it and it holds nothing else.
emulator32_cleanup() {
    if [ -e "$binfmt/$emulator_entry" ]; then
        echo -1 | as_root tee "$binfmt/$emulator_entry" >/dev/null 2>&1 || true
    fi
    if [ -e "$emulator_mounted_mark" ] && [ -z "$(ls "$binfmt" | grep -vx -e register -e status)" ]; then
        as_root umount "$binfmt" 2>/dev/null || true
        rm -f "$emulator_mounted_mark"
    fi
}

emulator32_release() {
    [ -n "${emulator_held:-}" ] || return 0
    emulator_held=
    flock -w 300 -x 9 || true
    if flock -n -x 8; then emulator32_cleanup; fi   # no other run uses it
    flock -u 8; flock -u 9
    exec 8<&- 9<&-
}
