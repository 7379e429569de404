#!/usr/bin/env bash
# Runs one test binary whole, its tests shuffled, as ctest's test of that binary. One process for the binary's
# tests costs a quarter of the CPU of a process per test (Qt, the sanitizers and the fonts start once), and the
# shuffle keeps every test honest about the state it leaves behind (tests/support/ProcessState.h).
#   run-binary.sh BINARY [gtest arguments]
# TARN_TEST_SEED=N repeats an order (1 to 99999); unset, a new seed is drawn and printed. A passing run prints
# its summary; a failing one prints the seed, the output of each failed test (or, for a crash, of the test that
# was running) and the command that runs the same order again.
set -uo pipefail
binary=$1
shift
name=$(basename "$binary")
seed=${TARN_TEST_SEED:-$(((RANDOM * 32768 + RANDOM) % 99999 + 1))}
log=$(mktemp "${TMPDIR:-/tmp}/$name-XXXXXX.log")
trap 'rm -f "$log"' EXIT

# A binary that hangs is ended here, before ctest's own time-out, so that its output is still read below.
timeout --signal=ABRT --kill-after=30 "${TARN_TEST_BINARY_TIMEOUT:-1500}" \
  "$binary" --gtest_shuffle --gtest_random_seed="$seed" --gtest_color=no "$@" >"$log" 2>&1
status=$?

total=$(grep -m1 -E '^\[==========\] Running ' "$log")
echo "$name: seed $seed. ${total#*] }"
if [ "$status" -eq 0 ]; then
  grep -E '^\[  (PASSED|SKIPPED)  \]|^\[==========\] .* ran\.' "$log"
  exit 0
fi

failed=$(sed -n 's/^\[  FAILED  \] \([^ ,]*\.[^ ,]*\).*/\1/p' "$log" | sort -u)
if [ -n "$failed" ]; then
  while IFS= read -r test; do
    echo
    echo "---- $test"
    # From the test's start to its end, with everything it printed in between.
    awk -v t="$test" '
      $0 == "[ RUN      ] " t { on = 1 }
      on { print }
      on && index($0, "[  FAILED  ] " t) == 1 { exit }' "$log"
  done <<<"$failed"
  echo
  sed -n '/^\[==========\] .* ran\./,$p' "$log"
else
  # A crash or a sanitizer report ends the binary before gtest lists its failures: the test that was running, and
  # all that followed it.
  running=$(sed -n 's/^\[ RUN      \] //p' "$log" | tail -n 1)
  echo
  echo "---- ended early (exit status $status) in: ${running:-before the first test}"
  if [ -n "$running" ]; then
    awk -v t="$running" '$0 == "[ RUN      ] " t { on = 1 } on { print }' "$log" | tail -n 400
  else
    tail -n 400 "$log"
  fi
  failed=$running
fi
echo
echo "$name failed with seed $seed; the same order again:"
echo "  TARN_TEST_SEED=$seed ctest --test-dir $(dirname "$(dirname "$binary")") -R '^$name\$' --output-on-failure"
if [ -n "$failed" ]; then
  echo "a failed test alone:"
  echo "  $binary --gtest_filter='$(head -n 1 <<<"$failed")'"
fi
exit "$status"
