"""The two-stage charts' layer (V1, Vmbe, second- and final-segment gradients, both flap
settings): a chart's altitude lines read at the temperature and carried to the weight along its
guide lines, then corrected for slope and wind.

This module has no generate() of its own; the chart modules v1_10, v1_20, vmbe10, vmbe20,
secondseg10, secondseg20, finalseg, climb20, contaminant and the wet V1 charts use it. It
holds what those charts share above the core: the guide-line solvers, the guide and factor
checks, the readers, checks and probes of the V1 and Vmbe charts, and it presents the core's
tools these charts use (the line declaration and its fitter, the surrogate building blocks,
the report and the C++ writers) under one name, `ts`.
"""

from __future__ import annotations

from typing import Callable, Sequence

import numpy as np

from .core.check import (REPORT_LEGEND, WorkedRow, chart_files, count_rises,  # noqa: F401
                         digits_match, fit_report_lines, piece_read, probe_points,
                         worked_problems)
from .core.cpp import (TWO_STAGE_HEADER, cpp_line, cpp_line_array,  # noqa: F401
                       cpp_printed_constants, cpp_probe_rows, cpp_two_stage_tables,
                       header_text)
from .core.domain import pa_line_read_range, temp_limits  # noqa: F401
from .core.fit import LineLayout  # noqa: F401
from .core.fit import fit_layout as fit
from .core.lookup import (Line, correct, eval_line, interpolate_knots,  # noqa: F401
                          two_stage)
from .core.shapes import hermite, monotone_slopes, ramp, smoothstep  # noqa: F401


# --------------------------------------------------------------------------------------------
# The guide lines.


def solve_guide(result: float, x: float, knots: Sequence[float], known: float,
                known_is_lower: bool) -> float:
    """The value a guide line must give so that the lookup over `knots` at x, with the other
    line of its band at `known`, gives `result`."""
    n = len(knots)
    k = n
    for j in range(2, n):
        if x < knots[j - 1]:
            k = j
            break
    t = (knots[k - 1] - x) / (knots[k - 1] - knots[k - 2])
    if known_is_lower:
        return (result - t * known) / (1 - t)
    return (result - (1 - t) * known) / t


def split_pair(lower: float, upper: float, t: float, result: float) -> tuple:
    """Values of two neighbouring guide lines, nearest to `lower` and `upper` in the
    least-squares sense, for which the lookup between them gives `result`, where the stage-1
    value lies the fraction t of the band below the upper line's label."""
    a, b = 1 - t, t      # result = a upper + b lower
    r = result - (a * upper + b * lower)
    s = a * a + b * b
    return lower + r * b / s, upper + r * a / s


# Weights at which the guide lines are read (the takeoff screen's range), and the wider range
# their surrogates are sampled over for the fit.
W_READ = (20000.0, 42200.0)
W_FIT = (18000.0, 45000.0)


# --------------------------------------------------------------------------------------------
# Checks shared by the chart reports.


def guide_order_check(guides: Sequence[Line], knots: Sequence[float], ref_weight: float) -> tuple:
    """Guide lines in label order over the weights read, and their values at the reference
    weight less their labels. Returns (report lines, crossing pairs, label offsets)."""
    crossings = []
    for k in range(1, len(guides)):
        m = min(eval_line(guides[k], float(w)) - eval_line(guides[k - 1], float(w))
                for w in np.arange(20000, 42201, 50))
        if m <= 0:
            crossings.append(f"{k}/{k+1} {m:.4f}")
    labels = [eval_line(g, ref_weight) - knots[k] for k, g in enumerate(guides)]
    lines = [f"Guide lines in label order 20000-42200 lb: {'yes' if not crossings else crossings}",
             f"Guide lines at {ref_weight:.0f} lb minus their labels: "
             + ", ".join(f"{d:+.7f}" for d in labels)]
    return lines, crossings, labels


def factor_sign_check(down: Line, up: Line, tail: Line, head: Line,
                      v_range: tuple = (50.0, 220.0)) -> tuple:
    """Least value of each correction factor over v_range (kt). Returns (report lines, the
    names of the factors that reach zero or below)."""
    lines, negative = [], []
    lo, hi = v_range
    for name, line in (("downhill", down), ("uphill", up), ("tailwind", tail), ("headwind", head)):
        m = min(eval_line(line, float(v)) for v in np.linspace(lo, hi, 1701))
        lines.append(f"  {name} factor: least value over {lo:g}-{hi:g} kt {m:.5f}")
        if m <= 0:
            negative.append(name)
    lines.append(f"Correction factors positive over {lo:g}-{hi:g} kt: "
                 f"{'yes' if not negative else negative}")
    return lines, negative


