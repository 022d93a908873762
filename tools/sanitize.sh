#!/usr/bin/env bash
# Builds the editor and the analysis program with AddressSanitizer and
# UndefinedBehaviorSanitizer, with its float-cast-overflow check (a float that
# is NaN, infinite or too large converted to an integer), in build-asan/ (no
# tests, no benchmarks) and runs
# the bundled example, its support-files variant and the variants of
# examples/tlp/variants, each in a fresh directory under build-asan/runs/,
# QUELDA_JOBS at a time.
# Fails on any sanitizer report and on any run that does not end with status 0.
# Then the analysis program meets damaged copies of the example's case file
# (tools/fuzz/case_mutants.cpp): a few hundred stop after the pre-run checks,
# about twenty run the whole analysis, and 115 run it with a damaged or a sound
# user table beside the case (49 wave-spectrum, current-profile, gust-spectrum
# or coefficient tables, 66 user RAO tables or stress-strain databases); any
# sanitizer report, hang,
# changed case file, internal error, question put to the user, or status 0
# with a non-finite report value fails the command, and so does a damaged
# table unless the run stops with status 1 and its finding (the one that
# names the file and the line for a row that does not read) before any report,
# or a sound user RAO table or database whose reports differ from those of
# the same values written plainly, or a stop on a user table whose finding
# prints a NaN or an infinity.
# `tools/sanitize.sh build` only configures and builds build-asan/ (tools/build.sh
# test builds it beside its other stages); the runs then find it built.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
jobs="${QUELDA_JOBS:-$(nproc 2>/dev/null || echo 2)}"

# -Og and line tables only: the build costs less than at -O1, the runs stay
# short, and a report still names file and line.  A unity build: each library
# compiles in batches of QUELDA_UNITY_BATCH files (default 64) a translation
# unit, which saves most of the repeated parsing of the headers and the
# sanitized standard-library code every translation unit carries; a file
# listed in cmake/Quelda.cmake (QUELDA_UNITY_SKIP_SOURCES, none today) would
# compile on its own, and the analysis kernels join the batches (they take
# -O3, on their own, only in a Release build).
# gold links when binutils has it, a new build directory takes Ninja when
# there is one, and a make build prints no line a file, as in tools/build.sh.
# The programs link as position-dependent executables: a position-independent
# one spends a sixth of a short run (the pre-run mutants') relocating the
# sanitizer's tables of its globals at each start.
linker=""
command -v ld.gold >/dev/null && linker="-fuse-ld=gold"
source tools/generator.sh
sanitize="-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B build-asan $(generator build-asan) -DCMAKE_BUILD_TYPE=Sanitize -DQUELDA_TESTS=OFF -DQUELDA_BENCH=OFF \
      -DQUELDA_FUZZ=ON -DQUELDA_WERROR=ON \
      -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE="${QUELDA_UNITY_BATCH:-64}" \
      -DCMAKE_CXX_FLAGS_SANITIZE="-Og -g1 $sanitize" \
      -DCMAKE_EXE_LINKER_FLAGS_SANITIZE="$sanitize -no-pie" -DCMAKE_EXE_LINKER_FLAGS="$linker" >/dev/null
# The driver of the damaged-case runs (tools/fuzz/case_mutants.cpp) is the
# optimised one of build/ when build/ has the drivers (tools/build.sh test
# builds them): it only starts the sanitized programs and reads what they
# leave, and one build of it does.  Otherwise build-asan builds its own.
targets=(quelda quelda-run quelda-prerun)
mutants="$root/build/tools/fuzz/case_mutants"
if grep -q '^QUELDA_FUZZ:BOOL=ON' build/CMakeCache.txt 2>/dev/null; then
  [ "${1:-}" = build ] || cmake --build build -j "$jobs" --target case_mutants >/dev/null
else
  mutants="$root/build-asan/tools/fuzz/case_mutants"
  targets+=(case_mutants)
fi
cmake --build build-asan -j "$jobs" --target "${targets[@]}"
[ "${1:-}" = build ] && exit 0

editor="$root/build-asan/src/editor/quelda"
analysis="$root/build-asan/src/app/quelda-run"
example="$root/examples/tlp"

