#!/usr/bin/env python3
"""Draws the four cursor images of the view as 32x32 RGBA PNG files.

  134  rubber band being dragged, dark background  (light cursor)
  135  rubber band being dragged, light background (dark cursor)
  2802 zoom mode, light background (dark magnifier)
  2803 zoom mode, dark background  (light magnifier)

Every stroke has a one-pixel outline in the contrasting colour so the cursor
stays visible over any part of the building. Only the standard library is
used. Run: python3 tools/gencursors/gencursors.py resources/cursors
The hot spots are in platform/qt/QtCursors.cpp.
"""
import math
import struct
import sys
import zlib

SIZE = 32
DARK = (0, 0, 0, 255)
LIGHT = (255, 255, 255, 255)


def blank():
    return [[None] * SIZE for _ in range(SIZE)]


def crosshair_strokes():
    """Crosshair with a gap at the centre (15, 15) and a small rubber-band box."""
    pts = set()
    for i in range(2, 29):
        if abs(i - 15) > 2:
            pts.add((i, 15))
            pts.add((15, i))
    # dashed box at the lower right, as the band being drawn
    for i in range(19, 30):
        if i % 3 != 2:
            pts.update({(i, 19), (i, 29), (19, i), (29, i)})
    return pts


def magnifier_strokes():
    """Magnifier: ring around (12, 12), plus sign inside, handle to the lower right."""
    pts = set()
    for y in range(SIZE):
        for x in range(SIZE):
            d = math.hypot(x - 12, y - 12)
            if 7.0 <= d <= 8.4:
                pts.add((x, y))
    for i in range(9, 16):
        pts.add((i, 12))
        pts.add((12, i))
    for t in range(0, 11):
        for w in (0, 1):
            pts.add((18 + t + w, 18 + t))
            pts.add((18 + t, 18 + t + w))
    return pts


def render(strokes, fg, outline):
    img = blank()
    for (x, y) in strokes:
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                nx, ny = x + dx, y + dy
                if 0 <= nx < SIZE and 0 <= ny < SIZE and img[ny][nx] is None:
                    img[ny][nx] = outline
    for (x, y) in strokes:
        img[y][x] = fg
    return img


def write_png(path, img):
    raw = b"".join(b"\x00" + b"".join(bytes(p or (0, 0, 0, 0)) for p in row) for row in img)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    write_png(f"{out}/cursor_134.png", render(crosshair_strokes(), LIGHT, DARK))
    write_png(f"{out}/cursor_135.png", render(crosshair_strokes(), DARK, LIGHT))
    write_png(f"{out}/cursor_2802.png", render(magnifier_strokes(), DARK, LIGHT))
    write_png(f"{out}/cursor_2803.png", render(magnifier_strokes(), LIGHT, DARK))


if __name__ == "__main__":
    main()
