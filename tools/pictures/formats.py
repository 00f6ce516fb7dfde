"""The file formats of the pictures: bitmaps (".bmp"), icons (".ico"), cursors (".cur"), and PNG
for looking at them while drawing. Each writer answers the file's bytes."""

import struct
import zlib


def _stride(width, bits):
    return ((width * bits + 31) // 32) * 4


def _info_header(width, height, bits, image_size, colours=0):
    return struct.pack('<IiiHHIIiiII', 40, width, height, 1, bits, 0, image_size, 0, 0, colours, 0)


def bmp24(canvas, background):
    """An uncompressed 24-bit bitmap, every transparent pixel in background."""
    c = canvas.on(background)
    stride = _stride(c.width, 24)
    rows = bytearray()
    for y in range(c.height - 1, -1, -1):
        row = bytearray()
        for x in range(c.width):
            r, g, b, _ = c.px[y][x]
            row += bytes((b, g, r))
        row += bytes(stride - len(row))
        rows += row
    info = _info_header(c.width, c.height, 24, len(rows))
    head = b'BM' + struct.pack('<IHHI', 14 + len(info) + len(rows), 0, 0, 14 + len(info))
    return head + info + bytes(rows)


def _and_mask(canvas, transparent):
    stride = _stride(canvas.width, 1)
    out = bytearray()
    for y in range(canvas.height - 1, -1, -1):
        row = bytearray(stride)
        for x in range(canvas.width):
            if transparent(canvas.px[y][x]):
                row[x // 8] |= 0x80 >> (x % 8)
        out += row
    return bytes(out)


def _icon_image(canvas):
    """One icon image: 32-bit colour with alpha, and the mask of the fully transparent pixels."""
    xor = bytearray()
    for y in range(canvas.height - 1, -1, -1):
        for x in range(canvas.width):
            p = canvas.px[y][x]
            if p is None or p[3] == 0:
                xor += bytes(4)
            else:
                xor += bytes((p[2], p[1], p[0], p[3]))
    mask = _and_mask(canvas, lambda p: p is None or p[3] == 0)
    return _info_header(canvas.width, canvas.height * 2, 32, len(xor) + len(mask)) + bytes(xor) + mask


def _directory(kind, images, entry_fields):
    """The icon or cursor file: header, one entry a picture, then the images."""
    out = struct.pack('<HHH', 0, kind, len(images))
    offset = len(out) + 16 * len(images)
    entries, data = b'', b''
    for (canvas, image), fields in zip(images, entry_fields):
        w, h = canvas.width % 256, canvas.height % 256
        entries += struct.pack('<BBBB', w, h, fields[0], 0)
        entries += struct.pack('<HHII', fields[1], fields[2], len(image), offset + len(data))
        data += image
    return out + entries + data


def ico(canvases):
    """An icon file of 32-bit images with alpha, one a canvas, in the order given."""
    images = [(c, _icon_image(c)) for c in canvases]
    return _directory(1, images, [(0, 1, 32)] * len(images))


INVERT = (1, 2, 3, 0)  # a cursor pixel that inverts the screen


def cur(canvas, hotspot):
    """A monochrome cursor: transparent pixels, black, white (any other opaque colour), and
    INVERT."""
    xor = bytearray()
    stride = _stride(canvas.width, 1)
    for y in range(canvas.height - 1, -1, -1):
        row = bytearray(stride)
        for x in range(canvas.width):
            p = canvas.px[y][x]
            if p is not None and (p == INVERT or p[:3] != (0, 0, 0)):
                row[x // 8] |= 0x80 >> (x % 8)
        xor += row
    mask = _and_mask(canvas, lambda p: p is None or p == INVERT)
    palette = bytes((0, 0, 0, 0, 255, 255, 255, 0))
    image = _info_header(canvas.width, canvas.height * 2, 1, len(xor) + len(mask), 2) + palette + bytes(xor) + mask
    return _directory(2, [(canvas, image)], [(2, hotspot[0], hotspot[1])])


def png(canvas, background=(255, 255, 255)):
    """A PNG of the canvas on a background, for looking at the pictures."""
    c = canvas.on(background)
    raw = bytearray()
    for y in range(c.height):
        raw.append(0)
        for x in range(c.width):
            raw += bytes(c.px[y][x][:3])

    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body))

    head = struct.pack('>IIBBBBB', c.width, c.height, 8, 2, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', head) + chunk(b'IDAT', zlib.compress(bytes(raw), 9))
            + chunk(b'IEND', b''))
