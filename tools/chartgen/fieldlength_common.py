"""What the flaps-10 and flaps-20 dry field-length generators share.

- the takeoff screen's domain and the standard atmosphere both surrogates are built on;
- the chart mechanism (altitude interpolation between two corrected altitude lines, the
  temperature lookup between the lines of one set, the correction terms): the distance chart
  of core.lookup as the program computes it (for the probe points), and the same over a vector
  of weights (for the scans);
- the checks that read the two charts together or over the whole domain, through that
  mechanism: signed falls of the corrected distance with weight, temperature and altitude,
  signed set switches at and between the temperature knots, slope and wind factors against
  the printed factors of their kind, and flaps 20 against flaps 10 below the climb limits.

A chart is handed to the checks as a ChartView: its altitude lines, their temperature knots,
the two weight sets of a line where it has them (with the boundary weight over OAT), and the
correction terms of each member.
"""

from __future__ import annotations

import math
from dataclasses import dataclass, field

import numpy as np

from .core.domain import isa, t_max, t_min
from .core.knots import PA_KNOTS
from .core.lookup import DistanceChart, Line, correct, eval_line, limit_weight
from .core.lookup import altitude_span as core_altitude_span
from .core.printed import read_chart

# --------------------------------------------------------------------------------------------
# The takeoff screen's domain.

W_MIN, W_MAX = 20000.0, 42200.0
W_FIT_LO, W_FIT_HI = 19500.0, 42700.0  # fitted a little beyond the screen's weights
MTOW = 42200.0
SLOPES = (-2.5, 2.5)                     # %, the screen's slopes
WINDS = (-10.0, 50.0)                    # kt, the screen's winds (tailwind, headwind)
DEGREE = {"K": 0, "L": 1, "Q": 2, "C": 3}

# The altitude lines of the dry field-length charts and the temperature knots of their lookups,
# the same for both flap settings, as printed (tools/chartgen/printed/fieldlength10.txt); whole
# numbers, kept as ints.
_TABLE_A = read_chart("fieldlength10")


def _ints(name: str) -> list:
    return [int(v) for v in _TABLE_A.knots[name]]


ALTITUDES = _ints("Altitudes")

OAT0 = _ints("OAT0")
OAT2000 = _ints("OAT2000")
OAT4000 = _ints("OAT4000")
OAT5000 = _ints("OAT5000")
OAT8000 = _ints("OAT8000")
OAT10000 = _ints("OAT10000")
OAT12000 = _ints("OAT12000")
OAT14000 = _ints("OAT14000")
# Band fitting: core.fit.fit_line with its exact direction check (a dense grid and both sides of
# every break, where a piece of degree two or less falls fastest), run until no fall is left, so
# that a fitted line never falls where it must rise.
EXACT_FIT = dict(exact_direction=True, max_slope_iter=40)


def neighbours(altitudes, a: int):
    """Pressure altitudes between which altitude line a is read (its interpolation span)."""
    i = altitudes.index(a)
    lo = altitudes[i - 1] if i > 0 else a
    hi = altitudes[i + 1] if i + 1 < len(altitudes) else a
    return lo, hi


def line_t_range(altitudes, a: int):
    """Temperatures at which altitude line a is read (between its neighbouring lines)."""
    lo, hi = neighbours(altitudes, a)
    return t_min(hi), t_max(lo)


# --------------------------------------------------------------------------------------------
# The standard atmosphere and the smooth helpers of the surrogates.


def atmosphere(a: float, t: float):
    delta = (1.0 - 6.8756e-6 * a) ** 5.2559
    sigma = delta * 288.15 / (t + 273.15)
    return sigma, delta


def softplus(z: float) -> float:
    return z + math.log1p(math.exp(-z)) if z > 0 else math.log1p(math.exp(z))


def smooth_max(p: float, q: float, width: float) -> float:
    return 0.5 * (p + q + math.sqrt((p - q) ** 2 + width ** 2))


def smooth_min(p: float, q: float, width: float) -> float:
    return 0.5 * (p + q - math.sqrt((p - q) ** 2 + width ** 2))


