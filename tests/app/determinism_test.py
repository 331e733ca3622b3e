#!/usr/bin/env python3
"""The same seed, map, profile and input give the same state at every frame: two autopilot runs
of a map, a recorded run against its replay, and a window against the headless run.

  determinism_test.py GAME WORKDIR FRAMES CASE      CASE: twice:MAP | replay:MAP | windowed:MAP

Each run starts from a fresh profile in its own data folder and prints its state hash every
frame; a failure names the first frame where the two runs part.
"""
import json
import os
import shutil
import subprocess
import sys

GAME, WORK, FRAMES, CASE = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
SEED = "11"
# A small window draws fast under a software renderer; the headless runs it is compared with
# use the same virtual screen, since the autopilot sees and clicks in screen space.
SMALL = ["--width", "640", "--height", "360"]


def play(scene, data, *args, window=False):
    """Runs the game, returns its frame hashes (in frame order) and its run line (headless)."""
    cmd = [GAME, "--scene", scene, "--seed", SEED, "--frames", str(FRAMES), "--hash-every", "1",
           "--data-dir", os.path.join(WORK, data), *args]
    env = dict(os.environ)
    if window:
        cmd = ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", *cmd]
        env["LIBGL_ALWAYS_SOFTWARE"] = "1"
    else:
        cmd.insert(1, "--headless")
    p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, env=env, timeout=600)
    if p.returncode != 0:
        sys.exit(f"$ {' '.join(cmd)}\nexit code {p.returncode}\n{p.stderr[-2000:]}")
    lines = [json.loads(l) for l in p.stdout.splitlines() if l.strip()]
    frames = [l for l in lines if set(l) == {"frame", "stateHash"}]
    report = next((l for l in lines if "frames" in l), None)
    if [l["frame"] for l in frames] != list(range(1, FRAMES + 1)):
        sys.exit(f"$ {' '.join(cmd)}\nexpected a hash line for each of frames 1..{FRAMES}, got {len(frames)}")
    return [l["stateHash"] for l in frames], report, p.stderr


def same(what, a, b):
    """The two hash lists agree at every frame, or the first frame where they part is named."""
    for i, (x, y) in enumerate(zip(a, b)):
        if x != y:
            sys.exit(f"{what}: the runs part at frame {i + 1} ({x} against {y}) of {len(a)}")
    if len(a) != len(b):
        sys.exit(f"{what}: {len(a)} against {len(b)} frames")


def case_twice(scene):
    # The horde is kept playing all along: the player cannot die, so the whole run is a fight.
    a, ra, _ = play(scene, "a", "--autopilot", "--testing-invulnerable")
    b, rb, _ = play(scene, "b", "--autopilot", "--testing-invulnerable")
    same(f"{scene}, two runs", a, b)
    if ra != rb:
        sys.exit(f"{scene}: the run lines differ:\n  {ra}\n  {rb}")
    if ra["kills"] == 0 or ra.get("invulnerable") is not True:
        sys.exit(f"{scene}: the autopilot did not fight, so the test proves little: {ra}")
    print(f"{scene}: {FRAMES} frames alike, day {ra['day']}, {ra['kills']} kills, {ra['enemiesSpawned']} spawned")


def case_replay(scene):
    # The autopilot's run recorded, then replayed from the recording alone with no autopilot: the
    # replay's profile starts as the recording's did (fresh), so it is the same run.
    recording = os.path.join(WORK, "session.jsonl")
    played, rp, err = play(scene, "recorded", "--autopilot", "--record", recording)
    if "replay with: --input" not in err:
        sys.exit(f"no replay line after recording: {err[-500:]}")
    replayed, rr, _ = play(scene, "replayed", "--input", recording)
    alone, _, _ = play(scene, "alone")
    same(f"{scene}, recorded against replayed", played, replayed)
    if rp != rr:
        sys.exit(f"{scene}: the replay ended elsewhere:\n  recorded {rp}\n  replayed {rr}")
    if alone[-1] == played[-1]:
        sys.exit(f"{scene}: a run with no input ends alike, so the test proves nothing")
    print(f"{scene}: the replay of {FRAMES} frames matches; {rp['kills']} kills, {rp['cardsTaken']} cards")


def case_windowed(scene):
    if not shutil.which("xvfb-run"):
        print("xvfb-run not found: skipped")
        sys.exit(77)
    # A screenshot run steps fixed frames as fast as it draws (a plain autopilot window is held
    # to real time); the picture itself is not looked at here.
    shot = os.path.join(WORK, "window.png")
    windowed, _, _ = play(scene, "window", "--autopilot", "--screenshot", shot, *SMALL, window=True)
    headless, report, _ = play(scene, "headless", "--autopilot", *SMALL)
    same(f"{scene}, window against headless", windowed, headless)
    if report["kills"] == 0:
        sys.exit(f"{scene}: the autopilot did not fight, so the test proves little: {report}")
    print(f"{scene}: the window and the headless run agree over {FRAMES} frames")


if __name__ == "__main__":
    shutil.rmtree(WORK, ignore_errors=True)
    os.makedirs(WORK)
    kind, scene = CASE.split(":")
    globals()["case_" + kind](scene)
