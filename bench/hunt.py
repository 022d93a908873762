#!/usr/bin/env python3
"""Counts the analysis program's instructions over a spread of hard cases, side by side.

    python3 bench/hunt.py BUILD_A [BUILD_B] [--case NAME ...] [--jobs N] [--keep DIR]
    python3 bench/hunt.py --list

The cases (CASES below) are the bundled example changed by the answer
streams of bench/data/hunt/ and examples/tlp/variants/ (yaw moments of
5,000 to 35,000 t m, vessel, wave and current headings, storms, beam winds,
lee loads high above the keel), the deep and large cases of bench/data, the
example in feet and kips, the shallow chain spread of the application tests
and platforms of 4 and 24 tendons (tools/tendon_count_case.py).  Each
build's editor makes each case in a directory of its own, and each build's
quelda-run analyses it there under valgrind's callgrind (bench/paired_runs.py
says why instructions, and how each attempt is told apart: a dump before
each start of the analysis driver).  A dump before each re-solve of the
low-frequency report at a turnaround point of the slow drift
(RESOLVE below) tells the re-solves apart too, and the calls of one
function that a Newton pass of the six-degree search makes once
(PASS below, step 16 of each pass) count each re-solve's passes, every
search it runs included (restarts with more load steps, the guarded run).

Printed per case and build: the instructions (millions) and their ratio to
the example's, the attempts of the run (1: the span and the table load
never grew) and the Newton passes of the re-solve that took the most; then
B's instructions over A's (--attempts: each attempt's instructions too,
the start-up apart, the last attempt with the end of the run).  The runs go --jobs at a time (default 3).  A run
that does not end with status 0 is reported as such, not counted.  The case
directories stay in --keep DIR when given.
"""
import argparse
import concurrent.futures
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import paired_runs  # noqa: E402  (the example's streams, the driver's name)

TOP = paired_runs.TOP
HUNT = 'bench/data/hunt/'
VARIANTS = 'examples/tlp/variants/'
EXAMPLE = paired_runs.EXAMPLE
# The re-solve of a turnaround point and one call a Newton pass, as
# callgrind names them (renamed in the program, they are renamed here).
RESOLVE = '*eqfnd3_search*'
PASS = 'sixdof::SixDofSearch::load_in_global_axes()'


def on_example(*changes):
    return [EXAMPLE] + list(changes)


def tendons(n):
    """A stream the tendon-count tool writes (NAME.txt in the case directory)."""
    return ('tendons', n)


