# shellcheck shell=bash
# Sourced by tools/build.sh test: its stages and their times.  Each stage
# ends with the line
#   >>> stage NAME: W s wall, C s CPU
# W its wall-clock seconds, C the user and system seconds of every process it
# ran (as `times` gives them for the processes that a shell has waited for).
# A failed stage ends the command with its status.  build/stages/ keeps what
# the stages leave: their times, and the output of a stage in the background.

stage_dir=build/stages
mkdir -p "$stage_dir"
declare -gA background_stage_pids=()

# stage NAME COMMAND...: runs COMMAND (a program or a shell function).  It
# runs in a subshell, whose `times` then count COMMAND's processes alone,
# not the stage that runs in the background beside it.  When it fails, a
# line on standard error names the stage and its status, and the stage
# returns that status (which ends the command under `set -e`).
stage() {
  local name="$1"
  shift
  (
    start="$(date +%s.%N)"
    status=0
    "$@" || status=$?
    if [ "$status" -ne 0 ]; then
      echo "++> The stage $name ($*) ended with status $status; the test command stops" >&2
      exit "$status"
    fi
    times >"$stage_dir/$name.times"
    stage_line "$name" "$start" "$stage_dir/$name.times"
  )
}

# background_stage NAME COMMAND...: starts COMMAND beside the stages that
# follow, its standard input /dev/null (from a terminal a read would stop it)
# and its output in build/stages/NAME.log.  Its failure is reported as soon
# as it is known: its output and its status on standard error, and the whole
# command stops at once (SIGUSR1 to the owner of the session,
# tools/session.sh).
background_stage() {
  local name="$1"
  shift
  (
    status=0
    "$@" </dev/null >"$stage_dir/$name.log" 2>&1 || status=$?
    if [ "$status" -ne 0 ]; then
      cat "$stage_dir/$name.log" >&2
      echo "++> The stage $name ($*) ended with status $status; the test command stops" >&2
      kill -s USR1 "$QUELDA_SESSION_OWNER"
      exit "$status"
    fi
    times >"$stage_dir/$name.times"
  ) &
  background_stage_pids[$name]=$!
}

# await_stage NAME: waits for the background stage NAME; its line gives the
# wall-clock time of the wait and the CPU time of the whole stage.
await_stage() {
  local name="$1" start
  start="$(date +%s.%N)"
  wait "${background_stage_pids[$name]}"
  stage_line "$name" "$start" "$stage_dir/$name.times"
}

# stage_line NAME START TIMES: the stage's line, from its start (date
# +%s.%N) to now, its CPU time the children's line of `times` in file TIMES.
stage_line() {
  awk -v name="$1" -v start="$2" -v end="$(date +%s.%N)" '
    FNR == 2 { split($1, u, "m"); split($2, s, "m"); cpu = u[1] * 60 + u[2] + s[1] * 60 + s[2] }
    END { printf ">>> stage %s: %.1f s wall, %.1f s CPU\n", name, end - start, cpu }' "$3"
}
