#!/usr/bin/env bash
# Installs what is missing, builds the program and starts its window.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" build/release -DCMAKE_BUILD_TYPE=Release
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "No display to open the window on. Run this from a desktop session, or on a headless" >&2
  echo "machine: xvfb-run -a bash scripts/run.sh" >&2
  exit 2
fi
exec "$root/build/release/ui/selvarqrcode" "$@"
