#!/usr/bin/env python3
"""tools/soak.py against stand-in games: one that holds on to a fixed amount per level must show that slope,
one that stays flat must show none, and one that stops early or stuck must fail the soak."""
import os
import re
import subprocess
import sys
import tempfile

SOAK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "soak.py")

# Plays "levels" by printing autoplay lines; keeps GROW_KB more memory alive after each one; may stop early.
FAKE_GAME = r'''
import os, sys, time
args = sys.argv[1:]
levels = int(args[args.index("--autoplay") + 1])
assert "--headless" in args and "--offline" in args and "bot.mistakes=0.5" in args
assert os.path.isdir(args[args.index("--data-dir") + 1])
grow = int(os.environ["GROW_KB"]) * 1024
stop_after = int(os.environ.get("STOP_AFTER", levels))
kept = []
for i in range(1, levels + 1):
    if i > stop_after:
        print("[autoplay] no progress for 120.0 s in phase 1", flush=True)
        sys.exit(3)
    block = bytearray(grow)
    for j in range(0, grow, 4096):
        block[j] = 1  # touched, so resident
    kept.append(block)
    print(f"[autoplay] level {i} | FakeGame | win | coins +1 (total {i}) | 1.0 s", flush=True)
    time.sleep(0.005)
print(f"[autoplay] summary | levels {levels} | errors 0", flush=True)
'''


def run_soak(game, levels, env_extra, *flags):
    env = dict(os.environ, **env_extra)
    r = subprocess.run([sys.executable, SOAK, game, str(levels), *flags], capture_output=True, text=True, env=env,
                       timeout=120)
    return r.returncode, r.stdout


def slope_of(out):
    m = re.search(r"slope after warm-up (-?[0-9.]+) KB a level", out)
    assert m, out
    return float(m.group(1))


def main():
    failures = []

    def check(cond, what, out):
        if not cond:
            failures.append(what + "\n" + out)

    with tempfile.TemporaryDirectory() as tmp:
        game = os.path.join(tmp, "fake_game")
        with open(game, "w") as f:
            f.write("#!" + sys.executable + "\n" + FAKE_GAME)
        os.chmod(game, 0o755)

        status, out = run_soak(game, 60, {"GROW_KB": "256"})
        check(status == 0, "a growing game that finishes is a finished soak", out)
        check(200 <= slope_of(out) <= 320, "256 KB kept a level shows as a slope of about 256 KB", out)
        check(len(re.findall(r"^soak: level +\d+/60 \| resident", out, re.M)) == 11,
              "the resident size is shown at the first level and every tenth", out)
        check("warm-up: the first 24 levels" in out, "the warm-up is two passes of the rotation here", out)

        status, out = run_soak(game, 60, {"GROW_KB": "0"}, "--max-slope", "20")
        check(status == 0 and abs(slope_of(out)) < 20, "a flat game shows no slope and passes --max-slope", out)

        status, out = run_soak(game, 60, {"GROW_KB": "256"}, "--max-slope", "20")
        check(status == 1 and "FAILED: slope after warm-up" in out, "a slope above --max-slope fails", out)

        status, out = run_soak(game, 60, {"GROW_KB": "0", "STOP_AFTER": "30"})
        check(status == 1 and "exited with status 3 after 30 of 60 levels" in out and "no progress" in out,
              "a stuck game fails the soak and shows its last lines", out)

        status, out = run_soak(game, 5, {"GROW_KB": "0"})
        check(status == 2, "fewer than ten levels is a bad command line", out)

    for f in failures:
        print("FAILED: " + f)
    print(f"soak_test: {len(failures)} failure(s)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
