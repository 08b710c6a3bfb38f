"""Tests of the chart generators' gate: a run fails, naming the family, when a family's check
report states problems or the family stops; --check of a family takes in the families reading
its printed files; the command line refuses what it does not know.
Run: /usr/bin/python3 tools/test_generator_gate.py
"""

import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

TOOLS = Path(__file__).resolve().parent
sys.path.insert(0, str(TOOLS))
import generate_charts as gc  # noqa: E402
from chartgen.core.check import Problems, problems_in, summary_line  # noqa: E402

DRIVER = TOOLS / "generate_charts.py"


def report(*lines: str) -> str:
    return "\n".join(lines) + "\n"


class SummaryLineTest(unittest.TestCase):
    def test_the_count_is_read_from_the_last_line_only(self):
        cases = [
            (report("check", "Problems found: 0"), 0),
            (report("check", "Problems found: 9308"), 9308),
            (report("Problems found: 3", "more text"), None),  # not the last line
            (report("check", "all checks pass"), None),
            (report("check", "Problems found: some"), None),
            (report("check", "Problems found: -1"), None),
            ("", None),
        ]
        for text, expected in cases:
            with self.subTest(text=text):
                self.assertEqual(problems_in(text), expected)

    def test_failed_checks_are_listed_and_counted(self):
        problems = Problems()
        self.assertTrue(problems.expect(True, "never shown"))
        self.assertFalse(problems.expect(False, "line 3: a join", (3, 0.5)))
        problems.expect(1 > 2, "worked value")
        lines = problems.lines()
        self.assertEqual(lines, ["Problem: line 3: a join (3, 0.5)", "Problem: worked value",
                                 "Problems found: 2"])
        self.assertEqual(problems_in(report(*lines)), 2)
        self.assertEqual(Problems().lines(), [summary_line(0)])


class GateTest(unittest.TestCase):
    def test_a_family_is_named_with_the_problems_its_reports_state(self):
        clean = {"a/x_tables.h": "tables\n", "a/x_report.txt": report("ok", "Problems found: 0")}
        cases = [
            # (a family's files, what the gate says of it: None for nothing)
            (clean, None),
            ({"a/tables.h": "only tables\n"}, None),  # a family without a check report
            ({**clean, "a/x_report.txt": report("Problems found: 2")},
             (2, ["Problems found: 2 (a/x_report.txt)"])),
            # two reports in one family (the dry field length): their problems add up
            ({"a/x10_report.txt": report("Problems found: 1"),
              "a/x20_report.txt": report("Problems found: 4")},
             (5, ["Problems found: 1 (a/x10_report.txt)", "Problems found: 4 (a/x20_report.txt)"])),
            ({"a/x_report.txt": report("all checks pass")},
             (0, ["a/x_report.txt does not end in its 'Problems found: N' line"])),
        ]
        for files, expected in cases:
            with self.subTest(files=files):
                self.assertEqual(gc.gate({"fam": files}).get("fam"), expected)
        wrong = gc.gate({"good": clean, "bad": {"b_report.txt": report("Problems found: 1")}})
        self.assertEqual(list(wrong), ["bad"])


class FamiliesCheckedTest(unittest.TestCase):
    READS = {"alpha": ["a", "s"], "beta": ["b", "s"], "gamma": ["g"], "delta": ["b"]}

    def test_families_sharing_a_printed_file_are_found(self):
        cases = [
            (["alpha"], (["beta"], ["s"])),
            (["beta"], (["alpha", "delta"], ["b", "s"])),
            (["gamma"], ([], [])),
            (["alpha", "beta", "delta"], ([], [])),
        ]
        for names, expected in cases:
            with self.subTest(names=names):
                self.assertEqual(gc.sharing_readers(names, self.READS), expected)

    def test_checking_a_family_takes_in_every_family_reading_its_printed_files(self):
        # Every family reads the printed lookups, so checking one family checks them all;
        # generating one family runs it and its dependents only.
        names, also, shared = gc.families_to_run(["climb20"], check=True)
        self.assertEqual(names, list(gc.FAMILIES))
        self.assertIn("printed_tables", also)
        self.assertNotIn("secondseg20", also)  # a dependent of climb20: run for it anyway
        self.assertIn("lookups", shared)
        self.assertIn("climb20", shared)
        self.assertEqual(gc.families_to_run(["climb20"], check=False),
                         (gc.with_dependents(["climb20"]), [], []))
        # A printed file names every family reading it.
        printed = "tools/chartgen/printed/windcorr.txt"
        self.assertEqual(gc.families_to_run([printed], check=True),
                         (["windcorr", "secondsegwind", "printed_tables"], [], []))
        self.assertEqual(gc.families_to_run([], check=True), (list(gc.FAMILIES), [], []))