# Each case: the answer streams the editor takes, in order.
CASES = {
    'example': on_example(),
    # The cases the issue names.
    'beam175': on_example(HUNT + 'beam-wind-175.txt'),
    'beam150': on_example(HUNT + 'beam-wind-150.txt'),
    'beam130': on_example(HUNT + 'beam-wind-130.txt'),
    'waves90-yaw25': on_example(HUNT + 'waves-90.txt', VARIANTS + 'yaw-moment-25000.txt'),
    'lee1500': on_example(HUNT + 'lee-force-1500.txt'),
    'yaw35': on_example(HUNT + 'yaw-moment-35000.txt'),
    'yaw30': on_example(HUNT + 'yaw-moment-30000.txt'),
    'yaw20': on_example(HUNT + 'yaw-moment-20000.txt'),
    'yaw12.5': on_example(HUNT + 'yaw-moment-12500.txt'),
    'storm-yaw25': on_example(VARIANTS + 'storm-sea.txt', VARIANTS + 'yaw-moment-25000.txt'),
    # Yaw moments.
    'yaw5': on_example(HUNT + 'yaw-moment-5000.txt'),
    'yaw7.5': on_example(HUNT + 'yaw-moment-7500.txt'),
    'yaw10': on_example(VARIANTS + 'yaw-moment-10000.txt'),
    'yaw15': on_example(HUNT + 'yaw-moment-15000.txt'),
    'yaw16': on_example(VARIANTS + 'yaw-moment-16000.txt'),
    'yaw17.5': on_example(HUNT + 'yaw-moment-17500.txt'),
    'yaw22.5': on_example(HUNT + 'yaw-moment-22500.txt'),
    'yaw25': on_example(VARIANTS + 'yaw-moment-25000.txt'),
    'yaw-16': on_example(HUNT + 'yaw-moment-minus-16000.txt'),
    # Headings: the vessel's, the waves', the current's.
    'heading45': on_example(HUNT + 'heading-45.txt'),
    'heading90': on_example(HUNT + 'heading-90.txt'),
    'heading180': on_example(HUNT + 'heading-180.txt'),
    'heading270': on_example(VARIANTS + 'heading-270.txt'),
    'waves45': on_example(HUNT + 'waves-45.txt'),
    'waves90': on_example(HUNT + 'waves-90.txt'),
    'waves135': on_example(HUNT + 'waves-135.txt'),
    'current4': on_example(HUNT + 'current-4kn.txt'),
    'current3-beam': on_example(HUNT + 'current-3kn-beam.txt'),
    'current2-45-yaw16': on_example(HUNT + 'current-2kn-45.txt', VARIANTS + 'yaw-moment-16000.txt'),
    # Storms and beam winds.
    'storm': on_example(VARIANTS + 'storm-sea.txt'),
    'storm12': on_example(HUNT + 'storm-hs-12.txt'),
    'storm-beam100': on_example(VARIANTS + 'storm-sea.txt', HUNT + 'beam-wind-100.txt'),
    'storm-waves90': on_example(VARIANTS + 'storm-sea.txt', HUNT + 'waves-90.txt'),
    'beam100': on_example(HUNT + 'beam-wind-100.txt'),
    'beam125': on_example(HUNT + 'beam-wind-125.txt'),
    # Lee loads 400 m above the keel, on the example's tables and on tables
    # to 400 t of 29 layers over 12 m.
    'lee1000': on_example(HUNT + 'lee-force-1000.txt'),
    'lee1200': on_example(HUNT + 'lee-force-1200.txt'),
    'lee1800-fine': on_example(HUNT + 'lee-force-1800-fine.txt'),
    'lee2000-fine': on_example(HUNT + 'lee-force-2000-fine.txt'),
    # The example's variants.
    'support': on_example('examples/tlp/support-files.txt'),
    'spread': on_example(VARIANTS + 'spread-sea-no-swell.txt'),
    'light-pretension': on_example(VARIANTS + 'light-pretension.txt'),
    'low-surge-damping': on_example(VARIANTS + 'low-surge-damping.txt'),
    'no-sea': on_example(VARIANTS + 'no-sea.txt'),
    'no-quiescent': on_example(VARIANTS + 'no-quiescent-equilibrium.txt'),
    'node-hinge': on_example(VARIANTS + 'node-hinge.txt'),
    'one-sigma-hf': on_example(VARIANTS + 'one-sigma-peak-hf.txt'),
    'peak-lf-two-sigma': on_example(VARIANTS + 'peak-lf-two-sigma-hf.txt'),
    # Other platforms and units.
    'deep': ['bench/data/deep-water-case.txt'],
    'large': ['bench/data/large-case.txt'],
    'tendons4': [tendons(4)],
    'tendons24': [tendons(24)],
    'shallow-chain': on_example('tests/app/data/shallow-chain.txt'),
    'feet': on_example(HUNT + 'feet.txt'),
    'feet-yaw16': on_example(HUNT + 'feet.txt', HUNT + 'feet-yaw-moment-115727.txt'),
}


def stream_path(stream, where):
    if isinstance(stream, tuple):
        path = os.path.join(where, 'tendons-%d.txt' % stream[1])
        with open(path, 'w') as out:
            subprocess.run([sys.executable, os.path.join(TOP, 'tools/tendon_count_case.py'), str(stream[1])],
                           stdout=out, check=True)
        return path
    return os.path.join(TOP, stream)


