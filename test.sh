#!/usr/bin/env bash
# Installs what is missing, builds tavo and runs every test: the whole
# program in a Release build; the installed library with the example program
# built against it, and the R package over it; then the Qt-free core again with clang under
# AddressSanitizer and UndefinedBehaviorSanitizer, whose objects also make
# the fuzz targets, and last a short fuzzing of every fuzz target, so that
# every change is fuzzed a little. Each stage prints what it took.
set -euo pipefail
cd "$(dirname "$0")"

stage() {
  local name=$1 start=$SECONDS
  shift
  "$@"
  echo "== $name: $((SECONDS - start)) s"
}

stage install-deps ./scripts/install-deps.sh
source scripts/ccache-env.sh
jobs=$(nproc)

stage configure cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}"
stage build cmake --build build -j"$jobs"
stage tests env QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j"$jobs"
# The Snakemake workflow, sharded three ways, against the single command.
stage workflow tests/workflow/workflow_test.sh build/cli/tavo-cli

# The example program, a project of its own, finds the library the way any
# other program would: through the package installed under build/.
prefix=$PWD/build/install
example_build() {
  rm -rf "$prefix"
  cmake --install build --prefix "$prefix" >/dev/null
  cmake -S examples/api -B build/example -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$prefix" "${launcher[@]}" >/dev/null
  cmake --build build/example
  build/example/tavo_api_example examples/meadow_survey.prn
}
stage example example_build

# The R package links the library just installed; it goes into a library of
# its own under build/, and its testthat suite compares it with tavo-cli and
# with the golden files.
r_package() {
  local library=$PWD/build/r-library cli=$PWD/build/cli/tavo-cli golden=$PWD/tests/golden
  mkdir -p "$library"
  # --preclean: objects of an earlier build may hold an older library's layouts.
  (cd r && TAVO_PREFIX=$prefix R CMD INSTALL --preclean -l "$library" . >/dev/null)
  (cd r/tests && R_LIBS=$library TAVO_CLI=$cli TAVO_GOLDEN=$golden Rscript testthat.R)
}
stage r-package r_package
# The R package's objects call only the public API, checked on their symbols
# like the other front ends' (ctest's ApiSymbols tests).
stage r-symbols python3 scripts/check_api_symbols.py . build r=r/src

# One build serves the sanitizers and the fuzzer: the fuzz targets link the
# objects the tests ran on.
stage sanitize-configure cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++-14 -DTAVO_CORE_ONLY=ON -DTAVO_SANITIZE=ON -DTAVO_FUZZ=ON \
  -DTAVO_BENCH=OFF "${launcher[@]}"
stage sanitize-build cmake --build build-sanitize -j"$jobs"
stage sanitize-tests ctest --test-dir build-sanitize --output-on-failure -j"$jobs"

stage fuzz env TAVO_FUZZ_BUILD=build-sanitize ./scripts/fuzz.sh 15
