#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need, when
# any is missing. Needs root (or sudo) only when something must be installed.
set -euo pipefail
packages=(cmake g++ make qt6-base-dev qt6-base-dev-tools libgtest-dev libbenchmark-dev
          fonts-nanum libxcb1-dev libxcb-ewmh-dev xvfb libnova-dev
          openbox  # the window manager of the window list tests
          python3-ephem  # the sun's times are checked against PyEphem
          cage grim qt6-wayland xwayland dpkg-dev lintian
          systemd  # systemd-sysusers and systemd-analyze for the package tests
          gpsd gpsd-clients  # gpsd and gpsfake for the GPS time tests
          mpv                # the real player that reads the play list in the tests and the demo
          strace             # holds a system call of the launcher in a start-up test
          libpulse-dev pulseaudio pulseaudio-utils  # the sound volume; the tests start a private server, pactl reads it
          libpng-dev         # the button pictures read only the rows a button shows
          hunspell-ko        # real Korean words for the figures of the UTF-8 reading rule (bench)
          qt6-l10n-tools)    # lupdate and lrelease: the translations
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
