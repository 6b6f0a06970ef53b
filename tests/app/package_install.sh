#!/usr/bin/env bash
# Makes the .deb from the build tree, unpacks it into a throw-away root,
# validates its desktop entry and metainfo, and starts the installed game
# headless: it must find its assets under share/ and write its save files
# into the user's data directory.
set -euo pipefail
build_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack --config "$build_dir/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log"
  exit 1
}
deb=$(ls "$work"/out/*.deb)
dpkg-deb -x "$deb" "$work/root"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libsdl2 libsdl2-mixer libsdl2-ttf libsdl2-image libc6; do
  [[ $depends == *"$lib"* ]] || { echo "the package does not depend on $lib"; exit 1; }
done

share=$work/root/usr/share
desktop-file-validate "$share/applications/com.quorvan.Tessolvane.desktop"
appstreamcli validate --no-net --pedantic "$share/metainfo/com.quorvan.Tessolvane.metainfo.xml"
for size in 16x16 32x32 48x48 64x64 128x128 256x256 512x512; do
  [ -s "$share/icons/hicolor/$size/apps/com.quorvan.Tessolvane.png" ] || { echo "no $size icon"; exit 1; }
done
[ -s "$share/icons/hicolor/scalable/apps/com.quorvan.Tessolvane.svg" ] || { echo "no scalable icon"; exit 1; }
[ -s "$share/tessolvane/assets/manifest.txt" ] || { echo "no assets"; exit 1; }
[ -s "$share/tessolvane/assets/data/map0001.dat" ] || { echo "no stage data"; exit 1; }
[ ! -e "$share/tessolvane/assets/icons" ] || { echo "the icons are shipped twice"; exit 1; }

# The installed program, started as a player would, away from the build tree.
home=$work/home
mkdir -p "$home"
(cd / && env -i HOME="$home" XDG_DATA_HOME="$home/.local/share" PATH=/usr/bin:/bin \
  "$work/root/usr/bin/tessolvane" --headless --frames 90)
for f in $(ls "$home/.local/share/tessolvane" | sort); do echo "saved: $f"; done
count=$(ls "$home/.local/share/tessolvane" | grep -c '\.dat$' || true)
[ "$count" -ge 5 ] || { echo "expected the five save files, found $count"; exit 1; }
"$work/root/usr/bin/tessolvane-cli" stage check "$share/tessolvane/assets/data/map0001.dat" >/dev/null
echo "package ok"
