#!/usr/bin/env python3
"""Runs two tarvik binaries over the test programs and over random programs
(valid, nearly valid and broken ones) and reports every difference in the
output, the error output or the exit status of `tokens`, `check`, `run`,
`trace` and `grade` (one case of the same input, at a few step limits).

    tools/compare_binaries.py OLD_TARVIK NEW_TARVIK [COUNT] [SEED]
"""
import concurrent.futures
import hashlib
import os
import random
import subprocess
import sys
import tempfile
import threading

INTS = ['a', 'b', 'c', 'i', 'j', 'n']
FLOATS = ['x', 'y', 'f']
BOOLS = ['t', 'u']
NUMBERS = ['0', '1', '2', '3', '7', '-1', '-3', '10', '2147483647', '-2147483648', '100000']
REALS = ['0.5', '2.5', '-0.5', '1.0', '3.25', '1e3', '0.1']
OPS = ['+', '-', '*', '/']
STRINGS = ['"s="', '" "', '"x y"']
COMPARISONS = ['<', '>', '<=', '>=', '==', '!=']


class Generator:
    def __init__(self, rng):
        self.r = rng

    def pick(self, items):
        return self.r.choice(items)

    def int_value(self):
        return self.pick(INTS + NUMBERS)

    def float_value(self):
        return self.pick(INTS + FLOATS + NUMBERS + REALS)

    def chain(self, values):
        parts = [values()]
        for _ in range(self.r.randrange(4)):
            if self.r.random() < 0.15:
                parts.append(self.pick(['-1', '-2', '-0.5', '-3']))
            else:
                parts += [self.pick(OPS), values()]
        return ' '.join(parts)

    def assignment(self):
        kind = self.r.randrange(4)
        if kind == 0:
            return f'{self.pick(INTS)} = {self.chain(self.int_value)} ;'
        if kind == 1:
            return f'{self.pick(FLOATS)} = {self.chain(self.float_value)} ;'
        if kind == 2:
            target = self.pick(INTS + FLOATS)
            op = self.pick(['++', '--', '+=', '-=', '*=', '/='])
            if op in ('++', '--'):
                return f'{target} {op} ;'
            return f'{target} {op} {self.int_value() if target in INTS else self.float_value()} ;'
        return f'{self.pick(BOOLS)} = {self.pick(["true", "false"])} ;'

    def condition(self):
        kind = self.r.randrange(4)
        if kind == 0:
            return self.pick(['true', 'false', 't', 'u'])
        if kind == 1:
            return f'{self.pick(BOOLS)} {self.pick(["==", "!="])} {self.pick(BOOLS + ["true", "false", "5"])}'
        return f'{self.float_value()} {self.pick(COMPARISONS)} {self.chain(self.float_value)}'

    def body(self, depth):
        if self.r.random() < 0.3:
            return self.assignment()
        return '{ ' + self.statements(depth + 1, self.r.randrange(1, 4)) + ' }'

    def statement(self, depth):
        kind = self.r.randrange(9 if depth < 3 else 6)
        if kind == 0:
            return self.assignment()
        if kind == 1:
            items = [self.pick(INTS + FLOATS + STRINGS) for _ in range(self.r.randrange(1, 4))]
            return 'cout << ' + ' << '.join(items) + ' ;'
        if kind == 2:
            return f'cin >> {self.pick(INTS + FLOATS)} ;'
        if kind == 3:
            return self.assignment()
        if kind == 4:
            return f'int k{self.r.randrange(3)} = {self.pick(NUMBERS)} ;'
        if kind == 5:
            return '{ ' + self.assignment() + ' }'
        if kind == 6:
            return f'if ( {self.condition()} ) {self.body(depth)}'
        var = self.pick(['i', 'j', 'x'])
        init = self.pick([f'{var} = 0', f'{var} = 1', f'int q{depth} = 0' if var != 'x' else 'x = 0.5'])
        loop_var = init.split()[-3] if init.startswith('int') else var
        update = self.pick([f'{loop_var} ++', f'{loop_var} --', f'{loop_var} += 2', f'{loop_var} = 1', f'{loop_var} *= 2', f'{loop_var} -= 0.5', f'{loop_var} /= 2'])
        bound = self.pick(['3', '5', '2.5', 'n', '-2', '0'])
        return f'for ( {init} ; {loop_var} {self.pick(COMPARISONS)} {bound} ; {update} ) {self.body(depth)}'

    def statements(self, depth, count):
        return ' '.join(self.statement(depth) for _ in range(count))

    def program(self):
        head = 'main ( ) {\n int a , b = 2 , c , i , j , n = 3 ;\n float x , y = 1.5 , f ;\n bool t = true , u ;\n'
        body = '\n'.join(' ' + self.statement(0) for _ in range(self.r.randrange(1, 12)))
        text = head + body + '\n}\n'
        return self.damage(text) if self.r.random() < 0.35 else text

    def damage(self, text):
        tokens = text.split(' ')
        k = self.r.randrange(len(tokens))
        action = self.r.randrange(5)
        if action == 0:
            del tokens[k]
        elif action == 1:
            tokens.insert(k, self.pick(['{', '}', ';', 'x', 'int', '5', '(', 'cout', '-', 'else', '"a']))
        elif action == 2:
            tokens[k] = self.pick(['{', '}', ';', 'z', '2.5', '==', 'if'])
        elif action == 3:
            return text.replace(' ', '', 1)
        else:
            return text + self.pick(['}', '{', ' } if ( true ) { { }', ''])
        return ' '.join(tokens)


