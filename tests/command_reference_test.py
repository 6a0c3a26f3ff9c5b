#!/usr/bin/env python3
"""Checks that `tarvik --help`, the manual page and the user guide's command-line
reference name the same commands, the same options and the same exit statuses,
and that the guide's table gives each status the meaning `--help` prints.

    command_reference_test.py TARVIK SOURCE_DIR
"""
import re
import subprocess
import sys
from pathlib import Path


def help_texts(tarvik):
    usage = subprocess.run([tarvik, '--help'], capture_output=True, text=True, check=True).stdout
    grade_usage = subprocess.run([tarvik, 'grade'], capture_output=True, text=True).stderr
    return usage, grade_usage


def exit_statuses_of_help(usage):
    section = usage.split('Kody wyjścia:\n', 1)[1]
    return {int(m[1]): m[2] for m in re.finditer(r'^  (\d+)  (.*)$', section, re.M)}


def options(text):
    return set(re.findall(r'(?<![\w-])--[a-z][a-z-]*', text))


def commands(text, pattern):
    return set(re.findall(pattern, text, re.M))


def manual_sections(page):
    sections = {}
    for part in re.split(r'^\.SH ', page, flags=re.M)[1:]:
        title, _, body = part.partition('\n')
        sections[title.strip('"')] = body
    return sections


def main():
    tarvik, source = sys.argv[1], Path(sys.argv[2])
    usage, grade_usage = help_texts(tarvik)
    page = (source / 'data/tarvik.1').read_text().replace('\\-', '-')
    manual = manual_sections(page)
    reference = (source / 'docs/wiersz-polecen.md').read_text()
    grading = (source / 'docs/nauczyciel.md').read_text()
    failures = []

    def same(what, named):
        values = list(named.values())
        if any(v != values[0] for v in values):
            failures.append(what + ' differ: ' + '; '.join(f'{k}: {sorted(v)}' for k, v in named.items()))

    same('commands', {
        '--help': commands(usage, r'tarvik ([a-z-]+)'),
        'tarvik.1': commands(manual['SYNOPSIS'], r'^\.B tarvik ([a-z-]+)'),
        'docs/wiersz-polecen.md': commands(reference, r'^\| `tarvik ([a-z-]+)'),
    })
    same('options', {
        '--help and grade usage': options(usage + grade_usage),
        'tarvik.1': options(manual['SYNOPSIS'] + manual['OPTIONS']),
        'docs': options(reference + grading),
    })
    help_statuses = exit_statuses_of_help(usage)
    table = reference.split('## Kody wyjścia', 1)[1].split('\n## ', 1)[0]
    guide_statuses = {int(m[1]): m[2] for m in re.finditer(r'^\| (\d+) \| (.*) \|$', table, re.M)}
    same('exit statuses', {
        '--help': set(help_statuses),
        'tarvik.1': {int(c) for c in re.findall(r'^\.B (\d+)$', manual['EXIT STATUS'], re.M)},
        'docs/wiersz-polecen.md': set(guide_statuses),
    })
    for code, meaning in help_statuses.items():
        if guide_statuses.get(code, meaning) != meaning:
            failures.append(f'exit status {code}: --help says "{meaning}", the guide "{guide_statuses[code]}"')

    for failure in failures:
        print('FAIL:', failure)
    if not help_statuses:
        print('FAIL: --help lists no exit status')
        return 1
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
