#!/usr/bin/env python3
"""A gun upgrade bought by an input script on a stored profile, headless; the walk then starts a
run (which saves the profile), and --print-profile must show the coins spent, the chosen gun and
its new level.

  gun_purchase_test.py GAME WORKDIR
"""
import json
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

# 290 coins, the Shotgun unlocked. The script opens the guns tab, picks the Shotgun, clicks the
# upgrade twice in two frames (250 coins: only one level is paid) and once more later (the next
# level costs 400: refused), then goes to the map and starts the first map.
PROFILE = {"firstTime": {"i": 0}, "coins": {"i": 290}, "w1unlocked": {"i": 1}}
EXPECT = {"coins": 40, "curGun": 2, "shotgunLevel": 2, "pistolsLevel": 1, "curWeaponUpg": 1.0}


def run(cmd):
    p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=300)
    if p.returncode != 0:
        sys.exit(f"$ {' '.join(cmd)}\nexit code {p.returncode}\n{p.stdout}\n{p.stderr}")
    return p


def main():
    game, work = sys.argv[1], sys.argv[2]
    data = os.path.join(work, "data")
    shutil.rmtree(data, ignore_errors=True)
    os.makedirs(data)
    with open(os.path.join(data, "preferences.json"), "w") as f:
        json.dump({"version": 1, "values": PROFILE}, f)
    p = run([game, "--headless", "--frames", "320", "--seed", "1", "--data-dir", data, "--scene", "Upgrades",
             "--input", os.path.join(HERE, "scripts", "gun_upgrade.jsonl")])
    if "no pressable UI element" in p.stderr:
        sys.exit(f"a press found nothing:\n{p.stderr}")
    profile = json.loads(run([game, "--print-profile", "--data-dir", data]).stdout)
    got = {"coins": profile["coins"], "curGun": profile["curGun"], "shotgunLevel": profile["weapons"][1]["upgrade"],
           "pistolsLevel": profile["weapons"][0]["upgrade"], "curWeaponUpg": profile["curWeaponUpg"]}
    if got != EXPECT:
        sys.exit(f"stored profile {got}, expected {EXPECT}")
    print(json.dumps(got))


main()
