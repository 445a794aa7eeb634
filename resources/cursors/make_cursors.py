#!/usr/bin/env python3
"""Writes the four view cursors as 32 x 32 XPM files next to this script.

Each cursor is drawn twice: a one-pixel outline in the contrast colour and the
figure in the main colour, so it stays visible on any background.
"""
import math
import os

SIZE = 32


def blank():
    return [[' '] * SIZE for _ in range(SIZE)]


def outline(fig):
    """Pixels next to the figure that are not part of it."""
    out = set()
    for (x, y) in fig:
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                p = (x + dx, y + dy)
                if p not in fig and 0 <= p[0] < SIZE and 0 <= p[1] < SIZE:
                    out.add(p)
    return out


def cross():
    """Thin cross with its hot spot at (15, 15) and a small band corner."""
    fig = set()
    for i in range(4, 27):
        if abs(i - 15) > 2:
            fig.add((i, 15))
            fig.add((15, i))
    for i in range(19, 27):
        fig.add((i, 19))
        fig.add((19, i))
    return fig


def magnifier():
    """Lens with a handle; hot spot at the lens centre (12, 12)."""
    fig = set()
    for y in range(SIZE):
        for x in range(SIZE):
            r = math.hypot(x - 12, y - 12)
            if 7.0 <= r <= 9.0:
                fig.add((x, y))
    for t in range(0, 9):
        for w in (-1, 0, 1):
            fig.add((19 + t + w, 19 + t))
            fig.add((19 + t, 19 + t + w))
    # a plus inside the lens: zooming in
    for i in range(9, 16):
        fig.add((i, 12))
        fig.add((12, i))
    return fig


def write(name, fig, main, contrast):
    img = blank()
    for (x, y) in outline(fig):
        img[y][x] = 'o'
    for (x, y) in fig:
        img[y][x] = 'X'
    lines = ['/* XPM */', 'static const char* %s[] = {' % name,
             '"%d %d 3 1",' % (SIZE, SIZE), '"  c None",',
             '"X c %s",' % main, '"o c %s",' % contrast]
    rows = ['"%s"' % ''.join(r) for r in img]
    lines += [r + ',' for r in rows[:-1]] + [rows[-1], '};']
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), name + '.xpm')
    with open(path, 'w') as f:
        f.write('\n'.join(lines) + '\n')


write('cursor_134', cross(), '#FFFFFF', '#000000')
write('cursor_135', cross(), '#000000', '#FFFFFF')
write('cursor_2802', magnifier(), '#000000', '#FFFFFF')
write('cursor_2803', magnifier(), '#FFFFFF', '#000000')
