#!/usr/bin/python3
"""Draws the core design plug-in's pictures: the splash and about bitmap, the
frame wizard's repository icon, the eight images of the "Vornik" menu and the
24 x 24 palette bitmaps of its two components (the designer also shows them on
the icon of a component that is no control).

Run with python3 when a picture changes (no library needed):
    python3 make_images.py
The menu images are 16 x 16 on fuchsia, the colour the menu makes transparent.
"""
import os

import struct

HERE = os.path.dirname(os.path.abspath(__file__))
FUCHSIA = (255, 0, 255)
BLUE = (31, 78, 140)
ORANGE = (232, 132, 28)
WHITE = (255, 255, 255)
GREY = (96, 96, 96)


def out(name):
    return os.path.join(HERE, name)


class Canvas:
    """A small raster with the few shapes the pictures need."""

    def __init__(self, w, h, fill):
        self.w, self.h = w, h
        self.px = [[fill for _ in range(w)] for _ in range(h)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rectangle(self, box, fill=None, outline=None, width=1):
        x0, y0, x1, y1 = box
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                edge = min(x - x0, x1 - x, y - y0, y1 - y) < width
                if outline is not None and edge:
                    self.put(x, y, outline)
                elif fill is not None:
                    self.put(x, y, fill)

    def ellipse(self, box, fill):
        x0, y0, x1, y1 = box
        cx, cy, rx, ry = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2 + 0.5, (y1 - y0) / 2 + 0.5
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1:
                    self.put(x, y, fill)

    def polygon(self, pts, fill):
        for y in range(self.h):
            for x in range(self.w):
                if self._inside(x + 0.5, y + 0.5, pts):
                    self.put(x, y, fill)

    @staticmethod
    def _inside(x, y, pts):
        n, c = len(pts), False
        for i in range(n):
            (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % n]
            x0, y0, x1, y1 = x0 + 0.5, y0 + 0.5, x1 + 0.5, y1 + 0.5
            if (y0 > y) != (y1 > y) and x < (x1 - x0) * (y - y0) / (y1 - y0) + x0:
                c = not c
        return c

    def line(self, pts, fill, width=1):
        for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
            steps = max(abs(x1 - x0), abs(y1 - y0), 1)
            for i in range(steps + 1):
                x = round(x0 + (x1 - x0) * i / steps)
                y = round(y0 + (y1 - y0) * i / steps)
                for dy in range(width):
                    for dx in range(width):
                        self.put(x + dx - width // 2, y + dy - width // 2, fill)

    def bmp(self):
        """A 24-bit BMP file, rows bottom up."""
        rows = b""
        for y in range(self.h - 1, -1, -1):
            row = b"".join(bytes([c[2], c[1], c[0]]) for c in self.px[y])
            rows += row + b"\0" * ((4 - len(row) % 4) % 4)
        info = struct.pack("<IiiHHIIiiII", 40, self.w, self.h, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
        return b"BM" + struct.pack("<IHHI", 14 + len(info) + len(rows), 0, 0, 14 + len(info)) + info + rows

    def ico(self):
        """An ICO file of one 32-bit image (alpha from the colour's fourth value)."""
        rows = b""
        for y in range(self.h - 1, -1, -1):
            rows += b"".join(bytes([c[2], c[1], c[0], c[3] if len(c) > 3 else 255]) for c in self.px[y])
        mask_row = ((self.w + 31) // 32) * 4
        mask = b"".join(
            bytes(
                sum(0x80 >> b for b in range(8) if x + b < self.w and len(self.px[y][x + b]) > 3
                    and self.px[y][x + b][3] == 0)
                for x in range(0, mask_row * 8, 8))
            for y in range(self.h - 1, -1, -1))
        info = struct.pack("<IiiHHIIiiII", 40, self.w, self.h * 2, 1, 32, 0, len(rows) + len(mask), 0, 0, 0, 0)
        image = info + rows + mask
        head = struct.pack("<HHH", 0, 1, 1)
        entry = struct.pack("<BBBBHHII", self.w % 256, self.h % 256, 0, 0, 1, 32, len(image), 6 + 16)
        return head + entry + image


def save(name, data):
    with open(out(name), "wb") as f:
        f.write(data)


def vee(draw, box, colour, width):
    x0, y0, x1, y1 = box
    draw.line([(x0, y0), ((x0 + x1) // 2, y1), (x1, y0)], fill=colour, width=width)


def splash():
    d = Canvas(48, 48, BLUE)
    d.rectangle([2, 2, 45, 45], outline=ORANGE, width=2)
    vee(d, (10, 10, 37, 37), WHITE, 5)
    save("zqsplash.bmp", d.bmp())


def frame_icon():
    d = Canvas(32, 32, (0, 0, 0, 0))
    d.rectangle([1, 3, 30, 28], fill=WHITE + (255,), outline=BLUE + (255,), width=2)
    d.rectangle([1, 3, 30, 8], fill=BLUE + (255,))
    d.rectangle([5, 12, 26, 24], outline=ORANGE + (255,), width=2)
    save("tiwzqjqframe.ico", d.ico())


def palette_bitmaps():
    """The palette bitmaps, named by the upper-cased class, on silver."""
    silver = (192, 192, 192)
    # The store: a stack of three discs.
    d = Canvas(24, 24, silver)
    for top in (15, 10, 5):
        d.rectangle([5, top + 2, 18, top + 4], fill=BLUE)
        d.ellipse([5, top + 2, 18, top + 6], fill=BLUE)
        d.ellipse([5, top, 18, top + 4], fill=ORANGE)
    save("tiwzqjqstore.bmp", d.bmp())
    # The synchronised memo: a page with lines and two arrows.
    d = Canvas(24, 24, silver)
    d.rectangle([3, 2, 16, 21], fill=WHITE, outline=BLUE)
    for y in (6, 9, 12, 15):
        d.line([(6, y), (13, y)], fill=GREY)
    d.line([(15, 10), (21, 10)], fill=ORANGE, width=2)
    d.polygon([(19, 7), (22, 10), (19, 13)], fill=ORANGE)
    d.line([(15, 17), (21, 17)], fill=ORANGE, width=2)
    d.polygon([(17, 14), (14, 17), (17, 20)], fill=ORANGE)
    save("tiwzqjssyncmemo.bmp", d.bmp())


def menu_images():
    def new():
        d = Canvas(16, 16, FUCHSIA)
        return d, d

    # 0: synchronise wwwroot, two arrows.
    img, d = new()
    d.line([(2, 5), (12, 5)], fill=BLUE, width=2)
    d.polygon([(11, 2), (14, 5), (11, 8)], fill=BLUE)
    d.line([(3, 11), (13, 11)], fill=ORANGE, width=2)
    d.polygon([(4, 8), (1, 11), (4, 14)], fill=ORANGE)
    yield img
    # 1: home page, a house.
    img, d = new()
    d.polygon([(1, 8), (8, 1), (15, 8)], fill=ORANGE)
    d.rectangle([3, 8, 12, 14], fill=BLUE)
    d.rectangle([7, 10, 9, 14], fill=WHITE)
    yield img
    # 2: not used by the menu.
    img, d = new()
    d.rectangle([4, 4, 11, 11], outline=GREY)
    yield img
    # 3: selected project, a folder with a tick.
    img, d = new()
    d.rectangle([1, 4, 14, 13], fill=ORANGE)
    d.rectangle([1, 2, 6, 4], fill=ORANGE)
    d.line([(4, 9), (7, 12), (12, 6)], fill=WHITE, width=2)
    yield img
    # 4: open explorer, an open folder.
    img, d = new()
    d.rectangle([1, 3, 12, 13], fill=ORANGE)
    d.polygon([(3, 7), (15, 7), (13, 13), (1, 13)], fill=(250, 200, 90))
    yield img
    # 5: options, a cog.
    img, d = new()
    d.ellipse([2, 2, 13, 13], fill=GREY)
    for x, y in ((7, 0), (7, 13), (0, 7), (13, 7)):
        d.rectangle([x, y, x + 2, y + 2], fill=GREY)
    d.ellipse([5, 5, 10, 10], fill=FUCHSIA)
    yield img
    # 6: support forum, two speech bubbles.
    img, d = new()
    d.rectangle([1, 2, 10, 8], fill=BLUE)
    d.polygon([(3, 8), (3, 11), (6, 8)], fill=BLUE)
    d.rectangle([6, 7, 14, 12], fill=ORANGE)
    d.polygon([(12, 12), (12, 15), (9, 12)], fill=ORANGE)
    yield img
    # 7: online documentation, a page with lines.
    img, d = new()
    d.rectangle([3, 1, 12, 14], fill=WHITE, outline=BLUE)
    for y in (4, 7, 10):
        d.line([(5, y), (10, y)], fill=GREY)
    yield img


if __name__ == "__main__":
    splash()
    frame_icon()
    palette_bitmaps()
    for i, img in enumerate(menu_images()):
        save("menu%d.bmp" % i, img.bmp())
