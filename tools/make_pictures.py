#!/usr/bin/env python3
"""Draws Brivona's pictures: the racing cars and their wrecks, the verge, the lane stripe,
the chequered start line (XPM files) and the trophy (an SVG drawing).

Usage:
    make_pictures.py OUTDIR            write every picture into OUTDIR
    make_pictures.py --check ASSETDIR  redraw into a temporary directory and compare with
                                       ASSETDIR; exits 1, naming every file that differs
                                       or is missing, when they do not agree

Everything here is deterministic: the same script always writes the same bytes.
"""

import os
import sys
import tempfile

# ---------------------------------------------------------------------------------------------
# Colours

# The cars use the standard 16-colour palette only, one letter per colour, plus "." for the
# transparent pixels of the icon mask.
TRANSPARENT = "."
CAR_PALETTE = {
    "k": "#000000",  # black
    "m": "#800000",  # maroon
    "d": "#008000",  # dark green (the player's body)
    "o": "#808000",  # olive
    "n": "#000080",  # navy
    "p": "#800080",  # purple
    "t": "#008080",  # teal
    "s": "#C0C0C0",  # silver
    "g": "#808080",  # grey
    "r": "#FF0000",  # red (a body colour, and fire)
    "l": "#00FF00",  # lime (the player's rear-wing stripes)
    "y": "#FFFF00",  # yellow (sparks)
    "b": "#0000FF",  # blue
    "f": "#FF00FF",  # magenta (the red car's rear-wing stripes)
    "c": "#00FFFF",  # cyan (the blue car's rear-wing stripes)
    "w": "#FFFFFF",  # white (the cockpit opening)
}

# In the shared car drawing "B" stands for the body colour and "A" for the accent colour.
BODY, ACCENT = "B", "A"
COLOUR_SCHEMES = {
    #           body colour, accent colour
    "blue": ("b", "c"),
    "red": ("r", "f"),
    "green": ("d", "l"),
}

CAR_SIZE = 32


def span(first, last):
    """Rows or columns first..last, both included."""
    return list(range(first, last + 1))


# ---------------------------------------------------------------------------------------------
# The intact car: a single-seat racing car with open wheels seen from above, nose up, drawn
# over columns 6..26 and rows 0..30 and centred on column 16. Each element is a list of
# strokes (rows, columns, colour); later strokes paint over earlier ones.

def tyre(rows, left, width, hub_colour_rows):
    """A wheel seen from above: a black frame with a grey hub, silver where it catches the light."""
    top, bottom = rows[0], rows[-1]
    cols = span(left, left + width - 1)
    hub = cols[1:-1]
    return [
        (rows, cols, "k"),
        (span(top + 1, bottom - 1), hub, "g"),
        (hub_colour_rows, hub, "s"),
    ]


INTACT_CAR = [
    ("nose tip", [
        ([0], span(15, 17), "k"),
    ]),
    ("front wing", [
        (span(1, 3), span(8, 24), "k"),  # the body crosses its middle
    ]),
    ("body", [
        ([1], [16], BODY),
        (span(2, 8), span(14, 18), BODY),
        (span(9, 14), span(13, 19), BODY),
        (span(15, 20), span(12, 20), BODY),
        (span(21, 23), span(14, 18), BODY),  # the engine cover
    ]),
    ("body outline", [
        (span(4, 8), [13, 19], "k"),
        (span(8, 14), [12, 20], "k"),
        (span(15, 20), [11, 21], "k"),
        ([21], span(11, 13) + span(19, 21), "k"),
        (span(22, 23), [13, 19], "k"),
    ]),
    ("cockpit", [
        ([10, 16], span(15, 17), "k"),
        (span(11, 15), [14, 18], "k"),
        (span(11, 15), span(15, 17), "w"),  # the opening
    ]),
    ("front wheels",
        tyre(span(5, 12), 8, 3, [8, 9]) + tyre(span(5, 12), 22, 3, [8, 9])),
    ("front suspension", [
        ([4, 8, 9], [11, 21], "g"),
        ([7], [11, 12, 20, 21], "g"),
    ]),
    ("rear wheels",
        tyre(span(21, 29), 6, 4, span(24, 26)) + tyre(span(21, 29), 23, 4, span(24, 26))),
    ("rear wing", [
        ([24, 26], span(11, 21), ACCENT),  # the two stripes
        ([24, 26], [10, 22], "g"),
        ([25], span(10, 22), "g"),
        ([27, 28], span(11, 21), "g"),
        ([29, 30], span(11, 21), "k"),  # the trailing edge
    ]),
]


