#!/usr/bin/python3
"""Builds every chart table whose fitted coefficients we supply.

Each chart family has modules in tools/chartgen/ (see tools/chartgen/README.md); those with a
function `generate()` return {path relative to the repository: file text}, and the docstring
of the module holding its model states the physical model and what it is anchored to. This
script writes those files, or with --check verifies that the committed files are exactly what
the generators produce (CI runs that).

Run with Debian's python3 and numpy (--help lists the forms):
    /usr/bin/python3 tools/generate_charts.py [--check] [--jobs N] [family, module or file ...]
Naming a family (or one of its modules, or a shared module) regenerates it and every family
that depends on it, directly or through others; naming a printed chart file
(tools/chartgen/printed/<chart>.txt) regenerates every family that reads it and their
dependents. --check of a family or module also checks every family reading a printed file
those read, and their dependents. --check-imports only proves the records below against the
generators' imports and the printed files their source names (the full --check does that
first as well); every run proves the printed-file record of the families it ran against what
they read. Every check report ends in "Problems found: N"; a run fails, naming the family,
when a family it ran states problems there or stops. Every family's report states the problems
of the printed files it reads, directly or through the families it depends on
(core.check.printed_problems: pieces printed in full that do not meet within the file's joins
tolerance or give its printed step, a worked value off its printed digits), each naming the
printed file and line (tools/chartgen/printed/README.md). Each family's lines ("<family>:
running", "<family>: N problems, T s") are printed as it starts and as it finishes; a failure
lists the problems its reports name by printed file and line. A run of every family, or naming
printed files, fails when a printed file's worked values (its `worked` rows) are listed by no
family it ran. Only a run that passed writes into the tree; a failed one writes nothing there
and keeps what its failing families generated in a temporary folder it names.
"""

import argparse
import ast
import importlib
import os
import sys
import tempfile
import textwrap
import time
import traceback
from concurrent.futures import ProcessPoolExecutor, as_completed
from pathlib import Path

TOOLS = Path(__file__).resolve().parent
PACKAGE = TOOLS / "chartgen"
sys.path.insert(0, str(TOOLS))
from chartgen.core import check as core_check  # noqa: E402
from chartgen.core import cpp as core_cpp  # noqa: E402
from chartgen.core import printed as core_printed  # noqa: E402

REPO = core_cpp.REPO
# The printed chart files as a check report names them (tools/chartgen/printed/).
PRINTED_PATH = core_printed.PRINTED_DIR.relative_to(REPO).as_posix() + "/"

# Chart families and their modules, the modules with a generate() first. The longest families
# come first, so that the processes finish close together. The two dry field-length charts are
# one family: the flaps-10 14000-ft lines and corrections are fitted against the flaps-20 fit,
# and the flaps-20 report compares the flaps-10 tables, so neither is complete without the other.
FAMILIES = {
    "fieldlength": ["fieldlength10_report", "fieldlength20_report", "fieldlength10_fit",
                    "fieldlength10", "fieldlength20", "fieldlength_common"],
    "wetdist10": ["wetdist10", "wetdist10_model", "wetdist10_fit", "wetdist10_checks"],
    "wetdist20": ["wetdist20", "wetdist20_model", "wetdist20_fit", "wetdist20_checks"],
    "thrust": ["thrust", "thrust_model", "thrust_fit", "thrust_checks"],
    "secondseg20": ["secondseg20"],
    "secondseg10": ["secondseg10"],
    "v1_10": ["v1_10"],
    "v1_20": ["v1_20"],
    "vmbe10": ["vmbe10"],
    "vmbe20": ["vmbe20"],
    "finalseg": ["finalseg"],
    "windcorr": ["windcorr"],
    "contaminant": ["contaminant"],
    "secondsegwind": ["secondsegwind"],
    "wetv1_10": ["wetv1_10"],
    "wetv1_20": ["wetv1_20"],
    "climb20": ["climb20"],
    "printed_tables": ["printed_tables"],
}

# Modules below the families, shared by several of them: they import no family's module, and
# `core` imports nothing else.
SHARED = ["core", "twostage", "gradient", "wetdist_common_mirror", "wetdist_common_fit",
          "wetdist_common_checks", "wetdist_common_report", "wetv1"]

