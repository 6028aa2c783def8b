"""The day pictures, 191x129, shown in the options panel's lower corner.

Pictures 0..30 are the days 1..31 of any month: a calendar leaf with the day's
number, a little month grid with the day lit, and one of seven motifs.
Picture 31 is never shown; 32 is New Year (31 December and 1 January) and 33
the picture of 30 October.
"""
import math

from canvas import ACCENT, BG, WHITE, Canvas, mix
import font

W, H = 191, 129
CARD = mix(BG, ACCENT, 0.10)
EDGE = mix(BG, ACCENT, 0.45)
DIM = mix(BG, ACCENT, 0.55)
SHADOW = mix(BG, (0, 0, 0), 0.5)


def card():
    c = Canvas(W, H)
    c.round_box(6, 6, W - 12, H - 12, 9, EDGE)
    c.round_box(7, 7, W - 14, H - 14, 8, CARD, BG)
    return c


def leaf(c, x, y, w, h, number):
    """A tear-off calendar leaf with `number` large on it."""
    c.round_box(x + 2, y + 3, w, h, 5, SHADOW)
    c.round_box(x, y, w, h, 5, mix(BG, ACCENT, 0.85))
    c.round_box(x + 1, y + 15, w - 2, h - 16, 4, mix(BG, ACCENT, 0.22), mix(BG, ACCENT, 0.08))
    c.fill(x + 1, y + 15, w - 2, 4, mix(BG, ACCENT, 0.22))
    for hx in (x + w // 4, x + w - w // 4):
        c.disc(hx, y + 7.5, 3.2, BG)
        c.fill(hx - 1, y - 4, 2, 11, WHITE)
    scale = 5 if len(number) <= 2 else 4
    tw = font.text_width(number, scale)
    ty = y + 15 + (h - 15 - font.CAP_HEIGHT * scale) // 2
    c.text(x + (w - tw) // 2 + 1, ty, number, WHITE, scale=scale, shadow=mix(BG, ACCENT, 0.02))


def month_grid(c, x, y, day):
    """Five weeks of seven small cells; days before `day` half lit, `day` white."""
    for n in range(35):
        cx, cy = x + (n % 7) * 10, y + (n // 7) * 9
        d = n + 1
        if d > 31:
            colour = mix(BG, ACCENT, 0.12)
        elif d == day:
            colour = WHITE
        elif d < day:
            colour = mix(BG, ACCENT, 0.60)
        else:
            colour = mix(BG, ACCENT, 0.28)
        c.round_box(cx, cy, 8, 7, 1, colour)


# --- motifs, each drawn into a box of about 30 x 30 centred on cx, cy -------

def star(c, cx, cy, colour, r=14.0):
    points = []
    for k in range(10):
        a = -math.pi / 2 + k * math.pi / 5
        rr = r if k % 2 == 0 else r * 0.45
        points.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    c.polygon(points, colour)


def moon(c, cx, cy, colour):
    def dist(px, py):
        outer = math.hypot(px - cx, py - cy) - 12
        inner = math.hypot(px - cx - 6, py - cy + 4) - 10
        return max(outer, -inner)
    c.shape(int(cx) - 14, int(cy) - 14, int(cx) + 15, int(cy) + 15, dist, colour)
    star(c, cx + 9, cy + 7, WHITE, 3.5)


def sun(c, cx, cy, colour):
    c.disc(cx, cy, 7.5, colour)
    for k in range(8):
        a = k * math.pi / 4
        c.line(cx + 10.5 * math.cos(a), cy + 10.5 * math.sin(a),
               cx + 14 * math.cos(a), cy + 14 * math.sin(a), 2.2, colour)


def note(c, cx, cy, colour):
    c.disc(cx - 7, cy + 8, 4.2, colour)
    c.disc(cx + 7, cy + 5, 4.2, colour)
    c.line(cx - 3.5, cy + 8, cx - 3.5, cy - 10, 2, colour)
    c.line(cx + 10.5, cy + 5, cx + 10.5, cy - 13, 2, colour)
    c.polygon([(cx - 4.5, cy - 9), (cx + 11.5, cy - 14), (cx + 11.5, cy - 9), (cx - 4.5, cy - 4)],
              colour)


def bubble(c, cx, cy, colour):
    c.round_box(int(cx) - 14, int(cy) - 11, 28, 18, 6, colour)
    c.polygon([(cx - 8, cy + 5), (cx - 10, cy + 13), (cx - 1, cy + 6)], colour)
    for dx in (-6, 0, 6):
        c.disc(cx + dx, cy - 2, 1.8, BG)


def bolt(c, cx, cy, colour):
    c.polygon([(cx + 3, cy - 15), (cx - 9, cy + 2), (cx - 1, cy + 2), (cx - 4, cy + 15),
               (cx + 9, cy - 3), (cx + 1, cy - 3)], colour)


def cloud(c, cx, cy, colour):
    c.disc(cx - 6, cy + 1, 6.5, colour)
    c.disc(cx + 2, cy - 4, 8.5, colour)
    c.disc(cx + 9, cy + 2, 5.5, colour)
    c.round_box(int(cx) - 12, int(cy) + 1, 26, 7, 3, colour)


MOTIFS = (star, moon, sun, note, bubble, bolt, cloud)


def day_picture(day):
    c = card()
    leaf(c, 18, 17, 78, 92, str(day))
    month_grid(c, 108, 20, day)
    MOTIFS[(day - 1) % len(MOTIFS)](c, 142, 88, ACCENT)
    return c


def spare_picture():
    """Never shown by the program; an empty leaf all the same."""
    c = card()
    leaf(c, 18, 17, 78, 92, "-")
    month_grid(c, 108, 20, 0)
    c.text_centered(142, 86, "palaverix", DIM)
    return c


def burst(c, cx, cy, r, colour, rays=12):
    for k in range(rays):
        a = k * 2 * math.pi / rays
        c.line(cx + r * 0.35 * math.cos(a), cy + r * 0.35 * math.sin(a),
               cx + r * 0.8 * math.cos(a), cy + r * 0.8 * math.sin(a), 1.6, colour)
        c.disc(cx + r * math.cos(a), cy + r * math.sin(a), 1.4, colour)


def new_year_picture():
    c = card()
    burst(c, 48, 42, 22, ACCENT)
    burst(c, 150, 36, 17, WHITE, rays=10)
    burst(c, 104, 26, 10, mix(ACCENT, WHITE, 0.5), rays=8)
    for x, y in ((20, 108), (82, 66), (128, 70), (172, 108), (70, 20), (178, 58)):
        star(c, x, y, mix(ACCENT, WHITE, 0.4), 3.0)
    c.text_centered(W // 2, 78, "happy new year", WHITE, scale=2, shadow=SHADOW)
    c.text_centered(W // 2, 102, "31.12 - 1.1", DIM)
    return c


def balloon(c, cx, cy, colour):
    def dist(px, py):
        return math.hypot((px - cx) / 9.0, (py - cy) / 11.5) * 9.0 - 9.0
    c.shape(int(cx) - 11, int(cy) - 13, int(cx) + 12, int(cy) + 14, dist, colour)
    c.polygon([(cx - 2.5, cy + 13.5), (cx + 2.5, cy + 13.5), (cx, cy + 10.5)], colour)
    c.disc(cx - 3.5, cy - 5, 2.0, mix(colour, WHITE, 0.6))
    for k in range(14):
        # the string waves down from the knot
        y0, y1 = cy + 14 + k * 2, cy + 16 + k * 2
        c.line(cx + math.sin(k * 0.9) * 1.5, y0, cx + math.sin((k + 1) * 0.9) * 1.5, y1, 1.0,
               mix(BG, WHITE, 0.55))


def october_picture():
    c = card()
    balloon(c, 32, 34, ACCENT)
    balloon(c, 158, 30, mix(ACCENT, WHITE, 0.55))
    confetti = ((62, 18, ACCENT), (80, 30, WHITE), (112, 16, mix(ACCENT, WHITE, 0.5)),
                (130, 34, ACCENT), (96, 42, WHITE), (70, 48, mix(ACCENT, WHITE, 0.5)),
                (122, 54, WHITE), (178, 70, ACCENT), (18, 70, WHITE))
    for k, (x, y, colour) in enumerate(confetti):
        if k % 3 == 0:
            star(c, x, y, colour, 3.5)
        else:
            c.line(x - 2, y - 1 + (k % 2) * 2, x + 2, y + 1 - (k % 2) * 2, 2.0, colour)
    c.text_centered(W // 2, 64, "30.10", WHITE, scale=3, shadow=SHADOW)
    c.text_centered(W // 2, 98, "a day to celebrate", DIM)
    return c


def all_days():
    """The 34 pictures in list order."""
    return ([day_picture(d) for d in range(1, 32)] +
            [spare_picture(), new_year_picture(), october_picture()])