def drain(stream, into):
    """Reads a stream to its end into a digest, its length and its first bytes,
    so that an endless printer costs no memory."""
    digest = hashlib.sha256()
    length = 0
    head = b''
    while chunk := stream.read(65536):
        digest.update(chunk)
        length += len(chunk)
        if len(head) < 4096:
            head += chunk[:4096 - len(head)]
    into.append((head, length, digest.hexdigest()))


def run(binary, args, stdin, env):
    """Exit status, output and error output (each as its first bytes, length
    and digest); a run that goes on past a few seconds (an endless loop)
    counts as 'timeout'."""
    process = subprocess.Popen([binary] + args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, env=env)
    out, err = [], []
    readers = [threading.Thread(target=drain, args=(process.stdout, out)),
               threading.Thread(target=drain, args=(process.stderr, err))]
    for reader in readers:
        reader.start()
    try:
        process.stdin.write(stdin)
        process.stdin.close()
    except BrokenPipeError:
        pass
    try:
        status = process.wait(timeout=3)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
        status = 'timeout'
    for reader in readers:
        reader.join()
    if status == 'timeout':
        return 'timeout', None, None
    return status, out[0], err[0]


def main():
    old, new = sys.argv[1], sys.argv[2]
    count = int(sys.argv[3]) if len(sys.argv) > 3 else 2000
    rng = random.Random(int(sys.argv[4]) if len(sys.argv) > 4 else 1)
    here = os.path.dirname(os.path.abspath(__file__))
    programs_dir = os.path.join(here, '..', 'tests', 'programs')
    sources = []
    for name in sorted(os.listdir(programs_dir)):
        if name.endswith('.cpp'):
            with open(os.path.join(programs_dir, name), 'rb') as f:
                sources.append(f.read())
    generator = Generator(rng)
    sources += [generator.program().encode() for _ in range(count)]
    stdin = b'5\n2.5\n-3\nabc\n7\n1\n0\n2,5\n' * 3
    task_folder = tempfile.TemporaryDirectory()
    task = os.path.join(task_folder.name, 'task')
    os.mkdir(task)
    with open(os.path.join(task, '01.in'), 'wb') as f:
        f.write(stdin)
    with open(os.path.join(task, '01.out'), 'wb') as f:
        f.write(b'5\n')
    commands = [['tokens'], ['check'], ['run'], ['trace', '--max-steps', '20000']]
    commands += [['grade', '--max-steps', limit, task] for limit in ('1', '7', '60', '1000')]

    def differences_of(number, source):
        found = []
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, 'p.cpp')
            with open(path, 'wb') as f:
                f.write(source)
            for locale in ('C', 'pl_PL.UTF-8'):
                env = dict(os.environ, LC_ALL=locale)
                for command in commands:
                    a = run(old, command + [path], stdin, env)
                    b = run(new, command + [path], stdin, env)
                    if a != b:
                        found.append((number, ' '.join(command[:-1] if command[0] == 'grade' else command), locale, source, a, b))
        return found

    with concurrent.futures.ThreadPoolExecutor(os.cpu_count()) as pool:
        found = [d for ds in pool.map(differences_of, range(len(sources)), sources) for d in ds]
    for number, command, locale, source, a, b in found[:5]:
        print(f'--- difference in {command} ({locale}) of program {number}:')
        print(source.decode(errors='replace'))
        print('old:', a)
        print('new:', b)
    differences = len(found)
    print(f'{len(sources)} programs, {differences} differences')
    return 1 if differences else 0


sys.exit(main())
