#!/usr/bin/env python3
"""`deadrise simulate` as a designer or a batch system runs it: a small study's table, files and
chart; the same figures whatever --jobs; a profile of the player's used as a copy; four shards merged into the whole; a worker killed
mid-run; and bad input refused with code 2.

  simulate_test.py GAME WORKDIR CASE [MINUTES]
    CASE: outputs | jobs | profile | shards | crash | bad_input
    MINUTES: the game minutes a run of the small study may last (2 unless given; the crash case's
    long runs last three times that)
"""
import csv
import json
import os
import shutil
import signal
import subprocess
import sys
import time

GAME, WORK, CASE = sys.argv[1], sys.argv[2], sys.argv[3]
MINUTES = float(sys.argv[4]) if len(sys.argv) > 4 else 2.0
# A small study: two maps, two guns, a few runs of at most MINUTES game minutes.
SMALL = ["--runs", "3", "--maps", "1,3", "--guns", "1,4", "--max-minutes", f"{MINUTES:g}", "--seed", "7"]
HEAD = ["gun", "skin", "runs", "failed", "days mean", "p10", "p50", "p90", "kills", "coins", "gems", "xp",
        "min to death", "alive at end", "day 5"]


def simulate(*args, expect=0):
    cmd = [GAME, "simulate", *map(str, args)]
    p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=600)
    if p.returncode != expect:
        sys.exit(f"$ {' '.join(cmd)}\nexit code {p.returncode}, expected {expect}\n{p.stdout}\n{p.stderr}")
    return p


def path(name):
    return os.path.join(WORK, name)


def check(ok, message):
    if not ok:
        sys.exit(message)


def case_outputs():
    p = simulate(*SMALL, "--jobs", "3", "--json", path("s.json"), "--csv", path("s.csv"), "--chart", path("s.png"))
    lines = p.stdout.splitlines()
    heads = [l.split("  ") for l in lines if l.startswith("gun ")]
    heads = [[c.strip() for c in h if c.strip()] for h in heads]
    check(heads == [HEAD, HEAD], f"a table per map with the columns {HEAD}:\n{p.stdout}")
    rows = [l for l in lines if l.startswith(("Pistols ", "Sniper "))]
    check(len(rows) == 4, f"a row per map and gun:\n{p.stdout}")
    check(p.stdout.count("Cards that go with long runs") == 2, p.stdout)
    check("profile fresh, policy kite, cards prefer" in lines[0], lines[0])

    study = json.load(open(path("s.json")))
    check(set(study) == {"study", "runs", "groups"}, study.keys())
    runs = study["runs"]
    check([r["index"] for r in runs] == list(range(12)), "every run kept, in run order")
    keys = {"index", "map", "gun", "skin", "number", "seed", "days", "kills", "coins", "gems", "xp", "minutes",
            "died", "cards"}
    for r in runs:
        check(set(r) == keys, f"a run record's fields: {sorted(r)}")
        check(r["days"] >= 1 and r["minutes"] <= MINUTES and all(1 <= c <= 25 for c in r["cards"]), r)
    check(len({r["seed"] for r in runs}) == 12, "each run has a seed of its own")
    check([(g["map"], g["gun"]) for g in study["groups"]] == [(1, 1), (1, 4), (3, 1), (3, 4)], study["groups"])
    g = study["groups"][0]
    check(g["runs"] == 3 and g["daysP10"] <= g["daysP50"] <= g["daysP90"] and "day5" in g["bossReached"], g)

    rows = list(csv.reader(open(path("s.csv"))))
    check(rows[0][:16] == ["map"] + HEAD and rows[0][-1] == "card 3 days without", rows[0])
    check(len(rows) == 5 and all(len(r) == len(rows[0]) for r in rows), "a CSV row per map and gun")

    with open(path("s.png"), "rb") as f:
        check(f.read(8) == b"\x89PNG\r\n\x1a\n", "the chart is a PNG")


def case_jobs():
    simulate(*SMALL, "--jobs", "1", "--json", path("j1.json"))
    simulate(*SMALL, "--jobs", "3", "--json", path("j3.json"))
    check(open(path("j1.json")).read() == open(path("j3.json")).read(), "--jobs 1 and --jobs 3 give the same study")


def case_shards():
    whole = simulate(*SMALL, "--json", path("whole.json"))
    parts = []
    for k in range(1, 5):
        parts.append(path(f"part{k}.json"))
        simulate(*SMALL, "--shard", f"{k}/4", "--json", parts[-1])
        shard = json.load(open(parts[-1]))
        check(all(r["index"] % 4 == k - 1 for r in shard["runs"]), f"shard {k}/4 holds its runs alone")
    merged = simulate("--merge", *reversed(parts), "--json", path("merged.json"))
    check(merged.stdout == whole.stdout, f"the merge prints the whole study's table:\n{merged.stdout}\n{whole.stdout}")
    check(open(path("merged.json")).read() == open(path("whole.json")).read(), "and writes the same file")
    # A shard given twice is refused; a missing one is said.
    twice = simulate("--merge", parts[0], parts[0], expect=2)
    check("is in more than one file" in twice.stderr, twice.stderr)
    short = simulate("--merge", *parts[:3])
    check("9 of the study's 12 runs" in short.stderr, short.stderr)
    other = path("other.json")
    simulate(*SMALL[:-1], "8", "--shard", "4/4", "--json", other)
    mixed = simulate("--merge", parts[0], other, expect=2)
    check("is a different study" in mixed.stderr, mixed.stderr)


