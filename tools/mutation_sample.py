#!/usr/bin/env python3
"""A random sample of one-token mutants of the game's code, and which of them the tests kill.

Where tools/plant_faults.py plants chosen faults in the component layer, this draws COUNT random
one-token changes (a comparison flipped, a boolean flipped, a whole number one up or down, && and
|| swapped) from src/race/, src/window/, src/platform/ outside sdl/ and src/replay/, with a seed.
It copies the source tree into WORK/src and builds it in WORK/build (RelWithDebInfo with the
invariants, as ./test.sh builds, or --build-type), applies each change on its own, rebuilds
incrementally and runs ctest without the end-to-end tests and the configure test (which reads no
source of the game). A mutant the build refuses is counted apart; a test run that passes leaves the
mutant "survived". It prints one line per mutant and the totals by folder, and writes the
survivors' changes to WORK/survivors.txt and every mutant it tried to WORK/mutants.tsv.

--part K/N takes the K-th of every N drawn mutants (1 <= K <= N), so that N runs with the same seed,
each with its own WORK, share one sample between them. --mutants FILE tries the mutants of an
earlier run's mutants.tsv again instead of drawing (the same sample on a tree with new tests): each
is found by its line's text, near its old line number, so that lines added elsewhere do not lose it;
one whose line is gone is counted "gone".

Run it as an ordinary user, not as root: a mutant of the shot writer may remove whatever file a
test names, a device such as /dev/full included.

  tools/mutation_sample.py [--seed S] [--count N] [--part K/N] [--mutants FILE] [--jobs J]
                           [--build-type TYPE] [--work DIR] [--source DIR]
"""
import argparse
import collections
import os
import pathlib
import random
import re
import resource
import shutil
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
FOLDERS = ['src/race', 'src/window', 'src/platform', 'src/replay']
EXCLUDED = ['src/platform/sdl']

# Binary operators stand between blanks in our formatting, which tells a comparison from a
# template's angle brackets and a shift.
COMPARISONS = {'<': '<=', '<=': '<', '>': '>=', '>=': '>', '==': '!=', '!=': '=='}
OPERATOR = re.compile(r'(?<= )(<=|>=|==|!=|<|>|&&|\|\|)(?= )')
BOOLEAN = re.compile(r'\b(true|false)\b')
# A whole number, decimal or hexadecimal, not inside a name (Timer8, uint8_t) nor inside a real
# number (0.5); not the 0 of a pure virtual function.
NUMBER = re.compile(r'(?<![\w.])(0[xX][0-9a-fA-F]+|\d+)(?=[uUlL]*\b)(?![.\d])')
PURE = re.compile(r'\)( const)? = 0;')


def code_spans(line, in_comment):
    """The parts of `line` that are code, not comments, strings or characters, as (start, end)
    pairs; and whether a block comment is still open at its end."""
    spans, start, i = [], 0, 0
    if in_comment:
        end = line.find('*/')
        if end < 0:
            return [], True
        i = start = end + 2
    while i < len(line):
        if line.startswith('//', i):
            break
        if line.startswith('/*', i):
            spans.append((start, i))
            end = line.find('*/', i + 2)
            if end < 0:
                return spans, True
            i = start = end + 2
            continue
        if line[i] in '"\'':
            spans.append((start, i))
            quote, i = line[i], i + 1
            while i < len(line) and line[i] != quote:
                i += 2 if line[i] == '\\' else 1
            i = start = i + 1
            continue
        i += 1
    spans.append((start, min(i, len(line))))
    return spans, False


def sites(path, rel):
    """Every one-token change of the file: (rel, line number, column, old token, new token, kind)."""
    found, in_comment = [], False
    for number, line in enumerate(path.read_text().split('\n'), 1):
        spans, still_open = code_spans(line, in_comment)
        starts_open = in_comment
        in_comment = still_open
        if starts_open and not spans:
            continue
        if line.lstrip().startswith(('#', 'static_assert')):
            continue  # preprocessor lines and compile-time checks only make the build fail
        for begin, end in spans:
            code = line[begin:end]
            for m in OPERATOR.finditer(code):
                token = m.group(1)
                if token in COMPARISONS:
                    found.append((rel, number, begin + m.start(), token, COMPARISONS[token], 'comparison'))
                else:
                    found.append((rel, number, begin + m.start(), token, '||' if token == '&&' else '&&', 'logic'))
            for m in BOOLEAN.finditer(code):
                token = m.group(1)
                found.append((rel, number, begin + m.start(), token, 'false' if token == 'true' else 'true', 'boolean'))
            for m in NUMBER.finditer(code):
                token = m.group(1)
                if token == '0' and PURE.search(code[max(0, m.start() - 10):m.end() + 1]):
                    continue
                value = int(token, 0) if token[:2].lower() == '0x' else int(token)
                shown = (lambda v: f'0x{v:X}') if token[:2].lower() == '0x' else str
                found.append((rel, number, begin + m.start(), token, shown(value + 1), 'plus one'))
                if value > 0:
                    found.append((rel, number, begin + m.start(), token, shown(value - 1), 'minus one'))
    return found


