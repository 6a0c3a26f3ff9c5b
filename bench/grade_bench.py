#!/usr/bin/env python3
"""Times `tarvik grade` on 1,000 generated submissions x 10 cases against
grade_loop.sh, which calls `tarvik run` once per case, run by run; checks that
every run of both gives every submission the same count of passed cases.
Usage: grade_bench.py TARVIK WORK_DIR RUNS"""
import os
import statistics
import subprocess
import sys
import time

SUBMISSIONS = 1000

def passed_counts(output):
    return [line for line in output.splitlines() if not line.startswith('  ')]

def main():
    tarvik, work, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
    here = os.path.dirname(os.path.abspath(__file__))
    subprocess.run([sys.executable, f'{here}/generate_grade_task.py', work, str(SUBMISSIONS)], check=True)
    for name in sorted(os.listdir(f'{work}/task')):
        case = f'{work}/task/{name[:-3]}'
        with open(f'{case}.in') as given, open(f'{case}.out', 'w') as expected:
            subprocess.run([tarvik, 'run', f'{work}/reference.cpp'], stdin=given, stdout=expected, check=True)
    files = [f'{work}/submissions/{name}' for name in sorted(os.listdir(f'{work}/submissions'))]
    grade = [tarvik, 'grade', f'{work}/task'] + files
    loop = ['bash', f'{here}/grade_loop.sh', tarvik, f'{work}/task'] + files

    times = [[], []]
    outputs = [set(), set()]
    for _ in range(runs):
        for k, command in enumerate([grade, loop]):
            start = time.perf_counter()
            output = subprocess.run(command, capture_output=True, text=True).stdout
            times[k].append(time.perf_counter() - start)
            outputs[k].add(tuple(passed_counts(output)))
    if len(outputs[0]) != 1 or outputs[0] != outputs[1] or len(next(iter(outputs[0]))) != SUBMISSIONS:
        print('G1: tarvik grade and the loop disagree', file=sys.stderr)
        sys.exit(1)
    all_passed = sum(line.endswith(': 10/10') for line in next(iter(outputs[0])))
    grade_time, loop_time = (statistics.median(t) for t in times)
    print(f'| G1 grade   | {SUBMISSIONS} submissions x 10 cases ({all_passed} pass all): '
          f'tarvik grade {grade_time * 1000:.1f} ms, loop of tarvik run {loop_time * 1000:.1f} ms, '
          f'ratio {grade_time / loop_time:.3f} |')

main()
