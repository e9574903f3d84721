#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, skipping quickly when all are present.
set -euo pipefail

PACKAGES=(
    build-essential cmake ninja-build ccache pkg-config
    googletest libgtest-dev libbenchmark-dev
    libpcre2-dev libxml2-dev libxslt1-dev libhunspell-dev hunspell-en-us
    qt6-base-dev qt6-base-dev-tools libqscintilla2-qt6-dev fonts-dejavu-core
    xvfb x11-utils xdotool xdg-utils
    libx11-dev libxtst-dev
    clang-format
    libqt6svg6 breeze-icon-theme
    qt6-declarative-dev
    libcurl4-openssl-dev libsecret-1-dev libssl-dev python3-pyftpdlib curl
)

missing=()
for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
