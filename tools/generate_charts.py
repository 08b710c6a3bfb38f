#!/usr/bin/python3
"""Builds every chart table whose fitted coefficients we supply.

Each chart family has modules in tools/chartgen/ (see tools/chartgen/README.md); those with a
function `generate()` return {path relative to the repository: file text}, and the docstring
of the module holding its model states the physical model and what it is anchored to. This
script writes those files, or with --check verifies that the committed files are exactly what
the generators produce (CI runs that).

Run with Debian's python3 and numpy:
    /usr/bin/python3 tools/generate_charts.py [--check] [--jobs N] [family or module ...]
Naming a family (or one of its modules, or a shared module) regenerates it and every family
that depends on it, directly or through others. --check-imports only proves the dependency
record below against the generators' imports (the full --check does that first as well).
"""

import ast
import importlib
import os
import sys
from concurrent.futures import ProcessPoolExecutor
from pathlib import Path

TOOLS = Path(__file__).resolve().parent
PACKAGE = TOOLS / "chartgen"
sys.path.insert(0, str(TOOLS))
from chartgen.core import cpp as core_cpp  # noqa: E402

REPO = core_cpp.REPO

# Chart families and their modules, the modules with a generate() first. The longest families
# come first, so that the processes finish close together. The two dry field-length charts are
# one family: the flaps-10 14000-ft lines and corrections are fitted against the flaps-20 fit,
# and the flaps-20 report compares the flaps-10 tables, so neither is complete without the other.
FAMILIES = {
    "fieldlength": ["fieldlength10_fit", "fieldlength20_report", "fieldlength10", "fieldlength20",
                    "fieldlength_common"],
    "wetdist10": ["wetdist10", "wetdist10_before"],
    "wetdist20": ["wetdist20"],
    "thrust": ["thrust"],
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
SHARED = ["core", "twostage", "gradient", "wetdist_common", "wetv1"]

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


# --------------------------------------------------------------------------------------------
# The dependency record, proved against the imports.

def module_imports(package: Path = PACKAGE) -> dict:
    """{module: set of package modules it imports} for every module of the generators'
    package, with the imports inside functions; core's modules are named core.<name>. An
    absolute import of the package (which would load a second copy of a module) is listed as
    "absolute import of <name>"."""
    out = {}
    for path in sorted(package.rglob("*.py")):
        rel = path.relative_to(package).with_suffix("")
        parts = [p for p in rel.parts if p != "__init__"]
        if not parts:
            continue
        name = ".".join(parts)
        here = parts[:-1] if path.name != "__init__.py" else parts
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


def module_owner(families: dict, shared: list) -> dict:
    """{module: family, or "" for a shared module}."""
    owner = {}
    for fam, mods in families.items():
        for m in mods:
            owner[m] = fam
    for m in shared:
        owner[m] = ""
    return owner


def check_imports(imports: dict | None = None, families: dict = FAMILIES,
                  shared: list = SHARED, depends: dict = DEPENDS) -> list:
    """What is wrong with the layering and with DEPENDS, as report lines (empty: nothing):
    every module belongs to one family or is shared; core imports only core; a shared module
    imports no family's module; no import circle; each family's record names exactly the
    families whose modules it reaches through shared modules or its own."""
    imports = {m: set(i) for m, i in (module_imports() if imports is None else imports).items()}
    owner = module_owner(families, shared)
    problems = []

    def owner_of(m):
        top = m.split(".")[0]
        return owner.get(m, owner.get(top))

    for m in sorted(imports):
        problems += [f"module {m}: {i}; import within the package relatively"
                     for i in sorted(imports[m]) if i.startswith("absolute import")]
        imports[m] = {i for i in imports[m] if not i.startswith("absolute import")}
        if owner_of(m) is None:
            problems.append(f"module {m} belongs to no family and is not declared shared")
        if m.split(".")[0] == "core":
            outside = sorted(i for i in imports[m] if i.split(".")[0] != "core")
            if outside:
                problems.append(f"core module {m} imports {outside}")
        elif owner_of(m) == "":
            up = sorted(i for i in imports[m] if owner_of(i))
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
    for fam, mods in families.items():
        seen, todo, reads = set(), list(mods), set()
        while todo:
            m = todo.pop()
            if m in seen:
                continue
            seen.add(m)
            o = owner_of(m)
            if o and o != fam:
                reads.add(o)
                continue
            todo += sorted(imports.get(m, ()))
        if reads != set(depends.get(fam, ())):
            problems.append(f"family {fam} reads {sorted(reads)}, DEPENDS says "
                            f"{sorted(depends.get(fam, ()))}")
    if set(depends) != set(families):
        problems.append(f"DEPENDS and FAMILIES name different families: "
                        f"{sorted(set(depends) ^ set(families))}")
    return problems


def with_dependents(names: list, imports: dict | None = None, families: dict = FAMILIES,
                    shared: list = SHARED, depends: dict = DEPENDS) -> list:
    """The families named, or owning a module named, and every family depending on them,
    directly or not, in FAMILIES order."""
    owner = module_owner(families, shared)
    imports = module_imports() if imports is None else imports
    chosen = set()
    for n in names:
        if n in families:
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

def generate_family(name: str) -> dict:
    """One family's files, {path relative to the repository: text}. Families run in separate
    processes."""
    files = {}
    for m in FAMILIES[name]:
        module = importlib.import_module(f"chartgen.{m}")
        if hasattr(module, "generate"):
            files.update(module.generate())
    return files


def main() -> int:
    args = sys.argv[1:]
    check = "--check" in args
    if "--check-imports" in args or check:
        problems = check_imports()
        if problems:
            print("The chart generators' imports do not match their dependency record "
                  "(tools/generate_charts.py):")
            for p in problems:
                print(f"  {p}")
            return 1
        if "--check-imports" in args:
            print("chart generator imports match their dependency record")
            return 0
    # --jobs N: at most N generator processes (default: one per core). The test suite passes
    # the cores it reserves for the check, so that it shares the machine with the other tests.
    jobs = os.cpu_count() or 1
    if "--jobs" in args:
        at = args.index("--jobs")
        jobs = int(args[at + 1])
        del args[at:at + 2]
    only = [a for a in args if not a.startswith("--")]
    names = with_dependents(only) if only else list(FAMILIES)
    workers = max(1, min(len(names), jobs))
    with ProcessPoolExecutor(max_workers=workers) as pool:
        outputs = dict(zip(names, pool.map(generate_family, names)))
    stale = []
    for fam in names:
        for rel, text in sorted(outputs[fam].items()):
            path = REPO / rel
            if check:
                old = path.read_text() if path.exists() else None
                if old != text:
                    stale.append(rel)
            elif core_cpp.write_if_changed(path, text):
                print(f"wrote {rel}")
    if stale:
        print("Generated chart tables differ from what the generators produce:")
        for rel in stale:
            print(f"  {rel}")
        return 1
    if check:
        print(f"chart tables are up to date ({', '.join(names)})" if only
              else "chart tables are up to date")
    return 0


if __name__ == "__main__":
    sys.exit(main())
