#!/bin/sh
# Checks that each translation is complete and current: lupdate reading the code again into a copy
# of it finds no text that is new, changed or gone, and every text has its translation.
#   check-translations.sh <lupdate> <source folder> <translation.ts> <folder>...
# After changing a text in the code: `cmake --build build --target update_translations`, then
# translate what it marks unfinished.
set -eu
lupdate=$1
root=$2
ts=$3
shift 3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

copy="$scratch/$(basename "$ts")"
cp "$ts" "$copy"
(cd "$root" && "$lupdate" "$@" -ts "$copy" -no-obsolete -locations none) > "$scratch/lupdate.log" 2>&1 \
    || { cat "$scratch/lupdate.log"; exit 1; }
if ! cmp -s "$ts" "$copy"; then
    echo "$(basename "$ts") is not what the code's texts give; differences:"
    diff "$ts" "$copy" || true
    exit 1
fi
if grep -n -E 'type="(unfinished|vanished|obsolete)"|<translation></translation>|<translation/>' "$ts"; then
    echo "$(basename "$ts") has texts without a translation (above)"
    exit 1
fi
echo "$(basename "$ts"): $(grep -c '<message>' "$ts") texts, each translated"
