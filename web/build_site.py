#!/usr/bin/python3
"""Puts the web page together in one folder, ready to be served as it stands.

- the page's own files from web/site. With esbuild's path given (web/package.json pins it;
  scripts/web-deps.sh installs it), page.js and page.css (the angle) and sections.js and
  sections.css (the sections under it, loaded once the angle is ready) are each bundled with
  what they import into one minified file, and the parts are left out: one request and one
  service worker revalidation (some 600 bytes of headers each) per file. Without
  it, every file is copied, scripts and style sheets without their comment lines,
  indentation and blank lines (the only text in them that spans lines is markup, where
  indentation means nothing), and the page loads the parts one by one;
- index.html without its line indentation, the manifest without its white space;
- the calculation module, gzipped (korvath.wasm.gz: half its bytes; the page unpacks it with
  the browser's DecompressionStream, whatever the server sends);
- the diagram from res/input_example.bmp as a lossless WebP (the same pixels; a third lighter
  than the 8-bit grey PNG);
- the icons from res/Korvath.ico's true-colour images: icon-32.png as it is, icon-192.png
  and icon-512.png enlarged by whole pixels (nearest neighbour) from the 48-pixel image,
  the 512 one centred on a transparent square; each kept as an indexed-colour PNG (they
  have a handful of colours: the same pixels in a third of the bytes);
- sw.js with the list of every file and a hash of their contents as the cache's version,
  minified by esbuild when its path is given.

Usage: build_site.py SITE_SOURCES RES_FOLDER MODULE OUTPUT_FOLDER [ESBUILD]
"""
import gzip
import hashlib
import json
import re
import shutil
import subprocess
import sys
from pathlib import Path

from PIL import Image

PAGE_FILES = ["index.html", "manifest.webmanifest", "page.js", "page.css", "sections.js", "sections.css"]
# What the page's and the sections' scripts and style sheets import: bundled into them by
# esbuild, else copied beside them.
PAGE_PARTS = ["app.js", "korvath.js", "cut.js", "line.js", "pcf.js", "pcf-module.js", "style.css", "cut.css",
              "line.css", "pcf.css"]
ENLARGED_ICONS = [192, 512]


def page_file(source, target, esbuild):
    if esbuild and source.suffix in (".css", ".js"):
        # Korean text stays UTF-8 (3 bytes a letter) rather than \uXXXX escapes (6).
        # sections.js stays a file of its own, which the page imports once the angle is ready.
        subprocess.run([str(esbuild), str(source), "--bundle", "--format=esm", "--minify", "--charset=utf8",
                        "--external:./sections.js", "--log-level=warning", f"--outfile={target}"], check=True)
        return
    text = source.read_text(encoding="utf-8")
    if source.suffix == ".webmanifest":
        text = json.dumps(json.loads(text), ensure_ascii=False, separators=(",", ":"))
    if source.suffix == ".html":
        text = "".join(line.lstrip() + "\n" for line in text.splitlines())
    if source.suffix == ".css":
        text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
    if source.suffix in (".css", ".js"):
        lines = (line.strip() for line in text.splitlines())
        text = "".join(line + "\n" for line in lines if line and not line.startswith("//"))
    target.write_text(text, encoding="utf-8")


def module_gz(module, target):
    """The module gzipped, with no name or time in the header: the same bytes for the same module."""
    with open(target, "wb") as raw, gzip.GzipFile(filename="", mode="wb", compresslevel=9, fileobj=raw, mtime=0) as packed:
        packed.write(module.read_bytes())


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
    save_png(icon_image(ico, 32), out / "icon-32.png")
    largest = icon_image(ico, 48)
    for size in ENLARGED_ICONS:
        factor = size // largest.width
        enlarged = largest.resize((largest.width * factor, largest.height * factor), Image.NEAREST)
        square = Image.new("RGBA", (size, size), (0, 0, 0, 0))
        offset = (size - enlarged.width) // 2
        square.paste(enlarged, (offset, offset))
        save_png(square, out / f"icon-{size}.png")


def save_png(image, path):
    """`image` as a PNG with a palette when that holds its colours exactly, else as it is."""
    colours = image.getcolors(256)
    if colours:
        indexed = image.quantize(colors=len(colours), method=Image.Quantize.FASTOCTREE)
        if list(indexed.convert(image.mode).getdata()) == list(image.getdata()):
            image = indexed
    image.save(path, optimize=True)


def service_worker(sources, out, esbuild):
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
    if esbuild:
        subprocess.run([str(esbuild), str(out / "sw.js"), "--minify", "--charset=utf8", "--log-level=warning",
                        "--allow-overwrite", f"--outfile={out / 'sw.js'}"], check=True)


def main(sources, res, module, out, esbuild=None):
    if out.exists():
        shutil.rmtree(out)
    out.mkdir(parents=True)
    for name in PAGE_FILES + ([] if esbuild else PAGE_PARTS):
        page_file(sources / name, out / name, esbuild)
    module_gz(module, out / "korvath.wasm.gz")
    diagram(res, out)
    icons(res, out)
    service_worker(sources, out, esbuild)


if __name__ == "__main__":
    if len(sys.argv) not in (5, 6):
        sys.exit(__doc__)
    main(*(Path(arg) for arg in sys.argv[1:]))