# A sanitizer finding ends the program with status 99, apart from the
# program's own statuses 0 to 3.
export ASAN_OPTIONS="exitcode=99:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="exitcode=99:print_stacktrace=1:halt_on_error=1"

runs="$root/build-asan/runs"
rm -rf "$runs"
mkdir -p "$runs"
: >"$runs/empty-input"
failed=0

# step <dir> <name> <program> <input>: runs one program in <dir>, standard
# input from <input>; a non-zero status or a sanitizer line fails the stage
# (status 1).
step() {
  local dir="$1" name="$2" program="$3" input="$4" status=0
  (cd "$dir" && "$program" <"$input" >"$name.out" 2>"$name.err") || status=$?
  if [ "$status" -ne 0 ] || grep -q -E "Sanitizer|runtime error:" "$dir/$name.err"; then
    echo "++> $(basename "$dir"): $name ended with status $status" >&2
    cat "$dir/$name.err" >&2
    return 1
  fi
}

# case_run <name> [batch-modify stream]: the example, changed by the stream
# when one is given, built by the editor and analysed; status 1 when a step
# fails.
case_run() {
  local name="$1" dir="$runs/$1"
  mkdir -p "$dir"
  step "$dir" editor "$editor" "$example/answers.txt" || return 1
  if [ $# -ge 2 ]; then
    step "$dir" variant "$editor" "$2" || return 1
  fi
  step "$dir" run "$analysis" "$runs/empty-input" || return 1
  echo ">>> $name: clean"
}

# The cases, QUELDA_JOBS at a time (the support-files variant, the longest,
# first).
cases=(
  "support-files $example/support-files.txt"
  "example"
  "node-hinge $example/variants/node-hinge.txt"
  "one-sigma-peak-hf $example/variants/one-sigma-peak-hf.txt"
  "peak-lf-two-sigma-hf $example/variants/peak-lf-two-sigma-hf.txt"
  "no-sea $example/variants/no-sea.txt"
  "heading-270 $example/variants/heading-270.txt"
  "spread-sea-no-swell $example/variants/spread-sea-no-swell.txt"
  "no-quiescent-equilibrium $example/variants/no-quiescent-equilibrium.txt"
  # Platforms whose searches carry the fairleads below the example's span:
  # the run analyses each again over a wider span of the line tables.
  "low-surge-damping $example/variants/low-surge-damping.txt"
  "storm-sea $example/variants/storm-sea.txt"
  "light-pretension $example/variants/light-pretension.txt"
  # Turned far by a yaw moment: the re-solves at the turnaround points start
  # far off their heave balance, and the span grows up to three times.
  "yaw-moment-10000 $example/variants/yaw-moment-10000.txt"
  "yaw-moment-16000 $example/variants/yaw-moment-16000.txt"
  "yaw-moment-25000 $example/variants/yaw-moment-25000.txt"
)
running=0
for c in "${cases[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
  # shellcheck disable=SC2086 # a name and, for a variant, its stream
  case_run $c &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done

# Damaged cases: the seed is fixed, so a failure comes back run after run;
# "case_mutants ... --only <index>" repeats one mutant.
if [ -e "$runs/example/TLPDAT" ]; then
  "$mutants" --case "$runs/example/TLPDAT" --work "$runs/mutants" \
    --run "$analysis" --prerun "$root/build-asan/tools/fuzz/quelda-prerun" \
    --seed 20261215 --prerun-count 300 --full-count 20 --support-count 115 --prerun-timeout 10 --full-timeout 60 \
    --jobs "$jobs" || failed=1
  # One item of the range checks at a time out of its range: a fatal finding
  # that names it, status 1.
  "$mutants" --items --case "$runs/example/TLPDAT" --work "$runs/items" \
    --prerun "$root/build-asan/tools/fuzz/quelda-prerun" --prerun-timeout 10 --jobs "$jobs" || failed=1
else
  echo "++> No example case file for the damaged-case runs" >&2
  failed=1
fi

if [ "$failed" -ne 0 ]; then
  echo "++> The sanitizer runs found faults; see above and build-asan/runs/" >&2
  exit 1
fi
echo ">>> Sanitizer runs clean"
