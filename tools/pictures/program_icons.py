"""The program's icon (MAINICON) and the two small pictures of the font-name combo box."""

from shapes import *  # noqa: F401,F403 - the shared colours and parts


def main_icon(size):
    """Two memos, one behind the other: a memo manager. Drawn for 16, 32 and 48 pixels."""
    c = icon(size)
    k = size // 16
    c.rect(4 * k, 0, size - 1, 11 * k, YELLOW_EDGE, fill=YELLOW_DARK)
    memo(c, 0, 3 * k, 12 * k - 1, size - 1)
    return c


MAIN_ICON_SIZES = (16, 32, 48)


def true_type():
    """The TrueType mark: two T letters, one behind the other. White is the background: the
    combo box draws it with AND."""
    c = icon()
    c.fill_rect(0, 0, 15, 15, WHITE)
    c.fill_rect(1, 2, 9, 3, GREY_DARK)
    c.fill_rect(4, 2, 6, 11, GREY_DARK)
    c.fill_rect(6, 6, 14, 7, BLACK)
    c.fill_rect(9, 6, 11, 14, BLACK)
    return c


def device_type():
    """A printer: the mark of printer fonts."""
    c = icon()
    c.fill_rect(0, 0, 15, 15, WHITE)
    c.rect(3, 1, 12, 6, GREY_DARK, fill=PAPER)
    c.hline(5, 10, 3, TEXT)
    c.rect(0, 6, 15, 12, OUTLINE, fill=GREY)
    c.put(13, 8, GREEN)
    c.rect(3, 10, 12, 15, GREY_DARK, fill=PAPER)
    c.hline(5, 10, 12, TEXT)
    return c
