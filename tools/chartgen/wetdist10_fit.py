"""Flaps-10 wet-runway takeoff distance, the fit: the temperature lines and corrections fitted
to the model (wetdist10_model.py), with the limits they are held to, and held at or above the
floor chart (wetdist10_before.json: lines and corrections fitted without the flaps-20 wet lines'
growth, which no wet distance may come out shorter than).

Each temperature line is fitted with the printed kinds at the printed breaks, joined at every
break; heavy lines rise with weight, light lines fall toward a least value and rise again as
the printed ones do.

Limits from the printed 0-ft lines, measured through each member's corrections (those of a
first fit, wetdist_common_fit.correction_gains), for every slope, wind and anti-ice setting:
- a synthesized light line falls with weight no faster than the printed light lines do in the
  same case: its surrogate's fall toward the lightest weights is flattened to that, and its
  pieces bounded to it (wetdist_common_fit.fit_light);
- the two sets of a synthesized temperature line are pinned at its own regime weight with the
  heavy one a chosen step above the light one (the heavy surrogate carries that step), so that
  once corrected the step lies within -3.5 ft (as on the one two-set line printed in full) and
  29 ft, and where the regime weight rises with temperature, so that a step up is a fall with
  rising temperature, within the printed 0-ft line's own step there (8.9 ft);
- between temperature knots, where the curved regime weight makes the lookup read a line beyond
  its own regime weight, the line that moves least is pinned so that the step stays within
  those limits (wetdist_common_fit.repair_set_switch); where the lines' pieces cannot take that,
  the limits widen by what the bend of the printed regime weight forces (its distance off the
  straight line between the knots times the heavy lines' rise over the light ones at their
  knee), and the report shows where and by how much. The printed 0-ft sets keep their own steps
  (down to -6.4 ft at 30 deg C);
- where the regime weight bends most (6000 ft, 0 to 10 deg C, 93 lb), the heavy lines at those
  two knots rise from their knee no faster than the model's knee slope (KNEE_HELD), so that the
  step between the knots is the knots' steps and what the bend forces; the report splits it
  exactly (wetdist_common_report.bend_lines). Those two lines then depart from the model by up
  to 70 and 115 ft at the heaviest weights.
The corrected distance of each altitude line lies above the one below at every temperature,
weight, slope and wind (wetdist_common_checks.altitude_rises), so the wet distance never falls
as the altitude rises.

The corrections (the model: wetdist10_model.py): a factor's slope is bounded so that the
corrected distance rises with the distance entering it for every slope and wind the takeoff
screen admits (wetdist_common_fit.SLOPE_BOUND), and a factor whose last piece runs on beyond the
largest factor of its kind the flight manual prints is held to it at the longest running
distance its term reads.
"""

from __future__ import annotations

import json
import math
from dataclasses import dataclass
from functools import lru_cache
from pathlib import Path

import numpy as np

from . import wetdist_common_fit as wfit
from . import wetdist_common_mirror as wmirror
from .core.fit import Band, fit_line
from .core.lookup import Line, Piece, eval_line, eval_piece
from .fieldlength_common import DEGREE, EXACT_FIT, W_MAX, W_MIN
from .wetdist_common_fit import SLOPE_BOUND, fit_bounded, repair_set_switch, worst_slope_excess
from .wetdist_common_mirror import (HEADWIND_MAX, SLOPE_MAX, TAILWIND_MAX, WetChart,
                                    line_t_range)
from .wetdist10_model import (ALTITUDES, ANTI_ICE_FIRST, CORR_CONSTANTS, CORR_PINS, CORR_STRUCT,
                              GIVEN_4000, GIVEN_MEMBER, HEAVY0, LIGHT0, LIMITS, MEMBERS, MEMBER_ALT,
                              OAT0, PASS_CORRECTIONS, REGIME, TABLE, TERMS, K, L,
                              correction_surrogate, line_surrogate, read_weights, regime,
                              structure, surrogate, switch_target)


