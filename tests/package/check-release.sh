#!/usr/bin/env bash
# Packages the current commit in two fresh clones in different folders and
# checks the release: the same bytes from both, the files a Windows user
# gets, the readme as Notepad needs it, stripped binaries that need no
# runtime DLL, a program of at most 400,000 bytes, their symbols beside the
# zip, and no build folder anywhere.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

clones=("$work/a/Zentrova" "$work/somewhere/else/with a longer name/zentrova-copy")
for clone in "${clones[@]}"; do
  git clone -q --no-hardlinks "$ROOT" "$clone"
  # The font that the Wine prefix takes, so that the clone fetches nothing.
  mkdir -p "$clone/build/deps"
  cp "$MARLETT" "$clone/build/deps/"
  (cd "$clone" && ZENTROVA_BUILD_DIR= WINEPREFIX= scripts/package) >"$work/package.log" 2>&1 ||
    { cat "$work/package.log"; fail "scripts/package failed in $clone"; exit 1; }
done
first="${clones[0]}/build/dist"
second="${clones[1]}/build/dist"

listing() { (cd "$1" && find . -type f | LC_ALL=C sort); }
[ "$(listing "$first")" = "$(listing "$second")" ] || fail "the two clones made different files"
while read -r file; do
  cmp -s "$first/$file" "$second/$file" || fail "$file differs between the two clones"
done < <(listing "$first")

zip=$(find "$first" -maxdepth 1 -name 'Zentrova-*-win32.zip')
[ -n "$zip" ] || { fail "no zip"; exit 1; }
expected='Zentrova.exe
ZentrovaLink.dll
README.txt
logos/logo.sys
logos/logow.sys
logos/logos.sys'
[ "$(unzip -Z1 "$zip")" = "$expected" ] || fail "the zip holds: $(unzip -Z1 "$zip" | tr '\n' ' ')"
files="$work/unzipped"
mkdir -p "$files"
unzip -q "$zip" -d "$files"

readme="$files/README.txt"
[ "$(head -c 3 "$readme" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "README.txt has no UTF-8 byte-order mark"
lines=$(wc -l <"$readme")
crlf=$(grep -c $'\r$' "$readme" || true)
[ "$lines" -gt 0 ] && [ "$lines" = "$crlf" ] || fail "README.txt: $crlf of $lines lines end in CR LF"
iconv -f UTF-8 -t UTF-32 "$readme" >/dev/null 2>&1 || fail "README.txt is not UTF-8"
for text in 'Zentrova とは' 'What Zentrova does' 'logos\logo.sys' '/T3:n' 'C:\Windows\logow.sys'; do
  grep -qF "$text" "$readme" || fail "README.txt does not say '$text'"
done

for logo in logo logow logos; do
  [ "$(stat -c %s "$files/logos/$logo.sys")" = 129078 ] || fail "logos/$logo.sys is not a 129,078-byte logo"
  [ "$(head -c 2 "$files/logos/$logo.sys")" = BM ] || fail "logos/$logo.sys is not a BMP"
done

# The program stays small: no C++ streams, locales or file-system library in it.
exe_bytes=$(stat -c %s "$files/Zentrova.exe")
[ "$exe_bytes" -le 400000 ] || fail "Zentrova.exe has $exe_bytes bytes, more than 400,000"

symbols=$(find "$first" -maxdepth 1 -type d -name 'Zentrova-*-win32-debug')
for binary in Zentrova.exe ZentrovaLink.dll; do
  sections=$(i686-w64-mingw32-objdump -h "$files/$binary")
  if grep -q ' \.debug_' <<<"$sections"; then fail "$binary is not stripped"; fi
  link=$(i686-w64-mingw32-objcopy --dump-section .gnu_debuglink=/dev/stdout "$files/$binary" 2>/dev/null | tr -d '\0' | head -c 64 || true)
  [[ "$link" == "$binary.debug"* ]] || fail "$binary does not link its symbols $binary.debug"
  i686-w64-mingw32-objdump -h "$symbols/$binary.debug" | grep -q ' \.debug_info' || fail "$binary.debug holds no symbols"
  dlls=$(i686-w64-mingw32-objdump -p "$files/$binary" | sed -n 's/.*DLL Name: //p' | tr 'A-Z' 'a-z' | tr '\n' ' ')
  for dll in $dlls; do
    case "$dll" in
    kernel32.dll | user32.dll | gdi32.dll | comctl32.dll | shell32.dll | ole32.dll | version.dll | msvcrt.dll) ;;
    *) fail "$binary needs $dll, which Windows does not have" ;;
    esac
  done
done
for clone in "${clones[@]}"; do
  if grep -rlF "$clone" "$clone/build/dist" "$files" >/dev/null; then fail "a build folder ($clone) is in the release"; fi
done

# The stripped, optimised program as unzipped: it plays a logo dropped onto
# it and shows its usage window without switches.
export ROOT
xvfb-run -a -s "-screen 0 800x600x24" bash -s "$files" >"$work/smoke.log" 2>&1 <<'INNER' || fail "the unzipped program: $(cat "$work/smoke.log")"
set -euo pipefail
source "$ROOT/scripts/lib.sh"
"$ROOT/scripts/wine-setup"
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
cd "$1"
# 20 frames of 400 ms: 8 s on the screen, however slowly Wine starts.
wine Zentrova.exe /T1:400 'logos\logo.sys' </dev/null >/dev/null 2>&1 &
program=$!
shown=""
while kill -0 $program 2>/dev/null && [ -z "$shown" ]; do
  centre=$(xwd -root -silent | convert xwd:- -format '%[pixel:p{400,300}]' info: 2>/dev/null || true)
  case "$centre" in "" | "srgb(0,0,0)" | black) sleep 0.2 ;; *) shown=1 ;; esac
done
code=0
wait $program || code=$?
[ $code -eq 0 ] || { echo "playing logos\logo.sys ended with exit code $code"; exit 1; }
[ -n "$shown" ] || { echo "nothing was shown while logos\logo.sys played"; exit 1; }
wine Zentrova.exe </dev/null >/dev/null 2>&1 &
for _ in $(seq 300); do
  xwininfo -name 'Zentrova.exeの使い方' >/dev/null 2>&1 && exit 0
  sleep 0.1
done
echo "no usage window"
exit 1
INNER

ls -l "$zip" "$files/Zentrova.exe" "$files/ZentrovaLink.dll" | awk '{print "release:", $5, $NF}'
if [ $failures -eq 0 ]; then echo "release: two clones, the same bytes; contents as they should be"; fi
[ $failures -eq 0 ]
