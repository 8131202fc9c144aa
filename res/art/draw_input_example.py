#!/usr/bin/python3
"""Draws the input-example diagram res/input_example.bmp.

The picture is 492 x 257 pixels, greys only on white. The left half explains the
input and gives three worked examples; the right half is an isometric sketch of
the third example: a pipe route with two elbows, its dimensions, the horizontal
and vertical triangles behind the first two examples and the angle between the
runs.

Line art is drawn at four times the size and reduced, which gives it smooth
edges; text is drawn at the final size so that it stays crisp. Nothing but grey
levels is ever drawn, so every pixel has R = G = B.

Usage: draw_input_example.py [OUTPUT]   (default: input_example.bmp beside this folder)
"""
import math
import struct
import sys
from pathlib import Path

from PIL import Image, ImageChops, ImageDraw, ImageFont

WIDTH, HEIGHT = 492, 257
SCALE = 4  # supersampling of the line art

NANUM = "/usr/share/fonts/truetype/nanum/"
DEJAVU = "/usr/share/fonts/truetype/dejavu/"
REGULAR = ImageFont.truetype(NANUM + "NanumGothic.ttf", 12)
BOLD = ImageFont.truetype(NANUM + "NanumGothicBold.ttf", 12)
SMALL = ImageFont.truetype(NANUM + "NanumGothic.ttf", 11)
# Nanum's degree sign is hinted into a double tick at these sizes; DejaVu has clean
# degree and theta signs.
SYMBOLS = {12: ImageFont.truetype(DEJAVU + "DejaVuSans.ttf", 11),
           11: ImageFont.truetype(DEJAVU + "DejaVuSans.ttf", 10)}
SYMBOL_CHARACTERS = "°θ"

EXAMPLES = [
    (83, ["Vector 1:  X = 200, Y = 0, Z = 0",
          "Vector 2:  X = 200, Y = 0, Z = -300",
          "Calc Angle = 56.31°"]),
    (147, ["Vector 1:  X = 200, Y = 0, Z = -300",
           "Vector 2:  X = 200, Y = 500, Z = -300",
           "Calc Angle = 54.20°"]),
    (211, ["Vector 1:  X = 0, Y = 0, Z = -100",
           "Vector 2:  X = 200, Y = 500, Z = -300",
           "Calc Elbow Trim Angle θ = 60.88°"]),
]

EXAMPLE_LINE_OFFSETS = (0, 15, 31)

# ---------------------------------------------------------------------------
# Isometric geometry of the third example, in final pixels. +Y points straight
# up, +X down to the right and +Z down to the left, each 30 degrees off the
# horizontal. The second run is drawn to scale; the first run is shortened.

COS30, SIN30 = math.cos(math.radians(30)), 0.5
UNIT = 0.26  # pixels per length unit of the second run


def iso(x, y, z):
    """Screen offset of the 3-D vector (x, y, z) at the drawing's scale."""
    return ((x - z) * COS30 * UNIT, ((x + z) * SIN30 - y) * UNIT)


def add(point, offset, factor=1.0):
    return (point[0] + factor * offset[0], point[1] + factor * offset[1])


def along(start, end, fraction):
    return (start[0] + (end[0] - start[0]) * fraction, start[1] + (end[1] - start[1]) * fraction)


def direction(start, end):
    dx, dy = end[0] - start[0], end[1] - start[1]
    length = math.hypot(dx, dy)
    return (dx / length, dy / length)


MINUS_Z = (COS30, -SIN30)   # screen direction of -Z: up to the right
PLUS_X = (COS30, SIN30)     # screen direction of +X: down to the right
BREAK_START = (247.0, 217.0)
ELBOW_1 = (320.0, 175.0)
ARBITRARY_POINT = add(BREAK_START, MINUS_Z, 17)
CORNER_X = add(ELBOW_1, iso(200, 0, 0))          # end of the +X leg
CORNER_FAR = add(CORNER_X, iso(0, 0, -300))      # end of the -Z leg, below elbow 2
ELBOW_2 = add(CORNER_FAR, iso(0, 500, 0))
BREAK_END = add(ELBOW_2, MINUS_Z, 36)
DIMENSION_DROP = 14   # how far the chain of horizontal dimensions sits below the route
AXIS_ORIGIN = (320.0, 36.0)