def draw_intact_car():
    """The shared drawing, with BODY and ACCENT still to be coloured."""
    grid = [[TRANSPARENT] * CAR_SIZE for _ in range(CAR_SIZE)]
    for _name, strokes in INTACT_CAR:
        for rows, cols, colour in strokes:
            for y in rows:
                for x in cols:
                    grid[y][x] = colour
    return ["".join(row) for row in grid]


def colour_car(drawing, scheme):
    body, accent = COLOUR_SCHEMES[scheme]
    return [row.replace(BODY, body).replace(ACCENT, accent) for row in drawing]


# ---------------------------------------------------------------------------------------------
# The wrecks. Each is its intact car with one end burnt: the rows below replace the intact
# car's rows from the row given, everything else is the intact car.

# The blue car hit from behind, rows 18..31. Red speckles on the body behind the cockpit,
# then fire (r) with sparks (y) over the engine cover, the rear wing and the inner halves of
# the rear wheels, six cyan fragments of the wing stripes, remnants of grey and black. The
# outer halves of the tyres (columns 6-7 and 25-26) are untouched.
BLUE_TAIL_WRECK_FIRST_ROW = 18
BLUE_TAIL_WRECK = [
    #    0         1         2         3
    #    01234567890123456789012345678901
    "...........kbbbbbrbrbk..........",  # 18
    "...........kbrbrbrbrbk..........",  # 19
    "...........kbbbbbrbrbk..........",  # 20
    "......kkrk.krybrbryrkr.krkk.....",  # 21
    "......kgryr.rrybryrk...rggk.....",  # 22  fire beside the engine cover at 10 and 12
    "......kgyr...kbrbryrryrkrgk.....",  # 23  ... and at 20-22
    "......ksrygrcryrrkcrycryrsk.....",  # 24
    "......ksrrgryrgryrrgryryrsk.....",  # 25
    "......ksyrrcryrcrryrcrgrksk.....",  # 26
    "......kgrk.grryrkryrrgryrgk.....",  # 27  fire along the right wheel's inner edge,
    "......kgkr.ryrgrryrkrryrggk.....",  # 28  column 22, rows 27-30
    "......kkkr.krkryrrkryrrrkkk.....",  # 29
    "...........kkrkryrrkrkr.r.......",  # 30  ... and just under that wheel at 24
    "...............yryr.............",  # 31  the flame under the tail
]
# The fire that reaches outside the intact outline, (column, row).
BLUE_TAIL_FIRE_OUTSIDE = (
    [(10, 22), (12, 22), (20, 23), (21, 23), (22, 23)]
    + [(22, y) for y in span(27, 30)]
    + [(24, 30)]
    + [(x, 31) for x in span(15, 18)]
)

# The red car carries the same wreck from row 21 down; its rows 21-23 have the blue body
# pixels turned red, except three blue fragments, (column, row).
RED_TAIL_WRECK_FIRST_ROW = 21
RED_TAIL_BLUE_FRAGMENTS = [(15, 22), (14, 23), (16, 23)]

# The player's green car wrecked at the nose, rows 0..11: the front wing, the nose, the
# suspension and both front wheels broken up by fire, a few dark-green bits of the nose, one
# red pixel in the cockpit's top-left corner, and sixteen pieces of debris flying off.
GREEN_NOSE_WRECK_FIRST_ROW = 0
GREEN_NOSE_WRECK = [
    #    0         1         2         3
    #    01234567890123456789012345678901
    ".........r..r..ryr.r...y...r....",  # 0
    "......r.krkryrrkryrkrrykr...r...",  # 1
    ".....r..rkyrkrryrrkryrkrk.r.....",  # 2
    ".......rkrryrkrrkyrrkrryr....r..",  # 3
    ".........r.r.krryrrk.y..r.......",  # 4
    "......r.rkr..rdryrrk..yrk..r....",  # 5
    "........kyr..krrdryr..rkr.r.....",  # 6
    "........rrkyrkdrryrkrgyrk.......",  # 7
    "........krygkrrdrdykrrksr.......",  # 8
    "........rskrkdrryrrdkyrsk.......",  # 9
    "........krr.kddkkkddk.rgr.......",  # 10
    "........kyr.kdkrwwkdk.rrk.......",  # 11
]


