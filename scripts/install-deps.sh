#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, only those missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libjpeg62-turbo-dev libgtest-dev libgmock-dev libbenchmark-dev
  zbar-tools xvfb xauth fonts-dejavu-core imagemagick
  clang libclang-rt-14-dev valgrind
  qt6-translations-l10n librsvg2-bin scdoc gzip dpkg-dev file
  libpng-dev libcairo2-dev poppler-utils nodejs libcsv-dev
  libzbar-dev librsvg2-dev libpoppler-glib-dev nettle-dev
  desktop-file-utils appstream man-db groff-base bash-completion lintian
  libpugixml-dev qpdf
  libpango1.0-dev fonts-wqy-microhei fonts-lohit-deva fonts-symbola
)

root=$(cd "$(dirname "$0")/.." && pwd)

# jsQR, the second reader of the tests, at the version tests/jsqr/package-lock.json pins.
install_jsqr() {
  [[ -d "$root/tests/jsqr/node_modules/jsqr" ]] && return 0
  npm ci --prefix "$root/tests/jsqr" --no-audit --no-fund >&2
}

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
# Some Node.js packages bring npm with them; Debian's own comes as a package of its own.
command -v npm >/dev/null || missing+=(npm)
if [[ ${#missing[@]} -eq 0 ]]; then
  install_jsqr
  exit 0
fi

sudo_cmd=()
[[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
echo "Installing: ${missing[*]}" >&2
if ! "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"; then
  "${sudo_cmd[@]}" apt-get update
  "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
install_jsqr
