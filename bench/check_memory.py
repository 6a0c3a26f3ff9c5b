#!/usr/bin/env python3
"""Peak resident memory of `tarvik check`: for the generated programs as a
multiple of the source size, and for pathological texts (one-character
tokens, empty lines) in bytes per token or line.

    bench/check_memory.py TARVIK WORK_FOLDER
"""
import os
import subprocess
import sys


def peak_kib(command):
    """The peak resident size of one process (KiB), as GNU time reads it: a
    child forked from Python would count Python's pages too."""
    result = subprocess.run(['/usr/bin/time', '-f', '%M'] + command, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, text=True, env=dict(os.environ, LC_ALL='C'))
    return int(result.stderr.strip().splitlines()[-1])


def main():
    tarvik, work = sys.argv[1], sys.argv[2]
    empty = os.path.join(work, 'empty.cpp')
    with open(empty, 'w') as f:
        f.write('main ( ) { }\n')
    base = peak_kib([tarvik, 'check', empty]) * 1024
    print(f'| check memory | the process itself (an empty program): {base / 1e6:.1f} MB |')
    for stem in ('k20', 'k200'):
        path = os.path.join(work, stem + '.cpp')
        size = os.path.getsize(path)
        peak = peak_kib([tarvik, 'check', path]) * 1024
        print(f'| check memory | {stem}: {size / 1e6:.1f} MB source, peak {peak / 1e6:.1f} MB: {peak / size:.2f} times '
              f'the source, {(peak - base) / size:.2f} times above the empty program |')
    count = 50_000_000
    for name, text in (('one-character tokens', ';'), ('empty lines', '\n')):
        path = os.path.join(work, 'pathological.cpp')
        with open(path, 'w') as f:
            f.write(text * count)
        peak = peak_kib([tarvik, 'check', path]) * 1024
        print(f'| check memory | {count:,} {name}: peak {peak / 1e6:.0f} MB, {peak / count:.1f} bytes each |')
        os.remove(path)


main()
