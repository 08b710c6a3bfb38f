#!/usr/bin/env python3
"""The include check on the repository, and on small trees that break each of its rules."""
import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_includes  # noqa: E402

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def tree(test, files):
    """A temporary repository holding `files` (path below it -> text), removed when `test`
    ends."""
    root = tempfile.mkdtemp()
    test.addCleanup(shutil.rmtree, root)
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write(text)
    return root


class IncludeFloors(unittest.TestCase):
    def test_the_repository_follows_its_floors(self):
        self.assertEqual(check_includes.check(REPO), [])

    def test_each_rule_catches_its_fault(self):
        cases = {
            "upward include": ({"src/app/a.cpp": '#include "takeoff/takeoff.h"\n'},
                               "app may not include takeoff"),
            "sideways include": ({"src/takeoff/a.cpp": '#include "landing/landing.h"\n'},
                                 "takeoff may not include landing"),
            "family includes the chart table": (
                {"src/charts/wet/a.cpp": '#include "charts/chart_table.h"\n'},
                "charts/wet may not include charts"),
            "Qt in the core": ({"src/reports/a.cpp": "#include <QString>\n"}, "Qt (QString)"),
            "stray dependency": ({"src/reports/CMakeLists.txt":
                                  "tarvex_core_library(tarvex_reports\n  SOURCES a.cpp\n"
                                  "  DEPS tarvex_app tarvex_weight_balance)\n",
                                  "src/reports/a.cpp": '#include "app/numbers.h"\n'},
                                 "DEPS names tarvex_weight_balance"),
        }
        for what, (files, expected) in cases.items():
            with self.subTest(what):
                faults = check_includes.check(tree(self, files))
                self.assertEqual(len(faults), 1, faults)
                self.assertIn(expected, faults[0])

    def test_allowed_includes_pass(self):
        files = {
            "src/ui/a.cpp": '#include <QWidget>\n#include "takeoff/takeoff.h"\n',
            "src/takeoff/a.cpp": '#include "charts/flaps10/generated/t.h"\n#include "app/x.h"\n',
            "src/charts/wet/a.cpp": '#include "charts/lookup/fitted_line.h"\n#include "b.h"\n',
        }
        self.assertEqual(check_includes.check(tree(self, files)), [])


if __name__ == "__main__":
    unittest.main()
