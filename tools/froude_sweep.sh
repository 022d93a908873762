#!/usr/bin/env bash
# Runs the bundled example Froude-scaled (tests/support/froude_answers.h: a
# model of the example platform at scale s) with the programs of a build
# directory, and prints, for each scale, how the run ended and its mean
# offset, mean top tensions (least and greatest) and undamped slow-drift
# periods (surge, sway, yaw) brought back to full scale (offset / s,
# tension / s^3, period / sqrt(s)), each with its difference in % from the
# same build's run of the example itself.
#
#   bash tools/froude_sweep.sh BUILD [SCALE ...]
#
# Default scales: 0.02 0.05 0.1 0.2 0.3 0.35 0.4 0.45 0.5 1 2.  The scaled
# answer streams come from froude_case (built with the tests:
# build/tests/froude/froude_case of this tree, or $FROUDE_CASE).  When BUILD
# has froude_case too, the figures are its full-precision ones; otherwise
# (a build of the programs only) they are read from the reports, which print
# two decimals: too few below a scale of about 0.3, where they are marked
# "~".  The run directories stay in $SWEEP_DIR (default: a new directory
# under /tmp); QUELDA_JOBS runs that many scales at once (default 4).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
[ $# -ge 1 ] || { echo "usage: tools/froude_sweep.sh BUILD [SCALE ...]" >&2; exit 64; }
build="$(cd "$1" && pwd)"; shift
scales=("$@"); [ ${#scales[@]} -gt 0 ] || scales=(0.02 0.05 0.1 0.2 0.3 0.35 0.4 0.45 0.5 1 2)
scaler="${FROUDE_CASE:-$top/build/tests/froude/froude_case}"
[ -x "$scaler" ] || { echo "froude_sweep: no $scaler (build the tests, or set FROUDE_CASE)" >&2; exit 1; }
figures=""; [ -x "$build/tests/froude/froude_case" ] && figures="$build/tests/froude/froude_case"
out="${SWEEP_DIR:-$(mktemp -d /tmp/froude_sweep.XXXXXX)}"
jobs="${QUELDA_JOBS:-4}"
mkdir -p "$out"

# run NAME SCALE: the case built and analysed in $out/NAME; SCALE "-" is the
# example's own answer stream.
run() {
  local dir="$out/$1"
  rm -rf "$dir"; mkdir -p "$dir"
  (
    cd "$dir"
    if [ "$2" = - ]; then cp "$top/examples/tlp/answers.txt" answers.txt
    else "$scaler" answers "$2" <"$top/examples/tlp/answers.txt" >answers.txt; fi
    "$build/src/editor/quelda" <answers.txt >editor.out 2>editor.err || echo "editor status $?" >>run.err
    status=0
    if [ -n "$figures" ]; then "$figures" >run.out 2>>run.err || status=$?
    else "$build/src/app/quelda-run" >run.out 2>>run.err || status=$?; fi
    echo "$status" >status
  )
}

# figures DIR: "status offset tmin tmax psurge psway pyaw" (unscaled).
figures_of() {
  local d="$1" st; st="$(cat "$d/status")"
  if [ -f "$d/figures.txt" ]; then
    awk -v st="$st" '
      $1 == "offset" { off = sqrt($2 * $2 + $3 * $3) }
      $1 == "tensions" { lo = $2; hi = $2; for (i = 2; i <= NF; i++) { if ($i < lo) lo = $i; if ($i > hi) hi = $i } }
      $1 == "periods" { p = $2 " " $3 " " $4 }
      END { print st, off, lo, hi, p }' "$d/figures.txt"
  elif [ "$st" = 0 ]; then
    # MEANOUT.qrpt section IIb (the last offset and line table), LOWOUT.qrpt section V.
    tr -d '\r' <"$d/MEANOUT.qrpt" | awk -v st="$st" '
      /Total Plan View Offset/ { off = $(NF - 2) }
      /Estimated mean line conditions in specified environment/ { t = 1; lo = ""; next }
      t && $1 ~ /^[0-9]+\/[a-z]$/ { v = $2 + 0; if (lo == "" || v < lo) lo = v; if (hi == "" || v > hi) hi = v }
      END { printf "%s %s %s %s", st, off, lo, hi }'
    tr -d '\r' <"$d/LOWOUT.qrpt" | awk '/Undamped period/ && n < 3 { printf " %s", $(NF - 1); n++ } END { print "" }'
  else
    echo "$st"
  fi
}

echo ">>> The example with $build"
run example -
ref="$(figures_of "$out/example")"
read -r rst roff rlo rhi rps rpw rpy <<<"$ref"
[ "$rst" = 0 ] || { echo "froude_sweep: the example itself stopped (status $rst); see $out/example" >&2; exit 1; }
echo ">>> The models (figures $( [ -n "$figures" ] && echo 'in full precision' || echo 'from the reports'))"
running=0
for s in "${scales[@]}"; do
  run "s$s" "$s" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then wait -n; running=$((running - 1)); fi
done
wait

printf '%-6s %-6s %-17s %-31s %-17s %-17s %-17s\n' scale status "offset m (%)" "top tension t: least..greatest (%)" \
  "surge s (%)" "sway s (%)" "yaw s (%)"
awk -v off="$roff" -v lo="$rlo" -v hi="$rhi" -v ps="$rps" -v pw="$rpw" -v py="$rpy" 'BEGIN {
  printf "%-6s %-6s %-17s %-31s %-17s %-17s %-17s\n", "1:1", "0", sprintf("%.4g", off), sprintf("%.6g..%.6g", lo, hi),
    sprintf("%.4g", ps), sprintf("%.4g", pw), sprintf("%.4g", py) }'
for s in "${scales[@]}"; do
  d="$out/s$s"
  read -r st off lo hi ps pw py <<<"$(figures_of "$d")"
  if [ "$st" != 0 ]; then
    why="$(grep -m1 -v '^ *$' "$d/run.err" 2>/dev/null | cut -c1-90 || true)"
    printf '%-6s %-6s %s\n' "$s" "stop $st" "$why"
    continue
  fi
  awk -v s="$s" -v off="$off" -v lo="$lo" -v hi="$hi" -v ps="$ps" -v pw="$pw" -v py="$py" \
      -v roff="$roff" -v rlo="$rlo" -v rhi="$rhi" -v rps="$rps" -v rpw="$rpw" -v rpy="$rpy" -v exact="$figures" 'BEGIN {
    m = exact == "" && s < 0.3 ? "~" : ""
    f = off / s; a = lo / s^3; b = hi / s^3; q = sqrt(s)
    printf "%-6s %-6s %-17s %-31s %-17s %-17s %-17s\n", s, "0",
      sprintf("%.4g (%+.2f)%s", f, 100 * (f / roff - 1), m),
      sprintf("%.6g..%.6g (%+.2f, %+.2f)%s", a, b, 100 * (a / rlo - 1), 100 * (b / rhi - 1), m),
      sprintf("%.4g (%+.2f)", ps / q, 100 * (ps / q / rps - 1)),
      sprintf("%.4g (%+.2f)", pw / q, 100 * (pw / q / rpw - 1)),
      sprintf("%.4g (%+.2f)", py / q, 100 * (py / q / rpy - 1)) }'
done
echo "runs in $out"
