#!/usr/bin/env bash
# The option matrix (tools/fuzz/option_matrix.cpp) with the optimised
# programs of build/ (configured by tools/build.sh test): the example is built
# by the editor in build/matrix/, then changed one choice at a time and by
# all-pairs sets of choices, and each case is analysed, QUELDA_JOBS at a
# time, each killed after 60 s.  A case that fails keeps its directory under
# build/matrix/runs/ with "repeat.txt", the command that repeats it alone;
# the cases of the known faults listed in option_matrix.cpp are reported,
# and fail nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
jobs="${QUELDA_JOBS:-$(nproc 2>/dev/null || echo 2)}"
cmake --build build -j "$jobs" --target quelda quelda-run option_matrix >/dev/null

dir="$root/build/matrix"
rm -rf "$dir"
mkdir -p "$dir/example"
status=0
(cd "$dir/example" && "$root/build/src/editor/quelda" <"$root/examples/tlp/answers.txt" >editor.out 2>&1) || status=$?
if [ "$status" -ne 0 ] || [ ! -e "$dir/example/TLPDAT" ]; then
  echo "++> option matrix: the editor ended with status $status; see build/matrix/example/editor.out" >&2
  exit 1
fi
"$root/build/tools/fuzz/option_matrix" --case "$dir/example/TLPDAT" --work "$dir/runs" \
  --run "$root/build/src/app/quelda-run" --jobs "$jobs" --timeout 60
