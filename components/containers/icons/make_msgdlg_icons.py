#!/usr/bin/python3
"""Draws the four message-dialog icons (32 x 32 PNG with alpha) beside this file.

    python3 make_msgdlg_icons.py

warning: a yellow triangle with "!"; error: a red disc with a white cross;
information: a blue disc with "i"; confirmation: a blue disc with "?". Each
pixel is the mean of 8 x 8 samples of the shapes below; only the standard
library is used, so the pictures can be drawn again anywhere.
"""
import math
import os
import struct
import zlib

SIZE = 32
SAMPLES = 8
HERE = os.path.dirname(os.path.abspath(__file__))


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def segment(ax, ay, bx, by, half):
    """A thick line from a to b with round ends."""
    def inside(x, y):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        px, py = ax + t * dx, ay + t * dy
        return (x - px) ** 2 + (y - py) ** 2 <= half * half
    return inside


def arc(cx, cy, r, half, start, end):
    """A ring of radius r from angle `start` to `end` (degrees, clockwise on screen from the right)."""
    def inside(x, y):
        d = math.hypot(x - cx, y - cy)
        if abs(d - r) > half:
            return False
        a = math.degrees(math.atan2(y - cy, x - cx)) % 360
        return start <= a <= end if start <= end else a >= start or a <= end
    return inside


def triangle(ax, ay, bx, by, cx, cy):
    def side(px, py, qx, qy, x, y):
        return (qx - px) * (y - py) - (qy - py) * (x - px)

    def inside(x, y):
        s1, s2, s3 = side(ax, ay, bx, by, x, y), side(bx, by, cx, cy, x, y), side(cx, cy, ax, ay, x, y)
        return (s1 >= 0 and s2 >= 0 and s3 >= 0) or (s1 <= 0 and s2 <= 0 and s3 <= 0)
    return inside


def any_of(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def draw(layers):
    """layers: (shape, (r, g, b)) from the bottom up; answers rows of RGBA bytes."""
    rows = []
    for py in range(SIZE):
        row = bytearray()
        for px in range(SIZE):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x, y = px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES
                    colour = None
                    for shape, rgb in layers:
                        if shape(x, y):
                            colour = rgb
                    if colour:
                        for i in range(3):
                            acc[i] += colour[i]
                        acc[3] += 1
            n = acc[3]
            if n:
                row += bytes([round(acc[0] / n), round(acc[1] / n), round(acc[2] / n),
                              round(255 * n / (SAMPLES * SAMPLES))])
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return rows


def png(rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + r for r in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


WHITE = (255, 255, 255)
BLUE_RIM, BLUE = (22, 84, 160), (52, 128, 214)

ICONS = {
    "warning": [
        (triangle(16, 1.5, 30.5, 29.5, 1.5, 29.5), (176, 122, 0)),
        (triangle(16, 4.2, 28.2, 28, 3.8, 28), (252, 204, 40)),
        (any_of(segment(16, 11, 16, 19.5, 1.7), disc(16, 24, 1.9)), (40, 30, 0)),
    ],
    "error": [
        (disc(16, 16, 15), (150, 16, 16)),
        (disc(16, 16, 13.6), (218, 40, 40)),
        (any_of(segment(10.5, 10.5, 21.5, 21.5, 2.1), segment(21.5, 10.5, 10.5, 21.5, 2.1)), WHITE),
    ],
    "information": [
        (disc(16, 16, 15), BLUE_RIM),
        (disc(16, 16, 13.6), BLUE),
        (any_of(disc(16, 9, 2.2), rect(14.2, 13, 17.8, 24), rect(12.5, 22.2, 19.5, 24.2),
                rect(12.8, 13, 17.8, 14.8)), WHITE),
    ],
    "confirmation": [
        (disc(16, 16, 15), BLUE_RIM),
        (disc(16, 16, 13.6), BLUE),
        (any_of(arc(16, 12, 4.8, 1.8, 150, 80), segment(17.5, 16.3, 16, 18.5, 1.8), disc(16, 24, 2.1)), WHITE),
    ],
}

if __name__ == "__main__":
    for name, layers in ICONS.items():
        with open(os.path.join(HERE, "msgdlg-" + name + ".png"), "wb") as f:
            f.write(png(draw(layers)))
