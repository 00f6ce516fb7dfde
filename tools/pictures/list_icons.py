"""The pictures of the memo list (memo icons that the icon rules pick by index), of the filter
tabs, and of the file list (a memo file, the trash, and their opened forms for the selected
file)."""

from canvas import Canvas
from shapes import *  # noqa: F401,F403 - the shared colours and parts


def star(colour=GOLD, edge=GOLD_DARK):
    c = icon()
    c.polygon([(7, 0), (9, 5), (15, 5), (10, 9), (12, 15), (7, 11), (3, 15), (5, 9), (0, 5), (6, 5)],
              colour, outline=edge)
    return c


def heart():
    c = icon()
    c.ellipse(0, 1, 8, 9, RED, fill=RED)
    c.ellipse(7, 1, 15, 9, RED, fill=RED)
    c.polygon([(0, 6), (15, 6), (8, 14), (7, 14)], RED)
    c.outline(RED_DARK)
    c.fill_rect(3, 3, 4, 4, RED_LIGHT)
    return c


def flag(colour, edge):
    c = icon()
    c.vline(2, 0, 15, BROWN_DARK)
    c.vline(3, 0, 15, BROWN)
    c.polygon([(4, 1), (15, 1), (12, 5), (15, 9), (4, 9)], colour, outline=edge)
    return c


def check():
    c = icon()
    c.polygon([(0, 8), (3, 5), (6, 8), (13, 1), (15, 4), (6, 14)], GREEN, outline=GREEN_DARK)
    return c


def warning():
    c = icon()
    c.polygon([(7, 0), (8, 0), (15, 14), (0, 14)], GOLD, outline=GOLD_DARK)
    c.fill_rect(7, 4, 8, 9, BLACK)
    c.fill_rect(7, 11, 8, 12, BLACK)
    return c


def question():
    c = icon()
    round_sign(c, PURPLE, PURPLE_DARK, QUESTION_MARK)
    return c


def light_bulb():
    c = icon()
    c.ellipse(2, 0, 13, 10, GOLD_DARK, fill=YELLOW)
    c.fill_rect(5, 9, 10, 11, YELLOW)
    c.vline(4, 9, 11, GOLD_DARK)
    c.vline(11, 9, 11, GOLD_DARK)
    c.fill_rect(5, 12, 10, 14, GREY)
    c.hline(5, 10, 13, GREY_DARK)
    c.hline(6, 9, 15, GREY_DARK)
    c.fill_rect(5, 3, 6, 4, WHITE)
    return c


def alarm_clock():
    c = icon()
    clock(c, 1, 2, 14)
    c.fill_rect(1, 0, 3, 1, GREY_DARK)
    c.fill_rect(12, 0, 14, 1, GREY_DARK)
    return c


def book():
    c = icon()
    c.rect(2, 0, 13, 15, BROWN_DARK, fill=BROWN)
    c.fill_rect(4, 13, 13, 14, PAPER)
    c.hline(4, 13, 15, BROWN_DARK)
    c.vline(4, 1, 12, BROWN_DARK)
    c.rect(6, 3, 11, 6, GOLD_DARK, fill=GOLD)
    return c


def telephone():
    c = icon()
    handset = ["  kkkkkkkkkkkk  ",
               " kggggggggggggk ",
               "kgggkkkkkkkkgggk",
               "kggk        kggk",
               " kk          kk "]
    c.art(0, 1, handset, {'k': OUTLINE, 'g': RED})
    c.polygon([(3, 8), (12, 8), (14, 15), (1, 15)], RED, outline=RED_DARK)
    c.vline(6, 6, 7, RED_DARK)
    c.vline(9, 6, 7, RED_DARK)
    c.ellipse(5, 9, 10, 14, RED_DARK, fill=WHITE)
    return c


def envelope():
    c = icon()
    c.rect(0, 3, 15, 13, GREY_DARK, fill=PAPER)
    c.line(1, 4, 7, 9, GREY_DARK)
    c.line(14, 4, 8, 9, GREY_DARK)
    return c


def coin():
    c = icon()
    c.ellipse(0, 0, 15, 15, GOLD_DARK, fill=GOLD)
    c.ellipse(2, 2, 13, 13, YELLOW_DARK)
    # The yen sign.
    c.art(4, 4, ["k    k", " k  k ", "  kk  ", "kkkkkk", "  kk  ", "kkkkkk", "  kk  ", "  kk  "],
          {'k': GOLD_DARK})
    return c


def music_note():
    c = icon()
    c.fill_rect(6, 0, 7, 11, BLUE_DARK)
    c.line(8, 1, 12, 5, BLUE_DARK)
    c.line(8, 2, 12, 6, BLUE_DARK)
    c.ellipse(1, 9, 7, 14, BLUE_DARK, fill=BLUE)
    return c


def person():
    c = icon()
    c.ellipse(4, 0, 11, 7, BROWN_DARK, fill=SKIN)
    c.hline(5, 10, 1, BROWN_DARK)
    c.hline(4, 11, 2, BROWN_DARK)
    c.polygon([(1, 15), (2, 10), (5, 8), (10, 8), (13, 10), (14, 15)], BLUE, outline=BLUE_DARK)
    return c


