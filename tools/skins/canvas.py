"""Opaque 32-bit pictures and the few drawing operations the skin needs.

Colours are (red, green, blue) tuples. Pixels are kept as one bytearray in the
order blue, green, red, alpha, rows top to bottom: the layout of the picture
lists, so packing is a copy. Large areas are filled row by row with slice
assignment; only small shapes are drawn pixel by pixel.
"""
import math
import struct

import font

BG = (0x00, 0x09, 0x2C)        # window background, $2C0900
ACCENT = (0x4F, 0x9B, 0xFF)    # light blue, $FF9B4F
WHITE = (0xFF, 0xFF, 0xFF)


def mix(a, b, t):
    """The colour t of the way from a to b."""
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def _bgra(rgb):
    return bytes((rgb[2], rgb[1], rgb[0], 255))


class Canvas:
    def __init__(self, w, h, rgb=BG):
        self.w, self.h = w, h
        self.buf = bytearray(_bgra(rgb) * (w * h))

    # --- single pixels -------------------------------------------------
    def get(self, x, y):
        i = (y * self.w + x) * 4
        b = self.buf
        return (b[i + 2], b[i + 1], b[i])

    def put(self, x, y, rgb):
        if 0 <= x < self.w and 0 <= y < self.h:
            i = (y * self.w + x) * 4
            self.buf[i:i + 3] = bytes((rgb[2], rgb[1], rgb[0]))

    def blend(self, x, y, rgb, a):
        """Lays rgb over the pixel with coverage a (0..1)."""
        if a <= 0 or not (0 <= x < self.w and 0 <= y < self.h):
            return
        if a >= 1:
            self.put(x, y, rgb)
        else:
            self.put(x, y, mix(self.get(x, y), rgb, a))

    # --- rectangles and lines (inclusive-exclusive: x, y, w, h) --------
    def fill(self, x, y, w, h, rgb):
        x0, y0 = max(x, 0), max(y, 0)
        x1, y1 = min(x + w, self.w), min(y + h, self.h)
        if x0 >= x1 or y0 >= y1:
            return
        row = _bgra(rgb) * (x1 - x0)
        for yy in range(y0, y1):
            i = (yy * self.w + x0) * 4
            self.buf[i:i + len(row)] = row

    def gradient(self, x, y, w, h, top, bottom):
        """Vertical gradient from `top` to `bottom` colour."""
        for k in range(h):
            self.fill(x, y + k, w, 1, mix(top, bottom, k / max(h - 1, 1)))

    def hline(self, x, y, w, rgb):
        self.fill(x, y, w, 1, rgb)

    def vline(self, x, y, h, rgb):
        self.fill(x, y, 1, h, rgb)

    def frame(self, x, y, w, h, rgb):
        """A one-pixel outline of the box x, y, w, h without its corner pixels,
        which reads as a slightly rounded frame."""
        self.hline(x + 1, y, w - 2, rgb)
        self.hline(x + 1, y + h - 1, w - 2, rgb)
        self.vline(x, y + 1, h - 2, rgb)
        self.vline(x + w - 1, y + 1, h - 2, rgb)

    # --- smooth shapes -------------------------------------------------
    def shape(self, x0, y0, x1, y1, dist, rgb):
        """Fills every pixel of the box x0..x1-1, y0..y1-1 by its coverage, taken
        from the signed distance `dist(px, py)` of its centre to the shape's edge
        (negative inside)."""
        for py in range(max(y0, 0), min(y1, self.h)):
            for px in range(max(x0, 0), min(x1, self.w)):
                d = dist(px + 0.5, py + 0.5)
                if d < 0.5:
                    self.blend(px, py, rgb, min(1.0, 0.5 - d))

    def round_box(self, x, y, w, h, r, rgb, bottom=None):
        """A filled rectangle with corners of radius r, edges smoothed; with
        `bottom` the fill runs as a vertical gradient from rgb to bottom."""
        dist = round_rect_dist(x, y, w, h, r)
        for k in range(h):
            colour = rgb if bottom is None else mix(rgb, bottom, k / max(h - 1, 1))
            if r <= k < h - r:
                self.fill(x, y + k, w, 1, colour)
                continue
            self.fill(x + r, y + k, w - 2 * r, 1, colour)
            self.shape(x, y + k, x + r, y + k + 1, dist, colour)
            self.shape(x + w - r, y + k, x + w, y + k + 1, dist, colour)

    def disc(self, cx, cy, radius, rgb):
        def dist(px, py):
            return math.hypot(px - cx, py - cy) - radius
        r = int(radius) + 2
        self.shape(int(cx) - r, int(cy) - r, int(cx) + r + 1, int(cy) + r + 1, dist, rgb)

    def line(self, xa, ya, xb, yb, width, rgb):
        """A smooth line with round ends."""
        dx, dy = xb - xa, yb - ya
        length2 = dx * dx + dy * dy or 1.0

        def dist(px, py):
            t = max(0.0, min(1.0, ((px - xa) * dx + (py - ya) * dy) / length2))
            return math.hypot(px - xa - t * dx, py - ya - t * dy) - width / 2
        m = int(width) + 2
        self.shape(int(min(xa, xb)) - m, int(min(ya, yb)) - m,
                   int(max(xa, xb)) + m + 1, int(max(ya, yb)) + m + 1, dist, rgb)

    def polygon(self, points, rgb):
        """A smooth filled polygon (any simple outline, points in order)."""
        dist = polygon_dist(points)
        xs, ys = [p[0] for p in points], [p[1] for p in points]
        self.shape(int(min(xs)) - 1, int(min(ys)) - 1, int(max(xs)) + 2, int(max(ys)) + 2, dist, rgb)

    # --- pixel art and text -----------------------------------------------
    def sprite(self, x, y, rows, rgb, scale=1):
        """Draws the '#' cells of a list of row strings."""
        for gy, row in enumerate(rows):
            for gx, c in enumerate(row):
                if c == "#":
                    self.fill(x + gx * scale, y + gy * scale, scale, scale, rgb)

    def text(self, x, y, s, rgb, scale=1, shadow=None):
        """Writes s with its capital height starting at y; returns the right edge.
        A shadow lies one pixel down and right."""
        if shadow is not None:
            for gx, gy in font.text_pixels(s, scale):
                self.fill(x + gx + 1, y + gy + 1, scale, scale, shadow)
        for gx, gy in font.text_pixels(s, scale):
            self.fill(x + gx, y + gy, scale, scale, rgb)
        return x + font.text_width(s, scale)

    def text_centered(self, cx, y, s, rgb, scale=1, shadow=None):
        return self.text(cx - font.text_width(s, scale) // 2, y, s, rgb, scale, shadow)

    # --- composition ---------------------------------------------------
    def blit(self, other, x, y):
        for yy in range(other.h):
            ty = y + yy
            if not 0 <= ty < self.h:
                continue
            x0, x1 = max(x, 0), min(x + other.w, self.w)
            if x0 >= x1:
                continue
            si = (yy * other.w + (x0 - x)) * 4
            di = (ty * self.w + x0) * 4
            n = (x1 - x0) * 4
            self.buf[di:di + n] = other.buf[si:si + n]

    def pack(self):
        """The picture in the list format: width, height, then the pixels."""
        return struct.pack("<II", self.w, self.h) + bytes(self.buf)


def round_rect_dist(x, y, w, h, r):
    """Signed distance to the rounded rectangle x, y, w, h with corner radius r."""
    cx, cy = x + w / 2, y + h / 2
    hx, hy = w / 2 - r, h / 2 - r

    def dist(px, py):
        qx, qy = abs(px - cx) - hx, abs(py - cy) - hy
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - r
    return dist


def polygon_dist(points):
    """Signed distance to a simple polygon (negative inside, by the even-odd rule)."""
    edges = list(zip(points, points[1:] + points[:1]))

    def dist(px, py):
        best = float("inf")
        inside = False
        for (ax, ay), (bx, by) in edges:
            dx, dy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / ((dx * dx + dy * dy) or 1.0)))
            best = min(best, math.hypot(px - ax - t * dx, py - ay - t * dy))
            if (ay > py) != (by > py) and px < ax + (py - ay) * dx / (by - ay):
                inside = not inside
        return -best if inside else best
    return dist