def make_case(build, case, where):
    """The case made by BUILD's editor in WHERE; None, or why not."""
    os.makedirs(where)
    for stream in CASES[case]:
        with open(stream_path(stream, where), 'rb') as answers:
            done = subprocess.run([os.path.join(build, 'src/editor/quelda')], cwd=where, stdin=answers,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if done.returncode != 0:
            return 'editor status %d on %s' % (done.returncode, os.path.basename(str(stream)))
    return None


def dumps(out):
    """Callgrind's dump files of one run, in order (the last at the end)."""
    parts = sorted(glob.glob(out + '.*'), key=lambda p: int(p.rsplit('.', 1)[1]))
    return parts + [out]


def read_dump(path):
    """The trigger that ended the dump, its instructions and the calls of PASS."""
    trigger, total, calls, names, callee = '', None, 0, {}, None
    with open(path) as f:
        for line in f:
            if line.startswith('desc: Trigger:'):
                trigger = line.split(':', 2)[2].strip()
            elif line.startswith(('summary:', 'totals:')):
                total = int(line.split()[1])
            elif line.startswith('cfn='):
                found = re.match(r'cfn=\((\d+)\)(?: (.*))?', line.rstrip('\n'))
                if found.group(2) is not None:
                    names[found.group(1)] = found.group(2)
                callee = names.get(found.group(1))
            elif line.startswith('fn='):
                found = re.match(r'fn=\((\d+)\)(?: (.*))?', line.rstrip('\n'))
                if found and found.group(2) is not None:
                    names[found.group(1)] = found.group(2)
            elif line.startswith('calls=') and callee == PASS:
                calls += int(line[6:].split()[0])
    return trigger, total, calls


def count(program, where):
    """Instructions, attempts and the most passes of a re-solve of one run;
    or the reason there are none."""
    out = os.path.join(where, 'callgrind.out')
    done = subprocess.run(['valgrind', '--tool=callgrind', '--dump-before=' + paired_runs.DRIVER,
                           '--dump-before=' + RESOLVE, '--callgrind-out-file=' + out, program], cwd=where,
                          stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    found = re.search(r'Collected : (\d+)', done.stderr)
    if not found:
        return 'callgrind failed'
    if done.returncode != 0:
        return 'status %d' % done.returncode
    attempts, worst, began = [], 0, 'start'
    for path in dumps(out):
        trigger, total, calls = read_dump(path)
        if began == 'resolve':
            worst = max(worst, calls)
        if attempts and began != 'start':
            attempts[-1] += total
        if paired_runs.DRIVER in trigger:
            began = 'driver'
            attempts.append(0)
        elif 'eqfnd3_search' in trigger:
            began = 'resolve'
        else:
            began = 'other'
    return int(found.group(1)), len(attempts), worst, attempts


def measure(build, case, where):
    why = make_case(build, case, where)
    return why or count(os.path.join(build, 'src/app/quelda-run'), where)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('build_a', nargs='?')
    parser.add_argument('build_b', nargs='?')
    parser.add_argument('--case', action='append', choices=list(CASES))
    parser.add_argument('--jobs', type=int, default=3)
    parser.add_argument('--keep')
    parser.add_argument('--list', action='store_true')
    parser.add_argument('--attempts', action='store_true', help="each attempt's millions of instructions too")
    args = parser.parse_args()
    if args.list:
        for name, streams in CASES.items():
            print('%-18s %s' % (name, ' '.join(s if isinstance(s, str) else 'tendons %d' % s[1]
                                                for s in streams)))
        return
    if not args.build_a:
        parser.error('give a build directory (or --list)')
    if shutil.which('valgrind') is None:
        sys.exit('hunt: valgrind is not installed')
    names = list(dict.fromkeys(['example'] + (args.case or list(CASES))))
    builds = [os.path.abspath(b) for b in (args.build_a, args.build_b) if b]
    root = args.keep or tempfile.mkdtemp(prefix='hunt.')
    try:
        jobs = {}
        with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
            for case in names:
                for side, build in zip('AB', builds):
                    d = os.path.join(root, case, side)
                    shutil.rmtree(d, ignore_errors=True)
                    jobs[case, side] = pool.submit(measure, build, case, d)
        got = {key: job.result() for key, job in jobs.items()}
        for side, build in zip('AB', builds):
            print('%s: %s' % (side, build))
        print('per case and build: millions of instructions, x the example, attempts, the most Newton passes')
        print('of a turnaround re-solve; then B/A')
        for case in names:
            row = '%-18s' % case
            for side in 'AB'[:len(builds)]:
                r, ex = got[case, side], got['example', side]
                if isinstance(r, str):
                    row += '  %-30s' % r
                else:
                    ratio = r[0] / ex[0] if not isinstance(ex, str) else float('nan')
                    row += '  %s %9.1f %5.2f %2d %4d' % (side, r[0] / 1e6, ratio, r[1], r[2])
                    if args.attempts:
                        row += ' (%s)' % ', '.join('%.0f' % (a / 1e6) for a in r[3])
            if len(builds) == 2 and not any(isinstance(got[case, s], str) for s in 'AB'):
                row += '  %.3f' % (got[case, 'B'][0] / got[case, 'A'][0])
            print(row)
    finally:
        if not args.keep:
            shutil.rmtree(root, ignore_errors=True)


if __name__ == '__main__':
    main()
