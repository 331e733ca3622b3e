#!/usr/bin/env python3
"""The game binary driven as a script or a player would: input files recorded and replayed,
UI elements listed and pressed, state hashes compared between runs.

  session_test.py GAME WORKDIR CASE      CASE: replay | press | list_ui | hashes | windowed
"""
import json
import os
import re
import shutil
import subprocess
import sys

GAME, WORK, CASE = sys.argv[1], sys.argv[2], sys.argv[3]
SEED = "3"


def weak_profile(folder):
    """A profile whose pistols barely scratch: the player standing still is overrun on day 1, so
    the end window comes at a fixed frame."""
    if os.path.exists(folder):
        return
    os.makedirs(folder)
    with open(os.path.join(folder, "preferences.json"), "w") as f:
        json.dump({"version": 1, "values": {"w0damage": {"f": 0.01}}}, f)


def run(*args, data="data", seed=SEED, expect=0):
    folder = os.path.join(WORK, data)
    weak_profile(folder)
    cmd = [GAME, "--headless", "--scene", "Level1", "--seed", str(seed), "--data-dir", folder, *map(str, args)]
    p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=300)
    if p.returncode != expect:
        sys.exit(f"$ {' '.join(cmd)}\nexit code {p.returncode}, expected {expect}\n{p.stdout}\n{p.stderr}")
    return [json.loads(line) for line in p.stdout.splitlines() if line.strip()], p.stderr


def write(name, lines):
    path = os.path.join(WORK, name)
    with open(path, "w") as f:
        f.write("".join(line + "\n" for line in lines))
    return path


def check(ok, message):
    if not ok:
        sys.exit(message)


def hashes(lines):
    return [l for l in lines if set(l) == {"frame", "stateHash"}]


def end_window(text="RESTART", script=None):
    """A frame by which the player has died and the end window is open, and the name of its
    button that shows `text`, found as a tool would: with --list-ui (playing `script` first, since
    the input steers the player and so moves the death)."""
    extra = ["--input", script] if script else []
    for frames in (600, 1200, 2400, 4800, 9600, 19200):
        shutil.rmtree(os.path.join(WORK, "probe"), ignore_errors=True)
        lines, _ = run("--frames", frames, "--list-ui", *extra, data="probe")
        for l in lines:
            if l.get("text") == text:
                return frames, l["name"]
    sys.exit(f"no pressable element shows {text!r} after {frames} frames: {lines}")


def analytics(data):
    path = os.path.join(WORK, data, "analytics.log")
    with open(path) as f:
        return [json.loads(l)["event"] for l in f if l.strip()]


