#!/usr/bin/env python3
"""A purchase made by an input script on a stored profile, headless; the run started after it saves
the profile, and --print-profile must show the spent currency and the new levels.

  purchase_script_test.py GAME WORKDIR CASE
"""
import json
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

# case: the script, the stored profile to start from, the profile fields expected afterwards.
CASES = {
    # Damage 2 -> 5 (four presses in four frames: the cap refuses the last), then one Health level.
    "buy_perk": ("buy_perk.jsonl",
                 {"firstTime": {"i": 0}, "skillPoints": {"i": 5}, "perkDamage": {"i": 2}},
                 {"skillPoints": 1, "perkDamage": 5, "perkHP": 1}),
    # Power 1 from 29 to its cap of 30 for 40 gems, then power 2 three times for 10 each.
    "buy_power": ("buy_power.jsonl",
                  {"firstTime": {"i": 0}, "gems": {"i": 100}, "power0": {"i": 29}},
                  {"gems": 30, "powers": [30, 3] + [0] * 23}),
    # Too few gems: nothing is bought and nothing goes negative.
    "buy_power_poor": ("buy_power.jsonl",
                       {"firstTime": {"i": 0}, "gems": {"i": 5}},
                       {"gems": 5, "powers": [0] * 25}),
}


def run(cmd):
    p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=300)
    if p.returncode != 0:
        sys.exit(f"$ {' '.join(cmd)}\nexit code {p.returncode}\n{p.stdout}\n{p.stderr}")
    return p


def main():
    game, work, case = sys.argv[1], sys.argv[2], sys.argv[3]
    script, profile, expected = CASES[case]
    data = os.path.join(work, "data")
    shutil.rmtree(data, ignore_errors=True)
    os.makedirs(data)
    with open(os.path.join(data, "preferences.json"), "w") as f:
        json.dump({"version": 1, "values": profile}, f)
    p = run([game, "--headless", "--frames", "330", "--seed", "1", "--data-dir", data, "--scene", "Upgrades",
             "--input", os.path.join(HERE, "scripts", script)])
    if "no pressable UI element" in p.stderr:
        sys.exit(f"a press found nothing:\n{p.stderr}")
    stored = json.loads(run([game, "--print-profile", "--data-dir", data]).stdout)
    wrong = {k: (stored.get(k), v) for k, v in expected.items() if stored.get(k) != v}
    if wrong:
        sys.exit(f"profile after {script}: field (stored, expected): {wrong}")
    print({k: stored[k] for k in expected})


main()
