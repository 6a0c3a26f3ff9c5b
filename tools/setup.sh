#!/usr/bin/env bash
# Installs Debian packages when missing: the given ones; with --web, those the
# page (web/) needs to build and test; by default all that Tarvik needs to
# build, test and run.
set -euo pipefail

desktop=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libqscintilla2-qt6-dev qt6-translations-l10n libqt6svg6 qt6-svg-dev
  libgtest-dev libgmock-dev libfast-float-dev libzip-dev python3 poppler-utils
  fonts-liberation fonts-dejavu-core xvfb xauth xdotool imagemagick
  python3-pyatspi at-spi2-core dbus-x11
)
# The page: its compiler, the headers of the conversions, the browsers its
# tests drive (Chromium, Firefox ESR), the renderer and the compressor of its
# icons, and npm unless a Node.js with npm is there already.
web=(cmake ninja-build emscripten libfast-float-dev chromium firefox-esr librsvg2-bin pngquant fonts-liberation fonts-dejavu-core)
command -v npm >/dev/null || web+=(npm)

case "${1:-}" in
  "") packages=("${desktop[@]}") ;;
  --web) packages=("${web[@]}") ;;
  *) packages=("$@") ;;
esac
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
fi