def all_sites(source):
    result = []
    for folder in FOLDERS:
        for path in sorted((source / folder).rglob('*')):
            rel = path.relative_to(source).as_posix()
            if path.suffix not in ('.cpp', '.h') or any(rel.startswith(x + '/') for x in EXCLUDED):
                continue
            result.extend(sites(path, rel))
    return result


def read_mutants(path):
    """The mutants of a mutants.tsv: (rel, line number, column, old, new, kind, indent, text)."""
    mutants = []
    for row in path.read_text().splitlines():
        rel, number, column, old, new, kind, indent, text = row.split('\t', 7)
        mutants.append((rel, int(number), int(column), old, new, kind, int(indent), text))
    return mutants


def found_again(source, mutant):
    """`mutant` of read_mutants on the tree as it is now, as a site of sites(): its line found by
    its text, the nearest one to its old number, the token where it was within that text; None
    when no such line is left."""
    rel, number, column, old, new, kind, indent, text = mutant
    path = source / rel
    lines = path.read_text().split('\n') if path.is_file() else []
    matches = [n for n, line in enumerate(lines, 1) if line.strip() == text]
    if not matches:
        return None
    number = min(matches, key=lambda n: abs(n - number))
    line = lines[number - 1]
    column += len(line) - len(line.lstrip()) - indent
    if line[column:column + len(old)] != old:
        return None
    return rel, number, column, old, new, kind