# Which families each family reads (imports a module of, directly or through shared modules):
# its printed data, model or fitted lines. Regenerating a family regenerates every family
# that depends on it. check_imports() proves this record against the imports.
DEPENDS = {
    "fieldlength": ["climb20"],
    "wetdist10": ["fieldlength", "wetdist20"],
    "wetdist20": ["fieldlength"],
    "thrust": [],
    "secondseg20": ["climb20"],
    "secondseg10": [],
    "v1_10": [],
    "v1_20": [],
    "vmbe10": [],
    "vmbe20": [],
    "finalseg": [],
    "windcorr": [],
    "contaminant": ["climb20"],
    "secondsegwind": ["windcorr"],
    "wetv1_10": ["v1_10"],
    "wetv1_20": ["v1_20"],
    "climb20": [],
    "printed_tables": [],
}

# The printed chart files (tools/chartgen/printed/<chart>.txt, by chart name) each family reads
# through its own modules and the shared modules it uses (core.knots reads lookups); what it
# reads through another family's modules is in that family's entry, and DEPENDS regenerates it.
# Naming a printed file regenerates every family listing it and their dependents. Every run
# proves the entries of the families it ran against the reads of core/printed.py's reader
# (check_reads), the full run also that no entry is left over; --check-imports proves the reads
# the source names.
READS = {
    "fieldlength": ["climb10", "fieldlength10", "fieldlength10_corrections", "fieldlength20",
                    "fieldlength20_corrections", "lookups"],
    "wetdist10": ["lookups", "wetdist10", "wetdist10_corrections", "wetdist20"],
    "wetdist20": ["lookups", "wetdist20", "wetdist20_corrections"],
    "thrust": ["lookups", "thrust_apr", "thrust_mct", "thrust_takeoff"],
    "secondseg20": ["climb10", "climb20", "lookups", "secondseg20"],
    "secondseg10": ["climb10", "climb20", "lookups", "secondseg10"],
    "v1_10": ["lookups", "v1_10"],
    "v1_20": ["lookups", "v1_20"],
    "vmbe10": ["lookups", "vmbe10"],
    "vmbe20": ["lookups", "vmbe20"],
    "finalseg": ["finalseg", "flight_path", "lookups", "obstacle_gradient10",
                 "obstacle_gradient20", "segments"],
    "windcorr": ["lookups", "secondsegwind", "segments", "windcorr"],
    "contaminant": ["contaminant", "lookups"],
    "secondsegwind": ["lookups", "secondsegwind"],
    "wetv1_10": ["lookups", "wetv1_10", "wetv1_20"],
    "wetv1_20": ["lookups", "wetv1_10", "wetv1_20"],
    "climb20": ["climb10", "climb20", "lookups"],
    "printed_tables": ["approach_climb_gradient", "attitude", "climb10", "climb20", "dry_v1mini",
                       "equiv_wet_length", "flight_path", "landing_brake_limit",
                       "landing_climb_gradient", "landing_climb_limit", "landing_contamination",
                       "landing_distance", "landing_vref", "lookups", "obstacle_gradient10",
                       "obstacle_gradient20", "secondsegwind", "segments", "speeds10", "speeds20",
                       "weight_balance", "wet_v1mini", "wet_vmbe", "windcorr"],
}


# --------------------------------------------------------------------------------------------
# The records, proved against the imports and the printed files read.

def package_modules(package: Path = PACKAGE) -> list:
    """(module name, path, package path of the module) of every module of the generators'
    package; core's modules are named core.<name>."""
    out = []
    for path in sorted(package.rglob("*.py")):
        rel = path.relative_to(package).with_suffix("")
        parts = [p for p in rel.parts if p != "__init__"]
        if parts:
            out.append((".".join(parts), path, parts[:-1] if path.name != "__init__.py" else parts))
    return out