def _chart_before(path: Path = Path(__file__).with_name("wetdist10_before.json")) -> tuple:
    """The floor chart (wetdist10_before.json; its "about" says what it holds): the
    temperature lines, (altitude line, set, OAT) -> Line, and the corrections, member ->
    {term: Line}."""
    data = json.loads(path.read_text(encoding="utf-8"))

    def line(d):
        return Line(tuple(d["breaks"]), tuple(Piece(len(c) - 1, tuple(c)) for c in d["pieces"]))
    return ({(r["altitude"], r["set"], r["oat"]): line(r) for r in data["lines"]},
            {m: {t: line(d) for t, d in terms.items()} for m, terms in data["corrections"].items()})


LINES_BEFORE, CORRECTIONS_BEFORE = _chart_before()


def knot_pins(a: int, t: float, part: str):
    """The two sets of a synthesized temperature line meet at its own regime weight with the
    chosen step between them."""
    if a not in LIMITS:
        return []
    e = regime(a, t)
    v = surrogate(a, t, e, "light")
    return [(e, v if part == "light" else v + switch_target(a, t))]


# The steepest light fall (ft per lb) each altitude line of the floor chart is fitted to. The
# level following the flaps-20 wet lines and the light-fall limit measured to the screen's 50 kt
# headwind make the limit smaller at some lines (8000 and 12000 ft), and a light line fitted to
# a smaller fall comes out shorter at the light weights. The light lines keep at least this
# fall (wetdist_common_fit.line_limits' floor), and the report holds them within the printed
# lines' fall in every case.
LIGHT_FALL_BEFORE = {2000: 0.019203631328456938, 4000: 0.01639939067169665,
                     6000: 0.014939189275068146, 8000: 0.014922989959421505,
                     10000: 0.015302504054223892, 12000: 0.014670102512564455,
                     14000: 0.013955195491977905}


def line_limits(corrections: dict):
    """LIMITS from the printed 0-ft lines and each member's corrections (a first fit's): the
    light lines fall no faster than the printed ones do in any case, and the corrected set
    switch stays within its limits. Returns the printed figures they come from."""
    corr = {a: {t: ft.line for t, ft in corrections[TABLE[a][2]].items()} for a in ALTITUDES}
    sea = WetChart({0: OAT0}, {0: REGIME[0]},
                   {(0, "light"): [LIGHT0[t] for t in OAT0], (0, "heavy"): [HEAVY0[t] for t in OAT0]},
                   {0: corr[0]})
    LIMITS.clear()
    PASS_CORRECTIONS.clear()
    PASS_CORRECTIONS.update(corr)
    out, printed_falls, rise = wfit.line_limits(sea, corr, {a: TABLE[a][0] for a in ALTITUDES},
                                                REGIME, surrogate, LIGHT_FALL_BEFORE)
    LIMITS.update(out)
    return printed_falls, rise


# --------------------------------------------------------------------------------------------
# Fitting the chart.

PARTS = ("light", "heavy")


@dataclass
class FittedLine:
    a: int
    part: str
    k: int
    t: float
    line: Line
    read_lo: float
    read_hi: float
    max_error: float
    max_join_gap: float
    slope_constraints: int
    given: bool
    switch_pins: int = 0  # pins added to keep the set switch between knots within its limits


def _samples(a: int, part: str, k: int):
    """(weights, surrogate) a line is fitted over, and its fitted span."""
    t = float(TABLE[a][0][k - 1])
    kinds, breaks = structure(a, t, part)
    lo, hi = read_weights(a, part, k)
    f_lo = min(lo, breaks[0] - 1000.0) if breaks else lo
    f_hi = max(hi, breaks[-1] + 1500.0) if breaks else hi
    xs = np.arange(f_lo, f_hi + 1e-9, 50.0)
    return xs, np.array([line_surrogate(a, t, float(w), part, kinds, breaks) for w in xs])


@lru_cache(maxsize=None)
def light_ratio(a: int) -> float:
    return wfit.light_ratio([_samples(a, "light", k) for k in range(1, len(TABLE[a][0]) + 1)],
                            LIMITS[a][0])


