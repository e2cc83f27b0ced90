#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" build/release -DCMAKE_BUILD_TYPE=Release
exec "$root/build/release/cli/selvarqr" --help
