#!/usr/bin/env python3
"""Installing and packaging the game as a player's system would get it.

  package_test.py BUILD_DIR WORKDIR

Installs the build into a temporary prefix and checks what lands there (desktop-file-validate,
appstreamcli validate --no-net, the manual page against --help); builds the .deb with cpack and
checks its listing and fields; unpacks it with dpkg -x and runs the unpacked binary (--version,
--help, a short headless run); where apt has its package lists, apt-get resolves the package's
Depends in a simulated install.
"""
import glob
import gzip
import os
import re
import shutil
import subprocess
import sys

BUILD, WORK = sys.argv[1], sys.argv[2]
APP_ID = "io.github.deadrise.Deadrise"
SIZES = [16, 24, 32, 48, 64, 128, 256, 512]
FILES = (["bin/deadrise", f"share/applications/{APP_ID}.desktop", f"share/metainfo/{APP_ID}.metainfo.xml",
          "share/man/man6/deadrise.6.gz", f"share/icons/hicolor/scalable/apps/{APP_ID}.svg"]
         + [f"share/icons/hicolor/{s}x{s}/apps/{APP_ID}.png" for s in SIZES])


def fail(message, result=None):
    print("FAIL:", message)
    if result is not None:
        print("exit:", result.returncode, "\nstdout:", result.stdout[-4000:], "\nstderr:", result.stderr[-4000:])
    sys.exit(1)


def run(*cmd, ok=True, **kw):
    r = subprocess.run(list(cmd), capture_output=True, text=True, timeout=240, **kw)
    if ok and r.returncode != 0:
        fail(" ".join(cmd) + " failed", r)
    return r


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        fail(f"{path} is not a PNG")
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


shutil.rmtree(WORK, ignore_errors=True)
os.makedirs(WORK)
for tool in ("desktop-file-validate", "appstreamcli", "cpack", "dpkg", "dpkg-deb"):
    if not shutil.which(tool):
        fail(f"{tool} is missing (scripts/packages.txt lists its package)")

# cmake --install into a prefix.
prefix = os.path.join(WORK, "prefix")
run("cmake", "--install", BUILD, "--prefix", prefix)
for f in FILES:
    if not os.path.isfile(os.path.join(prefix, f)):
        fail(f"the install lacks {f}")
for s in SIZES:
    got = png_size(os.path.join(prefix, f"share/icons/hicolor/{s}x{s}/apps/{APP_ID}.png"))
    if got != (s, s):
        fail(f"the {s} px icon is {got[0]}x{got[1]}")
run("desktop-file-validate", os.path.join(prefix, f"share/applications/{APP_ID}.desktop"))
run("appstreamcli", "validate", "--no-net", os.path.join(prefix, f"share/metainfo/{APP_ID}.metainfo.xml"))

# The manual page names every option --help lists, and no other.
game = os.path.join(prefix, "bin/deadrise")
helptext = run(game, "--help").stdout
listed = set(re.findall(r"^\s+(?:-h,)?(--[a-z][a-z-]*)", helptext, re.M))
manual = gzip.open(os.path.join(prefix, "share/man/man6/deadrise.6.gz"), "rt").read()
options = manual.split(".SH OPTIONS", 1)[1].split(".SH ", 1)[0]
documented = set(m.replace("\\-", "-") for m in re.findall(r"^\.B[IR]? (?:\\-h\", \" )?(\\-\\-[a-z\\-]+)", options, re.M))
if listed != documented:
    fail(f"--help and the manual page differ: only in --help {sorted(listed - documented)}, "
         f"only in the manual {sorted(documented - listed)}")

# cpack -G DEB: the listing and the control fields.
pkgdir = os.path.join(WORK, "pkg")
run("cpack", "-G", "DEB", "-B", pkgdir, "--config", os.path.join(BUILD, "CPackConfig.cmake"))
debs = glob.glob(os.path.join(pkgdir, "*.deb"))
if len(debs) != 1:
    fail(f"expected one .deb, found {debs}")
listing = run("dpkg", "-c", debs[0]).stdout
for f in FILES:
    if f"./usr/{f}" not in listing:
        fail(f"dpkg -c does not list /usr/{f}:\n{listing}")
fields = run("dpkg-deb", "-f", debs[0], "Package", "Section", "Maintainer", "Depends", "Description").stdout
for want in ("Package: deadrise", "Section: games", "Maintainer: ", "libsdl2-2.0-0", "libepoxy0", "libgl1",
             "fonts-dejavu-core", "Description: "):
    if want not in fields:
        fail(f"the package's fields lack {want!r}:\n{fields}")

# The unpacked tree runs.
root = os.path.join(WORK, "root")
run("dpkg", "-x", debs[0], root)
unpacked = os.path.join(root, "usr/bin/deadrise")
version = run(unpacked, "--version").stdout
if not re.match(r"deadrise \d+\.\d+\.\d+", version):
    fail(f"--version says {version!r}")
if "Usage: deadrise" not in run(unpacked, "--help").stdout:
    fail("--help of the unpacked binary has no usage line")
data = os.path.join(WORK, "data")
report = run(unpacked, "--headless", "--frames", "30", "--seed", "1", "--data-dir", data).stdout
if '"frames":30' not in report:
    fail(f"the headless run printed {report!r}")
if not os.path.isfile(os.path.join(data, "deadrise.log")):
    fail("the headless run left no deadrise.log in its data folder")

# Depends that Debian can satisfy (a simulated install; needs apt's package lists).
if shutil.which("apt-get") and glob.glob("/var/lib/apt/lists/*Packages*"):
    run("apt-get", "install", "-s", "-q", debs[0])
else:
    print("note: no apt package lists, the simulated install is skipped")
print("ok: installed, validated, packaged and run from", debs[0])