# Where the printed regime weight bends most between two knots (6000 ft, 0 to 10 C: 93 lb
# above the straight line between them), the lookup reads the colder knot's heavy line below its
# knee and the warmer one's above it, so the step between the sets there is the knots' steps
# plus the bend times the heavy lines' rise over the light ones from their knee. The heavy lines
# at those two knots rise from their knee no faster than the chart's knee slope (the model's,
# the lesser of the two knots'), which is what the printed bend forces.
KNEE_HELD = {6000: (0.0, 10.0)}


@lru_cache(maxsize=None)
def knee_slope(a: int):
    """wetdist_common_fit.knee_slope_fn for altitude line a on the model."""
    return wfit.knee_slope_fn(TABLE[a][0], REGIME[a], lambda t, w, p: surrogate(a, t, w, p))


def knee_cap(a: int, t: float, light: Line):
    """wetdist_common_fit.knee_cap for altitude line a."""
    return wfit.knee_cap(KNEE_HELD, a, t, light, knee_slope, regime)


def fit_one(a: int, part: str, k: int, pins=(), slope_cap=None) -> FittedLine:
    t = float(TABLE[a][0][k - 1])
    kinds, breaks = structure(a, t, part)
    lo, hi = read_weights(a, part, k)
    f_lo = min(lo, breaks[0] - 1000.0) if breaks else lo
    f_hi = max(hi, breaks[-1] + 1500.0) if breaks else hi
    xs, ys = _samples(a, part, k)
    if a == 0:
        line = (LIGHT0 if part == "light" else HEAVY0)[int(t)]
        errs = [abs(eval_line(line, float(w)) - y) for w, y in zip(xs, ys)]
        gaps = [abs(eval_piece(line.pieces[j], b) - eval_piece(line.pieces[j + 1], b))
                for j, b in enumerate(line.breaks)]
        return FittedLine(a, part, k, t, line, lo, hi, max(errs), max(gaps, default=0.0), 0, True)
    # The heavy set must rise with weight; the light set follows its surrogate (it falls toward
    # a least value and rises again, as the printed lines do; the report counts its turns), no
    # faster than the printed light lines fall, level or corrected.
    spans = [(+1, f_lo, f_hi)] if part == "heavy" else []
    bands = [Band(DEGREE[kd]) for kd in kinds]
    extra = len(pins)
    pins = [p for p in knot_pins(a, t, part) if all(abs(p[0] - q[0]) > 25.0 for q in pins)] + \
        list(pins)
    fall = LIMITS[a][0] if a in LIMITS and part == "light" else None
    if slope_cap is not None and part == "heavy":
        res = fit_bounded(None, kinds, breaks, bands, xs, ys, pins, f_lo, breaks[0],
                          (-1, slope_cap), **EXACT_FIT)
    elif fall is None:
        res = fit_line(breaks, bands, xs, ys, pins=pins, direction_spans=spans, **EXACT_FIT)
    else:
        res = wfit.fit_light(lambda y: fit_line(breaks, bands, xs, y, pins=pins, **EXACT_FIT),
                             lambda y: fit_bounded(None, kinds, breaks, bands, xs, y, pins, f_lo,
                                                   f_hi, (+1, -fall), **EXACT_FIT),
                             kinds, xs, ys, fall, f_lo, f_hi, light_ratio(a))
    return FittedLine(a, part, k, t, res.line, lo, hi,
                      res.max_error, res.max_join_gap, res.slope_constraints, False, extra)


SWITCH_REFIT_ERROR = 150.0  # ft a repaired line may move away from its surrogate at most
# ft: the set switch steps down no further than the printed 0-ft sets do (6.4 ft at 30 deg C)
SWITCH_LO = -6.5


SET_SWITCH_TOLERANCE = 29.0  # ft: the flight manual's sets agree to within 29 ft


