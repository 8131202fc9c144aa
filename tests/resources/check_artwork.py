#!/usr/bin/python3
"""Checks that the drawing scripts in res/art reproduce the committed artwork.

Usage: check_artwork.py PATH/TO/res [unittest options]
"""
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

RES = None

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


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    RES = Path(sys.argv.pop(1))
    unittest.main(verbosity=2)
