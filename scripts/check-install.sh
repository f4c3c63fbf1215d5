#!/usr/bin/env bash
# Installs the build tree into a scratch prefix and checks what the desktop reads: the .desktop entry with
# desktop-file-validate, the AppStream metadata with appstreamcli (offline), and that the icon and the program
# are where the entry and the metadata say.
set -euo pipefail
build=$1
id=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
desktop=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
for f in "$desktop" "$metainfo" "$prefix/share/icons/hicolor/scalable/apps/$id.svg" "$prefix/bin/plenna"; do
    [ -e "$f" ] || { echo "check-install: missing $f" >&2; exit 1; }
done
desktop-file-validate "$desktop"
appstreamcli validate --no-net --pedantic "$metainfo"
grep -qx "Icon=$id" "$desktop"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo"
echo "check-install: ok"
