#!/usr/bin/env bash
# Builds the launcher and starts it on the demo device at 800x480.
# The demo device is made on first use and never overwritten afterwards.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORNDEK_TESTS=OFF >/dev/null
cmake --build build -j "$(nproc)" --target vorndek
device="${VORNDEK_DEVICE:-${XDG_DATA_HOME:-$HOME/.local/share}/vorndek/device}"
if [ ! -e "$device" ]; then
  echo "Making the demo device in $device"
  demo/make-device.sh "$device"
fi
export VORNDEK_DEVICE="$device"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found. To see the launcher, run it under Xvfb:"
  echo "  xvfb-run -s '-screen 0 800x480x24' $0"
  echo "or with Qt's VNC platform and a VNC viewer on localhost:5900:"
  echo "  QT_QPA_PLATFORM=vnc:size=800x480 $0"
  exit 1
fi
exec build/app/vorndek "$@"
