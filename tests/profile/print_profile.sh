#!/bin/sh
# The command-line view of the stored profile, against a fresh data folder:
#   print_profile.sh GAME WORK_DIR GOLDEN_SAVE_FILE
set -eu
game=$1
work=$2
golden=$3
rm -rf "$work"
mkdir -p "$work/data"
data=$work/data
fail() { echo "print_profile: $*" >&2; exit 1; }

# An empty folder prints the first-run profile, reports nothing (a first start is not a failed
# read), and printing saves nothing.
"$game" --print-profile --mobile --data-dir "$data" >"$work/first.json" 2>"$work/first.err"
if grep -E '\[(error|warning)\]|Failed to' "$work/first.err" >&2; then fail "first run: logged a problem"; fi
[ ! -e "$data/SaveData.dat" ] || fail "printing wrote SaveData.dat"
grep -q '"firstTime": true' "$work/first.json" || fail "first run: firstTime"
grep -q '"maxXP": 100.0' "$work/first.json" || fail "first run: maxXP"
grep -q '"curGun": 1' "$work/first.json" || fail "first run: curGun"
"$game" --print-profile --data-dir "$data" >"$work/desktop.json" 2>"$work/desktop.err"
if grep -E '\[(error|warning)\]|Failed to' "$work/desktop.err" >&2; then fail "desktop first run: logged a problem"; fi
cmp -s "$work/first.json" "$work/desktop.json" || fail "desktop first run differs"

# A run start saves the profile: the first-run file, exactly.
"$game" --headless --mobile --scene Level1 --frames 5 --data-dir "$data" >/dev/null
cmp -s "$data/SaveData.dat" "$golden" || fail "the run start did not save the first-run profile"
"$game" --print-profile --mobile --data-dir "$data" >"$work/second.json" 2>/dev/null
cmp -s "$work/first.json" "$work/second.json" || fail "the printout changed"

# A hand-edited file is loaded, saved again in the game's own form, and printed as saved.
sed 's/"coins": 0,/"coins": 777,/' "$work/first.json" >"$data/SaveData.dat"
sed 's/"coins":0,/"coins":777,/' "$golden" >"$work/expected.dat"
"$game" --headless --mobile --scene Level1 --frames 5 --data-dir "$data" >/dev/null
cmp -s "$data/SaveData.dat" "$work/expected.dat" || fail "the run start did not save the loaded profile"
"$game" --print-profile --mobile --data-dir "$data" | grep -q '"coins": 777,' || fail "printout lacks the coins"
# The desktop build does not see the phone's file.
"$game" --print-profile --data-dir "$data" 2>/dev/null | grep -q '"coins": 0,' || fail "desktop saw the phone file"
echo "print_profile: ok"
