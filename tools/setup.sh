#!/usr/bin/env bash
# Installs Debian packages when missing: the given ones, or by default all
# that Tarvik needs to build, test and run.
set -euo pipefail

packages=("$@")
if [ ${#packages[@]} -eq 0 ]; then
  packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev libqscintilla2-qt6-dev qt6-translations-l10n libqt6svg6
    libgtest-dev libgmock-dev python3
    fonts-liberation xvfb xauth xdotool imagemagick
  )
fi
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
