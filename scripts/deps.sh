#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git python3
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libfreetype-dev libharfbuzz-dev
  libcairo2-dev libvorbis-dev libogg-dev libwebp-dev
  libpugixml-dev nlohmann-json3-dev libcli11-dev libplist-dev
  libunibreak-dev libthai-dev
  libasio-dev
  nats-server libnats-dev
  libcpp-httplib-dev
  chromium chromium-driver python3-selenium
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-liberation fonts-dejavu-core fonts-noto-core fonts-noto-cjk fonts-tlwg-loma-ttf
  openjdk-17-jdk-headless
  xvfb xauth openbox xdotool x11-utils libx11-dev
  clang-format-14 clang-14 libclang-rt-14-dev
  desktop-file-utils appstream dpkg-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
