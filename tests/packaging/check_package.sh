#!/usr/bin/env bash
# Packs this build as `make deb` does, unpacks the package into a temporary root and checks it as
# a desktop would find it: the programs start and say their version, the entry, icons, AppStream
# file, manual pages and Debian documents are in place and valid, and lintian finds no error.
# Usage: check_package.sh BUILD_DIR VERSION WORK_DIR
set -euo pipefail

build=$1
version=$2
work=$3

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; }
debs=("$work"/out/kelvor_"$version"-1_*.deb)
[ -f "${debs[0]}" ] || fail "no kelvor_$version-1_*.deb among: $(ls "$work/out")"
deb=${debs[0]}

# Dependencies: the libraries found by dpkg-shlibdeps in the binaries, and the QML modules named
# by hand because nothing links them.
[ "$(dpkg-deb -f "$deb" Package)" = kelvor ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version-1" ] || fail "package version: $(dpkg-deb -f "$deb" Version)"
depends=$(dpkg-deb -f "$deb" Depends)
for wanted in libtorrent-rasterbar2.0 libqt6core6 libqt6quick6 libc6 qml6-module-qtquick-controls qml6-module-qtquick-layouts; do
    [[ ", $depends," == *", $wanted"[\ ,]* ]] || fail "Depends lacks $wanted: $depends"
done

root=$work/root
dpkg-deb -x "$deb" "$root"

files=(
    usr/bin/kelvor
    usr/bin/kelvor-console
    usr/share/applications/org.kelvor.Kelvor.desktop
    usr/lib/systemd/user/kelvor-console.service
    usr/share/metainfo/org.kelvor.Kelvor.metainfo.xml
    usr/share/icons/hicolor/scalable/apps/org.kelvor.Kelvor.svg
    usr/share/man/man1/kelvor.1.gz
    usr/share/man/man1/kelvor-console.1.gz
    usr/share/doc/kelvor/copyright
    usr/share/doc/kelvor/changelog.Debian.gz
)
for size in 16 22 24 32 48 64 128 256 512; do
    files+=("usr/share/icons/hicolor/${size}x${size}/apps/org.kelvor.Kelvor.png")
done
for file in "${files[@]}"; do
    [ -f "$root/$file" ] || fail "missing in the package: /$file"
done
# Nothing of the build or of a user's home slips in: everything lives under /usr.
stray=$(cd "$root" && find . -mindepth 1 -maxdepth 1 ! -name usr)
[ -z "$stray" ] || fail "outside /usr: $stray"

# Each PNG is as large as the folder it sits in says (the width and height in its IHDR chunk).
for size in 16 22 24 32 48 64 128 256 512; do
    read -r width height < <(od -An -tu1 -j16 -N8 "$root/usr/share/icons/hicolor/${size}x${size}/apps/org.kelvor.Kelvor.png" |
        awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4, $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }')
    [ "$width" = "$size" ] && [ "$height" = "$size" ] || fail "the ${size}x${size} icon is ${width}x${height}"
done

entry=$root/usr/share/applications/org.kelvor.Kelvor.desktop
grep -qx 'Exec=/usr/bin/kelvor %U' "$entry" || fail "the entry does not start /usr/bin/kelvor: $(grep '^Exec=' "$entry")"
grep -qx 'MimeType=x-scheme-handler/magnet;application/x-bittorrent;' "$entry" || fail "the entry handles no magnet links"
if command -v desktop-file-validate >/dev/null; then
    problems=$(desktop-file-validate "$entry" 2>&1 || true)
    [ -z "$problems" ] || fail "desktop-file-validate: $problems"
fi
metainfo=$root/usr/share/metainfo/org.kelvor.Kelvor.metainfo.xml
grep -q "<release version=\"$version\" date=\"[0-9-]*\"" "$metainfo" || fail "no release $version in the AppStream file"
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 || { cat "$work/appstream.log"; fail "appstreamcli validate"; }
fi

# The manual pages are this version's and format without a warning.
for page in kelvor kelvor-console; do
    file=$root/usr/share/man/man1/$page.1.gz
    gzip -t "$file" || fail "$page.1.gz is not gzip"
    zcat "$file" | grep -q "^\.TH .* \"Kelvor $version\"" || fail "$page.1 names another version"
    if command -v man >/dev/null; then
        warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$file" 2>&1 >/dev/null)
        [ -z "$warnings" ] || fail "$page.1: $warnings"
    fi
done
zcat "$root/usr/share/doc/kelvor/changelog.Debian.gz" | head -1 | grep -q "^kelvor ($version-1) " ||
    fail "the changelog's entry is not $version-1"

# The unpacked programs run against the system's libraries and say their version first.
export KELVOR_ENGINE_OFFLINE=1 KELVOR_STATE_DIRECTORY=$work/state QT_QPA_PLATFORM=offscreen
for program in kelvor kelvor-console; do
    output=$(timeout 30 "$root/usr/bin/$program" --version) || fail "$program --version exited with $?"
    first=$(head -1 <<<"$output")
    [ "$first" = "$program $version" ] || fail "$program --version says: $first"
    grep -q "libtorrent [0-9]" <<<"$output" || fail "$program --version names no libtorrent: $output"
    grep -q "GPL-3.0-or-later" <<<"$output" || fail "$program --version names no licence: $output"
done
[ ! -e "$work/state" ] || fail "--version touched the state directory"

if command -v lintian >/dev/null; then
    lintian --fail-on error --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log"; fail "lintian"; }
    cat "$work/lintian.log"
fi
echo "checked $(basename "$deb")"