def module_imports(package: Path = PACKAGE) -> dict:
    """{module: set of package modules it imports} for every module of the generators'
    package, with the imports inside functions; core's modules are named core.<name>. An
    absolute import of the package (which would load a second copy of a module) is listed as
    "absolute import of <name>"."""
    out = {}
    for name, path, here in package_modules(package):
        found, absolute = set(), set()
        for node in ast.walk(ast.parse(path.read_text(), str(path))):
            if isinstance(node, ast.Import):
                absolute.update(a.name for a in node.names
                                if a.name.split(".")[0] in ("chartgen", "tools"))
            if not isinstance(node, ast.ImportFrom):
                continue
            if node.level == 0:
                if (node.module or "").split(".")[0] in ("chartgen", "tools"):
                    absolute.add(node.module)
                continue
            base = here[:len(here) - (node.level - 1)] if node.level > 1 else here
            target = base + (node.module.split(".") if node.module else [])
            if node.module:
                found.add(".".join(target))
            for a in node.names:  # from . import x: x may be a module
                found.add(".".join(target + [a.name]))
        out[name] = (found, absolute)
    modules = set(out)
    return {m: {i for i in found if i in modules and i != m}
            | {f"absolute import of {a}" for a in absolute}
            for m, (found, absolute) in out.items()}


def module_reads(package: Path = PACKAGE) -> dict:
    """{module: the printed charts its source reads by name, read_chart("<chart>")}; a chart
    whose name is computed is seen only when the module runs (core.printed.reads)."""
    out = {}
    for name, path, _ in package_modules(package):
        found = set()
        for node in ast.walk(ast.parse(path.read_text(), str(path))):
            if not (isinstance(node, ast.Call) and node.args
                    and isinstance(node.args[0], ast.Constant)
                    and isinstance(node.args[0].value, str)):
                continue
            f = node.func
            if (f.id if isinstance(f, ast.Name) else getattr(f, "attr", None)) == "read_chart":
                found.add(node.args[0].value)
        out[name] = found
    return out


def module_owner(families: dict, shared: list) -> dict:
    """{module: family, or "" for a shared module}."""
    owner = {}
    for fam, mods in families.items():
        for m in mods:
            owner[m] = fam
    for m in shared:
        owner[m] = ""
    return owner


def owner_of(owner: dict, m: str):
    """The family owning module m ("" for a shared one, None for neither)."""
    return owner.get(m, owner.get(m.split(".")[0]))


def without_absolute(imports: dict) -> dict:
    return {m: {i for i in imp if not i.startswith("absolute import")}
            for m, imp in imports.items()}


def family_reach(imports: dict, families: dict = FAMILIES, shared: list = SHARED) -> dict:
    """{family: (its own modules and the shared modules it reaches through them, the families
    whose modules those import)}: the walk stops at another family's module, whose family's
    records cover what lies beyond it."""
    owner = module_owner(families, shared)
    out = {}
    for fam, mods in families.items():
        seen, todo, reached, reads = set(), list(mods), set(), set()
        while todo:
            m = todo.pop()
            if m in seen:
                continue
            seen.add(m)
            o = owner_of(owner, m)
            if o and o != fam:
                reads.add(o)
                continue
            reached.add(m)
            todo += sorted(imports.get(m, ()))
        out[fam] = (reached, reads)
    return out


