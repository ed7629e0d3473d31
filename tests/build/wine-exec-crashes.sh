#!/usr/bin/env bash
# ctest's Wine wrapper fails a test whose program crashes (status 139); only
# a crash after the test printed its pass, Wine's own at the process's end,
# is said so and run once more, so that a crash that comes again still fails.
# A stand-in for wine plays each case.
#   wine-exec-crashes.sh <scripts/wine-exec>
set -uo pipefail
wrapper=$1
fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT
cat >"$fake/wine" <<'FAKE'
#!/bin/sh
# Counts its runs; the case is its first argument.
runs=$(($(cat "$FAKE/runs" 2>/dev/null || echo 0) + 1))
echo $runs >"$FAKE/runs"
case "$1" in
  crash-before-pass-once) printf '[ RUN      ] A.B\r\n'; [ $runs -eq 1 ] && exit 139; exit 0 ;;
  crash-after-failure) printf '[  FAILED  ] A.B\r\n[  PASSED  ] 1 test.\r\n'; exit 139 ;;
  crash-after-pass-every-time) printf '[  PASSED  ] 1 test.\r\n'; exit 139 ;;
  crash-after-pass-once) printf '[  PASSED  ] 1 test.\r\n'; [ $runs -eq 1 ] && exit 139; exit 0 ;;
  other-failure) exit 5 ;;
esac
FAKE
chmod +x "$fake/wine"
status=0
# case, the wrapper's status, the runs
while read -r name expected runs; do
  rm -f "$fake/runs"
  FAKE=$fake PATH="$fake:$PATH" "$wrapper" "$name" >/dev/null 2>&1
  got=$?
  made=$(cat "$fake/runs")
  if [ "$got" != "$expected" ] || [ "$made" != "$runs" ]; then
    echo "FAIL: $name: status $got after $made runs, expected $expected after $runs"
    status=1
  fi
done <<'CASES'
crash-before-pass-once 139 1
crash-after-failure 139 1
crash-after-pass-every-time 139 2
crash-after-pass-once 0 2
other-failure 5 1
CASES
[ $status -eq 0 ] && echo PASS
exit $status
