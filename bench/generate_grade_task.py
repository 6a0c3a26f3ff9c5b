#!/usr/bin/env python3
"""Writes a task of 10 cases and generated submissions to it: most of them
right, some wrong by an off-by-one or a formula, some failing the check.
Usage: generate_grade_task.py OUT_DIR SUBMISSIONS. Writes OUT_DIR/task/NN.in,
OUT_DIR/reference.cpp (whose transcripts are the cases' expected output) and
OUT_DIR/submissions/NNNN.cpp."""
import os
import random
import sys

CASES = 10

def program(rng, kind):
    n, s, i = rng.choice([('n', 's', 'i'), ('ile', 'suma', 'k'), ('liczba', 'wynik', 'j'), ('x', 'acc', 'p')])
    bound = f'{i} < {n}' if kind == 'off_by_one' else f'{i} <= {n}'
    term = f'{i} * {i} + {s}' if rng.random() < 0.5 else f'{s} + {i} * {i}'
    if kind == 'formula':
        term = f'{s} + {i} * 2'
    declared = s if kind != 'syntax' else s + '_'
    gap = rng.choice([' ', '  '])
    return (f'main ( ) {{\n'
            f'  int {n} , {declared} = 0 ;\n'
            f'  cout << "Podaj n: " ;\n'
            f'  cin >> {n} ;\n'
            f'  for ( int {i} = 1 ; {bound} ; {i} ++ ) {{\n'
            f'   {gap}{s} = {term} ;\n'
            f'   {gap}if ( {s} > 1000000 ) {{\n'
            f'     {gap}{s} -= 1000000 ;\n'
            f'   {gap}}}\n'
            f'  }}\n'
            f'  cout << "Wynik: " << {s} ;\n'
            f'}}\n')

def main():
    out, count = sys.argv[1], int(sys.argv[2])
    rng = random.Random(14)
    os.makedirs(f'{out}/task', exist_ok=True)
    os.makedirs(f'{out}/submissions', exist_ok=True)
    for k in range(1, CASES + 1):
        with open(f'{out}/task/{k:02}.in', 'w') as f:
            f.write(f'{rng.randint(10000, 100000)}\n')
    with open(f'{out}/reference.cpp', 'w') as f:
        f.write(program(random.Random(0), 'right'))
    kinds = ['right'] * 17 + ['off_by_one', 'formula', 'syntax']
    for k in range(count):
        with open(f'{out}/submissions/{k:04}.cpp', 'w') as f:
            f.write(program(rng, rng.choice(kinds)))

main()
