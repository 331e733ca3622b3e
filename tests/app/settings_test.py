#!/usr/bin/env python3
"""The settings file as a headless run uses it: the options panel's MORE window changes settings by
script and the file holds them once it closes; a second run that changes nothing leaves the file
as it is; values out of range are clamped; a damaged file is kept aside and the defaults used.

  settings_test.py GAME WORKDIR CASE

  script_saves  the script's choices are in settings.json; a run without changes rewrites nothing
  clamped       {"uiScale": 500, "screenShake": "loud"}: the run starts at 150 and 100, one step down saves 145
  damaged_kept  settings.json is not JSON: the defaults are used, the file stays until a change is saved,
                which keeps it as settings.json.corrupt-1
  f11_kept      a window (under xvfb-run, keys sent by xdotool): F11 goes fullscreen and the file says so
                at once, F11 again back; --windowed for a run leaves the file's choice alone
"""
import json
import os
import shutil
import signal
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
GAME, WORK, CASE = sys.argv[1], sys.argv[2], sys.argv[3]
DATA = os.path.join(WORK, "data")
FILE = os.path.join(DATA, "settings.json")
SCRIPT = os.path.join(HERE, "scripts", "settings_more.jsonl")


def fail(message):
    sys.exit(f"{CASE}: {message}")


def run(script=None, frames=100):
    cmd = [GAME, "--headless", "--scene", "MainMenu", "--seed", "2", "--frames", str(frames), "--data-dir", DATA,
           "--log-level", "info"]
    if script:
        cmd += ["--input", script]
    p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=120)
    if p.returncode != 0:
        fail(f"exit code {p.returncode}\n{p.stderr}")
    return p.stderr


def settings():
    with open(FILE) as f:
        return json.load(f)


def expect(values, **wanted):
    for key, want in wanted.items():
        if values.get(key) != want:
            fail(f"{key} is {values.get(key)!r}, not {want!r}: {values}")


shutil.rmtree(WORK, ignore_errors=True)
os.makedirs(DATA)

if CASE == "script_saves":
    run(SCRIPT)
    expect(settings(), screenShake=90, colourSafe=True, uiScale=95, frameCap=30, masterVolume=90,
           damageNumbers=True, vsync=True, fullscreen=False, analytics=True, bindings={})
    before = os.stat(FILE).st_mtime_ns
    run(frames=30)
    if os.stat(FILE).st_mtime_ns != before:
        fail("a run that changed nothing rewrote the file")
elif CASE == "clamped":
    with open(FILE, "w") as f:
        json.dump({"uiScale": 500, "screenShake": "loud", "theme": "dark"}, f)
    log = run(SCRIPT)
    if "uiScale out of range" not in log or "screenShake of the wrong type" not in log:
        fail(f"no warning for the clamped and the mistyped field:\n{log}")
    # From the defaults' 100 a step down is 90; from the clamped 150 it is 145.
    expect(settings(), screenShake=90, uiScale=145, theme="dark")
elif CASE == "damaged_kept":
    damaged = '{"uiScale": 120,'
    with open(FILE, "w") as f:
        f.write(damaged)
    log = run(frames=30)
    aside = FILE + ".corrupt-1"
    if "unreadable" not in log:
        fail(f"no warning for the damaged file:\n{log}")
    with open(FILE) as f:
        if f.read() != damaged or os.path.exists(aside):
            fail("a run that changed nothing touched the damaged file")
    run(SCRIPT)
    with open(aside) as f:
        if f.read() != damaged:
            fail("the copy kept aside is not the damaged file")
    expect(settings(), uiScale=95)
elif CASE == "analytics_off":
    # Switched off in the file, a run records no usage at all; switched on, the same run does.
    with open(FILE, "w") as f:
        json.dump({"analytics": False}, f)
    log_file = os.path.join(DATA, "analytics.log")
    run(frames=120)
    if os.path.exists(log_file) and os.path.getsize(log_file) > 0:
        fail("analytics were recorded while switched off")
    with open(FILE, "w") as f:
        json.dump({"analytics": True}, f)
    run(frames=120)
    if not os.path.exists(log_file) or os.path.getsize(log_file) == 0:
        fail("analytics switched on recorded nothing")
elif CASE == "f11_kept":
    if not shutil.which("xdotool") or not os.environ.get("DISPLAY"):
        print("xdotool or a display is missing: skipped")
        sys.exit(77)

    def fullscreen_becomes(want):
        for _ in range(100):
            if os.path.exists(FILE) and settings().get("fullscreen") == want:
                return
            time.sleep(0.1)
        fail(f"the file never said fullscreen {want}")

    cmd = [GAME, "--scene", "MainMenu", "--frames", "100000000", "--seed", "1", "--data-dir", DATA,
           "--width", "800", "--height", "600", "--hash-every", "10"]
    p = subprocess.Popen(cmd + ["--windowed"], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    try:
        p.stdout.readline()  # the first hash line: the window is up and stepping
        for want in (True, False, True):
            subprocess.run(["xdotool", "search", "--sync", "--name", "Deadrise", "windowactivate", "--sync"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)
            subprocess.run(["xdotool", "key", "F11"], check=True, timeout=30)
            fullscreen_becomes(want)
    finally:
        p.send_signal(signal.SIGTERM)
        p.communicate(timeout=60)
    if p.returncode != 0:
        fail(f"exit code {p.returncode}")
    # The file says fullscreen; --windowed chose a window for that run without changing it.
    expect(settings(), fullscreen=True)
else:
    fail("unknown case")
print(f"{CASE}: ok")