class Canvas:
    """Line art at SCALE times the size, addressed in final pixels."""

    def __init__(self):
        self.image = Image.new("L", (WIDTH * SCALE, HEIGHT * SCALE), 255)
        self.draw = ImageDraw.Draw(self.image)

    @staticmethod
    def _scaled(point):
        return (point[0] * SCALE, point[1] * SCALE)

    def line(self, points, width=1.0, grey=0):
        scaled = [self._scaled(p) for p in points]
        pen = max(1, round(width * SCALE))
        self.draw.line(scaled, fill=grey, width=pen, joint="curve")
        if width > 1.5:
            for point in scaled:
                self.disc_scaled(point, pen / 2, grey)

    def disc_scaled(self, centre, radius, grey=0):
        x, y = centre
        self.draw.ellipse((x - radius, y - radius, x + radius, y + radius), fill=grey)

    def disc(self, centre, radius, grey=0):
        self.disc_scaled(self._scaled(centre), radius * SCALE, grey)

    def polygon(self, points, grey=0):
        self.draw.polygon([self._scaled(p) for p in points], fill=grey)

    def dashed(self, start, end, pattern, width=1.0):
        """A line of alternating drawn and skipped lengths (in pixels)."""
        unit = direction(start, end)
        total = math.hypot(end[0] - start[0], end[1] - start[1])
        position, index = 0.0, 0
        while position < total:
            length = min(pattern[index % len(pattern)], total - position)
            if index % 2 == 0:
                self.line([add(start, unit, position), add(start, unit, position + length)], width)
            position += length
            index += 1

    def arrowhead(self, tip, towards, length=6.0, half_width=2.2):
        """A filled arrowhead at `tip`, pointing along the unit vector `towards`."""
        back = add(tip, towards, -length)
        normal = (-towards[1], towards[0])
        self.polygon([tip, add(back, normal, half_width), add(back, normal, -half_width)])

    def arrow(self, start, end, width=1.0):
        unit = direction(start, end)
        self.line([start, add(end, unit, -4)], width)
        self.arrowhead(end, unit)

    def arc(self, centre, radius, start_degrees, end_degrees, width=1.0):
        """Arc counter-clockwise on screen from start to end (0 = right, 90 = up)."""
        steps = max(8, int(abs(end_degrees - start_degrees) / 3))
        points = []
        for step in range(steps + 1):
            angle = math.radians(start_degrees + (end_degrees - start_degrees) * step / steps)
            points.append((centre[0] + radius * math.cos(angle), centre[1] - radius * math.sin(angle)))
        self.line(points, width)
        return points

    def hatch(self, region, spacing, slope_degrees):
        """Parallel thin lines clipped to the polygon `region`."""
        layer = Image.new("L", self.image.size, 255)
        draw = ImageDraw.Draw(layer)
        angle = math.radians(slope_degrees)
        ux, uy = math.cos(angle), -math.sin(angle)
        nx, ny = -uy, ux
        reach = (WIDTH + HEIGHT) * SCALE
        offset = -reach
        while offset < reach:
            cx, cy = nx * offset, ny * offset
            draw.line([(cx - ux * reach, cy - uy * reach), (cx + ux * reach, cy + uy * reach)],
                      fill=0, width=SCALE)
            offset += spacing * SCALE
        clip = Image.new("L", self.image.size, 0)
        ImageDraw.Draw(clip).polygon([self._scaled(p) for p in region], fill=255)
        self.image.paste(layer, mask=ImageChops.multiply(clip, ImageChops.invert(layer)))

    def reduced(self):
        return self.image.resize((WIDTH, HEIGHT), Image.Resampling.BOX)


