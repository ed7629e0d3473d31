#!/usr/bin/env bash
# make_demo_logos takes --help and -h as a request for its usage, and any
# other word that begins with "-" as an unknown option: none of them becomes
# a folder.
#   demo-logos-usage.sh <make_demo_logos>
set -euo pipefail
tool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() { echo "FAIL: $*"; exit 1; }
for ask in --help -h; do
  out=$("$tool" "$ask") || fail "$ask: exit code $?"
  grep -q '^usage: make_demo_logos <folder>' <<<"$out" || fail "$ask printed: $out"
done
status=0
"$tool" --frobnicate 2>/dev/null || status=$?
[ $status -eq 2 ] || fail "--frobnicate: exit code $status"
[ -z "$(ls -A)" ] || fail "folders made: $(ls -A)"
"$tool" ./--help || fail "./--help: exit code $?"
[ -f ./--help/logo.sys ] && [ -f ./--help/windows/logow.sys ] || fail "./--help holds no logos"
echo "PASS"
