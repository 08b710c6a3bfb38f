"""Tests of the chart generators' gate: a run fails, naming the family, when a family's check
report states problems or the family stops; every printed line is checked by each family reading
its file (its pieces meet within the chart's joins tolerance, its worked values hold), a problem
naming the printed file and line, for fitted lines too; a failed run writes nothing into the
tree; each family's line is printed as it starts and as it finishes; --check of a family takes
in the families reading its printed files; the command line refuses what it does not know.
Run: /usr/bin/python3 tools/test_generator_gate.py
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

TOOLS = Path(__file__).resolve().parent
sys.path.insert(0, str(TOOLS))
import generate_charts as gc  # noqa: E402
from chartgen.core.check import (Problems, printed_problems, printed_worked,  # noqa: E402
                                 problems_in, summary_line)
from chartgen.core.printed import PrintedChartError, parse_chart  # noqa: E402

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

    def test_problems_naming_a_printed_file_and_line_are_listed(self):
        named = "Problem: tools/chartgen/printed/c.txt:12: line A (tools/chartgen/printed/c.txt:3)"
        files = {"a/x_report.txt": report("Problem: line 5 at W = 1", named, "Problems found: 2")}
        self.assertEqual(gc.gate({"fam": files})["fam"],
                         (2, ["Problems found: 2 (a/x_report.txt)", f"  {named}"]))

    def test_a_family_line_states_its_problems_and_time(self):
        cases = [({"a/x_report.txt": report("Problems found: 0")}, 12.4, "fam: 0 problems, 12 s"),
                 ({"a/x_report.txt": report("Problems found: 1")}, 0.2, "fam: 1 problem, 0 s"),
                 ({"a/x10_report.txt": report("Problems found: 2"),
                   "a/x20_report.txt": report("no summary")}, 61, "fam: 2 problems, 61 s"),
                 ({"a/tables.h": "t\n"}, 3, "fam: 0 problems, 3 s")]
        for files, seconds, line in cases:
            with self.subTest(line=line):
                self.assertEqual(gc.family_line("fam", files, seconds), line)


class WorkedValueTest(unittest.TestCase):
    TEXT = ("chart demo\n"
            "line A\n  axis y against x\n  test ascending\n  breaks 10\n"
            "  piece Linear 2 1\n  piece Constant 5\n"
            "worked A 3 7\n"        # 2 x 3 + 1
            "worked A 10 5.0\n"     # a value on a break takes the piece above it
            "worked A 4 9.1\n")     # 9, off its printed digits

    def test_each_worked_value_is_read_off_its_line_to_its_printed_digits(self):
        chart = parse_chart(self.TEXT, Path("tools/chartgen/printed/demo.txt"))
        problems = Problems()
        lines = printed_worked([chart], problems)
        self.assertEqual(lines[1:], ["  A at 3: 7 (7)", "  A at 10: 5 (5.0)",
                                     "  A at 4: 9 (9.1)  WRONG"])
        self.assertEqual(problems.lines(), [
            "Problem: tools/chartgen/printed/demo.txt:10: line A (tools/chartgen/printed/demo.txt:2)"
            " gives 9 at 4, not the worked value 9.1 (its piece at "
            "tools/chartgen/printed/demo.txt:6)", "Problems found: 1"])

    def test_a_run_fails_when_no_family_checks_a_printed_files_worked_values(self):
        # wet_vmbe.txt holds worked rows, lookups.txt none.
        self.assertEqual(gc.check_worked({"wet_vmbe"}, ["wet_vmbe", "lookups"]), [])
        self.assertEqual(gc.check_worked(set(), ["lookups"]), [])
        wrong = gc.check_worked({"lookups"}, ["wet_vmbe", "lookups"])
        self.assertEqual(len(wrong), 1)
        self.assertIn("tools/chartgen/printed/wet_vmbe.txt are checked by no family", wrong[0])


def demo(text: str):
    return parse_chart("chart demo\n" + text, Path("tools/chartgen/printed/demo.txt"))


# A line of three pieces meeting at 10 (both give 21) and at 20 (31 and 30.9995), a fitted line
# whose two printed pieces meet at 5, and a line of one piece.
LINES = ("line A\n  axis y\n  test ascending\n  breaks 10 20\n"          # lines 2-5
         "  piece Linear 2 1\n  piece Linear 1 11\n  piece Constant 30.9995\n"  # 6-8
         "line F\n  axis y\n  test descending\n  breaks 0 5\n"            # 9-12
         "  piece Linear\n  piece Constant 3\n  piece Linear 1 -2\n"        # 13-15
         "line C\n  axis y\n  test ascending\n  piece Constant 1\n")      # 16-19


class PrintedLinesTest(unittest.TestCase):
    """The checks every run makes of the printed files its families read."""

    def test_pieces_meet_within_the_joins_tolerance_or_give_the_printed_step(self):
        a8 = "tools/chartgen/printed/demo.txt:8: line A (tools/chartgen/printed/demo.txt:2): at " \
             "its break 20 this piece and the one below (tools/chartgen/printed/demo.txt:7) " \
             "differ by -0.0005"
        cases = [
            # (joins and step rows, the problems)
            ("joins 0.001\n", []),
            ("joins 0.0005\n", []),  # at most the tolerance, as EXPECT_NEAR
            ("joins 0.0004\n",
             [f"{a8}, more than its joins tolerance 0.0004 (tools/chartgen/printed/demo.txt:20)"]),
            # a line's own tolerance before the chart's
            ("joins 0.0004\njoins 0.001 A\n", []),
            ("joins 0.001\njoins 0.0004 A F\n", [f"{a8}, more than its joins tolerance 0.0004 "
                                                "(tools/chartgen/printed/demo.txt:21)"]),
            ("joins none\n", []),
            ("joins 0\nstep A 20 -0.0005 1e-9\n", []),
            ("joins 0\nstep A 20 0.5 0.1\n",
             [f"{a8}, not by the printed step 0.5 within 0.1 "
              "(tools/chartgen/printed/demo.txt:21)"]),
            # No tolerance: each line with pieces printed side by side is named once (F's
            # fitted piece has no join to check, its two printed pieces have).
            ("", ["tools/chartgen/printed/demo.txt:2: line A has neighbouring pieces printed in "
                  "full, but no joins tolerance is given for it (a 'joins' row)",
                  "tools/chartgen/printed/demo.txt:9: line F has neighbouring pieces printed in "
                  "full, but no joins tolerance is given for it (a 'joins' row)"]),
        ]
        for rows, expected in cases:
            with self.subTest(rows=rows):
                self.assertEqual(printed_problems(demo(LINES + rows)), expected)

    def test_the_printed_pieces_of_a_fitted_line_meet_too(self):
        # F's printed pieces at 5: 3 below, 1 x 5 - 2 = 3 above; the fitted piece below 0 is
        # the fit's (its joins are the family's checks).
        bad = LINES.replace("piece Linear 1 -2", "piece Linear 1 -2.5")
        self.assertEqual(printed_problems(demo(bad + "joins 0.001\n")), [
            "tools/chartgen/printed/demo.txt:15: line F (tools/chartgen/printed/demo.txt:9): at "
            "its break 5 this piece and the one below (tools/chartgen/printed/demo.txt:14) differ "
            "by -0.5, more than its joins tolerance 0.001 (tools/chartgen/printed/demo.txt:20)"])

    def test_a_worked_value_off_its_digits_names_its_row_its_line_and_piece(self):
        chart = demo(LINES + "joins 0.001\nworked A 15 26\nworked A 25 30.99\n")
        self.assertEqual(printed_problems(chart), [
            "tools/chartgen/printed/demo.txt:22: line A (tools/chartgen/printed/demo.txt:2) gives "
            "30.9995 at 25, not the worked value 30.99 (its piece at "
            "tools/chartgen/printed/demo.txt:8)"])

    def test_malformed_joins_and_steps_name_file_and_line(self):
        cases = [  # (rows after LINES, line of the error, words of the message)
            ("joins\n", 20, "'joins <tolerance> [<line> ...]'"),
            ("joins 0,1\n", 20, "'0,1' is not a number"),
            ("joins -0.1\n", 20, "a joins tolerance below zero"),
            ("joins 1\njoins 2\n", 21, "the joins of the chart are given twice (first at "
             "tools/chartgen/printed/demo.txt:20)"),
            ("joins 1 A\njoins 2 C A\n", 21, "the joins of line A are given twice"),
            ("joins 1 B\n", 20, "joins of B, which is no line of this chart"),
            ("step A 20 1\n", 20, "'step <line> <break> <size> <tolerance>'"),
            ("step A 20 1 x\n", 20, "'x' is not a number"),
            ("step B 20 1 1\n", 20, "a step of B, which is no line of this chart"),
            ("step A 15 1 1\n", 20, "line A has no break 15"),
            ("step F 0 1 1\n", 20, "where a piece is not printed in full"),
            ("step A 20 1 1\nstep A 20.0 1 1\n", 21, "the step of line A at 20.0 is given twice"),
        ]
        for rows, line, words in cases:
            with self.subTest(rows=rows), self.assertRaises(PrintedChartError) as e:
                demo(LINES + rows)
            self.assertTrue(str(e.exception).startswith(
                f"tools/chartgen/printed/demo.txt:{line}:"), str(e.exception))
            self.assertIn(words, str(e.exception))

    def test_every_printed_file_passes_and_states_its_joins(self):
        from chartgen.core.printed import printed_charts, read_chart
        for name in printed_charts():
            with self.subTest(name):
                self.assertEqual(printed_problems(read_chart(name)), [])
        # A tolerance the families read as well (the thrust fits are held to it).
        self.assertEqual(read_chart("thrust_mct").join_tolerance(), 0.01)
        self.assertEqual(read_chart("landing_climb_limit").join_tolerance("LDclimbLimitOff6"), 5)


class PrintedProblemsInReportsTest(unittest.TestCase):
    def test_a_familys_printed_files_are_those_it_reads_and_its_dependencies_read(self):
        self.assertEqual(gc.family_charts("climb20"), ["climb10", "climb20", "lookups"])
        # secondsegwind reads windcorr's modules, and with them segments.txt.
        self.assertIn("segments", gc.family_charts("secondsegwind"))
        self.assertIn("fieldlength20", gc.family_charts("wetdist10"))

    def test_the_problems_go_before_the_summary_of_the_report_named_like_the_chart(self):
        files = {"a/x10_report.txt": report("ten", "Problem: own", "Problems found: 1"),
                 "a/x20_report.txt": report("twenty", "Problems found: 0"),
                 "a/x_tables.h": "tables\n"}
        out = gc.with_printed_problems("fam", files, {
            "x20_corrections": ["p:1: wrong", "p:2: wrong"], "lookups": ["p:3: wrong"],
            "x10": [], "x10_more": ["own"]})  # stated already: not again
        self.assertEqual(out["a/x20_report.txt"], report(
            "twenty", "Problem: p:1: wrong", "Problem: p:2: wrong", "Problems found: 2"))
        self.assertEqual(out["a/x10_report.txt"], report(  # the first report for the others
            "ten", "Problem: own", "Problem: p:3: wrong", "Problems found: 2"))
        self.assertEqual(out["a/x_tables.h"], "tables\n")
        self.assertEqual(gc.with_printed_problems("fam", files, {"x10": []}), files)
        with self.assertRaises(RuntimeError):
            gc.with_printed_problems("fam", {"a/x.h": ""}, {"x": ["p:1: wrong"]})


class FittedWorkedRowsTest(unittest.TestCase):
    def test_a_worked_row_read_through_the_procedure_names_where_it_is_typed(self):
        from chartgen import twostage as ts
        from chartgen.core.printed import read_chart
        chart = read_chart("v1_10")
        rows = ts.worked_rows(chart)
        first = next(n for n in chart.numbers if n.startswith("Worked"))
        self.assertEqual(rows[0].where, chart.places[first])
        self.assertEqual(rows[0].printed, chart.numbers[first][-2:])
        self.assertEqual(tuple(rows[0][-2:]), chart.numbers[first][-2:])  # unpacks as before
        self.assertEqual(ts.worked_problems([(rows[0], "V1 1.5")]), [
            f"Problem: {chart.places[first]}: the worked row gives V1 1.5, not its printed "
            f"{', '.join(chart.numbers[first][-2:])}"])


class WriteTogetherTest(unittest.TestCase):
    def setUp(self):
        self.root = Path(tempfile.mkdtemp())
        self.addCleanup(shutil.rmtree, self.root)
        self.repo = gc.REPO
        gc.REPO = self.root
        self.addCleanup(setattr, gc, "REPO", self.repo)

    def test_files_are_written_whole_or_not_at_all(self):
        (self.root / "a").mkdir()
        (self.root / "a/old.h").write_text("old\n")
        gc.write_together([("a/old.h", "new\n"), ("b/c/new.h", "made\n")])
        self.assertEqual((self.root / "a/old.h").read_text(), "new\n")
        self.assertEqual((self.root / "b/c/new.h").read_text(), "made\n")
        # A file that cannot be written (its folder is a file): none of them changes.
        (self.root / "blocked").write_text("a file\n")
        with self.assertRaises(OSError):
            gc.write_together([("a/old.h", "newer\n"), ("blocked/x.h", "x\n")])
        self.assertEqual((self.root / "a/old.h").read_text(), "new\n")
        self.assertEqual(sorted(p.name for p in self.root.rglob("*")),
                         ["a", "b", "blocked", "c", "new.h", "old.h"])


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
    """A copy of the generators in a temporary folder (they write beside them, under src/, which
    the copy has not), with one printed number or word typed wrong; the folder a failed run
    keeps its files in goes to the copy's own temporary folder."""

    def setUp(self):
        self.root = Path(tempfile.mkdtemp())
        self.addCleanup(shutil.rmtree, self.root)
        tools = self.root / "tools"
        shutil.copytree(TOOLS / "chartgen", tools / "chartgen",
                        ignore=shutil.ignore_patterns("__pycache__"))
        shutil.copy(DRIVER, tools / "generate_charts.py")
        self.tools = tools
        (self.root / "tmp").mkdir()
        self.env = {**os.environ, "TMPDIR": str(self.root / "tmp")}

    def assert_nothing_written(self, done: subprocess.CompletedProcess) -> Path:
        """The tree as it was (no src/ in the copy); returns the folder the run kept its files
        in, which it names."""
        self.assertFalse((self.root / "src").exists(), done.stdout)
        self.assertNotIn("wrote ", done.stdout)
        kept = re.search(r"^Nothing in the tree was changed; .* is in (\S+)$", done.stdout, re.M)
        self.assertIsNotNone(kept, done.stdout)
        folder = Path(kept.group(1))
        self.assertEqual(folder.parent, self.root / "tmp")
        return folder

    def retype(self, chart: str, old: str, new: str):
        path = self.tools / "chartgen" / "printed" / f"{chart}.txt"
        text = path.read_text()
        self.assertEqual(text.count(old), 1, old)
        path.write_text(text.replace(old, new))

    def run_python(self, code: str) -> subprocess.CompletedProcess:
        """Python code run in the copy's tools folder (the driver and the package at hand)."""
        return subprocess.run([sys.executable, "-c", code], capture_output=True, text=True,
                              cwd=self.tools, env=self.env)

    def run_driver(self, *args) -> subprocess.CompletedProcess:
        return subprocess.run([sys.executable, str(self.tools / "generate_charts.py"), *args,
                               "--jobs", "2"], capture_output=True, text=True, cwd=self.root,
                              env=self.env)

    def test_the_measured_wrong_numbers_fail_the_run_naming_file_and_line(self):
        # A printed line's last piece, a printed line's constant (two ways) and a fitted line's
        # printed end piece, each mistyped; the family reading the file runs alone. Before, the
        # first three passed and the last named only the family.
        cases = [
            # (file, line, text there, typed, what to run, the family, its problems)
            ("wet_vmbe", 36, "140.702", "140.802", ["tools/chartgen/printed/wet_vmbe.txt"],
             "printed_tables", 2),
            ("segments", 73, "10066.578", "10066.758", ["printed_tables"], "printed_tables", 2),
            ("segments", 73, "10066.578", "10606.578", ["printed_tables"], "printed_tables", 2),
            ("finalseg", 63, "1.815", "1.851", ["finalseg"], "finalseg", 2),
        ]
        for chart, line, old, new, args, family, count in cases:
            with self.subTest(chart=chart, new=new):
                path = self.tools / "chartgen" / "printed" / f"{chart}.txt"
                text = path.read_text()
                rows = text.split("\n")
                self.assertIn(f" {old}", rows[line - 1])
                rows[line - 1] = rows[line - 1].replace(f" {old}", f" {new}")
                path.write_text("\n".join(rows))
                try:
                    done = self.run_driver(*args)
                finally:
                    path.write_text(text)
                self.assertEqual(done.returncode, 1, done.stdout + done.stderr)
                out = done.stdout.splitlines()
                place = f"tools/chartgen/printed/{chart}.txt:{line}"
                named = [o for o in out if o.startswith(f"Chart family {family}:   Problem: ")
                         and re.search(re.escape(place) + r"(?!\d)", o)]
                self.assertTrue(named, done.stdout)
                self.assertIn(f"{family}: running", out)
                self.assertLess(out.index(f"{family}: running"),
                                [k for k, o in enumerate(out) if o.startswith(f"{family}: ")][-1])
                self.assertRegex(done.stdout, rf"(?m)^{family}: {count} problems, \d+ s$")
                self.assertEqual(out[-1], f"The chart generators failed: {family} found "
                                          f"{count} problems")
                kept = self.assert_nothing_written(done)
                reports = list(kept.rglob("*_report.txt"))
                self.assertEqual(len(reports), 1, reports)
                written = reports[0].read_text()
                self.assertTrue(written.endswith(f"Problems found: {count}\n"), written)
                for o in named:
                    self.assertIn(o.split(":   ", 1)[1], written.splitlines())

    def test_a_wrong_number_fails_the_run_and_names_the_family(self):
        printed = "tools/chartgen/printed/windcorr.txt"
        # A coefficient of the printed 5th wind-correction line with two digits swapped.
        self.retype("windcorr", "piece Quadratic 0.0000378399365700562 0.0243564 4.9363",
                    "piece Quadratic 0.0000378399365700562 0.0245364 4.9363")
        done = self.run_driver(printed)
        self.assertEqual(done.returncode, 1, done.stdout + done.stderr)
        self.assertRegex(done.stdout, r"Chart family windcorr: Problems found: [1-9]")
        # Each family's line, printed as it started and as it finished: the windcorr family's
        # fit fails, and the printed line's pieces no longer meet, which every family reading
        # the file (or depending on one that does) states.
        for family in ("windcorr: [1-9]\\d* problems?", "secondsegwind: 1 problem",
                       "printed_tables: 1 problem"):
            self.assertRegex(done.stdout, rf"(?m)^{family}, \d+ s$")
        for family in ("windcorr", "secondsegwind", "printed_tables"):
            self.assertIn(f"{family}: running", done.stdout.splitlines())
        self.assertRegex(done.stdout, r"Problem: tools/chartgen/printed/windcorr.txt:\d+: line "
                                      r"Line5 .* more than its joins tolerance 0.001")
        self.assertRegex(done.stdout.splitlines()[-1],
                         r"^The chart generators failed: windcorr found [1-9]\d* problems?, "
                         r"secondsegwind found 1 problem, printed_tables found 1 problem$")
        kept = self.assert_nothing_written(done)
        written = (kept / "src/charts/common/generated/windcorr_report.txt").read_text()
        self.assertIn("Problem: line 5 at W = 16.3339", written)
        # --check fails on the problems too, and writes nothing either.
        done = self.run_driver("--check", printed)
        self.assertEqual(done.returncode, 1, done.stdout + done.stderr)
        self.assertIn("Chart family windcorr: Problems found:", done.stdout)
        self.assert_nothing_written(done)

    def test_a_mistyped_climb_limit_fails_its_family(self):
        # The anti-ice-off 4000-ft climb-limit line put 5000 lb above its printed place, above
        # the 2000-ft line: the climb-limited weight rises with altitude. Its dependents take
        # minutes, so the family runs alone.
        self.retype("climb20", "piece Linear -375 54550", "piece Linear -375 59550")
        done = self.run_python("import sys; import generate_charts as gc; "
                               "sys.exit(gc.run(['climb20'], check=False, jobs=1))")
        self.assertEqual(done.returncode, 1, done.stdout + done.stderr)
        self.assertIn("Chart family climb20: Problems found: 1", done.stdout)

    def test_a_wrong_line_printed_in_full_fails_the_run_naming_file_and_line(self):
        # The 0-ft wet Vmbe line's constant, 175 kt, typed 176: its worked value at 15 deg C
        # (173.125 kt) comes out 174.125 kt.
        self.retype("wet_vmbe", "piece Linear -0.125 175\n", "piece Linear -0.125 176\n")
        printed = "tools/chartgen/printed/wet_vmbe.txt"
        done = self.run_driver(printed)
        self.assertEqual(done.returncode, 1, done.stdout + done.stderr)
        self.assertRegex(done.stdout, r"(?m)^printed_tables: 1 problem, \d+ s$")
        self.assertRegex(done.stdout, rf"Problem: {printed}:\d+: line Alt0 \({printed}:14\) "
                         r"gives 174.125 at 15, not the worked value 173.125")
        self.assertEqual(done.stdout.splitlines()[-1],
                         "The chart generators failed: printed_tables found 1 problem")
        kept = self.assert_nothing_written(done)
        written = (kept / "src/charts/common/generated/printed_tables_report.txt").read_text()
        self.assertTrue(written.endswith("Problems found: 1\n"), written)
        done = self.run_driver("--check", printed)
        self.assertEqual(done.returncode, 1, done.stdout + done.stderr)
        self.assertIn("gives 174.125 at 15, not the worked value 173.125", done.stdout)

    def test_a_wrong_wet_distance_line_printed_in_full_is_a_problem_of_its_family(self):
        # The 0-ft 15 deg C heavy-weight line's constant 3295.056 typed 3296.056: its worked
        # values (4563.7 ft at 36528 lb, ...) come out a foot long. The family's whole run takes
        # minutes; its check of the lines printed in full runs alone.
        self.retype("wetdist20", "-0.147789339389816 3295.056", "-0.147789339389816 3296.056")
        done = self.run_python("from chartgen.core.check import Problems; "
                               "import chartgen.wetdist20 as w; p = Problems(); "
                               "w.printed_checks(p); print('\\n'.join(p.lines()))")
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        printed = "tools/chartgen/printed/wetdist20.txt"
        self.assertRegex(done.stdout, rf"Problem: {printed}:\d+: line Heavy0_4 \({printed}:\d+\) "
                         r"gives 4564.6\d* at 36528, not the worked value 4563.7")
        self.assertEqual(done.stdout.splitlines()[-1], "Problems found: 3")  # three rows

    def test_a_family_that_stops_is_named(self):
        self.retype("windcorr", "piece Linear 0.0218076 4.90847", "piece Linear 0.0218076 4.9O847")
        done = self.run_driver("windcorr")
        self.assertEqual(done.returncode, 1, done.stdout + done.stderr)
        self.assertIn("Chart family windcorr stopped:", done.stdout)
        # A malformed printed file: the stop names its file and line in a line of its own.
        self.assertRegex(done.stdout, r"(?m)^Chart family windcorr stopped: tools/chartgen/"
                                      r"printed/windcorr.txt:\d+: coefficients: '4.9O847' is "
                                      r"not a number$")
        self.assertIn("windcorr stopped", done.stdout.splitlines()[-1])
        self.assertIn("Nothing in the tree was changed.", done.stdout)
        self.assertFalse((self.root / "src").exists())


if __name__ == "__main__":
    unittest.main()
