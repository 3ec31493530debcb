#!/usr/bin/env python3
"""Soak run: plays LEVELS headless offline autoplay levels with mistakes on a fresh data folder and watches the
game's resident size (VmRSS). It samples the size at every level line, prints it at every tenth of the run,
and ends with the slope per level after warm-up: a least-squares line through the samples of the levels after
the warm-up, which is the first tenth of the run (at least two passes through the rotation), where caches,
pools and the allocator's arenas fill.

usage: tools/soak.py GAME LEVELS [--mistakes P] [--seed N] [--data-dir DIR] [--samples FILE] [--max-slope KB]
Exit status 0 when the run ended cleanly (and, with --max-slope, the slope is within it), 1 otherwise,
2 on a bad command line.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

LEVEL_LINE = "[autoplay] level "
SUMMARY_LINE = "[autoplay] summary"
# Levels of the rotation's two passes: the least warm-up, whatever the length of the run.
MIN_WARMUP_LEVELS = 24


def resident_kb(pid):
    """VmRSS of the process in KB, or None once it is gone."""
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def warmup_levels(levels):
    return min(levels - 2, max(MIN_WARMUP_LEVELS, levels // 10))


def slope(points):
    """Least-squares slope of (x, y) points; 0 with fewer than two distinct x."""
    n = len(points)
    if n < 2:
        return 0.0
    mx = sum(x for x, _ in points) / n
    my = sum(y for _, y in points) / n
    sxx = sum((x - mx) ** 2 for x, _ in points)
    if sxx == 0:
        return 0.0
    return sum((x - mx) * (y - my) for x, y in points) / sxx


def mb(kb):
    return f"{kb / 1024:.1f} MB"


def main():
    ap = argparse.ArgumentParser(description="Soak run: resident size over many autoplay levels.")
    ap.add_argument("game")
    ap.add_argument("levels", type=int)
    ap.add_argument("--mistakes", type=float, default=0.5, help="bot.mistakes (default 0.5)")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--data-dir", help="fresh data folder to use (default: a temporary one, removed after)")
    ap.add_argument("--samples", help="also write every level's resident size to this file (level KB per line)")
    ap.add_argument("--max-slope", type=float, help="fail when the slope after warm-up is above this, KB a level")
    args = ap.parse_args()
    if args.levels < 10:
        ap.error("LEVELS must be 10 or more (a tenth of the run is one report)")
    if not 0 <= args.mistakes <= 1:
        ap.error("--mistakes must be between 0 and 1")

    temp = None
    if args.data_dir:
        if os.path.exists(args.data_dir) and os.listdir(args.data_dir):
            ap.error(f"--data-dir {args.data_dir} is not empty; a soak starts from a fresh data folder")
        data_dir = args.data_dir
        os.makedirs(data_dir, exist_ok=True)
    else:
        temp = data_dir = tempfile.mkdtemp(prefix="airside-soak-")

    cmd = [args.game, "--headless", "--offline", "--quiet", "--autoplay", str(args.levels), "--seed", str(args.seed),
           "--set", f"bot.mistakes={args.mistakes}", "--data-dir", data_dir]
    print("soak: " + " ".join(cmd), flush=True)
    warmup = warmup_levels(args.levels)
    tenth = max(1, args.levels // 10)
    samples = []  # (level, VmRSS KB)
    stderr_tail = []
    summary = None
    started = time.monotonic()
    proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, errors="replace")

    def read_err():
        for line in proc.stderr:
            stderr_tail.append(line.rstrip())
            del stderr_tail[:-8]

    err_thread = threading.Thread(target=read_err, daemon=True)
    err_thread.start()
    stdout_tail = []
    for line in proc.stdout:
        line = line.rstrip()
        stdout_tail.append(line)
        del stdout_tail[:-6]
        if line.startswith(LEVEL_LINE):
            rss = resident_kb(proc.pid)
            if rss is None:
                continue
            samples.append((len(samples) + 1, rss))
            n = len(samples)
            if n % tenth == 0 or n == 1:
                print(f"soak: level {n:>5}/{args.levels} | resident {mb(rss)} ({rss} KB) | "
                      f"{time.monotonic() - started:.0f} s", flush=True)
        elif line.startswith(SUMMARY_LINE):
            summary = line
    status = proc.wait()
    err_thread.join(timeout=5)
    if temp:
        shutil.rmtree(temp, ignore_errors=True)

    if args.samples:
        with open(args.samples, "w") as f:
            f.writelines(f"{level} {rss}\n" for level, rss in samples)
    failed = False
    if summary:
        print(summary)
    if status != 0 or len(samples) < args.levels:
        failed = True
        print(f"soak: FAILED: the game exited with status {status} after {len(samples)} of {args.levels} levels")
        for line in stdout_tail + stderr_tail:
            print("  " + line)
    if len(samples) >= warmup + 2:
        after = [p for p in samples if p[0] > warmup]
        peak = max(r for _, r in samples)
        s_after = slope(after)
        print(f"soak: {len(samples)} levels in {time.monotonic() - started:.0f} s | start {mb(samples[0][1])} | "
              f"end {mb(samples[-1][1])} | peak {mb(peak)}")
        print(f"soak: warm-up: the first {warmup} levels; resident at its end {mb(samples[warmup - 1][1])}")
        print(f"soak: slope after warm-up {s_after:.3f} KB a level (levels {warmup + 1}..{len(samples)}); "
              f"over the whole run {slope(samples):.3f} KB a level")
        if args.max_slope is not None and s_after > args.max_slope:
            failed = True
            print(f"soak: FAILED: slope after warm-up {s_after:.3f} KB a level is above {args.max_slope}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
