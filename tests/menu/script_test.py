#!/usr/bin/env python3
"""The menus walked by an input script, headless, as a person would press them; the run's report
line (the last line of output) must name the scene the walk ends in.

  script_test.py GAME WORKDIR CASE
"""
import json
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

# case: the script, the frames to run, the stored profile to start from (None: a new one), the
# scene to open (None: the game's own start) and the scene the walk ends in.
CASES = {
    # title -> upgrades -> every tab -> back to the title -> upgrades -> map -> the first map
    "walk": ("walk.jsonl", 620, {"firstTime": {"i": 0}}, None, "Level1"),
    # a new profile's first play goes straight into the first map
    "first_play": ("first_play.jsonl", 120, None, None, "Level1"),
    # Escape twice from the map choice: upgrades, then the title
    "escape": ("escape.jsonl", 200, None, "Map", "MainMenu"),
    # a locked map's button takes no click: the map choice stays
    "locked_map": ("locked_map.jsonl", 150, None, "Map", "Map"),
    # an open map's button starts it
    "open_map": ("locked_map.jsonl", 150, {"level1Days": {"i": 15}}, "Map", "Level2"),
    # the whole road: the title's options (low quality) -> upgrades -> every tab -> back -> upgrades
    # -> map -> the first map -> pause -> give up -> the end window -> its menu button -> upgrades
    "whole_walk": ("whole_walk.jsonl", 1400, {"firstTime": {"i": 0}}, None, "Upgrades"),
    # A gamepad alone: the D-pad walks the focus from the back button down to the tab icons and
    # along them to PLAY, and A presses it.
    "pad_walk": ("pad_walk.jsonl", 200, None, "Upgrades", "Map"),
    # The keys on the map choice: the first Tab lands on the first map's PLAY (not on BACK in the
    # top-left corner), Return starts it.
    "map_keys": ("map_keys.jsonl", 150, None, "Map", "Level1"),
}


def main():
    game, work, case = sys.argv[1], sys.argv[2], sys.argv[3]
    script, frames, profile, scene, expected = CASES[case]
    data = os.path.join(work, "data")
    shutil.rmtree(data, ignore_errors=True)
    os.makedirs(data)
    if profile is not None:
        with open(os.path.join(data, "preferences.json"), "w") as f:
            json.dump({"version": 1, "values": profile}, f)
    cmd = [game, "--headless", "--frames", str(frames), "--seed", "1", "--data-dir", data,
           "--input", os.path.join(HERE, "scripts", script)]
    if scene:
        cmd += ["--scene", scene]
    p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=300)
    lines = [l for l in p.stdout.splitlines() if l.strip()]
    if p.returncode != 0 or not lines:
        sys.exit(f"$ {' '.join(cmd)}\nexit code {p.returncode}\n{p.stdout}\n{p.stderr}")
    report = json.loads(lines[-1])
    if report.get("scene") != expected:
        sys.exit(f"$ {' '.join(cmd)}\nthe walk ends in {report.get('scene')!r}, expected {expected!r}\n{p.stderr}")
    if "no pressable UI element" in p.stderr:
        sys.exit(f"a press found nothing:\n{p.stderr}")
    print(lines[-1])


main()
