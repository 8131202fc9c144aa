#!/usr/bin/python3
"""Inspects the resources compiled into Korvath.exe.

Usage: inspect_resources.py PATH/TO/Korvath.exe [unittest options]

Reads the executable with pefile and checks the resource set, both dialog
templates, the string table, the version block, the manifest, the diagram
bitmap and the icon against the literal values below.
"""
import struct
import sys
import unittest

import pefile

EXE_PATH = None

RT_BITMAP, RT_ICON, RT_DIALOG, RT_STRING, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 2, 3, 5, 6, 14, 16, 24
KOREAN, ENGLISH_US = 1042, 1033
BUTTON, EDIT, STATIC = 0x0080, 0x0081, 0x0082  # class atoms in dialog templates

# Every resource of the executable: (type, identifier, language).
RESOURCE_SET = [
    (RT_BITMAP, 129, KOREAN),
    (RT_ICON, 1, KOREAN), (RT_ICON, 2, KOREAN), (RT_ICON, 3, KOREAN),
    (RT_ICON, 4, KOREAN), (RT_ICON, 5, KOREAN), (RT_ICON, 6, KOREAN),
    (RT_ICON, 7, KOREAN), (RT_ICON, 8, KOREAN), (RT_ICON, 9, KOREAN),
    (RT_DIALOG, 100, KOREAN),
    (RT_DIALOG, 102, KOREAN),
    (RT_STRING, 7, KOREAN),
    (RT_STRING, 3857, KOREAN),   # the framework's "Failed to launch help."
    (RT_GROUP_ICON, 128, KOREAN),
    (RT_VERSION, 1, KOREAN),
    (RT_MANIFEST, 1, ENGLISH_US),
]

# Dialog headers. Columns: help id, ext style, style, x, y, cx, cy, menu ("" = none),
# class ("" = the system dialog class), caption, (point size, weight, italic, charset, face).
DIALOGS = {
    100: (0, 0x00000000, 0x80C800C0, 0, 0, 235, 55, "", "", "Korvath 정보",
          (9, 0, 0, 1, "MS 셸 대화 상자")),
    102: (0, 0x00040000, 0x90C800C0, 0, 0, 233, 273, "", "", "Trim Elbow Angle Calculation",
          (12, 400, 0, 0, "돋움")),
}

# Controls in template order. Columns: class, id, text (int = resource number),
# x, y, cx, cy, style. Every control has help id 0, ext style 0 and no creation data.
CONTROLS = {
    100: [
        (STATIC, -1, 128, 11, 17, 20, 20, 0x50000003),
        (STATIC, -1, "Korvath 버전 1.0", 40, 10, 119, 8, 0x50020080),
        (STATIC, -1, "Copyright (C) 2026", 40, 25, 119, 8, 0x50020000),
        (BUTTON, 1, "확인", 178, 7, 50, 16, 0x50030001),
    ],
    102: [
        (BUTTON, 1, "Exit", 90, 247, 50, 16, 0x50010001),
        (STATIC, 1000, 129, 7, 7, 219, 129, 0x5000000E),
        (BUTTON, -1, "백터1 (임의점에서 벡터2의 시점으로 가는 벡터)", 7, 149, 219, 28, 0x50000007),
        (BUTTON, -1, "백터2 (벡터1의 종점에서 임의점으로 가는 벡터)", 7, 184, 219, 28, 0x50000007),
        (STATIC, -1, "X1 =", 23, 163, 17, 8, 0x50020000),
        (STATIC, -1, "Y1 =", 92, 163, 17, 8, 0x50020000),
        (STATIC, -1, "Z1 =", 160, 163, 17, 8, 0x50020000),
        (EDIT, 1001, "", 42, 161, 30, 13, 0x50810080),
        (EDIT, 1002, "", 111, 161, 30, 13, 0x50810080),
        (EDIT, 1003, "", 178, 161, 30, 13, 0x50810080),
        (STATIC, -1, "X2 =", 23, 197, 17, 8, 0x50020000),
        (STATIC, -1, "Y2 =", 92, 197, 17, 8, 0x50020000),
        (STATIC, -1, "Z2 =", 160, 197, 17, 8, 0x50020000),
        (EDIT, 1004, "", 42, 195, 30, 13, 0x50810080),
        (EDIT, 1005, "", 111, 195, 30, 13, 0x50810080),
        (EDIT, 1006, "", 178, 195, 30, 13, 0x50810080),
        (BUTTON, 1007, "Angle Calculation", 28, 220, 67, 18, 0x50010000),
        (STATIC, -1, "Calc Angle =", 108, 226, 43, 11, 0x50020000),
        (EDIT, 1008, "", 153, 224, 52, 12, 0x50810080),
    ],
}

