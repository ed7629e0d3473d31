#!/usr/bin/env bash
# scripts/run's way with Linux file names (through scripts/run-in-display, the
# part that runs in the display): an existing file is handed on by the name
# Wine gives it, whatever its own name, and plays; a path that names no file,
# and a name Windows cannot hold, are refused with a message before anything
# plays. In the current X display, with a Wine prefix of its own.
#   run-script.sh
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"
source "$ROOT/tests/desktop/solid-logo.sh"
work=$(mktemp -d)
export WINEPREFIX="$work/prefix"
trap 'wineserver -k >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
mkdir -p "$work/files/Logos/Waiting" "$work/shots"
cd "$work/files"
solid_logo -x.sys c0 40 20 00                 # #2040C0
solid_logo Logos/Waiting/b.sys 20 a0 40 00    # #40A020
solid_logo 'a"b.sys' 20 a0 40 00

# Runs the script in the folder of the files; the centre of the screen in
# each shot that it saved, one a line.
run() {
  rm -f "$work/shots"/*
  status=0
  ZENTROVA_SHOTS="$work/shots" "$ROOT/scripts/run-in-display" "$@" >"$work/out" 2>&1 || status=$?
  centres=$(for shot in "$work/shots"/shot-*.png; do
    [ -f "$shot" ] || continue
    convert "$shot" -gravity center -crop 1x1+0+0 +repage -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' || true
  done | sort -u)
}
windows_name() { echo "Z:$1" | tr / '\\'; }

# file argument, as typed; its colour
for spec in "-x.sys #2040C0" "$work/files/Logos/Waiting/b.sys #40A020"; do
  read -r file colour <<<"$spec"
  run /T1:1000 "$file"
  [ $status -eq 0 ] || fail "$file: exit code $status: $(cat "$work/out")"
  whole=$file
  [[ $whole == /* ]] || whole=$work/files/$file
  grep -qxF "run: $file is handed on as $(windows_name "$whole")" "$work/out" ||
    fail "$file: not handed on by Wine's name: $(cat "$work/out")"
  echo "$centres" | grep -qx "$colour" || fail "$file: the screen never showed $colour (it showed: $centres)"
  echo "played: $file"
done

# argument; what the message says
for spec in "/home/me/work/logo.sys|no such file" 'a"b.sys|Windows cannot open a file by this name'; do
  argument=${spec%%|*} message=${spec#*|}
  run /T1:1000 "$argument"
  [ $status -ne 0 ] || fail "$argument: exit code 0"
  grep -qF "run: $argument: $message" "$work/out" || fail "$argument: the message is: $(cat "$work/out")"
  [ -z "$(ls "$work/shots")" ] || fail "$argument: something was shown"
  echo "refused: $argument"
done
echo "PASS"
