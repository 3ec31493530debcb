#!/usr/bin/env python3
"""Names the places that allocate, from a benchmark run with AIRSIDE_ALLOC_TRACE set.

  AIRSIDE_ALLOC_TRACE=1 build/bench/bench_minigames --benchmark_filter=AirControl 2>trace.txt >/dev/null
  tools/alloc_sites.py build/bench/bench_minigames trace.txt [--depth 3] [--most 10]

Each allocation made while a benchmark counts (bench::TraceAllocations) leaves its call stack on stderr; this
groups the stacks by the first frames outside the standard library, most frequent first.
"""
import argparse
import collections
import re
import subprocess
import sys

# Frames in these headers are the standard library's own: the place to show is the caller.
LIBRARY_FILES = ('new_allocator.h', 'allocator.h', 'alloc_traits.h', 'stl_', 'vector.tcc', 'hashtable',
                 'basic_string', 'std_function.h', 'unordered_map.h', 'unique_ptr.h', 'shared_ptr', 'move.h',
                 'invoke.h', 'char_traits', 'new_op')


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('binary')
    parser.add_argument('trace')
    parser.add_argument('--depth', type=int, default=3, help='frames shown per place')
    parser.add_argument('--most', type=int, default=10, help='places shown')
    args = parser.parse_args()

    stacks, addresses = [], set()
    with open(args.trace, errors='replace') as f:
        for block in f.read().split('--\n'):
            frames = []
            for line in block.splitlines():
                m = re.search(r'\((\w*)\+(0x[0-9a-f]+)\)', line)
                if not m or args.binary.split('/')[-1] not in line:
                    continue
                if m.group(1):  # a named export: operator new itself
                    continue
                address = hex(int(m.group(2), 16) - 1)  # the call, not the return address
                frames.append(address)
                addresses.add(address)
            if frames:
                stacks.append(frames)
    if not stacks:
        print('no allocation stacks in', args.trace, '(was AIRSIDE_ALLOC_TRACE set?)')
        return 1

    names = {}
    out = subprocess.run(['addr2line', '-f', '-C', '-i', '-a', '-e', args.binary] + sorted(addresses),
                         capture_output=True, text=True, check=True).stdout.splitlines()
    current = None
    for line in out:
        if re.fullmatch(r'0x[0-9a-f]+', line):
            current = hex(int(line, 16))
            names[current] = []
        elif current is not None:
            names[current].append(line)

    places = collections.Counter()
    for frames in stacks:
        shown = []
        for address in frames:
            lines = names.get(address, [address, '?'])
            for i in range(0, len(lines) - 1, 2):
                where = lines[i + 1].split('/')[-1]
                if where.startswith(LIBRARY_FILES):
                    continue
                shown.append(f'{lines[i][:90]} @{where}')
        places[tuple(shown[:args.depth])] += 1
    print(f'{len(stacks)} allocations')
    for place, count in places.most_common(args.most):
        print(count)
        for frame in place:
            print('   ', frame)
    return 0


if __name__ == '__main__':
    sys.exit(main())