# String-table blocks: block -> {string id: text}; every other slot is empty.
STRINGS = {
    7: {101: "Korvath 정보(&A)..."},
    3857: {61703: "Failed to launch help."},
}

# The fixed part of the version block. Columns: field, value.
FIXED_FILE_INFO = [
    ("dwSignature", 0xFEEF04BD),
    ("dwStrucVersion", 0x00010000),
    ("dwFileVersionMS", 0x00010000),
    ("dwFileVersionLS", 0x00000001),
    ("dwProductVersionMS", 0x00010000),
    ("dwProductVersionLS", 0x00000001),
    ("dwFileFlagsMask", 0x3F),
    ("dwFileFlags", 0),
    ("dwFileOS", 0x4),
    ("dwFileType", 0x1),
    ("dwFileSubtype", 0),
    ("dwFileDateMS", 0),
    ("dwFileDateLS", 0),
]

VERSION_STRINGS = [
    ("CompanyName", "TODO: Quellmar (www.quellmar.example)"),
    ("FileDescription", "TODO: Trim Elbow Angle Calculation"),
    ("FileVersion", "1.0.0.1"),
    ("InternalName", "Korvath.exe"),
    ("LegalCopyright", "Copyright (C) 2026"),
    ("OriginalFilename", "Korvath.exe"),
    ("ProductName", "TODO: Trim Elbow 각도를 계산하는 S/W"),
    ("ProductVersion", "1.0.0.1"),
]

MANIFEST = (
    b'<assembly xmlns="urn:schemas-microsoft-com:asm.v1" manifestVersion="1.0">\r\n'
    b'  <dependency>\r\n'
    b'    <dependentAssembly>\r\n'
    b'      <assemblyIdentity type="win32" name="Microsoft.Windows.Common-Controls" '
    b'version="6.0.0.0" processorArchitecture="x86" publicKeyToken="6595b64144ccf1df" '
    b'language="*"></assemblyIdentity>\r\n'
    b'    </dependentAssembly>\r\n'
    b'  </dependency>\r\n'
    b'</assembly>'
)

# The bitmap's information header. Columns: field, value.
BITMAP_HEADER = [
    ("biSize", 40),
    ("biWidth", 492),
    ("biHeight", 257),          # positive: rows stored bottom-up
    ("biPlanes", 1),
    ("biBitCount", 24),
    ("biCompression", 0),       # BI_RGB
    ("biClrUsed", 0),
]

# The colours of the pixel-drawn 32- and 16-pixel true-colour images: ground, the pipe's
# outline, lit side, body and shaded side, the angle's arc, the first run's line.
PIXEL_GROUND = (46, 104, 178)
PIXEL_COLOURS = {PIXEL_GROUND, (22, 32, 48), (226, 234, 244), (156, 176, 198), (92, 112, 138),
                 (255, 140, 26), (150, 186, 226)}

