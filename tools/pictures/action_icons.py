"""The pictures of the main window's actions, 16 x 16 each, in the order of their image indexes
in "MainActionIcons.bmp" (index 0 is the plug-in commands' picture)."""

from canvas import Canvas
from shapes import *  # noqa: F401,F403 - the shared colours and parts


def plugin():
    c = icon()
    # A puzzle piece: a square with a knob on top and one on the right.
    c.fill_rect(1, 6, 10, 14, GREEN)
    c.hline(4, 6, 5, GREEN)
    c.ellipse(3, 1, 7, 5, GREEN, fill=GREEN)
    c.vline(11, 9, 11, GREEN)
    c.ellipse(11, 8, 14, 12, GREEN, fill=GREEN)
    c.outline(GREEN_DARK)
    c.hline(2, 9, 7, GREEN_LIGHT)
    c.vline(2, 7, 13, GREEN_LIGHT)
    return c


def badged(base, name):
    """A picture drawn by base(canvas) with a badge in its corner."""
    def draw():
        c = icon()
        base(c)
        badge(c, name)
        return c
    return draw


def _file(c):
    notebook(c, 1, 1, 12, 14)


def _memo(c):
    memo(c, 1, 1, 12, 14)


def rename_file():
    c = icon()
    _file(c)
    # The label being retyped: a text cursor in it.
    c.vline(9, 3, 8, RED)
    badge(c, 'pencil')
    return c


def export_changelog():
    c = icon()
    notebook(c, 0, 1, 8, 12)
    page(c, 9, 4, 15, 15, ear=2)
    arrow_right(c, 4, 11, 9)
    return c


def import_changelog():
    c = icon()
    page(c, 0, 1, 6, 12, ear=2)
    notebook(c, 7, 4, 15, 15)
    arrow_right(c, 2, 11, 9)
    return c


def task_tray():
    c = icon()
    window(c, 2, 0, 13, 7)
    # The notification area at the bottom of the screen, and the window going into it.
    c.fill_rect(0, 11, 15, 14, GREY)
    c.hline(0, 15, 11, GREY_DARK)
    c.rect(9, 12, 14, 14, GREY_DARK, fill=BLUE_LIGHT)
    c.polygon([(8, 6), (14, 6), (11, 9)], GREEN, outline=GREEN_DARK)
    return c


def exit_program():
    c = icon()
    # A door standing open with an arrow going out through it.
    c.rect(0, 0, 9, 14, BROWN_DARK, fill=(40, 40, 48))
    c.polygon([(5, 2), (9, 0), (9, 14), (5, 12)], BROWN, outline=BROWN_DARK)
    c.put(6, 8, GOLD)
    arrow_right(c, 7, 8, 9, RED, RED_DARK, head=3)
    return c


def edit_title():
    c = icon()
    memo(c, 1, 1, 12, 14, lines=False)
    # The title line selected for editing.
    c.fill_rect(2, 4, 11, 6, BLUE)
    c.hline(3, 9, 5, WHITE)
    c.hline(3, 8, 9, YELLOW_EDGE)
    badge(c, 'pencil')
    return c


def search():
    c = icon()
    magnifier(c, 1, 1, 10)
    return c


def _tabs(c, y=3):
    tab(c, 0, y, 7, 11, fill=GREY_LIGHT)
    tab(c, 6, y - 2, 14, 11)
    c.hline(0, 15, 11, GREY_DARK)
    c.fill_rect(0, 12, 15, 13, PAPER)
    c.hline(0, 15, 14, GREY_DARK)


def delete_tab():
    c = icon()
    tab(c, 2, 2, 12, 12)
    c.hline(0, 15, 12, GREY_DARK)
    c.hline(4, 9, 5, TEXT)
    badge(c, 'cross')
    return c


def delete_all_tabs():
    c = icon()
    _tabs(c)
    badge(c, 'cross')
    return c


def lock_tab():
    c = icon()
    padlock(c, 3, 1)
    return c


def next_tab():
    c = icon()
    _tabs(c, 4)
    arrow_right(c, 4, 6, 11, BLUE, BLUE_DARK, head=3)
    return c


def prev_tab():
    return mirrored(next_tab())


def _panes(c, active):
    """The main window: the file list on the left, the memo list top right, the editor below;
    the active pane coloured."""
    window(c)
    panes = {'files': (1, 4, 4, 13), 'memos': (6, 4, 14, 7), 'editor': (6, 9, 14, 13)}
    for name, (x0, y0, x1, y1) in panes.items():
        colour = ORANGE if name == active else GREY_LIGHT
        c.fill_rect(x0, y0, x1, y1, colour)
    c.vline(5, 3, 13, GREY_DARK)
    c.hline(6, 14, 8, GREY_DARK)


