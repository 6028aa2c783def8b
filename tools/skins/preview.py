#!/usr/bin/env python3
"""Writes the skin pictures as PNG files into the folder given as argument, to look at.

  bl1_NN.png, bl2_NN.png, form2_N.png   every picture of the lists
  icon_SIZE.png                         the icon's images (with alpha)
  sheet_buttons.png, sheet_form2.png    the small pictures of the lists, enlarged
  sheet_days.png, sheet_icon.png        all day pictures; the icon on light and dark
  dialog_hotkey.png, dialog_friend.png, sheet_keys.png
                                        the two dialogs with their controls laid on; some keys enlarged
  window_expanded.png, window_compact.png
                                        the main window with the options panel open and the
                                        controls' start pictures laid on the background
"""
import os
import struct
import sys
import zlib

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import dialogs  # noqa: E402
import generate  # noqa: E402
import icon  # noqa: E402
from canvas import BG, WHITE, Canvas, mix  # noqa: E402


def png_bytes(w, h, bgra):
    raw = bytearray()
    for y in range(h):
        raw.append(0)
        row = bgra[y * w * 4:(y + 1) * w * 4]
        rgba = bytearray(len(row))
        rgba[0::4], rgba[1::4], rgba[2::4], rgba[3::4] = row[2::4], row[1::4], row[0::4], row[3::4]
        raw += rgba

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def save(folder, name, c):
    with open(os.path.join(folder, name), "wb") as f:
        f.write(png_bytes(c.w, c.h, c.buf))


def zoom(c, k):
    z = Canvas(c.w * k, c.h * k)
    for y in range(c.h):
        row = bytearray()
        for x in range(c.w):
            row += c.buf[(y * c.w + x) * 4:(y * c.w + x) * 4 + 4] * k
        for j in range(k):
            i = (y * k + j) * z.w * 4
            z.buf[i:i + len(row)] = row
    return z


def sheet(pictures, k=4, width=1400):
    """The pictures enlarged k times, each under its index, in rows up to `width`."""
    spots, x, y, row_h = [], 6, 4, 0
    for index, p in pictures:
        w, h = p.w * k, p.h * k + 12
        if x + w > width and x > 6:
            x, y, row_h = 6, y + row_h + 10, 0
        spots.append((x, y, index, p))
        x += w + 12
        row_h = max(row_h, h)
    s = Canvas(width, y + row_h + 6, mix(BG, (0, 0, 0), 0.4))
    for x, y, index, p in spots:
        s.text(x, y, str(index), WHITE)
        s.blit(zoom(p, k), x, y + 12)
    return s


def icon_sheet():
    """The icon's images on a light and a dark ground, to see their alpha edges."""
    sizes = icon.ICON_SIZES
    width = sum(sizes) + 10 * (len(sizes) + 1)
    s = Canvas(width, 2 * (256 + 20), (0xD8, 0xD8, 0xD8))
    s.fill(0, 276, width, 276, (0x20, 0x20, 0x20))
    x = 10
    for size in sizes:
        img = icon.icon_image(size)
        for top in (10, 286):
            for y in range(size):
                for px in range(size):
                    i = (y * size + px) * 4
                    a = img.buf[i + 3] / 255
                    s.blend(x + px, top + y, (img.buf[i + 2], img.buf[i + 1], img.buf[i]), a)
        x += size + 10
    return s


