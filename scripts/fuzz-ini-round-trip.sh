#!/usr/bin/env bash
# Fuzzes the settings store's round trip for a bounded time (not part of the
# test suite). Failing inputs land in the folder given (default
# build-bench/fuzz-failures); copy those worth keeping to
# tests/data/core/roundtrip, where the tests replay them.
#   scripts/fuzz-ini-round-trip.sh [SECONDS] [SEED] [FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
seed=${2:-$RANDOM}
folder=${3:-build-bench/fuzz-failures}
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORNDEK_BENCH=ON >/dev/null
cmake --build build-bench -j8 --target vorndek_fuzz_ini_round_trip >/dev/null
status=0
for mode in "" --without-notes; do
  echo "seed $seed $mode"
  build-bench/bench/vorndek_fuzz_ini_round_trip "$seconds" "$seed" "$folder" $mode || status=1
done
exit $status
