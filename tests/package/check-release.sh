#!/usr/bin/env bash
# Packages the current commit in two fresh clones in different folders and
# checks the release: the same bytes from both, the files a Windows user
# gets, the texts as Notepad needs them, the licences, the changelog of the
# released version, the checksums, the icon's images and the binaries'
# version information, the screen saver, stripped binaries that need no
# runtime DLL, a program of at most 512,000 bytes, their symbols beside the zip, and no build
# folder anywhere.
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
Zentrova.scr
ZentrovaLink.dll
README.txt
LICENSE.txt
THIRD-PARTY-NOTICES.txt
CHANGELOG.txt
logos/logo.sys
logos/logow.sys
logos/logos.sys
SHA256SUMS'
[ "$(unzip -Z1 "$zip")" = "$expected" ] || fail "the zip holds: $(unzip -Z1 "$zip" | tr '\n' ' ')"
files="$work/unzipped"
mkdir -p "$files"
unzip -q "$zip" -d "$files"

for text in README.txt LICENSE.txt THIRD-PARTY-NOTICES.txt CHANGELOG.txt; do
  file="$files/$text"
  [ "$(head -c 3 "$file" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "$text has no UTF-8 byte-order mark"
  lines=$(wc -l <"$file")
  crlf=$(grep -c $'\r$' "$file" || true)
  [ "$lines" -gt 0 ] && [ "$lines" = "$crlf" ] || fail "$text: $crlf of $lines lines end in CR LF"
  iconv -f UTF-8 -t UTF-32 "$file" >/dev/null 2>&1 || fail "$text is not UTF-8"
done
# The text as it was written, without the byte-order mark and the CRs.
plain() { tail -c +4 "$files/$1" | tr -d '\r'; }
says() {
  local name=$1
  shift
  local content
  content=$(plain "$name")
  for text in "$@"; do
    grep -qF -- "$text" <<<"$content" || fail "$name does not say '$text'"
  done
}
says README.txt 'Zentrova とは' 'What Zentrova does' 'logos\logo.sys' '/T3:n' 'C:\Windows\logow.sys' \
  '書き込みのできるフォルダー' 'a folder you can write to' 'wine Zentrova.exe' 'FC_LANG=ja' \
  'logos フォルダーにある' 'in the logos folder' 'Zentrova.scr' 'スクリーン セーバー' 'screen saver' \
  'インストール' 'Install'
[ "$(plain LICENSE.txt)" = "$(cat "$ROOT/LICENSE")" ] || fail "LICENSE.txt is not the repository's LICENSE"
says LICENSE.txt 'MIT License' 'Copyright (c) 2026 the Zentrova authors'
# What the binaries link statically: the mingw-w64 runtime, winpthreads,
# libgcc and libstdc++, each with its licence.
says THIRD-PARTY-NOTICES.txt 'the mingw-w64 project' 'mingw-w64-libraries/winpthreads/*' \
  'License: ZPL-2.1' 'License: expat' 'Lucent Technologies' 'Permission is hereby granted, free of charge' \
  'libstdc++-v3' 'GCC RUNTIME LIBRARY EXCEPTION' 'Version 3.1, 31 March 2009' '2. No Weakening of GCC Copyleft.'
version=$(sed -n 's/^project(Zentrova VERSION \([0-9.]*\) .*/\1/p' "$ROOT/CMakeLists.txt")
says CHANGELOG.txt '# Changelog' "## [$version]"
if grep -q '^## \[Unreleased\]' <<<"$(plain CHANGELOG.txt)"; then fail "CHANGELOG.txt carries what is not released"; fi
if grep -q '^### For developers' <<<"$(plain CHANGELOG.txt)"; then fail "CHANGELOG.txt carries the parts for developers"; fi
if grep -q 'scripts/\|GoogleTest\|WM_QUIT' <<<"$(plain CHANGELOG.txt)"; then
  fail "CHANGELOG.txt names the build's or the tests' internals"
fi
[ "$(plain CHANGELOG.txt | grep '^## ' | head -1)" = "$(grep "^## \[$version\]" "$ROOT/CHANGELOG.md")" ] ||
  fail "CHANGELOG.txt does not begin with the section of $version"

# The sums: in the zip of its own files, and beside it of the zip.
(cd "$files" && sha256sum --quiet -c SHA256SUMS) >"$work/sums.log" 2>&1 || fail "the zip's SHA256SUMS: $(cat "$work/sums.log")"
[ "$(cut -d' ' -f3 "$files/SHA256SUMS" | tr '\n' ' ')" = "$(grep -v SHA256SUMS <<<"$expected" | tr '\n' ' ')" ] ||
  fail "the zip's SHA256SUMS lists: $(cut -d' ' -f3 "$files/SHA256SUMS" | tr '\n' ' ')"
[ -f "$first/SHA256SUMS" ] || fail "no SHA256SUMS beside the zip"
(cd "$first" && sha256sum --quiet -c SHA256SUMS) >"$work/sums.log" 2>&1 || fail "SHA256SUMS beside the zip: $(cat "$work/sums.log")"
[ "$(cut -d' ' -f3 "$first/SHA256SUMS")" = "$(basename "$zip")" ] || fail "SHA256SUMS beside the zip names $(cat "$first/SHA256SUMS")"

for logo in logo logow logos; do
  [ "$(stat -c %s "$files/logos/$logo.sys")" = 129078 ] || fail "logos/$logo.sys is not a 129,078-byte logo"
  [ "$(head -c 2 "$files/logos/$logo.sys")" = BM ] || fail "logos/$logo.sys is not a BMP"
done

# The program stays small: no C++ streams, locales or file-system library in it.
exe_bytes=$(stat -c %s "$files/Zentrova.exe")
[ "$exe_bytes" -le 512000 ] || fail "Zentrova.exe has $exe_bytes bytes, more than 512,000"

symbols=$(find "$first" -maxdepth 1 -type d -name 'Zentrova-*-win32-debug')
for binary in Zentrova.exe Zentrova.scr ZentrovaLink.dll; do
  sections=$(i686-w64-mingw32-objdump -h "$files/$binary")
  if grep -q ' \.debug_' <<<"$sections"; then fail "$binary is not stripped"; fi
  link=$(i686-w64-mingw32-objcopy --dump-section .gnu_debuglink=/dev/stdout "$files/$binary" 2>/dev/null | tr -d '\0' | head -c 64 || true)
  [[ "$link" == "$binary.debug"* ]] || fail "$binary does not link its symbols $binary.debug"
  i686-w64-mingw32-objdump -h "$symbols/$binary.debug" | grep -q ' \.debug_info' || fail "$binary.debug holds no symbols"
  dlls=$(i686-w64-mingw32-objdump -p "$files/$binary" | sed -n 's/.*DLL Name: //p' | tr 'A-Z' 'a-z' | tr '\n' ' ')
  for dll in $dlls; do
    case "$dll" in
    kernel32.dll | user32.dll | gdi32.dll | comctl32.dll | comdlg32.dll | shell32.dll | ole32.dll | version.dll | msvcrt.dll) ;;
    # The screen saver's settings in the registry.
    advapi32.dll) [ "$binary" = Zentrova.scr ] || fail "$binary needs $dll, which only the saver uses" ;;
    *) fail "$binary needs $dll, which Windows does not have" ;;
    esac
  done