def window(lists, compact):
    bl1 = lists["BL1"]
    w = bl1[26 + compact].w
    c = Canvas(w, bl1[26].h)
    c.blit(bl1[26 + compact], 0, 0)
    placed = [(523, 7, 36), (464 + 20, 307, 42)]
    marks = [(394, 128, 34), (394, 145, 32), (394, 162, 32), (394, 197, 32), (394, 214, 34),
             (484, 197, 40), (484, 214, 38), (394, 249, 32), (394, 266, 34), (394, 283, 32),
             (484, 249, 40), (484, 266, 41), (495, 283, 40)]
    placed += marks + [(405, 84, 16), (457, 84, 19), (509, 84, 20)]
    placed.append((346, 53, 24) if compact else (346, 280, 22))
    if not compact:
        placed += [(58, 117, 0), (185, 182, 3), (185, 209, 6), (185, 236, 11), (296, 92, 14),
                   (216, 92, 28), (237, 121, 29)]
    for x, y, k in placed:
        c.blit(bl1[k], x, y)
    c.blit(lists["Form2List"][0], 448, 37)
    c.blit(lists["BL2"][9], 388, 336)
    # sample texts where the edit fields and lists draw theirs
    if not compact:
        for x, y, t in ((80, 76, "Davis"), (80, 99, "10.0.0.7"), (273, 76, "Me")):
            c.text(x, y, t, WHITE)
        for k, t in enumerate(("Davis [10.0.0.7]", "Firen [10.0.0.9]", "Julian [192.168.1.4]")):
            c.text(18, 177 + k * 13, t, WHITE)
        c.text(214, 177, "Davis [10.0.0.7]", WHITE)
    top = 73 if compact else 300
    for k, t in enumerate(("[12:01:33] Davis: hi there", "[12:01:40] Me: ready for stage?")):
        c.text(18, top + k * 13, t, WHITE)
    c.text(19, 435, "> enter your text here...", (0x36, 0x45, 0x80))
    return c


def hotkey_dialog(lists, picked=187, hover=65):
    """The hotkey dialog's background with every key laid at its place."""
    bg = lists["Form3Bg"][0]
    c = Canvas(bg.w, bg.h)
    c.blit(bg, 0, 0)
    for code, (x, y) in dialogs.PLACES.items():
        source = 17 if code == 27 else code
        twin = {13: 23, 23: 13, 16: 26, 26: 16, 17: 27, 27: 17}.get(picked)
        look = "Keys3" if code in (picked, twin) else "Keys2" if code == hover else "Keys1"
        c.blit(lists[look][source], x, y)
    c.blit(lists["Form2List"][2], 253, 195)
    c.blit(lists["Form2List"][5], 360, 195)
    return c


def friend_dialog(lists):
    bg = lists["Form2Bg"][0]
    c = Canvas(*dialogs.FRIEND_CLIENT)
    c.blit(bg, 0, 0)
    c.text(16, 14, "Name", (0xC0, 0xC0, 0xC0))
    c.text(152, 14, "IP address", (0xC0, 0xC0, 0xC0))
    c.text(19, 33, "Davis", WHITE)
    c.text(155, 33, "10.0.0.7", WHITE)
    c.blit(lists["Form2List"][0], 261, 26)
    c.text(16, 66, "Davis: gotta go fast!", (0xFF, 0x9B, 0x4F), scale=2)
    c.blit(lists["Form2List"][2], 93, 96)
    c.blit(lists["Form2List"][4], 200, 96)
    return c


def main():
    out = generate.output_folder("preview.py")
    lists = generate.all_lists()
    for k, p in enumerate(lists["BL1"]):
        save(out, f"bl1_{k:02}.png", p)
    for k, p in enumerate(lists["BL2"]):
        save(out, f"bl2_{k:02}.png", p)
    for k, p in enumerate(lists["Form2List"]):
        save(out, f"form2_{k}.png", p)
    for s in icon.ICON_SIZES:
        save(out, f"icon_{s}.png", icon.icon_image(s))
    small = [(k, p) for k, p in enumerate(lists["BL1"]) if p.w < 200]
    save(out, "sheet_buttons.png", sheet(small))
    save(out, "sheet_form2.png", sheet(list(enumerate(lists["Form2List"])), k=3, width=900))
    save(out, "sheet_days.png", sheet(list(enumerate(lists["BL2"])), k=1, width=1200))
    save(out, "sheet_icon.png", icon_sheet())
    save(out, "window_expanded.png", window(lists, 0))
    save(out, "window_compact.png", window(lists, 1))
    save(out, "dialog_hotkey.png", hotkey_dialog(lists))
    save(out, "dialog_friend.png", friend_dialog(lists))
    keys = [(k, lists["Keys" + n][k]) for n in "123" for k in (65, 13, 23, 32, 37, 145, 220, 100, 8)]
    save(out, "sheet_keys.png", sheet(keys, k=3, width=1400))


if __name__ == "__main__":
    main()