def blue_tail_wreck(intact_blue):
    rows = list(intact_blue)
    rows[BLUE_TAIL_WRECK_FIRST_ROW:] = BLUE_TAIL_WRECK
    return rows


def red_tail_wreck(intact_red, blue_wreck):
    rows = list(intact_red)
    for y in range(RED_TAIL_WRECK_FIRST_ROW, CAR_SIZE):
        row = list(blue_wreck[y])
        if y <= 23:
            for x, colour in enumerate(row):
                if colour == "b" and (x, y) not in RED_TAIL_BLUE_FRAGMENTS:
                    row[x] = "r"
        rows[y] = "".join(row)
    return rows


def green_nose_wreck(intact_green):
    rows = list(intact_green)
    rows[GREEN_NOSE_WRECK_FIRST_ROW:GREEN_NOSE_WRECK_FIRST_ROW + len(GREEN_NOSE_WRECK)] = GREEN_NOSE_WRECK
    return rows


def pixels_added(intact, wreck):
    """The (column, row) pixels a wreck paints where its intact car is transparent."""
    return [(x, y) for y in range(CAR_SIZE) for x in range(CAR_SIZE)
            if intact[y][x] == TRANSPARENT and wreck[y][x] != TRANSPARENT]


def check_car(name, rows):
    assert len(rows) == CAR_SIZE, name
    for row in rows:
        assert len(row) == CAR_SIZE, (name, row)
        assert all(c == TRANSPARENT or c in CAR_PALETTE for c in row), (name, row)


def draw_cars():
    drawing = draw_intact_car()
    blue, red, green = (colour_car(drawing, s) for s in ("blue", "red", "green"))
    blue_wreck = blue_tail_wreck(blue)
    red_wreck = red_tail_wreck(red, blue_wreck)
    green_wreck = green_nose_wreck(green)

    # The wrecks change only their burnt end, and burn outside the outline only where meant.
    for intact, wreck, kept_rows in ((blue, blue_wreck, span(0, 17)),
                                     (red, red_wreck, span(0, 20)),
                                     (green, green_wreck, span(12, 31))):
        for y in kept_rows:
            assert wreck[y] == intact[y], y
    for y in span(21, 29):
        for x in (6, 7, 25, 26):  # the outer halves of the rear tyres stay
            assert blue_wreck[y][x] == blue[y][x], (x, y)
    assert sorted(pixels_added(blue, blue_wreck)) == sorted(BLUE_TAIL_FIRE_OUTSIDE)
    assert [blue_wreck[31][x] for x in span(15, 18)] == list("yryr")
    assert sum(row.count("c") for row in blue_wreck[21:]) == 6
    debris = pixels_added(green, green_wreck)
    assert len(debris) == 16 and all(y <= 6 for _x, y in debris)
    assert min(x for x, _y in debris) == 5 and max(x for x, _y in debris) == 29
    assert sorted(green_wreck[y][x] for x, y in debris) == ["r"] * 15 + ["y"]
    assert green_wreck[11][15] == "r"

    cars = {
        "BomAzul": blue,
        "VermelhoBom": red,
        "BomVerde": green,
        "BatidoAzul": blue_wreck,
        "VermelhoBatido": red_wreck,
        "BatidoVerde": green_wreck,
    }
    for name, rows in cars.items():
        check_car(name, rows)
    return cars


# ---------------------------------------------------------------------------------------------
# Road pictures

VERGE_WIDTH, VERGE_HEIGHT = 32, 400
VERGE_PALETTE = {
    "v": "#006000",  # verge green
    "l": "#00A000",  # the light-green line near the left edge
    "d": "#004000",  # the dark-green line near the right edge
}
# One row, repeated down the whole height so the verge tiles without a seam.
VERGE_ROW = "v" + "l" * 4 + "v" * 22 + "d" * 4 + "v"

STRIPE_WIDTH, STRIPE_HEIGHT = 7, 40
STRIPE_PALETTE = {"y": "#FFFF00"}

