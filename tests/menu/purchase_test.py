#!/usr/bin/env python3
"""What an input script changes in the stored profile: the game runs headless with --input SCRIPT
on a data folder (a fresh one, or one holding a given profile), then --print-profile shows the
stored profile, whose fields must hold the values the case expects.

  purchase_test.py GAME WORKDIR CASE

A case is one row of CASES:
  script   the input script, in scripts/
  frames   the frames to run
  scene    the scene to open (None: the game's own start)
  mobile   True: the phone build (its profile is SaveData.dat), False: the desktop build
  profile  the stored profile to start from, as fields of the save record (None: a new one);
           e.g. {"coins": 500, "firstTime": False, "weapons": {"1": {"unlocked": True}},
           "powers": {"3": 2}}: the fields not named keep a new profile's values
  expect   the fields the stored profile must hold after the run, by path: "coins",
           "weapons.1.upgrade" (gun id 2), "powers.3", "skin4Unlocked", "perkHP"...
"""
import json
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

CASES = {
    # The title's options: low quality, then the panel closes.
    "low_quality": dict(script="low_quality.jsonl", frames=90, scene=None, mobile=False, profile=None,
                        expect={"curQuality": 1, "coins": 0, "firstTime": True}),
    # The same on the phone build, from a stored profile whose other fields stay as they were.
    "low_quality_phone": dict(script="low_quality.jsonl", frames=90, scene=None, mobile=True,
                              profile={"coins": 321, "curQuality": 3, "powers": {"4": 2}},
                              expect={"curQuality": 1, "coins": 321, "powers.4": 2, "powers.5": 0}),
    # A desktop profile holding what the shop tabs change: it comes through the run as stored.
    "low_quality_given": dict(script="low_quality.jsonl", frames=90, scene=None, mobile=False,
                              profile={"coins": 77, "gems": 9, "skillPoints": 4, "perkHP": 6, "skin4Unlocked": True,
                                       "curSkin": 4, "weapons": {"1": {"unlocked": True, "upgrade": 3}},
                                       "powers": {"24": 5}},
                              expect={"curQuality": 1, "coins": 77, "gems": 9, "skillPoints": 4, "perkHP": 6,
                                      "skin4Unlocked": True, "curSkin": 4, "weapons.1.unlocked": True,
                                      "weapons.1.upgrade": 3, "powers.24": 5}),
    # The gun shop: 290 coins and the Shotgun unlocked. The script picks the Shotgun, clicks the
    # upgrade in two frames in a row (250 coins: one level is paid) and once more later (the next
    # level costs 400: refused).
    "gun_upgrade": dict(script="gun_upgrade.jsonl", frames=320, scene="Upgrades", mobile=False,
                        profile={"firstTime": False, "coins": 290, "weapons": {"1": {"unlocked": True}}},
                        expect={"coins": 40, "curGun": 2, "weapons.1.upgrade": 2, "weapons.0.upgrade": 1,
                                "curWeaponUpg": 1}),
    # Perks: damage 2 -> 5 (four presses in four frames: the cap refuses the last), then one Health level.
    "buy_perk": dict(script="buy_perk.jsonl", frames=330, scene="Upgrades", mobile=False,
                     profile={"firstTime": False, "skillPoints": 5, "perkDamage": 2},
                     expect={"skillPoints": 1, "perkDamage": 5, "perkHP": 1}),
    # Powers: power 1 from 29 to its cap of 30 for 40 gems, then power 2 three times for 10 each.
    "buy_power": dict(script="buy_power.jsonl", frames=330, scene="Upgrades", mobile=False,
                      profile={"firstTime": False, "gems": 100, "powers": {"0": 29}},
                      expect={"gems": 30, "powers.0": 30, "powers.1": 3, "powers.2": 0}),
    # Too few gems: nothing is bought and nothing goes negative.
    "buy_power_poor": dict(script="buy_power.jsonl", frames=330, scene="Upgrades", mobile=False,
                           profile={"firstTime": False, "gems": 5},
                           expect={"gems": 5, "powers.0": 0, "powers.1": 0}),
    # Skins: 130 gems buy skin 4 (80), worn at once; wearing skin 1 and then 4 again is free.
    "buy_skin": dict(script="buy_skin.jsonl", frames=360, scene="Upgrades", mobile=False,
                     profile={"firstTime": False, "gems": 130},
                     expect={"gems": 50, "skin4Unlocked": True, "curSkin": 4, "skin5Unlocked": False}),
    # The keyboard alone, from the title: Tab and Return open the upgrades screen, the arrows reach
    # the perks icon, then perk 5 (Health) is chosen and bought with Keypad Enter.
    "keys_perk": dict(script="keys_perk.jsonl", frames=300, scene=None, mobile=False,
                      profile={"firstTime": False, "skillPoints": 5},
                      expect={"skillPoints": 4, "perkHP": 1, "perkDamage": 0}),
}