def case_profile():
    # A profile of the player's own is copied into each run's folder: it takes effect (its pistols
    # barely scratch, so nothing dies) and the original is left as it was. Without --profile the
    # player's data folder is never made or touched.
    mine = path("mine")
    os.makedirs(mine)
    record = '{"version": 1, "values": {"w0damage": {"f": 0.01}}}'
    with open(os.path.join(mine, "preferences.json"), "w") as f:
        f.write(record)
    home = path("home")
    os.makedirs(home)
    env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_")}
    env["HOME"] = home
    cmd = [GAME, "simulate", "--runs", "2", "--maps", "1", "--guns", "1", "--max-minutes", "1", "--json",
           path("p.json")]
    p = subprocess.run(cmd + ["--profile", mine], env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                       text=True, timeout=300)
    check(p.returncode == 0, p.stderr)
    check(all(r["kills"] == 0 for r in json.load(open(path("p.json")))["runs"]), "the copied profile played")
    check(os.listdir(mine) == ["preferences.json"] and open(os.path.join(mine, "preferences.json")).read() == record,
          f"the original profile is unchanged: {os.listdir(mine)}")
    p = subprocess.run(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=300)
    check(p.returncode == 0, p.stderr)
    check(all(r["kills"] > 0 for r in json.load(open(path("p.json")))["runs"]), "a fresh profile fights")
    found = [os.path.join(d, f) for d, _, fs in os.walk(home) for f in fs]
    check(not found, f"nothing written under HOME: {found}")


def children(pid):
    try:
        with open(f"/proc/{pid}/task/{pid}/children") as f:
            return [int(c) for c in f.read().split()]
    except OSError:
        return []


def case_crash():
    # Long runs (a maxed profile lives for minutes), two at a time: the first worker is killed
    # as a crash would end it; the others finish and the crash is reported for a replay.
    long_minutes = f"{3 * MINUTES:g}"
    cmd = [GAME, "simulate", "--runs", "3", "--maps", "1", "--guns", "4", "--profile", "maxed", "--max-minutes",
           long_minutes, "--jobs", "2", "--json", path("crash.json")]
    p = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    victim = None
    for _ in range(400):
        kids = children(p.pid)
        if kids:
            time.sleep(0.3)
            try:
                os.kill(kids[0], signal.SIGSEGV)
                victim = kids[0]
                break
            except ProcessLookupError:  # it finished first: try the next one
                pass
        time.sleep(0.05)
    out, err = p.communicate(timeout=600)
    check(victim is not None, "no worker process seen")
    check(p.returncode == 1, f"a failed run makes the exit code 1, not {p.returncode}\n{err}")
    study = json.load(open(path("crash.json")))
    failed = [r for r in study["runs"] if "failure" in r]
    check(len(failed) == 1 and len(study["runs"]) == 3, study["runs"])
    f = failed[0]
    check("signal 11" in f["failure"], f)
    check(f"run {f['index']} (map 1, gun 4, skin 1, seed {f['seed']}) failed" in err, err)
    check(f"--run-index {f['index']}" in err, err)
    check(study["groups"][0]["failed"] == 1, study["groups"][0])
    # The reported run replays on its own.
    replay = simulate("--runs", "3", "--maps", "1", "--guns", "4", "--profile", "maxed", "--max-minutes",
                      long_minutes, "--run-index", f["index"])
    check(json.loads(replay.stdout)["seed"] == f["seed"], replay.stdout)


def case_bad_input():
    missing = path("no-such-profile")
    unreadable = path("locked")
    os.makedirs(unreadable, exist_ok=True)
    os.chmod(unreadable, 0)
    # One row per case: the arguments and what the message must say.
    cases = [
        (["--runs", "0"], '--runs needs a whole number of runs, 1 or more (not "0")'),
        (["--runs", "x"], '(not "x")'),
        (["--maps", "4"], 'unknown map "4"'),
        (["--maps", "1,0"], 'unknown map "0"'),
        (["--guns", "7"], 'unknown gun "7"'),
        (["--guns", "1..9"], 'unknown gun "1..9"'),
        (["--skins", "12"], 'unknown skin "12"'),
        (["--policy", "dance"], 'unknown policy "dance"'),
        (["--cards", "best"], 'unknown card policy "best"'),
        (["--profile", missing], f'unreadable profile "{missing}"'),
        (["--shard", "5/4"], 'bad shard "5/4"'),
        (["--shard", "0/4"], 'bad shard "0/4"'),
        (["--shard", "2"], 'bad shard "2"'),
        (["--max-minutes", "0"], '--max-minutes needs game minutes above 0'),
        (["--jobs", "0"], '(not "0")'),
        (["--merge", missing], f'cannot read the study "{missing}"'),
        (["--run-index", "99", "--runs", "1"], '--run-index needs a run of this study, 0 to 17 (not "99")'),
    ]
    if os.geteuid() != 0:  # root reads any folder
        cases.append((["--profile", unreadable], f'unreadable profile "{unreadable}"'))
    faults = []
    for args, message in cases:
        p = subprocess.run([GAME, "simulate", *args], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                           timeout=60)
        if p.returncode != 2 or message not in p.stderr or p.stdout:
            faults.append(f"{args}: exit {p.returncode}, stderr {p.stderr!r}, expected 2 and {message!r}")
    os.chmod(unreadable, 0o700)
    check(not faults, "\n".join(faults))


shutil.rmtree(WORK, ignore_errors=True)
os.makedirs(WORK)
{"outputs": case_outputs, "jobs": case_jobs, "profile": case_profile, "shards": case_shards, "crash": case_crash,
 "bad_input": case_bad_input}[CASE]()
