#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Varkona
# need, when any is missing. Run as root (or with sudo available).
# qt6-translations-l10n gives Qt's own texts in Czech, and qt6-l10n-tools with
# qt6-tools-dev the lrelease that builds the texts it lacks; fonts-wine gives
# a free Tahoma with the character widths the windows are laid out for;
# libxcb1-dev gives the layout of the X server's key events, which the key
# tracking reads; e2fsprogs and mount give the small ext2 image that a test
# of saving on a full disk mounts.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev libgl-dev libxcb1-dev
  qt6-translations-l10n qt6-l10n-tools qt6-tools-dev fonts-wine
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libproj-dev proj-bin
  clang libclang-rt-14-dev
  xvfb xauth
  locales
  e2fsprogs mount
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# A Czech locale, so that the tests can show that number text never follows it.
if ! locale -a 2>/dev/null | grep -qi '^cs_CZ\.utf-\?8$'; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo sed -i 's/^# *\(cs_CZ.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^cs_CZ.UTF-8 UTF-8' /etc/locale.gen || echo 'cs_CZ.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
  $sudo locale-gen >/dev/null
fi