# ---------------------------------------------------------------------------
# Text at the final size.

def text_runs(text, font, size):
    """Splits `text` into (piece, font) runs, giving the symbols their own font."""
    runs = []
    for character in text:
        chosen = SYMBOLS[size] if character in SYMBOL_CHARACTERS else font
        if runs and runs[-1][1] is chosen:
            runs[-1] = (runs[-1][0] + character, chosen)
        else:
            runs.append((character, chosen))
    return runs


def write(draw, position, text, font=REGULAR, size=12):
    """Draws `text` with its top-left at `position`; returns the x after it."""
    x, y = position
    for piece, run_font in text_runs(text, font, size):
        lift = 1 if run_font is not font else 0
        draw.text((x, y + lift), piece, font=run_font, fill=0)
        x += run_font.getlength(piece)
    return x


def text_image(lines, font=SMALL, size=11, spacing=12):
    """A white image holding `lines`, each centred."""
    widths = [sum(f.getlength(p) for p, f in text_runs(line, font, size)) for line in lines]
    width = int(math.ceil(max(widths))) + 4
    height = spacing * len(lines) + 4
    image = Image.new("L", (width, height), 255)
    draw = ImageDraw.Draw(image)
    for index, (line, line_width) in enumerate(zip(lines, widths)):
        write(draw, ((width - line_width) / 2, 1 + spacing * index), line, font, size)
    return image


def place(target, image, centre, degrees=0.0):
    """Darkens `target` with `image`, turned counter-clockwise and centred on `centre`."""
    if degrees:
        image = image.rotate(degrees, resample=Image.Resampling.BICUBIC, expand=True, fillcolor=255)
    left = round(centre[0] - image.width / 2)
    top = round(centre[1] - image.height / 2)
    region = target.crop((left, top, left + image.width, top + image.height))
    target.paste(ImageChops.darker(region, image), (left, top))


def slope_degrees(start, end):
    """Screen angle of the line from start to end, counter-clockwise from the right."""
    return math.degrees(math.atan2(start[1] - end[1], end[0] - start[0]))


# ---------------------------------------------------------------------------
# The left half: heading, explanation and worked examples.

def draw_text_column(image):
    draw = ImageDraw.Draw(image)
    end = write(draw, (10, 5), "입력 예")
    draw.line([(10, 20), (round(end), 20)], fill=0)
    draw.line([(10, 22), (round(end), 22)], fill=0)
    x = 10
    for piece, font in (("아래와 같이 ", REGULAR), ("Line", BOLD), ("을 ", REGULAR),
                        ("Vector", BOLD), ("로 보고 그 길이를", REGULAR)):
        x = write(draw, (x, 35), piece, font)
    write(draw, (10, 50), "입력하면 그 사이 각이 계산됩니다.")
    for top, lines in EXAMPLES:
        for index, line in enumerate(lines):
            write(draw, (29, top + EXAMPLE_LINE_OFFSETS[index]), line)


# ---------------------------------------------------------------------------
# The right half: the isometric sketch.

def draw_axes(canvas):
    canvas.arrow(AXIS_ORIGIN, add(AXIS_ORIGIN, (0, -1), 28))
    canvas.arrow(AXIS_ORIGIN, add(AXIS_ORIGIN, PLUS_X, 30))
    canvas.arrow(AXIS_ORIGIN, add(AXIS_ORIGIN, (-COS30, SIN30), 30))


def break_mark(canvas, end, run_direction):
    """The pipe-break sign: an S-shaped cut across the pipe end."""
    normal = (-run_direction[1], run_direction[0])
    points = []
    for step in range(17):
        t = step / 16 * 2 - 1  # -1 .. 1 across the pipe
        wave = 2.2 * math.sin(math.pi * t)
        points.append(add(add(end, normal, 6 * t), run_direction, wave))
    canvas.line(points, 1.2)


