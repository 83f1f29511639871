#!/usr/bin/env bash
# Side by side: tavo-cli against vegan's poolaccum and specaccum(method =
# "random") on vegan's own BCI and mite data, the same number of
# permutations (runs), timed on this machine.
#
#   bench/compare_with_vegan.sh [PERMUTATIONS] [TAVO_CLI]
#
# PERMUTATIONS defaults to 1000, TAVO_CLI to build/cli/tavo-cli (a Release
# build). Installs r-base-core and r-cran-vegan with apt-get when they are
# missing (root, or sudo). Prints one row per data set and method: the time
# per permutation of each program and their ratio.
#
# What is timed is processor time (user + system), which other work on the
# machine disturbs far less than wall time: for R, the call alone
# (system.time), after R and the package are loaded; for tavo-cli, the whole
# process with PERMUTATIONS runs minus the whole process with one run,
# divided by PERMUTATIONS - 1, so loading the program and the file is left
# out on both sides. tavo-cli's processor time counts all its threads. Each
# figure is the median of REPEATS (default 5) measurements. tavo-cli computes more per
# run than either R function: Chao1/2, ACE/ICE, jackknives 1-5 with their
# tests, bootstrap, lognormal and Fisher's alpha at every point, the fits to
# the mean curve, and writes its .out and .sum files.
set -euo pipefail

PERMUTATIONS=${1:-1000}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
TAVO_CLI=${2:-$ROOT/build/cli/tavo-cli}
REPEATS=${REPEATS:-5}

if [[ ! -x $TAVO_CLI ]]; then
  echo "no tavo-cli at $TAVO_CLI: build it first (a Release build)" >&2
  exit 1
fi
if (( PERMUTATIONS < 2 )); then
  echo "PERMUTATIONS must be at least 2" >&2
  exit 1
fi

install_r() {
  local sudo=""
  [[ $(id -u) -ne 0 ]] && sudo=sudo
  if ! apt-get install -y --no-install-recommends r-base-core r-cran-vegan >/dev/null 2>&1; then
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends \
      r-base-core r-cran-vegan
  fi
}
if ! command -v Rscript >/dev/null || ! Rscript -e 'library(vegan)' >/dev/null 2>&1; then
  install_r
fi

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cd "$WORK"

# The data sets as matrix files: title, "species samples", one line per sample.
Rscript --vanilla - <<'EOF' >/dev/null
suppressMessages(library(vegan))
write_prn <- function(x, name, title) {
  x <- as.matrix(x)
  lines <- c(title, paste(ncol(x), nrow(x)), apply(x, 1, paste, collapse = " "))
  writeLines(lines, paste0(name, ".prn"))
}
data(BCI); data(mite)
write_prn(BCI, "BCI", "BCI: 50 plots of 1 ha, trees of 10 cm and more")
write_prn(mite, "mite", "mite: 70 soil cores, oribatid mites")
EOF

# Seconds per permutation of one R call, the median of REPEATS.
r_per_run() {  # data method
  Rscript --vanilla - "$1" "$2" "$PERMUTATIONS" "$REPEATS" <<'EOF'
suppressMessages(library(vegan))
a <- commandArgs(trailingOnly = TRUE)
data(list = a[1]); x <- get(a[1]); n <- as.integer(a[3]); reps <- as.integer(a[4])
call <- switch(a[2],
  poolaccum = function() poolaccum(x, permutations = n),
  specaccum = function() specaccum(x, method = "random", permutations = n))
set.seed(1)
t <- replicate(reps, { u <- system.time(call()); u[["user.self"]] + u[["sys.self"]] })
cat(sprintf("%.6f\n", median(t) / n))
EOF
}

# Processor seconds of one tavo-cli process.
tavo_seconds() {  # prn runs
  local TIMEFORMAT='%U %S' t
  t=$({ time "$TAVO_CLI" run "$1" --runs "$2" --seed 1 --shuffle-samples --out tavo >/dev/null; } 2>&1)
  calc "${t% *} + ${t#* }"
}

calc() { awk "BEGIN { printf \"%.9f\", $1 }"; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

tavo_per_run() {  # prn
  local many one
  many=$(for _ in $(seq "$REPEATS"); do tavo_seconds "$1" "$PERMUTATIONS"; done | median)
  one=$(for _ in $(seq "$REPEATS"); do tavo_seconds "$1" 1; done | median)
  calc "($many - $one) / ($PERMUTATIONS - 1)"
}

ms() { printf '%.3f' "$(calc "$1 * 1000")"; }

echo "$(uname -m), $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')"
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "$PERMUTATIONS permutations (runs), median of $REPEATS; processor time per permutation"
echo
printf '%-6s %-10s %12s %12s %10s\n' data "R function" "R ms/run" "tavo ms/run" "R / tavo"
for data in BCI mite; do
  tavo=$(tavo_per_run "$data.prn")
  for method in poolaccum specaccum; do
    r=$(r_per_run "$data" "$method")
    printf '%-6s %-10s %12s %12s %10.1f\n' "$data" "$method" "$(ms "$r")" "$(ms "$tavo")" \
      "$(calc "$r / $tavo")"
  done
done