def focused_pane(active):
    def draw():
        c = icon()
        _panes(c, active)
        return c
    return draw


def toggle_file_list():
    c = icon()
    _panes(c, None)
    c.fill_rect(1, 4, 4, 13, BLUE_LIGHT)
    for y in range(5, 13, 2):
        c.hline(2, 3, y, BLUE_DARK)
    return c


def toggle_docking():
    c = icon()
    window(c, 0, 0, 11, 9)
    c.fill_rect(1, 3, 10, 8, GREY_LIGHT)
    # The edit window floated out of the main window.
    window(c, 5, 6, 15, 15, title=GREEN)
    text_lines(c, 7, 10, 13, 14)
    return c


def always_on_top():
    c = icon()
    window(c, 0, 3, 12, 14, title=GREY)
    # A pushpin holding it up.
    pin = ["   kkkk",
           "  krrrk",
           "  krrrk",
           " kkrrrkk",
           "  kkkkk ",
           "    g   ",
           "    g   ",
           "    g   "]
    c.art(7, 0, pin, {'k': RED_DARK, 'r': RED, 'g': GREY_DARK})
    return c


def toggle_toolbar():
    c = icon()
    window(c)
    c.fill_rect(1, 4, 14, 7, GREY_LIGHT)
    for x in (2, 6, 10):
        c.rect(x, 4, x + 2, 6, BLUE_DARK, fill=BLUE_LIGHT)
    c.hline(1, 14, 8, GREY_DARK)
    return c


def history_back():
    c = icon()
    c.ellipse(0, 0, 15, 15, GREEN_DARK, fill=GREEN)
    art = ["    w     ",
           "   ww     ",
           "  wwwwwww ",
           " wwwwwwww ",
           "  wwwwwww ",
           "   ww     ",
           "    w     "]
    c.art(3, 4, art, {'w': WHITE})
    return c


def history_forward():
    return mirrored(history_back())


def options():
    c = icon()
    # A gear: eight teeth round a wheel with a hole.
    gear = Canvas(16, 16)
    gear.ellipse(3, 3, 12, 12, GREY, fill=GREY)
    for (x, y) in ((7, 1), (7, 13), (1, 7), (13, 7)):
        gear.fill_rect(x, y, x + 1, y + 1, GREY)
    for (x, y) in ((3, 3), (11, 3), (3, 11), (11, 11)):
        gear.fill_rect(x, y, x + 1, y + 1, GREY)
    gear.ellipse(6, 6, 9, 9, None, fill=None)
    gear.fill_rect(7, 6, 8, 9, None)
    gear.fill_rect(6, 7, 9, 8, None)
    c.draw(gear)
    c.outline(GREY_DARK)
    c.ellipse(5, 5, 10, 10, GREY_DARK)
    c.fill_rect(7, 6, 8, 9, None)
    c.fill_rect(6, 7, 9, 8, None)
    return c


def help_file():
    c = icon()
    round_sign(c, BLUE, BLUE_DARK, QUESTION_MARK)
    return c


def about():
    c = icon()
    round_sign(c, BLUE, BLUE_DARK, INFORMATION_MARK)
    return c


def _wrap_text(c, edge):
    """Lines of text, the first ones broken at x = edge and carried on below."""
    c.fill_rect(0, 1, 15, 14, PAPER)
    c.hline(1, edge - 1, 3, OUTLINE)
    c.hline(1, 5, 5, OUTLINE)
    # The wrap: an arrow from the end of the first line down to the start of the second.
    c.vline(edge + 1, 3, 7, BLUE)
    c.hline(2, edge + 1, 8, BLUE)
    c.polygon([(1, 8), (3, 6), (3, 10)], BLUE)
    c.hline(5, edge - 1, 11, OUTLINE)
    c.hline(1, 8, 13, OUTLINE)


def no_wrap():
    c = icon()
    c.fill_rect(0, 1, 15, 14, PAPER)
    for y, end in ((3, 15), (6, 11), (9, 15), (12, 7)):
        c.hline(1, end, y, OUTLINE)
    # The lines run on past the right edge.
    c.polygon([(12, 1), (15, 3), (12, 5)], RED)
    c.polygon([(12, 7), (15, 9), (12, 11)], RED)
    return c


def wrap_at_column():
    c = icon()
    _wrap_text(c, 10)
    # The column the text wraps at.
    for y in range(1, 15, 2):
        c.put(13, y, RED)
    return c


def wrap_at_edge():
    c = icon()
    _wrap_text(c, 12)
    c.vline(15, 0, 15, GREY_DARK)
    c.vline(14, 0, 15, GREY)
    return c


def insert_date():
    c = icon()
    calendar(c)
    c.fill_rect(8, 9, 9, 10, RED)
    return c


def insert_date_time():
    c = icon()
    calendar(c, 0, 0, 12, 12)
    clock(c, 7, 7, 9)
    return c