def draw_route(canvas):
    canvas.line([BREAK_START, ELBOW_1, ELBOW_2, BREAK_END], 3.0)
    break_mark(canvas, BREAK_START, MINUS_Z)
    break_mark(canvas, BREAK_END, MINUS_Z)
    for elbow, neighbours in ((ELBOW_1, (BREAK_START, ELBOW_2)), (ELBOW_2, (ELBOW_1, BREAK_END))):
        for neighbour in neighbours:
            canvas.disc(add(elbow, direction(elbow, neighbour), 9), 2.6)
    cross = 3.0
    canvas.line([add(ARBITRARY_POINT, (-cross, -cross)), add(ARBITRARY_POINT, (cross, cross))], 1.0)
    canvas.line([add(ARBITRARY_POINT, (-cross, cross)), add(ARBITRARY_POINT, (cross, -cross))], 1.0)
    leader_start, leader_end = (236.0, 198.0), add(ARBITRARY_POINT, (-3, 3))
    control = (242.0, 214.0)
    curve = [tuple(((1 - t) ** 2) * a + 2 * (1 - t) * t * c + t * t * b
                   for a, c, b in zip(leader_start, control, leader_end))
             for t in (step / 12 for step in range(13))]
    canvas.line(curve, 0.8)


def dimension(canvas, start, end, offset):
    """A dimension between two points, set off by `offset`, with extension lines and arrows."""
    a, b = add(start, offset), add(end, offset)
    gap = direction((0, 0), offset)
    for point, moved in ((start, a), (end, b)):
        canvas.line([add(point, gap, 3), add(moved, gap, 3)], 0.7)
    canvas.line([a, b], 0.7)
    canvas.arrowhead(a, direction(b, a), 5, 1.8)
    canvas.arrowhead(b, direction(a, b), 5, 1.8)
    return a, b


def draw_dimensions(canvas):
    down = (0, DIMENSION_DROP)
    labels = []
    for start, end, text in ((ARBITRARY_POINT, ELBOW_1, "100"), (ELBOW_1, CORNER_X, "200"),
                             (CORNER_X, CORNER_FAR, "300")):
        a, b = dimension(canvas, start, end, down)
        middle = along(a, b, 0.5)
        labels.append((text, add(middle, (0, 7)), slope_degrees(a, b)))
    a, b = dimension(canvas, CORNER_FAR, ELBOW_2, (44, 0))
    labels.append(("500", add(along(a, b, 0.5), (6, 0)), 90.0))
    return labels


def draw_triangles(canvas):
    # Horizontal triangle: the +X leg, the -Z leg and the projection of the second run.
    canvas.line([ELBOW_1, CORNER_X, CORNER_FAR], 0.9)
    canvas.arrow(ELBOW_1, CORNER_FAR, 0.9)
    canvas.hatch([CORNER_FAR, along(CORNER_FAR, ELBOW_1, 0.3), along(CORNER_FAR, CORNER_X, 0.45)],
                 3.0, 60)
    # Vertical triangle: the projection, the rise and the second run itself.
    canvas.line([CORNER_FAR, ELBOW_2], 0.9)
    canvas.hatch([CORNER_FAR, along(CORNER_FAR, ELBOW_1, 0.3), along(CORNER_FAR, ELBOW_2, 0.3)],
                 3.0, 90)


