#!/usr/bin/env python3
"""Draws the program's pictures and writes them into resources/:

- beside the program: the image strips "MemoIcons.bmp", "MainActionIcons.bmp" and "TabIcons.bmp"
  (16 x 16 tiles in one row, each masked by its bottom-left pixel) and the icon file
  "FileIcons.ico" (32 x 32 images);
- compiled into Quirnel.exe (resources/pictures/): the program icon, the editor's digit and
  image marks, its two cursors and the font-name combo box's two pictures.

Usage: make_pictures.py [--check] [--preview DIR] [--out DIR]
  --check    write nothing; exit 1 when a committed file differs from what is drawn here
  --preview  also write enlarged PNG sheets of every picture into DIR, for looking at them
  --out      the resources folder (default: the one of this tree)

Only the standard library; the output is the same byte for byte on every machine.
"""

import argparse
import os
import re
import sys

# No bytecode caches in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import action_icons  # noqa: E402
import editor_pictures  # noqa: E402
import formats  # noqa: E402
import list_icons  # noqa: E402
import program_icons  # noqa: E402
from canvas import Canvas  # noqa: E402

STRIP_TRANSPARENT = (255, 0, 255)
TILE = 16


def strip(pictures):
    """One row of tiles. The image lists take each tile's bottom-left pixel as its transparent
    colour, so that pixel must be left undrawn."""
    canvases = [draw() for _, draw in pictures]
    s = Canvas(TILE * len(canvases), TILE)
    for i, (c, (name, _)) in enumerate(zip(canvases, pictures)):
        if (c.width, c.height) != (TILE, TILE):
            raise SystemExit('%s: %dx%d, not %dx%d' % (name, c.width, c.height, TILE, TILE))
        if c.px[TILE - 1][0] is not None:
            raise SystemExit('%s: its bottom-left pixel is drawn' % name)
        s.draw(c, TILE * i, 0)
    for row in s.px:
        for p in row:
            if p is not None and (p[:3] == STRIP_TRANSPARENT or p[3] != 255):
                raise SystemExit('a strip pixel is magenta or partly transparent')
    return formats.bmp24(s, STRIP_TRANSPARENT)


def pictures():
    """Every output file: its path under resources/ and its bytes."""
    out = {
        'MemoIcons.bmp': strip(list_icons.MEMO_ICONS),
        'MainActionIcons.bmp': strip(action_icons.ACTION_ICONS),
        'TabIcons.bmp': strip(list_icons.TAB_ICONS),
        'FileIcons.ico': formats.ico([draw() for _, draw in list_icons.FILE_ICONS]),
        'pictures/Quirnel.ico': formats.ico([program_icons.main_icon(n)
                                             for n in program_icons.MAIN_ICON_SIZES]),
        'pictures/TrueTypeIcon.bmp': formats.bmp24(program_icons.true_type(), (255, 255, 255)),
        'pictures/DeviceTypeIcon.bmp': formats.bmp24(program_icons.device_type(), (255, 255, 255)),
    }
    for n in range(10):
        out['pictures/DD%02d.bmp' % n] = formats.bmp24(editor_pictures.digit_mark(n),
                                                       editor_pictures.MARK_TRANSPARENT)
    for n in range(len(editor_pictures.BAR_MARKS)):
        out['pictures/DM%02d.bmp' % n] = formats.bmp24(editor_pictures.bar_mark(n),
                                                       editor_pictures.BAR_TRANSPARENT)
    out['pictures/RightArrow.cur'] = formats.cur(*editor_pictures.right_arrow_cursor())
    out['pictures/DragSelCopy.cur'] = formats.cur(*editor_pictures.drag_copy_cursor())
    return out


def check_action_indexes(root):
    """The action image indexes that the program's code uses (src/app/core/ProgramPictures.h)
    must be the order of the strip drawn here."""
    path = os.path.join(root, 'src', 'app', 'core', 'ProgramPictures.h')
    with open(path, encoding='utf-8') as f:
        text = f.read()
    block = text[text.index('enum TActionImage'):]
    block = block[:block.index('};')]
    names = [n for n in re.findall(r'\b(ai\w+)\b', block) if n != 'aiCount']
    drawn = ['ai' + (n[3:] if n.startswith('act') else n[:1].upper() + n[1:])
             for n, _ in action_icons.ACTION_ICONS]
    if names != drawn:
        raise SystemExit('%s lists the action images in another order than action_icons.py' % path)


def preview(folder):
    def sheet(canvases, background, scale, per_row=10):
        w = max(c.width for c in canvases)
        h = max(c.height for c in canvases)
        columns = min(per_row, len(canvases))
        rows = (len(canvases) + per_row - 1) // per_row
        s = Canvas((w + 2) * columns, (h + 2) * rows, (192, 192, 192, 255))
        for i, c in enumerate(canvases):
            s.draw(c.on(background), i % per_row * (w + 2) + 1, i // per_row * (h + 2) + 1)
        return s.scaled(scale)

    os.makedirs(folder, exist_ok=True)
    sheets = {
        'memo-icons': ([d() for _, d in list_icons.MEMO_ICONS], STRIP_TRANSPARENT, 6),
        'action-icons': ([d() for _, d in action_icons.ACTION_ICONS], STRIP_TRANSPARENT, 6),
        'tab-icons': ([d() for _, d in list_icons.TAB_ICONS], STRIP_TRANSPARENT, 6),
        'file-icons': ([d() for _, d in list_icons.FILE_ICONS], (255, 255, 255), 4),
        'program-icon': ([program_icons.main_icon(n) for n in program_icons.MAIN_ICON_SIZES],
                         (0, 128, 128), 4),
        'editor-marks': ([editor_pictures.digit_mark(n) for n in range(10)]
                         + [editor_pictures.bar_mark(n) for n in range(6)], (255, 255, 255), 6),
    }
    for name, (canvases, background, scale) in sheets.items():
        with open(os.path.join(folder, name + '.png'), 'wb') as f:
            f.write(formats.png(sheet(canvases, background, scale)))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--check', action='store_true')
    parser.add_argument('--preview')
    parser.add_argument('--out', default=os.path.join(here, '..', '..', 'resources'))
    args = parser.parse_args()
    check_action_indexes(os.path.join(here, '..', '..'))
    files = pictures()
    if args.preview:
        preview(args.preview)
    differ = []
    for name, data in sorted(files.items()):
        path = os.path.join(args.out, name)
        if args.check:
            try:
                with open(path, 'rb') as f:
                    same = f.read() == data
            except OSError:
                same = False
            if not same:
                differ.append(name)
        else:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, 'wb') as f:
                f.write(data)
    if differ:
        print('differ from what tools/pictures draws: ' + ', '.join(differ))
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
