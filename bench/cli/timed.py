#!/usr/bin/python3
"""timed.py INPUT OUTPUT COMMAND...: runs COMMAND with INPUT on standard input and its output
to OUTPUT, and prints "elapsed cpu max_resident_kib": seconds of wall-clock time and of CPU
time (user + system, all threads) to the microsecond, which /usr/bin/time rounds to
hundredths. The memory comes from /usr/bin/time, which starts COMMAND: a process forked from
Python would count Python's own memory as its peak."""
import os
import subprocess
import sys
import tempfile
import time

source, target, command = sys.argv[1], sys.argv[2], sys.argv[3:]
with tempfile.NamedTemporaryFile("r") as memory:
    with open(source, "rb") as stdin, open(target, "wb") as stdout:
        start = time.monotonic()
        process = subprocess.Popen(["/usr/bin/time", "-f", "%M", "-o", memory.name, *command],
                                   stdin=stdin, stdout=stdout)
        _, _, usage = os.wait4(process.pid, 0)
        elapsed = time.monotonic() - start
    # time notes a non-zero exit status on a line of its own before the figure.
    peak = memory.read().split()[-1]
print(f"{elapsed:.6f} {usage.ru_utime + usage.ru_stime:.6f} {peak}")
