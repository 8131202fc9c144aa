#!/usr/bin/python3
"""Puts the web page together in one folder, ready to be served as it stands.

- the page's own files from web/site, copied; scripts and style sheets minified by esbuild
  (web/package.json pins it; scripts/web-deps.sh installs it) when its path is given, else
  without their comment lines, indentation and blank lines (the only text in them that spans
  lines is markup, where indentation means nothing);
- the calculation module, copied;
- the diagram from res/input_example.bmp as a lossless WebP (the same pixels; a third lighter
  than the 8-bit grey PNG);
- the icons from res/Korvath.ico's true-colour images: icon-32.png as it is, icon-192.png
  and icon-512.png enlarged by whole pixels (nearest neighbour) from the 48-pixel image,
  the 512 one centred on a transparent square;
- sw.js with the list of every file and a hash of their contents as the cache's version.

Usage: build_site.py SITE_SOURCES RES_FOLDER MODULE OUTPUT_FOLDER [ESBUILD]
"""
import hashlib
import json
import re
import shutil
import subprocess
import sys
from pathlib import Path

from PIL import Image

PAGE_FILES = ["index.html", "style.css", "app.js", "korvath.js", "manifest.webmanifest", "cut.js", "cut.css",
              "pcf.js", "pcf-module.js", "pcf.css"]
ENLARGED_ICONS = [192, 512]


def page_file(source, target, esbuild):
    if esbuild and source.suffix in (".css", ".js"):
        # Korean text stays UTF-8 (3 bytes a letter) rather than \uXXXX escapes (6).
        subprocess.run([str(esbuild), str(source), "--minify", "--charset=utf8", "--log-level=warning",
                        f"--outfile={target}"], check=True)
        return
    text = source.read_text(encoding="utf-8")
    if source.suffix == ".css":
        text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
    if source.suffix in (".css", ".js"):
        lines = (line.strip() for line in text.splitlines())
        text = "".join(line + "\n" for line in lines if line and not line.startswith("//"))
    target.write_text(text, encoding="utf-8")


def diagram(res, out):
    Image.open(res / "input_example.bmp").convert("L").save(out / "diagram.webp", lossless=True, quality=100,
                                                             method=6)


def icon_image(ico, size):
    """The image of `size` pixels with the most bits per pixel, as RGBA."""
    entries = [_field(entry, "width") == size for entry in ico.ico.entry]
    best = max((i for i, fits in enumerate(entries) if fits),
               key=lambda i: _field(ico.ico.entry[i], "bpp"))
    return ico.ico.frame(best).convert("RGBA")


def _field(entry, name):
    """A field of an icon directory entry (a dict in older Pillow, an object in newer)."""
    return entry[name] if isinstance(entry, dict) else getattr(entry, name)


def icons(res, out):
    ico = Image.open(res / "Korvath.ico")
    icon_image(ico, 32).save(out / "icon-32.png", optimize=True)
    largest = icon_image(ico, 48)
    for size in ENLARGED_ICONS:
        factor = size // largest.width
        enlarged = largest.resize((largest.width * factor, largest.height * factor), Image.NEAREST)
        square = Image.new("RGBA", (size, size), (0, 0, 0, 0))
        offset = (size - enlarged.width) // 2
        square.paste(enlarged, (offset, offset))
        square.save(out / f"icon-{size}.png", optimize=True)


def service_worker(sources, out):
    files = sorted(path.name for path in out.iterdir() if path.name != "sw.js")
    version = hashlib.sha256()
    for name in files:
        version.update(name.encode() + b"\0" + (out / name).read_bytes())
    # "./" is the address the page is opened by; index.html, the same file by name, is answered
    # from it rather than fetched and kept a second time.
    listed = ["./"] + [name for name in files if name != "index.html"]
    text = (sources / "sw.js").read_text(encoding="utf-8")
    text = text.replace("@VERSION@", version.hexdigest()[:16]).replace("@FILES@", json.dumps(listed))
    (out / "sw.js").write_text(text, encoding="utf-8")


def main(sources, res, module, out, esbuild=None):
    if out.exists():
        shutil.rmtree(out)
    out.mkdir(parents=True)
    for name in PAGE_FILES:
        page_file(sources / name, out / name, esbuild)
    shutil.copyfile(module, out / "korvath.wasm")
    diagram(res, out)
    icons(res, out)
    service_worker(sources, out)


if __name__ == "__main__":
    if len(sys.argv) not in (5, 6):
        sys.exit(__doc__)
    main(*(Path(arg) for arg in sys.argv[1:]))
