#!/usr/bin/env bash
# Builds the launcher and starts it on the demo device at the screen size of
# the device's profile (800x480 for the demo device).
# The demo device is made on first use and never overwritten afterwards.
#   ./run-demo.sh                      on the display of this session
#   ./run-demo.sh --screenshot FILE    on a virtual display; saves what it shows
# VORNDEK_DEVICE chooses the device, VORNDEK_BUILD_DIR the build folder (build).
set -euo pipefail

# Paths the caller gives are taken from the caller's folder, not this one's.
caller=$(pwd)
from_caller() { case $1 in /*) printf '%s' "$1" ;; *) printf '%s/%s' "$caller" "$1" ;; esac; }

screenshot=
if [ "${1:-}" = "--screenshot" ]; then
  [ -n "${2:-}" ] || { echo "usage: $0 --screenshot FILE.png" >&2; exit 2; }
  screenshot=$(from_caller "$2")
fi
build=build
[ -z "${VORNDEK_BUILD_DIR:-}" ] || build=$(from_caller "$VORNDEK_BUILD_DIR")
device="${XDG_DATA_HOME:-$HOME/.local/share}/vorndek/device"
[ -z "${VORNDEK_DEVICE:-}" ] || device=$(from_caller "$VORNDEK_DEVICE")

# Watching without a display of one's own: Qt's VNC platform, which comes
# with Qt itself (qt6-qpa-plugins); no other VNC server is needed.
vnc_hint() {
  cat <<EOF
To watch it live, run it on Qt's own VNC platform and point a VNC viewer at localhost:5900:
    QT_QPA_PLATFORM=vnc:size=$1 $0
  (Qt's VNC server takes connections from every network, without a password:
   use it only on a machine no one else can reach; from elsewhere use ssh -L 5900:localhost:5900.)
EOF
}

# The screen size the device's profile sets ("Screen=480x272"), else 800x480.
profile_screen() {
  local size
  size=$(sed -n 's/^[[:space:]]*[Ss][Cc][Rr][Ee][Ee][Nn][[:space:]]*=[[:space:]]*\([0-9]\{1,5\}[xX][0-9]\{1,5\}\).*/\1/p' \
           "$device/profile.ini" 2>/dev/null | head -n 1)
  printf '%s' "${size:-800x480}" | tr X x
}

# Without a display there is nothing to start on: say so before building.
if [ -z "$screenshot" ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  cat <<EOF
No display found. To see the launcher:
  - take a picture of it on a virtual display:
      $0 --screenshot demo.png
EOF
  vnc_hint "$(profile_screen)"
  exit 1
fi

cd "$(dirname "$0")"
scripts/deps.sh
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" --target vorndek vorndek_demo_pictures vorndek_demo_screenshot

if [ ! -e "$device" ]; then
  echo "Making the demo device in $device"
  VORNDEK_DEMO_PICTURES=$build/demo/vorndek_demo_pictures VORNDEK_BIN=$build/app/vorndek \
    demo/make-device.sh "$device"
fi
export VORNDEK_DEVICE="$device"

if [ -n "$screenshot" ]; then
  # The launcher on a virtual display of the device's screen size, then a
  # picture of it after it has had a few seconds to show its menu.
  size=$(profile_screen)
  xvfb-run -a -s "-screen 0 ${size}x24" sh -c '
    "$1" & launcher=$!
    sleep 4
    "$2" "$3"; status=$?
    kill "$launcher" 2>/dev/null
    exit $status' sh "$build/app/vorndek" "$build/demo/vorndek_demo_screenshot" "$screenshot"
  echo "Saved $screenshot ($size)"
  vnc_hint "$size"
  exit 0
fi

exec "$build/app/vorndek" "$@"
