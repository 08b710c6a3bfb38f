"""Checks and the check report shared by every chart generator: extrema and rises along a
line, printed digits, the fit table of a report, the order of neighbouring lines, pseudo-random
probe inputs, a chart's three files (tables, probes, report) and the summary line every check
report ends in."""

from __future__ import annotations

import math
from typing import Callable, Iterable, Sequence

import numpy as np

from .domain import SCREEN_W_MAX, SCREEN_W_MIN
from .lookup import Line, eval_line, eval_piece, piece_index
from .printed import number


def extrema_inside(line: Line, lo: float, hi: float, samples: int = 2000) -> int:
    """How many times the line's slope changes sign between lo and hi."""
    xs = np.linspace(lo, hi, samples)
    ys = [eval_line(line, float(x)) for x in xs]
    d = np.sign(np.diff(ys))
    d = d[d != 0]
    return int(np.sum(d[1:] != d[:-1]))


def count_extrema(f: Callable[[float], float], lo: float, hi: float, samples: int = 2001,
                  tol: float = 1e-9) -> int:
    """Sign changes of the slope of f on [lo, hi] (flat stretches are skipped)."""
    xs = np.linspace(lo, hi, samples)
    ys = np.array([f(float(x)) for x in xs])
    d = np.diff(ys)
    s = np.sign(np.where(np.abs(d) <= tol * max(1.0, float(np.max(np.abs(ys)))), 0.0, d))
    s = s[s != 0]
    return int(np.sum(s[1:] != s[:-1]))


def count_rises(values: Iterable[float], tol: float) -> int:
    """How many times a run of values steps up by more than tol."""
    n, prev = 0, None
    for v in values:
        if prev is not None and v > prev + tol:
            n += 1
        prev = v
    return n


def digits_match(value: float, printed: str) -> bool:
    """True when value rounds to the printed text (same number of decimals)."""
    dec = len(printed.split(".")[1]) if "." in printed else 0
    return f"{value:.{dec}f}" == f"{float(printed):.{dec}f}"


REPORT_LEGEND = [
    "Columns: read range = where the line is read in the takeoff screen's domain; worst fit =",
    "largest |table - model| there; worst join = largest gap between pieces at a break (less a",
    "printed step); extrema = slope sign changes over the read range, of the table and of the",
    "model; slope cons = active slope constraints of the fit; dir viol = places where the",
    "table runs against its direction.",
    "",
]


def fit_report_lines(title: str, reports: Sequence) -> list:
    """The fit table of a report: one row per fitted line (core.fit.FitReport)."""
    out = [title,
           f"  {'line':<22}{'read range':>20}{'worst fit':>12}{'worst join':>12}"
           f"{'extrema':>9}{'(model)':>8}{'slope cons':>11}{'dir viol':>9}"]
    for r in reports:
        rr = f"{r.layout.read_range[0]:g}..{r.layout.read_range[1]:g}"
        out.append(f"  {r.layout.name:<22}{rr:>20}{r.max_error:>12.2e}{r.max_join_gap:>12.2e}"
                   f"{r.extrema:>9}{r.surrogate_extrema:>8}{r.slope_constraints:>11}"
                   f"{r.direction_violations:>9}")
    return out


def neighbour_margins(chart: dict) -> dict:
    """Smallest gap between neighbouring temperature lines of one set where both are read
    (negative: they cross). chart: (altitude, set) -> fitted lines with .line, .read_lo and
    .read_hi, in knot order."""
    out = {}
    for key, fl in chart.items():
        worst = math.inf
        for lo_line, hi_line in zip(fl, fl[1:]):
            w0 = max(lo_line.read_lo, hi_line.read_lo, SCREEN_W_MIN)
            w1 = min(lo_line.read_hi, hi_line.read_hi, SCREEN_W_MAX)
            for w in np.linspace(w0, w1, 200):
                worst = min(worst, eval_line(hi_line.line, float(w)) - eval_line(lo_line.line, float(w)))
        out[key] = worst
    return out


def probe_points(seed: int, count: int, ranges: dict) -> list:
    """Deterministic pseudo-random probe inputs: a dict of name -> (lo, hi) or list of
    choices; returns a list of dicts."""
    rng = np.random.default_rng(seed)
    out = []
    for _ in range(count):
        p = {}
        for k, v in ranges.items():
            if isinstance(v, tuple):
                p[k] = round(float(rng.uniform(v[0], v[1])), 4)
            else:
                p[k] = v[int(rng.integers(0, len(v)))]
        out.append(p)
    return out


# Every check report ends in this line, the count of problems its checks found; the driver
# (tools/generate_charts.py) reads it and fails a run whose families found any.
SUMMARY = "Problems found: {}"


def summary_line(problems: int) -> str:
    """The last line of a check report."""
    return SUMMARY.format(problems)


def problems_in(report: str) -> int | None:
    """The count of problems a check report's last line states; None when its last line is
    not the summary line."""
    last = report.rstrip("\n").rsplit("\n", 1)[-1]
    head = SUMMARY.format("")
    if last.startswith(head) and last[len(head):].isdigit():
        return int(last[len(head):])
    return None


class Problems:
    """The checks of one report that failed: expect() notes each, and lines() ends the report
    with them and their count."""

    def __init__(self):
        self.found = []

    def expect(self, ok, what: str, *details) -> bool:
        """Notes a problem, `what` with its details, unless ok; returns ok."""
        if not ok:
            self.found.append(what + "".join(f" {d!r}" for d in details))
        return bool(ok)

    def lines(self) -> list:
        """Each problem noted, then the summary line."""
        return [f"Problem: {p}" for p in self.found] + [summary_line(len(self.found))]


