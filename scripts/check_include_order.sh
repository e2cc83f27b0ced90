#!/usr/bin/env bash
# Fails when a file includes a folder above or beside its own. The floors, from the ground up:
#   text, files, on_demand (caption on it: lines of text drawn with Pango), qr (qr_reference
#   beside it, for tests only; content, the builders of Wi-Fi, contact, payment... texts, on text;
#   row_template, the texts made again for each row, on text)  ->  picture, list  ->  verify  ->
#   logo  ->  captioned (a caption under a code's picture)  ->  batch, sheet  ->  ui/common, cli  ->  ui/main_window,
#   ui/list_window  ->  ui/main.cpp (the only file that sees both windows). ui/desktop (the
#   window's desktop identity) stands alone and only ui/main.cpp uses it; packaging/ holds no code.
# A folder may include itself and the folders listed for it below.
#   check_include_order.sh [ROOT]
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}

core="text files on_demand caption qr row_template picture list verify logo captioned batch sheet"
declare -A allowed=(
  [text]="text"
  [content]="content text"
  [row_template]="row_template text"
  [files]="files"
  [on_demand]="on_demand"
  [caption]="caption on_demand"
  [qr]="qr"
  [qr_reference]="qr_reference qr"
  [picture]="picture caption qr text files on_demand"
  [list]="list text files"
  [verify]="verify picture caption qr text files on_demand"
  [logo]="logo verify picture caption qr text files on_demand"
  [captioned]="captioned logo verify picture caption qr text files on_demand"
  [batch]="batch captioned logo verify picture caption list row_template qr text files"
  [sheet]="sheet captioned logo verify picture caption list row_template qr text files on_demand"
  [ui/common]="ui/common content $core"
  [ui/main_window]="ui/main_window ui/common content $core"
  [ui/list_window]="ui/list_window ui/common $core"
  [ui]="ui/main_window ui/list_window ui/common ui/desktop $core"
  [ui/desktop]="ui/desktop"
  [cli]="cli content $core"
)

# The folder an include path or a source file belongs to: ui/<part> inside ui, else the top.
folder_of() {
  case $1 in
    ui/*/*) local rest=${1#ui/}; echo "ui/${rest%%/*}" ;;
    */*) echo "${1%%/*}" ;;
    *) echo "" ;;
  esac
}

status=0
cd "$root"
for from in "${!allowed[@]}"; do
  if [[ $from == ui ]]; then
    files=(ui/main.cpp)
  else
    mapfile -t files < <(find "$from" -name '*.h' -o -name '*.cpp')
  fi
  for file in "${files[@]}"; do
    while IFS= read -r included; do
      to=$(folder_of "$included")
      [[ -z $to ]] && continue
      if [[ " ${allowed[$from]} " != *" $to "* ]]; then
        echo "$file includes \"$included\": $from may not include $to" >&2
        status=1
      fi
    done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
  done
done
mapfile -t code < <(find packaging -name '*.h' -o -name '*.cpp')
for file in "${code[@]}"; do
  echo "$file: packaging/ holds only installed files; code goes into a folder above" >&2
  status=1
done
[[ $status -eq 0 ]] && echo "include order: every include points down"
exit $status
