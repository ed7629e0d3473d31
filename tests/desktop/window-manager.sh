#!/usr/bin/env bash
# Under a window manager the usage window is managed: the manager lists it
# as its client and has framed it, and the options dialog opened from it is
# the active window. Where no manager runs, the prefix keeps
# Wine's windows unmanaged. Runs in an X display and a Wine prefix of its
# own, so the other tests' display and prefix keep their state.
#   window-manager.sh <Zentrova.exe>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"
export ROOT ZENTROVA_EXE=$1

in_own_display_and_prefix 800x600x24 <<'INNER'
set -euo pipefail
source "$ROOT/scripts/lib.sh"
wm=""
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  if [ -n "$wm" ]; then kill "$wm" 2>/dev/null || true; fi
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
managed_setting() { grep -o '"Managed"="[YN]"' "$WINEPREFIX/user.reg" || true; }

"$ROOT/scripts/wine-setup"
[ "$(managed_setting)" = '"Managed"="N"' ] || fail "no window manager, yet Managed is '$(managed_setting)'"

# A manager comes while another session's wineserver serves the prefix:
# wine-setup neither waits on that server nor switches the prefix under it.
wineserver -p </dev/null >/dev/null 2>&1
start_window_manager openbox || fail "openbox did not come up"
status=0
timeout 60 "$ROOT/scripts/wine-setup" >/dev/null 2>&1 || status=$?
[ $status -ne 124 ] || fail "wine-setup waited on a wineserver that it did not start"
[ $status -ne 0 ] || fail "wine-setup switched the prefix while another session used it"
[ "$(managed_setting)" = '"Managed"="N"' ] || fail "the prefix in use was switched to '$(managed_setting)'"
wineserver -k >/dev/null 2>&1 || true
wineserver -w
"$ROOT/scripts/wine-setup"
[ "$(managed_setting)" = '"Managed"="Y"' ] || fail "under openbox Managed is '$(managed_setting)'"

wine "$ZENTROVA_EXE" </dev/null >/dev/null 2>&1 &
title='Zentrova.exeの使い方'
client=""
for _ in $(seq 300); do
  for id in $(xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -o '0x[0-9a-f]*'); do
    if xprop -id "$id" _NET_WM_NAME 2>/dev/null | grep -qF "\"$title\""; then client=$id; fi
  done
  [ -n "$client" ] && break
  sleep 0.1
done
[ -n "$client" ] || fail "openbox never listed the usage window among its clients"
root=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
parent=$(xwininfo -children -id "$client" | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p')
[ -n "$parent" ] && [ "$parent" != "$root" ] || fail "the usage window is not inside a frame of the manager (parent $parent)"
xprop -id "$client" _NET_FRAME_EXTENTS | grep -q '= [0-9]' || fail "the manager gave the usage window no frame"
echo "managed: client $client in frame $parent"

# The options dialog, opened by a click through X as a user makes it, is the
# active window, and the manager keeps its minimise action.
find_client() {
  for id in $(xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -o '0x[0-9a-f]*'); do
    if xprop -id "$id" _NET_WM_NAME 2>/dev/null | grep -qF "\"$1\""; then echo "$id"; fi
  done
}
active_window() { xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | grep -o '0x[0-9a-f]*$'; }
dialog=""
for _ in $(seq 50); do
  # "ショートカットを作成" stands right of "閉じる" at the top of the client area.
  xdotool mousemove --window "$client" 120 12 click 1
  for _ in $(seq 20); do dialog=$(find_client 'ショートカットの作成'); [ -n "$dialog" ] && break; sleep 0.1; done
  [ -n "$dialog" ] && break
done
[ -n "$dialog" ] || fail "a click on the create button opened no options dialog"
for _ in $(seq 50); do [ "$(active_window)" = "$dialog" ] && break; sleep 0.1; done
[ "$(active_window)" = "$dialog" ] || fail "the options dialog $dialog is not the active window ($(active_window) is)"
xprop -id "$dialog" _NET_WM_ALLOWED_ACTIONS | grep -q _NET_WM_ACTION_MINIMIZE ||
  fail "the options dialog cannot be minimised"
echo "options dialog $dialog is active"

kill "$wm"; wait "$wm" 2>/dev/null || true; wm=""
wineserver -k >/dev/null 2>&1 || true
wineserver -w
"$ROOT/scripts/wine-setup"
[ "$(managed_setting)" = '"Managed"="N"' ] || fail "with the manager gone Managed is '$(managed_setting)'"
echo "PASS"
INNER