def folder_of(rel):
    return '/'.join(rel.split('/')[:2])


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--seed', type=int, default=1)
    parser.add_argument('--count', type=int, default=150)
    parser.add_argument('--part', default='1/1', help='K/N: the K-th of every N drawn mutants')
    parser.add_argument('--mutants', type=pathlib.Path, help="an earlier run's mutants.tsv, tried again instead of drawing")
    parser.add_argument('--build-type', default='RelWithDebInfo', help='CMAKE_BUILD_TYPE of the build')
    parser.add_argument('--jobs', type=int, default=8, help='build and ctest jobs (8 at most on a shared machine)')
    parser.add_argument('--work', type=pathlib.Path, default=ROOT / 'build-mutation')
    parser.add_argument('--source', type=pathlib.Path, default=ROOT,
                        help='the tree to copy: a checkout, or a tree exported by git archive (default: this one)')
    parser.add_argument('--timeout', type=int, default=60, help='seconds for one test; a hang counts as killed')
    parser.add_argument('--memory', type=int, default=2, help='GiB of address space for each test process')
    args = parser.parse_args()
    part, parts = (int(x) for x in args.part.split('/'))
    if not 1 <= part <= parts:
        sys.exit('mutation_sample.py: --part K/N needs 1 <= K <= N')
    if os.geteuid() == 0:
        sys.exit('mutation_sample.py: run it as an ordinary user (e.g. runuser -u nobody): as root a mutant '
                 'of the shot writer can remove a device such as /dev/full')

    work = args.work.resolve()
    source, build = work / 'src', work / 'build'
    # A fresh copy of the tracked and new files, so that an interrupted run leaves no mutant in
    # the tree it came from; the build stays, for an incremental rebuild.
    if (args.source / '.git').exists():
        listed = subprocess.run(['git', 'ls-files', '-co', '--exclude-standard', '-z'], cwd=args.source,
                                capture_output=True, text=True, check=True).stdout.split('\0')
    else:  # an exported tree (git archive), which holds the sources only
        listed = [p.relative_to(args.source).as_posix() for p in args.source.rglob('*') if p.is_file()]
    for rel in filter(None, listed):
        src, dst = args.source / rel, source / rel
        if not src.is_file():
            continue
        dst.parent.mkdir(parents=True, exist_ok=True)
        if not dst.exists() or dst.read_bytes() != src.read_bytes():
            # A new time, not the source's: a file put back over a mutant that an interrupted run
            # left must be older than nothing the build made from the mutant.
            shutil.copy(src, dst)

    def limited():
        # A mutant that loops while it allocates would take the machine's memory with it.
        resource.setrlimit(resource.RLIMIT_AS, (args.memory << 30, args.memory << 30))

    def run(cmd, timeout=None):
        try:
            done = subprocess.run(cmd, cwd=build, capture_output=True, text=True, timeout=timeout,
                                  preexec_fn=limited if cmd[0] == 'ctest' else None)
            run.output = done.stdout + done.stderr
            return done.returncode
        except subprocess.TimeoutExpired:
            return 'timeout'

    build.mkdir(parents=True, exist_ok=True)
    subprocess.run(['cmake', '-S', str(source), '-B', str(build), '-DCMAKE_BUILD_TYPE=' + args.build_type,
                    '-DBRIVONA_SANITIZE=OFF', '-DBRIVONA_INVARIANTS=ON', '-DBRIVONA_TESTS=ON',
                    '-DBRIVONA_BENCHMARKS=OFF', '-DBRIVONA_WERROR=OFF'], check=True, capture_output=True)
    build_cmd = ['cmake', '--build', '.', '-j', str(args.jobs)]
    test_cmd = ['ctest', '-j', str(args.jobs), '--stop-on-failure', '-E', '^(end_to_end|build)\\.', '--timeout', str(args.timeout)]
    if run(build_cmd) != 0 or run(test_cmd) != 0:
        sys.exit('mutation_sample.py: the unchanged tree does not build or its tests fail in ' + str(build))

    if args.mutants:
        chosen = read_mutants(args.mutants)
        print(f'{len(chosen)} mutants of {args.mutants} tried again', flush=True)
    else:
        candidates = all_sites(source)
        chosen = random.Random(args.seed).sample(candidates, min(args.count, len(candidates)))
        print(f'{len(candidates)} one-token changes; {len(chosen)} drawn with seed {args.seed}', flush=True)
    chosen = chosen[part - 1::parts]
    if parts > 1:
        print(f'part {part} of {parts}: {len(chosen)} of them', flush=True)
    tally = collections.defaultdict(collections.Counter)
    survivors, tried = [], []
    for index, mutant in enumerate(chosen, 1):
        if args.mutants:
            again = found_again(source, mutant)
            if again is None:
                tally[folder_of(mutant[0])]['gone'] += 1
                print(f'[{index}/{len(chosen)}] gone     {mutant[0]}:{mutant[1]}: {mutant[3]} -> {mutant[4]}'
                      f'\n      {mutant[7]}', flush=True)
                continue
            mutant = again
        rel, number, column, old, new, kind = mutant
        path = source / rel
        text = path.read_text()
        lines = text.split('\n')
        line = lines[number - 1]
        indent = len(line) - len(line.lstrip())
        tried.append('\t'.join(map(str, (rel, number, column, old, new, kind, indent, line.strip()))))
        (work / 'mutants.tsv').write_text(''.join(row + '\n' for row in tried))
        assert line[column:column + len(old)] == old, (rel, number, column, old)
        lines[number - 1] = line[:column] + new + line[column + len(old):]
        path.write_text('\n'.join(lines))
        try:
            if run(build_cmd) != 0:
                verdict = 'no build'
                # The compiler's word, to tell a mutant it refuses from a build that failed otherwise.
                errors = [x for x in run.output.splitlines() if re.search(r'\berror\b', x, re.IGNORECASE)]
                refused = errors[0].strip() if errors else run.output.strip()[-300:]
            else:
                verdict = 'killed' if run(test_cmd, 30 * args.timeout) != 0 else 'survived'
        finally:
            path.write_text(text)
        tally[folder_of(rel)][verdict] += 1
        where = f'{rel}:{number}: {old} -> {new} ({kind})'
        print(f'[{index}/{len(chosen)}] {verdict:8} {where}\n      {line.strip()}', flush=True)
        if verdict == 'no build':
            print(f'      build: {refused}', flush=True)
        if verdict == 'survived':
            survivors.append(f'{where}\n    {line.strip()}')
    run(build_cmd)

    print('\nfolder            killed  survived  no build  gone')
    for folder in FOLDERS:
        t = tally[folder]
        print(f'{folder:16} {t["killed"]:7} {t["survived"]:9} {t["no build"]:9} {t["gone"]:5}')
    total = sum(tally.values(), collections.Counter())
    print(f'{"all":16} {total["killed"]:7} {total["survived"]:9} {total["no build"]:9} {total["gone"]:5}')
    (work / 'survivors.txt').write_text('\n'.join(survivors) + '\n')
    print(f'survivors: {work / "survivors.txt"}')


if __name__ == '__main__':
    main()
