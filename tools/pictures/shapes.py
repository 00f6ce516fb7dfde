"""The parts the program's pictures share: colours, the memo, the memo file (a notebook), pages,
windows and the small badges drawn in a corner (new, delete, edit, open outside)."""

from canvas import Canvas

# Colours. Magenta is the transparent colour of the image strips and never drawn.
OUTLINE = (64, 64, 64)
PAPER = (255, 255, 255)
PAPER_EDGE = (128, 128, 128)
PAPER_SHADE = (216, 216, 216)
TEXT = (150, 158, 176)
YELLOW = (255, 234, 128)
YELLOW_DARK = (236, 200, 72)
YELLOW_EDGE = (176, 136, 24)
BLUE = (72, 120, 208)
BLUE_LIGHT = (160, 196, 244)
BLUE_DARK = (32, 64, 136)
GREEN = (56, 176, 72)
GREEN_LIGHT = (150, 224, 150)
GREEN_DARK = (24, 104, 40)
RED = (224, 56, 48)
RED_LIGHT = (252, 160, 150)
RED_DARK = (144, 24, 24)
GREY = (176, 176, 176)
GREY_LIGHT = (228, 228, 228)
GREY_DARK = (104, 104, 104)
ORANGE = (248, 152, 40)
ORANGE_DARK = (176, 88, 16)
GOLD = (236, 188, 48)
GOLD_DARK = (152, 112, 24)
BROWN = (168, 104, 56)
BROWN_DARK = (104, 60, 28)
PURPLE = (152, 88, 200)
PURPLE_DARK = (88, 40, 128)
SKIN = (248, 208, 168)
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)


def icon(size=16):
    return Canvas(size, size)


# --- memos, files and pages -----------------------------------------------------------------

def memo(c, x0=2, y0=1, x1=13, y1=14, lines=True):
    """A yellow memo with a coloured band at the top and the bottom-right corner folded."""
    c.rect(x0, y0, x1, y1, YELLOW_EDGE, fill=YELLOW)
    c.hline(x0 + 1, x1 - 1, y0 + 1, YELLOW_DARK)
    c.hline(x0 + 1, x1 - 1, y0 + 2, YELLOW_DARK)
    if lines:
        for y in range(y0 + 5, y1 - 1, 2):
            c.hline(x0 + 2, x1 - 2 - (2 if y >= y1 - 4 else 0), y, YELLOW_EDGE)
    # The fold: the corner cut off and turned over.
    for i in range(3):
        c.hline(x1 - 2 + i, x1, y1 - i, None)
    c.line(x1 - 3, y1, x1, y1 - 3, YELLOW_EDGE)
    c.hline(x1 - 3, x1 - 1, y1 - 1, YELLOW_EDGE)
    c.vline(x1 - 1, y1 - 3, y1 - 1, YELLOW_EDGE)
    c.put(x1 - 2, y1 - 2, YELLOW_DARK)


