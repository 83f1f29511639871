#!/usr/bin/env bash
# Installs what is missing, builds tavo and starts it on the example survey
# (or on the file given). Without a display it runs the same survey through
# tavo-cli instead and prints the summary file.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
source scripts/ccache-env.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}"
cmake --build build -j"$(nproc)"

# tavo writes its report files into the working directory: keep them out of
# the source tree.
input="$(realpath "${1:-examples/meadow_survey.prn}")"
outdir="$PWD/build/example-run"
mkdir -p "$outdir"
cd "$outdir"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  echo "Report files go to $outdir"
  exec ../app/tavo "$input"
fi

echo "No display found (neither DISPLAY nor WAYLAND_DISPLAY is set): running the survey with tavo-cli."
if [ ! -x ../cli/tavo-cli ]; then
  echo "tavo-cli is not part of this build yet." >&2
  exit 1
fi
../cli/tavo-cli run "$input" --runs 50 --shuffle-samples --out example
echo
echo "== example0.sum =="
cat example0.sum
echo
echo "Files written to $outdir:"
ls -1 "$outdir"
