#!/usr/bin/env python3
"""Writes the program's icon next to this script: korvane.svg and
korvane-<size>.png for the sizes a desktop asks for (16 to 256 pixels).

The picture is a small building in isometric view, three storeys of grey
walls with blue slabs between them and a red arrow of a horizontal load, in
the colours of the view's own icons. The PNGs are drawn here from the same
polygons as the SVG (supersampled), so no image tool is needed.
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SIZES = (16, 24, 32, 48, 64, 128, 256)

WALL_LEFT = (0xC8, 0xC8, 0xC4)
WALL_RIGHT = (0x9A, 0x9A, 0x96)
SLAB_TOP = (0xA8, 0xC8, 0xF0)
SLAB_LEFT = (0x3A, 0x6F, 0xB0)
SLAB_RIGHT = (0x2A, 0x55, 0x8C)
WINDOW = (0x5A, 0x4C, 0x77)
LOAD = (0xC0, 0x30, 0x30)

COS = math.cos(math.radians(30))
SIN = 0.5
SCALE = 0.50


def project(x, y, z):
    """Building coordinates (x along the front, y towards the viewer, z up) to
    the unit square of the icon (v downwards)."""
    return ((x - y) * COS * SCALE, (x + y) * SIN * SCALE - z * SCALE)


def box_faces(x0, x1, y0, y1, z0, z1, left, right, top=None):
    """The visible faces of an axis-parallel box: the front on the left
    (y = y1), the side on the right (x = x1) and, when a colour is given,
    the top."""
    faces = [
        (left, [project(x0, y1, z0), project(x1, y1, z0), project(x1, y1, z1), project(x0, y1, z1)]),
        (right, [project(x1, y0, z0), project(x1, y1, z0), project(x1, y1, z1), project(x1, y0, z1)]),
    ]
    if top is not None:
        faces.append((top, [project(x0, y0, z1), project(x1, y0, z1), project(x1, y1, z1), project(x0, y1, z1)]))
    return faces


def polygons():
    width, depth, storey, slab = 0.95, 0.55, 0.36, 0.07
    faces = []
    for i in range(3):
        z = i * (storey + slab)
        faces += box_faces(0, width, 0, depth, z, z + storey, WALL_LEFT, WALL_RIGHT)
        # two windows on the front of each storey
        for wx in (0.15, 0.55):
            faces.append((WINDOW, [project(wx, depth, z + 0.09), project(wx + 0.25, depth, z + 0.09),
                                   project(wx + 0.25, depth, z + 0.27), project(wx, depth, z + 0.27)]))
        top = SLAB_TOP if i == 2 else None
        faces += box_faces(-0.03, width + 0.03, -0.03, depth + 0.03, z + storey, z + storey + slab,
                           SLAB_LEFT, SLAB_RIGHT, top)
    # the horizontal load: an arrow pointing at the building's left side
    ax, az = -0.05, 0.62
    arrow = [(-0.55, az - 0.05), (-0.22, az - 0.05), (-0.22, az - 0.13), (ax, az),
             (-0.22, az + 0.13), (-0.22, az + 0.05), (-0.55, az + 0.05)]
    faces.append((LOAD, [project(x, depth + 0.05, z) for (x, z) in arrow]))
    # fitted into the square with a small margin, centred
    us = [u for _, pts in faces for u, _ in pts]
    vs = [v for _, pts in faces for _, v in pts]
    extent = max(max(us) - min(us), max(vs) - min(vs))
    k = 0.92 / extent
    du = 0.5 - (max(us) + min(us)) / 2 * k
    dv = 0.5 - (max(vs) + min(vs)) / 2 * k
    return [(c, [(u * k + du, v * k + dv) for u, v in pts]) for c, pts in faces]


def svg(faces):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">',
             '  <title>Korvane</title>']
    for colour, pts in faces:
        d = ' '.join('%.2f,%.2f' % (u * 256, v * 256) for u, v in pts)
        lines.append('  <polygon points="%s" fill="#%02X%02X%02X" stroke="#202020" stroke-width="1.5" '
                     'stroke-linejoin="round"/>' % ((d,) + colour))
    lines.append('</svg>')
    return '\n'.join(lines) + '\n'


def inside(pts, x, y):
    c = False
    j = len(pts) - 1
    for i in range(len(pts)):
        xi, yi = pts[i]
        xj, yj = pts[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            c = not c
        j = i
    return c


def raster(faces, size):
    sub = 4 if size >= 64 else 6
    n = size * sub
    scaled = [(c, [(u * n, v * n) for u, v in pts]) for c, pts in faces]
    rgba = bytearray(size * size * 4)
    acc = [[0.0, 0.0, 0.0, 0] for _ in range(size * size)]
    boxes = [(min(p[0] for p in pts), max(p[0] for p in pts), min(p[1] for p in pts), max(p[1] for p in pts))
             for _, pts in scaled]
    for sy in range(n):
        y = sy + 0.5
        row = [(k, f) for k, f in enumerate(scaled) if boxes[k][2] <= y <= boxes[k][3]]
        if not row:
            continue
        for sx in range(n):
            x = sx + 0.5
            colour = None
            for k, (c, pts) in row:
                if boxes[k][0] <= x <= boxes[k][1] and inside(pts, x, y):
                    colour = c  # later faces lie in front
            if colour is not None:
                a = acc[(sy // sub) * size + sx // sub]
                a[0] += colour[0]
                a[1] += colour[1]
                a[2] += colour[2]
                a[3] += 1
    for i, (r, g, b, count) in enumerate(acc):
        if count:
            rgba[i * 4:i * 4 + 4] = bytes((round(r / count), round(g / count), round(b / count),
                                           round(255 * count / (sub * sub))))
    return rgba


def png(size, rgba):
    raw = b''.join(b'\x00' + bytes(rgba[y * size * 4:(y + 1) * size * 4]) for y in range(size))

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def main():
    faces = polygons()
    with open(os.path.join(HERE, 'korvane.svg'), 'w') as f:
        f.write(svg(faces))
    for size in SIZES:
        with open(os.path.join(HERE, 'korvane-%d.png' % size), 'wb') as f:
            f.write(png(size, raster(faces, size)))


if __name__ == '__main__':
    main()