def find_in_text():
    c = icon()
    page(c, 0, 0, 10, 14)
    magnifier(c, 5, 5, 8)
    return c


def _find_step(forward):
    c = icon()
    magnifier(c, 0, 0, 9)
    arrow = ["  kk  ",
             "  kgk ",
             "kkkggk",
             "kgggggk",
             "kkkggk",
             "  kgk ",
             "  kk  "]
    a = Canvas(7, 7)
    a.art(0, 0, arrow, {'k': GREEN_DARK, 'g': GREEN})
    a = rotated(a)
    if not forward:
        a = flipped(a)
    c.draw(a, 9, 9)
    return c


def find_next():
    return _find_step(True)


def find_previous():
    return _find_step(False)


def clear_find_marks():
    c = icon()
    c.fill_rect(0, 2, 15, 12, PAPER)
    # Text with a found word highlighted, and the highlighting crossed out.
    c.hline(1, 4, 4, OUTLINE)
    c.fill_rect(6, 3, 13, 5, YELLOW_DARK)
    c.hline(7, 12, 4, OUTLINE)
    c.hline(1, 10, 8, OUTLINE)
    badge(c, 'cross')
    return c


def duplicate_line():
    c = icon()
    c.fill_rect(0, 1, 15, 14, PAPER)
    c.fill_rect(0, 4, 15, 6, BLUE_LIGHT)
    c.hline(1, 11, 5, OUTLINE)
    c.fill_rect(0, 8, 15, 10, GREEN_LIGHT)
    c.hline(1, 11, 9, OUTLINE)
    c.hline(1, 7, 2, TEXT)
    c.hline(1, 9, 12, TEXT)
    badge(c, 'plus')
    return c


def scissors(c, x0=0, y0=0):
    art = [" k     k",
           " k     k",
           "  k   k ",
           "  k   k ",
           "   k k  ",
           "    k   ",
           "   k k  ",
           " rrr rrr",
           "r  r r  r",
           "r  r r  r",
           " rr   rr "]
    c.art(x0, y0, art, {'k': GREY_DARK, 'r': RED})


def cut_line():
    c = icon()
    c.fill_rect(0, 1, 15, 6, PAPER)
    c.fill_rect(0, 2, 15, 4, BLUE_LIGHT)
    c.hline(1, 14, 3, OUTLINE)
    scissors(c, 7, 5)
    return c


def _delete_part(to_start):
    c = icon()
    c.fill_rect(0, 3, 15, 11, PAPER)
    # A line of text with the caret in it; the part to one side of the caret goes.
    c.hline(1, 14, 7, OUTLINE)
    c.vline(7, 3, 11, BLACK)
    if to_start:
        c.fill_rect(0, 5, 6, 9, RED_LIGHT)
        c.hline(1, 6, 7, RED_DARK)
        c.polygon([(0, 13), (3, 10), (3, 15)], RED)
        c.hline(3, 6, 13, RED)
    else:
        c.fill_rect(8, 5, 15, 9, RED_LIGHT)
        c.hline(8, 14, 7, RED_DARK)
        c.polygon([(15, 13), (12, 10), (12, 15)], RED)
        c.hline(8, 12, 13, RED)
    return c


def delete_to_line_start():
    return _delete_part(True)


def delete_to_line_end():
    return _delete_part(False)


def globe(c, x0=0, y0=0, size=12):
    c.ellipse(x0, y0, x0 + size - 1, y0 + size - 1, BLUE_DARK, fill=BLUE_LIGHT)
    m = size // 2
    c.vline(x0 + m, y0 + 1, y0 + size - 2, BLUE)
    c.hline(x0 + 1, x0 + size - 2, y0 + m, BLUE)
    c.ellipse(x0 + m - 2, y0, x0 + m + 2, y0 + size - 1, BLUE)
    c.fill_rect(x0 + 2, y0 + 3, x0 + 4, y0 + 4, GREEN)
    c.fill_rect(x0 + m + 2, y0 + m + 1, x0 + m + 3, y0 + m + 3, GREEN)


def open_link():
    c = icon()
    globe(c, 0, 0, 13)
    badge(c, 'out')
    return c


def _curved_arrow():
    """An arrow curving round to the left: undo."""
    c = icon()
    art = ["   k            ",
           "  kgk   kkkk    ",
           " kgggkkkggggkk  ",
           "kgggggggggggggk ",
           " kgggkkkkkkgggk ",
           "  kgk      kggk ",
           "   k        kggk",
           "            kggk",
           "            kggk",
           "           kggk ",
           "         kkggk  ",
           "      kkkgggk   ",
           "      kggkkk    ",
           "      kkk       "]
    c.art(0, 1, art, {'k': BLUE_DARK, 'g': BLUE})
    return c