# --------------------------------------------------------------------------------------------
# Line diagnostics.


def largest_fall(line: Line, lo: float, hi: float, samples: int = 4001) -> float:
    """Deepest fall (ft) of a line that must rise, between lo and hi."""
    ws = np.linspace(lo, hi, samples)
    ys = np.array([eval_line(line, float(w)) for w in ws])
    run = np.maximum.accumulate(ys)
    return float(np.max(run - ys))


def extrema_count(line: Line, lo: float, hi: float, tol: float = 1e-6) -> int:
    """Turning points of a line between lo and hi, ignoring wobbles below tol ft."""
    ws = np.linspace(lo, hi, 4001)
    ys = [eval_line(line, float(w)) for w in ws]
    turns, direction, anchor = 0, 0, ys[0]
    for y in ys[1:]:
        if direction >= 0 and y < anchor - tol:
            turns += direction > 0
            direction, anchor = -1, y
        elif direction <= 0 and y > anchor + tol:
            turns += direction < 0
            direction, anchor = 1, y
        elif (direction > 0 and y > anchor) or (direction < 0 and y < anchor):
            anchor = y
    return turns


def join_gaps(line: Line) -> float:
    from .core.lookup import eval_piece
    gaps = [abs(eval_piece(line.pieces[j], b) - eval_piece(line.pieces[j + 1], b))
            for j, b in enumerate(line.breaks)]
    return max(gaps) if gaps else 0.0


# --------------------------------------------------------------------------------------------
# The chart mechanism, as the program computes it.


@dataclass
class ChartView(DistanceChart):
    """One dry field-length chart as its procedures read it (the distance chart of
    core.lookup, its altitude lines 1000 ft apart up to 6000 ft and 2000 ft apart above)."""

    altitudes: list                 # the altitude lines (ft)
    knots: dict                     # altitude -> temperature knots (deg C)
    member: dict                    # altitude -> correction member
    lines: dict                     # (altitude, part) -> [Line], part "" one set, "lower", "upper"
    boundary: dict                  # altitude -> boundary weight over OAT (two-set lines only)
    corrections: dict               # member -> {term: Line}
    printed_lines: set = field(default_factory=set)  # (altitude, part, k) printed in full
    _cache: dict = field(default_factory=dict, repr=False)

    LIGHT, HEAVY = "lower", "upper"
    SPACING = (1000.0, 6000.0, 2000.0)

    def terms(self, a: int) -> dict:
        return self.corrections[self.member[a]]


def altitude_span(pa: float):
    return core_altitude_span(pa, ChartView.SPACING)


# --------------------------------------------------------------------------------------------
# The same mechanism over a vector of weights (for the scans; the same arithmetic but for the
# cubic pieces' power).


def vec_line(line: Line, xs: np.ndarray) -> np.ndarray:
    idx = np.searchsorted(np.asarray(line.breaks, float), xs, side="right") if line.breaks else \
        np.zeros(len(xs), int)
    c = np.zeros((len(line.pieces), 4))
    for j, p in enumerate(line.pieces):
        c[j, :p.degree + 1] = p.c[:4]
    c0, c1, c2, c3 = c[idx, 0], c[idx, 1], c[idx, 2], c[idx, 3]
    return c3 * xs ** 3 + c2 * (xs * xs) + c1 * xs + c0


def vec_correct(terms: dict, x: np.ndarray, anti_ice: int, slope: float, wind: float) -> np.ndarray:
    return correct(terms, x, anti_ice, slope, wind, vec_line)


def _lerp_knots(knots, rows, t: float):
    """interpolate_knots with the lines' values as rows of vectors."""
    n = len(knots)
    k = n
    for j in range(2, n):
        if t < knots[j - 1]:
            k = j
            break
    tt = (knots[k - 1] - t) / (knots[k - 1] - knots[k - 2])
    return rows[k - 1] - tt * (rows[k - 1] - rows[k - 2])