def fit_chart():
    """Every line fitted to its surrogate; then the set switch between knots is kept within the
    flight manual's 29 ft either way (wetdist_common_fit.repair_set_switch)."""
    out = {}
    for a in ALTITUDES:
        out[(a, "light")] = [fit_one(a, "light", k) for k in range(1, len(TABLE[a][0]) + 1)]
        out[(a, "heavy")] = [fit_one(a, "heavy", k, (), knee_cap(a, float(t), lt.line))
                             for k, (t, lt) in enumerate(zip(TABLE[a][0], out[(a, "light")]), 1)]
    knots = {a: TABLE[a][0] for a in ALTITUDES}
    for a in ALTITUDES[1:]:
        chart = WetChart(knots, REGIME, {(a, p): [x.line for x in out[(a, p)]] for p in PARTS}, {})
        fitted = {}

        def refit(part, j, pins, a=a, fitted=fitted):
            old = fitted.get((part, j), out[(a, part)][j])
            cap = knee_cap(a, float(TABLE[a][0][j]),
                           fitted.get(("light", j), out[(a, "light")][j]).line)
            x = fit_one(a, part, j + 1, pins, cap)
            if x.max_error > max(3.0 * old.max_error, old.max_error + SWITCH_REFIT_ERROR):
                return None  # the line's pieces cannot take the pin near its surrogate
            nbrs = [fitted.get((part, i), out[(a, part)][i]) for i in (j - 1, j + 1)
                    if 0 <= i < len(out[(a, part)])]
            if wfit.crosses(x, nbrs, W_MIN, W_MAX):
                return None  # it would cross a neighbouring temperature line
            if a in LIMITS and wfit.leaves_altitude_order(
                    x, part, a, {key: [y.line for y in v] for key, v in out.items()},
                    {b: TABLE[b][0] for b in ALTITUDES}, REGIME, PASS_CORRECTIONS):
                return None  # it would fall below the line beneath or rise above the one above
            return x.line, x.max_error - old.max_error, lambda: fitted.__setitem__((part, j), x)

        # Within the limits everywhere the lines can take it; then, where they cannot, within
        # them widened by what the printed regime weight's bend forces.
        ranges = [LIMITS[a][1:3], LIMITS[a][3:5]] if a in LIMITS else \
            [(SWITCH_LO, SET_SWITCH_TOLERANCE)]
        for lo_f, hi_f in ranges:
            repair_set_switch(chart, a, refit, lambda part, j: False, lo_f, hi_f)
        for (part, j), x in fitted.items():
            out[(a, part)][j] = x
        # Both sets of a temperature line raised together, by the same feet (their step at
        # the regime weight, shapes and joins stay), until neither lies below its line in the
        # floor chart (wetdist10_before) where it is read: no wet distance comes out shorter.
        for j in range(len(out[(a, "light")])):
            lift = max(shortfall(a, part, out[(a, part)][j]) for part in PARTS)
            if lift > 0.0:
                for part in PARTS:
                    x = out[(a, part)][j]
                    x.line = Line(x.line.breaks,
                                  tuple(Piece(p.degree, (p.c[0] + lift,) + tuple(p.c[1:]))
                                        for p in x.line.pieces), x.line.descending)
    return out


def shortfall(a: int, part: str, x: FittedLine) -> float:
    """How far (ft, rounded up, 0 if nowhere) the fitted line lies below its line in the floor
    chart over the weights it is read at."""
    before = LINES_BEFORE.get((a, part, x.t))
    if before is None:
        return 0.0
    ws = np.linspace(x.read_lo, x.read_hi, 1201)
    short = max(eval_line(before, float(w)) - eval_line(x.line, float(w)) for w in ws)
    return math.ceil(short * 1e4) / 1e4 + 1e-4 if short > 0.0 else 0.0


# --------------------------------------------------------------------------------------------
# The corrections (the model: wetdist10_model.py).


@dataclass
class FittedTerm:
    member: str
    term: str
    line: Line
    given: bool
    max_error: float
    max_join_gap: float
    lo: float
    hi: float


def member_terms(member: str):
    return [t for t in TERMS if t in CORR_STRUCT[member]]


