#!/usr/bin/python3
"""Draws the input-example diagram res/input_example.bmp (492 x 257, greys only).

Usage: draw_input_example.py [OUTPUT]   (default: input_example.bmp beside this folder)
"""
import struct
import sys
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

WIDTH, HEIGHT = 492, 257
NANUM = "/usr/share/fonts/truetype/nanum/"
REGULAR = ImageFont.truetype(NANUM + "NanumGothic.ttf", 12)
BOLD = ImageFont.truetype(NANUM + "NanumGothicBold.ttf", 12)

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


def draw_text_column(draw):
    draw.text((10, 5), "입력 예", font=REGULAR, fill=0)
    draw.text((10, 35), "아래와 같이 Line을 Vector로 보고 그 길이를", font=REGULAR, fill=0)
    draw.text((10, 50), "입력하면 그 사이 각이 계산됩니다.", font=REGULAR, fill=0)
    for top, lines in EXAMPLES:
        for index, line in enumerate(lines):
            draw.text((29, top + 15 * index), line, font=REGULAR, fill=0)


def bmp_file(image):
    """A 24-bit, bottom-up, uncompressed BMP with a 40-byte information header."""
    width, height = image.size
    stride = (width * 3 + 3) // 4 * 4
    pixels = bytearray()
    raw = image.tobytes()
    for y in reversed(range(height)):
        row = bytearray(stride)
        for x in range(width):
            row[3 * x:3 * x + 3] = bytes((raw[y * width + x],)) * 3
        pixels += row
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 0, 0, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    return header + info + bytes(pixels)


def main():
    default = Path(__file__).resolve().parent.parent / "input_example.bmp"
    output = Path(sys.argv[1]) if len(sys.argv) > 1 else default
    image = Image.new("L", (WIDTH, HEIGHT), 255)
    draw_text_column(ImageDraw.Draw(image))
    output.write_bytes(bmp_file(image))


if __name__ == "__main__":
    main()