def run(cmd):
    p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=300)
    if p.returncode != 0:
        sys.exit(f"$ {' '.join(cmd)}\nexit code {p.returncode}\n{p.stdout}\n{p.stderr}")
    return p


def print_profile(game, data, mobile):
    cmd = [game, "--print-profile", "--data-dir", data] + (["--mobile"] if mobile else [])
    return json.loads(run(cmd).stdout)


def merge(record, changes):
    """The record with `changes` applied; lists are changed entry by entry ({"index": value})."""
    for key, value in changes.items():
        if key not in record:
            sys.exit(f"the profile has no field {key!r}")
        if isinstance(record[key], list):
            for index, entry in value.items():
                i = int(index)
                record[key][i] = merge(record[key][i], entry) if isinstance(entry, dict) else entry
        elif isinstance(record[key], dict):
            record[key] = merge(record[key], value)
        else:
            record[key] = value
    return record


def preference_values(record):
    """The desktop build's preference keys for a save record, each with its kind ("i" or "f")."""
    def kind(value):
        if isinstance(value, bool):
            return {"i": int(value)}
        return {"f": value} if isinstance(value, float) else {"i": value}

    values = {}
    for key, value in record.items():
        if key == "weapons":
            for i, w in enumerate(value):
                for field, v in w.items():
                    values[f"w{i}{field.lower()}"] = kind(v)
        elif key == "powers":
            for i, v in enumerate(value):
                values[f"power{i}"] = {"i": v}
        else:
            values[key] = kind(value)
    return values


def store(game, data, mobile, changes):
    """Writes a new profile with `changes` into the build's store in `data`."""
    scratch = data + "-new"
    shutil.rmtree(scratch, ignore_errors=True)
    os.makedirs(scratch)
    record = merge(print_profile(game, scratch, mobile), changes)  # its kinds come from the game
    shutil.rmtree(scratch)
    if mobile:
        with open(os.path.join(data, "SaveData.dat"), "w") as f:
            json.dump(record, f)
    else:
        with open(os.path.join(data, "preferences.json"), "w") as f:
            json.dump({"version": 1, "values": preference_values(record)}, f)


def field(record, path):
    value = record
    for part in path.split("."):
        value = value[int(part)] if isinstance(value, list) else value[part]
    return value


def main():
    game, work, name = sys.argv[1], sys.argv[2], sys.argv[3]
    case = CASES[name]
    data = os.path.join(work, "data")
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(data)
    mobile = case["mobile"]
    if case["profile"] is not None:
        store(game, data, mobile, case["profile"])
    cmd = [game, "--headless", "--frames", str(case["frames"]), "--seed", "1", "--data-dir", data,
           "--input", os.path.join(HERE, "scripts", case["script"])]
    if case["scene"]:
        cmd += ["--scene", case["scene"]]
    if mobile:
        cmd.append("--mobile")
    p = run(cmd)
    if "no pressable UI element" in p.stderr:
        sys.exit(f"$ {' '.join(cmd)}\na press found nothing:\n{p.stderr}")
    record = print_profile(game, data, mobile)
    wrong = [f"{path}: {field(record, path)!r}, expected {want!r}" for path, want in case["expect"].items()
             if field(record, path) != want]
    if wrong:
        sys.exit(f"$ {' '.join(cmd)}\nthe stored profile after the run:\n  " + "\n  ".join(wrong) + f"\n{p.stderr}")
    print(f"{name}: " + ", ".join(f"{k} = {v!r}" for k, v in case["expect"].items()))


main()
