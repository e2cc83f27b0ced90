#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: once optimised, once under
# AddressSanitizer + UndefinedBehaviorSanitizer. Any failure or sanitizer finding fails the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"

export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

bash "$root/scripts/build.sh" build/release -DCMAKE_BUILD_TYPE=Release
(cd "$root/build/release" && ctest --output-on-failure --parallel "$jobs")

bash "$root/scripts/build.sh" build/sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSELVAR_SANITIZE=ON -DSELVAR_BENCH=OFF
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp
(cd "$root/build/sanitize" && ctest --output-on-failure --parallel "$jobs")
echo "All tests passed (optimised and sanitized builds)."
