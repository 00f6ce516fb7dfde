"""The editor's pictures: the digit marks of the image bar (8 x 11, red transparent), its six
image marks (11 x 11, white transparent) and the two cursors."""

from canvas import Canvas
from shapes import *  # noqa: F401,F403 - the shared colours and parts

MARK_TRANSPARENT = (255, 0, 0)  # the digit marks' transparent colour
BAR_TRANSPARENT = (255, 255, 255)  # the image marks'

_DIGITS = {
    0: [" ## ", "#  #", "#  #", "#  #", "#  #", "#  #", " ## "],
    1: ["  # ", " ## ", "  # ", "  # ", "  # ", "  # ", " ###"],
    2: [" ## ", "#  #", "   #", "  # ", " #  ", "#   ", "####"],
    3: [" ## ", "#  #", "   #", " ## ", "   #", "#  #", " ## "],
    4: ["  # ", " ## ", "# # ", "# # ", "####", "  # ", "  # "],
    5: ["####", "#   ", "### ", "   #", "   #", "#  #", " ## "],
    6: [" ## ", "#   ", "### ", "#  #", "#  #", "#  #", " ## "],
    7: ["####", "   #", "   #", "  # ", "  # ", " #  ", " #  "],
    8: [" ## ", "#  #", "#  #", " ## ", "#  #", "#  #", " ## "],
    9: [" ## ", "#  #", "#  #", "#  #", " ###", "   #", " ## "],
}


def digit_mark(n):
    """Mark n of the image bar: a blue tag with its digit."""
    c = Canvas(8, 11)
    c.rect(0, 0, 7, 10, BLUE_DARK, fill=BLUE)
    for (x, y) in ((0, 0), (7, 0), (0, 10), (7, 10)):
        c.put(x, y, None)
    c.art(2, 2, _DIGITS[n], {'#': WHITE})
    return c


NEAR_WHITE = (248, 248, 248)  # white itself would be transparent in the image marks


def _bar_mark(shape):
    c = Canvas(11, 11)
    shape(c)
    return c


def _dot(c):
    c.ellipse(1, 1, 9, 9, RED_DARK, fill=RED)
    c.put(3, 3, NEAR_WHITE)


def _arrow(c):
    c.polygon([(0, 3), (5, 3), (5, 0), (10, 5), (5, 10), (5, 7), (0, 7)], BLUE, outline=BLUE_DARK)


def _check(c):
    c.polygon([(0, 5), (2, 3), (4, 5), (8, 1), (10, 3), (4, 9)], GREEN, outline=GREEN_DARK)


def _star(c):
    c.polygon([(5, 0), (6, 3), (10, 4), (7, 6), (8, 10), (5, 8), (2, 10), (3, 6), (0, 4), (4, 3)],
              GOLD, outline=GOLD_DARK)


def _warning(c):
    c.polygon([(5, 0), (10, 10), (0, 10)], ORANGE, outline=ORANGE_DARK)
    c.vline(5, 3, 6, BLACK)
    c.put(5, 8, BLACK)


def _bookmark(c):
    c.polygon([(1, 0), (9, 0), (9, 10), (5, 6), (1, 10)], PURPLE, outline=PURPLE_DARK)


BAR_MARKS = [_dot, _arrow, _check, _star, _warning, _bookmark]


def bar_mark(n):
    return _bar_mark(BAR_MARKS[n])


# The standard arrow cursor: X black, o white.
_ARROW = ["X",
          "XX",
          "XoX",
          "XooX",
          "XoooX",
          "XooooX",
          "XoooooX",
          "XooooooX",
          "XoooooooX",
          "XooooooooX",
          "XoooooXXXXX",
          "XooXooX",
          "XoX XooX",
          "XX  XooX",
          "X    XooX",
          "     XooX",
          "      XooX",
          "      XooX",
          "       XX"]
_CURSOR_COLOURS = {'X': BLACK, 'o': WHITE}


def right_arrow_cursor():
    """The arrow of the left margin, pointing up to the right: the standard arrow mirrored.
    Answers the cursor and its hot spot (the tip)."""
    c = Canvas(32, 32)
    c.art(0, 0, [row.ljust(11) for row in _ARROW], _CURSOR_COLOURS)
    m = mirrored(c)
    return m, (31, 0)


def drag_copy_cursor():
    """Dragging a selection with Ctrl: the arrow with a box holding a plus below it."""
    c = Canvas(32, 32)
    c.art(0, 0, _ARROW, _CURSOR_COLOURS)
    # The dragged text: a dotted box; the copy: a plus in a box at its corner.
    for x in range(8, 22):
        if x % 2 == 0:
            c.put(x, 20, BLACK)
            c.put(x, 27, BLACK)
    for y in range(20, 28):
        if y % 2 == 0:
            c.put(8, y, BLACK)
            c.put(21, y, BLACK)
    c.rect(15, 23, 23, 31, BLACK, fill=WHITE)
    c.hline(17, 21, 27, BLACK)
    c.vline(19, 25, 29, BLACK)
    return c, (0, 0)
