#!/usr/bin/env python3
"""Kill harness: plays headless autoplay, kills it with SIGKILL at a random moment, restarts on the same data
folder, and checks after every kill that the player record parses, that its level never went backwards and
that the game set nothing aside. Half the kills land at any moment from the start (loading, the first save),
the other half some time after the first finished level, so each restart must also reach a level end: one
that does not within the hang limit counts as a hang, and so does a game that stops itself as stuck
(status 3: the autoplay's watchdog, set to half the hang limit, found no progress). A hang is shown with the
watchdog's dump of the flow; a game that stops answering altogether gets SIGABRT, and its crash report (the
frame thread's backtrace, the last log lines) is printed instead. A game that crashes by itself counts as a
start failure and its crash report is printed too.

usage: tools/kill_test.py GAME ROUNDS [--data-dir DIR] [--seed N] [--max-wait S] [--hang-seconds S]
Exit status 0 when every round was clean, 1 otherwise, 2 on a bad command line.
"""
import argparse
import json
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

RECORD = "playerData.json"
# Files::MoveAside names a file "<name>.<tag>-YYYYMMDD-HHMMSS", with "-2", "-3"... when taken.
SET_ASIDE = re.compile(r"\.[A-Za-z]+-\d{8}-\d{6}(-\d+)?$")
LEVEL_LINE = "[autoplay] level "
WATCHDOG_LINE = "[autoplay] watchdog: "
CRASH_FOLDER = "crash"


class Run:
    """One launch of the game; its stdout is read on a thread so that the harness can wait on lines."""

    def __init__(self, cmd):
        self.proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                     errors="replace")
        self.level_lines = 0
        self.first_level_at = None
        self.stderr_tail = []
        self.stdout_tail = []
        self.watchdog = []  # the game's dump of the flow when it stopped itself as stuck
        self.lock = threading.Lock()
        self.threads = [threading.Thread(target=self._read_out, daemon=True),
                        threading.Thread(target=self._read_err, daemon=True)]
        for t in self.threads:
            t.start()

    def _read_out(self):
        for line in self.proc.stdout:
            with self.lock:
                self.stdout_tail = (self.stdout_tail + [line.rstrip()])[-6:]
                if line.startswith(WATCHDOG_LINE):
                    self.watchdog.append(line.rstrip())
            if line.startswith(LEVEL_LINE):
                with self.lock:
                    self.level_lines += 1
                    if self.first_level_at is None:
                        self.first_level_at = time.monotonic()

    def _read_err(self):
        for line in self.proc.stderr:
            with self.lock:
                self.stderr_tail = (self.stderr_tail + [line.rstrip()])[-8:]

    def finish(self):
        self.proc.wait()
        for t in self.threads:
            t.join(timeout=5)


def read_level(data_dir):
    """(level, None) from the record, (None, why) when it cannot be read, (0, None) before the first save."""
    path = os.path.join(data_dir, RECORD)
    if not os.path.exists(path):
        return 0, None
    try:
        with open(path, "rb") as f:
            record = json.loads(f.read().decode("utf-8"))
    except (OSError, ValueError) as e:
        return None, str(e)
    level = record.get("level") if isinstance(record, dict) else None
    if not isinstance(level, int) or isinstance(level, bool) or level < 1:
        return None, "no level of 1 or more in the record"
    return level, None


def take_crash_reports(data_dir):
    """The lines of every crash report in the data folder, which are then removed (the next round starts clean)."""
    folder = os.path.join(data_dir, CRASH_FOLDER)
    lines = []
    for name in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
        path = os.path.join(folder, name)
        with open(path, "r", errors="replace") as f:
            lines += ["crash report " + name + ":"] + ["  " + l.rstrip() for l in f]
        os.remove(path)
    return lines


