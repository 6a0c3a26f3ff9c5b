#!/usr/bin/env python3
"""Times Tarvik against its peers, the commands of each row interleaved run by
run (the order turning by one each round), after checking that Tarvik's output
is right. Prints one table: the median time of each command, and the median
over the rounds of Tarvik's time over the peer's in the same round, which
holds when the machine's speed drifts. Every command runs on one processor,
BENCH_CPU (the last one this process may use), so that no run moves between
processors; BENCH_CPU=any lets them move."""
import os
import statistics
import subprocess
import sys
import time

def run(command):
    start = time.perf_counter()
    subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    return time.perf_counter() - start

def output_of(command):
    return subprocess.run(command, capture_output=True, text=True, check=False).stdout.strip()

def row(name, tarvik, expected, peers, runs, notes=''):
    got = output_of(tarvik)
    if expected is not None and got.splitlines()[-1:] != [expected]:
        print(f'{name}: wrong output {got[-80:]!r}, expected {expected!r}', file=sys.stderr)
        sys.exit(1)
    commands = [tarvik] + [command for _, command in peers]
    for command in commands:  # warm the caches once
        run(command)
    times = [[] for _ in commands]
    for round_number in range(runs):
        for offset in range(len(commands)):
            k = (round_number + offset) % len(commands)
            times[k].append(run(commands[k]))
    medians = [statistics.median(t) for t in times]
    cells = [f'{medians[0] * 1000:9.1f} ms']
    for k, (peer, _) in enumerate(peers, 1):
        ratio = statistics.median(a / b for a, b in zip(times[0], times[k]))
        cells.append(f'{peer} {medians[k] * 1000:9.1f} ms  ratio {ratio:5.2f}')
    print(f'| {name:<10} | ' + ' | '.join(cells) + (f' | {notes}' if notes else ''))
    sys.stdout.flush()
    return medians

def main():
    tarvik, folder, runs, check_runs = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
    cpu = os.environ.get('BENCH_CPU', str(max(os.sched_getaffinity(0))))
    if cpu != 'any':
        os.sched_setaffinity(0, {int(cpu)})
        print(f'All runs on processor {cpu}.')
    p = lambda name: f'{folder}/{name}'
    expected = {'b1': '5000000', 'b2': '7245410', 'b3': '15.4036827087402', 'b4': '3245'}
    print('| program    | Tarvik | peers (median, Tarvik/peer) |')
    print('|---|---|---|')
    for b in ['b1', 'b2', 'b3', 'b4']:
        note = 'LuaJIT, Lua and Python sum in double: 16.0021...' if b == 'b3' else ''
        row(b.upper(), [tarvik, 'run', p(b + '.cpp')], expected[b],
            [('luajit -joff', ['luajit', '-joff', p(b + '.luajit.lua')]), ('lua5.4', ['lua5.4', p(b + '.lua')]),
             ('python3', ['python3', p(b + '.py')])], runs, note)
    # The grader with its exact step limit (a one-case task of the program's
    # own output) against a plain run.
    for b in ['b1', 'b2', 'b3', 'b4']:
        row(f'G2 {b.upper()}', [tarvik, 'grade', '--max-steps', '1000000000', p('task_' + b), p(b + '.cpp')],
            f'{p(b)}.cpp: 1/1', [('tarvik run', [tarvik, 'run', p(b + '.cpp')])], runs,
            'grading with a step limit, against a plain run')
    # tcc replaces its output file: as root, an output of /dev/null would
    # replace the device itself.
    small = row('K1 20k', [tarvik, 'check', p('k20.cpp')], 'Sprawdzanie składni zakończone powodzeniem.',
                [('g++', ['g++', '-fsyntax-only', p('k20.cxx')]), ('tcc', ['tcc', '-c', p('k20.c'), '-o', p('k20.o')])], check_runs)
    large = row('K1 200k', [tarvik, 'check', p('k200.cpp')], 'Sprawdzanie składni zakończone powodzeniem.',
                [('g++', ['g++', '-fsyntax-only', p('k200.cxx')]), ('tcc', ['tcc', '-c', p('k200.c'), '-o', p('k200.o')])], check_runs)
    print(f'| K1 growth  | 200k/20k lines: {large[0] / small[0]:.1f} x |')
    row('O1 cli', [tarvik, 'run', p('o1.cpp')], 'linia numer 99999', [], check_runs)
    row('T1 trace', [tarvik, 'trace', p('t1.cpp')], '1000000,6,cout << s ;,,,,,-279630402',
        [('tarvik run', [tarvik, 'run', p('t1.cpp')])], check_runs, 'trace table of 1,000,000 steps, against a plain run')

main()
