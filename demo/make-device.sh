#!/usr/bin/env bash
# Makes a complete demo device in DEVICE_DIR, which must not exist yet:
#   demo/make-device.sh DEVICE_DIR
# The pictures, skins and media come from the vorndek_demo_pictures program;
# the settings, shortcuts and stand-in programs are written here. The device
# is built beside DEVICE_DIR and renamed into place at the end, so a failed
# run leaves nothing half made, and an existing device is never touched.
#
# Environment:
#   VORNDEK_DEMO_PICTURES  the picture program (default: build/demo/vorndek_demo_pictures)
#   VORNDEK_BIN            the launcher the device's VornDek.exe starts (default: build/app/vorndek)
#   VORNDEK_SCREEN         the profile's screen size (default 800x480, a window on a desktop);
#                          empty: no Screen= line, so the launcher takes the size of the screen
#                          or the compositor's output, as the packaged demo device does
# Installed from the package, the defaults are the installed picture program and launcher.
set -euo pipefail

if [ $# -ne 1 ] || [ -z "$1" ]; then
  echo "usage: $0 DEVICE_DIR" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$here")
pictures=${VORNDEK_DEMO_PICTURES:-$repo/build/demo/vorndek_demo_pictures}
launcher=${VORNDEK_BIN:-$repo/build/app/vorndek}
# Installed from the package: /usr/share/vorndek/make-device.sh, its picture
# program in /usr/libexec/vorndek and the launcher in /usr/bin.
prefix=$(cd "$here/../.." && pwd)
if [ -z "${VORNDEK_DEMO_PICTURES:-}" ] && [ ! -x "$pictures" ] && [ -x "$prefix/libexec/vorndek/vorndek_demo_pictures" ]; then
  pictures=$prefix/libexec/vorndek/vorndek_demo_pictures
  [ -n "${VORNDEK_BIN:-}" ] || launcher=$prefix/bin/vorndek
fi
screen=${VORNDEK_SCREEN-800x480}
case $screen in
  '' | [1-9]*x[1-9]*) ;;
  *) echo "make-device.sh: VORNDEK_SCREEN=$screen is no WIDTHxHEIGHT" >&2; exit 2 ;;
esac
device=$1

if [ -e "$device" ] || [ -L "$device" ]; then
  echo "make-device.sh: $device exists already; a device is never overwritten." >&2
  exit 1
fi
if [ ! -x "$pictures" ]; then
  echo "make-device.sh: $pictures is missing; build it with: cmake --build build --target vorndek_demo_pictures" >&2
  exit 1