CAP_REACH = 1.45  # the longest running distance a term reads, over the longest uncorrected one


# Floors of the anti-ice terms: the terms fitted without the flaps-20 term's share
# (wet20_anti_ice_share). The fit follows the longer model that share gives, but a least-squares
# fit of it can pass below these floors between its knots (up to 7 ft at 10000 ft, 35000 lb);
# the model is held at or above these lines over the distances each term reads, so that no wet
# distance with anti-ice on comes out shorter than with them.
ANTI_ICE_BEFORE = {
    'Alt6000': Line((5000.0, 6000.0, 7000.0, 8000.0, 8500.0),
           (Piece(1, (-279.0, 1.06)),
            Piece(2, (-497.905377673534, 1.16537407123589, -1.23185991402245e-05)),
            Piece(1, (-258.108925783537, 1.05149640107954)),
            Piece(2, (-1363.35868969307, 1.31229351954384, -1.47006135783784e-05)),
            Piece(1, (-949.720427258753, 1.14298382811252)),
            Piece(1, (-937.837557736821, 1.14158584346289)))),
    'Alt8000': Line((5500.0, 6500.0, 7500.0, 8500.0, 9500.0, 10000.0),
           (Piece(1, (0.0, 1.0)),
            Piece(2, (-706.150171345795, 1.20754995026136, -1.43925472757528e-05)),
            Piece(1, (-355.878635530627, 1.06011046438204)),
            Piece(2, (-1764.21125274366, 1.37195479195673, -1.65422193706163e-05)),
            Piece(1, (-1208.07663880218, 1.16591832566632)),
            Piece(1, (-1197.60713871769, 1.16481627302585)),
            Piece(1, (-1201.47927604635, 1.16520348675872)))),
    'Alt10000': Line((6000.0, 7000.0, 8000.0, 9000.0, 10000.0, 11000.0, 12000.0, 12500.0),
           (Piece(1, (-198.0, 1.036)),
            Piece(2, (-270.975740430249, 1.04976506901753, -2.67074268749328e-07)),
            Piece(2, (2326.065177761, 0.333897997756728, 4.89988151319514e-05)),
            Piece(1, (-800.900747332269, 1.116759259449)),
            Piece(2, (-1395.42395571906, 1.1775821759421, 5.81690863566273e-07)),
            Piece(2, (-1438.95761495504, 1.1868274990821, 9.2495141926529e-08)),
            Piece(1, (-1449.41235905257, 1.18879537692488)),
            Piece(1, (-1449.49755531301, 1.18880247661325)),
            Piece(1, (-1449.46629040318, 1.18879997542047)))),
    'Alt12000': Line((6500.0, 7500.0, 8500.0, 9500.0, 10500.0, 11500.0, 12500.0, 13500.0, 14000.0),
           (Piece(1, (-276.0, 1.046)),
            Piece(1, (-280.950724172546, 1.04676164987258)),
            Piece(1, (-505.406314145596, 1.07668906186906)),
            Piece(1, (-1041.25258290233, 1.13972979937004)),
            Piece(2, (-988.558694559353, 1.06527731234325, 7.25323809876255e-06)),
            Piece(2, (-1580.78890732493, 1.18486465548372, 1.23566993360008e-06)),
            Piece(2, (-1703.1020050227, 1.20729169408679, 2.10355406283562e-07)),
            Piece(2, (-1728.06751038654, 1.21148210510821, 3.49017588997816e-08)),
            Piece(1, (-1734.04826479221, 1.21239629769823)),
            Piece(1, (-1734.10042870457, 1.21240002369197)))),
    'Alt14000': Line((7500.0, 8500.0, 9500.0, 10500.0, 11500.0, 12500.0, 13500.0, 14000.0),
           (Piece(1, (-714.0, 1.102)),
            Piece(2, (-407.319214688845, 1.06398823287752, -3.83867233642336e-07)),
            Piece(2, (4295.23129532364, -0.0101347752805587, 6.08963412000102e-05)),
            Piece(2, (-1281.26310248685, 1.16391252045849, -8.98173057172328e-07)),
            Piece(2, (-2090.85195723453, 1.22765174028397, 3.74634621558671e-07)),
            Piece(2, (-2127.93543967813, 1.2344512766751, 6.37749916580842e-08)),
            Piece(2, (-2135.50566359544, 1.23572190808734, 1.05739117495501e-08)),
            Piece(1, (-2137.31797178091, 1.23599890094673)),
            Piece(1, (-2137.33340242558, 1.23600000313564)))),
}


