#!/usr/bin/env bash
# Makes the README's pictures in docs/: the main window after loading the
# example survey and pressing Run with 50 runs and shuffled sample order, at
# its first size and maximised, in the classic theme with the legend in the
# frame and in the light theme with the legend outside it, drawn on
# a virtual X display (Xvfb) so that no desktop is needed; and the three
# diversity pictures and the two of every sample of the pond survey, by the
# very tavo-cli commands the README shows.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build --target tavo-screenshot tavo-cli
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp examples/meadow_survey.prn examples/meadow_habitats.tsv "$work/"
mkdir -p docs
shoot() {  # OUT.png, then options of tavo-screenshot
  local out="$1"
  shift
  (cd "$work" && xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$OLDPWD/build/app/tavo-screenshot" meadow_survey.prn "$OLDPWD/docs/$out" Actions "$@")
  echo "wrote docs/$out"
}
shoot screenshot.png
shoot screenshot-start.png --start
shoot screenshot-maximized.png --maximized
shoot screenshot-light.png --light --outside
shoot screenshot-light-maximized.png --light --outside --maximized
# The window with the meadow's samples by habitat (examples/meadow_habitats.tsv).
(cd "$work" && xvfb-run -a -s "-screen 0 1280x1024x24" "$OLDPWD/build/app/tavo-screenshot" \
  meadow_survey.prn "$OLDPWD/docs/screenshot-groups.png" Graphing --light \
  --groups meadow_habitats.tsv)
echo "wrote docs/screenshot-groups.png"

# The commands run as the README prints them, from a folder that sees the
# build and the examples as the repository root does; only the pictures are
# kept.
ln -s "$PWD/build" "$PWD/examples" "$work/"
diversity() {  # OUT.png, then options of tavo-cli diversity
  local out="$1"
  shift
  (cd "$work" && build/cli/tavo-cli diversity examples/meadow_survey.prn --seed 7 --theme light \
    "$@" --plot "$out" > /dev/null)
  mv "$work/$out" docs/
  echo "wrote docs/$out"
}
diversity diversity-size.png
diversity diversity-coverage.png --plot-kind coverage
diversity diversity-completeness.png --plot-kind completeness
per_sample() {  # OUT.png, then options of tavo-cli diversity --per-sample
  local out="$1"
  shift
  (cd "$work" && build/cli/tavo-cli diversity examples/pond_edna.csv --per-sample --seed 7 \
    --theme light "$@" --plot "$out" > /dev/null)
  mv "$work/$out" docs/
  echo "wrote docs/$out"
}
per_sample diversity-per-sample.png
per_sample diversity-per-sample-shannon.png --order 1
