#!/usr/bin/env bash
# Makes docs/screenshot.png, the picture in the README: the main window after
# loading the example survey and pressing Run with 50 runs and shuffled sample
# order, drawn on a virtual X display (Xvfb) so that no desktop is needed.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build --target tavo-screenshot
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp examples/meadow_survey.prn "$work/"
mkdir -p docs
(cd "$work" && xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$OLDPWD/build/app/tavo-screenshot" meadow_survey.prn "$OLDPWD/docs/screenshot.png")
echo "wrote docs/screenshot.png"
