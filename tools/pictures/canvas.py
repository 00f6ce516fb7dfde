"""A small RGBA canvas with the drawing primitives the program's pictures are made of.

Pixels are (r, g, b, a) tuples or None (transparent). Coordinates count from the top-left;
rectangles include both corners. Everything is integer arithmetic, so the output is the same
on every machine.
"""


class Canvas:
    def __init__(self, width, height, fill=None):
        self.width = width
        self.height = height
        self.px = [[fill] * width for _ in range(height)]

    def copy(self):
        c = Canvas(self.width, self.height)
        c.px = [row[:] for row in self.px]
        return c

    def get(self, x, y):
        if 0 <= x < self.width and 0 <= y < self.height:
            return self.px[y][x]
        return None

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.px[y][x] = rgba(colour)

    # --- shapes -------------------------------------------------------------------------

    def hline(self, x0, x1, y, colour):
        for x in range(min(x0, x1), max(x0, x1) + 1):
            self.put(x, y, colour)

    def vline(self, x, y0, y1, colour):
        for y in range(min(y0, y1), max(y0, y1) + 1):
            self.put(x, y, colour)

    def fill_rect(self, x0, y0, x1, y1, colour):
        for y in range(y0, y1 + 1):
            self.hline(x0, x1, y, colour)

    def rect(self, x0, y0, x1, y1, colour, fill=None):
        if fill is not None:
            self.fill_rect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, fill)
        self.hline(x0, x1, y0, colour)
        self.hline(x0, x1, y1, colour)
        self.vline(x0, y0, y1, colour)
        self.vline(x1, y0, y1, colour)

    def line(self, x0, y0, x1, y1, colour):
        """Bresenham's line, both ends included."""
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.put(x0, y0, colour)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def polyline(self, points, colour):
        for (a, b) in zip(points, points[1:]):
            self.line(a[0], a[1], b[0], b[1], colour)

    def polygon(self, points, colour, outline=None):
        """Fills the pixels whose centres lie inside the polygon (even-odd rule)."""
        # Doubled coordinates keep the pixel centres (x + 1/2) integral.
        pts = [(2 * x + 1, 2 * y + 1) for (x, y) in points]
        ys = [p[1] for p in pts]
        for y in range(max(0, min(ys) // 2 - 1), min(self.height, max(ys) // 2 + 2)):
            cy = 2 * y + 1
            crossings = []
            for (a, b) in zip(pts, pts[1:] + pts[:1]):
                if (a[1] <= cy < b[1]) or (b[1] <= cy < a[1]):
                    # x of the edge at cy, times 2, as a fraction num / den.
                    num = a[0] * (b[1] - a[1]) + (cy - a[1]) * (b[0] - a[0])
                    crossings.append((num, b[1] - a[1]))
            xs = sorted(n / d for (n, d) in crossings)
            for i in range(0, len(xs) - 1, 2):
                for x in range(self.width):
                    if xs[i] <= 2 * x + 1 <= xs[i + 1]:
                        self.put(x, y, colour)
        if outline is not None:
            self.polyline(list(points) + [points[0]], outline)

    def ellipse(self, x0, y0, x1, y1, colour, fill=None):
        """The ellipse inscribed in the rectangle: its edge pixels in colour, the inside in
        fill. A pixel is inside when its centre is."""
        cx2, cy2 = x0 + x1 + 1, y0 + y1 + 1  # doubled centre, in pixel-edge units
        rx2, ry2 = x1 - x0 + 1, y1 - y0 + 1  # doubled radii

        def inside(x, y):
            dx, dy = 2 * x + 1 - cx2, 2 * y + 1 - cy2
            return dx * dx * ry2 * ry2 + dy * dy * rx2 * rx2 <= rx2 * rx2 * ry2 * ry2

        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                if not inside(x, y):
                    continue
                edge = not all(inside(x + i, y + j) for (i, j) in ((1, 0), (-1, 0), (0, 1), (0, -1)))
                if edge:
                    self.put(x, y, colour)
                elif fill is not None:
                    self.put(x, y, fill)

    def art(self, x0, y0, rows, palette):
        """Draws pixel art: one string a row, one character a pixel; characters not in the
        palette (a blank, a dot) leave the canvas as it is."""
        for j, row in enumerate(rows):
            for i, ch in enumerate(row):
                if ch in palette:
                    self.put(x0 + i, y0 + j, palette[ch])

    def draw(self, other, x0=0, y0=0):
        """Puts the opaque pixels of another canvas onto this one."""
        for y in range(other.height):
            for x in range(other.width):
                p = other.px[y][x]
                if p is not None and p[3] > 0:
                    self.put(x0 + x, y0 + y, p)

    def outline(self, colour):
        """Gives every transparent pixel next to a drawn one the colour: a contour around the
        whole picture."""
        add = []
        for y in range(self.height):
            for x in range(self.width):
                if self.px[y][x] is None and any(
                        self.get(x + i, y + j) is not None for (i, j) in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                    add.append((x, y))
        for (x, y) in add:
            self.put(x, y, colour)

    def scaled(self, factor):
        c = Canvas(self.width * factor, self.height * factor)
        for y in range(c.height):
            for x in range(c.width):
                c.px[y][x] = self.px[y // factor][x // factor]
        return c

    def on(self, background):
        """Every transparent pixel filled with background; partly transparent ones blended."""
        c = Canvas(self.width, self.height)
        bg = rgba(background)
        for y in range(self.height):
            for x in range(self.width):
                p = self.px[y][x]
                if p is None or p[3] == 0:
                    c.px[y][x] = bg
                elif p[3] == 255:
                    c.px[y][x] = p
                else:
                    a = p[3]
                    c.px[y][x] = tuple((p[i] * a + bg[i] * (255 - a)) // 255 for i in range(3)) + (255,)
        return c


def rgba(colour):
    if colour is None:
        return None
    if len(colour) == 3:
        return (colour[0], colour[1], colour[2], 255)
    return tuple(colour)
