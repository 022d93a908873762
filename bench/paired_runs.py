#!/usr/bin/env python3
"""Times the analysis program of two builds side by side, and counts its instructions.

    python3 bench/paired_runs.py BUILD_A [BUILD_B] [--case NAME ...] [--pairs N]
                                 [--cpu CORE] [--callgrind] [--keep DIR]
    python3 bench/paired_runs.py --streams NAME

Each build's editor makes each case in a directory of its own from its
answer streams (STREAMS below, which tools/compare_runs.sh reads too, by
--streams: example, support, spread, large, deep, and the example turned by
yaw moments of 10,000, 16,000 and 25,000 t m: yaw10, yaw16, yaw25), and each
build's quelda-run analyses it there.  --case may be given more than once
(default: example).  --streams NAME prints the answer streams of the case
NAME, one path a line, in the order the editor takes them.

Timing (two builds, N pairs, default 20; --pairs 0 skips it): after one run
of each to warm the file cache, the two run in turn, A then B, N times, on
one core when --cpu is given.  A run's CPU time is the user and system time
the system counts for it (wait4, microseconds), with its minor page faults.
The machine is shared, so what counts is the ratio of B's CPU time to A's
within each pair: the median of the pair ratios, with its quartiles, is
printed, and so are each side's medians.

--callgrind counts each build's instructions on each case under valgrind's
callgrind, once each (a count that the load of the machine does not change:
the same build and case give it again, to a part in 10,000 where the
working directory's name or the environment differs), with each
case's ratio to the example's (the example is counted too when it is not
among the cases), and the instructions of each attempt of a run that grows
the line tables' span: a dump before each start of the analysis driver
(MRCORE), so that the start-up, each attempt that ended for a wider span
and the last attempt are counted apart.  With one build only the counts are
made.

Runs that do not end with status 0 stop the script.  The case directories
stay in --keep DIR when given, else in a temporary directory that is
removed.
"""
import argparse
import glob
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

TOP = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
EXAMPLE = 'examples/tlp/answers.txt'
STREAMS = {
    'example': [EXAMPLE],
    'support': [EXAMPLE, 'examples/tlp/support-files.txt'],
    'spread': [EXAMPLE, 'examples/tlp/variants/spread-sea-no-swell.txt'],
    'large': ['bench/data/large-case.txt'],
    'deep': ['bench/data/deep-water-case.txt'],
    'yaw10': [EXAMPLE, 'examples/tlp/variants/yaw-moment-10000.txt'],
    'yaw16': [EXAMPLE, 'examples/tlp/variants/yaw-moment-16000.txt'],
    'yaw25': [EXAMPLE, 'examples/tlp/variants/yaw-moment-25000.txt'],
}
# The analysis driver, as callgrind names it: one dump before each attempt.
DRIVER = 'MRCORE()'


