#!/usr/bin/env bash
# Runs every fuzz program of a clang fuzz build a short while over its seed
# corpus, so that the programs and their checks keep working:
#   tests/fuzz/run_short.sh <fuzz build>/zq_fuzz_targets.txt
# The list (written when the fuzz build is configured) names one program and
# its seed corpus folder a line, a tab between them. New inputs go to a
# scratch folder, never into the committed corpus. A crash, a broken check
# (abort), a leak or a time-out fails the run, naming the program and the
# input it saved.
# Settings: ZQ_FUZZ_SECONDS (each program's run, default 10), ZQ_FUZZ_SEED
# (default 1: the same inputs on every run).
set -euo pipefail

list=${1:?usage: run_short.sh <fuzz build>/zq_fuzz_targets.txt}
seconds=${ZQ_FUZZ_SECONDS:-10}
seed=${ZQ_FUZZ_SEED:-1}
[[ $seconds =~ ^[1-9][0-9]*$ ]] || { echo "ZQ_FUZZ_SECONDS must be a whole number of seconds, not '$seconds'" >&2; exit 2; }
[[ $seed =~ ^[0-9]+$ ]] || { echo "ZQ_FUZZ_SEED must be a number, not '$seed'" >&2; exit 2; }
[[ -s $list ]] || { echo "no fuzz programs listed in $list (configure the fuzz build first)" >&2; exit 2; }

scratch=$(mktemp -d "${TMPDIR:-/tmp}/zq-fuzz-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
# The sanitizers stop at the first report; libFuzzer reports leaks itself.
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

failed=0
while IFS=$'\t' read -r program corpus; do
  [[ -n $program ]] || continue
  name=$(basename "$program")
  [[ -x $program ]] || { echo "FAIL $name: $program was not built"; failed=1; continue; }
  mkdir -p "$scratch/$name/new" "$scratch/$name/found"
  dirs=("$scratch/$name/new")
  [[ -n ${corpus:-} ]] && dirs+=("$corpus")
  start=$SECONDS
  if "$program" -seed="$seed" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2560 -print_final_stats=1 \
      -artifact_prefix="$scratch/$name/found/" "${dirs[@]}" >"$scratch/$name/log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$scratch/$name/log")
    echo "ok   $name: ${runs:-?} inputs in $((SECONDS - start)) s"
  else
    failed=1
    echo "FAIL $name (seed $seed): the end of its log:"
    tail -n 40 "$scratch/$name/log"
    for f in "$scratch/$name/found"/*; do
      [[ -e $f ]] || continue
      echo "--- input $(basename "$f") (base64):"
      base64 -w 76 "$f" | head -n 40
    done
  fi
done <"$list"
exit $failed
