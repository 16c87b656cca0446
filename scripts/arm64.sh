#!/usr/bin/env bash
# The launcher for 64-bit ARM (Raspberry Pi OS, Debian arm64), made and
# tested on a Debian 12 amd64 machine:
#   scripts/arm64.sh            everything below (CI runs this too)
#   scripts/arm64.sh --quick    steps 1 and 2 only: the package, no emulation
# 1. installs what it needs when missing: the arm64 architecture for dpkg,
#    the cross compiler, the arm64 -dev packages, lintian, and a qemu that
#    can run Qt programs that start other programs (on Debian 12 the one of
#    bookworm-backports: see below); lets the kernel hand arm64 programs
#    to qemu (binfmt_misc) where it may;
# 2. cross builds in build-arm64 (cmake/arm64-linux-gnu.cmake) and makes
#    the arm64 Debian package with cpack, which lintian checks;
# 3. runs the unit tests, built for arm64, under qemu;
# 4. starts the arm64 launcher offscreen under qemu on the demo device at
#    800x480 and 480x272 and compares its first frame with the amd64
#    build's (build/) pixel for pixel: on a fresh device, once more with the
#    picture cache it filled, and on a device whose cache the amd64 launcher
#    filled (a card moved from one machine to the other).
# Prints its run time at the end. VORNDEK_JOBS sets the build's jobs.
#
# The test programs are started through the emulator directly (CMake's
# CMAKE_CROSSCOMPILING_EMULATOR, QEMU_LD_PREFIX). The tests that start an
# arm64 program themselves (the launcher, the demo maker, a death test's
# second copy) need the kernel to know arm64 programs: where binfmt_misc
# cannot be had, they are left out and the script says so.
#
# CI runs the whole script: it fits in CI's time. On 2 cores of a busy
# machine, from a fresh clone, it took 14m07s (the cross build 7m43s, the
# emulated tests 6m04s) of a CI run of 22m21s; 2m12s on 8 cores with the
# builds up to date.
set -euo pipefail
started=$(date +%s)
cd "$(dirname "$0")/.."
repo=$(pwd)
quick=false
[ "${1:-}" != "--quick" ] || quick=true
jobs=${VORNDEK_JOBS:-$(nproc)}
arm_build=$repo/build-arm64
amd_build=$repo/build

step() { printf '\n=== %s (%ds)\n' "$1" $(( $(date +%s) - started )); }

