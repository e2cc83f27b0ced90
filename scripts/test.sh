#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: once optimised, once under
# AddressSanitizer + UndefinedBehaviorSanitizer; runs `selvarqr batch` under valgrind and, where
# clang is installed, every fuzz target for 30 s; checks the installed tree and the .deb with the
# desktop's and Debian's validators. Any failure or finding fails the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/check_include_order.sh"

export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

bash "$root/scripts/build.sh" build/release -DCMAKE_BUILD_TYPE=Release
(cd "$root/build/release" && ctest --output-on-failure --parallel "$jobs")
bash "$root/scripts/check_install.sh" "$root/build/release"

# The optimised command line under valgrind: no memory error and no leak, with two workers. The
# list's text that fits no symbol is a failed row (status 1); valgrind's own finding is 99.
memcheck_out=$(mktemp -d)
memcheck_status=0
valgrind --tool=memcheck --error-exitcode=99 --leak-check=full --quiet \
  "$root/build/release/cli/selvarqr" batch "$root/tests/data/reliability/memcheck_list.txt" \
  -o "$memcheck_out" --jobs 2 || memcheck_status=$?
rm -rf "$memcheck_out"
if [[ $memcheck_status != 1 ]]; then
  echo "memcheck: selvarqr batch ended with status $memcheck_status, not 1" >&2
  exit 1
fi

if command -v clang++ >/dev/null; then
  bash "$root/scripts/fuzz.sh" 30
else
  echo "clang++ is not installed: fuzz targets not run" >&2
fi

bash "$root/scripts/build.sh" build/sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSELVAR_SANITIZE=ON -DSELVAR_BENCH=OFF
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# The suppressed leaks are not listed: a program whose standard error a test reads stays quiet.
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
(cd "$root/build/sanitize" && ctest --output-on-failure --parallel "$jobs")
echo "All tests passed (optimised and sanitized builds, memcheck, fuzzing)."
