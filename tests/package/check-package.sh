#!/bin/sh
# Builds the Debian package, unpacks it into a scratch root and checks that every file is where a
# desktop looks for it, that the desktop entry and the AppStream metadata validate, that the
# package's dependencies can be met, and that the unpacked program starts.
#   check-package.sh <build folder>
set -eu
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cd "$build"
rm -f tarvik_*.deb
cpack -G DEB > "$scratch/cpack.log" 2>&1 || { cat "$scratch/cpack.log"; exit 1; }
deb=$(ls tarvik_*.deb)
echo "built $deb"

dpkg-deb -x "$deb" "$scratch/root"
root="$scratch/root/usr"
missing=0
for file in \
    bin/tarvik \
    share/applications/net.tarvik.Catalog.desktop \
    share/metainfo/net.tarvik.Catalog.metainfo.xml \
    share/icons/hicolor/scalable/apps/net.tarvik.Catalog.svg \
    share/icons/hicolor/16x16/apps/net.tarvik.Catalog.png \
    share/icons/hicolor/24x24/apps/net.tarvik.Catalog.png \
    share/icons/hicolor/32x32/apps/net.tarvik.Catalog.png \
    share/icons/hicolor/48x48/apps/net.tarvik.Catalog.png \
    share/icons/hicolor/64x64/apps/net.tarvik.Catalog.png \
    share/icons/hicolor/128x128/apps/net.tarvik.Catalog.png \
    share/icons/hicolor/256x256/apps/net.tarvik.Catalog.png
do
    if [ -f "$root/$file" ]; then echo "found /usr/$file"; else echo "MISSING /usr/$file"; missing=1; fi
done
[ -x "$root/bin/tarvik" ] || { echo "/usr/bin/tarvik is not executable"; missing=1; }
unexpected=$(cd "$scratch/root" && find . -type f | grep -v -E '^\./usr/(bin/tarvik|share/(applications|metainfo|icons)/)' || true)
[ -z "$unexpected" ] || { echo "unexpected files:"; echo "$unexpected"; missing=1; }
[ "$missing" -eq 0 ]

entry="$root/share/applications/net.tarvik.Catalog.desktop"
desktop-file-validate "$entry"
# A file manager offers the program for folders and pictures, and passes the one chosen.
grep -qx 'Exec=tarvik %f' "$entry" || { echo "the desktop entry does not pass a file"; exit 1; }
for type in inode/directory image/jpeg image/gif image/bmp image/tiff; do
    grep -q "^MimeType=.*$type;" "$entry" || { echo "the desktop entry does not open $type"; exit 1; }
done
echo "desktop entry valid"
appstreamcli validate --no-net "$root/share/metainfo/net.tarvik.Catalog.metainfo.xml"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for needed in libqt6widgets6 qt6-qpa-plugins qt6-image-formats-plugins libqt6sql6-sqlite; do
    case "$depends" in *"$needed"*) ;; *) echo "the package does not depend on $needed"; exit 1;; esac
done
if command -v apt-get > /dev/null 2>&1; then
    # Whether apt could install it here, without installing it.
    apt-get install --simulate --no-install-recommends "./$deb" > "$scratch/apt.log" 2>&1 \
        || { cat "$scratch/apt.log"; exit 1; }
    echo "apt can install $deb"
fi

# The unpacked program starts and keeps running until it is stopped.
status=0
HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" QT_QPA_PLATFORM=offscreen \
    timeout 3 "$root/bin/tarvik" > "$scratch/run.log" 2>&1 || status=$?
if [ "$status" -ne 124 ]; then
    echo "the unpacked program ended by itself (status $status):"
    cat "$scratch/run.log"
    exit 1
fi
echo "the unpacked program runs"
echo "1 passed, 0 failed"
