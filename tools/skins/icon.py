"""The program icon: an accent speech bubble on a dark blue rounded square.

The same bubble, without the square, is the logo in the window's title area.
"""
import struct

from canvas import ACCENT, BG, Canvas, mix, round_rect_dist

ICON_SIZES = (256, 128, 96, 72, 64, 48, 32, 24, 16)


def draw_bubble(c, x, y, s, dots=BG):
    """A speech bubble in the box x, y, s x s (a square), with three dots.
    Small sizes keep their edges and dots on whole pixels, so they stay sharp."""
    snap = round if s <= 32 else (lambda v: v)
    body_x, body_y = snap(x + 0.10 * s), snap(y + 0.16 * s)
    body_w, body_h = snap(0.80 * s), snap(0.56 * s)
    radius = 0.17 * s
    dist = round_rect_dist(body_x, body_y, body_w, body_h, radius)
    c.shape(int(body_x) - 1, int(body_y) - 1, int(body_x + body_w) + 2, int(body_y + body_h) + 2,
            dist, ACCENT)
    tail = [(x + 0.24 * s, body_y + body_h - 1), (x + 0.20 * s, y + 0.88 * s),
            (x + 0.48 * s, body_y + body_h - 1)]
    c.polygon(tail, ACCENT)
    if s <= 24:
        # square dots of 2 or 3 pixels, 1 or 2 apart, in the middle of the body
        d = 2 if s < 24 else 3
        total = 3 * d + 2 * (d - 1)
        dx = int(body_x) + (int(body_w) - total) // 2
        dy = int(body_y) + (int(body_h) - d) // 2
        for k in range(3):
            c.fill(dx + k * (2 * d - 1), dy, d, d, dots)
        return
    cy = body_y + body_h * 0.5
    r = 0.062 * s
    for fx in (0.32, 0.50, 0.68):
        c.disc(x + fx * s, cy, r, dots)


def icon_image(s):
    """One square icon picture: (straight) BGRA pixels top to bottom."""
    c = Canvas(s, s, BG)
    radius = 0.22 * s
    top, bottom = mix(BG, ACCENT, 0.22), BG
    c.gradient(0, 0, s, s, top, bottom)
    draw_bubble(c, 0, 0.02 * s, s)
    # cut the rounded square out: alpha from its coverage, corners transparent
    dist = round_rect_dist(0, 0, s, s, radius)
    buf = c.buf
    for py in range(s):
        for px in range(s):
            d = dist(px + 0.5, py + 0.5)
            a = 1.0 if d < -0.5 else max(0.0, min(1.0, 0.5 - d))
            buf[(py * s + px) * 4 + 3] = round(a * 255)
    return c


def ico_bytes():
    """The .ico file with all sizes, 32-bit BMP images with alpha."""
    images = []
    for s in ICON_SIZES:
        c = icon_image(s)
        stride = s * 4
        rows = b"".join(bytes(c.buf[y * stride:(y + 1) * stride]) for y in range(s - 1, -1, -1))
        mask_stride = ((s + 31) // 32) * 4
        mask = bytearray(mask_stride * s)  # bottom-up too; 1 where fully transparent
        for y in range(s):
            src_row = s - 1 - y
            for x in range(s):
                if c.buf[(src_row * s + x) * 4 + 3] == 0:
                    mask[y * mask_stride + x // 8] |= 0x80 >> (x % 8)
        header = struct.pack("<IiiHHIIiiII", 40, s, s * 2, 1, 32, 0, len(rows) + len(mask), 0, 0, 0, 0)
        images.append((s, header + rows + bytes(mask)))
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for s, data in images:
        out += struct.pack("<BBBBHHII", s % 256, s % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    for _, data in images:
        out += data
    return bytes(out)