def fit_corrections(read: dict):
    """read: member -> (lowest, highest) distance its altitude line gives over the domain."""
    limits = _printed_limits()
    out = {}
    for member in MEMBERS:
        terms = {}
        r_lo, r_hi = read[member]
        for term in member_terms(member):
            kinds, breaks = CORR_STRUCT[member][term]
            kinds = ["U" if kd == "I" else kd for kd in kinds]
            lo, hi = min(r_lo, breaks[0] - 1000.0), max(r_hi, breaks[-1] + 1000.0)
            if member == GIVEN_MEMBER:
                line = GIVEN_4000[term]
                gaps = [abs(eval_piece(line.pieces[j], b) - eval_piece(line.pieces[j + 1], b))
                        for j, b in enumerate(line.breaks)]
                terms[term] = FittedTerm(member, term, line, True, 0.0, max(gaps), lo, hi)
                continue
            bands = []
            for i, kd in enumerate(kinds):
                fixed = None
                if kd == "U":
                    fixed = L(1, 0)
                elif term == "AntiIce" and i == 0:
                    fixed = ANTI_ICE_FIRST[member]
                elif kd == "K" and i == len(kinds) - 1 and (member, term) in CORR_CONSTANTS:
                    fixed = K(CORR_CONSTANTS[(member, term)])
                bands.append(Band(DEGREE.get(kd, 1), fixed))
            xs = np.arange(lo, hi + 1e-9, 25.0)
            ys = np.array([correction_surrogate(member, term, float(x)) for x in xs])
            if term != "AntiIce":
                # No larger than the flight manual prints of its kind (the factor scaled up
                # with altitude would pass it at the longer distances higher up).
                ys = np.clip(ys, -limits[term], limits[term])
            spans = [(+1, lo, hi)] if term == "AntiIce" else []
            pins = list(CORR_PINS.get((member, term), ()))
            cap_at = max(hi, CAP_REACH * r_hi)
            before = ANTI_ICE_BEFORE.get(member) if term == "AntiIce" else None
            if before is not None:
                floor = np.array([eval_line(before, float(x)) for x in xs])
                ys = np.maximum(ys, floor)
            for _ in range(2):
                res = fit_line(breaks, bands, xs, ys, pins=pins, direction_spans=spans,
                               **EXACT_FIT)
                for _ in range(20 if before is not None else 0):
                    # Lift the model where the fit passes below the term's floor.
                    short = floor - np.array([eval_line(res.line, float(x)) for x in xs])
                    if short.max() <= 0.0:
                        break
                    ys = ys + 2.0 * np.maximum(short, 0.0) + 0.1 * (short > 0.0)
                    res = fit_line(breaks, bands, xs, ys, pins=pins, direction_spans=spans,
                                   **EXACT_FIT)
                if term in SLOPE_BOUND and worst_slope_excess(res.line, term, lo, hi) > 0:
                    res = fit_bounded(term, kinds, breaks, bands, xs, ys, pins, lo, hi,
                                      **EXACT_FIT)
                if term == "AntiIce" or (pins and pins[-1][0] == cap_at):
                    break
                # No larger than the flight manual prints of its kind over the running
                # distances the term reads (its last piece runs on beyond the fitted ones).
                v = eval_line(res.line, cap_at)
                if abs(v) <= limits[term]:
                    break
                pins.append((cap_at, math.copysign(limits[term], v)))
            terms[term] = FittedTerm(member, term, res.line, False, res.max_error,
                                     res.max_join_gap, lo, hi)
        out[member] = terms
    return out


