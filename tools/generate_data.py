#!/usr/bin/env python3
"""Regenerates every shipped catalogue file in data/ from the public source packages.

    tools/generate_data.py [--cache DIR] [--check]

Fetches and checksums the sources (tools/fetch_sources.py), then runs each generator of
tools/ that is present, in this order: gen_stars.py (star files), gen_deepsky.py
(deep-sky files), gen_lines.py (line tables), gen_aux.py (cities, constellation names,
element and coordinate files, notes and pictures). With --check each generator that has
a check mode is run again with --check afterwards. The output is byte-identical on every
run with the same sources. Exit status 0 when every step succeeded, 1 otherwise.
"""
import argparse
import os
import subprocess
import sys

TOOLS_DIR = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, TOOLS_DIR)

import fetch_sources  # noqa: E402

GENERATORS = ("gen_stars.py", "gen_deepsky.py", "gen_lines.py", "gen_aux.py")


def has_option(script, option):
    with open(script, encoding="utf-8") as f:
        return f'"{option}"' in f.read()


def run(script, args):
    command = [sys.executable, script] + args
    print("generate_data: " + " ".join(os.path.relpath(a) if a == script else a for a in command[1:]),
          flush=True)
    return subprocess.run(command, cwd=os.path.dirname(TOOLS_DIR)).returncode


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--cache", default=fetch_sources.default_cache(), help="source cache folder")
    parser.add_argument("--check", action="store_true", help="run the generators' check modes afterwards")
    args = parser.parse_args()
    os.makedirs(args.cache, exist_ok=True)
    for source_id in sorted(fetch_sources.SOURCES):
        fetch_sources.fetch(args.cache, source_id)
    failed = []
    scripts = [os.path.join(TOOLS_DIR, g) for g in GENERATORS if os.path.exists(os.path.join(TOOLS_DIR, g))]
    for script in scripts:
        extra = ["--cache", args.cache] if has_option(script, "--cache") else []
        if run(script, extra) != 0:
            failed.append(os.path.basename(script))
    if args.check:
        for script in scripts:
            if has_option(script, "--check") and os.path.basename(script) not in failed:
                extra = ["--cache", args.cache] if has_option(script, "--cache") else []
                if run(script, ["--check"] + extra) != 0:
                    failed.append(os.path.basename(script) + " --check")
    missing = [g for g in GENERATORS if not os.path.exists(os.path.join(TOOLS_DIR, g))]
    if missing:
        print("generate_data: not present, skipped: " + ", ".join(missing))
    if failed:
        print("generate_data: FAILED: " + ", ".join(failed), file=sys.stderr)
        return 1
    print("generate_data: done")
    return 0


if __name__ == "__main__":
    sys.exit(main())
