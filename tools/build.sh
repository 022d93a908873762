#!/usr/bin/env bash
# Installs what is missing on a Debian machine, builds, and then either starts
# the program (run: only the programs are built, so the editor comes up
# quickly) or runs every test (test: everything is built).
set -euo pipefail
cd "$(dirname "$0")/.."
what="${1:-test}"

need=()
command -v g++ >/dev/null || need+=(g++)
command -v cmake >/dev/null || need+=(cmake)
command -v make >/dev/null || need+=(make)
if [ "$what" != run ]; then
  [ -e /usr/include/gtest/gtest.h ] || need+=(libgtest-dev)
  [ -e /usr/include/gmock/gmock.h ] || need+=(libgmock-dev)
  [ -e /usr/include/benchmark/benchmark.h ] || need+=(libbenchmark-dev)
fi
if [ ${#need[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y "${need[@]}"
fi

jobs="$(nproc 2>/dev/null || echo 2)"

case "$what" in
  run)
    # The programs only: the editor, and the analysis program where it exists.
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUELDA_TESTS=OFF -DQUELDA_BENCH=OFF >/dev/null
    targets=(quelda)
    # The list is taken whole first: a reader that stops at its first match
    # would break the pipe, and under pipefail a found target would read as
    # missing.
    listed="$(cmake --build build --target help)"
    if grep -q '\bquelda-run\b' <<<"$listed"; then targets+=(quelda-run); fi
    cmake --build build -j "$jobs" --target "${targets[@]}"
    mkdir -p work
    cd work && exec ../build/src/session/quelda
    ;;
  test)
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUELDA_TESTS=ON -DQUELDA_BENCH=ON >/dev/null
    cmake --build build -j "$jobs"
    ctest --test-dir build --output-on-failure -j "$jobs"
    ;;
  *)
    echo "usage: tools/build.sh run|test" >&2
    exit 64
    ;;
esac
