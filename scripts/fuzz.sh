#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, the Qt-free core only) into build-fuzz and
# fuzzes each for SECONDS (default 60), one after another, starting from the
# seed corpus in fuzz/corpus/<target>.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]
#   FUZZ_RUNS=1000000 scripts/fuzz.sh 3600 load_fuzzer   # stop at a number of inputs
#
# New inputs go to build-fuzz/corpus/<target>, a finding to
# build-fuzz/artifacts/ (replay: build-fuzz/fuzz/<target> FILE); the script
# fails at the first finding. TAVO_FUZZ_BUILD names a build folder already
# configured with TAVO_FUZZ=ON to use instead (test.sh passes the one its
# sanitizer tests ran in).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds=${1:-60}
shift || true
targets=("$@")
((${#targets[@]})) || targets=(load_fuzzer command_line_fuzzer tiny_job_fuzzer diversity_fuzzer biom_fuzzer)

build=$root/${TAVO_FUZZ_BUILD:-build-fuzz}
if [ -z "${TAVO_FUZZ_BUILD:-}" ]; then
  source scripts/ccache-env.sh
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++-14 \
    -DTAVO_CORE_ONLY=ON -DTAVO_FUZZ=ON -DBUILD_TESTING=OFF -DTAVO_BENCH=OFF "${launcher[@]}" >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"

# A smaller quarantine and no allocation stacks: the targets allocate a lot
# per input, and these two make them several times faster. A finding is
# replayed with the full defaults for its report.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=16:malloc_context_size=0}
# The targets write their files into a fresh folder under TMPDIR; memory is
# quicker than a disk.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=${TMPDIR:-/dev/shm}

mkdir -p "$build/artifacts"
for target in "${targets[@]}"; do
  corpus=$build/corpus/$target
  mkdir -p "$corpus"
  limit=(-max_total_time="$seconds")
  [ -n "${FUZZ_RUNS:-}" ] && limit+=(-runs="$FUZZ_RUNS")
  echo "== $target"
  log=$build/$target.log
  if ! "$build/fuzz/$target" "$corpus" "$root/fuzz/corpus/${target%_fuzzer}" \
    "${limit[@]}" -max_len=1024 -timeout=25 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/" >"$log" 2>&1; then
    grep -v '^"' "$log" | tail -40
    echo "$target: a finding; see $build/artifacts/ and $log" >&2
    exit 1
  fi
  grep -E '^(Done|stat::number_of_executed_units|stat::average_exec_per_sec)' "$log"
done
