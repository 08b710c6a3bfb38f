"""The printed chart reader: a well-formed file reads back as printed, and every kind of
malformed file stops with an error naming the file and the line. Run by ctest
(PrintedCharts.Reader) with Debian's python3."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))
from chartgen.core.printed import (PrintedChartError, parse_chart, printed_charts,  # noqa: E402
                                   read_chart)
from chartgen.core.lookup import eval_line  # noqa: E402
from chartgen.printed_tables import OUTPUTS, _header, _line_tables  # noqa: E402

GOOD = """# a comment
chart demo

value ReferenceWeight 32000.0
knots Labels 127.5 135
numbers Coef 0.015 0.012

line Alt0
  axis V (kt) against OAT (deg C)
  test descending
  breaks -30.2141 29.0669
  piece Linear -0.008933 102.56
  piece Quadratic 8.081e-05 -0.009385 102.594
  piece Constant 100.937

line Flat
  test ascending
  axis V (kt)
  piece Quartic 0 0 0 0 1

array Lines - Alt0 Alt0 Flat

pieces Set
  axis distance (ft) against height (ft)
  piece Linear 67.0751217 86.7
  piece Linear 52.4091513 -152.9

line Edge
  axis D (ft) against G (%)
  test descending
  breaks 0x1.3ffffffffffffp+3 12
  piece Constant 1
  piece Constant 2
  piece Constant 3

