#!/usr/bin/env bash
# The Snakemake workflow with 1, 3 and 7 shards writes the very bytes of the
# single command (and so do more shards than samples, on a small table), run from the table's folder, from another folder with
# --directory, and from another folder with paths relative to it, in
# folders and files whose names hold blanks and a quote.
# Usage: workflow_test.sh TAVO_CLI
set -euo pipefail
tavo=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
snakefile=$here/../../workflow/Snakefile
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data="$work/it's a folder"
mkdir -p "$data"
cp "$here/data/plots48.csv" "$data/my plots.csv"
options=(seed=24 bootstrap=40)

workflow() {
  if ! snakemake -s "$snakefile" --cores 2 "$@" >"$work/snakemake.log" 2>&1; then
    cat "$work/snakemake.log"
    exit 1
  fi
}

cd "$data"
"$tavo" diversity "my plots.csv" --per-sample --common-coverage --seed 24 --bootstrap 40 \
  --out whole >/dev/null
workflow --config table="my plots.csv" shards=1 out=one "${options[@]}" tavo="$tavo"
cd "$work"
PATH="$(dirname "$tavo"):$PATH" workflow --directory "$data" \
  --config table="my plots.csv" shards=3 out=three "${options[@]}"
workflow --config table="it's a folder/my plots.csv" shards=7 out="it's a folder/seven" \
  "${options[@]}" tavo="$tavo"

# Five samples in eight shards: three shards take no sample.
head -6 "$data/my plots.csv" >"$data/five.csv"
(cd "$data" && "$tavo" diversity five.csv --per-sample --common-coverage --seed 24 \
  --bootstrap 40 --out whole_five >/dev/null)
workflow --directory "$data" --config table=five.csv shards=8 out=eight "${options[@]}" \
  tavo="$tavo"
for table in curves asymptotic coverage; do
  cmp "$data/whole_five_$table.csv" "$data/eight_$table.csv" ||
    { echo "workflow (8 shards of 5 samples) differs in its $table table"; exit 1; }
done

status=0
for run in one three seven; do
  for table in curves asymptotic coverage; do
    if ! cmp "$data/whole_$table.csv" "$data/${run}_$table.csv"; then
      echo "workflow ($run) differs from the single command in its $table table"
      status=1
    fi
  done
done
[ $status -eq 0 ] && echo "workflow: 1, 3 and 7 shards equal the single command"
exit $status
