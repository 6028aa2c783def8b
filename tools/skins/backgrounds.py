"""The two whole-window backgrounds, 579x465: expanded and compact layout.

The window's controls lie on top of these pictures at fixed places; the
pictures give them frames, headings and labels. Places are client pixels.
Edit fields, lists and the chat view paint their own dark blue face, so a
frame keeps a one-pixel gap around the control it surrounds.
"""
from canvas import ACCENT, BG, WHITE, Canvas, mix
import font
import icon
import widgets

W, H = 579, 465
PANEL_X = 388            # the options panel: client x 388..578

FRAME = mix(BG, ACCENT, 0.40)     # group frames, rules
EDGE = mix(BG, ACCENT, 0.55)      # frames round fields and lists
HEADING = ACCENT
LABEL = WHITE

# controls that the frames surround: x, y, w, h
NAME_FIELD = (77, 72, 90, 15)       # Form1.Edit2
ADDRESS_FIELD = (77, 95, 90, 15)    # Edit3
USER_FIELD = (270, 72, 91, 15)      # Edit0
MESSAGE_FIELD = (16, 431, 353, 17)  # Edit4
FRIEND_LIST = (16, 174, 161, 91)    # ScrollBox1
CHAT_LIST = (212, 174, 161, 91)     # ScrollBox2
CHAT_VIEW = (15, 297, 360, 120)     # Panel1, expanded
CHAT_VIEW_COMPACT = (15, 70, 360, 347)
LAYOUT_TOGGLE_Y = (280, 53)         # Form1.Image323 top, expanded and compact


def label_top(control_y, control_h):
    """Top of the capital height of a label centred on a control."""
    return control_y + (control_h - font.CAP_HEIGHT + 1) // 2


def surround(c, box, colour=EDGE):
    x, y, w, h = box
    c.frame(x - 2, y - 2, w + 4, h + 4, colour)


def group(c, x, y, w, h, title):
    """A rounded frame with its title set into the top edge."""
    c.frame(x, y, w, h, FRAME)
    c.put(x + 1, y + 1, FRAME)
    c.put(x + w - 2, y + 1, FRAME)
    c.put(x + 1, y + h - 2, FRAME)
    c.put(x + w - 2, y + h - 2, FRAME)
    tx = x + 9
    c.fill(tx - 4, y, font.text_width(title) + 8, 1, BG)
    c.text(tx, y - 3, title, HEADING)


def section(c, x, y, title, right):
    """A heading followed by a thin rule up to x = right."""
    end = c.text(x, y, title, HEADING)
    if end + 5 < right:
        c.hline(end + 5, y + 3, right - end - 5, FRAME)


def title_area(c):
    icon.draw_bubble(c, 12, 5, 30)
    c.text(46, 10, "Palaverix", WHITE, scale=2, shadow=mix(BG, ACCENT, 0.30))
    c.text(47, 31, "chat for little fighter 2", mix(BG, ACCENT, 0.75))


def contacts(c):
    """Expanded layout only: adding friends, own settings, the two lists."""
    # add a friend
    group(c, 8, 58, 172, 93, "add friend")
    for field, text in ((NAME_FIELD, "name"), (ADDRESS_FIELD, "IP")):
        surround(c, field)
        c.text(20, label_top(field[1], field[3]), text, LABEL)
    # own name, overlay, logs, game link
    group(c, 194, 58, 186, 93, "me")
    surround(c, USER_FIELD)
    c.text(206, label_top(*USER_FIELD[1::2]), "my name", LABEL)
    # the overlay button shrinks to a 19x19 box once the game is linked;
    # its word then comes from here, where the wide picture had it
    dx, dy = widgets.BOX_WORD
    c.text(216 + dx, 92 + dy, "overlay", LABEL)    # Image324
    c.text(296 + dx, 92 + dy, "save logs", LABEL)  # Form1.Image4
    # the lists and the buttons between them
    for box, title in ((FRIEND_LIST, "friends"), (CHAT_LIST, "chatting with")):
        x, y, w, h = box
        surround(c, box)
        section(c, x + 1, y - 14, title, x + w + 2)


def chat_area(c, compact):
    view = CHAT_VIEW_COMPACT if compact else CHAT_VIEW
    surround(c, view)
    toggle_y = LAYOUT_TOGGLE_Y[1] if compact else LAYOUT_TOGGLE_Y[0]
    section(c, 16, toggle_y + 5, "chat", 340)
    surround(c, MESSAGE_FIELD)


def options_panel(c):
    right = W - 7
    c.vline(PANEL_X + 1, 8, H - 16, FRAME)
    c.text(398, label_top(37, 22), "my color", LABEL)
    section(c, 396, 70, "hotkeys", right)
    section(c, 396, 114, "receive from", right)
    for y, text in ((128, "chat list"), (145, "friends + chat"), (162, "everybody")):
        c.text(411, label_top(y, 13), text, LABEL)
    section(c, 396, 184, "text", 476)
    section(c, 486, 184, "notify", right)
    for y, text in ((197, "white"), (214, "colored")):
        c.text(411, label_top(y, 13), text, LABEL)
    for y, text in ((197, "sound"), (214, "flash")):
        c.text(501, label_top(y, 13), text, LABEL)
    section(c, 396, 236, "time", 476)
    section(c, 486, 236, "events", right)
    for y, text in ((249, "none"), (266, "local"), (283, "in game")):
        c.text(411, label_top(y, 13), text, LABEL)
    for y, text in ((249, "to chat"), (266, "to overlay")):
        c.text(501, label_top(y, 13), text, LABEL)
    # the aside mark belongs to the overlay mark above it
    c.vline(490, 280, 10, FRAME)
    c.hline(490, 289, 4, FRAME)
    c.text(512, label_top(283, 13), "aside", LABEL)
    # the black layer's slider: the knob's left edge runs from 464 to 564
    c.text(396, label_top(307, 9), "black layer", LABEL)
    c.round_box(463, 309, 108, 5, 2, FRAME)
    c.round_box(464, 310, 106, 3, 1, mix(BG, ACCENT, 0.12))
    for k in range(11):
        c.vline(464 + 2 + k * 10, 318, 2 if k % 5 else 3, FRAME)
    c.text(463, 323, "clear", mix(BG, ACCENT, 0.6))
    c.text(571 - font.text_width("dark"), 323, "dark", mix(BG, ACCENT, 0.6))


def background(compact):
    c = Canvas(W, H)
    title_area(c)
    if not compact:
        contacts(c)
    chat_area(c, compact)
    options_panel(c)
    return c