def set_aside(data_dir):
    found = []
    for root, _, files in os.walk(data_dir):
        found += [os.path.join(root, f) for f in files if SET_ASIDE.search(f)]
    return sorted(found)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("game")
    ap.add_argument("rounds", type=int)
    ap.add_argument("--data-dir", help="kept after the run (default: a temporary folder, removed when clean)")
    ap.add_argument("--seed", type=int, default=None, help="seed of the kill moments and of the games")
    ap.add_argument("--max-wait", type=float, default=3.0, help="longest wait before a kill, in seconds")
    ap.add_argument("--hang-seconds", type=float, default=60.0, help="a restart with no level end by then hangs")
    args = ap.parse_args()
    if args.rounds < 1 or args.max_wait <= 0 or args.hang_seconds <= 0:
        print("kill-test: ROUNDS must be 1 or more and the times above 0", file=sys.stderr)
        return 2
    if not os.access(args.game, os.X_OK):
        print("kill-test: no game at " + args.game, file=sys.stderr)
        return 2
    seed = args.seed if args.seed is not None else random.SystemRandom().randrange(1 << 30)
    rng = random.Random(seed)
    data_dir = args.data_dir or tempfile.mkdtemp(prefix="airside-kill-")
    os.makedirs(data_dir, exist_ok=True)
    print("kill-test: %d rounds, data folder %s, seed %d" % (args.rounds, data_dir, seed), flush=True)

    counts = {"losses": 0, "unparsable": 0, "start failures": 0, "hangs": 0, "set aside": 0}
    best = 0
    started = time.monotonic()
    for n in range(1, args.rounds + 1):
        # The game's own watchdog speaks first, with its dump, well inside the harness's hang limit.
        cmd = [args.game, "--headless", "--offline", "--quiet", "--autoplay", "1000000",
               "--data-dir", data_dir, "--seed", str(rng.randrange(1, 1 << 30)), "--set", "bot.mistakes=0.3",
               "--set", "autoplay.watchdog_seconds=%g" % (args.hang_seconds / 2)]
        run = Run(cmd)
        launched = time.monotonic()
        after_level = rng.random() < 0.5
        wait = rng.uniform(0.0, args.max_wait)
        problem = None
        if after_level:
            while run.first_level_at is None and run.proc.poll() is None:
                if time.monotonic() - launched > args.hang_seconds:
                    counts["hangs"] += 1
                    problem = "hang: no level end %.0f s after the start" % args.hang_seconds
                    break
                time.sleep(0.02)
            deadline = (run.first_level_at or time.monotonic()) + wait
        else:
            deadline = launched + wait
        while problem is None and run.proc.poll() is None and time.monotonic() < deadline:
            time.sleep(0.005)
        if run.proc.poll() is not None and problem is None:
            if run.proc.returncode == 3:  # the autoplay's watchdog: no progress
                counts["hangs"] += 1
                problem = "hang: the autoplay stopped itself as stuck (status 3)"
            else:
                counts["start failures"] += 1
                problem = "the game ended by itself with status %d before the kill" % run.proc.returncode
        elif problem is not None and run.proc.poll() is None:
            # Not even the watchdog spoke: the frame thread is blocked. Its crash report shows where.
            run.proc.send_signal(signal.SIGABRT)
            try:
                run.proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                run.proc.send_signal(signal.SIGKILL)
        else:
            run.proc.send_signal(signal.SIGKILL)
        run.finish()
        reports = take_crash_reports(data_dir)

        level, why = read_level(data_dir)
        if why is not None:
            counts["unparsable"] += 1
            problem = problem or "record does not parse: " + why
        elif level < best:
            counts["losses"] += 1
            problem = problem or "level went back from %d to %d" % (best, level)
        else:
            best = level
        aside = set_aside(data_dir)
        if aside:
            counts["set aside"] += 1
            problem = problem or "set aside: " + ", ".join(os.path.basename(a) for a in aside)
            for a in aside:  # counted once; the next round starts clean again
                os.remove(a)
        if reports and problem is None:
            counts["start failures"] += 1
            problem = "a crash report was written"
        if problem:
            print("kill-test: round %d: %s" % (n, problem), flush=True)
            shown = run.watchdog + reports + [l for l in run.stdout_tail if l not in run.watchdog] + run.stderr_tail
            for line in shown:
                print("kill-test:   | " + line, flush=True)
        if n % 10 == 0 or n == args.rounds:
            print("kill-test: %d/%d rounds, level %d, %.0f s" % (n, args.rounds, best, time.monotonic() - started),
                  flush=True)

    clean = all(v == 0 for v in counts.values())
    print("kill-test: rounds %d | losses %d | unparsable %d | start failures %d | hangs %d | set aside %d | "
          "level %d | %.0f s" % (args.rounds, counts["losses"], counts["unparsable"], counts["start failures"],
                                  counts["hangs"], counts["set aside"], best, time.monotonic() - started))
    if clean and not args.data_dir:
        shutil.rmtree(data_dir, ignore_errors=True)
    elif not clean:
        print("kill-test: data folder kept: " + data_dir)
    return 0 if clean else 1


if __name__ == "__main__":
    sys.exit(main())
