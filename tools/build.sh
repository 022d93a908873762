#!/usr/bin/env bash
# Installs what is missing on a Debian machine, builds, and then either
# analyses the case of work/ (run: only the programs are built; the bundled
# example is built there first when work/ holds no case) or runs every test
# (test: the programs and the tests are built, the tests run, the option
# matrix runs with the optimised programs, see tools/option_matrix.sh, a
# sample of the answer mutants, see tools/answer_mutants.sh, the
# admitted edges of the range check run through the analysis, see
# tools/edges.sh, and
# the example runs under the sanitizers, see tools/sanitize.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
what="${1:-test}"

need=()
command -v g++ >/dev/null || need+=(g++)
command -v cmake >/dev/null || need+=(cmake)
command -v make >/dev/null || need+=(make)
if [ "$what" != run ]; then
  # Ninja starts a compile as soon as its inputs are there (make waits for
  # every library a target links before compiling it) and checks an
  # up-to-date tree in a fraction of a second (make takes some ten).
  command -v ninja >/dev/null || need+=(ninja-build)
  [ -e /usr/include/gtest/gtest.h ] || need+=(libgtest-dev)
  [ -e /usr/include/gmock/gmock.h ] || need+=(libgmock-dev)
  # The benchmarks are compiled (not run) by the test command.
  [ -e /usr/include/benchmark/benchmark.h ] || need+=(libbenchmark-dev)
  # The library floors and the generated case-record header are checked by Python scripts.
  command -v python3 >/dev/null || need+=(python3)
