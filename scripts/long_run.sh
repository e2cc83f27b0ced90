#!/usr/bin/env bash
# Long runs, measured (too long for test.sh): `selvarqr batch` over 20000 rows and the window's
# batch run over 9999 rows (three times), each with its time and memory, and each once more under
# heaptrack for its peak heap and what is left allocated at the end; the import of a 512 MB list.
#   long_run.sh [BUILD_DIR (build/release)] [WORK_DIR (a new temporary folder)]
# Needs a few GB of room in WORK_DIR for the pictures and the big list; removes them at the end.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/${1:-build/release}"
work=${2:-$(mktemp -d)}
export QT_QPA_PLATFORM=offscreen
cmake --build "$build" --target selvarqr window_long_run import_long_run >/dev/null

cli_rows=20000
window_rows=9999

# Every export size step in turn: texts of about 12, 300, 900 and 1600 characters.
awk -v rows="$cli_rows" 'BEGIN {
  split("12 300 900 1600", lengths, " ")
  for (i = 1; i <= rows; i++) {
    text = "Linha " i ": "
    while (length(text) < lengths[i % 4 + 1]) text = text "Codigo QR, numero " i ". "
    printf "r%05d;%s\r\n", i, substr(text, 1, lengths[i % 4 + 1])
  }
}' >"$work/list.txt"

heap_summary() {
  heaptrack_print "$1" 2>/dev/null | grep -E "^(total runtime|peak heap memory|peak RSS|total memory leaked)"
}

echo "== selvarqr batch, $cli_rows rows, 2 workers"
mkdir -p "$work/cli"
/usr/bin/time -f "wall %e s, user %U s, max resident %M KiB" \
  "$build/cli/selvarqr" batch "$work/list.txt" -o "$work/cli" --jobs 2
echo "files: $(find "$work/cli" -name '*.jpg' | wc -l), $(du -sh "$work/cli" | cut -f1)"
if command -v heaptrack >/dev/null; then
  echo "-- under heaptrack"
  heaptrack -o "$work/cli-heap" "$build/cli/selvarqr" batch "$work/list.txt" -o "$work/cli" \
    --jobs 2 >/dev/null 2>&1
  heap_summary "$work/cli-heap.zst"
fi
rm -rf "$work/cli"

echo "== window batch run, $window_rows rows, three times"
mkdir -p "$work/window"
/usr/bin/time -f "wall %e s, user %U s, max resident %M KiB" \
  "$build/bench/long_run/window_long_run" "$work/window" "$window_rows" 3 2>&1 |
  grep -v -e propagateSizeHints -e XDG_RUNTIME_DIR
if command -v heaptrack >/dev/null; then
  echo "-- under heaptrack"
  heaptrack -o "$work/window-heap" "$build/bench/long_run/window_long_run" "$work/window" \
    "$window_rows" 1 >/dev/null 2>&1
  heap_summary "$work/window-heap.zst"
fi
rm -rf "$work/window" "$work/list.txt"

echo "== import of a 512 MB list"
"$build/bench/long_run/import_long_run" "$work/big.txt" 512
rm -f "$work/big.txt"