def check_imports(imports: dict | None = None, families: dict = FAMILIES,
                  shared: list = SHARED, depends: dict = DEPENDS) -> list:
    """What is wrong with the layering and with DEPENDS, as report lines (empty: nothing):
    every module belongs to one family or is shared; core imports only core; a shared module
    imports no family's module; no import circle; each family's record names exactly the
    families whose modules it reaches through shared modules or its own."""
    imports = module_imports() if imports is None else imports
    owner = module_owner(families, shared)
    problems = []
    for m in sorted(imports):
        problems += [f"module {m}: {i}; import within the package relatively"
                     for i in sorted(imports[m]) if i.startswith("absolute import")]
    imports = without_absolute(imports)
    for m in sorted(imports):
        if owner_of(owner, m) is None:
            problems.append(f"module {m} belongs to no family and is not declared shared")
        if m.split(".")[0] == "core":
            outside = sorted(i for i in imports[m] if i.split(".")[0] != "core")
            if outside:
                problems.append(f"core module {m} imports {outside}")
        elif owner_of(owner, m) == "":
            up = sorted(i for i in imports[m] if owner_of(owner, i))
            if up:
                problems.append(f"shared module {m} imports the family modules {up}")
    # Import circles (depth-first search over the module graph).
    state, stack = {}, []

    def visit(m):
        state[m] = 1
        stack.append(m)
        for i in sorted(imports[m]):
            if state.get(i) == 1:
                problems.append("import circle: " + " -> ".join(stack[stack.index(i):] + [i]))
            elif i not in state:
                visit(i)
        stack.pop()
        state[m] = 2
    for m in sorted(imports):
        if m not in state:
            visit(m)
    # Families each family reads: the families owning the modules reached from its own modules,
    # not going on through another family's modules (that family's record covers those).
    for fam, (_, reads) in family_reach(imports, families, shared).items():
        if reads != set(depends.get(fam, ())):
            problems.append(f"family {fam} reads {sorted(reads)}, DEPENDS says "
                            f"{sorted(depends.get(fam, ()))}")
    if set(depends) != set(families):
        problems.append(f"DEPENDS and FAMILIES name different families: "
                        f"{sorted(set(depends) ^ set(families))}")
    return problems


def check_reads(observed: dict, ran: list, complete: bool, imports: dict | None = None,
                named: dict | None = None, families: dict = FAMILIES, shared: list = SHARED,
                reads: dict = READS, charts: list | None = None) -> list:
    """What is wrong with READS, as report lines (empty: nothing). A family reads the printed
    charts its own modules and the shared modules it reaches read: named in their source
    (`named`, module_reads) or read while the generators ran (`observed`, {module: charts}
    from core.printed.reads()). Each family in `ran` must list every chart it reads; when every
    family ran (`complete`) none more, and every printed chart file is read by some family."""
    imports = without_absolute(module_imports() if imports is None else imports)
    named = module_reads() if named is None else named
    charts = core_printed.printed_charts() if charts is None else charts
    problems = []
    if set(reads) != set(families):
        problems.append(f"READS and FAMILIES name different families: "
                        f"{sorted(set(reads) ^ set(families))}")
    for fam, files in reads.items():
        unknown = sorted(set(files) - set(charts))
        if unknown:
            problems.append(f"READS lists for family {fam} printed charts that have no file: "
                            f"{unknown}")
    reach = family_reach(imports, families, shared)
    read_by_some = set()
    for fam in [f for f in families if f in ran]:
        found = {}  # chart -> the first module reading it
        for m in sorted(reach[fam][0]):
            for c in sorted(named.get(m, set()) | observed.get(m, set())):
                found.setdefault(c, m)
        read_by_some |= set(found)
        record = set(reads.get(fam, ()))
        missing = sorted(set(found) - record)
        if missing:
            problems.append(f"family {fam} reads the printed charts "
                            + ", ".join(f"{c} (in {found[c]})" for c in missing)
                            + "; READS does not list them")
        extra = sorted(record - set(found))
        if complete and extra:
            problems.append(f"READS lists for family {fam} printed charts it does not read: "
                            f"{extra}")
    unread = sorted(set(charts) - read_by_some)
    if complete and unread:
        problems.append(f"printed chart files no family reads: {unread}")
    return problems


def printed_file(arg: str) -> str | None:
    """The chart a printed chart file named on the command line holds (a path to
    tools/chartgen/printed/<chart>.txt from here or from the repository); None for an argument
    that names no .txt file."""
    if not arg.endswith(".txt"):
        return None
    home = core_printed.PRINTED_DIR.resolve()
    for base in (Path.cwd(), REPO):
        path = (base / arg).resolve()
        if path.parent == home and path.is_file():
            return path.stem
    raise SystemExit(f"{arg}: no printed chart file (tools/chartgen/printed/<chart>.txt)")