def lines_read(knots: Sequence[float], x: float) -> list:
    """The lines (zero-based) a knot lookup (interpolate_knots) reads at x with a weight other
    than zero: one on a knot, else the two of its band."""
    n, k = len(knots), len(knots)
    for j in range(2, n):
        if x < knots[j - 1]:
            k = j
            break
    for i in (k - 1, k - 2):
        if x == knots[i]:
            return [i]
    return [k - 2, k - 1]


def where_read(chart, names: Sequence[str], knots: Sequence[float], at: float, x: float) -> str:
    """Where the printed lines of a chart (core.printed.PrintedChart; `names` in knot order) that a
    knot lookup reads at `at` are typed, with the piece each reads at x (core.check.piece_read):
    for a problem naming the printed file and line."""
    return "; ".join(f"line {names[i]} ({chart.lines[names[i]].where}) at {x:g} reads its piece "
                     f"at {piece_read(chart.lines[names[i]], x)}" for i in lines_read(knots, at))


# --------------------------------------------------------------------------------------------
# The two-stage chart, mirrored from charts/kinds/two_stage_chart.cpp: one reading for every
# chart of the kind, each chart an instance (its lines, knots and correction factors).

FACTOR_TERMS = ("Downhill", "Uphill", "Tailwind", "Headwind")
# The correction factors' names in a chart's generated tables.
CPP_FACTORS = tuple(f"k{t}" for t in FACTOR_TERMS)


class LineSet:
    """The altitude lines of one anti-ice setting: one set, or a set below and one at or above
    a corner temperature over the altitude."""

    def __init__(self, lines: Sequence[Line], above_corner: Sequence[Line] = (),
                 corner: Line | None = None):
        self.lines, self.above_corner, self.corner = list(lines), list(above_corner), corner

    def at(self, altitude: float, t: float) -> list:
        """The lines read at the temperature t (a temperature on the corner reads the set above
        it)."""
        if self.corner is not None and not (t < eval_line(self.corner, altitude)):
            return self.above_corner
        return self.lines


class TwoStageChart:
    """A two-stage chart as the program reads it: the anti-ice-off or -on altitude lines at the
    temperature (any anti-ice code but 0 reads the anti-ice-on ones), the guide lines at the
    weight, then the slope and wind corrections where the chart has factors (`factors`: the
    downhill, uphill, tailwind and headwind factors, or None)."""

    def __init__(self, off, on, guides: Sequence[Line], pa_knots: Sequence[float],
                 ref_knots: Sequence[float], ref_weight: float, factors: tuple | None = None):
        self.off_set = off if isinstance(off, LineSet) else LineSet(off)
        self.on_set = on if isinstance(on, LineSet) else LineSet(on)
        self.guides = list(guides)
        self.pa_knots, self.ref_knots, self.ref_weight = pa_knots, ref_knots, ref_weight
        self.terms = None if factors is None else dict(zip(FACTOR_TERMS, factors))
        if factors is not None:
            self.down, self.up, self.tail, self.head = factors

    def lines_at(self, ai: int, altitude: float, t: float) -> list:
        return (self.on_set if ai != 0 else self.off_set).at(altitude, t)

    def stage1(self, ai: int, altitude: float, t: float) -> float:
        return interpolate_knots(self.pa_knots, [eval_line(ln, t) for ln in
                                                 self.lines_at(ai, altitude, t)], altitude)

    def read(self, w, ai, altitude, t, slope=0.0, wind=0.0) -> tuple:
        """(stage 1, result) at the weight, anti-ice code, altitude and temperature."""
        r1, r = two_stage(self.lines_at(ai, altitude, t), self.pa_knots, altitude, t,
                          self.guides, self.ref_knots, w, self.ref_weight)
        if self.terms is not None:
            r = correct(self.terms, r, 0, slope, wind)
        return r1, r