def _printed_limits():
    consts = {(MEMBER_ALT[m], term): c for (m, term), c in CORR_CONSTANTS.items()
              if m != GIVEN_MEMBER}
    ranges = {}
    for term in wmirror.FACTOR_TERMS:
        b = CORR_STRUCT[GIVEN_MEMBER][term][1]
        ranges[term] = (b[0] - 1000.0, b[-1] + 1000.0)
    return wfit.printed_factor_limits(GIVEN_4000, ranges, consts)


# --------------------------------------------------------------------------------------------
# The whole chart, mirrored from wet_distance10.cpp and wet_distance10_corrections.cpp, and the
# altitude interpolation of the wet takeoff distance that reads it.

@dataclass
class Tables:
    chart: dict        # (altitude, part) -> [FittedLine]
    corrections: dict  # member -> {term: FittedTerm}


def chart_of(tables: Tables) -> WetChart:
    """The tables as the shared mirror of the mechanism reads them."""
    if getattr(tables, "_chart", None) is None:
        tables._chart = WetChart(
            {a: TABLE[a][0] for a in ALTITUDES}, REGIME,
            {k: [x.line for x in v] for k, v in tables.chart.items()},
            {a: {term: ft.line for term, ft in tables.corrections.get(TABLE[a][2], {}).items()}
             for a in ALTITUDES})
    return tables._chart


def member_read_ranges(chart: dict) -> dict:
    """Lowest and highest uncorrected distance each altitude line gives over the domain."""
    tables = Tables(chart, {})
    out = {}
    for a in ALTITUDES:
        tlo, thi = line_t_range(a)
        vals = [chart_of(tables).uncorrected(a, float(t), float(w))
                for t in np.linspace(tlo, thi, 25) for w in np.linspace(W_MIN, W_MAX, 25)]
        out[TABLE[a][2]] = (min(vals), max(vals))
    return out


# --------------------------------------------------------------------------------------------
# Never shorter than the floor chart, corrected: the lines are held at or above their lines in
# the floor chart (fit_chart), but a correction can turn a longer distance entering it into a
# shorter corrected one where the corrected distance steps or bends down: a synthesized factor
# by up to 0.06 ft (2000 ft, uphill into a tailwind at the hottest temperatures), the printed
# 4000-ft anti-ice term by 0.12 ft at its 5500-ft break. There both sets of the temperature
# lines are lengthened by the same feet (BEFORE_LIFT_STEP at a time) until the corrected
# distance is nowhere shorter than the floor chart's.
# The printed 4000-ft downhill factor grows faster than 0.4 ft per ft between about 6360 and
# 6500 ft, so on a 2.5 % downhill slope the corrected distance there falls by up to 5 ft as the
# distance entering it rises. The 4000-ft line is longer than the floor chart's (it grows with
# altitude as the flaps-20 wet lines do), so where its distance enters that stretch and the
# floor chart's does not, the corrected one comes out up to 5.1 ft shorter than the floor
# chart's. Lengthening cannot take a line past the stretch: a distance the floor chart puts in
# it must leave it on the far side, which takes about 220 ft more wherever the floor chart's
# distance lies near 6300-6500 ft (lengthening the whole 4000-ft line until none is shorter
# takes 135-275 ft). PRINTED_FALL leaves that case to the printed factor, and the report bounds
# the shortfall (SHORT_4000_MAX, on a 2.5 % downhill slope only).
PRINTED_FALL = {4000}
SHORT_4000_MAX = 5.2  # ft

BEFORE_CASES = [(ai, sl, wd) for ai in (0, 1) for sl in (-SLOPE_MAX, -1.0, 0.0, 1.0, SLOPE_MAX)
                for wd in (-TAILWIND_MAX, 0.0, 10.0, 20.0, HEADWIND_MAX)]
BEFORE_LIFT_STEP = 0.25   # ft: the lengthening is searched in these steps
BEFORE_LIFT_MAX = 10.0    # ft: at most this much further


