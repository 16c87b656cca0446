#!/usr/bin/env bash
# Builds the launcher and starts it on the demo device at 800x480.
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
  # The launcher on a virtual 800x480 display, then a picture of it after
  # it has had a few seconds to show its menu.
  xvfb-run -a -s '-screen 0 800x480x24' sh -c '
    "$1" & launcher=$!
    sleep 4
    "$2" "$3"; status=$?
    kill "$launcher" 2>/dev/null
    exit $status' sh "$build/app/vorndek" "$build/demo/vorndek_demo_screenshot" "$screenshot"
  echo "Saved $screenshot"
  exit 0
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  cat <<EOF
No display found. To see the launcher:
  - take a picture of it on a virtual display:
      $0 --screenshot demo.png
  - or run it on a virtual display and watch that with a VNC viewer
    (x11vnc bound to this machine only; from elsewhere use ssh -L 5900:localhost:5900):
      xvfb-run -s '-screen 0 800x480x24' sh -c 'x11vnc -localhost -nopw -forever -quiet & $0'
  - or with Qt's own VNC platform, then a VNC viewer on localhost:5900:
      QT_QPA_PLATFORM=vnc:size=800x480 $0
    (Qt's VNC server takes connections from every network, without a password:
     use it only on a machine no one else can reach.)
EOF
  exit 1
fi
exec "$build/app/vorndek" "$@"
