#!/usr/bin/env bash
# Installs a build into a scratch folder and packs it as a .deb, then checks both with the
# desktop's and Debian's own validators: check_install.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT

fail() {
  echo "check_install: $*" >&2
  exit 1
}

# Validators that only warn still print: any output counts as a failure.
quiet() {
  local out
  out=$("$@" 2>&1) || fail "$* failed: $out"
  [[ -z "$out" ]] || fail "$*: $out"
}

DESTDIR="$dest" cmake --install "$build" --prefix /usr >/dev/null
share=$dest/usr/share

for desktop in "$share"/applications/*.desktop; do
  quiet desktop-file-validate "$desktop"
done
appstreamcli validate --no-net --explain "$share"/metainfo/*.metainfo.xml >/dev/null ||
  appstreamcli validate --no-net --explain "$share"/metainfo/*.metainfo.xml
# The tree check also ties the metainfo to its desktop entry and icons.
appstreamcli validate-tree --no-net "$dest" >/dev/null || appstreamcli validate-tree --no-net "$dest"

for page in "$share"/man/man1/*.1.gz; do
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [[ -z "$warnings" ]] || fail "man $page: $warnings"
done

for size in 16 24 32 48 64 128 256; do
  png=$share/icons/hicolor/${size}x${size}/apps/pt.selvar.QRCode.png
  [[ $(identify -format '%wx%h' "$png") == "${size}x${size}" ]] || fail "$png is not ${size}x${size}"
done

# Bash completion: words typed so far -> what Tab offers.
completion=$share/bash-completion/completions/selvarqr
while IFS='|' read -r typed offered; do
  read -ra words <<<"$typed"
  [[ "$typed" == *' ' ]] && words+=('')
  got=$(bash -c 'source /usr/share/bash-completion/bash_completion; source "$1"; shift
    COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
    _selvarqr; echo "${COMPREPLY[*]}"' - "$completion" "${words[@]}")
  [[ "$got" == "$offered" ]] || fail "completion of '$typed': '$got', not '$offered'"
done <<'CASES'
selvarqr |grid jpeg image batch sheet text --help --version
selvarqr j|jpeg
selvarqr grid --encoding utf|utf8-with-bom utf8
selvarqr grid --q|--quiet-zone
selvarqr jpeg --|--output --level --boost-level --eci --file --verify --help --
selvarqr sheet --la|--layout
selvarqr text w|wifi
selvarqr batch x --separator t|tab
selvarqr batch --j|--jobs
selvarqr grid -- -|
CASES

grid=$("$dest/usr/bin/selvarqr" grid A)
[[ $(wc -l <<<"$grid") -eq 25 && "$grid" =~ ^[01$'\n']+$ ]] || fail "installed selvarqr grid A printed: $grid"
! ldd "$dest/usr/bin/selvarqrcode" | grep 'not found' || fail "selvarqrcode misses libraries"

(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls -t "$build"/selvarqrcode_*.deb | head -n 1)
dpkg-deb --info "$deb"
lintian_args=(--fail-on error --display-info)
[[ $(id -u) -eq 0 ]] && lintian_args+=(--allow-root)
lintian "${lintian_args[@]}" "$deb"
echo "check_install: $(basename "$deb") and the installed tree pass every validator"
