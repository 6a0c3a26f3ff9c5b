#!/usr/bin/env python3
"""Runs `tarvik run PROGRAM` on a pseudo-terminal and checks that each expected
text shows before anything more is typed.
Usage: terminal_run.py TARVIK PROGRAM EXPECTED [INPUT EXPECTED]...
Exits 0 when every text showed in time, 1 otherwise."""
import os
import pty
import select
import signal
import sys
import time


def wait_for(fd, seen, text, seconds=5.0):
    deadline = time.monotonic() + seconds
    while text.encode() not in seen:
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([fd], [], [], left)[0]:
            return seen, False
        try:
            chunk = os.read(fd, 4096)
        except OSError:
            return seen, False
        if not chunk:
            return seen, False
        seen += chunk
    return seen, True


def main():
    tarvik, program, steps = sys.argv[1], sys.argv[2], sys.argv[3:]
    pid, fd = pty.fork()
    if pid == 0:
        os.execv(tarvik, [tarvik, 'run', program])
    seen, ok = b'', True
    for k, step in enumerate(steps):
        if k % 2 == 1:
            os.write(fd, (step + '\n').encode())
            continue
        seen, ok = wait_for(fd, seen, step)
        if not ok:
            print(f'not shown in time: {step!r}; the terminal showed {seen!r}')
            break
    os.kill(pid, signal.SIGKILL)
    os.waitpid(pid, 0)
    sys.exit(0 if ok else 1)


main()
