#!/usr/bin/env bash
# The answer mutants (tools/fuzz/answer_mutants.cpp) with the optimised
# programs of build/ (configured by tools/build.sh test, or with
# -DQUELDA_FUZZ=ON): the editor fed damaged copies of the example's answer
# stream examples/tlp/answers.txt (a line replaced by a damaged answer,
# deleted or doubled; every item of each menu screen, and the numbers past
# its last, chosen and answered with a damaged answer), QUELDA_JOBS at a
# time, each killed after 10 s of CPU time; every distinct case the editor
# saves is analysed (30 s of CPU time at most).  Four runs then meet the
# directory's lock, held or with a FIFO in its place (the analysis and the
# editor's silent execution), and must refuse it in lines of at most 80
# columns.  A mutant that fails keeps
# its directory under build/answers/ with "repeat.txt", the commands that
# repeat it alone.
#
# The whole set takes long (some 11,600 editor runs and as many analyses as
# distinct cases saved): by default every QUELDA_ANSWER_STRIDE-th mutant runs
# (8: a few minutes on 4 cores), starting at QUELDA_ANSWER_OFFSET (0); a
# stride of 1 runs them all.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
jobs="${QUELDA_JOBS:-$(nproc 2>/dev/null || echo 2)}"
stride="${QUELDA_ANSWER_STRIDE:-8}"
offset="${QUELDA_ANSWER_OFFSET:-0}"
cmake --build build -j "$jobs" --target quelda quelda-run answer_mutants >/dev/null
"$root/build/tools/fuzz/answer_mutants" --answers "$root/examples/tlp/answers.txt" --work "$root/build/answers" \
  --editor "$root/build/src/editor/quelda" --run "$root/build/src/app/quelda-run" --jobs "$jobs" \
  --stride "$stride" --offset "$offset" --timeout 10 --run-timeout 30
