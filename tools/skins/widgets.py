"""Buttons, marks and the slider knob: one look in four states.

normal    the accent edge on a dark blue face
hover     a lighter edge and face (the pointer is over it)
disabled  dim edge and ink, face almost the background
on        a lit face for switches that are on (the game link)
"""
from canvas import ACCENT, BG, WHITE, Canvas, mix
import font


class Look:
    def __init__(self, border, top, bottom, ink, shadow):
        self.border, self.top, self.bottom, self.ink, self.shadow = border, top, bottom, ink, shadow
        self.shine = mix(top, WHITE, 0.14)


LOOKS = {
    "normal": Look(mix(BG, ACCENT, 0.85), mix(BG, ACCENT, 0.26), mix(BG, ACCENT, 0.10),
                   WHITE, mix(BG, ACCENT, 0.05)),
    "hover": Look(mix(ACCENT, WHITE, 0.55), mix(BG, ACCENT, 0.62), mix(BG, ACCENT, 0.36),
                  WHITE, mix(BG, ACCENT, 0.22)),
    "disabled": Look(mix(BG, ACCENT, 0.30), mix(BG, ACCENT, 0.07), mix(BG, ACCENT, 0.04),
                     mix(BG, ACCENT, 0.36), None),
    "on": Look(WHITE, mix(ACCENT, WHITE, 0.25), ACCENT, BG, None),
}

# Small pixel glyphs for the picture buttons.
ARROWS = [  # into the chat list and back out of it
    "......#..",
    "......##.",
    "#########",
    "......##.",
    "......#..",
    ".........",
    "..#......",
    ".##......",
    "#########",
    ".##......",
    "..#......",
]
PENCIL = [
    ".......##..",
    "......####.",
    ".....#.####",
    "....###.##.",
    "...#####...",
    "..#####....",
    ".#####.....",
    ".####......",
    "##.#.......",
    "###........",
    "#..........",
]
CROSS = [
    "##...##",
    "###.###",
    ".#####.",
    "..###..",
    ".#####.",
    "###.###",
    "##...##",
]
PLUS = [
    "..#..",
    "..#..",
    "#####",
    "..#..",
    "..#..",
]
CHEVRON_UP = [
    "....#....",
    "...###...",
    "..##.##..",
    ".##...##.",
    "##.....##",
]
CHEVRON_DOWN = CHEVRON_UP[::-1]
TICK_SMALL = [
    "......#",
    ".....##",
    "#...##.",
    "##.##..",
    ".###...",
    "..#....",
]
TICK_LARGE = [
    "........##",
    ".......###",
    "......###.",
    "##...###..",
    "###.###...",
    ".#####....",
    "..###.....",
    "...#......",
]
DOT = [".###.", "#####", "#####", "#####", ".###."]


def face(w, h, state, radius=4):
    """An empty button of the given look."""
    look = LOOKS[state]
    c = Canvas(w, h)
    c.round_box(0, 0, w, h, radius, look.border)
    c.round_box(1, 1, w - 2, h - 2, radius - 1, look.top, look.bottom)
    c.hline(radius, 1, w - 2 * radius, look.shine)
    return c


def label_y(h):
    """Top of the capital height that centres lower-case text in a height h."""
    return h // 2 - 4


def button(w, h, state, label, icon=None, radius=4):
    """A text button, optionally with a pixel icon in front of the label."""
    look = LOOKS[state]
    c = face(w, h, state, radius)
    tw = font.text_width(label)
    iw = len(icon[0]) + 4 if icon else 0
    x = (w - tw - iw + 1) // 2
    y = label_y(h)
    if icon:
        iy = y + 2 + (5 - len(icon)) // 2
        if look.shadow:
            c.sprite(x + 1, iy + 1, icon, look.shadow)
        c.sprite(x, iy, icon, look.ink)
        x += iw
    c.text(x, y, label, look.ink, shadow=look.shadow)
    return c


def glyph_button(w, h, state, glyph):
    """A square button that shows a pixel glyph."""
    look = LOOKS[state]
    c = face(w, h, state, 4)
    gx = (w - len(glyph[0])) // 2
    gy = (h - len(glyph)) // 2
    if look.shadow:
        c.sprite(gx + 1, gy + 1, glyph, look.shadow)
    c.sprite(gx, gy, glyph, look.ink)
    return c


