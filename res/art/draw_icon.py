#!/usr/bin/python3
"""Draws the application icon res/Korvath.ico.

Nine images, in this order: 48, 32 and 16 pixels at 4 bits per pixel, the same
at 8 bits, the same at 24 bits. The 16- and 256-colour images show a generic
application window with transparent surroundings; the true-colour images show
the tool's own picture, with nothing transparent: at 48 pixels lettering and a
pipe run with its joints in two colours; at 32 and 16 pixels, placed pixel by
pixel, a pipe turned by an elbow with the angle marked.

Every image is an uncompressed DIB (height doubled) followed by its 1-bit AND
mask. The file is written byte by byte here, so the output depends on nothing
but this script.

Usage: draw_icon.py [OUTPUT]   (default: Korvath.ico beside this folder)
"""
import struct
import sys
from pathlib import Path

from PIL import Image, ImageDraw

BLACK = (0, 0, 0)

# The 16-colour palette, in the order Windows' own 16-colour displays use.
PALETTE_16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (128, 128, 128),
    (192, 192, 192), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]


def palette_256():
    """The 16 colours above, a 6 x 6 x 6 colour cube and 24 further greys."""
    levels = [0, 51, 102, 153, 204, 255]
    cube = [(r, g, b) for r in levels for g in levels for b in levels]
    greys = [(v, v, v) for v in range(8, 248, 10)]
    colours = PALETTE_16 + cube + greys
    assert len(colours) == 256
    return colours


# ---------------------------------------------------------------------------
# The generic application picture: a small window with a title bar, its
# buttons, a menu line and a page of text lines, casting a shadow.

