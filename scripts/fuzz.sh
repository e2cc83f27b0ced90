#!/usr/bin/env bash
# Builds the fuzz targets with clang in build/fuzz and runs each on its seed corpus:
#   fuzz.sh SECONDS [TARGET...]    (targets: import saved_list spreadsheet encoder jpeg_export; default all)
# New inputs go to a scratch corpus, never into fuzz/corpus. A crash, a broken property, a leak
# or a hang fails the run and leaves its input in build/fuzz/artifacts/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-30}
shift || true
targets=("$@")
[[ ${#targets[@]} -gt 0 ]] || targets=(import saved_list spreadsheet encoder jpeg_export)

build="$root/build/fuzz"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSELVAR_FUZZ=ON -DSELVAR_GUI=OFF -DSELVAR_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzz_targets --parallel "$(nproc)"

export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
mkdir -p "$build/artifacts"
for target in "${targets[@]}"; do
  work=$(mktemp -d)
  log="$build/artifacts/$target.log"
  if ! "$build/fuzz/${target}_fuzz" "$work" "$root/fuzz/corpus/$target" \
      -max_total_time="$seconds" -timeout=120 -print_final_stats=1 \
      -artifact_prefix="$build/artifacts/$target-" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz target $target failed; its input is in $build/artifacts/" >&2
    rm -rf "$work"
    exit 1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  time=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log")
  echo "fuzz $target: $runs runs in $time s, corpus $(ls "$work" | wc -l) new inputs, no crash"
  rm -rf "$work"
done
