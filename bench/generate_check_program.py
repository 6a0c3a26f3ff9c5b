#!/usr/bin/env python3
"""Writes a long program in Tarvik's language, the same text as C++ for
g++ -fsyntax-only, and its C twin (printf and scanf) for tcc -c."""
import sys

def program(lines, c):
    out = []
    emit = out.append
    emit('#include <stdio.h>\nint main() {' if c else 'main ( ) {')
    names = [f'v{k}' for k in range(1, 91)]
    for k, name in enumerate(names):
        emit(f'  int {name} = {k} ;')
    emit('  float f = 0.5 , g = 2.5 ;')
    k = 0
    while len(out) < lines - 1:
        k += 1
        a, b, d = names[k % 90], names[(k * 7) % 90], names[(k * 3) % 90]
        shape = k % 5
        if shape == 0:
            emit(f'  {a} = {b} + {k % 1000} * {d} - {k % 13} / 2 ;')
        elif shape == 1:
            emit(f'  if ( {a} > {b} * 2 - {k % 17} ) {{')
            emit(f'    {d} += 1 ;')
            emit(f'    if ( {b} != {k % 11} ) {{')
            emit(f'      f = f * 0.5 + g ;')
            emit('    }')
            emit('  }')
        elif shape == 2:
            emit(f'  for ( {a} = 0 ; {a} < 3 ; {a} ++ ) {{')
            emit(f'    {d} = {d} * 2 + {a} ;')
            emit('  }')
        elif shape == 3:
            if c:
                emit(f'  printf("v=%d f=%f\\n", {a}, f);')
            else:
                emit(f'  cout << "v=" << {a} << " f=" << f ;')
        else:
            emit(f'  {a} ++ ;')
            emit(f'  g -= 0.25 ;')
    emit('  return 0;\n}' if c else '}')
    text = '\n'.join(out) + '\n'
    if c:
        text = text.replace(' ;', ';')
    return text

def main():
    lines, stem = int(sys.argv[1]), sys.argv[2]
    tarvik = program(lines, False)
    with open(stem + '.cpp', 'w') as f:
        f.write(tarvik)
    with open(stem + '.cxx', 'w') as f:
        f.write('#include <iostream>\nusing namespace std;\nint ' + tarvik)
    with open(stem + '.c', 'w') as f:
        f.write(program(lines, True))

main()
