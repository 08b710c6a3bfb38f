"""Tests of the chart generators' driver: the dependency record's and the printed-file
record's proofs against the imports and the reads, and the families a change regenerates.
Run: /usr/bin/python3 tools/test_generate_charts.py
"""

import importlib
import shutil
import sys
import tempfile
import textwrap
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import generate_charts as gc  # noqa: E402


def write(root: Path, files: dict):
    for rel, src in files.items():
        path = root / rel
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(textwrap.dedent(src))


def package(files: dict, what=gc.module_imports) -> dict:
    """The imports (or with what=gc.module_reads the printed charts named) of a package made of
    files {relative path: source}."""
    with tempfile.TemporaryDirectory() as d:
        write(Path(d), files)
        return what(Path(d))


# A small package in the generators' shape: a core, a shared module, three families.
BASE = {
    "__init__.py": "",
    "core/__init__.py": "",
    "core/lookup.py": "import math\n",
    "core/fit.py": "from .lookup import math\n",
    "shared.py": "from .core.fit import math\n",
    "alpha.py": "from .core import lookup\nfrom . import shared\n",
    "alpha_model.py": "from .core.lookup import math\n",
    "beta.py": "from . import shared\n\ndef f():\n    from .alpha_model import math\n",
    "gamma.py": "from .beta import f\n",
}
FAMILIES = {"alpha": ["alpha", "alpha_model"], "beta": ["beta"], "gamma": ["gamma"]}
SHARED = ["core", "shared"]
DEPENDS = {"alpha": [], "beta": ["alpha"], "gamma": ["beta"]}


class DependencyRecordTest(unittest.TestCase):
    def problems(self, changes: dict, families=FAMILIES, depends=DEPENDS) -> list:
        return gc.check_imports(package({**BASE, **changes}), families, SHARED, depends)

    def test_record_matching_the_imports_passes(self):
        self.assertEqual(self.problems({}), [])

    def test_each_fault_is_named(self):
        cases = [
            # (what changes, words the report must contain)
            ({"gamma.py": "from .beta import f\nfrom . import alpha\n"},
             "family gamma reads ['alpha', 'beta'], DEPENDS says ['beta']"),
            ({"beta.py": "from . import shared\n"},  # an import dropped, the record left
             "family beta reads [], DEPENDS says ['alpha']"),
            ({"core/fit.py": "from ..shared import math\n"},
             "core module core.fit imports ['shared']"),
            ({"alpha_model.py": "def g():\n    from .alpha import x\n",
              "alpha.py": "from .alpha_model import g\n"},
             "import circle: alpha -> alpha_model -> alpha"),
            ({"delta.py": "from .core import lookup\n"}, "module delta belongs to no family"),
            ({"shared.py": "from . import gamma\n"},
             "shared module shared imports the family modules ['gamma']"),
            ({"beta.py": "from tools.chartgen import shared\n\n"
                         "def f():\n    from .alpha_model import m\n"},
             "module beta: absolute import of tools.chartgen; import within the package"),
        ]
        for changes, expected in cases:
            with self.subTest(expected=expected):
                self.assertTrue(any(expected in p for p in self.problems(changes)),
                                self.problems(changes))

    def test_function_level_imports_count(self):
        # beta reads alpha only inside a function; without it in the record the proof fails.
        self.assertTrue(self.problems({}, depends={**DEPENDS, "beta": []}))


class DependentsTest(unittest.TestCase):
    def test_a_change_regenerates_every_family_depending_on_it(self):
        imports = package(BASE)
        cases = [
            (["alpha"], ["alpha", "beta", "gamma"]),  # beta directly, gamma through beta
            (["alpha_model"], ["alpha", "beta", "gamma"]),  # a family's own module
            (["gamma"], ["gamma"]),
            (["shared"], ["alpha", "beta", "gamma"]),  # a shared module: every family using it
            (["core.lookup"], ["alpha", "beta", "gamma"]),
        ]
        for names, expected in cases:
            with self.subTest(names=names):
                self.assertEqual(gc.with_dependents(names, imports, FAMILIES, SHARED, DEPENDS),
                                 expected)

    def test_unknown_name_is_refused(self):
        with self.assertRaises(SystemExit):
            gc.with_dependents(["nosuch"], package(BASE), FAMILIES, SHARED, DEPENDS)


# The small package's printed-file reads: the shared module reads "s" at its top, alpha's model
# names "a" in a function, beta reads "b" by a computed name (seen only when it runs).
READING = {**BASE,
           "shared.py": "from .core.fit import math\nfrom .core.printed import read_chart\n"
                        "S = read_chart('s')\n",
           "alpha_model.py": "from .core.lookup import math\nfrom .core import printed\n\n"
                             "def g():\n    return printed.read_chart('a')\n"}
CHARTS = ["a", "b", "s"]
READS = {"alpha": ["a", "s"], "beta": ["b", "s"], "gamma": []}
RAN = {"shared": {"s"}, "beta": {"b"}}  # what a run of every family notes


