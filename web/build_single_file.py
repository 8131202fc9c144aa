#!/usr/bin/python3
"""Makes Korvath.html: the built page (build_site.py's folder) as one file that works opened
from disk (file://), where a browser fetches nothing and runs no service worker.

- index.html as built, with
  - the style sheets inline (page.css and sections.css as built, in that order; the <style>
    marked data-sections-inline, so that the sections do not ask for theirs);
  - the script inline: page.js bundled again by esbuild with single_file_globals.js
    injected, whose fetch answers the module from the file itself and whose navigator offers
    no service worker; the page's sources stay those of the hosted page;
  - the module as base64 in a data block (#korvath-module), which the browser never runs,
    gzipped as the site stores it;
  - the diagram and the icon as data: URLs; the manifest, the home-screen icon and the
    module's preload left out (what only a server makes work);
  - a content security policy for the one file: no address at all, the inline script and
    style allowed by their SHA-256 hashes, pictures from data: URLs, the module instantiated
    from bytes ('wasm-unsafe-eval').
- Nothing in it depends on the time or the folder: the same inputs give the same bytes.

Usage: build_single_file.py SITE_SOURCES SITE_FOLDER GLOBALS ESBUILD OUTPUT
"""
import base64
import hashlib
import subprocess
import sys
from pathlib import Path

CSP = ("default-src 'none'; script-src '{script}' 'wasm-unsafe-eval'; style-src '{style}'; img-src data:; "
       "object-src 'none'; base-uri 'none'; form-action 'none'")


def bundled_script(sources, globals_file, esbuild):
    """page.js and what it imports as one minified module, with the file's fetch and navigator."""
    run = subprocess.run([str(esbuild), str(sources / "page.js"), "--bundle", "--format=esm", "--minify",
                          "--charset=utf8", "--log-level=warning", f"--inject:{globals_file}"],
                         check=True, stdout=subprocess.PIPE)
    return run.stdout.decode("utf-8").rstrip("\n")


def data_url(path, media_type):
    return f"data:{media_type};base64,{base64.b64encode(path.read_bytes()).decode('ascii')}"


def source_hash(text):
    return "sha256-" + base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode("ascii")


def replaced(html, old, new, times):
    """`html` with `old`, found `times` times, replaced; markup that moved on fails the build."""
    count = html.count(old)
    if count != times:
        sys.exit(f"build_single_file: index.html holds {old!r} {count} times, not {times}")
    return html.replace(old, new)


def inline_text(text, tag):
    """`text` made safe to stand between <tag> and </tag>."""
    if f"</{tag}" in text.lower():
        sys.exit(f"build_single_file: the inline {tag} holds </{tag}")
    return text


def single_file(sources, site, globals_file, esbuild):
    html = (site / "index.html").read_text(encoding="utf-8")
    script = inline_text(bundled_script(sources, globals_file, esbuild), "script")
    style = inline_text("\n".join((site / name).read_text(encoding="utf-8").rstrip("\n")
                                   for name in ("page.css", "sections.css")), "style")
    module = base64.b64encode((site / "korvath.wasm.gz").read_bytes()).decode("ascii")
    csp = CSP.format(script=source_hash(script), style=source_hash(style))
    # The diagram stands twice: the page's picture and its enlargement.
    for old, new, times in [
        ("default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; object-src 'none'; base-uri 'none'", csp, 1),
        ('<link rel="manifest" href="manifest.webmanifest">\n', "", 1),
        ('href="icon-32.png"', f'href="{data_url(site / "icon-32.png", "image/png")}"', 1),
        ('<link rel="apple-touch-icon" href="icon-192.png">\n', "", 1),
        ('<link rel="stylesheet" href="page.css">', f"<style data-sections-inline>{style}</style>", 1),
        ('<link rel="preload" href="korvath.wasm.gz" as="fetch" crossorigin>\n', "", 1),
        ('<script type="module" src="page.js"></script>', f'<script type="module">{script}</script>', 1),
        ('src="diagram.webp"', f'src="{data_url(site / "diagram.webp", "image/webp")}"', 2),
        ("</body>", f'<script id="korvath-module" type="application/wasm;base64">{module}</script>\n</body>', 1),
    ]:
        html = replaced(html, old, new, times)
    return html


def main(sources, site, globals_file, esbuild, output):
    output.write_text(single_file(sources, site, globals_file, esbuild), encoding="utf-8")


if __name__ == "__main__":
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    main(*(Path(arg) for arg in sys.argv[1:]))
