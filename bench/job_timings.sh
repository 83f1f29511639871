#!/usr/bin/env bash
# Whole tavo-cli jobs timed as processes, against the speed targets:
#
#   large job   500 samples x 5,000 species, 516,414 individuals (simulated,
#               fixed seed), "retain sample sizes" without replacement, 100
#               runs, every estimator and fit: at most 2.0 s wall on 2 cores,
#               with processor time at least 1.7 x wall.
#   BCI         50 samples x 225 species, sample order shuffled, every
#               estimator and fit: 100 runs at most 25 ms as a process, and
#               at most 0.1 ms of processor time per run, measured as
#               (2,000 runs - 1 run) / 1,999.
#
#   bench/job_timings.sh [BUILD_DIR] [BCI_PRN]
#
# BUILD_DIR defaults to build (a Release build with make_survey and
# tavo-cli). BCI_PRN is the BCI survey as a matrix file; without one it is
# exported from R's vegan package when Rscript has it, else a simulated
# survey of the same shape (50 x 225, about 21,000 individuals) stands in.
# Every figure is the median of REPEATS (default 5) processes; the load
# average is printed, since other work on the machine slows the wall times.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(cd "${1:-$ROOT/build}" && pwd)
CLI=$BUILD/cli/tavo-cli
REPEATS=${REPEATS:-5}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

BCI=${2:-}
if [[ -n $BCI ]]; then
  cp "$BCI" "$WORK/bci.prn"
  BCI_WHAT="BCI from $BCI"
elif Rscript -e 'library(vegan)' >/dev/null 2>&1; then
  (cd "$WORK" && Rscript --vanilla -e 'suppressMessages(library(vegan)); data(BCI)
    x <- as.matrix(BCI)
    writeLines(c("BCI", paste(ncol(x), nrow(x)), apply(x, 1, paste, collapse = " ")), "bci.prn")')
  BCI_WHAT="BCI from R's vegan package"
else
  "$BUILD/bench/make_survey" "$WORK/bci.prn" 50 225 -0.48 1.5 1982
  BCI_WHAT="a simulated survey of BCI's shape (no BCI file, no R with vegan)"
fi
"$BUILD/bench/make_survey" "$WORK/large.prn" large
cd "$WORK"

# "wall processor" seconds of one process (processor = user + system).
measure() {
  local TIMEFORMAT='%R %U %S' t
  t=$({ time "$CLI" run "$@" >/dev/null; } 2>&1)
  awk '{ printf "%.4f %.4f\n", $1, $2 + $3 }' <<<"$t"
}
# Median of REPEATS measurements, column by column.
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
median_of() {
  local all
  all=$(for _ in $(seq "$REPEATS"); do measure "$@"; done)
  echo "$(cut -d' ' -f1 <<<"$all" | median) $(cut -d' ' -f2 <<<"$all" | median)"
}

echo "$(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')"
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg); medians of $REPEATS processes"
echo

read -r wall cpu < <(median_of large.prn --runs 100 --shuffle-individuals retain --without-replacement)
awk -v w="$wall" -v p="$cpu" 'BEGIN {
  printf "large job, 100 runs:  %.2f s wall (target 2.0), %.2f s processor = %.2f x wall (target 1.7)\n", w, p, p / w }'

read -r wall100 cpu100 < <(median_of bci.prn --runs 100 --shuffle-samples)
read -r wall1 cpu1 < <(median_of bci.prn --runs 1 --shuffle-samples)
read -r wall2000 cpu2000 < <(median_of bci.prn --runs 2000 --shuffle-samples)
echo "$BCI_WHAT, sample order:"
awk -v w="$wall100" -v p="$cpu100" 'BEGIN {
  printf "  100 runs:   %.1f ms wall (target 25), %.1f ms processor\n", w * 1000, p * 1000 }'
awk -v p1="$cpu1" -v p2="$cpu2000" -v w1="$wall1" -v w2="$wall2000" 'BEGIN {
  printf "  per run:    %.3f ms processor (target 0.1), %.3f ms wall; 1 run %.1f ms, 2,000 runs %.2f s processor\n",
         (p2 - p1) / 1999 * 1000, (w2 - w1) / 1999 * 1000, p1 * 1000, p2 }'
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
