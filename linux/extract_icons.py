"""Writes the images of Korvath.ico as PNG files for the hicolor icon theme.

extract_icons.py ICO OUTDIR: OUTDIR/<n>x<n>/apps/korvath.png for n = 16, 32, 48, each the
icon's own image of that size (its richest colour depth), not a scaled one.
"""
import sys
from pathlib import Path

from PIL import Image

SIZES = (16, 32, 48)


def main(ico_path, out_dir):
    with Image.open(ico_path) as ico:
        for size in SIZES:
            if (size, size) not in ico.ico.sizes():
                sys.exit(f"{ico_path} has no {size}x{size} image")
            target = Path(out_dir) / f"{size}x{size}" / "apps" / "korvath.png"
            target.parent.mkdir(parents=True, exist_ok=True)
            ico.ico.getimage((size, size)).convert("RGBA").save(target, optimize=False)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: extract_icons.py ICO OUTDIR")
    main(sys.argv[1], sys.argv[2])
