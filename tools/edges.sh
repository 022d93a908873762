#!/usr/bin/env bash
# The admitted edges of the range check through the whole analysis: the
# bundled example is built in build/edges/example, then `case_mutants --edges`
# runs, for every item of the range check (each on the first of a few small
# switch settings of the example under which the analysis reads it), the case
# with that item at each of its admitted extremes and just inside them.  Each
# run must end with status 0 and finite reports, or stop with status 1 on
# findings that say what is wrong, given on standard error; a question put
# to the user (a convergence or recovery menu), a failed computation or a
# plea to report a fault, or the range check refusing the edge it admitted,
# fails the command, apart from the edges case_mutants lists as left, with
# their reasons.  Uses the optimised programs of build/ (tools/build.sh test builds
# them, with -DQUELDA_FUZZ=ON).  --full-timeout is seconds of CPU time per run
# (a loaded machine stretches only the wall clock, which is bounded at ten
# times as much and a minute more, for a run that waits without end).
#
# `tools/edges.sh --pairs` runs `case_mutants --edge-pairs` instead (in
# build/edge-pairs): each item's edges on the further switch settings that
# bear on it, and the edges of pairs of items that act together physically
# against each other (some 1,300 runs, a minute or two on 4 cores; not part of
# the test stage).
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
jobs="${QUELDA_JOBS:-$(nproc 2>/dev/null || echo 2)}"
mode=--edges
work="$root/build/edges"
if [ "${1:-}" = --pairs ]; then
  mode=--edge-pairs
  work="$root/build/edge-pairs"
fi
rm -rf "$work"
mkdir -p "$work/example"
(cd "$work/example" && "$root/build/src/editor/quelda" <"$root/examples/tlp/answers.txt" >editor.out 2>&1) || {
  echo "++> The editor did not build the example for the edge sweep; see build/edges/example/editor.out" >&2
  exit 1
}
"$root/build/tools/fuzz/case_mutants" "$mode" --case "$work/example/TLPDAT" --work "$work/runs" \
  --run "$root/build/src/app/quelda-run" --full-timeout 60 --jobs "$jobs"
