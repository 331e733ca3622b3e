#!/usr/bin/env python3
"""Steers the character of a headless Level1 run with an input script and checks the way it went.

  steer_script_test.py GAME DATA_DIR SCRIPT DX DZ [SETTINGS_JSON]

Runs the script twice with the same seed: to frame 30 (before the script steers) and to frame 150.
The character's ground position must have moved by about (DX, DZ) between the two: within a unit
on each axis, since a wall or the horde may shorten the walk a little. SETTINGS_JSON, when given, is
written as each run's settings.json first (e.g. stored key bindings).
"""
import json
import os
import subprocess
import sys


def where(game, data, script, frames, settings):
    folder = f"{data}/{frames}"
    if settings:
        os.makedirs(folder, exist_ok=True)
        with open(f"{folder}/settings.json", "w") as f:
            f.write(settings)
    out = subprocess.run([game, "--headless", "--scene", "Level1", "--seed", "3", "--frames", str(frames),
                          "--input", script, "--data-dir", f"{data}/{frames}"],
                         stdout=subprocess.PIPE, check=True, text=True, timeout=300).stdout
    report = json.loads(out.strip().splitlines()[-1])
    return report["playerX"], report["playerZ"]


def main():
    game, data, script, dx, dz = sys.argv[1], sys.argv[2], sys.argv[3], float(sys.argv[4]), float(sys.argv[5])
    settings = sys.argv[6] if len(sys.argv) > 6 else None
    x0, z0 = where(game, data, script, 30, settings)
    x1, z1 = where(game, data, script, 150, settings)
    moved = (x1 - x0, z1 - z0)
    print(f"moved {moved[0]:.2f}, {moved[1]:.2f}; expected about {dx}, {dz}")
    if abs(moved[0] - dx) > 1 or abs(moved[1] - dz) > 1:
        sys.exit(1)


if __name__ == "__main__":
    main()
