#!/usr/bin/env python3
"""Runs a command and checks its exit code and what it printed (stdout and stderr together).

  expect.py [--code N | --code nonzero] [--match REGEX ...] [--no-match REGEX ...] -- COMMAND ...
"""
import argparse
import re
import subprocess
import sys


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--code", default="0")
    ap.add_argument("--match", action="append", default=[])
    ap.add_argument("--no-match", action="append", default=[])
    ap.add_argument("command", nargs=argparse.REMAINDER)
    a = ap.parse_args()
    cmd = a.command[1:] if a.command and a.command[0] == "--" else a.command
    p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=300)
    out = p.stdout
    faults = []
    if a.code == "nonzero":
        if p.returncode == 0:
            faults.append("exit code 0, expected a failure")
    elif p.returncode != int(a.code):
        faults.append(f"exit code {p.returncode}, expected {a.code}")
    for m in a.match:
        if not re.search(m, out, re.M):
            faults.append(f"output lacks /{m}/")
    for m in a.no_match:
        if re.search(m, out, re.M):
            faults.append(f"output has /{m}/")
    if faults:
        print("$ " + " ".join(cmd))
        print(out)
        print("\n".join(faults))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
