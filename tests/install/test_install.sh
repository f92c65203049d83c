#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a desktop system
# and a player find there. Usage: test_install.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
id=com.orvendale.Tallyvane

scratch=$(mktemp -d)
trap 'chmod -R u+w "$scratch"; rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$prefix" >/dev/null

for file in bin/tallyvane bin/tallyvane-cli; do
  [ -x "$prefix/$file" ] || fail "$file is not an executable"
done
for file in share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
    share/icons/hicolor/scalable/apps/$id.svg share/man/man1/tallyvane.1.gz share/man/man1/tallyvane-cli.1.gz; do
  [ -s "$prefix/$file" ] || fail "$file is missing"
done
diff -r "$source/starter" "$prefix/share/tallyvane" || fail "share/tallyvane differs from the starter files"

# Read whole: grep -q would stop reading at the first line, and the writer of
# a long usage text then dies of the broken pipe.
help=$("$prefix/bin/tallyvane-cli" --help) || fail "tallyvane-cli --help failed"
grep -q '^Usage: tallyvane-cli' <<<"$help" || fail "tallyvane-cli --help prints no usage"

desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "the desktop entry does not validate"
report=$(appstreamcli validate-tree --no-net "$prefix" 2>&1) || fail "the metainfo does not validate with the tree: $report"
grep -qx "Icon=$id" "$prefix/share/applications/$id.desktop" || fail "the desktop entry names another icon"
grep -qx 'Exec=tallyvane %f' "$prefix/share/applications/$id.desktop" || fail "the desktop entry starts another program"
for page in tallyvane tallyvane-cli; do
  warnings=$(zcat "$prefix/share/man/man1/$page.1.gz" | groff -man -ww -z -Tutf8 2>&1)
  [ -z "$warnings" ] || fail "man page $page: $warnings"
done

# A player's first start: a fresh HOME, no folder named anywhere. The
# program folder is the per-user data folder (never bin/, which this test can
# write to), and the wheels come from share/tallyvane.
home=$scratch/home
runtime=$scratch/runtime
mkdir -p "$home" "$runtime"
chmod 700 "$runtime"
player() {
  env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u TALLYVANE_HOME HOME="$home" XDG_RUNTIME_DIR="$runtime" \
    QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 "$@"
}
folder=$home/.local/share/Orvendale/Tallyvane
player timeout 120 "$prefix/bin/tallyvane" --screenshot "$scratch/shot.png" >"$scratch/program.log" 2>&1 ||
  fail "the program did not start and end: $(cat "$scratch/program.log")"
[ -s "$scratch/shot.png" ] || fail "the program showed no main window"
[ -d "$folder/data" ] || fail "no data folder in $folder"
diff -r "$source/starter/wheels" "$folder/wheels" || fail "the wheels were not copied into $folder/wheels"
[ -w "$folder/wheels/FULL07.F06" ] || fail "the copied wheels are not the player's to change"
[ -z "$(ls -A "$prefix/bin" | grep -v '^tallyvane')" ] || fail "the program wrote beside itself: $(ls "$prefix/bin")"
[ -f "$home/.config/Orvendale/Tallyvane.conf" ] || fail "no settings in ~/.config/Orvendale"
diff -r "$source/starter/data" "$folder/data" || fail "the starter histories were not copied into $folder/data"
grep -q 'PB545\\Address=.*d6yy-54nr' "$home/.config/Orvendale/Tallyvane.conf" ||
  fail "the starter Powerball history has no source: $(cat "$home/.config/Orvendale/Tallyvane.conf")"

code=$(player "$prefix/bin/tallyvane-cli" new --game-type 3 --state OR)
[ -f "$folder/data/$code.DBF" ] || fail "tallyvane-cli new did not write into $folder/data"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "install tree checked"