def with_dependents(names: list, imports: dict | None = None, families: dict = FAMILIES,
                    shared: list = SHARED, depends: dict = DEPENDS, reads: dict = READS) -> list:
    """The families named, owning a module named or reading a printed chart file named, and
    every family depending on them, directly or not, in FAMILIES order."""
    owner = module_owner(families, shared)
    imports = module_imports() if imports is None else imports
    chosen = set()
    for n in names:
        chart = printed_file(n)
        if chart is not None:
            readers = [f for f in families if chart in reads.get(f, ())]
            if not readers:
                raise SystemExit(f"{n}: no chart family reads it (READS in "
                                 "tools/generate_charts.py)")
            chosen.update(readers)
        elif n in families:
            chosen.add(n)
        elif owner.get(n.split(".")[0]) is not None or n in imports:
            fam = owner.get(n) or owner.get(n.split(".")[0])
            if fam:
                chosen.add(fam)
            else:  # a shared module: every family that reaches it
                for f, mods in families.items():
                    seen, todo = set(), list(mods)
                    while todo:
                        m = todo.pop()
                        if m not in seen:
                            seen.add(m)
                            todo += imports.get(m, ())
                    if n in seen or any(s.startswith(n + ".") for s in seen):
                        chosen.add(f)
        else:
            raise SystemExit(f"no chart family or generator module named {n!r}; families: "
                             + ", ".join(families))
    grew = True
    while grew:
        grew = False
        for fam, deps in depends.items():
            if fam not in chosen and chosen.intersection(deps):
                chosen.add(fam)
                grew = True
    return [f for f in families if f in chosen]


# --------------------------------------------------------------------------------------------
# Generating.

def say(line: str) -> None:
    """Prints a line at once, in one write: the families' processes print theirs beside the
    driver's (stdout may be unbuffered, where print writes the line and its end apart)."""
    sys.stdout.write(line + "\n")
    sys.stdout.flush()


def family_charts(fam: str, depends: dict = DEPENDS, reads: dict = READS) -> list:
    """The printed charts a family reads: its own (READS) and those of every family it depends
    on, directly or through others (it imports their modules), sorted."""
    charts, seen, todo = set(), set(), [fam]
    while todo:
        f = todo.pop()
        if f not in seen:
            seen.add(f)
            charts.update(reads[f])
            todo += depends[f]
    return sorted(charts)


_PRINTED_PROBLEMS: dict = {}


def chart_problems(chart: str) -> list:
    """What core.check.printed_problems finds in a printed chart file (once per process)."""
    if chart not in _PRINTED_PROBLEMS:
        _PRINTED_PROBLEMS[chart] = core_check.printed_problems(core_printed.read_chart(chart))
    return _PRINTED_PROBLEMS[chart]


def report_for(chart: str, reports: list) -> str:
    """Which of a family's check reports (paths, sorted) states the problems of a printed chart:
    the one named like the chart (fieldlength20_report.txt for fieldlength20_corrections),
    else the first."""
    named = [r for r in reports if chart.startswith(Path(r).name[:-len("_report.txt")])]
    return max(named, key=len) if named else reports[0]


def with_printed_problems(fam: str, files: dict, problems: dict) -> dict:
    """A family's files with the problems of the printed charts it reads ({chart: problems})
    added to its check report (report_for) before the summary line, whose count grows by
    them; a problem the report already states (a worked value its own checks read) is not
    added again."""
    reports = sorted(rel for rel in files if rel.endswith("_report.txt"))
    out = dict(files)
    for chart, found in problems.items():
        if not found:
            continue
        if not reports:
            raise RuntimeError(f"family {fam} writes no check report for the problems of "
                               f"{PRINTED_PATH}{chart}.txt")
        rel = report_for(chart, reports)
        lines = out[rel].rstrip("\n").split("\n")
        new = [f"Problem: {p}" for p in found if f"Problem: {p}" not in lines]
        count = core_check.problems_in(out[rel])
        if count is None:
            lines += new
        else:
            lines[-1:] = new + [core_check.summary_line(count + len(new))]
        out[rel] = "\n".join(lines) + "\n"
    return out