class VmbeChart(TwoStageChart):
    """A dry-runway Vmbe chart: the altitude lines (line 1 given in full; anti-ice plays no
    part) at the temperature, the guide lines at the weight, then the slope and wind
    corrections."""

    def __init__(self, line1: Line, lines: Sequence[Line], guide1: Line, guides: Sequence[Line],
                 guide7: Line, factors: tuple, pa_knots: Sequence[float],
                 ref_knots: Sequence[float], ref_weight: float):
        self.lines = [line1] + list(lines)
        super().__init__(self.lines, self.lines, [guide1] + list(guides) + [guide7], pa_knots,
                         ref_knots, ref_weight, factors)

    def vmbe(self, w, pa, t, slope=0.0, wind=0.0):
        return self.read(w, 0, pa, t, slope, wind)


def vmbe_checks(ch: VmbeChart, worked: Sequence, widths: tuple, decimals: int,
                weight_step: float, label_tol: float, factor_range: tuple = (50.0, 220.0)) -> tuple:
    """The worked rows to their printed digits, Vmbe never rising with weight, temperature or
    altitude over the takeoff screen's domain, the guide lines in order and at their labels,
    the correction factors positive. `widths` are the report's column widths of weight and
    temperature."""
    out = ["Worked values (printed digits):"]
    bad, failed = 0, []
    ww, tw = widths
    for row in worked:
        w, pa, t, s, wd, p1, pv = row
        r1, r = ch.vmbe(float(w), float(pa), float(t), float(s), float(wd))
        ok = digits_match(r1, p1) and digits_match(r, pv)
        bad += not ok
        out.append(f"  W {w:>{ww}} PA {pa:>5} OAT {t:>{tw}} slope {s:>2} wind {wd:>3}: stage 1 "
                   f"{r1:.{decimals}f} Vmbe {r:.{decimals}f} printed {pv}  "
                   f"{'ok' if ok else 'MISMATCH'}")
        if not ok:
            failed.append((row, f"stage 1 {r1:.{decimals}f} and Vmbe {r:.{decimals}f}"))
    out += worked_problems(failed)
    counts = {"weight": 0, "temperature": 0, "altitude": 0}
    for pa in np.arange(0, 14001, 500):
        lo, hi = temp_limits(pa)
        for t in np.linspace(lo, hi, 21):
            counts["weight"] += count_rises(
                (ch.vmbe(float(w), float(pa), float(t))[1] for w in np.arange(20000, 42201, 100)),
                1e-9)
    for w in np.arange(20000, 42201, weight_step):
        for pa in np.arange(0, 14001, 500):
            lo, hi = temp_limits(pa)
            counts["temperature"] += count_rises(
                (ch.vmbe(float(w), float(pa), float(t))[1] for t in np.linspace(lo, hi, 60)), 1e-9)
        for t in np.linspace(-27.7, 54, 60):
            pas = [pa for pa in np.arange(0, 14001, 100)
                   if temp_limits(pa)[0] <= t <= temp_limits(pa)[1]]
            counts["altitude"] += count_rises(
                (ch.vmbe(float(w), float(pa), float(t))[1] for pa in pas), 1e-9)
    for k, v in counts.items():
        out.append(f"Vmbe falling with {k} across the domain: {v} violations")
    order, gcross, labels = guide_order_check(ch.guides, ch.ref_knots, ch.ref_weight)
    out += order
    nlab = sum(1 for d in labels if abs(d) > label_tol)
    signs, neg = factor_sign_check(ch.down, ch.up, ch.tail, ch.head, factor_range)
    out += signs
    return out, bad + sum(counts.values()) + len(gcross) + nlab + len(neg)


def vmbe_probes(ch: VmbeChart, worked: Sequence, seed: int) -> list:
    """Probe rows (weight, PA, OAT, slope, wind, Vmbe): the worked rows, random points over a
    domain wider than the screen's, and every break of the altitude and guide lines."""
    rows = []
    for w, pa, t, s, wd, _, _ in worked:
        rows.append([w, pa, t, s, wd, ch.vmbe(float(w), float(pa), float(t), float(s), float(wd))[1]])
    pts = probe_points(seed, 400, {"w": (18000.0, 45000.0), "pa": (-500.0, 15000.0),
                                   "t": (-45.0, 56.0),
                                   "s": [-2.0, -1.0, -0.5, 0.0, 0.0, 0.5, 1.0, 2.0],
                                   "wd": [-10.0, -5.0, 0.0, 0.0, 5.0, 20.0]})
    for p in pts:
        rows.append([p["w"], p["pa"], p["t"], p["s"], p["wd"],
                     ch.vmbe(p["w"], p["pa"], p["t"], p["s"], p["wd"])[1]])
    for k, ln in enumerate(ch.lines):
        for b in ln.breaks:
            rows.append([ch.ref_weight, ch.pa_knots[k], b, 0.0, 0.0,
                         ch.vmbe(ch.ref_weight, float(ch.pa_knots[k]), b)[1]])
    for g in ch.guides:
        for b in g.breaks:
            rows.append([b, 0.0, 15.0, 0.0, 0.0, ch.vmbe(b, 0.0, 15.0)[1]])
    return rows


