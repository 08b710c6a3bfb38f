#!/usr/bin/env python3
"""The floors of the code hold: every #include "..." in src/ points down the floors that
docs/architecture.md draws (or stays in its own folder), no core folder includes Qt, and each
core library's DEPS in its CMakeLists.txt names only libraries its folder's includes reach.

Usage: check_includes.py [REPO]   (exit 1 and a line per fault when a rule is broken)
"""
import os
import re
import sys

# The folders of src/ by floor, lowest first; a folder includes only folders on lower floors
# and itself. src/charts holds the chart table on a floor of its own above the chart families.
FLOORS = [
    ["app"],
    ["charts/lookup", "airport_db"],
    ["charts/kinds"],
    ["charts/common", "charts/flaps10", "charts/flaps20", "charts/wet", "charts/thrust",
     "charts/landing"],
    ["charts"],
    ["takeoff", "landing", "weight_balance"],
    ["reports"],
    ["ui"],
]
FLOOR = {folder: n for n, folders in enumerate(FLOORS) for folder in folders}

# Each core folder's library, as its CMakeLists.txt names it.
LIBRARY = {
    "app": "tarvex_app", "charts/lookup": "tarvex_lookup", "airport_db": "tarvex_airport_db",
    "charts/kinds": "tarvex_chart_kinds",
    "charts/common": "tarvex_common_charts", "charts/flaps10": "tarvex_flaps10",
    "charts/flaps20": "tarvex_flaps20", "charts/wet": "tarvex_wet",
    "charts/thrust": "tarvex_thrust", "charts/landing": "tarvex_landing_charts",
    "charts": "tarvex_charts", "takeoff": "tarvex_takeoff", "landing": "tarvex_landing",
    "weight_balance": "tarvex_weight_balance", "reports": "tarvex_reports",
}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]', re.M)


def folder_of(path):
    """The floor folder of a path below src/ ("charts/wet/generated/x.h" -> "charts/wet")."""
    parts = path.split("/")
    if parts[0] == "charts" and len(parts) > 2 and "charts/" + parts[1] in FLOOR:
        return "charts/" + parts[1]
    return parts[0]


def check(repo):
    src = os.path.join(repo, "src")
    faults = []
    reached = {}  # folder -> folders its includes reach
    for root, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(root, name)
            rel = os.path.relpath(path, src).replace(os.sep, "/")
            here = folder_of(rel)
            if here not in FLOOR:
                faults.append(f"src/{rel}: folder {here} is on no floor")
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            for m in INCLUDE.finditer(text):
                kind, target = m.groups()
                line = text.count("\n", 0, m.start()) + 1
                if kind == "<":
                    if here != "ui" and re.match(r"Q[A-Za-z]*(/|$)", target):
                        faults.append(f"src/{rel}:{line}: Qt ({target}) in the core")
                    continue
                if "/" not in target:
                    continue  # a file beside this one
                there = folder_of(target)
                if there not in FLOOR:
                    continue  # a build folder's generated file, or a test's own header
                reached.setdefault(here, set()).add(there)
                if there != here and FLOOR[there] >= FLOOR[here]:
                    faults.append(f"src/{rel}:{line}: includes {target}: {here} may not include "
                                  f"{there} (not on a floor below it)")
    # DEPS name what the includes reach, directly or through the libraries they reach.
    by_library = {lib: folder for folder, lib in LIBRARY.items()}
    for folder, lib in LIBRARY.items():
        cmake = os.path.join(src, folder, "CMakeLists.txt")
        if not os.path.exists(cmake):
            continue
        with open(cmake, encoding="utf-8") as f:
            text = f.read()
        m = re.search(r"DEPS\s+([^)]*)\)", text)
        deps = m.group(1).split() if m else []
        for dep in deps:
            there = by_library.get(dep)
            if there is None:
                continue
            if there not in reached.get(folder, set()):
                faults.append(f"src/{folder}/CMakeLists.txt: DEPS names {dep}, but nothing in "
                              f"src/{folder} includes from src/{there}")
    return faults


def main():
    repo = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(
        os.path.dirname(os.path.abspath(__file__))))
    faults = check(repo)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include faults")
        return 1
    print("includes follow the floors")
    return 0


if __name__ == "__main__":
    sys.exit(main())