def draw_theta(canvas):
    """The angle between the runs, at the first elbow and in a construction left of it."""
    continuation_end = add(ELBOW_1, MINUS_Z, 64)
    canvas.dashed(add(ELBOW_1, MINUS_Z, 3), add(continuation_end, MINUS_Z, -5), [9, 2.5, 1.5, 2.5])
    canvas.arrowhead(continuation_end, MINUS_Z)
    run_2 = slope_degrees(ELBOW_1, ELBOW_2)
    arc = canvas.arc(ELBOW_1, 40, 30, run_2, 0.8)
    canvas.arrowhead(arc[0], direction(arc[1], arc[0]), 4.5, 1.8)
    canvas.arrowhead(arc[-1], direction(arc[-2], arc[-1]), 4.5, 1.8)
    foot = add(ELBOW_1, MINUS_Z, -24)
    top = (foot[0], foot[1] - 72)
    meeting = along(ELBOW_1, ELBOW_2, 0.3)
    canvas.line([foot, top, meeting], 0.8)
    down = slope_degrees(top, meeting)
    construction_arc = canvas.arc(top, 16, down, -90, 0.8)
    canvas.arrowhead(construction_arc[0], direction(construction_arc[1], construction_arc[0]), 4, 1.6)
    canvas.arrowhead(construction_arc[-1], direction(construction_arc[-2], construction_arc[-1]),
                     4, 1.6)
    middle_1 = math.radians((30 + run_2) / 2)
    middle_2 = math.radians((down - 90) / 2)
    return [add(ELBOW_1, (math.cos(middle_1), -math.sin(middle_1)), 49),
            add(top, (math.cos(middle_2), -math.sin(middle_2)), 24)]


def draw_drawing(canvas):
    draw_axes(canvas)
    draw_triangles(canvas)
    draw_route(canvas)
    labels = draw_dimensions(canvas)
    thetas = draw_theta(canvas)
    return labels, thetas


def label_placements(labels, thetas):
    """(text image, centre, degrees) of every label of the sketch; none may touch its lines."""
    axis = [(text_image([name]), centre, 0.0) for name, centre in (
        ("+Y", add(AXIS_ORIGIN, (10, -24))),
        ("+X", add(add(AXIS_ORIGIN, PLUS_X, 30), (12, 2))),
        ("+Z", add(add(AXIS_ORIGIN, (-COS30, SIN30), 30), (-12, 2))))]
    placements = axis + [(text_image(["임의점"], REGULAR, 12), (224, 191), 0.0)]
    placements += [(text_image([text]), centre, degrees) for text, centre, degrees in labels]
    # Inside the horizontal triangle, clear of its three sides.
    placements.append((text_image(["HOR", "56.31°"], spacing=9), (369, 179),
                       slope_degrees(ELBOW_1, CORNER_FAR)))
    placements.append((text_image(["VER", "54.20°"], spacing=11),
                       add(along(ELBOW_1, ELBOW_2, 0.62), (22, 6)), slope_degrees(ELBOW_1, ELBOW_2)))
    placements += [(text_image(["θ"]), centre, 0.0) for centre in thetas]
    return placements


def drawing_labels(image, labels, thetas):
    for text_picture, centre, degrees in label_placements(labels, thetas):
        place(image, text_picture, centre, degrees)


# ---------------------------------------------------------------------------
# Writing the file.

def bmp_file(image):
    """A 24-bit, bottom-up, uncompressed BMP with a 40-byte information header."""
    width, height = image.size
    stride = (width * 3 + 3) // 4 * 4
    raw = image.tobytes()
    pixels = bytearray()
    for y in reversed(range(height)):
        row = bytearray(stride)
        for x in range(width):
            row[3 * x:3 * x + 3] = bytes((raw[y * width + x],)) * 3
        pixels += row
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 0, 0, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    return header + info + bytes(pixels)


def picture():
    canvas = Canvas()
    labels, thetas = draw_drawing(canvas)
    image = canvas.reduced()
    draw_text_column(image)
    drawing_labels(image, labels, thetas)
    return image


def main():
    default = Path(__file__).resolve().parent.parent / "input_example.bmp"
    output = Path(sys.argv[1]) if len(sys.argv) > 1 else default
    output.write_bytes(bmp_file(picture()))


if __name__ == "__main__":
    main()