fi
if [ ${#need[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y "${need[@]}"
fi

# QUELDA_JOBS caps the parallel jobs of the compiles, the tests and the
# sanitizer runs (default: every core).
jobs="${QUELDA_JOBS:-$(nproc 2>/dev/null || echo 2)}"

# Both commands build in build/ with the same flags: the code of
# RelWithDebInfo (-O2) without the debug information, which costs compile time;
# the analysis kernels add -O3 in a Release build (cmake/Quelda.cmake).
# Warnings are errors here (QUELDA_WERROR), as in CI.
# The test programs link with gold when binutils has it (in half the time of
# the default linker; quelda and quelda-run, static, with the BFD linker),
# and the build prints no line a file (each line is a process of its own).
# A new build directory takes Ninja when there is one (tools/generator.sh); one
# made before keeps its generator.
linker=""
command -v ld.gold >/dev/null && linker="-fuse-ld=gold"
source tools/generator.sh
configure() {
  cmake -S . -B build $(generator build) -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" \
        -DQUELDA_WERROR=ON -DCMAKE_EXE_LINKER_FLAGS="$linker" -DCMAKE_RULE_MESSAGES=OFF "$@" >/dev/null
}

case "$what" in
  run)
    # The programs only: the editor and the analysis program.  In work/ the
    # bundled example case is built from its answer stream when no case file
    # is there yet; then the case of work/ is analysed.
    configure -DQUELDA_TESTS=OFF -DQUELDA_BENCH=OFF
    cmake --build build -j "$jobs" --target quelda quelda-run
    mkdir -p work
    cd work
    if [ ! -e TLPDAT ]; then
      echo ">>> Building the example case examples/tlp in work/"
      status=0
      ../build/src/editor/quelda <../examples/tlp/answers.txt >editor-session.txt || status=$?
      if [ "$status" -ne 0 ] || [ ! -e TLPDAT ]; then
        echo "++> The editor ended with status $status; see work/editor-session.txt" >&2
        exit 1
      fi
    fi
    echo ">>> Analysing work/TLPDAT with quelda-run"
    start="$(date +%s.%N)"
    status=0
    ../build/src/app/quelda-run || status=$?
    end="$(date +%s.%N)"
    echo ">>> Reports in work/:"
    # The input echo TLPIN.qrpt is the editor's, not the run's.
    for f in *.qrpt *.plt; do [ -e "$f" ] && [ "$f" != TLPIN.qrpt ] && echo "    $f"; done
    [ -d td_aux ] && echo "    td_aux/"
    if [ "$status" -ne 0 ] && [ -e Diagnostics.qrpt ]; then
      echo ">>> Last message of work/Diagnostics.qrpt:"
      tr -d '\r' <Diagnostics.qrpt | grep -v '^ *$' | tail -n 1
    fi
    echo ">>> quelda-run exit status: $status ($(awk "BEGIN{printf \"%.2f\", $end - $start}") s)"
    exit "$status"
    ;;
  test)
    # The tests, the option matrix of the optimised programs
    # (tools/option_matrix.sh), a sample of the answer mutants (every 23rd,
    # under a minute on two cores; tools/answer_mutants.sh), the admitted
    # edges of the range check (tools/edges.sh), then the sanitizer runs of
    # the example (tools/sanitize.sh).  The benchmarks are compiled, not run.
    # The build takes no precompiled header, so that a library file that
    # needs it for a standard header it uses fails (a build with one, the
    # default, hides that).
    # Each test program runs whole, as one CTest entry: one process start a
    # program instead of one a test.
    # Each stage ends with a line of its wall-clock and CPU time (user and
    # system, of every process it ran).
    stage() {
      local name="$1" start end before after cpu
      shift
      start="$(date +%s.%N)"
      take_times "$marks/before"
      before="$asan_state"
      "$@"
      end="$(date +%s.%N)"
      take_times "$marks/after"
      after="$asan_state"
      cpu="$(cpu_between "$marks/before" "$marks/after")"
      # The sanitizer build's CPU time is its own stage's, not that of the
      # stage in which this shell reaped it.
      if [ "$before" = running ] && [ "$after" = ended ]; then
        cpu="$(awk -v c="$cpu" -v b="$(sanitizer_build_cpu)" 'BEGIN { print c - b }')"
      fi
      if [ "$name" = sanitize-build ]; then
        cpu="$(awk -v c="$cpu" -v b="$(sanitizer_build_cpu)" 'BEGIN { print c + b }')"
      fi
      awk -v n="$name" -v w="$(awk "BEGIN{print $end - $start}")" -v c="$cpu" \
        'BEGIN { printf ">>> stage %s: %.1f s wall, %.1f s CPU\n", n, w, c }'
    }
    marks="$(mktemp -d)"
    asan_build=""
    # asan_state: "running" while the sanitizer build that runs beside the
    # stages has not been reaped by this shell (which reaps a child as soon as
    # it ends, adding its CPU time to what `times` gives), "ended" otherwise.
    asan_state=ended
    sanitizer_build_state() {
      asan_state=ended
      if [ -n "$asan_build" ] && grep -qx -- "$asan_build" <<<"$(jobs -rp)"; then
        asan_state=running
      fi
    }
    # take_times FILE: `times` into FILE, with asan_state the same before and
    # after it.
    take_times() {
      local state
      while :; do
        sanitizer_build_state
        state="$asan_state"
        times >"$1"
        sanitizer_build_state
        [ "$asan_state" = "$state" ] && break
      done
    }
    # The CPU seconds of the sanitizer build, which it writes when it ends.
    sanitizer_build_cpu() {
      awk '{ for (i = 1; i <= NF; ++i) { split($i, m, "m"); t += m[1] * 60 + m[2] } } END { print t + 0 }' \
        "$marks/sanitize-build.times" 2>/dev/null || echo 0
    }
    # A stop of this script stops the sanitizer build that runs beside it
    # (Ninja ends the compiles it started).  Only a build still running: the
    # number of one that has ended may be another process's by then.
    stop_sanitizer_build() {
      sanitizer_build_state
      if [ "$asan_state" = running ]; then
        kill -- "-$asan_build" 2>/dev/null || true
      fi
    }
    trap 'stop_sanitizer_build; rm -rf "$marks"' EXIT
    wait_for_sanitizer_build() {
      local status=0
      wait "$asan_build" || status=$?
      asan_build=""
      if [ "$status" -ne 0 ]; then
        cat "$marks/sanitize-build.log" >&2
        echo "++> The sanitizer build (tools/sanitize.sh build) ended with status $status" >&2
        return 1
      fi
    }
    # The CPU seconds of the processes this shell waited for between two
    # outputs of `times` (its second line: the children's user and system
    # time).  `times` runs in this shell: in a command substitution it would
    # give the subshell's children, none.
    cpu_between() {
      awk 'FNR == 2 { split($1, u, "m"); split($2, s, "m"); t[FILENAME] = u[1] * 60 + u[2] + s[1] * 60 + s[2] }
           END { print t[ARGV[2]] - t[ARGV[1]] }' "$1" "$2"
    }
    stage configure configure -DQUELDA_TESTS=ON -DQUELDA_BENCH=ON -DQUELDA_PCH=OFF -DQUELDA_FUZZ=ON \
      -DQUELDA_WHOLE_TEST_PROGRAMS=ON
    stage build cmake --build build -j "$jobs"
    # The sanitizer build (tools/sanitize.sh build) runs beside the next four
    # stages at the lowest priority: they leave a core idle at times (a test
    # program's or a sweep's last runs), which it takes, and it yields the
    # cores to them otherwise.  It runs in a process group of its own (job
    # control on for its start only), which a stop of this script ends, and
    # in this session: a session of its own would be scheduled as a group
    # beside this one (the kernel's autogroups), with half the cores
    # whatever its priority.  The sanitize-build stage waits for it; its CPU
    # time is the whole build's (written by the build itself when it ends).
    # Its standard input is /dev/null, as a background command's is without
    # job control: from a terminal, a read would stop it.
    set -m
    nice -n 19 bash -c 'bash tools/sanitize.sh build; status=$?; times >"$0"; exit "$status"' \
      "$marks/sanitize-build.times" </dev/null >"$marks/sanitize-build.log" 2>&1 &
    asan_build=$!
    set +m
    stage tests ctest --test-dir build --output-on-failure -j "$jobs"
    stage option-matrix bash tools/option_matrix.sh
    QUELDA_ANSWER_STRIDE="${QUELDA_ANSWER_STRIDE:-23}" stage answer-mutants bash tools/answer_mutants.sh
    stage edges bash tools/edges.sh
    stage sanitize-build wait_for_sanitizer_build
    stage sanitize bash tools/sanitize.sh
    ;;
  *)
    echo "usage: tools/build.sh run|test" >&2
    exit 64
    ;;
esac
