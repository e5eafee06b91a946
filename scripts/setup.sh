#!/usr/bin/env bash
# Installs every Debian 12 package the suite needs to build, run and test.
# Idempotent: packages already present are left alone. Run as root (or with sudo).
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build pkg-config clang-format clang libclang-rt-14-dev
  # core libraries
  libsqlite3-dev sqlite3 libpugixml-dev libsodium-dev zlib1g-dev libssl-dev
  # Qt 6.4 and its Chromium-based web engine
  qt6-base-dev qt6-webengine-dev libqt6webenginecore6-bin qt6-svg-dev
  libqt6svg6 qt6-qpa-plugins libgl-dev
  # X11: window guard facts, synthetic keys, idle clock
  libx11-dev libxss-dev libxext-dev libxtst-dev libxres-dev
  x11-utils xvfb xauth xserver-xephyr
  # fonts and an icon theme for the views
  fonts-dejavu-core adwaita-icon-theme
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  python3 python3-aiosmtpd msmtp
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