def notebook(c, x0=2, y0=1, x1=13, y1=14, open_book=False):
    """A memo file: a blue notebook with a ring binding and a label; opened, its pages show."""
    if open_book:
        c.rect(x0, y0 + 1, x1, y1, BLUE_DARK, fill=BLUE)
        mid = (x0 + x1) // 2
        c.rect(x0 + 1, y0, mid, y1 - 1, PAPER_EDGE, fill=PAPER)
        c.rect(mid, y0, x1 - 1, y1 - 1, PAPER_EDGE, fill=PAPER)
        for y in range(y0 + 3, y1 - 2, 2):
            c.hline(x0 + 3, mid - 2, y, TEXT)
            c.hline(mid + 2, x1 - 3, y, TEXT)
        return
    c.rect(x0 + 1, y0, x1, y1, BLUE_DARK, fill=BLUE)
    c.vline(x1 - 1, y0 + 1, y1 - 1, BLUE_LIGHT)
    label = max(3, (y1 - y0) // 4)
    c.rect(x0 + 4, y0 + 3, x1 - 3, y0 + 3 + label, BLUE_DARK, fill=PAPER)
    for y in range(y0 + 5, y0 + 3 + label - 1, 2):
        c.hline(x0 + 6, x1 - 5, y, TEXT)
    for y in range(y0 + 1, y1, 3):
        c.hline(x0, x0 + 2, y, GREY_DARK)
        c.put(x0 + 1, y + 1, GREY)


def page(c, x0=3, y0=1, x1=12, y1=14, lines=True, ear=3):
    """A white page with its top-right corner turned down and lines of text."""
    c.polygon([(x0, y0), (x1 - ear, y0), (x1, y0 + ear), (x1, y1), (x0, y1)], PAPER, outline=PAPER_EDGE)
    c.polygon([(x1 - ear, y0), (x1 - ear, y0 + ear), (x1, y0 + ear)], PAPER_SHADE, outline=PAPER_EDGE)
    if lines:
        for y in range(y0 + 3, y1 - 1, 2):
            c.hline(x0 + 2, x1 - 2 - (ear if y < y0 + ear + 1 else 0), y, TEXT)


def window(c, x0=0, y0=1, x1=15, y1=14, title=BLUE):
    """A window frame with a title bar."""
    c.rect(x0, y0, x1, y1, GREY_DARK, fill=PAPER)
    c.fill_rect(x0 + 1, y0 + 1, x1 - 1, y0 + 2, title)


def text_lines(c, x0, y0, x1, y1, colour=TEXT, step=2):
    for y in range(y0, y1 + 1, step):
        c.hline(x0, x1, y, colour)


# --- badges: 7 x 7 pictures in the bottom-right corner (x 9..15, y 9..15) -------------------

_BADGES = {
    'plus': ["  kkk  ",
             "  kgk  ",
             "kkkgkkk",
             "kgggggk",
             "kkkgkkk",
             "  kgk  ",
             "  kkk  "],
    'cross': ["kk   kk",
              "krk krk",
              " krkrk ",
              "  krk  ",
              " krkrk ",
              "krk krk",
              "kk   kk"],
    'pencil': ["     kk",
               "    kpk",
               "   kyk ",
               "  kyk  ",
               " kyk   ",
               "kwk    ",
               "kk     "],
    'out': ["   kkkk",
            "    ggk",
            "   gggk",
            "  gggkg",
            " gggk  ",
            "gggk   ",
            "kgk    "],
}
_BADGE_COLOURS = {'k': OUTLINE, 'g': GREEN, 'r': RED, 'y': GOLD, 'p': RED_LIGHT, 'w': SKIN}


def badge(c, name, x=9, y=9):
    colours = dict(_BADGE_COLOURS)
    if name == 'plus':
        colours['k'] = GREEN_DARK
    if name == 'cross':
        colours['k'] = RED_DARK
    if name == 'out':
        colours['k'] = GREEN_DARK
    # A white rim keeps the badge readable over the picture below it.
    rim = Canvas(7, 7)
    rim.art(0, 0, _BADGES[name], colours)
    halo = rim.copy()
    halo.outline(WHITE)
    for yy in range(7):
        for xx in range(7):
            if halo.px[yy][xx] is not None and rim.px[yy][xx] is None:
                c.put(x + xx, y + yy, WHITE)
    c.draw(rim, x, y)


# --- arrows ---------------------------------------------------------------------------------

def arrow_right(c, x0, y, length, colour=GREEN, edge=GREEN_DARK, head=3):
    """A thick arrow pointing right whose tip is at (x0 + length - 1, y)."""
    tip = x0 + length - 1
    c.fill_rect(x0, y - 1, tip - head, y + 1, colour)
    c.hline(x0, tip - head, y - 2, edge)
    c.hline(x0, tip - head, y + 2, edge)
    c.vline(x0, y - 1, y + 1, edge)
    c.polygon([(tip - head, y - head - 1), (tip, y), (tip - head, y + head + 1)], colour)
    c.line(tip - head, y - head - 1, tip, y, edge)
    c.line(tip - head, y + head + 1, tip, y, edge)
    c.vline(tip - head, y - head - 1, y - 2, edge)
    c.vline(tip - head, y + 2, y + head + 1, edge)


def mirrored(c):
    """The canvas flipped left to right."""
    m = Canvas(c.width, c.height)
    for y in range(c.height):
        m.px[y] = c.px[y][::-1]
    return m


def flipped(c):
    """The canvas flipped top to bottom."""
    m = Canvas(c.width, c.height)
    m.px = [row[:] for row in c.px[::-1]]
    return m


def rotated(c):
    """The canvas turned a quarter clockwise (square canvases)."""
    m = Canvas(c.height, c.width)
    for y in range(c.height):
        for x in range(c.width):
            m.px[x][c.height - 1 - y] = c.px[y][x]
    return m


# --- things ---------------------------------------------------------------------------------

def magnifier(c, x0=1, y0=1, size=10, glass=BLUE_LIGHT):
    """A magnifying glass: a round lens at (x0, y0) size wide, its handle to the bottom right."""
    c.ellipse(x0, y0, x0 + size - 1, y0 + size - 1, OUTLINE, fill=glass)
    c.put(x0 + 3, y0 + 3, WHITE)
    c.put(x0 + 2, y0 + 4, WHITE)
    hx, hy = x0 + size - 2, y0 + size - 2
    for i in range(4):
        c.put(hx + i, hy + i, BROWN_DARK)
        c.put(hx + i + 1, hy + i, BROWN)
        c.put(hx + i, hy + i + 1, BROWN)


def trash(c, x0=3, y0=1, open_lid=False):
    """A dustbin 10 pixels wide with a lid; opened, the lid stands up beside it."""
    body = [(x0 + 1, y0 + 4), (x0 + 8, y0 + 4), (x0 + 7, y0 + 13), (x0 + 2, y0 + 13)]
    c.polygon(body, GREY_LIGHT, outline=GREY_DARK)
    for x in (x0 + 3, x0 + 5, x0 + 6):
        c.vline(x, y0 + 6, y0 + 11, GREY)
    if open_lid:
        c.line(x0 + 9, y0 + 3, x0 + 5, y0, GREY_DARK)
        c.line(x0 + 10, y0 + 3, x0 + 6, y0, GREY_DARK)
        c.put(x0 + 4, y0 + 1, GREY_DARK)
    else:
        c.fill_rect(x0, y0 + 2, x0 + 9, y0 + 3, GREY_DARK)
        c.hline(x0 + 3, x0 + 6, y0 + 1, GREY_DARK)


def padlock(c, x0=3, y0=1, body=GOLD, edge=GOLD_DARK, open_shackle=False):
    """A padlock 10 pixels wide, 14 high."""
    sx = x0 + 2 if not open_shackle else x0 + 5
    c.rect(sx, y0, sx + 5, y0 + 6, GREY_DARK)
    c.rect(sx + 1, y0 + 1, sx + 4, y0 + 6, GREY)
    c.fill_rect(sx + 2, y0 + 2, sx + 3, y0 + 6, None)
    c.put(sx, y0, None)
    c.put(sx + 5, y0, None)
    c.rect(x0, y0 + 6, x0 + 9, y0 + 13, edge, fill=body)
    c.vline(x0 + 4, y0 + 8, y0 + 11, OUTLINE)
    c.put(x0 + 5, y0 + 8, OUTLINE)
    c.hline(x0 + 1, x0 + 8, y0 + 7, YELLOW)


def tab(c, x0, y0, x1, y1, fill=PAPER, edge=GREY_DARK):
    """A tab of a tab control: rounded top corners, open at the bottom."""
    c.fill_rect(x0 + 1, y0 + 1, x1 - 1, y1, fill)
    c.hline(x0 + 1, x1 - 1, y0, edge)
    c.vline(x0, y0 + 1, y1, edge)
    c.vline(x1, y0 + 1, y1, edge)


def clipboard(c, x0=2, y0=1, x1=13, y1=14):
    c.rect(x0, y0 + 1, x1, y1, BROWN_DARK, fill=BROWN)
    c.fill_rect(x0 + 2, y0 + 3, x1 - 2, y1 - 2, PAPER)
    c.rect(x0 + 3, y0, x1 - 3, y0 + 2, GREY_DARK, fill=GREY)


def chain(c, x0=1, y0=4):
    """Two links of a chain, 15 x 7 pixels: the left one grey, the right one blue."""
    for (dx, edge, fill) in ((0, GREY_DARK, GREY), (6, BLUE_DARK, BLUE)):
        link = Canvas(9, 7)
        link.rect(0, 0, 8, 6, edge)
        link.rect(1, 1, 7, 5, fill)
        link.put(0, 0, None)
        link.put(8, 0, None)
        link.put(0, 6, None)
        link.put(8, 6, None)
        c.draw(link, x0 + dx, y0)
    # The left link passes over the right one at its right end.
    c.vline(x0 + 7, y0 + 1, y0 + 5, GREY)
    c.vline(x0 + 8, y0 + 1, y0 + 5, GREY_DARK)


def calendar(c, x0=1, y0=1, x1=14, y1=14):
    c.rect(x0, y0 + 1, x1, y1, GREY_DARK, fill=PAPER)
    c.fill_rect(x0 + 1, y0 + 2, x1 - 1, y0 + 4, RED)
    for x in (x0 + 3, x1 - 3):
        c.vline(x, y0, y0 + 2, GREY_DARK)
    for y in range(y0 + 6, y1, 3):
        for x in range(x0 + 2, x1 - 1, 3):
            c.fill_rect(x, y, x + 1, y + 1, GREY)


def clock(c, x0, y0, size=9):
    c.ellipse(x0, y0, x0 + size - 1, y0 + size - 1, BLUE_DARK, fill=PAPER)
    m = size // 2
    c.vline(x0 + m, y0 + 2, y0 + m, OUTLINE)
    c.hline(x0 + m, x0 + size - 3, y0 + m, OUTLINE)


QUESTION_MARK = [" www  ", "ww ww ", "   ww ", "  ww  ", "  ww  ", "      ", "  ww  ", "  ww  "]
INFORMATION_MARK = ["  ww  ", "      ", " www  ", "  ww  ", "  ww  ", "  ww  ", "  ww  ", " wwww "]


def round_sign(c, colour, edge, mark):
    """A round sign filling the icon with a white mark (6 x 8) in it."""
    c.ellipse(0, 0, c.width - 1, c.height - 1, edge, fill=colour)
    c.art(5, 3, mark, {'w': WHITE})
