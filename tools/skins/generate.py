#!/usr/bin/env python3
"""Draws the program's skin pictures and icon into the folder given as argument.

Output, read by the resource script:
  BL1.bin, BL2.bin, Form2List.bin  picture lists: uint32 count, then per picture
                                   uint32 width, uint32 height, width*height BGRA pixels,
                                   rows top to bottom, all little-endian
  palaverix.ico                    the window and program icon
"""
import os
import struct
import sys

BG = (0x00, 0x09, 0x2C)       # dark blue, as RGB
ACCENT = (0x4F, 0x9B, 0xFF)   # light blue


class Picture:
    def __init__(self, w, h, rgb=BG):
        self.w, self.h = w, h
        self.px = [list(rgb) for _ in range(w * h)]

    def pack(self):
        out = bytearray(struct.pack("<II", self.w, self.h))
        for r, g, b in self.px:
            out += bytes((b, g, r, 255))
        return bytes(out)


def write_list(path, pictures):
    with open(path, "wb") as f:
        f.write(struct.pack("<I", len(pictures)))
        for p in pictures:
            f.write(p.pack())


BL1_SIZES = ([(80, 25)] * 3 + [(19, 19)] * 13 + [(49, 22)] * 6 + [(19, 17)] * 4 +
             [(579, 465)] * 2 + [(67, 19), (109, 19), (109, 19), (109, 19)] +
             [(13, 13)] * 4 + [(49, 19)] * 2 + [(13, 13)] * 4 + [(6, 9)] * 3)


def write_icon(path):
    sizes = [256, 128, 96, 72, 64, 48, 32, 24, 16]
    images = []
    for s in sizes:
        rows = b"".join(bytes((b, g, r, 255)) for r, g, b in [ACCENT] * s) * s
        mask = b"\0" * (((s + 31) // 32) * 4 * s)
        header = struct.pack("<IiiHHIIiiII", 40, s, s * 2, 1, 32, 0, len(rows) + len(mask), 0, 0, 0, 0)
        images.append((s, header + rows + mask))
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for s, data in images:
        out += struct.pack("<BBBBHHII", s % 256, s % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    for _, data in images:
        out += data
    with open(path, "wb") as f:
        f.write(out)


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    assert len(BL1_SIZES) == 45
    write_list(os.path.join(out, "BL1.bin"), [Picture(w, h) for w, h in BL1_SIZES])
    write_list(os.path.join(out, "BL2.bin"), [Picture(191, 129) for _ in range(34)])
    write_list(os.path.join(out, "Form2List.bin"), [Picture(91, 22) for _ in range(7)])
    write_icon(os.path.join(out, "palaverix.ico"))


if __name__ == "__main__":
    main()