fi
case $launcher in /*) ;; *) launcher=$(pwd)/$launcher ;; esac

parent=$(dirname "$device")
mkdir -p "$parent"
staging=$(mktemp -d "$parent/.vorndek-device.XXXXXX")
trap 'rm -rf "$staging"' EXIT
chmod 755 "$staging"

fs=$staging/fs
card=$fs/Storage\ Card
data=$card/VornDek
standins=$card/StandIns
mkdir -p "$data/Programs" "$data/Games" "$data/System" "$standins" \
         "$fs/Windows/Desktop" "$fs/Windows/Start Menu/Programs"

# Device files are text with CR LF line ends, as on the device.
crlf() { sed 's/$/\r/'; }

# --- the platform's profile (plain INI, not part of the device's files) ---
# The GPS port COM2 is gpsd on this machine (feed it a log with gpsfake).
{
  echo '[Device]'
  echo 'Program=\Storage Card\VornDek\VornDek.exe'
  [ -z "$screen" ] || echo "Screen=$screen"
  echo 'AnsiCodePage=949'
  echo 'SystemClock=record'
  echo '[Serial]'
  echo 'COM2=gpsd://127.0.0.1:2947'
} > "$staging/profile.ini"

# --- pictures, skins, movies, music ---
# (Qt wants a private runtime folder even for painting off screen.)
mkdir -m 700 "$staging/.run"
XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$staging/.run} "$pictures" "$fs"
rmdir "$staging/.run"

# --- the launcher's settings ---
crlf > "$data/VornDek.ini" <<'EOF'
[Main]
AutoRun=NAVI
AutoRunDelay=30
AutoWindow=N
AutoToolbar=N
AutoGpsTime=N
GpsPort=COM2:
GpsSpeed=9600
[Navi]
Navigation=\Storage Card\StandIns\Navigator.exe
[Media]
MovieSelect=Y
AutoPlay=Y
FullScreen=N
MoviePlayer=\Storage Card\StandIns\MoviePlayer.exe
MusicPlayer=\Storage Card\StandIns\MusicPlayer.exe
[Image]
LogoFile=\Storage Card\VornDek\logo.bmp
LogoDispTime=5
RefreshTime=5
DisplayMode=Sequence
[Skin]
SkinName=Default
BgndAutoChange=Y
BgndChangeTime=5
[DayNight]
Mode=Auto
DaySkin=Daylight
NightSkin=Default
Latitude=37.5665
Longitude=126.9780
EOF

# --- the launcher's own program file: starts the built launcher on this device ---
quoted_launcher=$(printf "'%s'" "$(printf '%s' "$launcher" | sed "s/'/'\\\\''/g")")
cat > "$data/VornDek.exe" <<EOF
#!/bin/sh
# The launcher's program file on the demo device: starts the launcher on
# the device this file belongs to.
device=\$(cd "\$(dirname "\$0")/../../.." && pwd)
VORNDEK_DEVICE=\$device exec $quoted_launcher
EOF
chmod 755 "$data/VornDek.exe"

# --- stand-in programs: every NAME.exe runs standin.sh with its name ---
cp "$here/standin.sh" "$standins/standin.sh"
chmod 755 "$standins/standin.sh"
for name in Navigator MoviePlayer MusicPlayer Calculator TextEditor Terminal Files Browser \
            Mines Solitaire Chess Sudoku SystemMonitor DeviceInfo; do
  cat > "$standins/$name.exe" <<'EOF'
#!/bin/sh
# A stand-in program of the demo device; standin.sh beside it says what it does.
exec /bin/sh "$(dirname "$0")/standin.sh" "$(basename "$0" .exe)" "$@"
EOF
  chmod 755 "$standins/$name.exe"
done

# --- shortcuts: "count#" and the quoted target, as the device writes them ---
shortcut() { # folder, name, target
  local command="\"$3\""
  printf '%d#%s' "${#command}" "$command" > "$data/$1/$2.lnk"
}
shortcut Programs 계산기 '\Storage Card\StandIns\Calculator.exe'
shortcut Programs Notepad '\Storage Card\StandIns\TextEditor.exe'
shortcut Programs Terminal '\Storage Card\StandIns\Terminal.exe'
shortcut Programs Files '\Storage Card\StandIns\Files.exe'
shortcut Programs Browser '\Storage Card\StandIns\Browser.exe'
shortcut Games Mines '\Storage Card\StandIns\Mines.exe'
shortcut Games Solitaire '\Storage Card\StandIns\Solitaire.exe'
shortcut Games Chess '\%STORAGE%\StandIns\Chess.exe'
shortcut Games Sudoku '\Storage Card\StandIns\Sudoku.exe'
shortcut System 'System Monitor' '\Storage Card\StandIns\SystemMonitor.exe'
shortcut System 'Device Info' '\Storage Card\StandIns\DeviceInfo.exe'
shortcut System Navigation '\Storage Card\StandIns\Navigator.exe'

if ! mv -T -n "$staging" "$device" 2>/dev/null || [ -e "$staging" ]; then
  echo "make-device.sh: $device appeared meanwhile; it was left alone." >&2
  exit 1
fi
trap - EXIT
echo "Demo device made in $device"
