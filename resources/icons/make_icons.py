#!/usr/bin/env python3
"""Writes the view's menu and tool-bar icons as 16 x 16 XPM files next to this
script, named icon_<resource or command id>.xpm.

Each icon is a small pictogram drawn from lines and boxes in a few colours;
run the script to remake them.
"""
import os

SIZE = 16
COLOURS = {
    ' ': 'None',
    'k': '#202020',  # outline
    'b': '#3A6FB0',  # blue (building, slabs)
    'l': '#A8C8F0',  # light blue (faces, glass)
    'g': '#7A7A7A',  # grey (concrete)
    'r': '#C03030',  # red (loads, marks)
    'y': '#E8C040',  # yellow (nodes, highlights)
    'w': '#FFFFFF',  # white (paper)
    'c': '#30A0A0',  # cyan (wind)
    'm': '#774C61',  # mark colour of non-load-bearing elements
}


class Icon:
    def __init__(self):
        self.px = [[' '] * SIZE for _ in range(SIZE)]

    def dot(self, x, y, c):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.px[y][x] = c

    def box(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.dot(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        self.line(x0, y0, x1, y0, c)
        self.line(x0, y1, x1, y1, c)
        self.line(x0, y0, x0, y1, c)
        self.line(x1, y0, x1, y1, c)

    def line(self, x0, y0, x1, y1, c):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            self.dot(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n), c)

    def xpm(self, name):
        used = sorted({c for row in self.px for c in row})
        lines = ['/* XPM */', 'static const char *%s[] = {' % name,
                 '"%d %d %d 1",' % (SIZE, SIZE, len(used))]
        lines += ['"%s c %s",' % (c, COLOURS[c]) for c in used]
        lines += ['"%s"%s' % (''.join(row), ',' if i < SIZE - 1 else '')
                  for i, row in enumerate(self.px)]
        lines.append('};')
        return '\n'.join(lines) + '\n'


def facade(ic, x0, x1):
    """A building face with window rows between x0 and x1."""
    ic.box(x0, 2, x1, 14, 'l')
    ic.frame(x0, 2, x1, 14, 'k')
    for y in (5, 8, 11):
        ic.line(x0, y, x1, y, 'b')


def front():
    ic = Icon()
    facade(ic, 1, 14)
    for x in (5, 10):
        ic.line(x, 2, x, 14, 'b')
    return ic


def side():
    ic = Icon()
    facade(ic, 4, 11)
    ic.line(8, 2, 8, 14, 'b')
    return ic


def plan():
    ic = Icon()
    ic.box(1, 1, 14, 14, 'l')
    ic.frame(1, 1, 14, 14, 'k')
    ic.line(1, 7, 14, 7, 'b')
    ic.line(7, 1, 7, 14, 'b')
    ic.box(6, 6, 8, 8, 'g')
    return ic


def iso_box(ic, c):
    ic.box(2, 6, 10, 14, c)
    ic.frame(2, 6, 10, 14, 'k')
    for i in range(5):
        ic.line(2 + i, 6 - i, 10 + i, 6 - i, 'b')
        ic.line(10 + i, 6 - i, 10 + i, 14 - i, 'g')
    ic.line(2, 6, 6, 2, 'k')
    ic.line(6, 2, 14, 2, 'k')
    ic.line(14, 2, 14, 10, 'k')
    ic.line(14, 10, 10, 14, 'k')
    ic.line(10, 6, 14, 2, 'k')


def start():
    ic = Icon()
    iso_box(ic, 'l')
    return ic


def page(ic):
    ic.box(2, 1, 12, 14, 'w')
    ic.frame(2, 1, 12, 14, 'k')
    ic.line(10, 1, 12, 3, 'k')


def bitmap_file():
    ic = Icon()
    page(ic)
    ic.box(4, 5, 10, 11, 'l')
    ic.line(4, 11, 6, 7, 'g')
    ic.line(6, 7, 8, 10, 'g')
    ic.line(8, 10, 10, 8, 'g')
    ic.dot(9, 6, 'y')
    return ic


def preview():
    ic = Icon()
    page(ic)
    for y in (4, 6, 8):
        ic.line(4, y, 9, y, 'g')
    ic.frame(7, 8, 11, 12, 'k')
    ic.box(8, 9, 10, 11, 'l')
    ic.line(11, 12, 14, 15, 'k')
    return ic


def printer():
    ic = Icon()
    ic.box(4, 1, 11, 6, 'w')
    ic.frame(4, 1, 11, 6, 'k')
    ic.box(1, 6, 14, 11, 'g')
    ic.frame(1, 6, 14, 11, 'k')
    ic.box(4, 10, 11, 14, 'w')
    ic.frame(4, 10, 11, 14, 'k')
    ic.dot(12, 8, 'y')
    return ic


def walls():
    ic = Icon()
    ic.box(2, 2, 5, 14, 'g')
    ic.frame(2, 2, 5, 14, 'k')
    ic.box(10, 2, 13, 14, 'g')
    ic.frame(10, 2, 13, 14, 'k')
    return ic


def columns():
    ic = Icon()
    for x in (2, 7, 12):
        ic.box(x, 2, x + 2, 14, 'g')
        ic.frame(x, 2, x + 2, 14, 'k')
    return ic


def beams():
    ic = Icon()
    ic.box(1, 4, 14, 8, 'g')
    ic.frame(1, 4, 14, 8, 'k')
    ic.box(2, 9, 3, 14, 'k')
    ic.box(12, 9, 13, 14, 'k')
    return ic


def slabs():
    ic = Icon()
    for y in (3, 9):
        ic.box(1, y, 14, y + 2, 'b')
        ic.frame(1, y, 14, y + 2, 'k')
    return ic


def joints():
    ic = Icon()
    ic.box(1, 6, 14, 9, 'b')
    ic.frame(1, 6, 14, 9, 'k')
    ic.box(6, 5, 9, 10, 'y')
    ic.frame(6, 5, 9, 10, 'k')
    return ic


def basement():
    ic = Icon()
    ic.box(1, 10, 14, 14, 'g')
    ic.frame(1, 10, 14, 14, 'k')
    ic.box(5, 2, 10, 9, 'l')
    ic.frame(5, 2, 10, 9, 'k')
    return ic


def loads():
    ic = Icon()
    ic.box(9, 2, 14, 14, 'l')
    ic.frame(9, 2, 14, 14, 'k')
    for y in (4, 8, 12):
        ic.line(1, y, 7, y, 'r')
        ic.line(5, y - 2, 7, y, 'r')
        ic.line(5, y + 2, 7, y, 'r')
    return ic


def wind():
    ic = Icon()
    for y, n in ((3, 9), (7, 12), (11, 6)):
        ic.line(1, y, n, y, 'c')
        ic.line(n, y, n + 2, y - 1, 'c')
    ic.line(1, 14, 14, 14, 'k')
    return ic


def centres():
    ic = Icon()
    ic.frame(1, 1, 14, 14, 'k')
    ic.line(3, 5, 7, 5, 'r')
    ic.line(5, 3, 5, 7, 'r')
    ic.line(8, 10, 12, 10, 'b')
    ic.line(10, 8, 10, 12, 'b')
    return ic


def spot():
    ic = Icon()
    ic.line(1, 12, 14, 12, 'k')
    for i in range(5):
        ic.line(7 - i, 11 - i, 7 + i, 11 - i, 'r')
    return ic


def marking():
    ic = Icon()
    ic.box(2, 2, 6, 14, 'm')
    ic.frame(2, 2, 6, 14, 'k')
    ic.box(9, 2, 13, 14, 'g')
    ic.frame(9, 2, 13, 14, 'k')
    return ic


def zoom():
    ic = Icon()
    ic.frame(2, 2, 9, 9, 'k')
    ic.box(3, 3, 8, 8, 'l')
    ic.line(9, 9, 14, 14, 'k')
    ic.line(10, 9, 14, 13, 'k')
    return ic


def zoom_reset():
    ic = zoom()
    ic.line(4, 5, 7, 5, 'r')
    ic.line(4, 6, 7, 6, 'r')
    return ic


ICONS = {
    # Marks of the context menu's "&Ansicht" and "A&usgabe" items.
    2805: front, 2806: side, 2807: plan, 2816: start,
    2813: bitmap_file, 2809: preview, 2808: printer,
    # Tool-bar buttons of the desktop window, by command id.
    2720: slabs, 2721: walls, 2726: columns, 2735: beams, 12873: joints,
    12817: basement, 12819: loads, 12863: wind, 12864: wind, 12824: centres,
    12870: spot, 12876: marking, 2736: zoom, 2737: zoom_reset,
    2764: front, 2754: side, 2753: plan, 2752: start,
}


# Buttons of the host frame's tool bars and of its load-case bar.
def close_frame():
    ic = Icon()
    ic.box(1, 1, 14, 14, 'w')
    ic.frame(1, 1, 14, 14, 'k')
    for d in range(-1, 2):
        ic.line(4 + d, 4, 11 + d, 11, 'r')
        ic.line(11 + d, 4, 4 + d, 11, 'r')
    return ic


def load_case_list():
    ic = Icon()
    for y in (2, 6, 10):
        ic.box(1, y, 14, y + 2, 'w')
        ic.frame(1, y, 14, y + 2, 'k')
        ic.line(3, y + 1, 8, y + 1, 'r')
    ic.line(10, 14, 14, 14, 'k')
    ic.line(11, 15, 13, 15, 'k')
    return ic


def letter_a(ic, x, y, c):
    """A small capital A, 5 wide and 7 high, top left at x, y."""
    ic.line(x, y + 6, x + 2, y, c)
    ic.line(x + 2, y, x + 4, y + 6, c)
    ic.line(x + 1, y + 4, x + 3, y + 4, c)


def text_up():
    ic = Icon()
    letter_a(ic, 1, 6, 'k')
    ic.line(11, 2, 11, 13, 'r')
    ic.line(8, 5, 11, 2, 'r')
    ic.line(14, 5, 11, 2, 'r')
    return ic


def text_down():
    ic = Icon()
    letter_a(ic, 1, 6, 'k')
    ic.line(11, 2, 11, 13, 'r')
    ic.line(8, 10, 11, 13, 'r')
    ic.line(14, 10, 11, 13, 'r')
    return ic


def load_text():
    ic = loads()
    ic.box(0, 0, 7, 1, ' ')
    letter_a(ic, 9, 5, 'k')
    return ic


def wire_frame():
    ic = Icon()
    ic.frame(2, 6, 10, 14, 'k')
    ic.frame(6, 2, 14, 10, 'k')
    for a, b in ((2, 6), (10, 6), (2, 14), (10, 14)):
        ic.line(a, b, a + 4, b - 4, 'k')
    return ic


def solid():
    ic = Icon()
    iso_box(ic, 'g')
    return ic


def transparent():
    ic = Icon()
    iso_box(ic, 'l')
    ic.line(2, 14, 6, 10, 'b')
    ic.line(6, 10, 14, 10, 'b')
    ic.line(6, 10, 6, 2, 'b')
    return ic


def axis():
    ic = Icon()
    ic.line(1, 13, 14, 2, 'k')
    for x, y in ((1, 13), (14, 2)):
        ic.box(x - 1, y - 1, x + 1, y + 1, 'y')
    return ic


def mantel():
    ic = Icon()
    ic.box(1, 5, 14, 10, 'l')
    ic.frame(1, 5, 14, 10, 'k')
    ic.line(1, 7, 14, 7, 'b')
    return ic


def nodes():
    ic = Icon()
    ic.line(2, 13, 2, 2, 'k')
    ic.line(2, 2, 13, 2, 'k')
    ic.line(13, 2, 13, 13, 'k')
    for x, y in ((2, 2), (13, 2), (2, 13), (13, 13)):
        ic.box(x - 1, y - 1, x + 1, y + 1, 'y')
        ic.frame(x - 1, y - 1, x + 1, y + 1, 'k')
    return ic


def rebar_long():
    ic = Icon()
    ic.frame(3, 1, 12, 14, 'g')
    for x in (5, 10):
        ic.line(x, 2, x, 13, 'r')
    return ic


def stirrup():
    ic = Icon()
    ic.frame(3, 1, 12, 14, 'g')
    for y in (4, 8, 12):
        ic.line(5, y, 10, y, 'r')
    return ic


def support():
    ic = Icon()
    ic.box(6, 2, 9, 5, 'y')
    ic.frame(6, 2, 9, 5, 'k')
    for i in range(6):
        ic.line(7 - i, 6 + i, 8 + i, 6 + i, 'g')
    ic.line(1, 13, 14, 13, 'k')
    return ic


def support_bigger():
    ic = support()
    ic.line(12, 1, 12, 5, 'r')
    ic.line(10, 3, 14, 3, 'r')
    return ic


def support_smaller():
    ic = support()
    ic.line(10, 3, 14, 3, 'r')
    return ic


def koord():
    ic = Icon()
    ic.line(3, 12, 14, 12, 'r')
    ic.line(3, 12, 3, 1, 'b')
    ic.line(3, 12, 0, 15, 'k')
    ic.line(12, 10, 14, 12, 'r')
    ic.line(1, 3, 3, 1, 'b')
    return ic


def bottom():
    ic = plan()
    ic.line(1, 15, 14, 15, 'r')
    return ic


def rotation():
    ic = Icon()
    for x, y in ((5, 2), (10, 2), (13, 5), (13, 10), (10, 13), (5, 13), (2, 10), (2, 5)):
        ic.box(x, y, x + 1, y + 1, 'b')
    ic.line(3, 1, 5, 2, 'r')
    ic.line(5, 2, 4, 4, 'r')
    return ic


def camera_fly():
    ic = Icon()
    ic.box(2, 6, 11, 12, 'g')
    ic.frame(2, 6, 11, 12, 'k')
    ic.line(11, 9, 14, 6, 'k')
    ic.line(11, 9, 14, 12, 'k')
    ic.line(14, 6, 14, 12, 'k')
    ic.frame(3, 2, 6, 5, 'k')
    ic.frame(7, 2, 10, 5, 'k')
    return ic


def texture():
    ic = walls()
    for y in (4, 8, 12):
        ic.line(2, y, 5, y, 'r')
        ic.line(10, y, 13, y, 'r')
    return ic


def hor_stiffness():
    ic = walls()
    ic.line(6, 8, 9, 8, 'r')
    ic.line(8, 6, 9, 8, 'r')
    ic.line(8, 10, 9, 8, 'r')
    return ic


def parallel():
    """Parallel rays onto a box: the parallel projection."""
    ic = Icon()
    ic.box(9, 3, 14, 12, 'l')
    ic.frame(9, 3, 14, 12, 'k')
    for y in (4, 7, 10):
        ic.line(1, y, 8, y, 'b')
    ic.line(1, 13, 14, 13, 'k')
    return ic


def slab_fill():
    ic = Icon()
    ic.box(1, 5, 14, 10, 'b')
    ic.frame(1, 5, 14, 10, 'k')
    return ic


ICONS.update({
    2741: close_frame, 12820: load_case_list, 12821: text_up, 12822: text_down,
    12823: load_text, 2750: wire_frame, 2751: solid, 12825: transparent,
    2788: axis, 2789: mantel, 2790: nodes, 2748: rebar_long, 2749: stirrup,
    2784: support, 2791: support, 12801: support_bigger, 12802: support_smaller,
    2742: koord, 2763: bottom, 2732: rotation, 2730: camera_fly,
    12807: texture, 2738: hor_stiffness, 2743: slab_fill, 12890: parallel,
    57607: printer, 57609: preview, 12855: bitmap_file,
})


# The main frame's own commands: the file menu, the panes.

def sheet():
    """A page with a folded corner."""
    ic = Icon()
    ic.box(3, 1, 12, 14, 'w')
    ic.line(3, 1, 9, 1, 'k')
    ic.line(3, 1, 3, 14, 'k')
    ic.line(3, 14, 12, 14, 'k')
    ic.line(12, 4, 12, 14, 'k')
    ic.line(9, 1, 12, 4, 'k')
    ic.line(9, 1, 9, 4, 'k')
    ic.line(9, 4, 12, 4, 'k')
    return ic


def file_new():
    ic = sheet()
    ic.line(12, 9, 12, 15, 'y')
    ic.line(9, 12, 15, 12, 'y')
    return ic


def folder(ic):
    ic.box(1, 5, 13, 13, 'y')
    ic.frame(1, 5, 13, 13, 'k')
    ic.line(1, 4, 5, 4, 'k')
    ic.line(5, 4, 6, 5, 'k')


def file_open():
    ic = Icon()
    folder(ic)
    ic.line(4, 8, 15, 8, 'k')
    ic.line(4, 8, 1, 13, 'k')
    ic.line(15, 8, 13, 13, 'k')
    return ic


def disk(ic):
    ic.box(1, 1, 14, 14, 'b')
    ic.frame(1, 1, 14, 14, 'k')
    ic.box(4, 2, 11, 6, 'w')
    ic.box(4, 9, 11, 14, 'g')


def file_save():
    ic = Icon()
    disk(ic)
    return ic


def file_save_as():
    ic = Icon()
    disk(ic)
    ic.line(9, 15, 15, 9, 'r')
    ic.line(10, 15, 15, 10, 'r')
    return ic


def about():
    ic = Icon()
    ic.box(4, 2, 11, 13, 'b')
    ic.frame(4, 2, 11, 13, 'k')
    ic.box(7, 4, 8, 5, 'w')
    ic.box(7, 7, 8, 11, 'w')
    return ic


def leave():
    ic = Icon()
    ic.box(2, 1, 9, 14, 'g')
    ic.frame(2, 1, 9, 14, 'k')
    ic.line(7, 8, 15, 8, 'r')
    ic.line(12, 5, 15, 8, 'r')
    ic.line(12, 11, 15, 8, 'r')
    return ic


def workspace():
    ic = Icon()
    ic.box(1, 1, 5, 3, 'b')
    for y in (6, 10, 14):
        ic.line(3, 4, 3, y, 'k')
        ic.line(3, y, 6, y, 'k')
        ic.box(7, y - 1, 9, y + 1, 'l')
        ic.frame(7, y - 1, 9, y + 1, 'k')
        ic.line(11, y, 14, y, 'g')
    return ic


def status_bar():
    ic = Icon()
    ic.box(1, 2, 14, 13, 'w')
    ic.frame(1, 2, 14, 13, 'k')
    ic.box(2, 10, 13, 12, 'l')
    ic.line(6, 10, 6, 12, 'k')
    ic.line(10, 10, 10, 12, 'k')
    return ic


ICONS.update({
    57600: file_new, 57601: file_open, 57603: file_save, 57604: file_save_as,
    57664: about, 57665: leave, 32781: workspace, 59393: status_bar,
})



# The item images of the workspace tree (bitmap 347), written as
# icon_347_<index>.xpm: 0 storeys and groups, 1 concrete elements, 2 masonry,
# 3 steel columns, 4 other columns, 5 beams, 6 slab joints. The fills are
# the painters' material colours.
COLOURS.update({
    'o': '#A0AAC1',  # material 1 (concrete)
    'p': '#FF9999',  # material 6 (masonry)
    'q': '#FFFFBF',  # material 3 (steel)
    's': '#A1ABC2',  # any other material
})


def tree_storey():
    ic = Icon()
    for y in (3, 8, 13):
        ic.box(1, y, 14, y + 1, 'b')
    for x in (2, 13):
        ic.line(x, 5, x, 7, 'k')
        ic.line(x, 10, x, 12, 'k')
    return ic


def tree_slab_element(fill):
    ic = Icon()
    ic.box(5, 1, 10, 14, fill)
    ic.frame(5, 1, 10, 14, 'k')
    return ic


def tree_masonry():
    ic = tree_slab_element('p')
    for y in (4, 7, 10):
        ic.line(6, y, 9, y, 'r')
    for y, x in ((2, 7), (5, 8), (8, 7), (11, 8)):
        ic.line(x, y, x, y + 1, 'r')
    ic.line(7, 12, 7, 13, 'r')
    return ic


def tree_steel():
    ic = Icon()
    ic.box(4, 1, 11, 2, 'q')
    ic.box(4, 13, 11, 14, 'q')
    ic.box(7, 3, 8, 12, 'q')
    ic.frame(4, 1, 11, 2, 'k')
    ic.frame(4, 13, 11, 14, 'k')
    ic.line(6, 3, 6, 12, 'k')
    ic.line(9, 3, 9, 12, 'k')
    return ic


def tree_column():
    ic = Icon()
    ic.box(6, 2, 9, 13, 's')
    ic.line(5, 2, 5, 13, 'k')
    ic.line(10, 2, 10, 13, 'k')
    ic.line(6, 1, 9, 1, 'k')
    ic.line(6, 14, 9, 14, 'k')
    return ic


def tree_beam():
    ic = Icon()
    ic.box(1, 5, 14, 10, 'l')
    ic.frame(1, 5, 14, 10, 'k')
    ic.line(2, 8, 13, 8, 'b')
    return ic


def tree_joint():
    ic = Icon()
    ic.box(0, 6, 5, 9, 'g')
    ic.box(10, 6, 15, 9, 'g')
    ic.frame(5, 5, 10, 10, 'k')
    ic.box(6, 6, 9, 9, 'y')
    return ic


TREE_IMAGES = [tree_storey, lambda: tree_slab_element('o'), tree_masonry, tree_steel, tree_column,
               tree_beam, tree_joint]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for ident, make in sorted(ICONS.items()):
        name = 'icon_%d' % ident
        with open(os.path.join(here, name + '.xpm'), 'w', encoding='ascii') as f:
            f.write(make().xpm(name))
    for index, make in enumerate(TREE_IMAGES):
        name = 'icon_347_%d' % index
        with open(os.path.join(here, name + '.xpm'), 'w', encoding='ascii') as f:
            f.write(make().xpm(name))


if __name__ == '__main__':
    main()
