#!/usr/bin/env bash
# The instructions the analysis program executes (valgrind's callgrind) on
# the bundled example and on the example turned by a yaw moment of 10,000,
# 16,000 and 25,000 t m (examples/tlp/variants/yaw-moment-*.txt), and each
# case's ratio to the example's: the work of the equilibrium searches at the
# slow drift's turnaround points and of the attempts over a growing span of
# the line tables.  A measurement, not a timed test: instruction counts do
# not depend on the machine's load.
#
#   bash bench/yaw_instructions.sh BUILD [BUILD_B]
#
# BUILD is a build directory holding src/editor/quelda and src/app/quelda-run;
# with BUILD_B too, every case is also run with its programs, on the case
# file BUILD's editor made, and the two columns stand side by side.  The case
# directories stay in $BENCH_DIR (default: a new directory under /tmp).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
[ $# -ge 1 ] && [ $# -le 2 ] || { echo "usage: bench/yaw_instructions.sh BUILD [BUILD_B]" >&2; exit 64; }
command -v valgrind >/dev/null || { echo "bench/yaw_instructions.sh: valgrind is not installed" >&2; exit 1; }
builds=()
for b in "$@"; do builds+=("$(cd "$b" && pwd)"); done
out="${BENCH_DIR:-$(mktemp -d /tmp/yaw_instructions.XXXXXX)}"
mkdir -p "$out"
cases=(example yaw10 yaw16 yaw25)

# make_case NAME DIR: the case file of NAME in DIR, by BUILD's editor.
make_case() {
  local q="${builds[0]}/src/editor/quelda"
  rm -rf "$2"
  mkdir -p "$2"
  (
    cd "$2"
    "$q" <"$top/examples/tlp/answers.txt" >/dev/null
    case "$1" in
      example) ;;
      yaw*) "$q" <"$top/examples/tlp/variants/yaw-moment-${1#yaw}000.txt" >/dev/null ;;
    esac
  )
}

# instructions BUILD DIR: the instructions quelda-run of BUILD executes on a
# copy of the case file in DIR (fails when the run does not end normally).
instructions() {
  local run="$2/run.$(basename "$(dirname "$1")").$(basename "$1")"
  rm -rf "$run"
  mkdir -p "$run"
  cp "$2/TLPDAT" "$run/"
  (
    cd "$run"
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$1/src/app/quelda-run" >run.out 2>callgrind.txt </dev/null
  ) || { echo "bench/yaw_instructions.sh: the run in $run did not end normally" >&2; exit 1; }
  sed -n 's/^==[0-9]*== Collected : \([0-9]*\)$/\1/p' "$run/callgrind.txt"
}

declare -A count
for c in "${cases[@]}"; do
  make_case "$c" "$out/$c"
  for b in "${builds[@]}"; do count["$b/$c"]="$(instructions "$b" "$out/$c")"; done
done

printf '%-8s' case
for b in "${builds[@]}"; do printf '  %16s %6s' "instructions" ratio; done
printf '\n'
for c in "${cases[@]}"; do
  printf '%-8s' "$c"
  for b in "${builds[@]}"; do
    printf '  %16s %6s' "${count[$b/$c]}" "$(awk -v n="${count[$b/$c]}" -v d="${count[$b/example]}" 'BEGIN { printf "%.2f", n / d }')"
  done
  printf '\n'
done
printf 'builds:'
for b in "${builds[@]}"; do printf ' %s' "$b"; done
printf '\ncases in %s\n' "$out"
