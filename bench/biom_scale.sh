#!/usr/bin/env bash
# Per-sample diversity at amplicon scale, timed as whole tavo-cli jobs:
#
#   big   a simulated BIOM 2.1 table of 20,000 samples x 100,000 features,
#         5,000-100,000 reads a sample (bench/make_biom_table.py), every
#         sample its own assemblage: orders 0-2, 40 knots, 50 replicates.
#         Target: peak memory under 300 MB.
#   cut   its first 2,000 samples with 200 replicates, as BIOM 2.1 and as a
#         CSV community table. Target: BIOM takes no more time than CSV.
#
#   bench/biom_scale.sh [BUILD_DIR] [WORK_DIR]
#
# The tables (about 800 MB in all) are made once in WORK_DIR (default
# /tmp/tavo_biom_scale) and kept for later runs. Each job runs under nice
# and /usr/bin/time -v; the script prints processor time, wall time and
# peak memory of each, and the load average before and after, since on a
# shared machine the wall times mean little. Takes from several minutes to
# an hour, by the machine's load: run it in the background.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(cd "${1:-$ROOT/build}" && pwd)
WORK=${2:-/tmp/tavo_biom_scale}
CLI=$BUILD/cli/tavo-cli
mkdir -p "$WORK"
cd "$WORK"

if [[ ! -s table.biom || ! -s cut.biom || ! -s cut.csv ]]; then
  echo "making the tables in $WORK ..."
  nice /usr/bin/python3 "$ROOT/bench/make_biom_table.py" table.biom 20000 100000 2024 \
    --cut 2000 cut.biom cut.csv
fi

# job NAME INPUT BOOTSTRAP: one timed per-sample job.
job() {
  local name=$1 input=$2 replicates=$3
  echo "load average before $name: $(cut -d' ' -f1-3 /proc/loadavg)"
  nice /usr/bin/time -v "$CLI" diversity "$input" --per-sample --orders 0,1,2 --knots 40 \
    --bootstrap "$replicates" --seed 1 --out "$name" >"$name.log" 2>"$name.time"
  awk -v name="$name" '
    /User time/ { user = $NF } /System time/ { sys = $NF }
    /Elapsed/ { wall = $NF } /Maximum resident/ { peak = $NF }
    END { printf "%-9s processor %7.1f s   wall %9s   peak %7.1f MB\n",
                 name, user + sys, wall, peak / 1024 }' "$name.time"
  echo "load average after $name:  $(cut -d' ' -f1-3 /proc/loadavg)"
}

job big table.biom 50
job cut_biom cut.biom 200
job cut_csv cut.csv 200
cmp -s cut_biom_curves.csv cut_csv_curves.csv && cmp -s cut_biom_asymptotic.csv cut_csv_asymptotic.csv &&
  echo "the cut gives the same tables from BIOM and from CSV"
