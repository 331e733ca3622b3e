#!/usr/bin/env python3
"""The profile reaches storage when the app quits and when the phone build goes to the
background. Each case changes the title's quality to low (the options panel is left open, so the
panel's own save on closing does not happen) and ends the run a different way; --print-profile
then shows what was stored.

  quit_save_test.py GAME WORKDIR CASE

  frames_end        a headless run reaches its last frame
  sigterm_headless  SIGTERM to a long headless run: exit code 0, the run's report, the change stored
  sigterm_windowed  SIGTERM to a window: exit code 0, the change stored (needs a display: xvfb-run)
  background_phone  the phone build loses the focus, then is killed outright: the change is stored
  background_desk   the same on the desktop build: losing the focus stores nothing
  damaged_kept      a damaged phone profile, a run that changes nothing: the file stays as it was
  save_fails        the quit save cannot be made: one line says so and the app exits with 0
"""
import json
import os
import shutil
import signal
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
GAME, WORK, CASE = sys.argv[1], sys.argv[2], sys.argv[3]
DATA = os.path.join(WORK, "data")
OPEN = os.path.join(HERE, "scripts", "low_quality_open.jsonl")
BACKGROUND = os.path.join(HERE, "scripts", "low_quality_background.jsonl")


def fail(message):
    sys.exit(f"{CASE}: {message}")


def stored_quality(mobile=False):
    cmd = [GAME, "--print-profile", "--data-dir", DATA] + (["--mobile"] if mobile else [])
    p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=60)
    if p.returncode != 0:
        fail(f"--print-profile: exit code {p.returncode}\n{p.stderr}")
    return json.loads(p.stdout)["curQuality"]


def long_run(script, extra, stop_at_frame, sig):
    """Starts a run without an end, waits for its hash line of `stop_at_frame`, then sends `sig`;
    returns the exit code, the lines it printed and its log."""
    cmd = [GAME, "--frames", "100000000", "--seed", "1", "--data-dir", DATA, "--input", script,
           "--hash-every", "10"] + extra
    p = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    lines = []
    for line in p.stdout:
        lines.append(line)
        if json.loads(line).get("frame", 0) >= stop_at_frame:
            p.send_signal(sig)
            break
    else:
        p.wait(timeout=60)
        fail(f"the run ended by itself, exit code {p.returncode}\n{p.stderr.read()}")
    rest, err = p.communicate(timeout=120)
    lines += rest.splitlines()
    return p.returncode, [l for l in lines if l.strip()], err


def main():
    shutil.rmtree(WORK, ignore_errors=True)
    os.makedirs(DATA)
    if CASE == "frames_end":
        subprocess.run([GAME, "--headless", "--frames", "90", "--data-dir", DATA, "--input", OPEN], check=True,
                       stdout=subprocess.DEVNULL, timeout=120)
        if stored_quality() != 1:
            fail("the change was not stored at the last frame")
    elif CASE in ("sigterm_headless", "sigterm_windowed"):
        if CASE == "sigterm_windowed" and not (os.environ.get("DISPLAY") or os.environ.get("WAYLAND_DISPLAY")):
            print("no display: skipped")
            sys.exit(77)
        extra = ["--headless"] if CASE == "sigterm_headless" else ["--windowed"]
        code, lines, err = long_run(OPEN, extra, 90, signal.SIGTERM)
        if code != 0:
            fail(f"exit code {code} after SIGTERM\n{err}")
        if CASE == "sigterm_headless" and '"scene":"MainMenu"' not in lines[-1]:
            fail(f"no report line after SIGTERM: {lines[-1]!r}")
        if stored_quality() != 1:
            fail("the change was not stored on SIGTERM")
    elif CASE in ("background_phone", "background_desk"):
        mobile = CASE == "background_phone"
        long_run(BACKGROUND, ["--headless"] + (["--mobile"] if mobile else []), 120, signal.SIGKILL)
        want = 1 if mobile else 2
        if stored_quality(mobile) != want:
            fail(f"quality {stored_quality(mobile)} stored, expected {want}")
    elif CASE == "damaged_kept":
        damaged = os.path.join(DATA, "SaveData.dat")
        with open(damaged, "w") as f:
            f.write('{"coins": 40, ')
        subprocess.run([GAME, "--headless", "--mobile", "--frames", "30", "--data-dir", DATA], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
        with open(damaged) as f:
            if f.read() != '{"coins": 40, ':
                fail("the damaged profile was written over")
        if any("corrupt" in n for n in os.listdir(DATA)):
            fail("the damaged profile was set aside by a run that changed nothing")
    elif CASE == "save_fails":
        # A folder where the profile file should be: it cannot be read, nor set aside, nor replaced.
        os.makedirs(os.path.join(DATA, "SaveData.dat"))
        p = subprocess.run([GAME, "--headless", "--mobile", "--frames", "90", "--data-dir", DATA, "--input", OPEN],
                           stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=120)
        if p.returncode != 0:
            fail(f"exit code {p.returncode}\n{p.stderr}")
        said = p.stderr.count("Profile not saved")
        if said != 1:
            fail(f"the failed save was reported {said} times\n{p.stderr}")
    else:
        fail("unknown case")
    print(f"{CASE}: ok")


main()