def driver(*args, cwd=None) -> subprocess.CompletedProcess:
    return subprocess.run([sys.executable, str(DRIVER), *args], capture_output=True, text=True,
                          cwd=cwd)


class CommandLineTest(unittest.TestCase):
    def test_help_prints_the_forms(self):
        done = driver("--help")
        self.assertEqual(done.returncode, 0, done.stderr)
        for words in ("usage: generate_charts.py", "--check", "--check-imports", "--jobs N",
                      "tools/chartgen/printed/<chart>.txt", "climb20", "Problems found"):
            self.assertIn(words, done.stdout)

    def test_an_unknown_option_is_refused(self):
        for args in (["--chek"], ["--check", "--jobs", "two"], ["--jobs"]):
            with self.subTest(args=args):
                done = driver(*args)
                self.assertEqual(done.returncode, 2, done.stdout + done.stderr)
                self.assertIn("usage:", done.stderr)


class WrongPrintedNumberTest(unittest.TestCase):
    """A copy of the generators in a temporary folder (they write beside them, under src/),
    with one printed number or word typed wrong."""

    def setUp(self):
        self.root = Path(tempfile.mkdtemp())
        self.addCleanup(shutil.rmtree, self.root)
        tools = self.root / "tools"
        shutil.copytree(TOOLS / "chartgen", tools / "chartgen",
                        ignore=shutil.ignore_patterns("__pycache__"))
        shutil.copy(DRIVER, tools / "generate_charts.py")
        self.tools = tools

    def retype(self, chart: str, old: str, new: str):
        path = self.tools / "chartgen" / "printed" / f"{chart}.txt"
        text = path.read_text()
        self.assertEqual(text.count(old), 1, old)
        path.write_text(text.replace(old, new))

    def run_driver(self, *args) -> subprocess.CompletedProcess:
        return subprocess.run([sys.executable, str(self.tools / "generate_charts.py"), *args,
                               "--jobs", "2"], capture_output=True, text=True, cwd=self.root)

    def test_a_wrong_number_fails_the_run_and_names_the_family(self):
        printed = "tools/chartgen/printed/windcorr.txt"
        # A coefficient of the printed 5th wind-correction line with two digits swapped.
        self.retype("windcorr", "piece Quadratic 0.0000378399365700562 0.0243564 4.9363",
                    "piece Quadratic 0.0000378399365700562 0.0245364 4.9363")
        done = self.run_driver(printed)
        self.assertEqual(done.returncode, 1, done.stdout + done.stderr)
        self.assertRegex(done.stdout, r"Chart family windcorr: Problems found: [1-9]")
        self.assertRegex(done.stdout.splitlines()[-1],
                         r"^The chart generators failed: windcorr found [1-9]\d* problems?$")
        written = (self.root / "src/charts/common/generated/windcorr_report.txt").read_text()
        self.assertIn("Problem: line 5 at W = 16.3339", written)
        # The files just written are what the generators produce: --check fails on the
        # problems alone.
        done = self.run_driver("--check", printed)
        self.assertEqual(done.returncode, 1, done.stdout + done.stderr)
        self.assertNotIn("differ", done.stdout)
        self.assertIn("Chart family windcorr: Problems found:", done.stdout)

    def test_a_mistyped_climb_limit_fails_its_family(self):
        # The anti-ice-off 4000-ft climb-limit line put 5000 lb above its printed place, above
        # the 2000-ft line: the climb-limited weight rises with altitude. Its dependents take
        # minutes, so the family runs alone.
        self.retype("climb20", "piece Linear -375 54550", "piece Linear -375 59550")
        code = ("import sys; import generate_charts as gc; "
                "sys.exit(gc.run(['climb20'], check=False, jobs=1))")
        done = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True,
                              cwd=self.tools)
        self.assertEqual(done.returncode, 1, done.stdout + done.stderr)
        self.assertIn("Chart family climb20: Problems found: 1", done.stdout)

    def test_a_family_that_stops_is_named(self):
        self.retype("windcorr", "piece Linear 0.0218076 4.90847", "piece Linear 0.0218076 4.9O847")
        done = self.run_driver("windcorr")
        self.assertEqual(done.returncode, 1, done.stdout + done.stderr)
        self.assertIn("Chart family windcorr stopped:", done.stdout)
        self.assertIn("windcorr stopped", done.stdout.splitlines()[-1])


if __name__ == "__main__":
    unittest.main()
