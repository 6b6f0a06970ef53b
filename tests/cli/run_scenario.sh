#!/bin/bash
# Runs one scenario fixture: it must succeed, and when NAME.expected sits
# beside it, print exactly that.
set -u
cli=$1 assets=$2 script=$3
expected="${script%.scn}.expected"
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$cli" --assets "$assets" scenario "$script" >"$out"
status=$?
if [ $status -ne 0 ]; then
  echo "scenario $script failed with status $status" >&2
  exit 1
fi
if [ -f "$expected" ] && ! diff -u "$expected" "$out"; then
  echo "scenario $script printed something else than $expected" >&2
  exit 1
fi
exit 0
