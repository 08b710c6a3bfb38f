#!/usr/bin/env python3
"""Check that a change leaves every chart value bit for bit as it was.

    tools/compare_chart_values.py BASE [HEAD] [--jobs N] [--max-diffs N] [--ignore FIELD]...

Builds tools/chart_values (the program tarvex_chart_values) against the tree of BASE and of
HEAD (a commit; by default the working tree this script lies in), runs both and compares their
outputs point by point: every chart procedure over a dense grid of inputs and a sample of whole
takeoff and landing computations, each value an exact hex float. Prints the number of values
compared per chart and the first differences with both values; exits 1 on any difference, 2 when
a build or run fails.

The program is always built from one source, HEAD's (or this checkout's when HEAD is a commit
that does not hold it), laid over each tree; it names the procedures itself, so a procedure that
one tree does not hold is listed, not fatal. Commits are checked out into temporary git worktrees
under /tmp and removed afterwards; their built programs are kept under /tmp/tarvex-chart-values,
keyed by commit and program source, so a second comparison against the same commit builds only
the other side. The working tree keeps one incremental build there.

Only the Python standard library is used.
"""

import argparse
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile
import time

WORK = os.path.join(tempfile.gettempdir(), "tarvex-chart-values")
TOOL_DIR = os.path.join("tools", "chart_values")
PROGRAM = "tarvex_chart_values"
CONFIGURE = [
    "-G", "Ninja",
    "-DTARVEX_BUILD_GUI=OFF",
    "-DTARVEX_BUILD_TESTS=OFF",
    "-DTARVEX_BUILD_BENCHMARKS=OFF",
    "-DTARVEX_CHECK_CHART_TABLES=OFF",
]


class Failure(Exception):
    pass