def make_case(build, case, where):
    os.makedirs(where)
    for stream in STREAMS[case]:
        with open(os.path.join(TOP, stream), 'rb') as answers:
            done = subprocess.run([os.path.join(build, 'src/editor/quelda')], cwd=where, stdin=answers,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if done.returncode != 0:
            sys.exit('paired_runs: the editor of %s ended with status %d on %s' % (build, done.returncode, stream))


def run(program, where):
    """CPU seconds (user and system) and minor page faults of one run."""
    with open(os.path.join(where, 'run.out'), 'wb') as out:
        # No function runs in the child before the program: the child then
        # starts without copying this interpreter's pages (vfork), which would
        # add their faults and time to the run's.
        child = subprocess.Popen([program], cwd=where, stdin=subprocess.DEVNULL, stdout=out,
                                 stderr=subprocess.STDOUT)
        _, status, usage = os.wait4(child.pid, 0)
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        sys.exit('paired_runs: %s ended with status %d in %s' % (program, child.returncode, where))
    return usage.ru_utime + usage.ru_stime, usage.ru_minflt


def dump_total(path):
    with open(path) as f:
        for line in f:
            if line.startswith(('summary:', 'totals:')):
                return int(line.split()[1])
    sys.exit('paired_runs: no total in %s' % path)


def instructions(program, where):
    """The instructions of one run: the whole, the start-up and each attempt
    (the last one with the end of the run)."""
    out = os.path.join(where, 'callgrind.out')
    for old in glob.glob(out + '*'):
        os.remove(old)
    done = subprocess.run(['valgrind', '--tool=callgrind', '--dump-before=' + DRIVER, '--callgrind-out-file=' + out,
                           program], cwd=where, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                          stderr=subprocess.PIPE, text=True)
    found = re.search(r'Collected : (\d+)', done.stderr)
    if done.returncode != 0 or not found:
        sys.exit('paired_runs: callgrind of %s failed in %s' % (program, where))
    dumps = sorted(glob.glob(out + '.*'), key=lambda p: int(p.rsplit('.', 1)[1]))
    parts = [dump_total(p) for p in dumps] + [dump_total(out)]
    # No dump before a driver (a renamed driver): the attempts are not told apart.
    return int(found.group(1)), (parts[0] if dumps else None), (parts[1:] if dumps else [])


def quartiles(values):
    q = statistics.quantiles(values, n=4) if len(values) > 1 else [values[0]] * 3
    return q[0], q[1], q[2]


def timing(sides, pairs, cpu):
    if cpu is not None:
        os.sched_setaffinity(0, {cpu})  # the runs inherit it
    for program, where in sides:
        run(program, where)
    seconds = ([], [])
    faults = ([], [])
    for _ in range(pairs):
        for k, (program, where) in enumerate(sides):
            s, minflt = run(program, where)
            seconds[k].append(s)
            faults[k].append(minflt)
    ratios = [b / a for a, b in zip(*seconds) if a > 0]
    for k, name in enumerate('AB'):
        print('%s: %s' % (name, sides[k][0]))
        print('   CPU median %.4f s, minor faults median %d' %
              (statistics.median(seconds[k]), statistics.median(faults[k])))
    low, mid, high = quartiles(ratios)
    print('B/A CPU per pair: median %.3f (quartiles %.3f, %.3f)' % (mid, low, high))


def millions(n):
    return '%.1f' % (n / 1e6)


def counts_table(names, builds, counted):
    """Each case's instructions on each build, with the ratio to the example's,
    B's to A's, and the attempts (millions: each attempt that ended for a
    wider span, then the last; the start-up apart)."""
    print('instructions (valgrind callgrind; ratio to the example):')
    for case in names:
        row = '  %-8s' % case
        for k, name in enumerate('AB'[:len(builds)]):
            n = counted[k][case][0]
            row += '  %s %13d %5.2f' % (name, n, n / counted[k]['example'][0])
        if len(builds) == 2:
            row += '  B/A %.4f' % (counted[1][case][0] / counted[0][case][0])
        print(row)
    print('attempts (millions of instructions; start-up apart):')
    for case in names:
        for k, name in enumerate('AB'[:len(builds)]):
            total, start, attempts = counted[k][case]
            if start is None:
                print('  %-8s %s  not told apart (no dump before %s)' % (case, name, DRIVER))
                continue
            failed = sum(attempts[:-1])
            print('  %-8s %s  %s (start-up %s)%s' %
                  (case, name, ', '.join(millions(a) for a in attempts), millions(start),
                   '; the attempts that ended for a wider span %.0f %% of the run' % (100.0 * failed / total)
                   if len(attempts) > 1 else ''))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('build_a', nargs='?')
    parser.add_argument('build_b', nargs='?')
    parser.add_argument('--streams', choices=sorted(STREAMS))
    parser.add_argument('--case', action='append', choices=sorted(STREAMS))
    parser.add_argument('--pairs', type=int, default=20)
    parser.add_argument('--cpu', type=int)
    parser.add_argument('--callgrind', action='store_true')
    parser.add_argument('--keep')
    args = parser.parse_args()
    if args.streams:
        print('\n'.join(os.path.join(TOP, stream) for stream in STREAMS[args.streams]))
        return
    if not args.build_a:
        parser.error('give a build directory (or --streams NAME)')
    names = list(dict.fromkeys(args.case or ['example']))
    builds = [os.path.abspath(b) for b in (args.build_a, args.build_b) if b]
    timed = len(builds) == 2 and args.pairs > 0
    if not timed and not args.callgrind:
        parser.error('one build, or --pairs 0, counts instructions only: give --callgrind')
    if args.callgrind and shutil.which('valgrind') is None:
        sys.exit('paired_runs: valgrind is not installed')
    counted_cases = names + ([] if 'example' in names or not args.callgrind else ['example'])
    root = args.keep or tempfile.mkdtemp(prefix='paired_runs.')
    try:
        where = {}
        for case in counted_cases:
            for name, build in zip('AB', builds):
                d = os.path.join(root, case, name)
                if os.path.exists(d):
                    shutil.rmtree(d)
                make_case(build, case, d)
                where[case, name] = (os.path.join(build, 'src/app/quelda-run'), d)
        if timed:
            for case in names:
                print('case %s, %d pairs%s' % (case, args.pairs, '' if args.cpu is None else ', core %d' % args.cpu))
                timing([where[case, 'A'], where[case, 'B']], args.pairs, args.cpu)
        if args.callgrind:
            counted = [{case: instructions(*where[case, name]) for case in counted_cases}
                       for name in 'AB'[:len(builds)]]
            for name, build in zip('AB', builds):
                print('%s: %s' % (name, build))
            counts_table(counted_cases, builds, counted)
    finally:
        if not args.keep:
            shutil.rmtree(root, ignore_errors=True)


if __name__ == '__main__':
    main()
