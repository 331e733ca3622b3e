#!/usr/bin/env python3
"""A purchase on the upgrades screen made by an input script, headless, on a stored profile;
the run started afterwards saves the profile, and --print-profile must show what was spent and
what was bought.

  skin_script_test.py GAME WORKDIR CASE
"""
import json
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

# case: the script, the frames to run, the stored profile, the fields --print-profile must show.
CASES = {
    # 130 gems buy skin 4 (80), which is worn at once; wearing skin 1 and then 4 again is free
    "buy_skin": ("buy_skin.jsonl", 360,
                 {"firstTime": {"i": 0}, "gems": {"i": 130}},
                 {"gems": 50, "skin4Unlocked": True, "curSkin": 4, "skin5Unlocked": False}),
}


def run(cmd):
    p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=300)
    if p.returncode != 0:
        sys.exit(f"$ {' '.join(cmd)}\nexit code {p.returncode}\n{p.stdout}\n{p.stderr}")
    return p


def main():
    game, work, case = sys.argv[1], sys.argv[2], sys.argv[3]
    script, frames, profile, expected = CASES[case]
    data = os.path.join(work, "data")
    shutil.rmtree(data, ignore_errors=True)
    os.makedirs(data)
    with open(os.path.join(data, "preferences.json"), "w") as f:
        json.dump({"version": 1, "values": profile}, f)
    p = run([game, "--headless", "--frames", str(frames), "--seed", "1", "--data-dir", data, "--scene", "Upgrades",
             "--input", os.path.join(HERE, "scripts", script)])
    if "no pressable UI element" in p.stderr:
        sys.exit(f"a press found nothing:\n{p.stderr}")
    stored = json.loads(run([game, "--print-profile", "--data-dir", data]).stdout)
    wrong = {k: (stored.get(k), v) for k, v in expected.items() if stored.get(k) != v}
    if wrong:
        sys.exit(f"stored profile differs (found, expected): {wrong}")
    print(json.dumps({k: stored[k] for k in expected}))


main()
