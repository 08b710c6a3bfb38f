"""Tests of the chart generators' driver: the dependency record's proof against the imports,
and the families a change regenerates. Run: /usr/bin/python3 tools/test_generate_charts.py
"""

import sys
import tempfile
import textwrap
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import generate_charts as gc  # noqa: E402


def package(files: dict) -> dict:
    """The imports of a package made of files {relative path: source}."""
    with tempfile.TemporaryDirectory() as d:
        root = Path(d)
        for rel, src in files.items():
            path = root / rel
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(textwrap.dedent(src))
        return gc.module_imports(root)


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


class RealRecordTest(unittest.TestCase):
    def test_the_generators_match_their_record(self):
        self.assertEqual(gc.check_imports(), [])


if __name__ == "__main__":
    unittest.main()