worked Alt0 15 102.4714
"""


def parse(text):
    return parse_chart(text, Path("printed/demo.txt"))


class ReaderTest(unittest.TestCase):
    def test_well_formed_file_reads_as_printed(self):
        ch = parse(GOOD)
        self.assertEqual(ch.values, {"ReferenceWeight": "32000.0"})
        self.assertEqual(ch.knot_values("Labels"), [127.5, 135.0])
        self.assertEqual(ch.numbers["Coef"], ("0.015", "0.012"))
        ln = ch.lines["Alt0"]
        self.assertTrue(ln.descending)
        self.assertEqual(ln.breaks, ("-30.2141", "29.0669"))
        self.assertEqual(ln.pieces[1].coeffs, ("8.081e-05", "-0.009385", "102.594"))
        # Coefficients are printed from the highest power down; the piece holds c[k] of x**k.
        self.assertEqual(ln.line.pieces[1].c, (102.594, -0.009385, 8.081e-05))
        # Descending tests: a value on a break takes the piece below it.
        self.assertEqual(eval_line(ln.line, 29.0669), 8.081e-05 * (29.0669 * 29.0669)
                         - 0.009385 * 29.0669 + 102.594)
        self.assertEqual(ch.arrays["Lines"], (None, "Alt0", "Alt0", "Flat"))
        self.assertIsNone(ch.array("Lines")[0])
        self.assertEqual(ch.lines["Flat"].line.breaks, ())
        # A set of one-piece lines, in file order; the line after it is a line again.
        st = ch.piece_sets["Set"]
        self.assertEqual([p.coeffs for p in st.pieces],
                         [("67.0751217", "86.7"), ("52.4091513", "-152.9")])
        self.assertEqual(st.piece_list[1].c, (-152.9, 52.4091513))
        # A hexadecimal break keeps its text and reads as the double just below 10, so that
        # G = 10 takes the piece above it under the descending test.
        edge = ch.lines["Edge"]
        self.assertEqual(edge.breaks[0], "0x1.3ffffffffffffp+3")
        self.assertEqual(edge.line.breaks[0], 10 - 2.0 ** -49)
        self.assertEqual(eval_line(edge.line, 10.0), 2.0)
        self.assertEqual(eval_line(edge.line, 9.999), 1.0)
        # A worked value keeps its texts and its place; it ends the line before it.
        self.assertEqual([(w.line, w.x, w.value, w.where) for w in ch.worked],
                         [("Alt0", "15", "102.4714", "printed/demo.txt:36")])
        self.assertEqual(len(edge.pieces), 3)
        self.assertEqual(ch.places["Edge"], "printed/demo.txt:28")

    def test_layout_line_gives_breaks_and_kinds_for_a_fit(self):
        ch = parse("chart demo\n"
                   "line Fit\n  axis V (kt)\n  test descending\n  breaks -28 -0.8603 3.929\n"
                   "  piece Constant 108.074\n  piece Quadratic\n  piece Linear\n"
                   "  piece Linear -1.13686837721616e-15 0.07485\n"
                   "line Whole\n  axis V (kt)\n  test ascending\n  piece Linear 1 2\n"
                   "array Lines Whole Fit\n")
        fit, whole = ch.lines["Fit"], ch.lines["Whole"]
        self.assertTrue(fit.fitted)
        self.assertFalse(whole.fitted)
        breaks, kinds = ch.layout("Fit")
        self.assertEqual(breaks, (-28.0, -0.8603, 3.929))
        # A fitted piece is its degree; a piece printed in full is kept whole.
        self.assertEqual(kinds[0].c, (108.074,))
        self.assertEqual(kinds[1:3], (2, 1))
        self.assertEqual(kinds[3].c, (0.07485, -1.13686837721616e-15))
        self.assertEqual(ch.layout("Whole")[1][0].c, (2.0, 1.0))
        # A layout is no chart line: reading it as one names the line and where it is.
        for read in (lambda: fit.line, lambda: ch.array("Lines")):
            with self.assertRaises(PrintedChartError) as e:
                read()
            self.assertTrue(str(e.exception).startswith("printed/demo.txt:2:"))
            self.assertIn("line Fit prints only the kind", str(e.exception))
        # As a structure table prints it: kind letters (a piece printed as the distance itself,
        # Linear 1 0, by the chart's letter for "unchanged") and breaks.
        self.assertEqual(ch.structure("Fit"), (["K", "Q", "L", "L"], [-28.0, -0.8603, 3.929]))
        ident = parse("chart demo\nline A\n  axis d\n  test ascending\n  breaks 4000\n"
                      "  piece Linear 1 0\n  piece Cubic\n")
        self.assertEqual(ident.structure("A", unchanged="U"), (["U", "C"], [4000.0]))
        # A layout whose kinds alone are printed has no breaks; the fit places them.
        kinds = parse("chart demo\nline K\n  axis d\n  test ascending\n  piece Linear\n"
                      "  piece Quadratic\n  piece Linear\n")
        self.assertEqual(kinds.structure("K"), (["L", "Q", "L"], []))
        self.assertEqual(kinds.layout("K"), ((), (1, 2, 1)))
        # Nor does the printed-table writer give it a C++ table.
        with self.assertRaises(PrintedChartError) as e:
            _line_tables(fit, "inline constexpr")
        self.assertIn("its table comes from its chart's generator", str(e.exception))

    def test_header_of_a_chart_with_layouts_leaves_them_to_their_generator(self):
        # The flaps-20 climb limit prints some lines in full and of others only the layout,
        # which its generator fits and writes: the printed-table header has only the former,
        # and refuses a layout unless its entry names the generator that fits it.
        path = "src/charts/flaps20/generated/climb20_printed_tables.h"
        entry = OUTPUTS[path]
        text = _header(path, entry)
        self.assertIn("inline constexpr PiecewiseLine kOn14000{", text)
        self.assertNotIn("kOn4000", text)
        with self.assertRaises(PrintedChartError) as e:
            _header(path, {k: v for k, v in entry.items() if k != "layouts"})
        self.assertIn("line On4000 prints only the kind", str(e.exception))

    def test_malformed_files_name_file_and_line(self):
        cases = [  # (what, text, line of the error, words of the message)
            ("no chart line", "line A\n", 1, "must begin with 'chart"),
            ("chart named unlike its file", "chart other\n", 1, "in a file named demo.txt"),
            ("empty file", "# nothing\n", None, "empty file"),
            ("second chart", "chart demo\nchart demo\n", 2, "a second 'chart'"),
            ("unknown directive", "chart demo\ntable X 1\n", 2, "unknown directive 'table'"),
            ("field outside a line", "chart demo\npiece Linear 1 2\n", 2, "outside a line"),
            ("unknown kind", "chart demo\nline A\naxis a\ntest ascending\npiece Sextic 1\n", 5,
             "unknown piece kind 'Sextic'"),
            ("too few coefficients", "chart demo\nline A\naxis a\ntest ascending\n"
             "piece Quadratic 1 2\n", 5, "a Quadratic piece has 3 coefficients, not 2"),
            ("too many coefficients", "chart demo\nline A\naxis a\ntest ascending\n"
             "piece Constant 1 2\n", 5, "a Constant piece has 1 coefficients, not 2"),
            ("too many coefficients for a quartic", "chart demo\nline A\naxis a\n"
             "test ascending\npiece Quartic 1 2 3 4 5 6\n", 5, "has 5 coefficients, not 6"),
            ("kind alone, with too few pieces", "chart demo\nline A\naxis a\n"
             "test ascending\nbreaks 1\npiece Linear\n", 2, "1 breaks and 1 pieces"),
            ("kinds alone beside a printed piece, no breaks", "chart demo\nline A\naxis a\n"
             "test ascending\npiece Linear\npiece Constant 1\n", 2, "0 breaks and 2 pieces"),
            ("not a number", "chart demo\nline A\naxis a\ntest ascending\npiece Linear 1 2,5\n",
             5, "'2,5' is not a number"),
            ("unsorted breaks", "chart demo\nline A\naxis a\ntest ascending\nbreaks 2 1\n", 5,
             "breaks not strictly ascending (2 then 1)"),
            ("equal breaks", "chart demo\nline A\naxis a\ntest ascending\nbreaks 1 1.0\n", 5,
             "not strictly ascending"),
            ("unsorted knots", "chart demo\nknots K 1 3 2\n", 2, "knots not strictly ascending"),
            ("too few pieces", "chart demo\nline A\naxis a\ntest ascending\nbreaks 1 2\n"
             "piece Linear 1 2\npiece Linear 1 2\n", 2, "2 breaks and 2 pieces"),
            ("too many pieces", "chart demo\nline A\naxis a\ntest ascending\n"
             "piece Linear 1 2\npiece Linear 1 2\nline B\n", 2, "0 breaks and 2 pieces"),
            ("no pieces", "chart demo\nline A\naxis a\ntest ascending\n", 2, "0 pieces"),
            ("no axis", "chart demo\nline A\ntest ascending\npiece Constant 1\n", 2,
             "has no 'axis'"),
            ("no test", "chart demo\nline A\naxis a\npiece Constant 1\n", 2, "has no 'test'"),
            ("bad test", "chart demo\nline A\naxis a\ntest upward\n", 4, "'ascending' or"),
            ("second breaks", "chart demo\nline A\naxis a\ntest ascending\nbreaks 1\nbreaks 2\n",
             6, "a second 'breaks'"),
            ("breaks after pieces", "chart demo\nline A\naxis a\ntest ascending\n"
             "piece Constant 1\nbreaks 2\n", 6, "'breaks' after the pieces"),
            ("duplicate line", "chart demo\nline A\naxis a\ntest ascending\npiece Constant 1\n"
             "line A\n", 6, "the name A is given twice (first at printed/demo.txt:2)"),
            ("line named like a value", "chart demo\nvalue A 1\nline A\n", 3, "given twice"),
            ("bad name", "chart demo\nvalue 1A 1\n", 2, "'1A' is not a name"),
            ("array of an unknown line", "chart demo\narray L A -\n", 2,
             "array L names A, which is no line"),
            ("pieces without axis", "chart demo\npieces S\npiece Linear 1 2\n", 2,
             "pieces S has no 'axis'"),
            ("pieces without piece", "chart demo\npieces S\naxis a\nvalue V 1\n", 2,
             "pieces S has no piece"),
            ("pieces with a test", "chart demo\npieces S\naxis a\ntest ascending\n", 4,
             "'test' in pieces S"),
            ("pieces of a kind alone", "chart demo\npieces S\naxis a\npiece Linear\n", 2,
             "prints only the kind"),
            ("pieces with breaks", "chart demo\npieces S\naxis a\nbreaks 1\n", 4,
             "'breaks' in pieces S"),
            ("bad hexadecimal", "chart demo\nvalue V 0x1.8\n", 2, "'0x1.8' is not a number"),
            ("worked value without its value", "chart demo\nworked A 1\n", 2,
             "'worked <line> <input> <value>'"),
            ("worked value not a number", "chart demo\nworked A 1 2,5\n", 2,
             "'2,5' is not a number"),
            ("worked value of an unknown line", "chart demo\nworked A 1 2\n", 2,
             "a worked value of A, which is no line"),
            ("worked value of a fitted line", "chart demo\nline A\naxis a\ntest ascending\n"
             "breaks 1\npiece Linear\npiece Linear 1 2\nworked A 2 4\n", 8,
             "line A, which is not printed in full"),
        ]
        for what, text, line, words in cases:
            with self.subTest(what), self.assertRaises(PrintedChartError) as e:
                parse(text)
            msg = str(e.exception)
            where = "printed/demo.txt" + (f":{line}:" if line else ":")
            self.assertTrue(msg.startswith(where), f"{what}: {msg}")
            self.assertIn(words, msg, what)

    def test_every_printed_chart_reads(self):
        names = printed_charts()
        self.assertIn("climb10", names)
        for name in names:
            with self.subTest(name):
                ch = read_chart(name)
                self.assertTrue(ch.lines or ch.knots)  # the lookups' file holds knots only


if __name__ == "__main__":
    unittest.main()
