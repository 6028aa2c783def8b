"""The two dialogs' pictures: the friend settings background, the hotkey dialog's
background and its on-screen keyboard (a picture per key code in three looks).

Places are client pixels of the dialogs; the dialogs' controls lie on top of the
backgrounds at fixed places, as the backgrounds' frames expect.
"""
from canvas import ACCENT, BG, WHITE, Canvas, mix
import font
from backgrounds import EDGE, FRAME, HEADING, section, surround

# ---- the friend settings dialog: 408x168, of which 371x134 is seen -------------
FRIEND_W, FRIEND_H = 408, 168
FRIEND_CLIENT = (371, 134)
NAME_FIELD = (16, 29, 121, 16)      # Form2.Edit1
ADDRESS_FIELD = (152, 29, 89, 16)   # Form2.Edit2
PREVIEW = (8, 56, 355, 30)          # the preview line's strip (Form2.Label0 at 16,62)


def friend_background():
    w, h = FRIEND_CLIENT
    c = Canvas(FRIEND_W, FRIEND_H)
    c.hline(0, 0, FRIEND_W, FRAME)
    for box in (NAME_FIELD, ADDRESS_FIELD):
        surround(c, box)
    x, y, pw, ph = PREVIEW
    c.round_box(x, y, pw, ph, 4, EDGE)
    c.round_box(x + 1, y + 1, pw - 2, ph - 2, 3, mix(BG, ACCENT, 0.06), BG)
    c.text(x + pw - 6 - font.text_width("preview"), y + ph - 9, "preview", mix(BG, ACCENT, 0.45))
    c.hline(8, 91, w - 16, FRAME)
    return c


# ---- the hotkey dialog: 703x234 -------------------------------------------------
HOTKEY_W, HOTKEY_H = 703, 234

# Each key: code -> (left, top) and its size (width, height) when not 29x29.
ROWS = [
    (8, [(117, 228), (118, 258), (119, 288), (120, 336), (145, 502), (19, 532)]),
    (36, [(192, 8), (49, 38), (50, 68), (51, 98), (52, 128), (53, 158), (54, 188), (55, 218), (56, 248),
          (57, 278), (48, 308), (189, 338), (187, 368), (8, 398), (45, 472), (36, 502), (33, 532), (144, 576),
          (111, 606), (106, 636), (109, 666)]),
    (66, [(9, 8), (81, 53), (87, 83), (69, 113), (82, 143), (84, 173), (89, 203), (85, 233), (73, 263), (79, 293),
          (80, 323), (219, 353), (221, 383), (220, 413), (46, 472), (35, 502), (34, 532), (103, 576), (104, 606),
          (105, 636), (107, 666)]),
    (96, [(20, 8), (65, 61), (83, 91), (68, 121), (70, 151), (71, 181), (72, 211), (74, 241), (75, 271),
          (76, 301), (186, 331), (222, 361), (13, 391), (100, 576), (101, 606), (102, 636)]),
    (126, [(16, 8), (90, 76), (88, 106), (67, 136), (86, 166), (66, 196), (78, 226), (77, 256), (188, 286),
           (190, 316), (191, 346), (26, 376), (38, 502), (97, 576), (98, 606), (99, 636), (23, 666)]),
    (156, [(17, 8), (32, 122), (93, 380), (27, 418), (37, 472), (40, 502), (39, 532), (96, 576), (110, 636)]),
]
PLACES = {code: (left, top) for top, keys in ROWS for code, left in keys}
SIZES = {code: (29, 14) for code in (19, 117, 118, 119, 120, 145)}
SIZES.update({8: (57, 29), 9: (44, 29), 13: (64, 29), 16: (67, 29), 17: (37, 29), 27: (37, 29), 93: (37, 29),
              20: (52, 29), 23: (29, 59), 107: (29, 59), 26: (79, 29), 32: (181, 29), 96: (59, 29),
              220: (42, 29)})
KEY_SET = sorted(PLACES)
LIST_SIZE = 223

LABELS = {8: "back", 9: "tab", 13: "enter", 16: "shift", 17: "ctrl", 19: "brk", 20: "caps", 23: "enter",
          26: "shift", 27: "ctrl", 32: "space", 33: "pg up", 34: "pg dn", 35: "end", 36: "home", 45: "ins",
          46: "del", 93: "menu", 106: "*", 107: "+", 109: "-", 110: ".", 111: "/", 144: "num", 145: "scrl",
          186: ";", 187: "=", 188: ",", 189: "-", 190: ".", 191: "/", 192: "`", 219: "[", 220: "\\", 221: "]",
          222: "'"}