def house():
    c = icon()
    c.polygon([(7, 0), (8, 0), (15, 7), (0, 7)], RED, outline=RED_DARK)
    c.rect(2, 7, 13, 15, BROWN_DARK, fill=YELLOW)
    c.rect(6, 10, 9, 15, BROWN_DARK, fill=BROWN)
    c.rect(10, 9, 12, 11, BLUE_DARK, fill=BLUE_LIGHT)
    return c


def plain_calendar():
    c = icon()
    calendar(c)
    return c


def key():
    c = icon()
    c.ellipse(0, 0, 7, 7, GOLD_DARK, fill=GOLD)
    c.fill_rect(3, 3, 4, 4, None)
    c.line(6, 6, 14, 14, GOLD_DARK)
    c.line(7, 6, 15, 14, GOLD)
    c.line(6, 7, 14, 15, GOLD_DARK)
    c.fill_rect(12, 10, 13, 11, GOLD_DARK)
    c.fill_rect(10, 12, 11, 13, GOLD_DARK)
    return c


def cart():
    c = icon()
    c.hline(0, 2, 1, GREY_DARK)
    c.line(2, 1, 5, 10, GREY_DARK)
    c.polygon([(3, 3), (15, 3), (13, 9), (5, 9)], GREEN_LIGHT, outline=GREEN_DARK)
    c.hline(5, 13, 11, GREY_DARK)
    c.fill_rect(5, 13, 6, 14, OUTLINE)
    c.fill_rect(11, 13, 12, 14, OUTLINE)
    return c


def smile():
    c = icon()
    c.ellipse(0, 0, 15, 15, GOLD_DARK, fill=YELLOW)
    c.fill_rect(5, 4, 5, 6, OUTLINE)
    c.fill_rect(10, 4, 10, 6, OUTLINE)
    c.polyline([(3, 9), (5, 11), (10, 11), (12, 9)], OUTLINE)
    return c


# Memo icons by the image index that an icon rule names.
MEMO_ICONS = [
    ('star', star),
    ('heart', heart),
    ('red flag', lambda: flag(RED, RED_DARK)),
    ('blue flag', lambda: flag(BLUE, BLUE_DARK)),
    ('check', check),
    ('warning', warning),
    ('question', question),
    ('idea', light_bulb),
    ('clock', alarm_clock),
    ('book', book),
    ('telephone', telephone),
    ('mail', envelope),
    ('money', coin),
    ('music', music_note),
    ('person', person),
    ('home', house),
    ('date', plain_calendar),
    ('key', key),
    ('shopping', cart),
    ('smile', smile),
]


def all_memos():
    """Tab 0, which shows every memo of the file: a stack of memos."""
    c = icon()
    for i in (2, 1, 0):
        c.rect(1 + 2 * i, 4 - 2 * i, 10 + 2 * i, 13 - 2 * i, YELLOW_EDGE, fill=YELLOW if i == 0 else YELLOW_DARK)
    for y in (7, 9, 11):
        c.hline(3, 8, y, YELLOW_EDGE)
    return c


def tab_lock():
    c = icon()
    padlock(c, 3, 1)
    return c


# Tab icons: 0 for the tab of all memos, 1 the lock mark of a locked tab.
TAB_ICONS = [('all memos', all_memos), ('locked', tab_lock)]


FILE_ICON_SIZE = 32


def _big_notebook(opened):
    c = icon(FILE_ICON_SIZE)
    notebook(c, 4, 2, 27, 29, open_book=opened)
    if opened:
        # The selected file's notebook lies open with a memo on its right page.
        memo(c, 18, 6, 26, 16, lines=False)
        c.hline(20, 24, 12, YELLOW_EDGE)
    return c


def _big_trash(opened):
    c = icon(FILE_ICON_SIZE)
    body = [(7, 10), (24, 10), (22, 29), (9, 29)]
    c.polygon(body, GREY_LIGHT, outline=GREY_DARK)
    for x in (11, 14, 17, 20):
        c.vline(x, 13, 26, GREY)
    if opened:
        # The lid stands open against the bin's right rim.
        for i in range(3):
            c.line(17, i, 28, 8 + i, GREY_DARK)
        # Memos inside.
        c.fill_rect(10, 8, 15, 10, YELLOW)
        c.rect(9, 7, 15, 11, YELLOW_EDGE)
        c.fill_rect(15, 6, 20, 9, YELLOW_DARK)
    else:
        c.fill_rect(5, 6, 26, 9, GREY_DARK)
        c.fill_rect(12, 3, 19, 5, GREY_DARK)
        c.fill_rect(14, 4, 17, 5, None)
    return c


# The file list: 0 a memo file, 1 the trash, 2 and 3 the same opened, drawn over the selected
# file (its overlay images).
FILE_ICONS = [
    ('memo file', lambda: _big_notebook(False)),
    ('trash', lambda: _big_trash(False)),
    ('memo file opened', lambda: _big_notebook(True)),
    ('trash opened', lambda: _big_trash(True)),
]
