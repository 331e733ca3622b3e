#!/bin/sh
# Installs a built .deb into a fresh Debian 12 (bookworm) minimal system and runs it there: apt
# must resolve the package's Depends from the archive alone, and the installed game must start
# (--version, then a short headless run that leaves its data folder). Needs root and the Debian
# archive; debootstrap takes a few minutes the first time, so this is run by hand rather than by
# ctest (which checks the package with dpkg -c, dpkg -x and a simulated install instead).
#
#   sudo scripts/package_chroot_check.sh build/deadrise_0.1.0_amd64.deb [CHROOT_DIR]
set -eu
deb=$(realpath "$1")
root=${2:-/tmp/deadrise-bookworm}
command -v debootstrap >/dev/null || apt-get install -y -q debootstrap
[ -x "$root/usr/bin/apt-get" ] || debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/package.deb"
chroot "$root" sh -c 'apt-get update -q >/dev/null && apt-get install -y -q /tmp/package.deb >/dev/null'
chroot "$root" deadrise --version
chroot "$root" sh -c 'rm -rf /tmp/data && deadrise --headless --frames 60 --seed 1 --data-dir /tmp/data && test -s /tmp/data/deadrise.log'
echo "installed and ran in $root"
