#!/usr/bin/env bash
# Makes the unprivileged user that the kiosk tests run the Wayland compositor
# as (cage refuses to run as root). Only root can make it; others run cage as
# themselves and need nothing.
set -euo pipefail
user=${VORNDEK_KIOSK_USER:-vorndek-test}
[ "$(id -u)" -eq 0 ] || exit 0
id "$user" >/dev/null 2>&1 && exit 0
useradd --system --no-create-home --shell /usr/sbin/nologin "$user"
echo "Made the user $user for the kiosk tests"
