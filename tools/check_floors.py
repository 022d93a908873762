#!/usr/bin/env python3
"""Checks the floors of the libraries: no library includes a header of a
library above it, no library links a library above it, and the libraries
form no cycle (from the CMake files, and from a `cmake --graphviz` file when
one is given as the argument).  Prints each offence; exits 1 on any."""
import os
import re
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..'))
SRC = os.path.join(ROOT, 'src')
# Directory under src/ -> rank.  A library may include headers of lower ranks
# and link libraries of lower ranks; the libraries of one floor are ordered by
# the digit after the point.
RANK = {'libs/sysutl': 1.0, 'libs/vexnal': 1.1, 'session': 2.0,
        'linestatics': 3.0, 'vessel': 3.1, 'hulls/semi': 3.2, 'hulls/ship': 3.2, 'envloads': 3.2,
        'linedyn': 3.3, 'hulls/disc': 3.4,
        'analysis': 4.0, 'lowfreq': 4.1, 'lfreport': 4.2, 'timedomain': 4.3, 'export': 4.4,
        'pages/vessel': 5.0, 'pages/mooring': 5.1, 'app': 6.0, 'editor': 6.0}
# Record headers: any floor may include them for their types.
RECORDS = {'session/case_record.h', 'linestatics/line_tables.h', 'vessel/vessel_work.h',
           'vessel/wave_grid.h', 'vessel/motion_stats.h', 'hulls/semi/simcom.h',
           'envloads/current_profile_record.h', 'analysis/equilibrium.h', 'lowfreq/energy.h',
           'linedyn/line_dynamics.h', 'linedyn/motcom.h', 'timedomain/td_options.h'}
INC = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
LIBRARY = re.compile(r'quelda_library\(\s*(\w+)((?:\s+[^)]*)?)\)')
LINK = re.compile(r'target_link_libraries\(\s*(\S+)([^)]*)\)')


def lib(path):
    for d in sorted(RANK, key=len, reverse=True):
        if path.startswith(d + '/'):
            return d
    return None


def included_lib(header):
    """The library of an included header; the base libraries are included
    without their `libs/` prefix."""
    return lib(header) or lib('libs/' + header)


def unranked_directories():
    """A library directory under src/ that the rank table does not name would
    go unchecked."""
    bad = 0
    for dp, _, files in os.walk(SRC):
        rel = os.path.relpath(dp, SRC)
        if 'CMakeLists.txt' in files and rel != '.' and rel not in RANK:
            print(f'src/{rel}: a library directory without a floor in tools/check_floors.py')
            bad = 1
    return bad


def upward_includes():
    bad = 0
    for dp, _, files in os.walk(SRC):
        for f in sorted(files):
            rel = os.path.relpath(os.path.join(dp, f), SRC)
            me = lib(rel)
            if me is None or not f.endswith(('.h', '.cpp')):
                continue
            with open(os.path.join(dp, f), errors='replace') as text:
                for n, line in enumerate(text, 1):
                    m = INC.match(line)
                    if not m or m.group(1) in RECORDS:
                        continue
                    other = included_lib(m.group(1))
                    if other and other != me and RANK[other] >= RANK[me]:
                        print(f'src/{rel}:{n}: {me} includes {m.group(1)} of {other}')
                        bad = 1
    return bad


def library_graph():
    """Target -> (its directory, the targets it links), from the CMake files."""
    where, links = {}, {}
    for d in RANK:
        path = os.path.join(SRC, d, 'CMakeLists.txt')
        if not os.path.exists(path):
            continue
        with open(path) as f:
            text = re.sub(r'#.*', '', f.read())
        for name, args in LIBRARY.findall(text):
            words = args.split()
            where[name] = d
            links.setdefault(name, set()).update(words[1:] if words[:1] == ['DEPS'] else [])
        for name, args in LINK.findall(text):
            where.setdefault(name, d)
            deps = [w for w in args.split() if w not in ('PUBLIC', 'PRIVATE', 'INTERFACE')]
            links.setdefault(name, set()).update(re.sub(r'\$<TARGET_NAME_IF_EXISTS:(\w+)>', r'\1', w)
                                                 for w in deps)
    return where, links


def upward_links(where, links):
    bad = 0
    for name in sorted(links):
        for dep in sorted(links[name]):
            if dep not in where:
                continue
            a, b = where[name], where[dep]
            if a != b and RANK[b] >= RANK[a]:
                print(f'src/{a}/CMakeLists.txt: {name} links {dep} of {b}')
                bad = 1
    return bad


def cycle(graph):
    state = {}

    def visit(v, trail):
        state[v] = 1
        for w in sorted(graph.get(v, ())):
            if state.get(w) == 1:
                print('library cycle: ' + ' -> '.join(trail[trail.index(w):] + [w]))
                return True
            if w not in state and visit(w, trail + [w]):
                return True
        state[v] = 2
        return False

    return any(v not in state and visit(v, [v]) for v in sorted(graph))


def graphviz(path):
    with open(path) as f:
        text = f.read()
    name = dict(re.findall(r'"(node\d+)" \[ label = "([^"]+)"', text))
    graph = {}
    for a, b in re.findall(r'"(node\d+)" -> "(node\d+)"', text):
        if a != b:  # CMake draws a test program that runs itself as a loop
            graph.setdefault(name[a], set()).add(name[b])
    return graph


def main():
    bad = unranked_directories()
    bad |= upward_includes()
    where, links = library_graph()
    bad |= upward_links(where, links)
    if cycle({k: {d for d in v if d in where} for k, v in links.items()}):
        bad = 1
    if len(sys.argv) > 1 and cycle(graphviz(sys.argv[1])):
        bad = 1
    return bad


if __name__ == '__main__':
    sys.exit(main())