def chart_before() -> WetChart:
    """The floor chart (the lines and corrections of wetdist10_before; the printed lines and
    pieces as this chart has them)."""
    lines = {}
    for a in ALTITUDES:
        for part in PARTS:
            if a == 0:
                lines[(a, part)] = [(LIGHT0 if part == "light" else HEAVY0)[t] for t in OAT0]
            else:
                lines[(a, part)] = [LINES_BEFORE[(a, part, float(t))] for t in TABLE[a][0]]
    return WetChart({a: TABLE[a][0] for a in ALTITUDES}, REGIME, lines,
                    {a: CORRECTIONS_BEFORE[TABLE[a][2]] for a in ALTITUDES})


def _read_mask(a: int) -> np.ndarray:
    tlo, thi = line_t_range(a)
    return (wmirror.T_GRID >= tlo - 1e-9) & (wmirror.T_GRID <= thi + 1e-9)


def _lifted(line: Line, lift: float) -> Line:
    return Line(line.breaks, tuple(Piece(p.degree, (p.c[0] + lift,) + tuple(p.c[1:]))
                                   for p in line.pieces), line.descending)


def lift_past_corrected_falls(tables: Tables) -> dict:
    """Lengthens both sets of the temperature lines (by the same feet: their step at the regime
    weight, shapes and joins stay) wherever a corrected distance comes out shorter than the
    floor chart's, until none does: for each such point the least lengthening, in
    BEFORE_LIFT_STEP steps, that brings its corrected distance to at least the floor chart's,
    given to both lines the lookup blends there. Returns {(altitude, OAT): feet} of the lines
    lengthened."""
    before = wmirror.Grid(chart_before())
    lifts: dict = {}
    steps = np.arange(BEFORE_LIFT_STEP, BEFORE_LIFT_MAX + 1e-9, BEFORE_LIFT_STEP)
    for _ in range(20):
        tables._chart = None
        now = wmirror.Grid(chart_of(tables))
        need = {}
        for a in ALTITUDES[1:]:
            m = _read_mask(a)
            terms = chart_of(tables).corrections[a]
            for case in BEFORE_CASES:
                if a in PRINTED_FALL and case[1] <= -SLOPE_MAX:
                    continue
                want = before.corrected(a, case)
                short = (want - now.corrected(a, case)) > 1e-9
                short &= m[:, None]
                if not short.any():
                    continue
                for ti, wi in zip(*np.nonzero(short)):
                    d = now.u[a][ti, wi]
                    got = wmirror.vec_correct(terms, d + steps, *case)
                    ok = np.nonzero(got >= want[ti, wi] + 1e-9)[0]
                    assert len(ok), (a, float(wmirror.T_GRID[ti]), float(wmirror.W_GRID[wi]), case)
                    lift = float(steps[ok[0]])
                    k, f = wmirror._knot_weights(TABLE[a][0], float(wmirror.T_GRID[ti]))
                    for j in (k - 2, k - 1):
                        need[(a, j)] = max(need.get((a, j), 0.0), lift)
        if not need:
            break
        for (a, j), lift in need.items():
            for part in PARTS:
                x = tables.chart[(a, part)][j]
                x.line = _lifted(x.line, lift)
            key = (a, float(TABLE[a][0][j]))
            lifts[key] = lifts.get(key, 0.0) + lift
    else:
        raise AssertionError("corrected distances still shorter than the floor chart's")
    tables._chart = None
    return lifts


_CACHE = {}


def build() -> Tables:
    """A first fit gives the corrections the limits of the synthesized lines are measured
    through; the lines are then fitted to those limits, and the corrections to them."""
    if "t" not in _CACHE:
        LIMITS.clear()
        light_ratio.cache_clear()
        first = fit_chart()
        _CACHE["printed"] = line_limits(fit_corrections(member_read_ranges(first)))
        chart = fit_chart()
        tables = Tables(chart, fit_corrections(member_read_ranges(chart)))
        _CACHE["lifts"] = lift_past_corrected_falls(tables)
        _CACHE["t"] = tables
    return _CACHE["t"]
