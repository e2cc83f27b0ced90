#!/usr/bin/env bash
# Installs what is missing, builds the two programs (the window and `selvarqr`, nothing of the tests
# or benchmarks) and starts the window.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "No display to open the window on. Run this from a desktop session, or on a headless" >&2
  echo "machine: xvfb-run -a bash scripts/run.sh" >&2
  exit 2
fi
bash "$root/scripts/install-deps.sh"
# The same build folder as scripts/test.sh, which then builds only what is left.
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build/release" --parallel "$(nproc)" --target selvarqrcode selvarqr
exec "$root/build/release/ui/selvarqrcode" "$@"