def undo():
    return _curved_arrow()


def redo():
    return mirrored(_curved_arrow())


def select_all():
    c = icon()
    page(c, 1, 0, 14, 15, lines=False)
    for y in range(3, 14, 2):
        c.hline(3, 12 if y > 4 else 10, y, BLUE)
        c.hline(3, 12 if y > 4 else 10, y + 1, BLUE_LIGHT)
    return c


def _two_pages(c):
    page(c, 0, 0, 9, 11)
    page(c, 5, 4, 15, 15)


def copy():
    c = icon()
    _two_pages(c)
    return c


def cut():
    c = icon()
    scissors(c, 3, 2)
    return c


def _quote_mark(c, x0, y0):
    c.art(x0, y0, ["k   ",
                   "kk  ",
                   " kk ",
                   "  kk",
                   " kk ",
                   "kk  ",
                   "k   "], {'k': GREEN_DARK})


def copy_quoted():
    c = icon()
    _two_pages(c)
    c.fill_rect(6, 7, 14, 14, PAPER)
    _quote_mark(c, 7, 7)
    c.hline(12, 13, 10, TEXT)
    return c


def paste():
    c = icon()
    clipboard(c, 0, 0, 11, 14)
    page(c, 6, 5, 15, 15)
    return c


def paste_quoted():
    c = icon()
    clipboard(c, 0, 0, 11, 14)
    page(c, 6, 5, 15, 15, lines=False)
    _quote_mark(c, 8, 8)
    c.hline(12, 13, 11, TEXT)
    return c


def copy_url():
    c = icon()
    page(c, 5, 4, 15, 15, lines=False)
    chain(c, 0, 0)
    text_lines(c, 7, 11, 13, 13)
    return c


# The image index of each picture is its position here. The wrap modes are 29, 30 and 31; the
# plug-in commands use 0.
ACTION_ICONS = [
    ('plugin', plugin),
    ('actNewFile', badged(_file, 'plus')),
    ('actDeleteFile', badged(_file, 'cross')),
    ('actRenameFile', rename_file),
    ('actEditFile', badged(_file, 'out')),
    ('actEmptyTrash', badged(lambda c: trash(c, 1, 1), 'cross')),
    ('actExportToChangeLog', export_changelog),
    ('actImportFromChangeLog', import_changelog),
    ('actTaskTray', task_tray),
    ('actExit', exit_program),
    ('actNewMemo', badged(_memo, 'plus')),
    ('actDeleteMemo', badged(_memo, 'cross')),
    ('actEditTitle', edit_title),
    ('actEditAlt', badged(_memo, 'out')),
    ('actFilterSetFocus', search),
    ('actDeleteTab', delete_tab),
    ('actDeleteAllTab', delete_all_tabs),
    ('actLockTab', lock_tab),
    ('actNextTab', next_tab),
    ('actPrevTab', prev_tab),
    ('actToggleFileListView', toggle_file_list),
    ('actToggleEditorDocking', toggle_docking),
    ('actToggleAlwaysOnTop', always_on_top),
    ('actToggleMainToolBar', toggle_toolbar),
    ('actSelectPrevMemo', history_back),
    ('actSelectNextMemo', history_forward),
    ('actConfig', options),
    ('actOpenHelpFile', help_file),
    ('actShowAbout', about),
    ('actNoWrap', no_wrap),
    ('actWrap', wrap_at_column),
    ('actWrapRight', wrap_at_edge),
    ('actFocusFileList', focused_pane('files')),
    ('actFocusMemoList', focused_pane('memos')),
    ('actFocusEditor', focused_pane('editor')),
    ('actEdInsertDate', insert_date),
    ('actEdInsertDateTime', insert_date_time),
    ('actEdFind', find_in_text),
    ('actEdFindNext', find_next),
    ('actEdFindPrev', find_previous),
    ('actEdCancelFindMark', clear_find_marks),
    ('actEdDoubleLine', duplicate_line),
    ('actEdDeleteLine', cut_line),
    ('actEdDeleteToStartOfLine', delete_to_line_start),
    ('actEdDeleteToEndOfLine', delete_to_line_end),
    ('actEdOpenLinkAtCaret', open_link),
    ('actEdInsertLinkTo', badged(lambda c: chain(c, 1, 1), 'plus')),
    ('actEdUndo', undo),
    ('actEdRedo', redo),
    ('actEdSelectAll', select_all),
    ('actEdCopy', copy),
    ('actEdCut', cut),
    ('actEdCopyQuoted', copy_quoted),
    ('actEdPaste', paste),
    ('actEdPasteQuoted', paste_quoted),
    ('actEdCopyUrl', copy_url),
]

assert [n for n, _ in ACTION_ICONS][29:32] == ['actNoWrap', 'actWrap', 'actWrapRight']
