#!/usr/bin/env bash
# The game's --lang and --country reach a scenario's game as a normal start's;
# the script's own lang line still wins. Both Indonesian codes select it.
set -euo pipefail
game=$1 assets=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

printf 'expect ex_cLanguage 11\n' > "$data/thai.scn"
"$game" --headless --data "$data" --assets "$assets" --lang th --scenario "$data/thai.scn"
printf 'expect ex_cLanguage 12\n' > "$data/indonesian.scn"
"$game" --headless --data "$data" --assets "$assets" --lang id_ID --scenario "$data/indonesian.scn"
printf 'lang ko\nexpect ex_cLanguage 0\ncountry de\nboot\nexpect scene "agree"\n' > "$data/own.scn"
"$game" --headless --data "$data" --assets "$assets" --lang th --country US --scenario "$data/own.scn"
printf 'boot\nexpect GDPR_COUNTRY "DE"\n' > "$data/country.scn"
"$game" --headless --data "$data" --assets "$assets" --country DE --scenario "$data/country.scn"
echo ok
