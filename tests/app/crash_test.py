#!/usr/bin/env python3
"""The game's crash reports, end to end: a run that crashes leaves a report in its data folder and
ends by the signal; the next start names the report once; a fault inside the handler still ends
the process.

  crash_test.py GAME WORKDIR CASE

  told_once  SIGSEGV: the report names the signal, seed and scene; the next run tells of it, the
             one after does not
  abort      SIGABRT: the same report, the exit by SIGABRT
  nested     the handler faults while writing: the process still ends (status 128 + 11)
"""
import glob
import re
import os
import shutil
import signal
import subprocess
import sys

GAME, WORK, CASE = sys.argv[1], sys.argv[2], sys.argv[3]
DATA = os.path.join(WORK, "data")


def run(*args):
    return subprocess.run([GAME, "--headless", "--data-dir", DATA, *args], capture_output=True, text=True, timeout=120)


def fail(message, result=None):
    print("FAIL:", message)
    if result is not None:
        print("exit:", result.returncode, "\nstdout:", result.stdout, "\nstderr:", result.stderr)
    sys.exit(1)


def crash(kind, sig):
    r = run("--scene", "Level1", "--seed", "77", "--crash-test", kind)
    if r.returncode != -sig:
        fail(f"expected the run to end by signal {sig}", r)
    reports = glob.glob(os.path.join(DATA, "crash-*.txt"))
    if len(reports) != 1:
        fail(f"expected one report, found {reports}", r)
    text = open(reports[0]).read()
    for part in (f"crashed: {signal.Signals(sig).name}", "seed: 77\n", "scene: Level1\n", "backtrace:\n"):
        if part not in text:
            fail(f"the report lacks {part!r}:\n{text}")
    # The binary exports its symbols, so the backtrace names the game's functions.
    if not re.search(r"\(_ZN3app[^)]*\+0x", text):
        fail(f"the backtrace names no function of the game:\n{text}")
    if f"the report is {reports[0]}" not in r.stderr:
        fail("the crashing run did not say where its report is", r)
    return reports[0]


shutil.rmtree(WORK, ignore_errors=True)
os.makedirs(WORK)
if CASE == "told_once":
    report = crash("segv", signal.SIGSEGV)
    second = run("--frames", "1")
    line = f"the game crashed in an earlier run; the report is {report}"
    if second.returncode != 0 or line not in second.stderr:
        fail("the next start did not tell of the report", second)
    if line not in open(os.path.join(DATA, "deadrise.log")).read():
        fail("the log file lacks the line about the report")
    third = run("--frames", "1")
    if third.returncode != 0 or "crashed in an earlier run" in third.stderr:
        fail("the report was told again", third)
elif CASE == "abort":
    crash("abort", signal.SIGABRT)
elif CASE == "nested":
    r = run("--crash-test", "nested")
    if r.returncode != 128 + signal.SIGSEGV:
        fail("a fault inside the handler should end the process with status 139", r)
else:
    fail(f"unknown case {CASE}")
print("ok:", CASE)