def vec_uncorrected(chart: ChartView, a: int, t: float, ws: np.ndarray, part: str | None = None):
    """Uncorrected altitude line over the weights ws (part None: each weight's own set)."""
    def evaluate():
        return {p: np.array([vec_line(ln, ws) for ln in lines])
                for (aa, p), lines in chart.lines.items() if aa == a}
    if ws is W_GRID:  # the scans' weight grid: the lines' values once per altitude line
        if a not in chart._cache:
            chart._cache[a] = evaluate()
        rows = chart._cache[a]
    else:
        rows = evaluate()
    if part is not None:
        return _lerp_knots(chart.knots[a], rows[part], t)
    if a not in chart.boundary:
        return _lerp_knots(chart.knots[a], rows[""], t)
    b = eval_line(chart.boundary[a], t)
    return np.where(ws < b, _lerp_knots(chart.knots[a], rows["lower"], t),
                    _lerp_knots(chart.knots[a], rows["upper"], t))


def vec_tofl(chart: ChartView, pa: float, t: float, ws: np.ndarray, anti_ice: int = 0,
             slope: float = 0.0, wind: float = 0.0) -> np.ndarray:
    lo, hi, step = altitude_span(pa)
    out = []
    for a in (lo, hi):
        if a not in chart.knots:
            out.append(np.zeros(len(ws)))
            continue
        d = vec_uncorrected(chart, int(a), t, ws)
        out.append(vec_correct(chart.corrections[chart.member[int(a)]], d, anti_ice, slope, wind))
    f = ((pa - hi) + step) / step
    return out[0] + f * (out[1] - out[0])


def vec_sets(chart: ChartView, pa: float, t: float, ws: np.ndarray) -> np.ndarray:
    """Code of the sets the two altitude lines around pa read at each weight."""
    lo, hi, _ = altitude_span(pa)
    code = np.zeros(len(ws), int)
    for i, a in enumerate((lo, hi)):
        if a in chart.boundary:
            code += (ws >= eval_line(chart.boundary[int(a)], t)).astype(int) * (2 ** i)
            code += 4 * (i + 1)
    return code


# --------------------------------------------------------------------------------------------
# Scans over the domain.

W_GRID = np.arange(W_MIN, W_MAX + 1e-9, 100.0)


def temperatures(pa: float, step: float, knots=()):
    ts = list(np.arange(t_min(pa), t_max(pa), step)) + [t_max(pa)]
    ts += [k for k in knots if t_min(pa) < k < t_max(pa)]
    return sorted(set(float(t) for t in ts))


@dataclass
class Fall:
    count: int = 0
    worst: float = 0.0
    at: tuple = ()

    def note(self, falls: np.ndarray, where):
        bad = falls > 1e-7
        if bad.any():
            self.count += int(bad.sum())
            i = int(np.argmax(falls))
            if falls[i] > self.worst:
                self.worst, self.at = float(falls[i]), where(i)

    def text(self) -> str:
        if not self.count:
            return "none"
        where = ", ".join(f"{v:g}" for v in self.at)
        return f"{self.count} (deepest {self.worst:.2f} ft at {where})"


