#!/usr/bin/env bash
# Each program's resources are made anew when the manifest or the icon
# changes, not only when a file that the script #includes does: asked what it
# would do were an input newer, make runs the resource compiler for every
# target that compiles the script.
#   resources-follow-inputs.sh BUILD_DIR RC_COMPILER INPUT...
set -uo pipefail
build=$1 compiler=$2
shift 2
cd "$build" || exit 1
status=0 found=0
while IFS=: read -r rules object; do
  found=1
  for input in "$@"; do
    # make knows a file inside the build folder by its path from there.
    input=${input#"$PWD/"}
    if ! make -n -W "$input" -f "$rules" "$object" 2>/dev/null | grep -qF "$compiler"; then
      echo "$object is not made anew when $input changes"
      status=1
    fi
  done
done < <(
  # Only the targets the build has now: a folder of a target that is gone stays behind.
  while read -r target; do
    [ -f "$target/build.make" ] && grep -Ho '^[^ :"]*Zentrova\.rc\.res' "${target#"$PWD"/}/build.make"
  done <CMakeFiles/TargetDirectories.txt | sort -u
)
[ $found -eq 1 ] || { echo "no resource object in $build"; exit 1; }
exit $status