# --- 1. what it needs ---------------------------------------------------------
step "packages"
scripts/deps.sh
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
# Another apt-get may hold dpkg's lock for a while: wait for it.
apt_get() { "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 "$@"; }
arm_packages=(crossbuild-essential-arm64 qemu-user-static libc6:arm64 dpkg-dev lintian qt6-base-dev-tools
              qt6-base-dev:arm64 qt6-qpa-plugins:arm64 qt6-wayland:arm64 libgtest-dev:arm64 libbenchmark-dev:arm64
              libnova-dev:arm64 libxcb1-dev:arm64 libxcb-ewmh-dev:arm64 libpulse-dev:arm64 libpng-dev:arm64)
missing=()
for p in "${arm_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    "${sudo_cmd[@]}" dpkg --add-architecture arm64
  fi
  echo "Installing: ${missing[*]}"
  apt_get update -qq
  apt_get install -y -qq --no-install-recommends "${missing[@]}"
fi
# Debian 12's own qemu (7.2) refuses the clone() with a pidfd that Qt's
# QProcess asks for, so no emulated Qt program can start another program;
# qemu 8 and later can. On Debian 12 it comes from bookworm-backports.
qemu_version=$(dpkg-query -W -f='${Version}' qemu-user-static 2>/dev/null || true)
if ! dpkg --compare-versions "$qemu_version" ge 1:8; then
  . /etc/os-release
  if [ "${VERSION_CODENAME:-}" = bookworm ]; then
    if ! grep -rqs '^[^#]*bookworm-backports' /etc/apt/sources.list /etc/apt/sources.list.d/; then
      echo "deb http://deb.debian.org/debian bookworm-backports main" |
        "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/bookworm-backports.list >/dev/null
    fi
    apt_get update -qq
    apt_get install -y -qq --no-install-recommends -t bookworm-backports qemu-user-static
  fi
fi
qemu=$(command -v qemu-aarch64-static)
$qemu --version | head -n 1
# Emulated programs find the arm64 loader, C library and every other arm64
# library where multiarch puts them (libc6:arm64). Not the cross compiler's
# loader in /usr/aarch64-linux-gnu: that is another build of the C library
# than the libc.so.6 beside the other libraries, and the pair spins for
# ever when a program starts a thread or forks.
export QEMU_LD_PREFIX=/

# --- 2. the cross build and its package ---------------------------------------
step "cross build"
# The amd64 build's launcher, probe and demo maker: the first frames are
# compared with its, and its maker makes the package's demo device while
# the package is built, so making the package needs no emulator.
cmake -S . -B "$amd_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORNDEK_BENCH=ON >/dev/null
cmake --build "$amd_build" -j "$jobs" --target vorndek vorndek_demo_pictures vorndek_probe_launcher
cmake -S . -B "$arm_build" --toolchain cmake/arm64-linux-gnu.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DVORNDEK_BENCH=ON -DVORNDEK_HOST_DEMO_PICTURES="$amd_build/demo/vorndek_demo_pictures" >/dev/null
cmake --build "$arm_build" -j "$jobs"
file "$arm_build/app/vorndek" | grep -q 'ARM aarch64' || { echo "the launcher is not an arm64 program" >&2; exit 1; }

step "package"
rm -f "$arm_build"/vorndek_*_arm64.deb
(cd "$arm_build" && cpack -G DEB >/dev/null)
deb=$(ls "$arm_build"/vorndek_*_arm64.deb)
dpkg-deb --field "$deb" Architecture | grep -qx arm64
echo "Made $deb"
dpkg-deb --field "$deb" Depends
# The same checks and overrides as the amd64 package's test.
lintian --fail-on error,warning "$deb"

if $quick; then
  elapsed=$(( $(date +%s) - started ))
  printf '\nscripts/arm64.sh --quick: the arm64 package is %s (built and checked in %dm%02ds)\n' \
         "$deb" $((elapsed / 60)) $((elapsed % 60))
  exit 0
fi

# --- 3. the unit tests under the emulator -------------------------------------
# The kernel hands arm64 programs to qemu where a binfmt_misc handler is
# registered (the qemu package registers it on a machine run by systemd;
# elsewhere it is registered here from the package's own description).
# The "F" flag makes the kernel open qemu once, at registration, so a
# handler registered before qemu was upgraded is registered again.
binfmt=/proc/sys/fs/binfmt_misc
register_binfmt() {
  [ -e "$binfmt/register" ] || "${sudo_cmd[@]}" mount -t binfmt_misc binfmt_misc "$binfmt" 2>/dev/null || return 1
  local handler=$binfmt/qemu-aarch64
  if [ -e "$handler" ]; then echo -1 | "${sudo_cmd[@]}" tee "$handler" >/dev/null || return 1; fi
  grep -h '^:qemu-aarch64:' /usr/lib/binfmt.d/qemu-aarch64.conf |
    "${sudo_cmd[@]}" tee "$binfmt/register" >/dev/null 2>&1 || return 1
  grep -qx enabled "$handler"
}
step "unit tests under qemu"
# Left out, each for a limit of the emulator or of this machine, not of
# the launcher:
# - serial lines over pseudo-terminals: qemu passes on only part of the
#   terminal ioctls (line speeds, raw mode), so configuring a line fails;
# - a launcher under a descriptor limit of a few files: qemu itself needs
#   descriptors below that limit;
# - a launcher traced with ptrace: qemu offers no ptrace of its program;
# - the package's install: an arm64 package is not installed on amd64
#   (lintian checks it in step 2; README says how to install it on arm64).
# ctest's regular expressions hold at most nine groups: the names are listed
# whole, not grouped.
serial_lines='TermiosSerialPort|ProfileSerialPort|GpsPortChoice|GpsOverPty'
emulator_limits='LauncherExecutable\.IdleConnectionsUnderALowDescriptorLimit|LauncherExecutable\.TerminationWhileItStartsListening'
not_here='Package\.BuildsInstallsAndStarts'
# Without a binfmt_misc handler, tests that start an arm64 program of their
# own cannot run.
left_out="$serial_lines|$emulator_limits|$not_here"
if register_binfmt; then
  echo "arm64 programs are handed to $(sed -n 's/^interpreter //p' "$binfmt/qemu-aarch64")"
else
  echo "NOT RUN: the tests that start arm64 programs (no binfmt_misc handler for arm64 can be registered here)" >&2
  starts_arm64='CrashStates\.|DialogTest\.MissingControlId|LauncherExecutable\.|DemoDevice\.|ServiceNotifierExecutable\.'
  starts_arm64+='|OddFilesDevice\.|Kiosk\.|Outputs/KioskOnAHeadUnit\.'
  left_out+="|$starts_arm64"
fi
(cd "$arm_build" && QT_QPA_PLATFORM=offscreen ctest -j "$jobs" --timeout 120 --output-on-failure \
   -E "^($left_out)")

# --- 4. the first frame, amd64 and arm64 --------------------------------------
step "first frames"
frames=$(mktemp -d)
trap 'rm -rf "$frames"' EXIT
mkdir -m 700 "$frames/run"
VORNDEK_DEMO_PICTURES=$amd_build/demo/vorndek_demo_pictures VORNDEK_BIN=$amd_build/app/vorndek \
  XDG_RUNTIME_DIR=$frames/run demo/make-device.sh "$frames/demo" >/dev/null
# Pictures changed within two seconds are not kept in the cache.
sleep 2

# The launcher with its first-frame probe (bench/FirstFrameProbe.h): it
# saves its window as painted and ends. BMP keeps every pixel as it is.
# False when no frame came within two minutes (an emulated program that
# spins takes no signal but KILL).
first_frame() { # probe, device, picture, emulator...
  local probe=$1 device=$2 shot=$3
  shift 3
  env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$frames/run" VORNDEK_DEVICE="$device" \
      VORNDEK_PROBE_SHOT="$shot" VORNDEK_PROBE_EXIT=1 timeout -s KILL 120 "$@" "$probe" >/dev/null 2>&1 || true
  [ -s "$shot" ] || { echo "no first frame from $probe on $device" >&2; return 1; }
}
same() { # reference, other, what
  if cmp -s "$1" "$2"; then
    echo "same pixels: $3"
  else
    echo "DIFFERENT pixels: $3 ($(cmp -l "$1" "$2" 2>/dev/null | wc -l) bytes differ)" >&2
    mkdir -p "$arm_build/frames" && cp "$1" "$2" "$arm_build/frames/"
    echo "both frames are in $arm_build/frames" >&2
    exit 1
  fi
}
amd_probe=$amd_build/bench/vorndek_probe_launcher
arm_probe=$arm_build/bench/vorndek_probe_launcher
# The first frames at one screen size: false when the emulated launcher
# gave none; a frame that differs ends the script.
frames_at() { # size
  local size=$1 at=$frames/$1
  for copy in amd arm moved; do
    cp -a "$frames/demo" "$at-$copy"
    sed -i "s/^Screen=.*/Screen=$size/" "$at-$copy/profile.ini"
  done
  # The day's skin or the night's follows the clock: both launchers are
  # started within the same few seconds.
  first_frame "$amd_probe" "$at-amd" "$at-amd.bmp" || exit 1
  first_frame "$arm_probe" "$at-arm" "$at-arm.bmp" "$qemu" || return 1
  same "$at-amd.bmp" "$at-arm.bmp" "$size, first start"
  # Started again: the pictures come out of the cache each build filled.
  first_frame "$amd_probe" "$at-amd" "$at-amd-again.bmp" || exit 1
  first_frame "$arm_probe" "$at-arm" "$at-arm-again.bmp" "$qemu" || return 1
  ls "$at-arm/cache/pictures/"*.pic >/dev/null 2>&1 || { echo "the arm64 launcher kept no pictures" >&2; exit 1; }
  same "$at-amd.bmp" "$at-amd-again.bmp" "$size, amd64 from its cache"
  same "$at-amd.bmp" "$at-arm-again.bmp" "$size, arm64 from its cache"
  # The amd64 launcher's cache on a card the arm64 launcher starts from.
  first_frame "$amd_probe" "$at-moved" "$at-moved-amd.bmp" || exit 1
  first_frame "$arm_probe" "$at-moved" "$at-moved.bmp" "$qemu" || return 1
  same "$at-amd.bmp" "$at-moved.bmp" "$size, arm64 on a card the amd64 launcher used"
}
frames_at 800x480 || { echo "the arm64 launcher showed no first frame at 800x480" >&2; exit 1; }
frames_at 480x272 || { echo "the arm64 launcher showed no first frame at 480x272" >&2; exit 1; }

elapsed=$(( $(date +%s) - started ))
printf '\nscripts/arm64.sh: the arm64 package is %s; passed in %dm%02ds\n' "$deb" $((elapsed / 60)) $((elapsed % 60))
