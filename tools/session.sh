# shellcheck shell=bash
# Sourced by tools/build.sh: `run_in_own_session LABEL COMMAND...` runs
# COMMAND in a session of its own and ends this shell with COMMAND's status.
# Every process COMMAND starts stays in that session, whatever becomes of its
# parent: Ninja's compiles, the sweeps' runs and the tests' programs take
# process groups of their own, never a session.  So the session is ended
# whole, process by process:
# - on SIGINT, SIGTERM or SIGHUP to this shell: a line on standard error
#   ("++> LABEL stopped by SIGTERM; ..."), status 128 + the signal's number;
# - on SIGUSR1 from a process of the session that has met a failure which
#   must stop everything at once and has said why on standard error (a stage
#   that runs in the background): status 1;
# - when COMMAND ends: whatever it left running is ended too.
# Each process gets SIGTERM (Ninja then ends its compiles, a run writes its
# stop), and SIGKILL when it is still there ten seconds later.
# COMMAND finds this shell's process number in QUELDA_SESSION_OWNER (its
# parent's: `[ "$QUELDA_SESSION_OWNER" = "$PPID" ]` tells it that it runs in
# the session).  Its standard input is /dev/null, as it has no terminal, and
# SIGINT and SIGQUIT start at their defaults: a background command of a shell
# without job control ignores them, and so would every program it starts.

run_in_own_session() {
  local label="$1" status=0
  shift
  trap 'stop_own_session "$label" SIGINT 130' INT
  trap 'stop_own_session "$label" SIGTERM 143' TERM
  trap 'stop_own_session "$label" SIGHUP 129' HUP
  trap 'stop_own_session "" "" 1' USR1
  # Without job control the background command is no process group leader,
  # so setsid makes the session in it, without a fork: $! is the session's
  # number.
  set +m
  QUELDA_SESSION_OWNER=$$ setsid env --default-signal=INT,QUIT "$@" </dev/null &
  wait "$!" || status=$?
  trap '' INT TERM HUP USR1
  end_session "$!"
  exit "$status"
}

# stop_own_session LABEL SIGNAL STATUS: ends the session and this shell; the
# line on standard error comes after the end, so that a lost terminal (SIGHUP)
# cannot cut the end short.
stop_own_session() {
  trap '' INT TERM HUP USR1
  [ -n "${!:-}" ] && end_session "$!"
  if [ -n "$1" ]; then
    echo "++> $1 stopped by $2; every process it started has been ended" >&2 || true
  fi
  exit "$3"
}

# end_session SID: SIGTERM to every process of session SID (and to SID
# itself, in the instant before it has made its session), SIGKILL after ten
# seconds, until none is left; then SID is reaped.
end_session() {
  local sid="$1" signal=TERM deadline=$((SECONDS + 10)) pids
  while :; do
    # shellcheck disable=SC2207 # numbers
    pids=($(session_processes "$sid"))
    [ "${#pids[@]}" -eq 0 ] && break
    [ "$SECONDS" -ge "$deadline" ] && signal=KILL
    kill -s "$signal" "${pids[@]}" 2>/dev/null || true
    sleep 0.1
  done
  wait "$sid" 2>/dev/null || true
}

# session_processes SID: the numbers of the live processes (not zombies) of
# session SID, and SID itself while it lives and is this shell's child: once
# it has been waited for, its number may be another program's.
session_processes() {
  local f line fields
  for f in /proc/[0-9]*/stat; do
    read -r line 2>/dev/null <"$f" || continue
    # The fields after the command name, which is in brackets and may hold
    # blanks: state, parent, process group, session.
    # shellcheck disable=SC2206 # numbers and a state letter
    fields=(${line##*) })
    if [ "${fields[0]}" != Z ] &&
      { [ "${fields[3]}" = "$1" ] || { [ "${f:6:-5}" = "$1" ] && [ "${fields[1]}" = "$$" ]; }; }; then
      echo "${f:6:-5}"
    fi
  done
}
