#!/usr/bin/env python3
"""Times the analysis program of two builds side by side on one case.

    python3 bench/paired_runs.py BUILD_A BUILD_B [--case NAME] [--pairs N]
                                 [--cpu CORE] [--callgrind] [--keep DIR]

Each build's editor makes the case in a directory of its own (the answer
streams of tools/compare_runs.sh: example, support, spread, large, deep),
and each build's quelda-run analyses it there.  After one run of each to
warm the file cache, the two run in turn, A then B, N times (default 20),
on one core when --cpu is given.  A run's CPU time is the user and system
time the system counts for it (wait4, microseconds), with its minor page
faults.  The machine is shared, so what counts is the ratio of B's CPU time
to A's within each pair: the median of the pair ratios, with its quartiles,
is printed, and so are each side's medians.  --callgrind also counts each
program's instructions under valgrind's callgrind, once each (a count that
the load of the machine does not change).  Runs that do not end with status
0 stop the script.  The case directories stay in --keep DIR when given,
else in a temporary directory that is removed.
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

TOP = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
STREAMS = {
    'example': ['examples/tlp/answers.txt'],
    'support': ['examples/tlp/answers.txt', 'examples/tlp/support-files.txt'],
    'spread': ['examples/tlp/answers.txt', 'examples/tlp/variants/spread-sea-no-swell.txt'],
    'large': ['bench/data/large-case.txt'],
    'deep': ['bench/data/deep-water-case.txt'],
}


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


def instructions(program, where):
    out = os.path.join(where, 'callgrind.out')
    done = subprocess.run(['valgrind', '--tool=callgrind', '--callgrind-out-file=' + out, program], cwd=where,
                          stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    found = re.search(r'Collected : (\d+)', done.stderr)
    if done.returncode != 0 or not found:
        sys.exit('paired_runs: callgrind of %s failed in %s' % (program, where))
    return int(found.group(1))


def quartiles(values):
    q = statistics.quantiles(values, n=4) if len(values) > 1 else [values[0]] * 3
    return q[0], q[1], q[2]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('build_a')
    parser.add_argument('build_b')
    parser.add_argument('--case', default='example', choices=sorted(STREAMS))
    parser.add_argument('--pairs', type=int, default=20)
    parser.add_argument('--cpu', type=int)
    parser.add_argument('--callgrind', action='store_true')
    parser.add_argument('--keep')
    args = parser.parse_args()
    root = args.keep or tempfile.mkdtemp(prefix='paired_runs.')
    try:
        sides = []
        for name, build in (('A', args.build_a), ('B', args.build_b)):
            where = os.path.join(root, args.case, name)
            if os.path.exists(where):
                shutil.rmtree(where)
            make_case(os.path.abspath(build), args.case, where)
            sides.append((os.path.join(os.path.abspath(build), 'src/app/quelda-run'), where))
        if args.cpu is not None:
            os.sched_setaffinity(0, {args.cpu})  # the runs inherit it
        for program, where in sides:
            run(program, where)
        cpu = ([], [])
        faults = ([], [])
        for _ in range(args.pairs):
            for k, (program, where) in enumerate(sides):
                seconds, minflt = run(program, where)
                cpu[k].append(seconds)
                faults[k].append(minflt)
        ratios = [b / a for a, b in zip(*cpu) if a > 0]
        print('case %s, %d pairs%s' % (args.case, args.pairs, '' if args.cpu is None else ', core %d' % args.cpu))
        for k, name in enumerate('AB'):
            print('%s: %s' % (name, sides[k][0]))
            print('   CPU median %.4f s, minor faults median %d' %
                  (statistics.median(cpu[k]), statistics.median(faults[k])))
        low, mid, high = quartiles(ratios)
        print('B/A CPU per pair: median %.3f (quartiles %.3f, %.3f)' % (mid, low, high))
        if args.callgrind:
            counts = [instructions(program, where) for program, where in sides]
            print('instructions: A %d, B %d, B/A %.4f' % (counts[0], counts[1], counts[1] / counts[0]))
    finally:
        if not args.keep:
            shutil.rmtree(root, ignore_errors=True)


if __name__ == '__main__':
    main()
