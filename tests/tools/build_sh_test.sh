#!/usr/bin/env bash
# The test command (.ci/run, tools/build.sh test) in a copy of the scripts
# whose heavy commands (cmake, ctest, the sweeps, the sanitizer build and
# runs) are stubs, which end at once or, in the stage a trial names, start
# what a real one starts and wait:
# - a run to its end prints the line of each stage, in order, the sanitizer
#   build's CPU time in its own stage and not in the one beside it, and the
#   seed of the shuffled test order, the one given in QUELDA_TEST_SEED or a
#   new one, which the configure gets; the stages take SIGINT and SIGQUIT at
#   their defaults (a program they start can be interrupted);
# - SIGTERM, SIGINT or SIGHUP to .ci/run at a stage ends every process the
#   command started (the background sanitizer build, the processes in
#   process groups of their own as Ninja's compiles and the sweeps' runs,
#   and those whose parent has gone), with status 128 + the signal's number
#   and a line on standard error;
# - a failed sanitizer build stops the command at once, with its output and
#   a line on standard error, and ends what runs beside it;
# - a failed stage ends the command with its status and a line that names
#   it, runs no later stage, and ends the sanitizer build beside it;
# - the end of a session signals no process that only bears the number of
#   its first process (once that has been waited for, the number is free).
# Usage: build_sh_test.sh SOURCE_DIR
set -uo pipefail
src="$(cd "$1" && pwd)"
work="$(mktemp -d "${TMPDIR:-/tmp}/quelda-build-sh-test.XXXXXX")"
tree="$work/tree"
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The live processes of the trials: each works in the copy, or is started by
# a path in the work directory (.ci/run, the stubs).
trial_processes() {
  local d args
  for d in /proc/[0-9]*; do
    if [ "$d/cwd" -ef "$tree" ]; then
      echo "${d#/proc/}"
    elif mapfile -d '' args 2>/dev/null <"$d/cmdline" && [[ "${args[*]:-}" == *"$work/"* ]]; then
      echo "${d#/proc/}"
    fi
  done
}

# alive PID: whether process PID runs (and is no zombie).
alive() {
  local line
  read -r line 2>/dev/null </proc/"$1"/stat && [[ "${line##*) }" != Z* ]]
}

