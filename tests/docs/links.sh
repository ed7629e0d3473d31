#!/usr/bin/env bash
# Every link and picture in the project's Markdown files names a file that
# exists, and every #anchor a heading of that file. Says how long the README is.
#   tests/docs/links.sh <repository>
set -uo pipefail
root=$1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A heading's anchor as GitHub makes it: lower case, blanks to hyphens,
# punctuation other than hyphens and underscores dropped.
anchors() { sed -n 's/^#\{1,6\} \(.*\)$/\1/p' "$1" | tr 'A-Z' 'a-z' | sed -e 's/[^[:alnum:] _-]//g' -e 's/ /-/g'; }

cd "$root" || exit 1
mapfile -t documents < <(git ls-files '*.md')
[ ${#documents[@]} -gt 0 ] || fail "no Markdown files"
for document in "${documents[@]}"; do
  folder=$(dirname "$document")
  # Inline links and pictures: ](target) — code spans cut out first.
  while IFS= read -r target; do
    case "$target" in http://* | https://* | mailto:*) continue ;; esac
    path=${target%%#*}
    anchor=${target#"$path"}
    anchor=${anchor#\#}
    file=$document
    if [ -n "$path" ]; then
      file="$folder/$path"
      [ -e "$file" ] || { fail "$document links to $target, which does not exist"; continue; }
    fi
    if [ -n "$anchor" ]; then
      anchors "$file" | grep -qxF -- "$anchor" || fail "$document links to $target, a heading that $file lacks"
    fi
  done < <(sed -e 's/`[^`]*`//g' "$document" | grep -o '](\([^)]*\))' | sed -e 's/^](//' -e 's/)$//' -e 's/ .*//')
done

lines=$(wc -l <README.md)
[ $failures -eq 0 ] && echo "docs: ${#documents[@]} Markdown files, every link resolves; README.md $lines lines"
[ $failures -eq 0 ]
