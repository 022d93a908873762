#!/usr/bin/env python3
"""Writes the large timing case with N tendons and the bundled platform's physics.

    python3 tools/tendon_count_case.py N > caseN.txt      (1 <= N <= 149)

The answer stream is bench/data/large-case.txt (149 tendons on a 40 m plan
circle) with the tendons re-spaced on the same circle and every per-tendon
quantity set to 12/N of the bundled example's twelve tendons: the mean
tension (12,000 t in all), the axial stiffness (compliance times N/12), the
immersed and dry weights, the breaking strength, the section (the diameter
times sqrt(12/N)) and the load range of the line tables (largest and smallest
horizontal load).  So the platform, its total tendon stiffness, pretension and
weight, and the tables' resolution of one tendon's share of the load stay the
same whatever N: only the count of tendons the equilibrium sums over changes.

The large case itself keeps the example's per-tendon weight, diameter and
table range over 149 tendons (a heavier set of tendons on a coarser table);
it is a speed case, not this family's N = 149 member.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
LARGE = os.path.join(HERE, '..', 'bench', 'data', 'large-case.txt')
N0 = 149                 # tendons of the large case
EXAMPLE_TENDONS = 12     # tendons of the bundled example
PRETENSION = 12000.0     # sum of the mean tendon tensions, t
COMPLIANCE = 5.632e-7    # the example tendon's compliance, 1/t


def scaled_case(n):
    src = open(LARGE).read().split('\n')
    s = EXAMPLE_TENDONS / n
    # General mooring page: line count, table load range, mean tensions by
    # the auto-repeat row (row n + 1 of the list).
    head = src[:34]
    assert head[11] == str(N0) and head[12] == '3' and head[14] == '4'
    assert head[18] == '7' and head[19] == str(N0 + 1) and head[30] == str(N0)
    head[2] = 'Large speed case: the example platform raised to %d tendons' % n
    head[11] = str(n)
    head[13] = '%.4f' % (float(head[13]) * s)
    head[15] = '%.6f' % (float(head[15]) * s)
    head[19] = str(n + 1)
    head[20] = '%.4f' % (PRETENSION / n)
    head[30] = str(n)
    # Fairlead coordinates and departure angles, N0 rows each.
    coords_end = 34 + N0
    assert src[coords_end] == '' and src[coords_end + 1] == '4' and src[coords_end + 2] == '1'
    ang_end = coords_end + 3 + N0
    assert src[ang_end] == ''
    out = head
    for k in range(n):
        a = math.radians(45.0 + 360.0 * k / n)
        out.append('%.3f %.3f 0' % (40 * math.cos(a), 40 * math.sin(a)))
    out += src[coords_end:coords_end + 3]
    for k in range(n):
        out.append('%.3f' % ((45.0 + 360.0 * k / n) % 360.0))
    rest = src[ang_end:]
    # Lines of the tendon type (auto-repeat row n + 1).
    assert rest[3] == str(N0) and rest[4] == str(N0 + 1)
    rest[3] = str(n)
    rest[4] = str(n + 1)
    # The tendon element: diameter, weights, breaking strength, compliance.
    j = rest.index('Tendon')
    assert [rest[j + i] for i in (1, 3, 5, 7, 9)] == ['5', '6', '7', '8', '12']
    rest[j + 2] = '%.4f' % (float(rest[j + 2]) * math.sqrt(s))
    rest[j + 4] = '%.5f' % (float(rest[j + 4]) * s)
    rest[j + 6] = '%.5f' % (float(rest[j + 6]) * s)
    rest[j + 8] = '%.4f' % (float(rest[j + 8]) * s)
    rest[j + 10] = '%.5E' % (COMPLIANCE / s)
    # Back on the general page the fairlead-anchor distances are all set to
    # 0 by the auto-repeat row, row n + 1 of the list.
    j = rest.index('J2')
    assert rest[j + 1:j + 5] == ['6', '2', '7', str(N0 + 1)]
    rest[j + 4] = str(n + 1)
    return '\n'.join(out + rest)


def main():
    if len(sys.argv) != 2 or not sys.argv[1].isdigit() or not 1 <= int(sys.argv[1]) <= N0:
        sys.exit('usage: tendon_count_case.py N   (1 <= N <= %d)' % N0)
    sys.stdout.write(scaled_case(int(sys.argv[1])))


if __name__ == '__main__':
    main()