def monotonicity(chart: ChartView, cause, cases, pa_step=250.0, t_step=0.5, ws=W_GRID,
                 all_knots=()):
    """Signed falls of the corrected field length with weight, temperature and altitude over
    the domain for each case (anti-ice, slope, wind), attributed by cause(pa, t, pa2, t2,
    switched) to a set switch, a printed line or the smooth part of the chart. Returns
    {case: {variable: {cause: Fall}}}."""
    out = {}
    pas = list(np.arange(0.0, 14000.0 + 1e-9, pa_step))
    for case in cases:
        res = {v: {} for v in ("weight", "temperature", "altitude")}

        def fall(var, c):
            return res[var].setdefault(c, Fall())

        for pa in pas:
            ts = temperatures(pa, t_step, all_knots)
            prev, prev_t, prev_sets = None, None, None
            nxt = pa + pa_step
            for t in ts:
                row = vec_tofl(chart, pa, t, ws, *case)
                sets = vec_sets(chart, pa, t, ws)
                sw = sets[1:] != sets[:-1]
                dw = row[:-1] - row[1:]
                for switched in (False, True):
                    m = sw == switched
                    if m.any():
                        fall("weight", cause(pa, t, pa, t, switched)).note(
                            np.where(m, dw, 0.0), lambda i: (pa, t, ws[i + 1]))
                if prev is not None:
                    swt = sets != prev_sets
                    dt = prev - row
                    for switched in (False, True):
                        m = swt == switched
                        if m.any():
                            fall("temperature", cause(pa, prev_t, pa, t, switched)).note(
                                np.where(m, dt, 0.0), lambda i: (pa, t, ws[i]))
                prev, prev_t, prev_sets = row, t, sets
                if nxt <= 14000.0 and t_min(nxt) <= t <= t_max(nxt):
                    up = vec_tofl(chart, nxt, t, ws, *case)
                    swa = vec_sets(chart, nxt, t, ws) != sets
                    da = row - up
                    for switched in (False, True):
                        m = swa == switched
                        if m.any():
                            fall("altitude", cause(pa, t, nxt, t, switched)).note(
                                np.where(m, da, 0.0), lambda i: (nxt, t, ws[i]))
        out[case] = res
    return out


def set_switches(chart: ChartView, t_step: float = 0.05):
    """Per two-set altitude line: the signed step heavy - light at the boundary weight, at each
    temperature knot and between knots over the temperatures where the line is read, and the
    fall with rising temperature that crossing the boundary brings (where the boundary weight
    rises with temperature a weight moves from the heavy set to the light one)."""
    out = {}
    for a, bl in chart.boundary.items():
        tlo, thi = line_t_range(chart.altitudes, a)
        knots = chart.knots[a]

        def jump(t):
            b = np.array([eval_line(bl, t)])
            return float(vec_uncorrected(chart, a, t, b, "upper")[0] -
                         vec_uncorrected(chart, a, t, b, "lower")[0])

        at_knots = [(k, jump(float(k))) for k in knots if tlo - 5.0 <= k <= thi + 5.0]
        lowest = min(at_knots, key=lambda r: r[1])
        worst_fall, worst_t, worst_below, below_t = 0.0, None, 0.0, None
        for t in np.arange(tlo, thi + 1e-9, t_step):
            t = float(t)
            j = jump(t)
            rising = eval_line(bl, t + 0.01) > eval_line(bl, t - 0.01)
            # rising boundary: heavy -> light as OAT rises (fall = j); falling: light -> heavy
            f = j if rising else -j
            if f > worst_fall:
                worst_fall, worst_t = f, t
            if -j > worst_below:
                worst_below, below_t = -j, t
        out[a] = dict(knots=at_knots, lowest_knot=lowest, fall=worst_fall, fall_t=worst_t,
                      below=worst_below, below_t=below_t)
    return out


# --------------------------------------------------------------------------------------------
# Slope and wind factors against the printed factors of their kind.

FACTOR_ALLOWANCE = 1.10  # a synthesized factor may be this much steeper than the printed allow
FACTOR_LO = 2000.0       # ft: the shortest distance a correction reads


@dataclass
class PrintedFactors:
    """The printed factors of one kind: whole lines (read within their breaks and continued as
    printed beyond them) and pieces printed alone (constant plateaus)."""

    lines: list
    plateaus: list

    def largest(self) -> float:
        """The largest printed factor (magnitude) within the distances printed."""
        m = max(abs(c) for c in self.plateaus) if self.plateaus else 0.0
        for line in self.lines:
            xs = np.linspace(FACTOR_LO, line.breaks[-1], 801)
            m = max(m, float(np.max(np.abs(vec_line(line, xs)))))
        return m

    def allowed(self, xs: np.ndarray) -> np.ndarray:
        """What the printed factors allow at distances xs (magnitude)."""
        bound = np.full(len(xs), self.largest())
        for line in self.lines:
            beyond = xs > line.breaks[-1]
            bound = np.where(beyond, np.maximum(bound, np.abs(vec_line(line, xs))), bound)
        return FACTOR_ALLOWANCE * bound