cleanup() {
  local p
  for p in $(trial_processes); do kill -KILL "$p" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
trap 'exit 129' HUP

# The copy: the scripts as they are, the heavy commands as stubs.
mkdir -p "$tree/.ci" "$tree/tools" "$work/bin"
cp "$src/.ci/run" "$tree/.ci/"
cp "$src"/tools/*.sh "$tree/tools/"

# hang: what a stage that runs long leaves running; it ends by itself after a
# minute at most.
cat >"$work/bin/hang" <<'EOF'
#!/usr/bin/env bash
while [ "$SECONDS" -lt 60 ]; do sleep 1; done
EOF

# stub NAME: stage NAME's command.  It notes the signals that a program it
# starts ignores (sigign-NAME, the mask of /proc).  STUB_HANG=NAME: it starts a process in a
# process group of its own, one whose parent ends at once, then marks that
# it is there (reached-NAME) and waits.  STUB_FAIL=NAME: it fails (status 3).  The sanitizer build (sanitize-build)
# follows STUB_SANITIZER_BUILD instead: "hang", "fail" (output and status 2
# after a moment), "burn" (some CPU time, then its end, which the tests
# wait for: the build ends beside them), or by default its end at once.
cat >"$work/bin/stub" <<EOF
#!/usr/bin/env bash
name="\$1"
work="$work"
EOF
cat >>"$work/bin/stub" <<'EOF'
hang() {
  set -m
  bash "$work/bin/hang" &
  (bash "$work/bin/hang" &)
  set +m
  touch "$work/reached-$name"
  bash "$work/bin/hang"
}
sed -n 's/^SigIgn:[[:space:]]*//p' /proc/self/status >"$work/sigign-$name"
if [ "$name" = sanitize-build ]; then
  case "${STUB_SANITIZER_BUILD:-}" in
    hang) hang ;;
    fail) sleep 0.5; echo "stub compiler: error: the sanitizer build is broken"; exit 2 ;;
    burn)
      # Its user and system time, in clock ticks (100 a second).
      while :; do
        for ((i = 0; i < 10000; ++i)); do :; done
        read -r line </proc/$$/stat
        fields=(${line##*) })
        [ "$((fields[11] + fields[12]))" -ge 50 ] && break
      done
      echo ended >"$work/sanitize-build.fifo" ;;
  esac
  exit 0
fi
[ "${STUB_HANG:-}" = "$name" ] && hang
if [ "${STUB_FAIL:-}" = "$name" ]; then
  echo "stub $name: error"
  exit 3
fi
if [ "$name" = tests ] && [ "${STUB_SANITIZER_BUILD:-}" = burn ]; then
  read -r _ <"$work/sanitize-build.fifo"
fi
exit 0
EOF

cat >"$work/bin/cmake" <<EOF
#!/usr/bin/env bash
if [ "\$1" = --build ]; then exec bash "$work/bin/stub" build; fi
echo "\$*" >>"$work/configure.args"
exec bash "$work/bin/stub" configure
EOF
printf '#!/usr/bin/env bash\nexec bash "%s" tests\n' "$work/bin/stub" >"$work/bin/ctest"
for s in option_matrix:option-matrix answer_mutants:answer-mutants edges:edges; do
  echo "exec bash \"$work/bin/stub\" ${s#*:}" >"$tree/tools/${s%%:*}.sh"
done
cat >"$tree/tools/sanitize.sh" <<EOF
if [ "\${1:-}" = build ]; then exec bash "$work/bin/stub" sanitize-build; fi
exec bash "$work/bin/stub" sanitize
EOF
# A missing package would be installed: nothing is.
printf '#!/usr/bin/env bash\nexec "$@"\n' >"$work/bin/sudo"
printf '#!/usr/bin/env bash\nexit 0\n' >"$work/bin/apt-get"
chmod +x "$work"/bin/*
mkfifo "$work/sanitize-build.fifo"
export PATH="$work/bin:$PATH"

# start VARS...: .ci/run of the copy with VARS in its environment, SIGINT and
# SIGHUP at their defaults (a background command of this shell would ignore
# SIGINT), its output in out and err; its process number in $ci.
start() {
  rm -f "$work"/reached-* "$work"/sigign-* "$work/configure.args"
  env --default-signal=INT,HUP "$@" bash "$tree/.ci/run" >"$work/out" 2>"$work/err" &
  ci=$!
}

# finish: waits (at most 30 s) for .ci/run; its status in $status.
finish() {
  local t
  for ((t = 0; t < 600; ++t)); do
    alive "$ci" || break
    sleep 0.05
  done
  if alive "$ci"; then
    fail "$1: .ci/run has not ended 30 s after the stop"
    kill -KILL "$ci"
  fi
  wait "$ci"
  status=$?
}

# reach NAME: waits (at most 30 s) for the stub of stage NAME to hang.
reach() {
  local t
  for ((t = 0; t < 600; ++t)); do
    [ -e "$work/reached-$1" ] && return 0
    alive "$ci" || break
    sleep 0.05
  done
  fail "stage $1 was not reached: $(cat "$work/err")"
  return 1
}

# no_leftovers TRIAL: no process of the trial runs any more.
no_leftovers() {
  local left
  left="$(trial_processes)"
  if [ -n "$left" ]; then
    fail "$1: left running: $(ps -o pid=,args= -p "${left//$'\n'/,}" | tr '\n' ';')"
    for p in $left; do kill -KILL "$p" 2>/dev/null; done
  fi
}

# stage_names: the stages whose lines are in out, in their order.
stage_names() {
  sed -n 's/^>>> stage \([a-z-]*\): [0-9]*\.[0-9] s wall, [0-9]*\.[0-9] s CPU$/\1/p' "$work/out" | tr '\n' ' '
}

# stage_cpu NAME: the CPU seconds of stage NAME's line.
stage_cpu() {
  sed -n "s/^>>> stage $1: .* s wall, \\([0-9.]*\\) s CPU\$/\\1/p" "$work/out"
}

# A run to its end, with a seed given.
all="configure build tests option-matrix answer-mutants edges sanitize-build sanitize "
start QUELDA_TEST_SEED=4242 STUB_SANITIZER_BUILD=burn
finish "whole run"
[ "$status" -eq 0 ] || fail "whole run: status $status: $(cat "$work/err")"
[ "$(stage_names)" = "$all" ] || fail "whole run: stage lines \"$(stage_names)\", not \"$all\""
grep -q "seed 4242 (QUELDA_TEST_SEED=4242 repeats it)" "$work/out" || fail "whole run: no line of seed 4242"
grep -q -- "-DQUELDA_TEST_SHUFFLE_SEED=4242\( \|$\)" "$work/configure.args" ||
  fail "whole run: the configure was not given seed 4242: $(cat "$work/configure.args")"
awk -v c="$(stage_cpu sanitize-build)" 'BEGIN { exit !(c >= 0.45) }' ||
  fail "whole run: the sanitizer build's stage counts $(stage_cpu sanitize-build) s CPU, not its own 0.5 s"
awk -v c="$(stage_cpu tests)" 'BEGIN { exit !(c < 0.25) }' ||
  fail "whole run: the tests' stage counts $(stage_cpu tests) s CPU, the sanitizer build's beside it"
# SIGINT is signal 2, SIGQUIT 3: bits 1 and 2 of the mask.
mask="$(cat "$work/sigign-tests" 2>/dev/null)"
[ -n "$mask" ] && (((16#$mask & 6) == 0)) ||
  fail "whole run: the tests' stage ignores SIGINT or SIGQUIT (ignored signals: ${mask:-unknown})"
no_leftovers "whole run"

# Without a seed, a new one, printed and given to the configure.
start
finish "run without a seed"
seed="$(sed -n 's/^>>> tests in shuffled order, seed \([0-9]*\) (QUELDA_TEST_SEED=\1 repeats it)$/\1/p' "$work/out")"
if [ "$status" -ne 0 ] || [ -z "$seed" ] || [ "$seed" -lt 1 ] || [ "$seed" -gt 99999 ] ||
  ! grep -q -- "-DQUELDA_TEST_SHUFFLE_SEED=$seed\( \|$\)" "$work/configure.args"; then
  fail "run without a seed: status $status, seed \"$seed\", configure $(cat "$work/configure.args" 2>/dev/null)"
fi

# A seed that is no seed is refused before any stage.
start QUELDA_TEST_SEED=12x
finish "wrong seed"
if [ "$status" -eq 0 ] || ! grep -q "QUELDA_TEST_SEED must be a whole number from 1 to 99999" "$work/err" ||
  [ -n "$(stage_names)" ]; then
  fail "wrong seed: status $status, stages \"$(stage_names)\": $(cat "$work/err")"
fi

# Stops at three stages, the sanitizer build running beside two of them.
for trial in "TERM 143 tests hang" "INT 130 option-matrix hang" "HUP 129 build ok"; do
  read -r sig code at sanitizer <<<"$trial"
  start STUB_HANG="$at" STUB_SANITIZER_BUILD="$sanitizer"
  if reach "$at"; then
    [ "$at" = build ] || sleep 0.3 # the sanitizer build under way
    kill -s "$sig" "$ci"
    finish "SIG$sig at $at"
    [ "$status" -eq "$code" ] || fail "SIG$sig at $at: status $status, not $code"
    grep -q "stopped by SIG$sig" "$work/err" || fail "SIG$sig at $at: no line of the stop: $(cat "$work/err")"
  fi
  no_leftovers "SIG$sig at $at"
done

# A failed sanitizer build stops the tests that run beside it, at once.
start STUB_HANG=tests STUB_SANITIZER_BUILD=fail
if reach tests; then
  finish "failed sanitizer build"
  [ "$status" -eq 1 ] || fail "failed sanitizer build: status $status, not 1"
  grep -q "stub compiler: error: the sanitizer build is broken" "$work/err" ||
    fail "failed sanitizer build: its output is not on standard error: $(cat "$work/err")"
  grep -q "stage sanitize-build .* ended with status 2" "$work/err" ||
    fail "failed sanitizer build: no line of its status: $(cat "$work/err")"
  grep -q "^>>> stage tests:" "$work/out" && fail "failed sanitizer build: the tests ran to their end"
fi
no_leftovers "failed sanitizer build"

# A failed stage: its status and its name, nothing after it, nothing left.
start STUB_FAIL=tests STUB_SANITIZER_BUILD=hang
finish "failed stage"
[ "$status" -eq 3 ] || fail "failed stage: status $status, not 3"
grep -q "^++> The stage tests (ctest .*) ended with status 3; the test command stops$" "$work/err" ||
  fail "failed stage: no line that names it: $(cat "$work/err")"
[ "$(stage_names)" = "configure build " ] || fail "failed stage: stage lines \"$(stage_names)\" after it"
no_leftovers "failed stage"

# A process that bears the number given as the session's but is no child of
# the shell that ends it (its parent has gone) is not of the session.  (It
# works in the copy, so that the clean-up finds it.)
other="$(cd "$tree" && bash -c 'sleep 30 >/dev/null 2>&1 </dev/null & echo $!')"
listed="$(source "$tree/tools/session.sh" && session_processes "$other")"
[ -z "$listed" ] || fail "session of $other: the process of that number, no child of the shell, is listed"
kill -KILL "$other" 2>/dev/null

[ "$failures" -eq 0 ] || exit 1
echo "The test command's stages, seed and stops behave"