def generate_family(name: str) -> tuple:
    """One family's files, {path relative to the repository: text}, with the problems of the
    printed charts it reads in its check report (with_printed_problems); the (module, chart)
    reads of the printed charts noted in its process so far, the printed charts whose worked
    values were checked in its process so far, and the seconds it took. Families run in separate
    processes (a process may run several in turn); each says when it starts."""
    say(f"{name}: running")
    start = time.monotonic()
    files = {}
    for m in FAMILIES[name]:
        module = importlib.import_module(f"chartgen.{m}")
        if hasattr(module, "generate"):
            files.update(module.generate())
    files = with_printed_problems(name, files, {c: chart_problems(c)
                                                for c in family_charts(name)})
    return (files, sorted(core_printed.reads()), sorted(core_check.worked_checked()),
            time.monotonic() - start)


def report(problems: list, what: str) -> bool:
    if problems:
        print(f"The chart generators' {what} do not match their records "
              "(tools/generate_charts.py):")
        for p in problems:
            print(f"  {p}")
    return not problems


def printed_problems(report: str) -> list:
    """The problem lines of a check report that name a printed chart file and line."""
    return [line for line in report.splitlines()
            if line.startswith(f"Problem: {PRINTED_PATH}")]


def family_problems(files: dict) -> list:
    """(report path, problems its last line states, or None where that line is not the
    summary line) of each check report among a family's files."""
    return [(rel, core_check.problems_in(text)) for rel, text in sorted(files.items())
            if rel.endswith("_report.txt")]


def gate(outputs: dict) -> dict:
    """{family: (problems its check reports state, what is wrong)} for each family ({family:
    its files}) whose check reports state problems or do not end in the summary line."""
    out = {}
    for fam, files in outputs.items():
        found = family_problems(files)
        count = sum(n for _, n in found if n)
        wrong = []
        for rel, n in found:
            if n is None:
                wrong.append(f"{rel} does not end in its '{core_check.summary_line('N')}' line")
            elif n:
                wrong.append(f"{core_check.summary_line(n)} ({rel})")
                wrong += [f"  {line}" for line in printed_problems(files[rel])]
        if wrong:
            out[fam] = (count, wrong)
    return out


def sharing_readers(names: list, reads: dict = READS) -> tuple:
    """(the families not among names that read a printed chart one of names reads, the charts
    they share with names)."""
    charts = {c for f in names for c in reads[f]}
    others = [f for f in reads if f not in names and charts & set(reads[f])]
    return others, sorted(charts & {c for f in others for c in reads[f]})


def families_to_run(only: list, check: bool) -> tuple:
    """(the families a run of the names given on the command line runs, in FAMILIES order;
    those among them that --check of a family or module takes in beyond the families named and
    their dependents; the printed charts by which it does). A family's files prove only the
    printed files it reads: checking it checks every family reading one of them too, and
    their dependents."""
    names = with_dependents(only) if only else list(FAMILIES)
    if not (check and only) or all(printed_file(a) for a in only):
        return names, [], []
    others, shared = sharing_readers(names)
    wider = with_dependents(names + others) if others else names
    return wider, [f for f in wider if f not in names], shared


def check_worked(checked: set, charts: list) -> list:
    """What is wrong with the checks of the printed files' worked values, as report lines
    (empty: nothing): each of `charts` that holds `worked` rows must be among the charts whose
    worked values a family of the run checked (`checked`)."""
    return [f"the worked values of {PRINTED_PATH}{c}.txt are checked by no family run (a "
            "family reading the file checks them with core.check.printed_worked)"
            for c in charts if core_printed.read_chart(c).worked and c not in checked]


def family_line(fam: str, files: dict, seconds: float) -> str:
    """The line a run prints as a family finishes: the problems its check reports state."""
    count = sum(n or 0 for _, n in family_problems(files))
    return f"{fam}: {count} problem{'' if count == 1 else 's'}, {seconds:.0f} s"


def write_together(files: list) -> None:
    """Writes files ([(path relative to the repository, text)]) into the tree: each first
    beside its place, then all moved into place, so that a write that fails leaves every file
    as it was and each file is always its old text or its new one, whole."""
    parts = []
    try:
        for rel, text in files:
            path = REPO / rel
            path.parent.mkdir(parents=True, exist_ok=True)
            part = path.with_name(path.name + ".part")
            parts.append(part)
            part.write_text(text)
    except OSError:
        for part in parts:
            part.unlink(missing_ok=True)
        raise
    for (rel, _), part in zip(files, parts):
        os.replace(part, REPO / rel)


