#!/usr/bin/env bash
# A frame file that its run could not remove, because Wine's server was
# killed during the build (Wine's picture of a power cut), is removed by the
# next run from the same folder, while the frame file of a copy that is still
# building stays. Runs in an X display and a Wine prefix of its own, since it
# kills that prefix's server.
#   left-frame-files.sh <Zentrova.exe> <make_demo_logos.exe>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"
export ROOT ZENTROVA_EXE=$1 MAKE_DEMO_LOGOS=$2

in_own_display_and_prefix 800x600x24 <<'INNER'
set -euo pipefail
source "$ROOT/scripts/lib.sh"
server="" stopped="" built=""
cleanup() {
  if [ -n "$stopped" ]; then kill -CONT "$stopped" 2>/dev/null || true; fi
  wineserver -k >/dev/null 2>&1 || true
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
frame_files() { ls "$folder" | grep -E '^~logo-[0-9]+\.tmp$' || true; }
# A server of this script's own, in the foreground, so that its process is
# known; any other server of the prefix is gone first.
start_server() {
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w
  wineserver -f -p </dev/null >/dev/null 2>&1 &
  server=$!
  # Up once it listens on its socket, in the folder it works in.
  local _
  for _ in $(seq 200); do
    [ -S "/proc/$server/cwd/socket" ] && break
    kill -0 "$server" 2>/dev/null || fail "the server did not start"
    sleep 0.05
  done
  [ -S "/proc/$server/cwd/socket" ] || fail "the server did not come to listen on its socket"
  wine cmd /c exit </dev/null >/dev/null 2>&1
  kill -0 "$server" 2>/dev/null || fail "another server runs the prefix"
}
# Starts a long build (255 frames) and stops the copy while its frame file
# is there, one not named among the arguments: the copy in $stopped, the
# file's name in $built. The build takes some 50 ms, and on a busy machine a
# look may take as long: a file seen just before the build's end may be gone
# with it by the time the copy stops, and a build may pass between two
# looks. Only a file still there once the copy has stopped counts; else the
# next copy is tried.
stop_in_build() {
  local attempt copy f name known=" $* "
  for attempt in $(seq 5); do
    wine "$folder/Zentrova.exe" /L /A /T1:10 </dev/null >/dev/null 2>&1 &
    copy=$! built=""
    # Looked for without a process of its own, the quicker to see it.
    for _ in $(seq 3000); do
      for f in "$folder"/~logo-*.tmp; do
        name=${f##*/}
        [[ $name =~ ^~logo-[0-9]+\.tmp$ && $known != *" $name "* ]] && built=$name && break
      done
      [ -n "$built" ] && break
      kill -0 "$copy" 2>/dev/null || break
      sleep 0.005
    done
    if [ -n "$built" ]; then
      kill -STOP "$copy"
      for _ in $(seq 1000); do
        [ "$(cut -d" " -f3 "/proc/$copy/stat" 2>/dev/null)" = T ] && break
        sleep 0.005
      done
      if [ -f "$folder/$built" ]; then
        stopped=$copy
        return 0
      fi
      echo "try $attempt: the build of $built ended before its copy stopped"
      kill -CONT "$copy"
    else
      echo "try $attempt: the copy's build went by unseen"
    fi
    wait "$copy" || true
  done
  fail "no copy stopped in its build"
}

"$ROOT/scripts/wine-setup"
folder="$WINEPREFIX/drive_c/zentrova"
mkdir -p "$folder"
cp "$ZENTROVA_EXE" "$folder/Zentrova.exe"
wine "$MAKE_DEMO_LOGOS" 'C:\' </dev/null >/dev/null 2>&1
[ -f "$WINEPREFIX/drive_c/logo.sys" ] || fail "no demo logo made"
# The starting logo rotated from entry 1: with /A its build is the longest.
printf '\001\000\000\000' | dd of="$WINEPREFIX/drive_c/logo.sys" bs=1 seek=50 conv=notrunc 2>/dev/null

start_server
stop_in_build
left=$built
kill -KILL "$server"
kill -KILL "$stopped"
stopped=""
wait "$server" 2>/dev/null || true
[ -f "$folder/$left" ] || fail "the killed server took $left with it: nothing to show"
# The next server hands out the same process numbers again, so the next
# copy may get the left file's very name; under a number that no server
# hands out soon, the file stays told apart.
left_file="~logo-99992.tmp"
mv "$folder/$left" "$folder/$left_file"
echo "left by the killed run: $left, kept as $left_file"

start_server
stop_in_build "$left_file"
running=$built
echo "a copy stopped in its build: $running"
wine "$folder/Zentrova.exe" /L /T1:10 </dev/null >/dev/null 2>&1 || fail "the next run failed"
[ ! -e "$folder/$left_file" ] || fail "the next run left $left_file"
[ -f "$folder/$running" ] || fail "the next run removed $running, the frame file of a copy still building"
kill -CONT "$stopped"
copy=$stopped
stopped=""
wait "$copy" || fail "the stopped copy did not end well"
[ -z "$(frame_files)" ] || fail "frame files remain: $(frame_files)"
echo "PASS"
INNER