LABELS.update({c: chr(c) for c in range(48, 58)})
LABELS.update({c: chr(c) for c in range(65, 91)})
LABELS.update({96 + d: str(d) for d in range(10)})
LABELS.update({117 + k: "F%d" % (6 + k) for k in range(4)})
ARROWS = {  # 37 left, 38 up, 39 right, 40 down
    38: ["..#..", ".###.", "#####", "..#..", "..#..", "..#.."],
}
ARROWS[40] = ARROWS[38][::-1]
ARROWS[37] = ["".join(ARROWS[38][y][x] for y in range(6)) for x in range(5)]
ARROWS[39] = [row[::-1] for row in ARROWS[37]]
# keypad keys carry a small mark under their label, so the two digit rows differ
KEYPAD = set(range(96, 108)) | {109, 110, 111, 23}

KEY_LOOKS = {
    #          edge                         face top                  face bottom               ink
    "normal": (mix(BG, ACCENT, 0.75), mix(BG, ACCENT, 0.22), mix(BG, ACCENT, 0.08), mix(ACCENT, WHITE, 0.15)),
    "hover": (mix(ACCENT, WHITE, 0.45), mix(BG, ACCENT, 0.55), mix(BG, ACCENT, 0.32), mix(ACCENT, WHITE, 0.70)),
    "picked": (WHITE, mix(BG, ACCENT, 0.62), mix(BG, ACCENT, 0.40), WHITE),
}


def key_picture(code, look):
    w, h = SIZES.get(code, (29, 29))
    edge, top, bottom, ink = KEY_LOOKS[look]
    c = Canvas(w, h)
    c.round_box(0, 0, w, h, 3, edge)
    c.round_box(1, 1, w - 2, h - 2, 2, top, bottom)
    # the cap's lower lip, a shade darker, as on a real key
    c.hline(2, h - 3, w - 4, mix(bottom, BG, 0.35))
    small = h < 20
    label = LABELS.get(code)
    if code in ARROWS:
        glyph = ARROWS[code]
        c.sprite((w - len(glyph[0])) // 2, (h - len(glyph)) // 2 - 1, glyph, ink)
    elif label:
        single = len(label) == 1 and not small
        scale = 2 if single and label.isalnum() and code not in KEYPAD else 1
        tw = font.text_width(label, scale)
        ty = (h - font.CAP_HEIGHT * scale) // 2 - (0 if small else 1)
        if code in KEYPAD and not small:
            ty -= 2
        c.text((w - tw + 1) // 2, ty, label, ink, scale)
    if code in KEYPAD and not small:
        mark = mix(top, ink, 0.45)
        c.hline(w // 2 - 4, h - 7, 9, mark)
    return c


def key_list(look):
    """One picture per key code 0..222; empty items where no key is offered. The
    right Ctrl (27) is left empty: the program copies the Ctrl key's picture there."""
    return [key_picture(code, look) if code in PLACES and code != 27 else Canvas(0, 0)
            for code in range(LIST_SIZE)]


def hotkey_background():
    c = Canvas(HOTKEY_W, HOTKEY_H)
    c.hline(0, 0, HOTKEY_W, FRAME)
    # base plates under the four blocks of the keyboard
    plates = ((4, 32, 458, 157), (468, 32, 97, 157), (572, 32, 127, 157), (224, 4, 145, 22), (498, 4, 67, 22))
    for x, y, w, h in plates:
        c.round_box(x, y, w, h, 4, mix(BG, ACCENT, 0.16))
        c.round_box(x + 1, y + 1, w - 2, h - 2, 3, mix(BG, ACCENT, 0.03))
    hint = mix(BG, ACCENT, 0.75)
    c.text(8, 12, "click the key you want", HEADING)
    c.text(8, 203, "right click the picked key:", hint)
    c.text(8, 214, "no key at all", hint)
    section(c, 460, 203, "keypad enter, right shift", HOTKEY_W - 8)
    c.text(460, 214, "and right ctrl count as left", hint)
    return c


def check_keyboard():
    if len(KEY_SET) != 90:
        raise SystemExit("hotkey keyboard: %d keys, not 90" % len(KEY_SET))
    for code in KEY_SET:
        x, y = PLACES[code]
        w, h = SIZES.get(code, (29, 29))
        if x + w > HOTKEY_W or y + h > 190:
            raise SystemExit("hotkey key %d lies outside the keyboard" % code)
