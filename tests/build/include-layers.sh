#!/usr/bin/env bash
# The includes between the folders run down the layers that docs/design.md
# lists ("The layers"): a file includes headers of its own folder, of the
# layers below its own, and of the folders of its own layer where that layer
# says they share. Prints every include between folders, then fails for each
# one that runs up or sideways, and for a folder of code that no layer names.
#   include-layers.sh <source tree>
set -euo pipefail
root=$1
cd "$root"

declare -A layer sideways
while IFS='|' read -r _ number folders within _; do
  number=${number// /}
  for folder in $(grep -o '`[a-z]*/`' <<<"$folders" | tr -d '`/'); do
    layer[$folder]=$number
    [[ $within == *each\ other* ]] && sideways[$folder]=1
  done
done < <(awk '/^#/ { on = /^### The layers/ } on' docs/design.md | grep -E '^\| [0-9]+ \|')
[ -n "${!layer[*]}" ] || { echo "FAIL: no layers in docs/design.md"; exit 1; }

status=0
for folder in $(git ls-files -- '*.cpp' '*.h' '*.c' '*.in' | cut -d/ -f1 | grep -v '\.' | sort -u); do
  [ -n "${layer[$folder]:-}" ] || { echo "FAIL: $folder/ is in no layer of docs/design.md"; status=1; }
done
while IFS= read -r line; do
  file=${line%%:*}
  target=$(sed -E 's/^[^:]*:[0-9]+:[[:space:]]*#[[:space:]]*include[[:space:]]+"([^"]*)".*/\1/' <<<"$line")
  from=${file%%/*} to=${target%%/*}
  [[ $target == */* && $from != "$to" ]] || continue
  verdict=down
  if [ -z "${layer[$from]:-}" ] || [ -z "${layer[$to]:-}" ]; then
    verdict=unknown
  elif [ "${layer[$to]}" -gt "${layer[$from]}" ]; then
    verdict=UP
  elif [ "${layer[$to]}" -eq "${layer[$from]}" ]; then
    verdict=beside
    [ -n "${sideways[$from]:-}" ] || verdict=SIDEWAYS
  fi
  echo "$from(${layer[$from]:-?}) -> $to(${layer[$to]:-?}) $verdict: ${line%%:*}: $target"
  [[ $verdict == down || $verdict == beside ]] || status=1
done < <(git ls-files -z -- '*.cpp' '*.h' '*.c' '*.rc' '*.in' | xargs -0 grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"' || true)
[ $status -eq 0 ] && echo "every include between folders runs down the layers"
exit $status