def keep_aside(outputs: dict) -> Path:
    """Writes the files of the families given ({family: {path: text}}) into a new folder of
    the system's temporary folder, under their paths in the repository, and returns it."""
    folder = Path(tempfile.mkdtemp(prefix="chart-generators-"))
    for files in outputs.values():
        for rel, text in files.items():
            path = folder / rel
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
    return folder


def run(names: list, check: bool, jobs: int, complete: bool = False,
        printed: list = ()) -> int:
    """Runs the families named (each in a process, at most `jobs` at once), printing each
    family's line as it starts and as it finishes, and returns the exit status: 1 when a family
    stopped, a file differs (check), the printed-file record is wrong, a family's check reports
    state problems or the worked values of a printed file that must be checked are not. Only a
    run without any of these writes the families' files that changed into the tree (never with
    check); a failed one writes nothing there, and keeps the files of the families whose reports
    state problems aside (keep_aside), naming the folder. complete: every family runs (every
    printed file's worked values must be checked); printed: the printed charts named on the
    command line (theirs must be)."""
    results, stopped = {}, {}
    with ProcessPoolExecutor(max_workers=max(1, min(len(names), jobs))) as pool:
        futures = {pool.submit(generate_family, fam): fam for fam in names}
        for future in as_completed(futures):
            fam = futures[future]
            try:
                results[fam] = future.result()
            except (Exception, SystemExit) as e:  # a family's own fault: name it, run the rest
                stopped[fam] = e
                say(f"{fam}: stopped")
                continue
            say(family_line(fam, results[fam][0], results[fam][3]))
    ran = [fam for fam in names if fam in results]
    outputs = {fam: results[fam][0] for fam in ran}
    observed = {}
    for fam in ran:
        for module, chart in results[fam][1]:
            observed.setdefault(module, set()).add(chart)
    changed = []
    for fam in ran:
        for rel, text in sorted(outputs[fam].items()):
            path = REPO / rel
            if (path.read_text() if path.exists() else None) != text:
                changed.append((rel, text))
    stale = [rel for rel, _ in changed] if check else []
    read_right = report(check_reads(observed, ran, complete and not stopped),
                        "printed-file reads")
    checked = {c for fam in ran for c in results[fam][2]}
    required = core_printed.printed_charts() if complete and not stopped else list(printed)
    read_right = report(check_worked(checked, required), "worked-value checks") and read_right
    if stale:
        print("Generated chart tables differ from what the generators produce:")
        for rel in stale:
            print(f"  {rel}")
    for fam, e in stopped.items():
        print(f"Chart family {fam} stopped:")
        print("".join(traceback.format_exception(e)).rstrip())
        if isinstance(e, core_printed.PrintedChartError):
            print(f"Chart family {fam} stopped: {e}")
    wrong = gate(outputs)
    named = set()  # a printed file's problem, stated by every family reading it, is listed once
    for fam, (_, lines) in wrong.items():
        again = [line for line in lines if line in named]
        for line in lines:
            if line not in again:
                print(f"Chart family {fam}: {line}")
        if again:
            print(f"Chart family {fam}:   and the {len(again)} problem"
                  f"{'s' if len(again) > 1 else ''} of printed files named above")
        named.update(line for line in lines if line.startswith("  Problem: "))
    if wrong:
        folder = keep_aside({fam: outputs[fam] for fam in wrong})
        print(f"Nothing in the tree was changed; what {', '.join(wrong)} generated, with the "
              f"reports stating the problems, is in {folder}")
    elif not check and (not read_right or stopped):
        print("Nothing in the tree was changed.")
    if stopped or wrong:
        print("The chart generators failed: " + ", ".join(
            [f"{fam} stopped" for fam in stopped]
            + [f"{fam} found {count} problem{'s' if count > 1 else ''}" if count
               else f"{fam}'s report has no summary" for fam, (count, _) in wrong.items()]))
    if stale or not read_right or stopped or wrong:
        return 1
    if not check:
        write_together(changed)
        for rel, _ in changed:
            print(f"wrote {rel}")
    return 0