def check_box(on, hover, dim=False):
    """The 19x19 check box: an empty box, or a box with a tick when on."""
    look = LOOKS["disabled" if dim else "hover" if hover else "normal"]
    c = Canvas(19, 19)
    c.round_box(0, 0, 19, 19, 4, look.border)
    if on:
        c.round_box(1, 1, 17, 17, 3, look.top, look.bottom)
        c.sprite(5, 6, TICK_LARGE, look.shadow)
        c.sprite(4, 5, TICK_LARGE, WHITE)
    else:
        inner = mix(BG, ACCENT, 0.16 if hover else 0.03)
        c.round_box(1, 1, 17, 17, 3, inner)
    return c


def radio_mark(on, hover, dim=False):
    """The 13x13 radio mark: a ring, with a white dot when on."""
    c = Canvas(13, 13)
    if dim:
        edge, inner = mix(BG, ACCENT, 0.30), BG
    elif hover and not on:
        edge, inner = mix(ACCENT, WHITE, 0.55), mix(BG, ACCENT, 0.25)
    else:
        edge, inner = (ACCENT if on else mix(BG, ACCENT, 0.70)), BG
    c.disc(6.5, 6.5, 6.3, edge)
    c.disc(6.5, 6.5, 5.0, inner)
    if on:
        c.disc(6.5, 6.5, 2.9, WHITE)
    return c


def check_mark(on, hover):
    """The 13x13 check mark: a small box, with a tick when on."""
    c = Canvas(13, 13)
    if on:
        edge = mix(ACCENT, WHITE, 0.55) if hover else ACCENT
        inner = mix(BG, ACCENT, 0.50 if hover else 0.30)
    else:
        edge = mix(ACCENT, WHITE, 0.55) if hover else mix(BG, ACCENT, 0.70)
        inner = mix(BG, ACCENT, 0.25) if hover else BG
    c.round_box(0, 0, 13, 13, 3, edge)
    c.round_box(1, 1, 11, 11, 2, inner)
    if on:
        c.sprite(3, 4, TICK_SMALL, WHITE)
    return c


def knob(state):
    """The 6x9 slider knob: accent, lighter under the pointer, white while dragged."""
    colour = {"normal": ACCENT, "hover": mix(ACCENT, WHITE, 0.55), "drag": WHITE}[state]
    c = Canvas(6, 9)
    c.round_box(0, 0, 6, 9, 2, mix(colour, WHITE, 0.3), colour)
    c.vline(2, 2, 5, mix(colour, BG, 0.35))
    return c


# Where the word beside a 19x19 check box starts, relative to the box; the
# background repeats the word there for the linked overlay button's box.
BOX_WORD = (23, 6)


def overlay_unavailable():
    """The overlay button while no game is linked: a dim box and a dim word, 67x19."""
    c = Canvas(67, 19)
    c.blit(check_box(False, False, dim=True), 0, 0)
    c.text(BOX_WORD[0], BOX_WORD[1], "overlay", LOOKS["disabled"].ink)
    return c


def linked_button():
    """The game-link button while the game is linked: lit, with a dot."""
    look = LOOKS["on"]
    c = face(109, 19, "on")
    tw = font.text_width("linked")
    x = (109 - tw - 9) // 2
    c.sprite(x, label_y(19) + 2, DOT, look.ink)
    c.text(x + 9, label_y(19), "linked", look.ink)
    return c


def colour_button(state):
    """The 91x22 colour button: the word and three swatches."""
    look = LOOKS[state]
    c = face(91, 22, state)
    tw = font.text_width("color")
    x = (91 - (tw + 6 + 22)) // 2
    c.text(x, label_y(22), "color", look.ink, shadow=look.shadow)
    x += tw + 6
    for k, swatch in enumerate(((0xFF, 0x55, 0x4A), (0x5A, 0xE0, 0x6A), (0xFF, 0xD6, 0x3A))):
        sx = x + k * 8
        c.round_box(sx, 5, 6, 12, 2, look.border)
        c.round_box(sx + 1, 6, 4, 10, 1, swatch)
    return c
