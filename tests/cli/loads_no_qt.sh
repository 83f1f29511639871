#!/bin/sh
# tavo-cli without a plot option loads no Qt library: the dynamic loader
# names every object it maps, at start or by dlopen, when LD_DEBUG=files.
# Usage: loads_no_qt.sh TAVO_CLI TAVO_CLI_PLOT SURVEY
set -eu
cli=$1
plotter=$2
survey=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp "$survey" "$dir/survey.prn"
cd "$dir"

qt='file=[^ ]*(Qt6|libicu|fontconfig|freetype)'

# What the loader maps while tavo-cli runs "$@"; fails on a Qt library.
check() {
  rm -f loader.*
  LD_DEBUG=files LD_DEBUG_OUTPUT="$dir/loader" "$cli" "$@" > /dev/null
  grep -q 'file=libc\.so' loader.* || { echo "no loader trace for: $*"; exit 1; }
  if grep -Eq "$qt" loader.*; then
    echo "tavo-cli $* loads Qt:"
    grep -Eo "$qt" loader.* | sort -u
    exit 1
  fi
}

check run survey.prn --runs 1 --shuffle-samples --shuffled-sad
check sad survey.prn
check jaccard survey.prn --kind abundance
check diversity survey.prn --bootstrap 10

# The same trace does show Qt where it is loaded, so the check can fail.
rm -f loader.*
LD_DEBUG=files LD_DEBUG_OUTPUT="$dir/loader" "$plotter" --help > /dev/null
grep -Eq "$qt" loader.* || { echo "the trace of $plotter shows no Qt: the check is blind"; exit 1; }
echo "no Qt library loaded"