# The chequered start/finish line: two rows of sixteen hand-drawn squares with a black line
# between them. The upper row starts black, the lower white; every edge of the lower row sits
# one pixel beside the edge above it.
START_LINE_WIDTH, START_LINE_HEIGHT = 220, 30
START_LINE_PALETTE = {"k": "#000000", "w": "#FFFFFF"}
UPPER_SQUARE_WIDTHS = [14, 13, 15, 12, 14, 16, 13, 14, 12, 15, 14, 13, 16, 13, 12, 14]
# How far each of the fifteen inner edges of the lower row lies from the edge above it.
LOWER_EDGE_SHIFTS = [+1, +1, -1, +1, +1, -1, +1, -1, +1, +1, -1, -1, -1, +1, +1]
UPPER_SQUARE_ROWS = span(0, 14)
MIDDLE_LINE_ROW = 15
LOWER_SQUARE_ROWS = span(16, 29)


def square_edges(widths):
    edges, x = [0], 0
    for w in widths:
        x += w
        edges.append(x)
    return edges


def chequer_row(edges, first_colour):
    other = "w" if first_colour == "k" else "k"
    row = ""
    for i in range(len(edges) - 1):
        row += (first_colour if i % 2 == 0 else other) * (edges[i + 1] - edges[i])
    return row


def draw_start_line():
    upper = square_edges(UPPER_SQUARE_WIDTHS)
    lower = [0] + [e + s for e, s in zip(upper[1:-1], LOWER_EDGE_SHIFTS)] + [upper[-1]]
    assert upper[-1] == START_LINE_WIDTH
    for edges in (upper, lower):
        widths = [b - a for a, b in zip(edges, edges[1:])]
        assert len(widths) == 16 and all(12 <= w <= 16 for w in widths), widths
    rows = []
    for y in range(START_LINE_HEIGHT):
        if y in UPPER_SQUARE_ROWS:
            rows.append(chequer_row(upper, "k"))
        elif y == MIDDLE_LINE_ROW:
            rows.append("k" * START_LINE_WIDTH)
        else:
            rows.append(chequer_row(lower, "w"))
    return rows


# ---------------------------------------------------------------------------------------------
# XPM output

def xpm(name, rows, palette):
    used = set("".join(rows))
    colours = [(TRANSPARENT, "None")] if TRANSPARENT in used else []
    colours += [(c, value) for c, value in palette.items() if c in used]
    assert used <= {c for c, _ in colours}, name
    lines = ['"%d %d %d 1",' % (len(rows[0]), len(rows), len(colours))]
    lines += ['"%s c %s",' % (c, value) for c, value in colours]
    lines += ['"%s",' % row for row in rows]
    lines[-1] = lines[-1].rstrip(",")
    return "/* XPM */\nstatic char *%s[] = {\n%s\n};\n" % (name, "\n".join(lines))


# ---------------------------------------------------------------------------------------------
# The trophy: a two-handled cup on a stand, in oranges and browns. Coordinates are written as
# percent of the frame's width (x) and height (y) and turned into frame units for the SVG.
# Shapes are painted in order, later over earlier; each has a black outline unless it says
# otherwise.

FRAME_W, FRAME_H = 1421, 1999
SHOWN_W, SHOWN_H = 113, 161  # the size at which the game shows it
OUTLINE = 8

ORANGE = "#FF8000"
LIGHT_ORANGE = "#FFA040"
DARK_ORANGE = "#E07000"
BROWN = "#C06000"
SCREW_BROWN = "#804000"
PLINTH_BROWN = "#402000"
SHADOW = "#201000"


def num(value):
    text = "%.1f" % value
    return text[:-2] if text.endswith(".0") else text


def ux(x_pct):
    return num(x_pct * FRAME_W / 100)


def uy(y_pct):
    return num(y_pct * FRAME_H / 100)


def attrs(fill, stroke):
    if stroke is None:
        return 'fill="%s"' % fill
    return 'fill="%s" stroke="%s" stroke-width="%d"' % (fill, stroke, OUTLINE)


def polygon(points, fill, stroke="#000000"):
    pts = " ".join("%s,%s" % (ux(x), uy(y)) for x, y in points)
    return '<polygon points="%s" %s/>' % (pts, attrs(fill, stroke))


def ellipse(x0, x1, y0, y1, fill, stroke="#000000"):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" %s/>' % (
        ux((x0 + x1) / 2), uy((y0 + y1) / 2), ux((x1 - x0) / 2), uy((y1 - y0) / 2), attrs(fill, stroke))