# The icon group in directory order. Columns: width, height, colour count, planes,
# bits per pixel, icon id, true-colour ground (None for palette images), and the
# true-colour image's colours.
ICON_DIRECTORY = [
    (48, 48, 16, 1, 4, 1, None, None),
    (32, 32, 16, 1, 4, 2, None, None),
    (16, 16, 16, 1, 4, 3, None, None),
    (48, 48, 0, 1, 8, 4, None, None),
    (32, 32, 0, 1, 8, 5, None, None),
    (16, 16, 0, 1, 8, 6, None, None),
    (48, 48, 0, 1, 24, 7, (192, 192, 192), {(192, 192, 192), (0, 0, 0)}),
    (32, 32, 0, 1, 24, 8, PIXEL_GROUND, PIXEL_COLOURS),
    (16, 16, 0, 1, 24, 9, PIXEL_GROUND, PIXEL_COLOURS),
]


# ---------------------------------------------------------------------------
# Reading the executable.

def load_resources(path):
    """{(type, id, language): bytes} of every resource in the file."""
    pe = pefile.PE(path, fast_load=True)
    pe.parse_data_directories(
        directories=[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_RESOURCE"]])
    directory = getattr(pe, "DIRECTORY_ENTRY_RESOURCE", None)
    found = {}
    for kind in directory.entries if directory else []:
        for name in kind.directory.entries:
            for language in name.directory.entries:
                entry = language.data.struct
                key = (kind.id if kind.id is not None else str(kind.name),
                       name.id if name.id is not None else str(name.name), language.id)
                found[key] = pe.get_data(entry.OffsetToData, entry.Size)
    return found


class Reader:
    """Little-endian reads from a resource's bytes."""

    def __init__(self, data, offset=0):
        self.data, self.offset = data, offset

    def take(self, fmt):
        values = struct.unpack_from("<" + fmt, self.data, self.offset)
        self.offset += struct.calcsize("<" + fmt)
        return values if len(values) > 1 else values[0]

    def text(self):
        end = self.offset
        while self.data[end:end + 2] != b"\0\0":
            end += 2
        value = self.data[self.offset:end].decode("utf-16-le")
        self.offset = end + 2
        return value

    def text_or_number(self):
        """A string, or the number that follows a 0xFFFF marker."""
        if self.data[self.offset:self.offset + 2] == b"\xff\xff":
            self.offset += 2
            return self.take("H")
        return self.text()

    def align(self, boundary=4):
        self.offset = (self.offset + boundary - 1) // boundary * boundary


def parse_dialog(data):
    """(header tuple as in DIALOGS, [control tuples with help id and ext style])."""
    reader = Reader(data)
    version, signature = reader.take("HH")
    if (version, signature) != (1, 0xFFFF):
        raise AssertionError(f"not an extended dialog template: version {version}, "
                             f"signature {signature:#x}")
    help_id, ex_style, style, count = reader.take("IIIH")
    x, y, cx, cy = reader.take("hhhh")
    menu, window_class, caption = reader.text_or_number(), reader.text_or_number(), reader.text()
    font = None
    if style & 0x40:  # DS_SETFONT
        size, weight, italic, charset = reader.take("HHBB")
        font = (size, weight, italic, charset, reader.text())
    header = (help_id, ex_style, style, x, y, cx, cy, menu, window_class, caption, font)
    controls = []
    for _ in range(count):
        reader.align()
        item_help, item_ex_style, item_style = reader.take("III")
        ix, iy, icx, icy = reader.take("hhhh")
        item_id = reader.take("i")
        item_class, text = reader.text_or_number(), reader.text_or_number()
        extra = reader.take("H")
        reader.offset += extra
        controls.append(((item_class, item_id, text, ix, iy, icx, icy, item_style),
                         item_help, item_ex_style, extra))
    return header, controls, len(data) - reader.offset


def parse_string_block(block, data):
    """{string id: text} of the non-empty slots of a string-table block."""
    reader = Reader(data)
    strings = {}
    for slot in range(16):
        length = reader.take("H")
        text = data[reader.offset:reader.offset + 2 * length].decode("utf-16-le")
        reader.offset += 2 * length
        if length:
            strings[(block - 1) * 16 + slot] = text
    return strings


def parse_version_node(data, offset):
    """(key, value bytes, value type, children, end offset) of one version node."""
    length, value_length, value_type = struct.unpack_from("<HHH", data, offset)
    reader = Reader(data, offset + 6)
    key = reader.text()
    reader.align()
    value_bytes = value_length * 2 if value_type == 1 else value_length
    value = data[reader.offset:reader.offset + value_bytes]
    reader.offset += value_bytes
    reader.align()
    end = offset + length
    children = []
    while reader.offset < end:
        child = parse_version_node(data, reader.offset)
        children.append(child)
        reader.offset = child[4]
        reader.align()
    return key, value, value_type, children, end


def icon_image(data):
    """(header fields, colour rows as RGB tuples, AND mask bits) of one RT_ICON DIB."""
    (size, width, height, planes, bits, compression, _, _, _, used, _) = struct.unpack_from(
        "<IiiHHIIiiII", data, 0)
    colours = used or (1 << bits if bits <= 8 else 0)
    palette = [(data[size + 4 * i + 2], data[size + 4 * i + 1], data[size + 4 * i])
               for i in range(colours)]
    side = width
    stride = (side * bits + 31) // 32 * 4
    pixels_at = size + 4 * colours
    mask_stride = (side + 31) // 32 * 4
    mask_at = pixels_at + stride * side
    pixels, mask = [], []
    for row in range(side):
        line = data[pixels_at + row * stride:pixels_at + (row + 1) * stride]
        mask_line = data[mask_at + row * mask_stride:mask_at + (row + 1) * mask_stride]
        for x in range(side):
            if bits == 24:
                pixels.append((line[3 * x + 2], line[3 * x + 1], line[3 * x]))
            elif bits == 8:
                pixels.append(palette[line[x]])
            else:
                pixels.append(palette[(line[x // 2] >> (4 if x % 2 == 0 else 0)) & 15])
            mask.append((mask_line[x // 8] >> (7 - x % 8)) & 1)
    header = {"biSize": size, "biWidth": width, "biHeight": height, "biPlanes": planes,
              "biBitCount": bits, "biCompression": compression,
              "expected length": mask_at + mask_stride * side}
    return header, pixels, mask


# ---------------------------------------------------------------------------
# The checks.

class ResourceTest(unittest.TestCase):
    loaded = None

    @property
    def resources(self):
        if ResourceTest.loaded is None:
            ResourceTest.loaded = load_resources(EXE_PATH)
        return ResourceTest.loaded

    def resource(self, kind, identifier, language=KOREAN):
        key = (kind, identifier, language)
        self.assertIn(key, self.resources, f"resource {key} missing")
        return self.resources[key]


class ResourceSetTest(ResourceTest):
    def test_every_row_present_with_its_language(self):
        for row in RESOURCE_SET:
            with self.subTest(resource=row):
                self.assertIn(row, self.resources,
                              f"resource (type, id, language) {row} missing; present: "
                              f"{sorted(k for k in self.resources if k[:2] == row[:2])}")

    def test_no_other_resource(self):
        extra = sorted(set(self.resources) - set(RESOURCE_SET), key=str)
        self.assertEqual(extra, [], f"resources beyond the expected set: {extra}")


class DialogTest(ResourceTest):
    HEADER_FIELDS = ("help id", "ext style", "style", "x", "y", "cx", "cy", "menu", "class",
                     "caption", "font")

    def test_headers(self):
        for dialog, expected in DIALOGS.items():
            header, _, _ = parse_dialog(self.resource(RT_DIALOG, dialog))
            for field, actual, wanted in zip(self.HEADER_FIELDS, header, expected):
                with self.subTest(dialog=dialog, field=field):
                    self.assertEqual(actual, wanted,
                                     f"dialog {dialog} {field}: got {actual!r}, "
                                     f"expected {wanted!r}")

    def test_controls(self):
        fields = ("class", "id", "text", "x", "y", "cx", "cy", "style")
        for dialog, expected_controls in CONTROLS.items():
            _, controls, _ = parse_dialog(self.resource(RT_DIALOG, dialog))
            self.assertEqual(len(controls), len(expected_controls),
                             f"dialog {dialog}: {len(controls)} controls, expected "
                             f"{len(expected_controls)}")
            for index, ((actual, help_id, ex_style, extra), wanted) in enumerate(
                    zip(controls, expected_controls), start=1):
                for field, got, want in zip(fields + ("help id", "ext style", "creation data"),
                                            actual + (help_id, ex_style, extra),
                                            wanted + (0, 0, 0)):
                    with self.subTest(dialog=dialog, control=index, field=field):
                        shown = f"{got:#010x}/{want:#010x}" if field == "style" else \
                            f"{got!r}/{want!r}"
                        self.assertEqual(got, want,
                                         f"dialog {dialog} control {index} {field}: "
                                         f"got/expected {shown}")

    def test_nothing_after_the_last_control(self):
        for dialog in DIALOGS:
            _, _, left_over = parse_dialog(self.resource(RT_DIALOG, dialog))
            with self.subTest(dialog=dialog):
                self.assertLess(left_over, 4, f"dialog {dialog}: {left_over} bytes after "
                                              f"the last control, expected padding only")


class StringTableTest(ResourceTest):
    def test_blocks_hold_only_their_strings(self):
        for block, expected in STRINGS.items():
            with self.subTest(block=block):
                actual = parse_string_block(block, self.resource(RT_STRING, block))
                self.assertEqual(actual, expected,
                                 f"string block {block}: got {actual!r}, expected {expected!r}")

    def test_about_item_text_length(self):
        text = parse_string_block(7, self.resource(RT_STRING, 7)).get(101, "")
        self.assertEqual(len(text), 17, f"string 101 {text!r}: length {len(text)}, expected 17")


class VersionTest(ResourceTest):
    def root(self):
        return parse_version_node(self.resource(RT_VERSION, 1), 0)

    def test_fixed_part(self):
        key, value, value_type, _, _ = self.root()
        self.assertEqual((key, value_type, len(value)), ("VS_VERSION_INFO", 0, 52),
                         f"root node (key, type, value length): got {(key, value_type, len(value))}")
        fields = struct.unpack("<13I", value)
        for (name, expected), actual in zip(FIXED_FILE_INFO, fields):
            with self.subTest(field=name):
                self.assertEqual(actual, expected,
                                 f"{name}: got {actual:#x}, expected {expected:#x}")

    def test_string_table(self):
        children = self.root()[3]
        self.assertEqual([c[0] for c in children], ["StringFileInfo", "VarFileInfo"],
                         "children of the version block")
        tables = children[0][3]
        self.assertEqual([t[0] for t in tables], ["041203b5"], "string tables")
        strings = tables[0][3]
        self.assertEqual([s[0] for s in strings], [k for k, _ in VERSION_STRINGS],
                         "keys of the string table, in order")
        for (key, expected), (_, value, value_type, _, _) in zip(VERSION_STRINGS, strings):
            with self.subTest(key=key):
                actual = value.decode("utf-16-le")
                self.assertEqual((actual, value_type), (expected + "\0", 1),
                                 f"{key}: got {actual!r} (type {value_type}), expected "
                                 f"{expected!r} NUL-terminated, type 1")

    def test_translation(self):
        var_file_info = self.root()[3][1]
        entries = [(c[0], c[1]) for c in var_file_info[3]]
        expected = [("Translation", struct.pack("<HH", 0x0412, 0x03B5))]
        self.assertEqual(entries, expected, f"VarFileInfo: got {entries!r}, expected {expected!r}")


class ManifestTest(ResourceTest):
    def test_bytes(self):
        actual = self.resource(RT_MANIFEST, 1, ENGLISH_US)
        self.assertEqual(len(actual), 362, f"manifest length: got {len(actual)}, expected 362")
        self.assertEqual(actual, MANIFEST, "manifest bytes")


class BitmapTest(ResourceTest):
    def test_header(self):
        data = self.resource(RT_BITMAP, 129)
        values = dict(zip(("biSize", "biWidth", "biHeight", "biPlanes", "biBitCount",
                           "biCompression", "biSizeImage", "biXPelsPerMeter",
                           "biYPelsPerMeter", "biClrUsed", "biClrImportant"),
                          struct.unpack_from("<IiiHHIIiiII", data, 0)))
        for field, expected in BITMAP_HEADER:
            with self.subTest(field=field):
                self.assertEqual(values[field], expected,
                                 f"bitmap {field}: got {values[field]}, expected {expected}")
        self.assertEqual(len(data), 40 + 379332,
                         f"bitmap length: got {len(data)}, expected header and pixels only "
                         f"(no colour table), {40 + 379332}")

    def test_greys_on_white(self):
        pixels = self.resource(RT_BITMAP, 129)[40:]
        blue, green, red = pixels[0::3], pixels[1::3], pixels[2::3]
        if not blue == green == red:
            first = next(i for i in range(len(blue))
                         if not blue[i] == green[i] == red[i])
            row, column = divmod(first, 492)
            self.fail(f"pixel x={column}, y={256 - row} is (R, G, B) = "
                      f"{(red[first], green[first], blue[first])}, expected a grey")
        white, black = blue.count(255), blue.count(0)
        self.assertGreater(white, len(blue) * 3 // 4,
                           f"white pixels: {white} of {len(blue)}, expected a white ground")
        self.assertGreater(black, 0, "black pixels: none, expected black lines and text")


class IconTest(ResourceTest):
    def directory(self):
        data = self.resource(RT_GROUP_ICON, 128)
        reserved, kind, count = struct.unpack_from("<HHH", data, 0)
        self.assertEqual((reserved, kind, count), (0, 1, 9), "icon group header")
        return [struct.unpack_from("<BBBBHHIH", data, 6 + 14 * i) for i in range(count)]

    def test_directory(self):
        for order, (entry, expected) in enumerate(zip(self.directory(), ICON_DIRECTORY), 1):
            width, height, colours, reserved, planes, bits, length, icon_id = entry
            actual = (width, height, colours, planes, bits, icon_id)
            with self.subTest(order=order):
                self.assertEqual(actual, expected[:6],
                                 f"icon entry {order} (w, h, colours, planes, bpp, id): "
                                 f"got {actual}, expected {expected[:6]}")
                image = self.resource(RT_ICON, icon_id)
                self.assertEqual(length, len(image),
                                 f"icon entry {order}: size {length}, image has {len(image)}")

    def test_images(self):
        for width, height, _, _, bits, icon_id, background, palette in ICON_DIRECTORY:
            header, pixels, mask = icon_image(self.resource(RT_ICON, icon_id))
            expected = {"biSize": 40, "biWidth": width, "biHeight": 2 * height, "biPlanes": 1,
                        "biBitCount": bits, "biCompression": 0}
            with self.subTest(icon=icon_id):
                actual = {k: header[k] for k in expected}
                self.assertEqual(actual, expected, f"icon {icon_id} header")
                self.assertEqual(header["expected length"],
                                 len(self.resource(RT_ICON, icon_id)),
                                 f"icon {icon_id}: length vs. colour image and mask")
                if background is None:
                    self.assertEqual(mask[(height - 1) * width], 1,
                                     f"icon {icon_id}: top-left corner not transparent")
                    self.assertIn(0, mask, f"icon {icon_id}: mask hides everything")
                else:
                    self.assertEqual(set(mask), {0}, f"icon {icon_id}: mask not all zero")
                    colours = set(pixels)
                    self.assertEqual(colours, palette,
                                     f"icon {icon_id} colours: got {sorted(colours)}, expected "
                                     f"{sorted(palette)}")
                    top_left = pixels[(height - 1) * width]
                    self.assertEqual(top_left, background,
                                     f"icon {icon_id}: top-left pixel {top_left}, expected "
                                     f"the background {background}")


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    EXE_PATH = sys.argv.pop(1)
    unittest.main(verbosity=2)
