#!/usr/bin/env python3
"""Every hand-written C++ file follows the repository's .clang-format: the sources, tests,
benchmarks and tools (generated tables, which their generators write, are left out).

Usage: check_format.py [REPO] [--fix]   (exit 1 and the files that differ, unless --fix)
"""
import os
import shutil
import subprocess
import sys

FOLDERS = ("src", "tests", "bench", "tools")


def hand_written(repo):
    for folder in FOLDERS:
        for root, dirs, files in os.walk(os.path.join(repo, folder)):
            dirs[:] = sorted(d for d in dirs if d != "generated")
            for name in sorted(files):
                if name.endswith((".h", ".cpp")):
                    yield os.path.join(root, name)


def main():
    args = [a for a in sys.argv[1:] if a != "--fix"]
    fix = "--fix" in sys.argv[1:]
    repo = args[0] if args else os.path.dirname(os.path.dirname(os.path.dirname(
        os.path.abspath(__file__))))
    tool = shutil.which("clang-format")
    if tool is None:
        print("clang-format is not installed (Debian package clang-format)")
        return 1
    files = list(hand_written(repo))
    if fix:
        subprocess.run([tool, "-i", *files], check=True)
        return 0
    differ = []
    for path in files:
        with open(path, "rb") as f:
            text = f.read()
        formatted = subprocess.run([tool, f"--assume-filename={path}", "--style=file"],
                                   input=text, capture_output=True, check=True, cwd=repo).stdout
        if formatted != text:
            differ.append(os.path.relpath(path, repo))
    for path in differ:
        print(f"{path}: not as .clang-format writes it (tools/checks/check_format.py --fix)")
    print(f"{len(files)} files, {len(differ)} not formatted")
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