# --------------------------------------------------------------------------------------------
# The dry-runway V1 charts of both flap settings: one reading and one set of probes.


class V1Chart(TwoStageChart):
    """A dry-runway V1 chart: the anti-ice-off or -on altitude lines at the temperature, the
    guide lines at the weight, then the slope and wind corrections."""

    def __init__(self, off: Sequence[Line], on: Sequence[Line], guides: Sequence[Line],
                 factors: tuple, pa_knots: Sequence[float], ref_knots: Sequence[float],
                 ref_weight: float):
        self.off, self.on = list(off), list(on)
        super().__init__(self.off, self.on, guides, pa_knots, ref_knots, ref_weight, factors)

    def v1(self, w, ai, pa, t, slope=0.0, wind=0.0):
        return self.read(w, ai, pa, t, slope, wind)


def v1_probes(ch: V1Chart, worked: Sequence, seed: int) -> list:
    """Probe rows (weight, anti-ice, PA, OAT, slope, wind, V1): the worked rows, random points
    over a domain wider than the screen's, every break of every altitude line read at its
    altitude exactly at the break, and every break of the guide lines."""
    rows = []
    for w, ai, pa, t, s, wd, _, _ in worked:
        rows.append([w, ai, pa, t, s, wd, ch.v1(float(w), ai, float(pa), float(t), float(s), float(wd))[1]])
    pts = probe_points(seed, 400, {"w": (18000.0, 45000.0), "ai": [0, 1, 2], "pa": (-500.0, 15000.0),
                                   "t": (-45.0, 56.0), "s": [-2.0, -1.0, -0.5, 0.0, 0.0, 0.5, 1.0, 2.0],
                                   "wd": [-10.0, -5.0, 0.0, 0.0, 5.0, 20.0]})
    for p in pts:
        rows.append([p["w"], p["ai"], p["pa"], p["t"], p["s"], p["wd"],
                     ch.v1(p["w"], p["ai"], p["pa"], p["t"], p["s"], p["wd"])[1]])
    for ai, lines in ((0, ch.off), (1, ch.on)):
        for k, ln in enumerate(lines):
            for b in ln.breaks:
                rows.append([ch.ref_weight, ai, ch.pa_knots[k], b, 0.0, 0.0,
                             ch.v1(ch.ref_weight, ai, float(ch.pa_knots[k]), b)[1]])
    for g in ch.guides:
        for b in g.breaks:
            rows.append([b, 0, 0.0, 15.0, 0.0, 0.0, ch.v1(b, 0, 0.0, 15.0)[1]])
    return rows


def worked_rows(chart, results: int = 2) -> list:
    """The worked rows of a printed chart (`numbers Worked1`, `Worked2`, ... in file order):
    the inputs as numbers (an integer printed without a point stays an int, as the report
    prints it), then the last `results` numbers, the printed results, as their texts
    (digits_match compares to them); each a WorkedRow."""
    def number(text: str):
        return int(text) if text.lstrip("+-").isdigit() else float(text)
    rows = []
    for name, row in chart.numbers.items():
        if name.startswith("Worked"):
            rows.append(WorkedRow(tuple(number(t) for t in row[:-results]) + tuple(row[-results:]),
                                  chart.places[name], tuple(row[-results:])))
    return rows


def fit_vmbe_altitude_lines(structure: dict, model: Callable, pins: dict,
                            fit_range: tuple) -> list:
    """Vmbe altitude lines 2 to 8 (line 1 is given in full): each falls with temperature, with
    descending break tests, fitted over `fit_range` and judged where the line is read."""
    return [fit(LineLayout(f"kLine{k}", structure[k][0], structure[k][1], model(k), fit_range,
                         pa_line_read_range(k), descending=True, pins=pins.get(k, []),
                         direction=-1))
            for k in range(2, 9)]
