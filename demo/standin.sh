#!/bin/sh
# The stand-in programs of the demo device. Each NAME.exe beside this file
# runs it with its own name and its arguments. It notes the start in
# started.log beside it; then, when a display is there, it starts a real
# program of this computer for the job if one is installed, or else shows a
# small notice that it was started.
#   standin.sh NAME [ARGUMENT...]
set -u
name=${1:-unknown}
[ $# -gt 0 ] && shift
here=$(cd "$(dirname "$0")" && pwd)
card=$(dirname "$here")

{
  printf '%s %s' "$(date '+%Y-%m-%d %H:%M:%S')" "$name"
  for argument in "$@"; do printf ' [%s]' "$argument"; done
  printf '\n'
} >> "$here/started.log"
echo "VornDek demo: $name started" >&2

[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || exit 0

# Runs the program in place of this script when it is installed.
try() { command -v "$1" >/dev/null 2>&1 && exec "$@"; }

case $name in
  Navigator)
    try marble; try gnome-maps; try navit; try foxtrotgps ;;
  MoviePlayer)
    # The launcher hands over its play list, in the device's code page: one
    # that is not UTF-8 is read as code page 949, from its own folder (its
    # entries are relative to it). Without a play list, the movie folder.
    if [ $# -eq 1 ] && [ -f "$1" ] && command -v mpv >/dev/null 2>&1 \
       && ! iconv -f UTF-8 -t UTF-8 "$1" >/dev/null 2>&1; then
      cd "$(dirname "$1")" || exit 0
      iconv -f CP949 -t UTF-8 "$1" | mpv --force-window=yes --playlist=-
      exit 0
    fi
    [ $# -gt 0 ] || set -- "$card/영화파일"
    try mpv --force-window=yes "$@"; try vlc "$@"; try totem "$@"; try mplayer -playlist "$1" ;;
  MusicPlayer)
    [ $# -gt 0 ] || set -- "$card/음악파일"
    try mpv --force-window=yes "$@"; try vlc "$@"; try audacious "$@" ;;
  Calculator)
    try gnome-calculator; try kcalc; try galculator; try xcalc ;;
  TextEditor)
    try gnome-text-editor; try gedit; try kate; try mousepad; try xedit ;;
  Terminal)
    try x-terminal-emulator; try gnome-terminal; try konsole; try xfce4-terminal; try xterm ;;
  Files)
    try nautilus "$card"; try dolphin "$card"; try thunar "$card"; try pcmanfm "$card" ;;
  Browser)
    try x-www-browser; try firefox; try chromium ;;
  Mines)
    try gnome-mines; try kmines; try xdemineur ;;
  Solitaire)
    try sol; try kpat ;;
  Chess)
    try gnome-chess; try knights; try xboard ;;
  Sudoku)
    try gnome-sudoku; try ksudoku ;;
  SystemMonitor)
    try gnome-system-monitor; try plasma-systemmonitor; try xfce4-taskmanager ;;
esac

text="$name (demo stand-in) was started."
try zenity --info --title="VornDek demo" --text="$text"
try kdialog --title "VornDek demo" --msgbox "$text"
try xmessage -center -timeout 5 "$text"
exit 0