# The printed charts whose worked values printed_worked checked in this process: the driver
# (tools/generate_charts.py) proves with it that every `worked` row is checked by a run.
_WORKED_CHECKED: set = set()


def worked_checked() -> set:
    """The charts whose `worked` rows printed_worked checked in this process so far."""
    return set(_WORKED_CHECKED)


class WorkedRow(tuple):
    """A worked row of a chart read through its procedure (a `numbers Worked...` row of a
    printed file): its inputs and printed results as the family reads them, and where it is
    typed (`where`, file:line) with its printed results' texts (`printed`)."""

    def __new__(cls, values, where: str, printed: tuple):
        row = super().__new__(cls, values)
        row.where, row.printed = where, tuple(printed)
        return row


def worked_problems(failed: Sequence) -> list:
    """The problem lines of worked rows off their printed digits, [(WorkedRow, what the chart
    gives there)], each naming the printed file and line of its row."""
    return [f"Problem: {row.where}: the worked row gives {got}, not its printed "
            f"{', '.join(row.printed)}" for row, got in failed]


def piece_read(printed, x: float) -> str:
    """Where the piece a printed line (core.printed.PrintedLine) reads at x is typed: the file
    and line of that piece, or of the line where its coefficients are fitted."""
    piece = printed.pieces[piece_index(tuple(map(number, printed.breaks)), x, printed.descending)
                           if printed.breaks else 0]
    return piece.where if piece.printed else f"{printed.where}, a fitted piece"


def worked_value(chart, w) -> tuple:
    """(value, off its printed digits: the problem naming the printed file and line of the value,
    of its line and of the piece read; else None) of a `worked` row of a printed chart."""
    printed = chart.lines[w.line]
    value = eval_line(printed.line, float(w.x))
    if digits_match(value, w.value):
        return value, None
    return value, (f"{w.where}: line {w.line} ({printed.where}) gives {value:.10g} at {w.x}, "
                   f"not the worked value {w.value} (its piece at {piece_read(printed, float(w.x))})")


def printed_worked(charts: Sequence, problems: Problems) -> list:
    """The worked values typed with the lines printed in full (the `worked` rows of printed
    chart files, core.printed), each line evaluated at its input and compared with the digits
    printed: the report's section, noting in problems each value off its digits with the file
    and line of the value, of the line it reads and of the piece."""
    out = []
    for ch in charts:
        if not ch.worked:
            continue
        _WORKED_CHECKED.add(ch.name)
        out.append(f"Worked values of {ch.path} (line at input: value read, printed):")
        for w in ch.worked:
            value, problem = worked_value(ch, w)
            out.append(f"  {w.line} at {w.x}: {value:.10g} ({w.value})"
                       f"{'' if problem is None else '  WRONG'}")
            problems.expect(problem is None, problem)
    return out


def printed_problems(chart) -> list:
    """What is wrong with the lines of a printed chart (core.printed.PrintedChart), as problems
    each naming the printed file and line: two neighbouring pieces printed in full that do not
    meet at their break within the chart's `joins` tolerance (or give another step than a `step`
    row states), such pieces without a tolerance stated, and a worked value off its digits.
    The reader has refused breaks out of order and a piece whose coefficients do not fit its
    kind."""
    out = []
    steps = {}
    for s in chart.steps:
        line = chart.lines[s.line]
        steps[(s.line, list(map(number, line.breaks)).index(number(s.at)))] = s
    for line in chart.lines.values():
        joins = chart.joins_of(line.name)
        unstated = False
        for j, b in enumerate(line.breaks):
            below, above = line.pieces[j], line.pieces[j + 1]
            if not (below.printed and above.printed):
                continue
            x = number(b)
            gap = eval_piece(above.piece, x) - eval_piece(below.piece, x)
            # The piece above less the piece below, as the C++ tests compute it.
            head = (f"{above.where}: line {line.name} ({line.where}): at its break {b} this piece "
                    f"and the one below ({below.where}) differ by {gap:.6g}")
            step = steps.get((line.name, j))
            if step is not None:
                if not abs(gap - number(step.size)) <= number(step.tolerance):
                    out.append(f"{head}, not by the printed step {step.size} within "
                               f"{step.tolerance} ({step.where})")
            elif joins is None:
                unstated = True
            elif joins.value is not None and not abs(gap) <= joins.value:
                out.append(f"{head}, more than its joins tolerance {joins.tolerance} "
                           f"({joins.where})")
        if unstated:
            out.append(f"{line.where}: line {line.name} has neighbouring pieces printed in full, "
                       "but no joins tolerance is given for it (a 'joins' row)")
    for w in chart.worked:
        problem = worked_value(chart, w)[1]
        if problem is not None:
            out.append(problem)
    return out


def structure_lines(done: list, passed: bool) -> list:
    """A report's account of its structure checks: what they checked, under a head saying
    whether they passed (the failures are listed with the problems at the report's end)."""
    head = "Structure checks passed:" if passed else "Structure checks (failures listed at the end):"
    return [head] + [f"  - {d}" for d in done]


def chart_files(out_dir: str, stem: str, tables: str, probes: str, report: list,
                check: tuple) -> dict:
    """A chart's three files: its tables, its probe points and its check report (the report
    lines, then the check lines and the count of problems the checks found)."""
    lines, problems = check
    text = "\n".join(report + [""] + lines + [summary_line(problems)]) + "\n"
    return {out_dir + stem + "_tables.h": tables, out_dir + stem + "_probes.h": probes,
            out_dir + stem + "_report.txt": text}
