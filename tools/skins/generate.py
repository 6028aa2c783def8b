#!/usr/bin/env python3
"""Draws the program's skin pictures and icon into the folder given as argument.

Output, read by the resource script:
  BL1.bin, BL2.bin, Form2List.bin, Form2Bg.bin, Form3Bg.bin, Keys1.bin, Keys2.bin, Keys3.bin
                                   picture lists (the backgrounds are lists of one; the key
                                   lists have an item per key code, 0x0 where no key is): uint32 count, then per picture
                                   uint32 width, uint32 height, width*height BGRA pixels,
                                   rows top to bottom, all little-endian, every pixel opaque
  palaverix.ico                    the window and program icon, nine 32-bit images 256..16

Pure standard library; the output is the same on every run.
"""
import os
import struct
import sys

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import backgrounds  # noqa: E402
import days  # noqa: E402
import dialogs  # noqa: E402
import icon  # noqa: E402
import widgets as wg  # noqa: E402
from widgets import ARROWS, CHEVRON_DOWN, CHEVRON_UP, CROSS, PENCIL, PLUS  # noqa: E402

# Sizes by list position; the program copies pictures by index, so these are fixed.
BL1_SIZES = ([(80, 25)] * 3 + [(19, 19)] * 13 + [(49, 22)] * 6 + [(19, 17)] * 4 +
             [(579, 465)] * 2 + [(67, 19), (109, 19), (109, 19), (109, 19)] +
             [(13, 13)] * 4 + [(49, 19)] * 2 + [(13, 13)] * 4 + [(6, 9)] * 3)
BL2_SIZES = [(191, 129)] * 34
FORM2_SIZES = [(91, 22)] * 2 + [(81, 26)] * 4 + [(80, 26)]
if (len(BL1_SIZES), len(BL2_SIZES), len(FORM2_SIZES)) != (45, 34, 7):
    raise SystemExit("picture tables: BL1 needs 45, BL2 34, Form2List 7 pictures")


def layout_toggle(state, glyph):
    return wg.glyph_button(19, 17, state, glyph)


def bl1():
    """Button states, marks, backgrounds and the slider knob of the main window."""
    pics = []
    # 0-2 add friend: normal, hover, disabled
    pics += [wg.button(80, 25, s, "add", icon=PLUS) for s in ("normal", "hover", "disabled")]
    # 3-8 chat-list toggle, edit, delete: normal and hover each
    for glyph in (ARROWS, PENCIL, CROSS):
        pics += [wg.glyph_button(19, 19, s, glyph) for s in ("normal", "hover")]
    # 9-11 the same three disabled
    pics += [wg.glyph_button(19, 19, "disabled", g) for g in (ARROWS, PENCIL, CROSS)]
    # 12-15 check box: off, off hover, on, on hover
    pics += [wg.check_box(on, hover) for on in (False, True) for hover in (False, True)]
    # 16-21 hotkey buttons: chat typing, hide/show overlay, marker
    for text in ("chat", "hide", "mark"):
        pics += [wg.button(49, 22, s, text) for s in ("normal", "hover")]
    # 22-25 layout toggle: expanded (shrink the lists away), compact (bring them back)
    pics += [layout_toggle(s, CHEVRON_UP) for s in ("normal", "hover")]
    pics += [layout_toggle(s, CHEVRON_DOWN) for s in ("normal", "hover")]
    # 26-27 backgrounds
    pics += [backgrounds.background(False), backgrounds.background(True)]
    # 28 overlay button while no game is linked
    pics.append(wg.overlay_unavailable())
    # 29-31 game link: not linked, hover, linked
    pics += [wg.button(109, 19, s, "link game") for s in ("normal", "hover")]
    pics.append(wg.linked_button())
    # 32-35 radio mark: off, off hover, on, and a dim spare
    pics += [wg.radio_mark(False, False), wg.radio_mark(False, True), wg.radio_mark(True, False),
             wg.radio_mark(False, False, dim=True)]
    # 36-37 options
    pics += [wg.button(49, 19, s, "options") for s in ("normal", "hover")]
    # 38-41 check mark: off, off hover, on, on hover
    pics += [wg.check_mark(on, hover) for on in (False, True) for hover in (False, True)]
    # 42-44 slider knob: normal, hover, dragged
    pics += [wg.knob(s) for s in ("normal", "hover", "drag")]
    return pics


def bl2():
    return days.all_days()


def form2_list():
    """Colour button, OK and Cancel of the friend settings and hotkey dialogs."""
    return ([wg.colour_button(s) for s in ("normal", "hover")] +
            [wg.button(81, 26, s, "ok") for s in ("normal", "hover")] +
            [wg.button(81, 26, s, "cancel") for s in ("normal", "hover")] +
            [wg.button(80, 26, "disabled", "ok")])


def check(pictures, sizes, name):
    got = [(p.w, p.h) for p in pictures]
    if got != sizes:
        raise SystemExit(f"{name}: sizes {got} differ from {sizes}")
    for k, p in enumerate(pictures):
        if p.buf[3::4].count(255) != p.w * p.h:
            raise SystemExit(f"{name} picture {k}: not every pixel is opaque")


def list_bytes(pictures):
    return struct.pack("<I", len(pictures)) + b"".join(p.pack() for p in pictures)


def all_lists():
    dialogs.check_keyboard()
    lists = {"BL1": bl1(), "BL2": bl2(), "Form2List": form2_list(),
             "Form2Bg": [dialogs.friend_background()], "Form3Bg": [dialogs.hotkey_background()],
             "Keys1": dialogs.key_list("normal"), "Keys2": dialogs.key_list("hover"),
             "Keys3": dialogs.key_list("picked")}
    check(lists["BL1"], BL1_SIZES, "BL1")
    check(lists["BL2"], BL2_SIZES, "BL2")
    check(lists["Form2List"], FORM2_SIZES, "Form2List")
    return lists


def output_folder(script):
    """The folder named on the command line of `script`, made if it does not exist."""
    if len(sys.argv) != 2:
        sys.exit(f"usage: {script} OUTPUT_FOLDER")
    os.makedirs(sys.argv[1], exist_ok=True)
    return sys.argv[1]


def main():
    out = output_folder("generate.py")
    for name, pictures in all_lists().items():
        with open(os.path.join(out, name + ".bin"), "wb") as f:
            f.write(list_bytes(pictures))
    with open(os.path.join(out, "palaverix.ico"), "wb") as f:
        f.write(icon.ico_bytes())


if __name__ == "__main__":
    main()