def run(cmd, cwd=None, quiet=False):
    """Runs a command; on failure raises Failure with its output."""
    r = subprocess.run(cmd, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if r.returncode != 0:
        raise Failure("command failed (%d): %s\n%s" % (r.returncode, " ".join(cmd), r.stdout[-6000:]))
    if not quiet:
        return r.stdout
    return ""


def git(repo, *args):
    return run(["git", "-C", repo] + list(args)).strip()


# ---- The program's source ----------------------------------------------------------------

def tool_files(root):
    files = {}
    for dirpath, _, names in os.walk(root):
        for n in sorted(names):
            p = os.path.join(dirpath, n)
            with open(p, "rb") as f:
                files[os.path.relpath(p, root)] = f.read()
    return files


def tool_source(repo, head):
    """The program's source files (path -> bytes): HEAD's, else this checkout's."""
    if head is not None:
        listing = subprocess.run(["git", "-C", repo, "ls-tree", "-r", "--name-only", head, TOOL_DIR + "/"],
                                 stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        names = [n for n in listing.stdout.split("\n") if n]
        if listing.returncode == 0 and names:
            files = {}
            for n in names:
                files[os.path.relpath(n, TOOL_DIR)] = subprocess.run(
                    ["git", "-C", repo, "show", "%s:%s" % (head, n)], stdout=subprocess.PIPE,
                    check=True).stdout
            return files, "%s:%s" % (head[:12], TOOL_DIR)
    here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "chart_values")
    return tool_files(here), here


def place_tool(files, build_type):
    """Writes the program's source to a folder named by its content; returns (folder, key)."""
    h = hashlib.sha256(build_type.encode())
    for name in sorted(files):
        h.update(name.encode() + b"\0" + files[name] + b"\0")
    key = h.hexdigest()[:16]
    folder = os.path.join(WORK, "tool-" + key)
    if not os.path.isdir(folder):
        tmp = folder + ".tmp%d" % os.getpid()
        for name, data in files.items():
            p = os.path.join(tmp, name)
            os.makedirs(os.path.dirname(p), exist_ok=True)
            with open(p, "wb") as f:
                f.write(data)
        try:
            os.replace(tmp, folder)
        except OSError:  # another comparison placed the same source meanwhile
            shutil.rmtree(tmp, ignore_errors=True)
    return folder, key


# ---- Builds --------------------------------------------------------------------------------

def configure_and_build(tool, tree, build, build_type, jobs):
    if not os.path.exists(os.path.join(build, "CMakeCache.txt")):
        run(["cmake", "-S", tool, "-B", build, "-DTARVEX_SOURCE_DIR=" + tree,
             "-DCMAKE_BUILD_TYPE=" + build_type] + CONFIGURE, quiet=True)
    run(["cmake", "--build", build, "-j", str(jobs), "--target", PROGRAM], quiet=True)
    return os.path.join(build, PROGRAM)


def build_commit(repo, commit, tool, key, build_type, jobs, keep):
    """The program built against `commit`'s tree (cached by commit and program source)."""
    cached = os.path.join(WORK, "cache", "%s-%s" % (commit, key), PROGRAM)
    if os.path.exists(cached):
        print("  %s: built before (%s)" % (commit[:12], cached))
        return cached
    tree = os.path.join(WORK, "wt-%s-%d" % (commit[:12], os.getpid()))
    build = os.path.join(WORK, "build-%s-%d" % (commit[:12], os.getpid()))
    started = time.time()
    print("  %s: checking out and building (a few minutes)..." % commit[:12], flush=True)
    git(repo, "worktree", "add", "--detach", "--quiet", tree, commit)
    try:
        program = configure_and_build(tool, tree, build, build_type, jobs)
        os.makedirs(os.path.dirname(cached), exist_ok=True)
        shutil.copy2(program, cached + ".tmp")
        os.replace(cached + ".tmp", cached)
    finally:
        if not keep:
            subprocess.run(["git", "-C", repo, "worktree", "remove", "--force", tree],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            shutil.rmtree(tree, ignore_errors=True)
            subprocess.run(["git", "-C", repo, "worktree", "prune"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            shutil.rmtree(build, ignore_errors=True)
    print("  %s: built in %.0f s" % (commit[:12], time.time() - started))
    return cached


def build_worktree(repo, files, build_type, jobs):
    """The program built against the working tree, in one incremental build kept under WORK
    (its own copy of the program's source, rewritten file by file where it changed)."""
    tag = hashlib.sha256(os.path.realpath(repo).encode()).hexdigest()[:12]
    top = os.path.join(WORK, "worktree-%s-%s" % (tag, build_type))
    tool, build = os.path.join(top, "tool"), os.path.join(top, "build")
    for name, data in files.items():
        p = os.path.join(tool, name)
        if os.path.exists(p):
            with open(p, "rb") as f:
                if f.read() == data:
                    continue
        os.makedirs(os.path.dirname(p), exist_ok=True)
        with open(p, "wb") as f:
            f.write(data)
    started = time.time()
    print("  working tree %s: building..." % repo, flush=True)
    program = configure_and_build(tool, repo, build, build_type, jobs)
    print("  working tree: built in %.0f s" % (time.time() - started))
    return program


# ---- Comparison ------------------------------------------------------------------------------

def fields(line):
    """'name inputs | f=v f=v' -> (inputs text, {f: v})."""
    head, _, tail = line.partition(" | ")
    if not _:
        head, tail = line.rstrip(" |"), ""
    values = {}
    for tok in tail.split():
        k, _, v = tok.partition("=")
        values[k] = v
    return head, values


def show_value(key, v):
    if v is None:
        return "(left as it was)"
    if key.endswith("#") or "p" not in v:
        return v  # a fingerprint of chart lines, or a 16-bit code
    return "%s (%r)" % (v, float.fromhex(v))


class Comparison:
    def __init__(self, max_diffs, ignore):
        self.max_diffs = max_diffs
        self.ignore = set(ignore)
        self.values = {}       # procedure -> values compared
        self.points = {}       # procedure -> points compared
        self.diff_points = {}  # procedure -> points that differ
        self.diff_fields = {}  # (procedure, field) -> count
        self.shown = 0
        self.shown_scratch = 0
        self.only_base = []
        self.only_head = []
        self.absent_both = []
        self.ignored_points = 0
        self.problems = []

    def differ(self, proc, grid, names, a, b):
        ia, va = fields(a)
        ib, vb = fields(b)
        keys = [k for k in dict.fromkeys(list(va) + list(vb)) if va.get(k) != vb.get(k)]
        if ia != ib:
            self.problems.append("%s %s: the points are out of step (%s / %s)" % (proc, grid, ia, ib))
            return
        counted = [k for k in keys if k not in self.ignore]
        if not counted:
            self.ignored_points += 1
            return
        self.diff_points[proc] = self.diff_points.get(proc, 0) + 1
        for k in counted:
            self.diff_fields[(proc, k)] = self.diff_fields.get((proc, k), 0) + 1
        # Show differences of results first; of points whose chart lines alone differ, a few.
        scratch_only = all(k.endswith("#") or "[" in k for k in counted)
        if scratch_only:
            if self.shown_scratch >= min(3, self.max_diffs):
                return
            self.shown_scratch += 1
        elif self.shown >= self.max_diffs:
            return
        else:
            self.shown += 1
        if True:
            inputs = ia.split()[1:]
            where = ", ".join("%s=%s" % (n, v) for n, v in zip(names, inputs))
            print("DIFF %s [%s] at %s" % (proc, grid, where))
            for k in counted:
                print("    %-24s base %s" % (k, show_value(k, va.get(k))))
                print("    %-24s head %s" % ("", show_value(k, vb.get(k))))

    def skip_block(self, it):
        for line in it:
            if line.startswith(b"@"):
                return line
        return b""

    def run(self, base_out, head_out):
        ia, ib = iter(base_out), iter(head_out)
        a, b = next(ia, b""), next(ib, b"")
        while True:
            if not a or not b:
                self.problems.append("an output ended early (base %r, head %r)" % (a[:60], b[:60]))
                return
            if a.startswith(b"@end") and b.startswith(b"@end"):
                return
            ha, hb = a.decode().split(), b.decode().split()
            if ha[1:3] != hb[1:3] or ha[0] not in ("@chart", "@absent") or hb[0] not in ("@chart", "@absent"):
                self.problems.append("the outputs' blocks differ: %r / %r" % (a, b))
                return
            proc, grid = ha[1], ha[2]
            if ha[0] == "@absent" or hb[0] == "@absent":
                label = "%s [%s]" % (proc, grid)
                if ha[0] == hb[0]:
                    self.absent_both.append(label)
                elif ha[0] == "@chart":
                    self.only_base.append(label)
                else:
                    self.only_head.append(label)
                a = self.skip_block(ia) if ha[0] == "@chart" else next(ia, b"")
                b = self.skip_block(ib) if hb[0] == "@chart" else next(ib, b"")
                continue
            names = ha[3:]
            points = values = 0
            a = b = b""
            for a, b in zip(ia, ib):
                if a == b:
                    if a.startswith(b"@"):
                        break
                    points += 1
                    values += a.count(b"=")
                    continue
                if a.startswith(b"@") and b.startswith(b"@"):
                    break  # both blocks ended; the next headers differ in kind
                if a.startswith(b"@") or b.startswith(b"@"):
                    self.problems.append("%s [%s]: the blocks have different lengths" % (proc, grid))
                    return
                points += 1
                values += max(a.count(b"="), b.count(b"="))
                self.differ(proc, grid, names, a.decode().rstrip("\n"), b.decode().rstrip("\n"))
            else:
                a, b = b"", b""
            self.points[proc] = self.points.get(proc, 0) + points
            self.values[proc] = self.values.get(proc, 0) + values


def run_programs(base_program, head_program, comparison):
    """Runs both programs side by side and compares their outputs as they come."""
    with tempfile.TemporaryFile() as ea, tempfile.TemporaryFile() as eb:
        pa = subprocess.Popen([base_program], stdout=subprocess.PIPE, stderr=ea, bufsize=1 << 20)
        pb = subprocess.Popen([head_program], stdout=subprocess.PIPE, stderr=eb, bufsize=1 << 20)
        try:
            comparison.run(pa.stdout, pb.stdout)
        finally:
            # Drain what is left so that neither program blocks, then wait for both.
            for p in (pa, pb):
                p.stdout.read()
                p.stdout.close()
            ra, rb = pa.wait(), pb.wait()
        for name, r, e in (("base", ra, ea), ("head", rb, eb)):
            if r != 0:
                e.seek(0)
                raise Failure("the %s program failed (%d): %s" % (name, r, e.read().decode()[-2000:]))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0],
                                 formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("base", help="the commit to compare against (e.g. main)")
    ap.add_argument("head", nargs="?", help="the commit to check (default: the working tree)")
    ap.add_argument("--jobs", "-j", type=int, default=4, help="build jobs (default 4)")
    ap.add_argument("--max-diffs", type=int, default=20, help="differences shown in full (default 20)")
    ap.add_argument("--ignore", action="append", default=[], metavar="FIELD",
                    help="a shared value whose differences alone do not count, e.g. 'ChartLine#' "
                         "(chart scratch lines); repeatable")
    ap.add_argument("--build-type", default="RelWithDebInfo", help="CMake build type (default RelWithDebInfo)")
    ap.add_argument("--keep", action="store_true", help="keep the commits' worktrees and builds")
    args = ap.parse_args()

    repo = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    repo = git(repo, "rev-parse", "--show-toplevel")
    os.makedirs(WORK, exist_ok=True)
    started = time.time()
    try:
        base = git(repo, "rev-parse", "--verify", args.base + "^{commit}")
        head = git(repo, "rev-parse", "--verify", args.head + "^{commit}") if args.head else None
        files, origin = tool_source(repo, head)
        tool, key = place_tool(files, args.build_type)
        print("Program source: %s" % origin)
        print("Building:")
        base_program = build_commit(repo, base, tool, key, args.build_type, args.jobs, args.keep)
        if head is None:
            head_program = build_worktree(repo, files, args.build_type, args.jobs)
            head_label = "working tree"
        else:
            head_program = build_commit(repo, head, tool, key, args.build_type, args.jobs, args.keep)
            head_label = head[:12]
        built = time.time()
        print("Comparing base %s with %s..." % (base[:12], head_label), flush=True)
        comparison = Comparison(args.max_diffs, args.ignore)
        run_programs(base_program, head_program, comparison)
    except Failure as e:
        print("error: %s" % e, file=sys.stderr)
        return 2
    compared = time.time()

    c = comparison
    print()
    print("%-32s %10s %12s %10s" % ("chart procedure", "points", "values", "differing"))
    for proc in c.points:
        print("%-32s %10d %12d %10d" % (proc, c.points[proc], c.values[proc], c.diff_points.get(proc, 0)))
    total_points = sum(c.points.values())
    total_values = sum(c.values.values())
    print("%-32s %10d %12d %10d" % ("total", total_points, total_values, sum(c.diff_points.values())))
    if c.diff_fields:
        print()
        print("Differing values by chart and shared value:")
        for (proc, field), n in sorted(c.diff_fields.items()):
            print("  %-32s %-24s %d points" % (proc, field, n))
        if any(f.endswith("#") for _, f in c.diff_fields):
            print("  (a '#' value is the fingerprint of all chart lines: run the program with "
                  "--lines --only <procedure> to see them)")
    if c.ignored_points:
        print("%d points differ only in ignored values (%s)" % (c.ignored_points, ", ".join(sorted(c.ignore))))
    for label, items in (("Held only by base (not compared)", c.only_base),
                         ("Held only by head (not compared)", c.only_head),
                         ("Held by neither (add an alias in tools/chart_values/chart_values.cpp?)",
                          c.absent_both)):
        if items:
            print("%s: %s" % (label, ", ".join(items)))
    for p in c.problems:
        print("error: %s" % p)
    print()
    print("Build %.0f s, run and compare %.0f s." % (built - started, compared - built))
    if c.problems:
        return 2
    if c.diff_points:
        print("DIFFERENT: %d of %d points differ." % (sum(c.diff_points.values()), total_points))
        return 1
    missing = len(c.only_base) + len(c.only_head) + len(c.absent_both)
    print("IDENTICAL: %d values at %d points, bit for bit%s." % (
        total_values, total_points,
        "; %d procedure grids not compared (listed above)" % missing if missing else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main())