ANTI_ICE_T_MAX = 10.0    # deg C: the screen takes engine anti-ice only up to this temperature


def term_reach(chart: ChartView, t_step: float = 0.5) -> dict:
    """The longest running distance each correction term of each member reads on the screen's
    domain: every altitude line over the temperatures where it is read, every weight, anti-ice
    off and on (up to ANTI_ICE_T_MAX), each slope and wind at the screen's limits; the slope
    terms read the distance after anti-ice, the wind terms after anti-ice and slope.
    Returns {member: {term: ft}}."""
    out = {}
    for a in chart.altitudes:
        terms = chart.corrections[chart.member[a]]
        reach = out.setdefault(chart.member[a], {})
        tlo, thi = line_t_range(chart.altitudes, a)
        for t in sorted(set(np.arange(tlo, thi, t_step)) | {thi}):
            d0 = vec_uncorrected(chart, a, float(t), W_GRID)
            for anti_ice in (0, 1):
                if anti_ice and (t > ANTI_ICE_T_MAX or "AntiIce" not in terms):
                    continue
                d1 = vec_line(terms["AntiIce"], d0) if anti_ice else d0
                if anti_ice:
                    reach["AntiIce"] = max(reach.get("AntiIce", 0.0), float(d0.max()))
                for slope, name in ((SLOPES[0], "Downhill"), (SLOPES[1], "Uphill")):
                    reach[name] = max(reach.get(name, 0.0), float(d1.max()))
                    d2 = np.maximum(d1, d1 + slope * vec_line(terms[name], d1))
                    for wind, wname in ((WINDS[0], "Tailwind"), (WINDS[1], "Headwind")):
                        reach[wname] = max(reach.get(wname, 0.0), float(d2.max()))
    return out


def factor_excess(line: Line, printed: PrintedFactors, lo: float, hi: float):
    """Worst ratio of a factor's magnitude to what the printed factors allow, between lo and hi
    (at most 1 passes), and where."""
    xs = np.linspace(lo, hi, 2001)
    r = np.abs(vec_line(line, xs)) / printed.allowed(xs)
    i = int(np.argmax(r))
    return float(r[i]), float(xs[i])


def capped_factor(value: float, x: float, printed: PrintedFactors, share: float = 0.99) -> float:
    """value held within share of what the printed factors allow at x, keeping its sign."""
    cap = share * float(printed.allowed(np.array([x]))[0])
    return max(-cap, min(cap, value))


# --------------------------------------------------------------------------------------------
# Climb-limited weights (anti-ice off), of the printed flaps-10 chart and the flaps-20 one.

_CLIMB = {}


def climb_limits():
    """Anti-ice-off climb-limited weight functions (pa, oat) -> lb of flaps 10 and flaps 20,
    mirrors of ClimbLimitWeightFlaps10/20 (held at MTOW)."""
    if not _CLIMB:
        f10 = read_chart("climb10").array("AntiIceOffLines")
        from . import climb20
        f20 = climb20.OFF

        def make(lines):
            return lambda pa, t: limit_weight(lines, PA_KNOTS, pa, t, MTOW)
        _CLIMB["f"] = (make(f10), make(f20))
    return _CLIMB["f"]


