#!/usr/bin/env bash
# Runs the example, its support-files variant, the spread-sea-no-swell
# variant, the large case, the deep-water case (whose line tables are grown
# over a second attempt) and the example turned by yaw moments of 10,000,
# 16,000 and 25,000 t m (grown over two and three) with the programs of two
# build directories and compares every file the runs leave (td_aux and the
# motion files included), byte for byte, clock lines aside.  Prints the
# files that differ and ends with status 1 when any does.
#
#   bash tools/compare_runs.sh BUILD_A BUILD_B [CASE ...]
#
# CASE is one of example, support, spread, large, deep, yaw10, yaw16, yaw25
# (default: all eight).  The run directories stay in $COMPARE_DIR (default: a
# new directory under /tmp).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
[ $# -ge 2 ] || { echo "usage: tools/compare_runs.sh BUILD_A BUILD_B [example|support|spread|large|deep|yaw10|yaw16|yaw25 ...]" >&2; exit 64; }
a="$(cd "$1" && pwd)"; b="$(cd "$2" && pwd)"; shift 2
cases=("$@"); [ ${#cases[@]} -gt 0 ] || cases=(example support spread large deep yaw10 yaw16 yaw25)
for c in "${cases[@]}"; do
  python3 "$top/bench/paired_runs.py" --streams "$c" >/dev/null 2>&1 || { echo "compare_runs: no case $c" >&2; exit 64; }
done
out="${COMPARE_DIR:-$(mktemp -d /tmp/compare.XXXXXX)}"
mkdir -p "$out"

# Left out of the comparison: the lines that carry the clock (the time of
# day, the transcript's notes on a long map build ("still building"), and
# its seconds from the support files' resource table to the total execution
# time), and the first line of "Map_Inputs.key", the key's digest, which
# takes in the program's own identity and so differs between any two builds.
unclock() {
  awk '/<<< Time-Domain Support Resources \(sec\) >>>/ {t=1}
       { c = t || /Executed at/ || /Total execution time/ || /Kivradyne: still building/ }
       /Total execution time/ {t=0}
       !c' "$1" | { case "$1" in */Map_Inputs.key) tail -n +2 ;; *) cat ;; esac; }
}

make_case() {  # build-dir case-name dir
  local q="$1/src/editor/quelda" streams
  # The case's answer streams, from their one table (bench/paired_runs.py).
  streams="$(python3 "$top/bench/paired_runs.py" --streams "$2")"
  mkdir -p "$3"
  (
    cd "$3"
    while IFS= read -r stream; do "$q" <"$stream" >/dev/null; done <<<"$streams"
    "$1/src/app/quelda-run" >run.out 2>run.err || echo "status $?" >>run.err
  )
}

differ=0
for c in "${cases[@]}"; do
  make_case "$a" "$c" "$out/$c/a" &
  make_case "$b" "$c" "$out/$c/b" &
  wait
  while IFS= read -r f; do
    if [ ! -e "$out/$c/b/$f" ]; then echo "$c: $f only in A"; differ=1; continue; fi
    if ! cmp -s <(unclock "$out/$c/a/$f") <(unclock "$out/$c/b/$f"); then echo "$c: $f differs"; differ=1; fi
  done < <(cd "$out/$c/a" && find . -type f | sort)
  while IFS= read -r f; do
    [ -e "$out/$c/a/$f" ] || { echo "$c: $f only in B"; differ=1; }
  done < <(cd "$out/$c/b" && find . -type f | sort)
  echo "$c: compared $(cd "$out/$c/a" && find . -type f | wc -l) files"
done
echo "runs in $out"
exit "$differ"
