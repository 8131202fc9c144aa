"""Checks the release files before they are written out.

release_check.py --version V --korvath-angle NATIVE_PROGRAM --deb DEB --zip ZIP

Prints, for every Windows program in the archive and the package, its hardening flags and
link time, and fails when one lacks address-space randomisation (DYNAMIC_BASE, and
HIGH_ENTROPY_VA for 64-bit programs), no-execute data (NX_COMPAT) or terminal-server
awareness (TERMINAL_SERVER_AWARE), or carries a link time. Fails as well unless the version
block of Korvath.exe, `korvath-angle --version`, the package's version and the file names
all give the project's version V.
"""
import argparse
import io
import subprocess
import sys
import tarfile
import zipfile
from pathlib import PurePosixPath

import pefile

FLAGS = ("DYNAMIC_BASE", "HIGH_ENTROPY_VA", "NX_COMPAT", "TERMINAL_SERVER_AWARE")
MACHINE_AMD64 = 0x8664


def windows_programs(deb, zip_path):
    """(name, bytes) of every .exe in the archive and in the package's data."""
    with zipfile.ZipFile(zip_path) as archive:
        for name in sorted(archive.namelist()):
            if name.endswith(".exe"):
                yield name, archive.read(name)
    data = subprocess.run(["dpkg-deb", "--fsys-tarfile", deb], check=True,
                          stdout=subprocess.PIPE).stdout
    with tarfile.open(fileobj=io.BytesIO(data)) as tar:
        for member in sorted(tar.getmembers(), key=lambda m: m.name):
            if member.name.endswith(".exe"):
                yield member.name.lstrip("."), tar.extractfile(member).read()


def required_flags(pe):
    if pe.FILE_HEADER.Machine == MACHINE_AMD64:
        return FLAGS
    return tuple(flag for flag in FLAGS if flag != "HIGH_ENTROPY_VA")


def check_hardening(name, pe):
    """Prints the program's flags; returns the problems found."""
    characteristics = pe.OPTIONAL_HEADER.DllCharacteristics
    present = [flag for flag in FLAGS
               if characteristics & pefile.DLL_CHARACTERISTICS[
                   "IMAGE_DLLCHARACTERISTICS_" + flag]]
    bits = 64 if pe.FILE_HEADER.Machine == MACHINE_AMD64 else 32
    print(f"{name} ({bits}-bit): {' '.join(present) or '(none)'}; "
          f"link time {pe.FILE_HEADER.TimeDateStamp}")
    problems = [f"{name}: lacks {flag}" for flag in required_flags(pe) if flag not in present]
    if pe.FILE_HEADER.TimeDateStamp != 0:
        problems.append(f"{name}: carries a link time ({pe.FILE_HEADER.TimeDateStamp})")
    return problems


def version_block(pe):
    """FileVersion and ProductVersion strings and the fixed file version, as text."""
    strings = {}
    for info in getattr(pe, "FileInfo", []):
        for entry in info:
            for table in getattr(entry, "StringTable", []):
                strings.update({k.decode(): v.decode() for k, v in table.entries.items()})
    fixed = pe.VS_FIXEDFILEINFO[0]
    numbers = (fixed.FileVersionMS >> 16, fixed.FileVersionMS & 0xFFFF,
               fixed.FileVersionLS >> 16, fixed.FileVersionLS & 0xFFFF)
    return {
        "FileVersion": strings.get("FileVersion"),
        "ProductVersion": strings.get("ProductVersion"),
        "fixed FILEVERSION": ".".join(map(str, numbers)),
    }


def check_versions(version, korvath_exe, korvath_angle, deb, zip_path):
    found = version_block(korvath_exe)
    # The GNU form: "korvath-angle (Korvath) 1.0.0.1" on the first line.
    found["korvath-angle --version"] = subprocess.run(
        [korvath_angle, "--version"], check=True, stdout=subprocess.PIPE,
        text=True).stdout.splitlines()[0].split()[-1]
    found["package Version"] = subprocess.run(
        ["dpkg-deb", "--field", deb, "Version"], check=True, stdout=subprocess.PIPE,
        text=True).stdout.strip()
    found["package file name"] = PurePosixPath(deb).name.split("_")[1]
    found["archive file name"] = PurePosixPath(zip_path).name.split("-")[1]
    problems = []
    for where, value in found.items():
        print(f"version, {where}: {value}")
        if value != version:
            problems.append(f"{where} gives {value!r}, the project {version!r}")
    return problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--version", required=True)
    parser.add_argument("--korvath-angle", required=True)
    parser.add_argument("--deb", required=True)
    parser.add_argument("--zip", required=True)
    args = parser.parse_args()

    problems = []
    korvath_exe = None
    for name, data in windows_programs(args.deb, args.zip):
        pe = pefile.PE(data=data)
        problems += check_hardening(name, pe)
        if korvath_exe is None and name.endswith("/Korvath.exe"):
            korvath_exe = pe
    if korvath_exe is None:
        problems.append("no Korvath.exe in the archive")
    else:
        problems += check_versions(args.version, korvath_exe, args.korvath_angle,
                                   args.deb, args.zip)
    for problem in problems:
        print(f"release check: {problem}", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
