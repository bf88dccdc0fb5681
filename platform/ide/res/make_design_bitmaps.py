#!/usr/bin/python3
"""Draws the designer's plain-picture bitmaps (24-bit BMP) beside this file.

    python3 make_design_bitmaps.py

blank.bmp: 24 x 24, a light grey tile with a darker frame (what a component
without a palette bitmap of its own shows); RadioButtonChecked.bmp and
RadioButtonUnchecked.bmp: 12 x 12, a white disc with a grey ring on a white
ground, the checked one with a black dot. Only the standard library is used.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
WHITE = (255, 255, 255)
RING = (128, 128, 128)
DOT = (0, 0, 0)


def write_bmp(name, width, height, pixel):
    """pixel(x, y) -> (r, g, b), y counted from the top."""
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in reversed(range(height)):
        row = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        row += b"\0" * (stride - width * 3)
        rows.append(bytes(row))
    data = b"".join(rows)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(header + info + data)


def blank(x, y):
    if x in (0, 23) or y in (0, 23):
        return (160, 160, 160)
    return (224, 224, 224)


def radio(checked):
    def pixel(x, y):
        d = (x - 5.5) ** 2 + (y - 5.5) ** 2
        if checked and d <= 2.5 ** 2:
            return DOT
        if 4.6 ** 2 <= d <= 5.9 ** 2:
            return RING
        return WHITE
    return pixel


write_bmp("blank.bmp", 24, 24, blank)
write_bmp("RadioButtonChecked.bmp", 12, 12, radio(True))
write_bmp("RadioButtonUnchecked.bmp", 12, 12, radio(False))
