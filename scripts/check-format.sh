#!/usr/bin/env bash
# Fails, listing them, when tracked C++ files are not as clang-format-14 writes
# them with the root .clang-format. Fix with: clang-format-14 -i FILE...
set -euo pipefail
cd "$(dirname "$0")/.."
format=clang-format-14
command -v "$format" >/dev/null || { echo "$format is missing (scripts/deps.sh installs it)" >&2; exit 1; }
unformatted=$(git ls-files -z -- '*.cpp' '*.h' ':!:build/**' |
  xargs -0 -r -n 16 -P 4 sh -c 'for f; do "$0" --style=file "$f" | cmp -s - "$f" || echo "$f"; done' "$format" |
  sort)
if [ -n "$unformatted" ]; then
  echo "Not formatted with $format ($(echo "$unformatted" | wc -l) files):" >&2
  echo "$unformatted" | sed 's/^/  /' >&2
  exit 1
fi
echo "format: every C++ file is formatted"
