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
# the default linker; quelda and quelda-run, static, with the BFD linker).
# A new build directory takes Ninja when there is one (tools/generator.sh); one
# made before keeps its generator, and with make the build prints no line a
# file (each line is a process of its own).
linker=""
command -v ld.gold >/dev/null && linker="-fuse-ld=gold"
source tools/generator.sh
configure() {
  cmake -S . -B build $(generator build) -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" \
        -DQUELDA_WERROR=ON -DCMAKE_EXE_LINKER_FLAGS="$linker" "$@" >/dev/null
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
    # The tests (once, in a shuffled order whose seed is printed), the option
    # matrix of the optimised programs (tools/option_matrix.sh), a sample of
    # the answer mutants (every 23rd, under a minute on two cores;
    # tools/answer_mutants.sh), the admitted edges of the range check
    # (tools/edges.sh), then the sanitizer runs of the example
    # (tools/sanitize.sh).  The benchmarks are compiled, not run.
    # The build takes no precompiled header, so that a library file that
    # needs it for a standard header it uses fails (a build with one, the
    # default, hides that).
    # Each test program runs whole, as one CTest entry: one process start a
    # program instead of one a test.
    # The stages run in a session of their own, which a stop of this command
    # (SIGINT, SIGTERM, SIGHUP) or a failed stage ends whole
    # (tools/session.sh); each ends with a line of its wall-clock and CPU
    # time (tools/stage_times.sh).
    source tools/session.sh
    [ "${QUELDA_SESSION_OWNER:-}" = "$PPID" ] || run_in_own_session "tools/build.sh test" bash tools/build.sh test
    source tools/stage_times.sh
    # QUELDA_TEST_SEED repeats an order; otherwise each run takes a new one.
    seed="${QUELDA_TEST_SEED:-$(((RANDOM * 32768 + RANDOM) % 99999 + 1))}"
    if ! [[ "$seed" =~ ^[1-9][0-9]{0,4}$ ]]; then
      echo "++> QUELDA_TEST_SEED must be a whole number from 1 to 99999, not \"$seed\"" >&2
      exit 64
    fi
    stage configure configure -DQUELDA_TESTS=ON -DQUELDA_BENCH=ON -DQUELDA_PCH=OFF -DQUELDA_FUZZ=ON \
      -DQUELDA_WHOLE_TEST_PROGRAMS=ON -DQUELDA_TEST_SHUFFLE_SEED="$seed"
    stage build cmake --build build -j "$jobs"
    # The sanitizer build (tools/sanitize.sh build) runs beside the next four
    # stages at the lowest priority: they leave a core idle at times (a test
    # program's or a sweep's last runs), which it takes, and it yields the
    # cores to them otherwise.  It stays in their session: a session of its
    # own would be scheduled as a group beside them (the kernel's
    # autogroups), with half the cores whatever its priority.
    background_stage sanitize-build nice -n 19 bash tools/sanitize.sh build
    echo ">>> tests in shuffled order, seed $seed (QUELDA_TEST_SEED=$seed repeats it)"
    stage tests ctest --test-dir build --output-on-failure -j "$jobs"
    stage option-matrix bash tools/option_matrix.sh
    QUELDA_ANSWER_STRIDE="${QUELDA_ANSWER_STRIDE:-23}" stage answer-mutants bash tools/answer_mutants.sh
    stage edges bash tools/edges.sh
    await_stage sanitize-build
    stage sanitize bash tools/sanitize.sh
    ;;
  *)
    echo "usage: tools/build.sh run|test" >&2
    exit 64
    ;;
esac