def rect(x0, x1, y0, y1, fill, stroke="#000000"):
    return '<rect x="%s" y="%s" width="%s" height="%s" %s/>' % (
        ux(x0), uy(y0), ux(x1 - x0), uy(y1 - y0), attrs(fill, stroke))


def path(commands, fill, stroke="#000000"):
    """commands: ("M", (x, y)), ("L", (x, y)), ("Q", (cx, cy), (x, y)), ("C", c1, c2, end), ("Z",)."""
    parts = []
    for command in commands:
        parts.append(command[0] + " ".join("%s,%s" % (ux(x), uy(y)) for x, y in command[1:]))
    return '<path d="%s" %s/>' % (" ".join(parts), attrs(fill, stroke))


def mirrored(commands):
    """The same path mirrored left to right about the frame's centre line."""
    return [(c[0],) + tuple((100 - x, y) for x, y in c[1:]) for c in commands]


# The right handle, as seen from the front: a bar leaving the bowl under the rim, running out
# to the frame's edge, then a straight diagonal down and in, meeting the bowl's side with a
# curved joint. The points inside the bowl are hidden by it.
HANDLE_INNER_STRIP = [  # the dark underside along the inner edge
    ("M", (65.4, 12.1)), ("L", (94.6, 12.1)),  # inside the bar
    ("L", (76.1, 29.8)), ("Q", (72.2, 33.5), (69.0, 38.5)),
    ("L", (70.6, 36.0)),  # back at the bowl's side
    ("Q", (72.1, 31.0), (76.0, 27.2)), ("L", (90.2, 13.7)), ("L", (65.4, 13.7)),  # the edge facing the bowl
    ("Z",),
]
HANDLE_BAR = [
    ("M", (65.4, 9.1)), ("L", (99.4, 9.1)), ("L", (99.4, 12.6)),  # out to the frame's edge
    ("L", (76.0, 35.0)), ("Q", (70.8, 40.0), (69.3, 40.0)),  # the diagonal and the joint, outside
    ("L", (62.3, 40.0)), ("L", (62.3, 38.0)), ("L", (70.0, 38.0)),  # inside the bowl
    ("Q", (71.3, 33.5), (75.2, 29.8)), ("L", (93.2, 12.6)), ("L", (65.4, 12.6)),  # the joint and the diagonal, inside
    ("Z",),
]
HANDLE_TOP_FACE = [(65.4, 9.1), (99.4, 9.1), (98.0, 10.5), (65.4, 10.5)]

REFLECTION = [
    ("M", (57.0, 7.9)), ("Q", (67.6, 7.75), (76.1, 6.8)),  # just under the rim
    ("L", (65.4, 43.4)),  # down the bowl's right side, a little inside it
    ("C", (64.4, 46.5), (57.7, 48.8), (50.6, 48.8)),  # round the bottom
    ("C", (53.5, 48.0), (57.0, 45.0), (57.0, 40.0)),  # and up the straight left edge
    ("Z",),
]


def handle(inner_strip, bar, top_face):
    return [
        path(inner_strip, DARK_ORANGE),
        path(bar, ORANGE),
        polygon(top_face, LIGHT_ORANGE),
    ]


