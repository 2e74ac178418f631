#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those missing.
set -euo pipefail

packages=(
  cmake g++ make ccache pkg-config python3 dpkg-dev file man-db
  libgtest-dev libgmock-dev libbenchmark-dev
  libcli11-dev libfltk1.3-dev libx11-dev libcairo2-dev libxml2-utils jq
  clang libclang-rt-14-dev llvm
  xvfb xauth xdotool x11-apps imagemagick
  hyperfine
  nlohmann-json3-dev clang-format clang-tidy libcpp-httplib-dev
  chromium chromium-driver python3-selenium neovim
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]} > 0)); then
  sudo_cmd=()
  if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
  echo "installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
