#!/usr/bin/python3
"""timed.py INPUT OUTPUT COMMAND...: runs COMMAND with INPUT on standard input and its output
to OUTPUT, and prints "elapsed cpu max_resident_kib": seconds of wall-clock time, seconds of
CPU time (user + system, all threads), to the microsecond, which /usr/bin/time rounds to
hundredths."""
import os
import subprocess
import sys
import time

source, target, command = sys.argv[1], sys.argv[2], sys.argv[3:]
with open(source, "rb") as stdin, open(target, "wb") as stdout:
    start = time.monotonic()
    process = subprocess.Popen(command, stdin=stdin, stdout=stdout)
    _, _, usage = os.wait4(process.pid, 0)
    elapsed = time.monotonic() - start
print(f"{elapsed:.6f} {usage.ru_utime + usage.ru_stime:.6f} {usage.ru_maxrss}")