def trophy_elements():
    """(comment, shapes) in painting order."""
    left_top_face = [(100 - x, y) for x, y in HANDLE_TOP_FACE]
    return [
        ("1 top face of the stand", [
            polygon([(33.0, 66.6), (69.0, 66.6), (79.2, 73.8), (22.9, 73.8)], ORANGE)]),
        ("2 plinth", [
            polygon([(23.0, 73.8), (79.0, 73.8), (88.9, 99.6), (13.3, 99.6)], PLINTH_BROWN)]),
        ("3 name plate", [
            rect(29.9, 72.7, 77.5, 94.1, ORANGE)]),
        ("4 screw heads", [
            ellipse(x0, x1, y0, y1, SCREW_BROWN, None)
            for y0, y1 in ((78.3, 80.0), (90.9, 92.6)) for x0, x1 in ((31.7, 33.8), (68.5, 70.8))]),
        ("5 right handle: inner strip, bar, top face",
            handle(HANDLE_INNER_STRIP, HANDLE_BAR, HANDLE_TOP_FACE)),
        ("6 shadow of the foot, cast to the right", [
            ellipse(38.1, 72.1, 67.4, 72.1, SHADOW, None)]),
        ("7 knob, foot, stem and collar, then their highlights", [
            ellipse(44.6, 58.0, 55.9, 63.7, BROWN),  # knob
            ellipse(38.7, 63.1, 68.1, 71.9, DARK_ORANGE),  # foot
            polygon([(45.6, 66.0), (56.4, 66.0), (63.1, 70.0), (38.7, 70.0)], DARK_ORANGE),  # foot's sloping top
            rect(47.9, 54.0, 48.7, 65.8, BROWN),  # stem
            ellipse(46.8, 55.1, 65.0, 66.6, BROWN),  # collar
            ellipse(46.0, 56.9, 56.8, 62.8, ORANGE, None),  # knob's face
            rect(50.2, 53.0, 49.0, 65.0, ORANGE, None),  # stem highlight
            polygon([(53.6, 66.3), (55.6, 66.3), (61.0, 69.7), (57.0, 69.7)], ORANGE, None),  # foot highlight
        ]),
        ("8 left handle, the mirror image of the right",
            handle(mirrored(HANDLE_INNER_STRIP), mirrored(HANDLE_BAR), left_top_face)),
        ("9 bottom of the bowl", [
            ellipse(31.5, 69.2, 30.9, 51.0, ORANGE)]),
        ("10 bowl, then the seam between bowl and bottom painted over", [
            polygon([(20.2, 4.2), (80.3, 4.2), (68.3, 43.4), (32.4, 43.4)], ORANGE),
            polygon([(32.8, 42.7), (67.9, 42.7), (67.6, 44.2), (33.1, 44.2)], ORANGE, None),
        ]),
        ("11 rim", [
            ellipse(19.9, 80.6, 0.2, 7.7, LIGHT_ORANGE)]),
        ("12 reflection", [
            path(REFLECTION, LIGHT_ORANGE, None)]),
        ("13 inside of the cup", [
            ellipse(21.0, 79.4, 0.7, 7.3, BROWN, DARK_ORANGE)]),
    ]


def trophy_svg():
    lines = [
        '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d" '
        'preserveAspectRatio="none">' % (SHOWN_W, SHOWN_H, FRAME_W, FRAME_H),
        "<!-- Brivona's trophy. Drawn by tools/make_pictures.py: edit it there. -->",
    ]
    for comment, shapes in trophy_elements():
        lines.append("<!-- %s -->" % comment)
        lines += shapes
    lines.append("</svg>")
    return "\n".join(lines) + "\n"


# ---------------------------------------------------------------------------------------------

def all_pictures():
    """File name -> file text."""
    files = {}
    for name, rows in draw_cars().items():
        files[name + ".xpm"] = xpm(name, rows, CAR_PALETTE)
    files["Verge.xpm"] = xpm("Verge", [VERGE_ROW] * VERGE_HEIGHT, VERGE_PALETTE)
    files["Stripe.xpm"] = xpm("Stripe", ["y" * STRIPE_WIDTH] * STRIPE_HEIGHT, STRIPE_PALETTE)
    files["Largada.xpm"] = xpm("Largada", draw_start_line(), START_LINE_PALETTE)
    files["Trofel.svg"] = trophy_svg()
    return files


def write_all(outdir):
    os.makedirs(outdir, exist_ok=True)
    for name, text in sorted(all_pictures().items()):
        with open(os.path.join(outdir, name), "w", encoding="ascii", newline="\n") as f:
            f.write(text)


def check(assetdir):
    with tempfile.TemporaryDirectory() as tmp:
        write_all(tmp)
        differing = []
        for name in sorted(os.listdir(tmp)):
            with open(os.path.join(tmp, name), "rb") as f:
                expected = f.read()
            try:
                with open(os.path.join(assetdir, name), "rb") as f:
                    actual = f.read()
            except OSError:
                actual = None
            if actual != expected:
                differing.append(name)
    if differing:
        for name in differing:
            print("make_pictures.py: %s differs from what the script draws"
                  % os.path.join(assetdir, name), file=sys.stderr)
        print("make_pictures.py: run tools/make_pictures.py %s to redraw them" % assetdir, file=sys.stderr)
        return 1
    return 0


def main(argv):
    if len(argv) == 2 and not argv[1].startswith("-"):
        write_all(argv[1])
        return 0
    if len(argv) == 3 and argv[1] == "--check":
        return check(argv[2])
    print(__doc__.strip(), file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
