#!/usr/bin/python3
"""Checks that the drawing scripts in res/art reproduce the committed artwork, and that
no label of the diagram's sketch lies on its lines.

Usage: check_artwork.py PATH/TO/res [unittest options]
"""
import importlib.util
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

from PIL import Image, ImageChops

RES = None

# A pixel darker than this is ink (the text and the line art are anti-aliased greys).
INK = 160

# Columns: drawing script, the file it draws.
ARTWORK = [
    ("draw_input_example.py", "input_example.bmp"),
    ("draw_icon.py", "Korvath.ico"),
]


class ArtworkTest(unittest.TestCase):
    def test_scripts_reproduce_the_committed_files(self):
        for script, artwork in ARTWORK:
            with self.subTest(script=script), tempfile.TemporaryDirectory() as folder:
                drawn = Path(folder) / artwork
                subprocess.run([sys.executable, str(RES / "art" / script), str(drawn)], check=True)
                committed = (RES / artwork).read_bytes()
                fresh = drawn.read_bytes()
                first_difference = next(
                    (i for i, (a, b) in enumerate(zip(committed, fresh)) if a != b),
                    min(len(committed), len(fresh)))
                self.assertTrue(fresh == committed,
                                f"{script} draws {len(fresh)} bytes, {artwork} holds "
                                f"{len(committed)}; first difference at byte {first_difference}. "
                                f"Run res/art/{script} and commit the result.")


def load_script(name):
    spec = importlib.util.spec_from_file_location(name, RES / "art" / f"{name}.py")
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


class DiagramLabelTest(unittest.TestCase):
    def test_labels_leave_the_lines_clear(self):
        diagram = load_script("draw_input_example")
        canvas = diagram.Canvas()
        labels, thetas = diagram.draw_drawing(canvas)
        lines = canvas.reduced()
        line_ink = lines.point(lambda value: 255 if value < INK else 0)
        for text_picture, centre, degrees in diagram.label_placements(labels, thetas):
            with self.subTest(centre=centre):
                label = Image.new("L", lines.size, 255)
                diagram.place(label, text_picture, centre, degrees)
                label_ink = label.point(lambda value: 255 if value < INK else 0)
                shared = ImageChops.multiply(label_ink, line_ink)
                touching = sum(1 for value in shared.getdata() if value)
                self.assertEqual(touching, 0,
                                 f"the label centred on {centre}, turned {degrees:.1f} degrees, "
                                 f"inks {touching} pixels of the lines, first in the box "
                                 f"{shared.getbbox()}; expected none")


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    RES = Path(sys.argv.pop(1))
    unittest.main(verbosity=2)
