#!/usr/bin/env bash
# Installs what is missing, builds tavo and runs every test: the whole
# program in a Release build, then the Qt-free core again under
# AddressSanitizer and UndefinedBehaviorSanitizer, and last a short fuzzing of
# every fuzz target, so that every change is fuzzed a little.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh

jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$jobs"
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j"$jobs"

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTAVO_CORE_ONLY=ON -DTAVO_SANITIZE=ON -DTAVO_BENCH=OFF
cmake --build build-sanitize -j"$jobs"
ctest --test-dir build-sanitize --output-on-failure -j"$jobs"

./scripts/fuzz.sh 15