def case_replay():
    # A session driven by hand-written input (pointer, buttons, keys, two fingers, a press),
    # recorded, then replayed from the recording alone: the same run, frame by frame.
    steering = [
        '{"frame": 0, "pointer": [640, 360]}',
        '{"frame": 30, "pointer": [900, 200]}',
        '{"frame": 31, "button": "left", "down": true}',
        '{"frame": 90, "pointer": [300.25, 650]}',
        '{"frame": 120, "button": "left", "down": false}',
        '{"frame": 121, "button": "right", "down": true}',
        '{"frame": 122, "button": "right", "down": false}',
        '{"frame": 200, "key": "Left Shift", "down": true}',
        '{"frame": 260, "key": "Left Shift", "down": false}',
        '{"frame": 300, "touch": 0, "at": [200, 500], "down": true}',
        '{"frame": 301, "touch": 1, "at": [1000, 500], "down": true}',
        '{"frame": 320, "touch": 0, "at": [260, 420]}',
        '{"frame": 340, "touch": 1, "down": false}',
        '{"frame": 350, "touch": 0, "down": false}',
        '{"frame": 360, "pointer": [640, 360]}',
    ]
    opened, restart = end_window(script=write("steering.jsonl", steering))
    script = write("session.jsonl", steering + [
        '{"frame": %d, "press": "%s"}' % (opened, restart),
        '{"frame": %d, "key": "Escape", "down": true}' % (opened + 100),
    ])
    recording = os.path.join(WORK, "recorded.jsonl")
    frames = opened + 200
    played, err = run("--frames", frames, "--hash-every", 50, "--input", script, "--record", recording, data="a")
    check("replay with: --input" in err, f"no replay hint after recording: {err}")
    replayed, _ = run("--frames", frames, "--hash-every", 50, "--input", recording, data="b")
    alone, _ = run("--frames", frames, "--hash-every", 50, data="c")
    check(len(hashes(played)) == frames // 50, f"expected {frames // 50} hash lines, got {len(hashes(played))}")
    for a, b in zip(played, replayed):
        check(a == b, f"the replay left the recorded run:\n  recorded {a}\n  replayed {b}")
    check(len(played) == len(replayed), "the replay printed a different number of lines")
    check(hashes(played) != hashes(alone), "the input changed nothing, so the test proves nothing")
    with open(recording) as f:
        text = f.read()
    check('"press"' not in text and '"button":"left","down":true' in text,
          f"a press is recorded as the pointer and the click it made:\n{text}")
    check("level_restart" in analytics("a") and "level_restart" in analytics("b"),
          "the pressed restart button did not restart the map")


def case_press():
    opened, restart = end_window()
    script = write("press.jsonl", ['{"frame": %d, "press": "%s"}' % (opened, restart)])
    lines, _ = run("--frames", opened + 100, "--input", script, "--list-ui", data="pressed")
    check("level_restart" in analytics("pressed"), f"pressing {restart} did not restart the map")
    check(all(l.get("name") != restart for l in lines), f"the end window is still open after the restart: {lines}")

    missing = write("missing.jsonl", ['{"frame": %d, "press": "NoSuchButton"}' % opened])
    lines, err = run("--frames", opened + 100, "--input", missing, "--list-ui", data="missed")
    check('press "NoSuchButton"' in err and "nothing clicked" in err, f"no log line for a missing element: {err}")
    check("level_restart" not in analytics("missed"), "a press of a missing element clicked something")
    check(any(l.get("name") == restart for l in lines), "the end window closed with no click")


def case_list_ui():
    opened, _ = end_window()
    for size, scale in (((1280, 720), 1.0), ((1920, 1080), 1.5)):
        lines, _ = run("--frames", opened, "--list-ui", "--width", size[0], "--height", size[1])
        elements, report = lines[:-1], lines[-1]
        check("frames" in report and "stateHash" in report, f"the run's line must come last: {report}")
        check(len(elements) >= 3, f"the end window's buttons are not listed: {elements}")
        for e in elements:
            check(list(e) == ["name", "text", "rect", "enabled"], f"fields: {list(e)}")
            x, y, w, h = e["rect"]
            check(isinstance(e["enabled"], bool) and all(isinstance(v, int) for v in e["rect"]), f"types: {e}")
            check(0 <= x and 0 <= y and w > 0 and h > 0 and x + w <= size[0] and y + h <= size[1],
                  f"{e['name']} is not inside the {size} screen: {e['rect']}")
        if scale == 1.0:
            base = {e["name"]: e["rect"] for e in elements}
        else:
            for e in elements:  # the layout follows the virtual screen
                want = [round(v * scale) for v in base[e["name"]]]
                check(all(abs(a - b) <= 2 for a, b in zip(e["rect"], want)), f"{e['name']}: {e['rect']} vs {want}")
    # The restart button sits in the lower half of the end window: with the origin at the top-left,
    # its centre is below the screen's middle.
    x, y, w, h = next(e["rect"] for e in elements if e["text"] == "RESTART")
    check(y + h / 2 > size[1] / 2, f"rects are not top-left based: RESTART at {[x, y, w, h]}")


def case_hashes():
    a, _ = run("--frames", 600, "--hash-every", 100, seed=9, data="s9a")
    b, _ = run("--frames", 600, "--hash-every", 100, seed=9, data="s9b")
    c, _ = run("--frames", 600, "--hash-every", 100, seed=10, data="s10")
    check([l["frame"] for l in hashes(a)] == [100, 200, 300, 400, 500, 600], f"hash lines: {hashes(a)}")
    check(a == b, f"the same seed gave different runs:\n{a}\n{b}")
    check(hashes(a)[-1] != hashes(c)[-1], f"seeds 9 and 10 ended in the same state: {hashes(a)[-1]}")
    check(a[-1]["stateHash"] == hashes(a)[-1]["stateHash"], "the run's line hashes another state than frame 600's")
    check(re.fullmatch(r"[0-9a-f]{16}", a[-1]["stateHash"]), f"stateHash: {a[-1]['stateHash']}")


def case_windowed():
    # A window driven by an input file steps exactly as the headless run of the same file: the
    # front end's feed, frame numbering and fixed steps agree with the headless ones.
    if not shutil.which("xvfb-run"):
        print("xvfb-run not found: skipped")
        sys.exit(77)
    script = write("window.jsonl", [
        '{"frame": 5, "pointer": [900, 200]}',
        '{"frame": 6, "button": "left", "down": true}',
        '{"frame": 150, "pointer": [200, 650]}',
        '{"frame": 200, "button": "left", "down": false}',
        '{"frame": 210, "key": "Space", "down": true}',
    ])
    shot = os.path.join(WORK, "window.png")
    cmd = ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", GAME, "--scene", "Level1", "--seed", SEED,
           "--data-dir", os.path.join(WORK, "window"), "--frames", "300", "--hash-every", "50",
           "--input", script, "--screenshot", shot, "--width", "1280", "--height", "720"]
    p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=300,
                       env={**os.environ, "LIBGL_ALWAYS_SOFTWARE": "1"})
    check(p.returncode == 0, f"$ {' '.join(cmd)}\nexit {p.returncode}\n{p.stdout}\n{p.stderr}")
    windowed = [json.loads(l) for l in p.stdout.splitlines() if l.strip()]
    headless, _ = run("--frames", 300, "--hash-every", 50, "--input", script, data="headless")
    check(len(windowed) == 6 and windowed == hashes(headless),
          f"the window and the headless run parted:\n  window   {windowed}\n  headless {hashes(headless)}")
    check(os.path.getsize(shot) > 10000, "no screenshot")


if __name__ == "__main__":
    shutil.rmtree(WORK, ignore_errors=True)
    os.makedirs(WORK)
    globals()["case_" + CASE]()
