#!/usr/bin/python3
"""Fails when a session of Korvath.exe leaves anything behind in its Wine prefix.

The prefix's registry files and the files under drive_c/users and drive_c/windows are
snapshotted around three sessions: the trivial dialog program, Korvath.exe worked through
calculations, a refusal, the About box, F1 and Exit, and the trivial program once more.
Whatever Wine changes on any program start shows up around the trivial program too; only
what Korvath's session adds beyond that counts as its side effect. Keys and files are
compared by name, values by key and name, so that churn whose content differs from run to
run (times, counters) is subtracted as well.
"""
import argparse
import os
import re
import subprocess
import sys

REGISTRY_FILES = ("system.reg", "user.reg", "userdef.reg")
WATCHED_FOLDERS = ("drive_c/users", "drive_c/windows")
VALUE_NAME = re.compile(r'^(@|"(?:[^"\\]|\\.)*")=')


def parse_registry(path):
    """{key: {value name: value}} of one registry file, without Wine's key timestamps."""
    keys = {}
    current = None
    pending = ""
    with open(path, encoding="utf-8", errors="surrogateescape") as lines:
        for raw in lines:
            line = pending + raw.rstrip("\n")
            pending = ""
            if line.endswith("\\") and current is not None and not line.startswith("["):
                pending = line[:-1] + "\n"
                continue
            if line.startswith("["):
                current = line[: line.rindex("]") + 1]
                keys[current] = {}
            elif current is None or not line or line.startswith("#time="):
                continue
            else:
                match = VALUE_NAME.match(line)
                name = match.group(1) if match else line
                keys[current][name] = line[match.end():] if match else ""
    return keys


def file_listing(prefix):
    """{path: (size, mtime)} of the files and links under the watched folders."""
    listing = {}
    for folder in WATCHED_FOLDERS:
        for root, dirs, files in os.walk(os.path.join(prefix, folder)):
            for name in dirs + files:
                path = os.path.join(root, name)
                info = os.lstat(path)
                relative = os.path.relpath(path, prefix)
                listing[relative] = (info.st_size, info.st_mtime_ns) if name in files else ("folder",)
    return listing


def snapshot(prefix):
    wait_for_wineserver(prefix)
    registry = {name: parse_registry(os.path.join(prefix, name)) for name in REGISTRY_FILES}
    return registry, file_listing(prefix)


def wait_for_wineserver(prefix):
    """Lets the prefix's wineserver exit, which writes the registry out to its files."""
    subprocess.run(["wineserver", "-w"], env=dict(os.environ, WINEPREFIX=prefix), check=True)


def differences(before, after):
    """The names of the keys, values and files that differ between two snapshots."""
    changed = set()
    registry_before, files_before = before
    registry_after, files_after = after
    for hive in REGISTRY_FILES:
        keys_before, keys_after = registry_before[hive], registry_after[hive]
        for key in keys_before.keys() | keys_after.keys():
            if key not in keys_before:
                changed.add(f"{hive} {key}: key created")
            elif key not in keys_after:
                changed.add(f"{hive} {key}: key deleted")
            else:
                values_before, values_after = keys_before[key], keys_after[key]
                for name in values_before.keys() | values_after.keys():
                    if values_before.get(name) != values_after.get(name):
                        changed.add(f"{hive} {key} {name}: value written or deleted")
    for path in files_before.keys() | files_after.keys():
        if files_before.get(path) != files_after.get(path):
            changed.add(f"{path}: file created, changed or deleted")
    return changed


def run_session(args, kind, program):
    command = [args.wine_run, args.prefix, args.session, kind, program]
    result = subprocess.run(command, env=dict(os.environ, KORVATH_WINEARCH=args.winearch))
    if result.returncode != 0:
        sys.exit(f"the {kind} session failed (exit status {result.returncode})")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--wine-run", required=True)
    parser.add_argument("--winearch", required=True)
    parser.add_argument("--prefix", required=True)
    parser.add_argument("--session", required=True)
    parser.add_argument("--korvath", required=True)
    parser.add_argument("--control", required=True)
    args = parser.parse_args()

    # A first start in a new prefix sets things up once; it belongs to no session.
    run_session(args, "control", args.control)
    snapshots = [snapshot(args.prefix)]
    for kind, program in (("control", args.control), ("korvath", args.korvath),
                          ("control", args.control)):
        run_session(args, kind, program)
        snapshots.append(snapshot(args.prefix))
    registry, files = snapshots[0]
    keys = sum(len(hive) for hive in registry.values())
    print(f"watched: {keys} registry keys, {len(files)} files and folders")
    churn = differences(snapshots[0], snapshots[1]) | differences(snapshots[2], snapshots[3])
    korvath = differences(snapshots[1], snapshots[2])
    print(f"Wine's own changes around the trivial program: {len(churn)}")
    for change in sorted(churn):
        print(f"  {change}")
    left_behind = sorted(korvath - churn)
    print(f"changes by the Korvath session beyond them: {len(left_behind)}")
    for change in left_behind:
        print(f"  {change}")
    return 1 if left_behind else 0


if __name__ == "__main__":
    sys.exit(main())