def flaps_comparison(f10: ChartView, f20: ChartView, reason, pa_step=250.0, t_step=0.5,
                     margin=1.02, case=(0, 0.0, 0.0)):
    """Flaps 20 against flaps 10 with the corrections of case (anti-ice, slope %, headwind kt;
    level and calm, anti-ice off by default), at weights from 30000 lb up to the lower of the
    flaps-10 climb limit, 2000 lb below the flaps-20 one and MTOW. Where flaps 20 needs more
    than margin times the flaps-10 runway, reason(pa, t, w) names the printed data that force
    it (None: the data we supply). Returns {reason: (points over, worst ratio, at)} with the
    worst ratio of all under "all"."""
    lim10, lim20 = climb_limits()
    out = {"all": [0, 0.0, None]}
    for pa in np.arange(0.0, 14000.0 + 1e-9, pa_step):
        pa = float(pa)
        for t in temperatures(pa, t_step):
            if case[0] and t > ANTI_ICE_T_MAX:
                continue
            top = min(lim10(pa, t), lim20(pa, t) - 2000.0, MTOW)
            if top < 30000.0:
                continue
            m = (W_GRID >= 30000.0) & (W_GRID <= top)
            r = (vec_tofl(f20, pa, t, W_GRID, *case) / vec_tofl(f10, pa, t, W_GRID, *case))[m]
            ws = W_GRID[m]
            i = int(np.argmax(r))
            if r[i] > out["all"][1]:
                out["all"][1:] = [float(r[i]), (pa, t, float(ws[i]))]
            out["all"][0] += int((r > margin).sum())
            for j in np.nonzero(r > margin)[0]:
                row = out.setdefault(reason(pa, t, float(ws[j])) or "supplied", [0, 0.0, None])
                row[0] += 1
                if r[j] > row[1]:
                    row[1:] = [float(r[j]), (pa, t, float(ws[j]))]
    return {k: tuple(v) for k, v in out.items()}


# --------------------------------------------------------------------------------------------
# What both generators write the same way.


@dataclass
class FittedTerm:
    """One correction term of a member: its line, whether printed, and its fit."""

    member: str
    term: str
    line: Line
    given: bool
    max_error: float
    max_join_gap: float


def printed_term(member: str, term: str, line: Line) -> FittedTerm:
    return FittedTerm(member, term, line, True, 0.0, join_gaps(line))


def probes_file(generator: str, flaps: str, namespace: str, chart: ChartView, rows: list) -> str:
    """The probe header: each row with the TOFL the mirror computes appended."""
    from .core.cpp import cpp_probe_table, generated_header
    for r in rows:
        r.append(chart.distance(r[0], r[1], r[2], r[3], r[4], r[5]))
    return (generated_header(generator, f"Probe points of the flaps-{flaps} dry field length: PressAlt, "
                             "OAT, CalcWeight, AntiIce, RwySlope, HeadwindKt and the TOFL that the "
                             "generator's mirror of the chart computes.") +
            f"#pragma once\n\n#include <array>\n\nnamespace tarvex::{namespace} {{\n\n" +
            cpp_probe_table("kProbes", rows) +
            f"\n}}  // namespace tarvex::{namespace}\n")


def join_checks_cpp(rows, specifier: str = "constexpr") -> list:
    """The C++ table of every line with the largest gap allowed where its pieces meet."""
    from .core.cpp import cpp_double
    body = ",\n    ".join(f'JoinCheck{{"{n}", &{n}, {cpp_double(tol)}}}' for n, tol in rows)
    return ["// Every line with the largest gap allowed where its pieces meet: 1e-6 where we fit,",
            "// the printed lines' own gaps where they are printed.",
            "struct JoinCheck {\n  const char* name;\n  const PiecewiseLine* line;\n  double tolerance;\n};",
            f"{specifier} std::array<JoinCheck, {len(rows)}> kJoinChecks{{{{\n    {body}}}}};\n"]


def factor_share_text(shares: dict, key, reach: dict | None = None) -> str:
    if key not in shares:
        return ""
    r, x = shares[key]
    top = f" (read up to {reach[key[0]][key[1]]:6.0f} ft)" if reach else ""
    return f"  share {r:5.3f} at {x:6.0f} ft{top}"


def factor_report_head(hi=None) -> list:
    span = (f"between {FACTOR_LO:g} and {hi:g} ft" if hi is not None else
            f"between {FACTOR_LO:g} ft and the longest distance the term reads on the screen")
    return ["slope and wind factors against what the printed factors of their kind allow (the largest",
            "printed within the distances printed, or the printed pieces continued beyond them, times",
            f"{FACTOR_ALLOWANCE:g}), worst share {span}:"]


SCAN_HEAD = ["Monotonicity of the corrected field length through the mechanism (PA by 250 ft, OAT by",
             "0.5 C and every knot, weight by 100 lb): signed falls found, count and deepest, by cause,",
             "for each case (anti-ice, slope %, headwind kt):"]


