#!/usr/bin/env bash
# Builds the launcher and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
scripts/test-user.sh
jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs"
