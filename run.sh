#!/usr/bin/env bash
# Installs what is missing, builds tavo and starts it.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)"

if [ -x build/app/tavo ]; then
  exec build/app/tavo "$@"
fi
echo "tavo is built; the main window is not part of this build yet."
