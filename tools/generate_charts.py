#!/usr/bin/python3
"""Builds every chart table whose fitted coefficients we supply.

Each chart family has a module in tools/chartgen/ with a function `generate()` that returns
{path relative to the repository: file text}; the module's docstring states the family's
physical model and what it is anchored to. This script writes those files, or with --check
verifies that the committed files are exactly what the generators produce (CI runs that).

Run with Debian's python3 and numpy:  /usr/bin/python3 tools/generate_charts.py [--check] [--jobs N]
[family ...]
"""

import importlib
import os
import sys
from concurrent.futures import ProcessPoolExecutor
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from chartgen.core.cpp import REPO  # noqa: E402

# Chart families, in the order they are generated.
FAMILIES = [
    "v1_10",
    "vmbe10",
    "secondseg10",
    "finalseg",
    "fieldlength10",
    "thrust",
    "windcorr",
    "contaminant",
    "secondsegwind",
    "wetv1_10",
    "wetv1_20",
    "wetdist10",
    "wetdist20",
    "v1_20",
    "vmbe20",
    "secondseg20",
    "climb20",
    "fieldlength20",
]


def generate_family(name: str) -> dict:
    """One family's files, {path relative to the repository: text}. Families are independent
    once generated, so they run in separate processes."""
    return importlib.import_module(f"chartgen.{name}").generate()


def main() -> int:
    args = sys.argv[1:]
    check = "--check" in args
    # --jobs N: at most N generator processes (default: one per core). The test suite passes
    # the cores it reserves for the check, so that it shares the machine with the other tests.
    jobs = os.cpu_count() or 1
    if "--jobs" in args:
        at = args.index("--jobs")
        jobs = int(args[at + 1])
        del args[at:at + 2]
    only = [a for a in args if not a.startswith("--")]
    names = [n for n in FAMILIES if not only or n in only]
    workers = max(1, min(len(names), jobs))
    with ProcessPoolExecutor(max_workers=workers) as pool:
        outputs = list(pool.map(generate_family, names))
    stale = []
    for files in outputs:
        for rel, text in sorted(files.items()):
            path = REPO / rel
            old = path.read_text() if path.exists() else None
            if old != text:
                if check:
                    stale.append(rel)
                else:
                    path.parent.mkdir(parents=True, exist_ok=True)
                    path.write_text(text)
                    print(f"wrote {rel}")
    if stale:
        print("Generated chart tables differ from what the generators produce:")
        for rel in stale:
            print(f"  {rel}")
        return 1
    if check:
        print("chart tables are up to date")
    return 0


if __name__ == "__main__":
    sys.exit(main())
