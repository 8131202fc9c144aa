#!/usr/bin/python3
"""Inspects the version block of korvath-angle.exe.

Usage: inspect_cli_version.py PATH/TO/korvath-angle.exe VERSION [unittest options]

Reads the executable with pefile and checks that its only resource is a version block with
the project's VERSION and the names below, as Explorer's Details tab shows them.
"""
import struct
import sys
import unittest

from inspect_resources import load_resources, parse_version_node

EXE_PATH = None
VERSION = None

RT_VERSION = 16
ENGLISH_US = 1033


def version_numbers():
    """(MS, LS) halves of the fixed part's version, from "1.0.0.1"."""
    major, minor, patch, tweak = (int(part) for part in VERSION.split("."))
    return (major << 16 | minor, patch << 16 | tweak)


def version_strings():
    """The string table. Columns: key, value."""
    return [
        ("CompanyName", "The Korvath developers"),
        ("FileDescription", "korvath-angle"),
        ("FileVersion", VERSION),
        ("InternalName", "korvath-angle"),
        ("LegalCopyright", "Copyright (C) The Korvath developers. MIT License."),
        ("OriginalFilename", "korvath-angle.exe"),
        ("ProductName", "Korvath"),
        ("ProductVersion", VERSION),
    ]


class CliVersionTest(unittest.TestCase):
    resources = None

    @classmethod
    def setUpClass(cls):
        cls.resources = load_resources(EXE_PATH)

    def root(self):
        key = (RT_VERSION, 1, ENGLISH_US)
        self.assertIn(key, self.resources, f"version block {key} missing")
        return parse_version_node(self.resources[key], 0)

    def test_only_the_version_block(self):
        self.assertEqual(sorted(self.resources), [(RT_VERSION, 1, ENGLISH_US)],
                         "resources of korvath-angle.exe")

    def test_fixed_part(self):
        key, value, _, _, _ = self.root()
        self.assertEqual((key, len(value)), ("VS_VERSION_INFO", 52), "root node")
        fields = struct.unpack("<13I", value)
        file_ms, file_ls, product_ms, product_ls = fields[2:6]
        expected = version_numbers()
        self.assertEqual((file_ms, file_ls), expected, "FILEVERSION")
        self.assertEqual((product_ms, product_ls), expected, "PRODUCTVERSION")
        self.assertEqual(fields[9], 0x1, "dwFileType: an application")

    def test_string_table(self):
        children = self.root()[3]
        self.assertEqual([c[0] for c in children], ["StringFileInfo", "VarFileInfo"],
                         "children of the version block")
        tables = children[0][3]
        self.assertEqual([t[0] for t in tables], ["040904b0"], "string tables")
        actual = [(s[0], s[1].decode("utf-16-le").rstrip("\0")) for s in tables[0][3]]
        self.assertEqual(actual, version_strings(), "string table")

    def test_translation(self):
        entries = [(c[0], c[1]) for c in self.root()[3][1][3]]
        expected = [("Translation", struct.pack("<HH", 0x0409, 1200))]
        self.assertEqual(entries, expected, "VarFileInfo")


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    EXE_PATH = sys.argv.pop(1)
    VERSION = sys.argv.pop(1)
    unittest.main(verbosity=2)