FORMS = """\
forms:
  generate_charts.py                    regenerate every family
  generate_charts.py --check            verify every family's files, write nothing (CI)
  generate_charts.py NAME ...           regenerate the families named (or owning a module
                                        named, or using a shared module named) and every
                                        family depending on them
  generate_charts.py PRINTED.txt ...    regenerate every family reading the printed chart
                                        file (tools/chartgen/printed/<chart>.txt) and every
                                        family depending on them
  generate_charts.py --check PRINTED.txt ...
                                        verify those families, write nothing
  generate_charts.py --check NAME ...   verify those families, and every family reading a
                                        printed chart file they read (and its dependents)
  generate_charts.py --check-imports    prove the records against the imports and the
                                        printed files the source names, nothing else
--jobs N goes with any of them. Each family's lines ("<family>: running", "<family>: N
problems, T s") are printed as it starts and as it finishes. A run fails (exit status 1) when a
family stops, a family's check report states problems ("Problems found: N", N > 0; a problem of
a printed line, such as pieces that do not meet or a worked value off its printed digits, names
the printed file and line), a file differs (--check) or a record is wrong; it names the family
and writes nothing into the tree (what the failing families generated is kept in a temporary
folder it names).

"""


def _listed(title: str, names) -> str:
    return textwrap.fill(", ".join(names), 92, initial_indent=f"{title}: ",
                         subsequent_indent="  ", break_on_hyphens=False)


def parse_args(argv: list) -> argparse.Namespace:
    parser = argparse.ArgumentParser(
        prog="generate_charts.py", allow_abbrev=False,
        formatter_class=argparse.RawDescriptionHelpFormatter,
        description="Writes the chart tables whose coefficients the generators fit, with their\n"
                    "probe points and check reports, or verifies them (tools/chartgen/README.md).",
        epilog=FORMS + _listed("families", FAMILIES) + "\n" + _listed("shared modules", SHARED))
    parser.add_argument("names", nargs="*", metavar="NAME",
                        help="a chart family, a generator module or a printed chart file "
                             "(tools/chartgen/printed/<chart>.txt); none: every family")
    parser.add_argument("--check", action="store_true",
                        help="verify that the repository's files are what the generators "
                             "produce; write nothing")
    parser.add_argument("--check-imports", action="store_true",
                        help="only prove the records (DEPENDS, READS) against the generators' "
                             "imports and the printed files their source names")
    # The test suite passes the cores it reserves for the check, so that it shares the machine
    # with the other tests.
    parser.add_argument("--jobs", type=int, metavar="N", default=os.cpu_count() or 1,
                        help="at most N generator processes (default: one per core)")
    return parser.parse_intermixed_args(argv)


def main() -> int:
    args = parse_args(sys.argv[1:])
    if args.check_imports or args.check:
        if not (report(check_imports(), "imports")
                and report(check_reads({}, list(FAMILIES), False), "printed-file reads")):
            return 1
        if args.check_imports:
            print("chart generator imports and printed-file reads match their records")
            return 0
    only = args.names
    names, also, shared = families_to_run(only, args.check)
    if also:
        print(f"checking also {', '.join(also)}: they read printed files the families named "
              f"read ({', '.join(shared)}), or depend on such families")
    status = run(names, args.check, args.jobs, names == list(FAMILIES),
                 [c for c in map(printed_file, only) if c])
    if status:
        return status
    if not args.check and only and not any(printed_file(a) for a in only):
        shared = sorted({c for f in names for c in READS[f]}
                        & {c for f in FAMILIES if f not in names for c in READS[f]})
        if shared:
            print(f"note: families not run read printed files these read ({', '.join(shared)}); "
                  "after editing a printed file, name it (tools/chartgen/printed/<chart>.txt) "
                  "to regenerate every family reading it")
    if args.check:
        print(f"chart tables are up to date ({', '.join(names)})" if only
              else "chart tables are up to date")
    return 0


if __name__ == "__main__":
    sys.exit(main())
