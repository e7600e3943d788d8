#!/usr/bin/env bash
# Installs the Debian packages the project needs (only those missing), configures and builds.
# Usage: tools/setup.sh [BUILD_DIR [extra cmake args...]]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}; shift || true

packages=(cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libvorbis-dev
  nlohmann-json3-dev libpugixml-dev libcurl4-openssl-dev libgtest-dev libbenchmark-dev
  libcpp-httplib-dev fonts-sil-andika espeak-ng sox vorbis-tools librsvg2-bin
  timgm6mb-soundfont appstream desktop-file-utils)
no_recommends=(fluidsynth)   # its recommends pull in a desktop sound stack

missing() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
}

need=$(missing "${packages[@]}")
need_nr=$(missing "${no_recommends[@]}")
if [ -n "$need$need_nr" ]; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  echo "Installing missing packages: $need $need_nr"
  $sudo apt-get update -qq
  export DEBIAN_FRONTEND=noninteractive
  [ -z "$need" ] || $sudo apt-get install -y -qq $need
  [ -z "$need_nr" ] || $sudo apt-get install -y -qq --no-install-recommends $need_nr
fi

if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja "$@"
fi
cmake --build "$build"