done
# The resources as Explorer reads them: every image of the icon, the largest
# four PNG-compressed, and the version information of both binaries.
wrestool -x -t14 "$files/Zentrova.exe" >"$work/icon.ico" 2>/dev/null || fail "Zentrova.exe has no icon"
images=$(identify -format '%wx%h %m\n' "$work/icon.ico" 2>/dev/null | tr '\n' ' ')
[ "$images" = "16x16 ICO 20x20 ICO 24x24 ICO 32x32 ICO 40x40 PNG 48x48 PNG 64x64 PNG 256x256 PNG " ] || fail "the icon holds: $images"
wrestool -x -t14 "$files/Zentrova.scr" 2>/dev/null | cmp -s - "$work/icon.ico" || fail "Zentrova.scr has not the program's icon"
# The name under which the Display settings list the saver: its string 1.
wrestool -x --raw -t6 "$files/Zentrova.scr" 2>/dev/null | iconv -f UTF-16LE -t UTF-8 -c | grep -qa Zentrova ||
  fail "Zentrova.scr has no name for the Display settings"
for binary in Zentrova.exe Zentrova.scr ZentrovaLink.dll; do
  strings=$(wrestool -x --raw -t16 "$files/$binary" 2>/dev/null | iconv -f UTF-16LE -t UTF-8 -c | tr -c '[:print:]' '\n')
  for text in "$version" 'Copyright (c) 2026 the Zentrova authors' "$binary" LegalCopyright OriginalFilename; do
    grep -qxF -- "$text" <<<"$strings" || fail "$binary's version information does not say '$text'"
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
# The screen saver as Windows starts it: the waiting logo from logos\ full
# screen until a key, and a preview for a window that is not there ends at once.
xvfb-run -a -s "-screen 0 800x600x24" bash -s "$files" >"$work/saver.log" 2>&1 <<'INNER' || fail "the unzipped saver: $(cat "$work/saver.log")"
set -euo pipefail
source "$ROOT/scripts/lib.sh"
"$ROOT/scripts/wine-setup"
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
cd "$1"
wine Zentrova.scr /p 0 </dev/null >/dev/null 2>&1 || { echo "/p 0 ended with exit code $?"; exit 1; }
wine Zentrova.scr /s </dev/null >/dev/null 2>&1 &
saver=$!
shown=""
for _ in $(seq 300); do
  corner=$(import -window root -depth 8 -crop 1x1+2+2 txt:- 2>/dev/null | tail -1 || true)
  case "$corner" in *"#000000"* | "") sleep 0.1 ;; *) shown=1; break ;; esac
done
[ -n "$shown" ] || { echo "/s showed nothing at the screen's corner"; exit 1; }
xdotool key x
code=0
wait $saver || code=$?
[ $code -eq 0 ] || { echo "/s ended with exit code $code"; exit 1; }
INNER

ls -l "$zip" "$files/Zentrova.exe" "$files/Zentrova.scr" "$files/ZentrovaLink.dll" | awk '{print "release:", $5, $NF}'
if [ $failures -eq 0 ]; then echo "release: two clones, the same bytes; contents as they should be"; fi
[ $failures -eq 0 ]