class PrintedReadsRecordTest(unittest.TestCase):
    def problems(self, observed=RAN, ran=tuple(FAMILIES), complete=True, reads=READS,
                 charts=CHARTS) -> list:
        return gc.check_reads(observed, list(ran), complete, package(READING),
                              package(READING, gc.module_reads), FAMILIES, SHARED, reads,
                              charts)

    def test_record_matching_the_reads_passes(self):
        # Also the named reads alone (--check-imports) and a run of some families.
        self.assertEqual(self.problems(), [])
        self.assertEqual(self.problems({}, complete=False), [])
        self.assertEqual(self.problems({"shared": {"s"}}, ["alpha"], False), [])

    def test_each_fault_is_named(self):
        cases = [
            # (observed, families run, complete, record, words the report must contain)
            ({**RAN, "beta": {"b", "x"}}, FAMILIES, False, READS,
             "family beta reads the printed charts x (in beta); READS does not list them"),
            # a shared module's read belongs to every family reaching it through its own
            # modules (gamma reaches it only through beta's module: beta's record covers it)
            ({**RAN, "shared": {"s", "x"}}, FAMILIES, False, READS,
             "family alpha reads the printed charts x (in shared)"),
            ({**RAN, "shared": {"s", "x"}}, FAMILIES, False, READS,
             "family beta reads the printed charts x (in shared)"),
            # a chart the source names counts though its function never ran
            ({}, ["alpha"], False, {**READS, "alpha": ["s"]},
             "family alpha reads the printed charts a (in alpha_model)"),
            (RAN, FAMILIES, True, {**READS, "gamma": ["x"]},
             "READS lists for family gamma printed charts it does not read: ['x']"),
            (RAN, FAMILIES, False, {**READS, "gamma": ["nosuch"]},
             "READS lists for family gamma printed charts that have no file: ['nosuch']"),
            (RAN, FAMILIES, False, {"alpha": ["a", "s"], "beta": ["b", "s"]},
             "READS and FAMILIES name different families: ['gamma']"),
        ]
        for observed, ran, complete, reads, expected in cases:
            with self.subTest(expected=expected):
                problems = self.problems(observed, ran, complete, reads)
                self.assertTrue(any(expected in p for p in problems), problems)
        gamma = self.problems({**RAN, "shared": {"s", "x"}}, complete=False)
        self.assertFalse(any("family gamma" in p for p in gamma), gamma)
        self.assertEqual(self.problems(charts=CHARTS + ["x"]),
                         ["printed chart files no family reads: ['x']"])

    def test_partial_run_leaves_unseen_reads_alone(self):
        # A run of some families sees only their reads: an entry left over, or a family not run,
        # is for the full run to judge.
        self.assertEqual(self.problems({}, ["alpha"], False, {**READS, "alpha": ["a", "s", "x"],
                                                              "beta": []}, CHARTS + ["x"]), [])


class ReaderNotesReadsTest(unittest.TestCase):
    def test_reads_are_noted_by_the_module_reading(self):
        # A package with the real reader: its top-level read is noted for the module whose top
        # level runs, a read in a function for the module defining the function, whichever
        # module calls it; a caller outside the package is "".
        real = Path(gc.PACKAGE) / "core"
        with tempfile.TemporaryDirectory() as d:
            root = Path(d) / "readpkg"
            for name in ("printed.py", "lookup.py"):
                (root / "core").mkdir(parents=True, exist_ok=True)
                shutil.copy(real / name, root / "core" / name)
            write(root, {
                "__init__.py": "", "core/__init__.py": "",
                "printed/a.txt": "chart a\nvalue V 1.0\n",
                "printed/b.txt": "chart b\nvalue V 2.0\n",
                "shared.py": "from .core.printed import read_chart\nA = read_chart('a')\n\n"
                             "def read(name):\n    return read_chart(name)\n",
                "fam.py": "from . import shared\n\ndef run():\n    return shared.read('b')\n",
            })
            sys.path.insert(0, d)
            try:
                fam = importlib.import_module("readpkg.fam")
                fam.run()
                printed = importlib.import_module("readpkg.core.printed")
                printed.read_chart("a")
                self.assertEqual(printed.reads(), {("shared", "a"), ("shared", "b"), ("", "a")})
            finally:
                sys.path.remove(d)
                for m in [m for m in sys.modules if m.split(".")[0] == "readpkg"]:
                    del sys.modules[m]


class PrintedFileDependentsTest(unittest.TestCase):
    def test_a_printed_file_regenerates_its_readers_and_their_dependents(self):
        imports = package(BASE)
        reads = {"alpha": ["climb20"], "beta": ["thrust_apr", "climb20"], "gamma": ["lookups"]}
        cases = [
            (["tools/chartgen/printed/climb20.txt"], ["alpha", "beta", "gamma"]),
            ([str(gc.REPO / "tools/chartgen/printed/thrust_apr.txt")], ["beta", "gamma"]),
            (["tools/chartgen/printed/lookups.txt"], ["gamma"]),
            (["gamma"], ["gamma"]),  # naming a family: it and its dependents only
        ]
        for names, expected in cases:
            with self.subTest(names=names):
                self.assertEqual(gc.with_dependents(names, imports, FAMILIES, SHARED, DEPENDS,
                                                    reads), expected)

    def test_a_file_no_family_reads_or_no_printed_file_is_refused(self):
        reads = {"alpha": ["climb20"], "beta": [], "gamma": []}
        for name in ("tools/chartgen/printed/thrust_apr.txt", "tools/chartgen/printed/no.txt",
                     "tools/chartgen/README.txt"):
            with self.subTest(name=name), self.assertRaises(SystemExit):
                gc.with_dependents([name], package(BASE), FAMILIES, SHARED, DEPENDS, reads)


class RealRecordTest(unittest.TestCase):
    def test_the_generators_match_their_record(self):
        self.assertEqual(gc.check_imports(), [])

    def test_the_printed_files_the_source_names_are_recorded(self):
        # The reads of computed names are proved by every run of the generators.
        self.assertEqual(gc.check_reads({}, list(gc.FAMILIES), False), [])


if __name__ == "__main__":
    unittest.main()