def application_picture(size, colours):
    """Returns (RGB image, transparency mask) of the application window.

    `colours` maps the roles frame, title, title_text, client, text, shadow,
    accent to RGB values from the image's palette.
    """
    image = Image.new("RGB", (size, size), BLACK)
    mask = Image.new("1", (size, size), 1)
    draw = ImageDraw.Draw(image)
    draw_mask = ImageDraw.Draw(mask)
    unit = max(1, size // 16)
    left, top = unit, 2 * unit
    right, bottom = size - 2 * unit - 1, size - 2 * unit - 1

    def fill(box, colour):
        draw.rectangle(box, fill=colour)
        draw_mask.rectangle(box, fill=0)

    fill((left + unit, top + unit, right + unit, bottom + unit), colours["shadow"])
    fill((left, top, right, bottom), colours["frame"])
    title_bottom = top + 3 * unit
    fill((left + 1, top + 1, right - 1, title_bottom), colours["title"])
    fill((left + 1, title_bottom + 1, right - 1, bottom - 1), colours["client"])
    button = max(1, unit)
    for index in range(3 if size > 16 else 1):
        x = right - 1 - unit - index * (button + unit)
        fill((x - button + 1, top + unit, x, title_bottom - unit + 1 if size > 16 else top + 2),
             colours["title_text"])
    if size > 16:
        fill((left + unit + 1, top + unit, left + 4 * unit, title_bottom - unit + 1),
             colours["title_text"])
    lines_top = title_bottom + 2 * unit
    line_step = 2 * unit
    y = lines_top
    row = 0
    while y + unit - 1 <= bottom - 2 * unit:
        length = (right - left - 4 * unit) * (3, 4, 2, 4, 3)[row % 5] // 4
        colour = colours["accent"] if row == 0 else colours["text"]
        fill((left + 2 * unit, y, left + 2 * unit + length, y + unit - 1), colour)
        y += line_step
        row += 1
    return image, mask


COLOURS_16 = {
    "frame": (0, 0, 0), "title": (0, 0, 128), "title_text": (255, 255, 255),
    "client": (255, 255, 255), "text": (128, 128, 128), "shadow": (128, 128, 128),
    "accent": (0, 128, 128),
}
COLOURS_256 = {
    "frame": (0, 0, 51), "title": (0, 51, 153), "title_text": (255, 255, 255),
    "client": (255, 255, 255), "text": (153, 153, 153), "shadow": (108, 108, 108),
    "accent": (204, 102, 0),
}


# ---------------------------------------------------------------------------
# The tool's 48-pixel picture: the letters ANG and a pipe run with two joints,
# black on a flat ground.

SERIF_12 = {  # typewriter-like, with slab serifs
    "A": ["....###....",
          ".....##....",
          ".....##....",
          "....#.##...",
          "....#.##...",
          "...#...##..",
          "...#...##..",
          "..#######..",
          "..#.....##.",
          ".#......##.",
          ".#......##.",
          "####...####"],
    "N": ["###....####",
          ".##......#.",
          ".###.....#.",
          ".#.##....#.",
          ".#.##....#.",
          ".#..##...#.",
          ".#...##..#.",
          ".#...##..#.",
          ".#....##.#.",
          ".#.....###.",
          ".#......##.",
          "###......#."],
    "G": ["...####.#.",
          "..##...##.",
          ".##.....#.",
          ".##.......",
          "##........",
          "##........",
          "##...#####",
          "##.....##.",
          ".##....##.",
          ".##....##.",
          "..##..##..",
          "...####..."],
}

# The 32- and 16-pixel pictures, placed pixel by pixel so that they read at their size in a
# title bar or a taskbar: a pipe run that an elbow turns by 45 degrees, the turn marked by an
# arc from the first run's line (dotted) to the second run, on a blue ground.
PIXEL_COLOURS = {
    ".": (46, 104, 178),    # ground
    "k": (22, 32, 48),      # the pipe's outline
    "h": (226, 234, 244),   # its lit side
    "s": (156, 176, 198),   # its body
    "d": (92, 112, 138),    # its shaded side
    "o": (255, 140, 26),    # the angle's arc
    "-": (150, 186, 226),   # the first run's line, continued
}

BENT_PIPE_32 = [
    ".............................khh",
    "............................khhs",
    "...........................khhss",
    "..........................khhsss",
    ".........................khhssss",
    "........................khhssssd",
    ".......................khhssssdd",
    "......................khhssssddk",
    ".....................khhssssddk.",
    "....................khhssssddk..",
    "...................khhssssddk...",
    "..................khhssssddk....",
    ".................khhssssddk.....",
    "................khhssssddk......",
    "...............khhssssddk.......",
    "..............khhssssddk........",
    ".............khhssssddko........",
    "............khhssssddk.oo.......",
    "...........khhssssddk..oo.......",
    "..........khhssssddk....oo......",
    "kkkkkkkkkkhhssssddk.....oo......",
    "hhhhhhhhhhhssssddk.......oo.....",
    "hhhhhhhhhhssssddk........oo.....",
    "sssssssssssssddk.........oo.....",
    "ssssssssssssddk..--..--..oo.....",
    "sssssssssssddk...--..--..oo.....",
    "ssssssssssddk...................",
    "dddddddddddk....................",
    "ddddddddddk.....................",
    "kkkkkkkkkk......................",
    "................................",
    "................................",
]

BENT_PIPE_16 = [
    ".............khs",
    "............khss",
    "...........khssd",
    "..........khssdk",
    ".........khssdk.",
    "........khssdk..",
    ".......khssdk...",
    "......khssdk.oo.",
    ".....khssdk..oo.",
    "kkkkkhssdk....oo",
    "hhhhhssdk.....oo",
    "ssssssdk.-.-..oo",
    "sssssdk.........",
    "dddddk..........",
    "kkkkk...........",
    "................",
]

PIXEL_PICTURES = {32: BENT_PIPE_32, 16: BENT_PIPE_16}


def stamp(draw, left, top, rows):
    for dy, row in enumerate(rows):
        for dx, cell in enumerate(row):
            if cell == "#":
                draw.point((left + dx, top + dy), fill=0)


def tool_picture_48(draw):
    for letter, left in zip("ANG", (3, 15, 27)):
        stamp(draw, left, 13, SERIF_12[letter])
    draw.line([(0, 47), (22, 37)], fill=0, width=2)
    draw.rectangle((21, 35, 24, 37), fill=0)
    draw.line([(24, 36), (31, 33)], fill=0, width=2)
    draw.line([(31, 33), (41, 22)], fill=0, width=2)
    draw.rectangle((38, 19, 43, 24), fill=0)
    draw.line([(41, 22), (45, 2)], fill=0, width=2)


def tool_picture(size):
    """Returns (RGB image, all-zero mask) of the tool's picture."""
    if size in PIXEL_PICTURES:
        rows = PIXEL_PICTURES[size]
        image = Image.new("RGB", (size, size))
        image.putdata([PIXEL_COLOURS[cell] for row in rows for cell in row])
        return image, Image.new("1", (size, size), 0)
    ground = (192, 192, 192)
    ink = Image.new("L", (size, size), 255)
    tool_picture_48(ImageDraw.Draw(ink))
    image = Image.new("RGB", (size, size), ground)
    image.putdata([BLACK if value == 0 else ground for value in ink.getdata()])
    return image, Image.new("1", (size, size), 0)


# ---------------------------------------------------------------------------
# Writing the file.

def row_bytes(bits):
    """Bytes of one DIB row of `bits` bits, padded to a 4-byte boundary."""
    return (bits + 31) // 32 * 4


def pack_indices(image, palette, bpp):
    index_of = {colour: index for index, colour in enumerate(palette)}
    width, height = image.size
    pixels = image.load()
    out = bytearray()
    for y in reversed(range(height)):
        row = bytearray(row_bytes(width * bpp))
        for x in range(width):
            index = index_of[pixels[x, y]]
            if bpp == 4:
                row[x // 2] |= index << (4 if x % 2 == 0 else 0)
            else:
                row[x] = index
        out += row
    return bytes(out)


def pack_true_colour(image):
    width, height = image.size
    pixels = image.load()
    out = bytearray()
    for y in reversed(range(height)):
        row = bytearray(row_bytes(width * 24))
        for x in range(width):
            r, g, b = pixels[x, y]
            row[3 * x:3 * x + 3] = bytes((b, g, r))
        out += row
    return bytes(out)


def pack_mask(mask):
    width, height = mask.size
    pixels = mask.load()
    out = bytearray()
    for y in reversed(range(height)):
        row = bytearray(row_bytes(width))
        for x in range(width):
            if pixels[x, y]:
                row[x // 8] |= 0x80 >> (x % 8)
        out += row
    return bytes(out)


def dib(image, mask, bpp, palette):
    size = image.size[0]
    colours = pack_true_colour(image) if bpp == 24 else pack_indices(image, palette, bpp)
    and_mask = pack_mask(mask)
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, bpp, 0,
                         len(colours) + len(and_mask), 0, 0, 0, 0)
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    return header + table + colours + and_mask


def images():
    """Yields (size, bpp, DIB bytes) in directory order."""
    for bpp, palette, colours in ((4, PALETTE_16, COLOURS_16), (8, palette_256(), COLOURS_256)):
        for size in (48, 32, 16):
            image, mask = application_picture(size, colours)
            yield size, bpp, dib(image, mask, bpp, palette)
    for size in (48, 32, 16):
        image, mask = tool_picture(size)
        yield size, 24, dib(image, mask, 24, [])


def icon_file():
    entries = list(images())
    directory = struct.pack("<HHH", 0, 1, len(entries))
    offset = len(directory) + 16 * len(entries)
    data = b""
    for size, bpp, image in entries:
        colour_count = 16 if bpp == 4 else 0
        directory += struct.pack("<BBBBHHII", size, size, colour_count, 0, 1, bpp,
                                 len(image), offset + len(data))
        data += image
    return directory + data


def main():
    default = Path(__file__).resolve().parent.parent / "Korvath.ico"
    output = Path(sys.argv[1]) if len(sys.argv) > 1 else default
    output.write_bytes(icon_file())


if __name__ == "__main__":
    main()
