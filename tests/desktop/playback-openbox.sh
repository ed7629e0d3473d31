#!/usr/bin/env bash
# The playback window under a window manager, read from X: it has no taskbar
# button and stays above the others, at full screen the mouse pointer is
# hidden over it, and Esc ends the logo that plays, after which the next one
# follows. Runs in an X display and a Wine prefix of its own.
#   playback-openbox.sh <Zentrova.exe>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"
export ROOT ZENTROVA_EXE=$1
ZENTROVA_WORK=$(mktemp -d)
export ZENTROVA_WORK
trap 'rm -rf "$ZENTROVA_WORK"' EXIT
cc -o "$ZENTROVA_WORK/pointer-image" "$ROOT/tests/desktop/pointer-image.c" -lXfixes -lX11

xvfb-run -a -s "-screen 0 800x600x24" bash -s <<'INNER'
set -euo pipefail
source "$ROOT/scripts/lib.sh"
export WINEPREFIX="$ZENTROVA_WORK/prefix"
work=$ZENTROVA_WORK
wm="" program=""
cleanup() {
  if [ -n "$program" ]; then kill "$program" 2>/dev/null || true; fi
  wineserver -k >/dev/null 2>&1 || true
  if [ -n "$wm" ]; then kill "$wm" 2>/dev/null || true; fi
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
# Polls a command for up to $1 tenths of a second.
within() {
  local tenths=$1
  shift
  for _ in $(seq "$tenths"); do "$@" && return 0; sleep 0.1; done
  "$@"
}

openbox >/dev/null 2>&1 &
wm=$!
within 600 sh -c "xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'" || fail "openbox did not come up"
"$ROOT/scripts/wine-setup"

source "$ROOT/tests/desktop/solid-logo.sh"
solid_logo "$work/first.sys" c0 40 20 01  # #2040C0, first shown after 1 s, then for 20 s
solid_logo "$work/logow.sys" 20 a0 40 00  # #40A020, one frame

pixel() { import -window root -crop "1x1+$1+$2" +repage -depth 8 txt:- 2>/dev/null | grep -o '#[0-9A-F]\{6\}' | head -n 1; }
shows() { [ "$(pixel 400 300)" = "$1" ]; }
client_of_program() {
  for id in $(xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -o '0x[0-9a-f]*'); do
    xprop -id "$id" WM_CLASS 2>/dev/null | grep -qi '"zentrova.exe"' && echo "$id"
  done
  return 0
}

# Full screen, then a quarter of it; the pointer stands in the screen's
# centre before the window comes up, as where the user clicked a shortcut.
for size in full quarter; do
  if [ $size = full ]; then
    switches="/F /T1:1000 /T2:400" place="0 0 800 600" corner="1 1"
  else
    switches="/T1:1000 /T2:400" place="200 150 400 300" corner="201 151"
  fi
  xdotool mousemove 400 300
  # shellcheck disable=SC2086
  wine "$ZENTROVA_EXE" $switches "$(winepath -w "$work/first.sys")" "$(winepath -w "$work/logow.sys")" \
    </dev/null >/dev/null 2>&1 &
  program=$!
  within 200 shows '#2040C0' || fail "$size: the first logo did not come up (centre $(pixel 400 300))"
  client=$(client_of_program)
  [ -n "$client" ] || fail "$size: openbox lists no window of the program"
  states=$(xprop -id "$client" _NET_WM_STATE)
  echo "$size: client $client, $states"
  echo "$states" | grep -q _NET_WM_STATE_SKIP_TASKBAR || fail "$size: the playback window has a taskbar button"
  echo "$states" | grep -q _NET_WM_STATE_ABOVE || fail "$size: the playback window is not kept above the others"
  # Where it stands and what it shows, as without a manager: no frame, the
  # logo from the corner inside its thin border.
  geometry=$(xwininfo -id "$client" | sed -n -e 's/.*Absolute upper-left [XY]: *//p' -e 's/^ *Width: *//p' \
    -e 's/^ *Height: *//p' | tr '\n' ' ')
  [ "$geometry" = "$place " ] || fail "$size: the window stands at $geometry, not at $place"
  # shellcheck disable=SC2086
  [ "$(pixel $corner)" = '#2040C0' ] || fail "$size: the window's corner shows $(pixel $corner)"
  opaque=$("$work/pointer-image")
  echo "$size: the pointer's image has $opaque opaque pixels"
  if [ $size = full ]; then
    [ "$opaque" -eq 0 ] || fail "full: the pointer shows over the logo"
  else
    [ "$opaque" -gt 0 ] || fail "quarter: the pointer is hidden over a logo that leaves the screen around it"
  fi
  # Esc reaches the window that has the focus: the manager's active window.
  xprop -root _NET_ACTIVE_WINDOW | grep -q "$client\$" ||
    fail "$size: the playback window is not the active window ($(xprop -root _NET_ACTIVE_WINDOW))"
  xdotool key Escape
  within 50 shows '#40A020' || fail "$size: after Esc the waiting logo did not follow (centre $(pixel 400 300))"
  within 100 sh -c "! kill -0 $program 2>/dev/null" || fail "$size: the program did not end after its last logo"
  status=0
  wait "$program" || status=$?
  program=""
  [ $status -eq 0 ] || fail "$size: exit code $status"
done
echo "PASS"
INNER