def scan_report(scan: dict, head=SCAN_HEAD) -> list:
    lines = list(head)
    for case, res in scan.items():
        lines.append(f"  {case}")
        for var, causes in res.items():
            lines.append(f"    {var:12s} " + "  ".join(f"{c}: {f.text()}" for c, f in sorted(causes.items())))
    return lines + [""]


def field_length_table(chart: ChartView) -> list:
    lines = ["Field length (ft, no corrections) at ISA - 15, ISA, ISA + 20 and the temperature limit,",
             "for 22000, 32000 and 42200 lb:"]
    for pa in (0, 2000, 4000, 6000, 8000, 10000, 12000, 14000):
        cells = []
        for t in (t_min(pa), isa(pa), isa(pa) + 20, t_max(pa)):
            vals = "/".join(f"{chart.distance(pa, t, w):.0f}" for w in (22000, 32000, 42200))
            cells.append(f"{t:5.1f} C {vals:>17s}")
        lines.append(f"  {pa:5d} ft  " + "  ".join(cells))
    return lines + [""]


def factor_shares(corrections: dict, printed: dict, hi, problems) -> dict:
    """Worst share of what the printed factors allow, per supplied slope and wind term, between
    FACTOR_LO and hi (ft, or {member: {term: ft}}: the longest distance each term reads); notes
    in problems (core.check.Problems) each one more than FACTOR_ALLOWANCE steeper."""
    out = {}
    for member, terms in corrections.items():
        for term, ft in terms.items():
            if term != "AntiIce":
                top = hi[member][term] if isinstance(hi, dict) else hi
                r = factor_excess(ft.line, printed[term], FACTOR_LO, max(top, FACTOR_LO + 1.0))
                problems.expect(ft.given or r[0] <= 1.0,
                                "a supplied factor steeper than the printed ones allow",
                                (member, term, r))
                out[(member, term)] = r
    return out


# Every corner of the screen's range of corrections: anti-ice off and on, each slope and wind at
# its limits and none. A slope or wind term is linear in its slope or wind at a given distance,
# so a fall (or a share) it carries at those ends bounds the ones between.
SCREEN_CASES = [(ai, s, wd) for ai in (0, 1) for s in (0.0, SLOPES[0], SLOPES[1]) for wd in (0.0, WINDS[0], WINDS[1])]


def corrected_set_switches(chart: ChartView, cases, t_step: float = 0.05) -> dict:
    """set_switches with the corrections of each case (anti-ice, slope %, headwind kt; anti-ice
    up to ANTI_ICE_T_MAX): per case the deepest fall with rising temperature that crossing a
    boundary brings and the deepest the heavy set lies below the light one, each with its
    altitude line and temperature, and the uncorrected step there. Returns
    {case: {"fall": (ft, a, t, printed step), "below": (...)}}."""
    out = {}
    for case in cases:
        worst = {"fall": (0.0, None, None, 0.0), "below": (0.0, None, None, 0.0)}
        for a, bl in chart.boundary.items():
            terms = chart.corrections[chart.member[a]]
            tlo, thi = line_t_range(chart.altitudes, a)
            ts = np.arange(tlo, thi + 1e-9, t_step)
            if case[0]:
                ts = ts[ts <= ANTI_ICE_T_MAX]
            for t in ts:
                t = float(t)
                b = np.array([eval_line(bl, t)])
                lo = vec_uncorrected(chart, a, t, b, "lower")
                hi = vec_uncorrected(chart, a, t, b, "upper")
                j0 = float(hi[0] - lo[0])
                j = float(vec_correct(terms, hi, *case)[0] - vec_correct(terms, lo, *case)[0])
                rising = eval_line(bl, t + 0.01) > eval_line(bl, t - 0.01)
                f = j if rising else -j
                if f > worst["fall"][0]:
                    worst["fall"] = (f, a, t, j0)
                if -j > worst["below"][0]:
                    worst["below"] = (-j, a, t, j0)
        out[case] = worst
    return out
