#!/usr/bin/env python3
"""Writes the generated PNG corpus: every colour type and depth, sizes from 1 to 40, sequential
and Adam7, every filter type, image data split into 1-byte and 0-byte IDAT chunks, with and
without tRNS and gAMA. Deterministic: running it again gives the same files."""
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "generated")
COMBOS = [(0, 1), (0, 2), (0, 4), (0, 8), (0, 16), (2, 8), (2, 16), (3, 1), (3, 2), (3, 4), (3, 8),
          (4, 8), (4, 16), (6, 8), (6, 16)]
SIZES = [(1, 1), (40, 3), (7, 40), (17, 13)]
CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}
ADAM7 = [(0, 0, 8, 8), (0, 4, 8, 8), (4, 0, 8, 4), (0, 2, 4, 4), (2, 0, 4, 2), (0, 1, 2, 2), (1, 0, 2, 1)]


class Lcg:
    def __init__(self, seed):
        self.s = seed

    def next(self):
        self.s = (self.s * 1103515245 + 12345) & 0x7FFFFFFF
        return self.s >> 8


def chunk(name, data):
    return struct.pack(">I", len(data)) + name + data + struct.pack(">I", zlib.crc32(name + data) & 0xFFFFFFFF)


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def pack_row(pixels, depth, channels):
    if depth == 8:
        return bytes(v for px in pixels for v in px)
    if depth == 16:
        return b"".join(struct.pack(">H", v) for px in pixels for v in px)
    bits, n, out = 0, 0, bytearray()
    for px in pixels:
        bits = (bits << depth) | px[0]
        n += depth
        if n == 8:
            out.append(bits)
            bits, n = 0, 0
    if n:
        out.append(bits << (8 - n))
    return bytes(out)


def filter_rows(rows, bpp, first_filter):
    out, prior = bytearray(), bytes(len(rows[0])) if rows else b""
    for i, row in enumerate(rows):
        f = (first_filter + i) % 5
        line = bytearray([f])
        for j, x in enumerate(row):
            a = row[j - bpp] if j >= bpp else 0
            b = prior[j]
            c = prior[j - bpp] if j >= bpp else 0
            pred = [0, a, b, (a + b) // 2, paeth(a, b, c)][f]
            line.append((x - pred) & 0xFF)
        out += line
        prior = row
    return bytes(out)


def make(ctype, depth, w, h, interlace, split, extras, seed):
    rnd = Lcg(seed)
    ch = CHANNELS[ctype]
    top = (1 << depth) - 1
    if ctype == 3:
        top = min(top, 5)  # a short palette: indices stay within it
    # Smooth ramps with noise, so that every filter has work to do.
    img = [[tuple(min(top, ((x * 37 + y * 11 + k * 53) * max(1, top // 60) + rnd.next() % (top // 8 + 1)) % (top + 1))
                  for k in range(ch)) for x in range(w)] for y in range(h)]
    bpp = max(1, ch * depth // 8)
    if interlace:
        raw = b""
        for p, (r0, c0, dr, dc) in enumerate(ADAM7):
            cols = list(range(c0, w, dc))
            rows = [pack_row([img[y][x] for x in cols], depth, ch) for y in range(r0, h, dr)]
            if cols and rows:
                raw += filter_rows(rows, bpp, p)
    else:
        raw = filter_rows([pack_row(img[y], depth, ch) for y in range(h)], bpp, seed % 5)
    z = zlib.compress(raw, 9)
    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, depth, ctype, 0, 0, interlace))
    if "gama" in extras:
        out += chunk(b"gAMA", struct.pack(">I", 45455 if seed % 2 else 100000))
    if ctype == 3:
        entries = min(6, 1 << depth)
        out += chunk(b"PLTE", bytes([0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 128, 64, 32][:entries * 3]))
    if "trns" in extras:
        if ctype == 3:
            alpha = bytes([255, 0, 255, 128]) if seed % 2 else bytes([255, 255, 0])
            out += chunk(b"tRNS", alpha[:entries])
        elif ctype == 0:
            out += chunk(b"tRNS", struct.pack(">H", img[0][0][0]))
        elif ctype == 2:
            out += chunk(b"tRNS", struct.pack(">HHH", *img[0][0]))
    if split == "one":
        out += chunk(b"IDAT", z)
    elif split == "bytes":  # the zlib header and the first blocks byte by byte
        out += b"".join(chunk(b"IDAT", z[i:i + 1]) for i in range(min(len(z), 48))) + chunk(b"IDAT", z[48:])
    else:  # pieces of 7 bytes with empty chunks between them
        out += b"".join(chunk(b"IDAT", z[i:i + 7]) + chunk(b"IDAT", b"") for i in range(0, len(z), 7))
    return out + chunk(b"IEND", b"")


def main():
    os.makedirs(OUT, exist_ok=True)
    seed = 1
    for ctype, depth in COMBOS:
        for w, h in SIZES:
            for interlace in (0, 1):
                split = ["one", "bytes", "zeros"][seed % 3]
                extras = {"trns"} if seed % 4 in (1, 2) else set()
                if seed % 3 == 2:
                    extras.add("gama")
                name = "c%dd%02d_%dx%d_%s_%s%s.png" % (ctype, depth, w, h, "i" if interlace else "s", split,
                                                      "".join("_" + e for e in sorted(extras)))
                with open(os.path.join(OUT, name), "wb") as f:
                    f.write(make(ctype, depth, w, h, interlace, split, extras, seed))
                seed += 1


if __name__ == "__main__":
    main()
