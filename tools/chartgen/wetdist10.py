"""Flaps-10 wet-runway takeoff distance, one altitude line, and its corrections.

Model. The 0-ft altitude line is printed in full (both weight sets); every other altitude
line a follows it, moved in weight so that the regime weights coincide and scaled in distance
by the dry flaps-10 field length (fieldlength10's model: density and pressure ratios of the
standard atmosphere, a flat-rated thrust lapsing above ISA + 17 deg C, a heavy branch that
steepens with altitude):
    W0 = W * e(0, T) / e(a, T)                        the 0-ft weight standing where W stands
    f(a, T) = max(Dry(a, T, e(a, T)) / Dry(0, T, e(0, T)),
                  Wet20(a, T, e20(a, T)) / Wet20(0, T, e20(0, T)))
                                                       the larger of the dry flaps-10 ratio and
                                                       the flaps-20 wet ratio, each at its own
                                                       regime weights, never falling with
                                                       temperature
    light set:  D = f * D0light(T, W0)
    heavy set:  D = f * D0heavy(T, W0) * [Dry(a, T, W) / Dry(a, T, e(a, T))]
                                       / [Dry(0, T, W0) / Dry(0, T, e(0, T))] + (f - 1) * g0(T)
- e(a, T), the flight manual's regime weight, is where the heavy branch begins;
- D0(T, W), the printed 0-ft lines of the set, interpolated linearly in temperature;
- the heavy set grows with weight as the dry field length does at that altitude, relative to
  how it grows at 0 ft, so the printed 0-ft growth is kept and steepened with altitude;
- g0(T), the printed step between the 0-ft sets at the regime weight: the step stays the same
  number of feet at altitude instead of growing with f.
- Wet20, e20: the flaps-20 wet distance's model and regime weight (wetdist20), anchored on the
  flaps-20 values printed at altitude. The wet runway costs more where the air is thin: the
  printed flaps-20 lines make the wet distance's ratio to the dry one grow with altitude (about
  8 % from sea level to 14000 ft), and the sea-level charts, both printed, put flaps 20 at no
  more than 1.05 times the wet runway of flaps 10 at the heavy weights. Following the dry ratio
  alone kept the flaps-10 wet distance's ratio to the dry one level with altitude and put flaps
  20 up to 1.17 times beyond flaps 10 at 14000 ft; following the flaps-20 wet lines where they
  rise faster keeps the printed sea-level share at every altitude (the longer distance, the safe
  side).
So the wet distance keeps at least the 0-ft ratio to the dry field length at the regime weight
at every altitude: longer than the dry distance up to ISA + 20 deg C, and (as the printed 0-ft
lines) shorter at the hottest temperatures, where the takeoff computation keeps the dry distance.
A heavy line whose last printed piece is linear follows the secant of the model beyond its
last break (a straight piece cannot follow the model's upward bend there).
Each temperature line is fitted with the printed kinds at the printed breaks, joined at every
break; heavy lines rise with weight, light lines fall toward a least value and rise again as
the printed ones do.

Limits from the printed 0-ft lines, measured through each member's corrections (those of a
first fit, wetdist_common.correction_gains), for every slope, wind and anti-ice setting:
- a synthesized light line falls with weight no faster than the printed light lines do in the
  same case: its surrogate's fall toward the lightest weights is flattened to that, and its
  pieces bounded to it (wetdist_common.fit_light);
- the two sets of a synthesized temperature line are pinned at its own regime weight with the
  heavy one a chosen step above the light one (the heavy surrogate carries that step), so that
  once corrected the step lies within -3.5 ft (as on the one two-set line printed in full) and
  29 ft, and where the regime weight rises with temperature, so that a step up is a fall with
  rising temperature, within the printed 0-ft line's own step there (8.9 ft);
- between temperature knots, where the curved regime weight makes the lookup read a line beyond
  its own regime weight, the line that moves least is pinned so that the step stays within
  those limits (wetdist_common.repair_set_switch); where the lines' pieces cannot take that, the
  limits widen by what the bend of the printed regime weight forces (its distance off the
  straight line between the knots times the heavy lines' rise over the light ones at their
  knee), and the report shows where and by how much. The printed 0-ft sets keep their own steps
  (down to -6.4 ft at 30 deg C);
- where the regime weight bends most (6000 ft, 0 to 10 deg C, 93 lb), the heavy lines at those
  two knots rise from their knee no faster than the model's knee slope (KNEE_HELD), so that the
  step between the knots is the knots' steps and what the bend forces; the report splits it
  exactly (wetdist_common.bend_lines). Those two lines then depart from the model by up to 70
  and 115 ft at the heaviest weights.
The corrected distance of each altitude line lies above the one below at every temperature,
weight, slope and wind (wetdist_common.altitude_rises), so the wet distance never falls as the
altitude rises.

The corrections: the 4000-ft member is printed in full and every printed piece (the first
anti-ice bands, the constant end pieces) is kept. The other members' slope and wind factors
follow the 4000-ft factor moved along the distance axis and scaled: the member's first break
lands on the 4000-ft factor's first break, and where the member prints a constant end piece
its break lands on the 4000-ft constant break and the scale ends the factor at the printed
constant; where nothing fixes it the scale is interpolated in altitude between the members
that print one (beyond them it changes by FACTOR_GROWTH per 1000 ft); the 0-ft uphill and
tailwind factors are scaled through, and pinned at, the printed worked values. A factor's slope
is bounded so that the corrected distance rises with the distance entering it for every slope
and wind the takeoff screen admits (wetdist_common.SLOPE_BOUND), and a factor whose last piece
runs on beyond the largest factor of its kind the flight manual prints is held to it at the
longest running distance its term reads. The anti-ice terms continue the member's printed first band
with the 4000-ft increment's growth beyond its first band, growing with altitude, and lengthen
the distance by no smaller share than the flaps-20 term of the same altitude line does at the
flaps-20 distance standing where it stands (wet20_anti_ice_share), so that anti-ice on keeps
flaps 20 within the printed sea-level share of flaps 10's wet runway.
"""

from __future__ import annotations

import json
import math
from dataclasses import dataclass
from functools import lru_cache
from pathlib import Path

import numpy as np

from . import fieldlength10_fit as dry
from . import wetdist20 as wet20
from .core.cpp import (DISTANCE_HEADER, cpp_corrections_section, cpp_distance_altitude_lines,
                       cpp_line_tables, cpp_probe_table, generated_header)
from .core.fit import Band, fit_line
from .core.printed import read_chart
from .core.lookup import Line, Piece, eval_line, eval_piece, interpolate_knots
from .fieldlength10 import (DEGREE, EXACT_FIT, W_FIT_HI, W_FIT_LO, W_MAX, W_MIN, extrema_count,
                            t_max, t_min)
from . import wetdist_common as wc
from .wetdist_common import SLOPE_BOUND, WetChart, fit_bounded, line_t_range, \
    repair_set_switch, worst_slope_excess

GENERATOR = "tools/generate_charts.py wetdist10"
OUT = "src/charts/wet/generated/"

K, L, Q, C = Piece.constant, Piece.linear, Piece.quadratic, Piece.cubic


def _chart_before(path: Path = Path(__file__).with_name("wetdist10_before.json")) -> tuple:
    """The chart as fitted before (wetdist10_before.json; its "about" says what it holds):
    the temperature lines, (altitude line, set, OAT) -> Line, and the corrections, member ->
    {term: Line}."""
    data = json.loads(path.read_text(encoding="utf-8"))

    def line(d):
        return Line(tuple(d["breaks"]), tuple(Piece(len(c) - 1, tuple(c)) for c in d["pieces"]))
    return ({(r["altitude"], r["set"], r["oat"]): line(r) for r in data["lines"]},
            {m: {t: line(d) for t, d in terms.items()} for m, terms in data["corrections"].items()})


LINES_BEFORE, CORRECTIONS_BEFORE = _chart_before()

# --------------------------------------------------------------------------------------------
# Data printed in the flight manual (tools/chartgen/printed/wetdist10.txt, read as printed).

PRINTED = read_chart("wetdist10")
ALTITUDES = [int(a) for a in PRINTED.knots["Altitudes"]]
_KNOTS = {a: [int(t) for t in PRINTED.knots[f"Temperatures{a}"]] for a in ALTITUDES}

OAT0 = _KNOTS[0]
OAT2000 = _KNOTS[2000]
OAT4000 = _KNOTS[4000]
OAT5000 = _KNOTS[6000]
OAT8000 = _KNOTS[8000]
OATWET10000 = _KNOTS[10000]
OAT12000 = _KNOTS[12000]
OAT14000 = _KNOTS[14000]

# Altitude line: its temperature knots, lookup and correction member.
TABLE = {
    0: (OAT0, "LookupByOAT0", "Alt0"),
    2000: (OAT2000, "LookupByOAT2000", "Alt2000"),
    4000: (OAT4000, "LookupByOAT4000", "Alt4000"),
    6000: (OAT5000, "LookupByOAT5000", "Alt6000"),
    8000: (OAT8000, "LookupByOAT8000", "Alt8000"),
    10000: (OATWET10000, "LookupByOATWet10000", "Alt10000"),
    12000: (OAT12000, "LookupByOAT12000", "Alt12000"),
    14000: (OAT14000, "LookupByOAT14000", "Alt14000"),
}

# The regime weight e(OAT) (lb) of each altitude line.
REGIME = {a: PRINTED.line(f"Regime{a}") for a in ALTITUDES}

# The 0-ft altitude line in full: light-weight set (CalcWeight < e) and heavy-weight set.
LIGHT0 = {t: PRINTED.line(f"Light0_{k}") for k, t in enumerate(OAT0, start=1)}
HEAVY0 = {t: PRINTED.line(f"Heavy0_{k}") for k, t in enumerate(OAT0, start=1)}


def _structure(a: int, k: int, s: str) -> tuple:
    """(kinds, breaks) of line k of set s at altitude a, as printed (in full at 0 ft)."""
    return PRINTED.structure(f"{s.capitalize()}{a}_{k}")


# Kinds and breaks of every temperature line: (light-weight set, heavy-weight set), each
# (kinds, breaks).
STRUCT = {(a, t): (_structure(a, k, "Light"), _structure(a, k, "Heavy"))
          for a in ALTITUDES for k, t in enumerate(TABLE[a][0], start=1)}

# --------------------------------------------------------------------------------------------
# Corrections: the printed structure of every member and the coefficients printed in full.

MEMBERS = ["Alt0", "Alt2000", "Alt4000", "Alt6000", "Alt8000", "Alt10000", "Alt12000", "Alt14000"]
MEMBER_ALT = {m: int(m[3:]) for m in MEMBERS}
TERMS = ["AntiIce", "Downhill", "Uphill", "Tailwind", "Headwind"]

# Printed in tools/chartgen/printed/wetdist10_corrections.txt: the breaks and kinds of every
# term ("I" the unchanged distance), (kinds, breaks).
PRINTED_CORRECTIONS = read_chart("wetdist10_corrections")
CORR_STRUCT = {member: {term: PRINTED_CORRECTIONS.structure(f"Member{member[3:]}{term}")
                        for term in TERMS
                        if f"Member{member[3:]}{term}" in PRINTED_CORRECTIONS.lines}
               for member in MEMBERS}

# First anti-ice bands as printed (the 8000-ft member keeps the distance unchanged there).
ANTI_ICE_FIRST = {member: PRINTED_CORRECTIONS.layout(f"Member{member[3:]}AntiIce")[1][0]
                  for member in MEMBERS if "AntiIce" in CORR_STRUCT[member]}

# The 4000-ft member in full.
GIVEN_MEMBER = "Alt4000"
GIVEN_4000 = {term: PRINTED_CORRECTIONS.line(f"Member4000{term}") for term in TERMS}


def _last_constant(member: str, term: str):
    """The constant end piece printed for a term (from the member's last break), or None."""
    if term not in CORR_STRUCT[member]:
        return None
    p = PRINTED_CORRECTIONS.layout(f"Member{member[3:]}{term}")[1][-1]
    return None if isinstance(p, int) or p.degree != 0 else p.c[0]


# Constant end pieces as printed: (member, term) -> value, from the member's last break.
CORR_CONSTANTS = {(member, term): _last_constant(member, term) for member in MEMBERS
                  for term in TERMS if _last_constant(member, term) is not None}

# Worked values of the 0-ft member that its synthesized factors must give: (term, d, factor).
# 6000 ft with a 1 % uphill slope gives 6378.0825 ft, and that with a 5 kt tailwind 7149.2625 ft
# (the uphill factor to the digits the distances print).
_D0, _UPHILL, _TAILWIND, _D1, _D2 = PRINTED_CORRECTIONS.number_values("WorkedAlt0")
CORR_PINS = {("Alt0", "Uphill"): [(_D0, round((_D1 - _D0) / _UPHILL, 6))],
             ("Alt0", "Tailwind"): [(_D1, (_D2 - _D1) / -_TAILWIND)]}

# --------------------------------------------------------------------------------------------
# The takeoff screen's domain and where each line is read.


def regime(a: int, t: float) -> float:
    return eval_line(REGIME[a], t)


def line_read_t(a: int, k: int):
    """Temperature interval over which line k (1-based) of altitude line a is read inside the
    takeoff screen's domain (possibly empty)."""
    ts = TABLE[a][0]
    n = len(ts)
    lo = ts[k - 2] if k >= 3 else -math.inf
    hi = ts[k] if k <= n - 2 else math.inf
    tlo, thi = line_t_range(a)
    return max(lo, tlo), min(hi, thi)


SET_READ_MARGIN = 300.0  # lb each set is read beyond the regime weight (between knots)


def read_weights(a: int, part: str, k: int):
    """Weight span over which a line of a set is read."""
    ts = TABLE[a][0]
    tlo, thi = line_read_t(a, k)
    if tlo > thi:  # not read inside the domain: its own neighbourhood
        tlo, thi = ts[k - 1] - 2.0, ts[k - 1] + 2.0
    es = [regime(a, float(t)) for t in np.linspace(tlo, thi, 81)]
    if part == "light":
        return W_FIT_LO, min(max(es) + SET_READ_MARGIN, W_FIT_HI)
    return max(min(es) - SET_READ_MARGIN, W_FIT_LO), W_FIT_HI


# --------------------------------------------------------------------------------------------
# The surrogate.

def d0(part: str, t: float, w: float) -> float:
    """The printed 0-ft lines of a set, interpolated linearly in temperature."""
    lines = LIGHT0 if part == "light" else HEAVY0
    return interpolate_knots(OAT0, [eval_line(lines[k], w) for k in OAT0], t)


def dry_distance(a: float, t: float, w: float) -> float:
    """The dry flaps-10 field length of fieldlength10's model (one smooth weight shape)."""
    return dry.surrogate(a, t, w, "full")


def mapped_weight(a: int, t: float, w: float) -> float:
    """The 0-ft weight that stands where w stands at altitude line a: the regime weights
    coincide."""
    return w * regime(0, t) / regime(a, t)


def gap0(t: float) -> float:
    """The printed step between the 0-ft sets at the regime weight, light minus heavy."""
    e0 = regime(0, t)
    return d0("light", t, e0) - d0("heavy", t, e0)


def _dry_ratio(a: int, t: float) -> float:
    return dry_distance(a, t, regime(a, t)) / dry_distance(0, t, regime(0, t))


def _wet20_ratio(a: int, t: float) -> float:
    """How much longer the flaps-20 wet distance is at altitude line a than at 0 ft, each at
    its own altitude's regime weight (wetdist20's model, anchored on the printed flaps-20
    values at altitude)."""
    return (wet20.surrogate(a, t, wet20.regime_weight(a, t), "light")
            / wet20.surrogate(0, t, wet20.regime_weight(0, t), "light"))


@lru_cache(maxsize=None)
def _raw_level(a: int, t: float) -> float:
    return max(_dry_ratio(a, t), _wet20_ratio(a, t))


@lru_cache(maxsize=None)
def level(a: int, t: float) -> float:
    """How much longer the distance at the regime weight is at altitude line a than at 0 ft:
    the larger of the dry field length's ratio and the flaps-20 wet distance's, each read at
    its own altitude's regime weight, never falling with temperature (the highest ratio at or
    below t, on a 0.5 deg C grid from -40 deg C). The dry ratio alone kept the wet distance's
    ratio to the dry one level with altitude, while the flaps-20 wet lines printed at
    altitude make theirs grow (the wet runway costs more where the air is thin), and put flaps
    20 up to 17 % beyond flaps 10 at 14000 ft; following the flaps-20 wet lines where they
    rise faster keeps flaps 20 at the printed sea-level share of flaps 10's wet runway."""
    return max(_raw_level(a, float(x)) for x in list(np.arange(-40.0, t, 0.5)) + [t])


def surrogate(a: int, t: float, w: float, part: str) -> float:
    if a == 0:
        return d0(part, t, w)
    wm = mapped_weight(a, t, w)
    f = level(a, t)
    if part == "light":
        return f * d0(part, t, wm)
    e, e0 = regime(a, t), regime(0, t)
    growth = (dry_distance(a, t, w) / dry_distance(a, t, e)) / (
        dry_distance(0, t, wm) / dry_distance(0, t, e0))
    if a in LIMITS:
        # The heavy set starts the chosen step above the light one at the regime weight.
        return f * d0(part, t, wm) * growth + f * gap0(t) + switch_target(a, t)
    return f * d0(part, t, wm) * growth + (f - 1.0) * gap0(t)


# What the synthesized altitude lines are held to once the corrections are known (line_limits):
# altitude -> (steepest light fall per lb, switch bounds lo(t), hi(t), and widened by the bend
# of the printed regime weight).
LIMITS: dict = {}
PASS_CORRECTIONS: dict = {}  # altitude -> {term: Line} of the first fit's corrections


def switch_target(a: int, t: float) -> float:
    """The step heavy - light at the regime weight a knot's lines are fitted to: the middle of
    what keeps the corrected step within its limits."""
    _, lo, hi, _, _, forced = LIMITS[a]
    return wc.knot_target(lo, hi, TABLE[a][0], t, forced)


def knot_pins(a: int, t: float, part: str):
    """The two sets of a synthesized temperature line meet at its own regime weight with the
    chosen step between them."""
    if a not in LIMITS:
        return []
    e = regime(a, t)
    v = surrogate(a, t, e, "light")
    return [(e, v if part == "light" else v + switch_target(a, t))]


# The steepest light fall (ft per lb) each altitude line was fitted to before its level
# followed the flaps-20 wet lines and its light-fall limit was measured to the screen's 50 kt
# headwind; both made the limit smaller at some lines (8000 and 12000 ft), and a light line
# fitted to a smaller fall comes out shorter at the light weights. The light lines keep at
# least this fall (wetdist_common.line_limits' floor), and the report holds them within the
# printed lines' fall in every case as before.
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
    out, printed_falls, rise = wc.line_limits(sea, corr, {a: TABLE[a][0] for a in ALTITUDES},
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


def _kind(p: Piece) -> str:
    return "KLQC"[p.degree]


def structure(a: int, t: float, part: str):
    return STRUCT[(a, int(t))][0 if part == "light" else 1]


def line_surrogate(a: int, t: float, w: float, part: str, kinds, breaks) -> float:
    """The surrogate as one temperature line follows it: a heavy line whose last piece is
    linear runs straight from its last break to the heaviest weight fitted (the secant of the
    surrogate, which bends up there: a straight piece cannot follow that bend)."""
    if a == 0 or part != "heavy" or kinds[-1] != "L" or w <= breaks[-1]:
        return surrogate(a, t, w, part)
    b = breaks[-1]
    yb, yt = surrogate(a, t, b, part), surrogate(a, t, W_FIT_HI, part)
    return yb + (yt - yb) * (w - b) / (W_FIT_HI - b)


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
    return wc.light_ratio([_samples(a, "light", k) for k in range(1, len(TABLE[a][0]) + 1)],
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
    """wetdist_common.knee_slope_fn for altitude line a on the model."""
    return wc.knee_slope_fn(TABLE[a][0], REGIME[a], lambda t, w, p: surrogate(a, t, w, p))


def knee_cap(a: int, t: float, light: Line):
    """wetdist_common.knee_cap for altitude line a."""
    return wc.knee_cap(KNEE_HELD, a, t, light, knee_slope, regime)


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
        res = wc.fit_light(lambda y: fit_line(breaks, bands, xs, y, pins=pins, **EXACT_FIT),
                           lambda y: fit_bounded(None, kinds, breaks, bands, xs, y, pins, f_lo,
                                                 f_hi, (+1, -fall), **EXACT_FIT),
                           kinds, xs, ys, fall, f_lo, f_hi, light_ratio(a))
    return FittedLine(a, part, k, t, res.line, lo, hi,
                      res.max_error, res.max_join_gap, res.slope_constraints, False, extra)



SWITCH_REFIT_ERROR = 150.0  # ft a repaired line may move away from its surrogate at most
# ft: the set switch steps down no further than the printed 0-ft sets do (6.4 ft at 30 deg C)
SWITCH_LO = -6.5


def fit_chart():
    """Every line fitted to its surrogate; then the set switch between knots is kept within the
    flight manual's 29 ft either way (wetdist_common.repair_set_switch)."""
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
            if wc.crosses(x, nbrs, W_MIN, W_MAX):
                return None  # it would cross a neighbouring temperature line
            if a in LIMITS and wc.leaves_altitude_order(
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
        # the regime weight, shapes and joins stay), until neither lies below its line fitted
        # before (wetdist10_before) where it is read: no wet distance comes out shorter.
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
    """How far (ft, rounded up, 0 if nowhere) the fitted line lies below its line fitted
    before over the weights it is read at."""
    before = LINES_BEFORE.get((a, part, x.t))
    if before is None:
        return 0.0
    ws = np.linspace(x.read_lo, x.read_hi, 1201)
    short = max(eval_line(before, float(w)) - eval_line(x.line, float(w)) for w in ws)
    return math.ceil(short * 1e4) / 1e4 + 1e-4 if short > 0.0 else 0.0


# --------------------------------------------------------------------------------------------
# The corrections.

FACTOR_GROWTH = 0.03   # a factor grows by this share per 1000 ft where nothing printed fixes it
ANTI_ICE_GROWTH = 0.1  # the anti-ice increment grows by this share per 1000 ft above 4000 ft


def _ends(member: str, term: str):
    breaks = CORR_STRUCT[member][term][1]
    return breaks[0], breaks[-1]


def distance_map(member: str, term: str, x: float) -> float:
    """The distance of the 4000-ft factor that stands where x stands in the member's: the
    member's first break lands on the 4000-ft factor's; where the member prints a constant end
    piece, its break lands on the 4000-ft factor's constant break too (and the distances
    between are stretched evenly), elsewhere the factor is moved without stretching."""
    f4, l4 = _ends(GIVEN_MEMBER, term)
    fm, lm = _ends(member, term)
    if (member, term) not in CORR_CONSTANTS:
        return x - fm + f4
    return f4 + (x - fm) * (l4 - f4) / (lm - fm)


def _known_scales(term: str) -> dict:
    """Altitude -> scale of the 4000-ft factor, where the flight manual fixes it: a printed
    constant end piece, or a printed worked value of the 0-ft member."""
    known = {4000: 1.0}
    for (m, tm), c in CORR_CONSTANTS.items():
        if tm == term and m != GIVEN_MEMBER:
            known[MEMBER_ALT[m]] = c / CORR_CONSTANTS[(GIVEN_MEMBER, term)]
    for (m, tm), pins in CORR_PINS.items():
        if tm == term:
            x, y = pins[0]
            known[MEMBER_ALT[m]] = y / eval_line(GIVEN_4000[term], distance_map(m, term, x))
    return known


def factor_scale(member: str, term: str) -> float:
    """The member's factor over the 4000-ft factor at the same place: where the flight manual
    fixes it, that; between such members interpolated in altitude; beyond them changing by
    FACTOR_GROWTH per 1000 ft."""
    known = _known_scales(term)
    a = MEMBER_ALT[member]
    alts = sorted(known)
    if a in known:
        return known[a]
    if a < alts[0] or a > alts[-1]:
        ref = alts[0] if a < alts[0] else alts[-1]
        return known[ref] * (1.0 + FACTOR_GROWTH * (a - ref) / 1000.0)
    lo = max(x for x in alts if x < a)
    hi = min(x for x in alts if x > a)
    return known[lo] + (a - lo) / (hi - lo) * (known[hi] - known[lo])


# The flaps-20 wet distance is at most this much longer than the flaps-10 one at the same
# weight from 30000 lb up (the printed sea-level share).
FLAPS20_SHARE = 1.05


def wet20_anti_ice_share(a: int, x: float) -> float:
    """How much longer engine anti-ice makes the flaps-20 wet distance at altitude line a, as a
    share, read at the flaps-20 distance that stands where the flaps-10 distance x stands (at
    most FLAPS20_SHARE longer): beyond its printed first band the flaps-10 anti-ice term
    lengthens the distance by no smaller share. Grown from the 4000-ft increment alone, it
    lengthened it later than the flaps-20 term (by 0.9 % against 3.3 % at 7000 ft, 8000 ft
    altitude line), and with anti-ice on flaps 20 came out up to 6 % beyond flaps 10 on the
    same wet runway."""
    y = FLAPS20_SHARE * x
    return wet20.correction_surrogate(a, "AntiIce", y) / y


def _increment_4000(x: float) -> float:
    return eval_line(GIVEN_4000["AntiIce"], x) - x


def correction_surrogate(member: str, term: str, x: float) -> float:
    if term == "AntiIce":
        first = ANTI_ICE_FIRST[member]
        b = CORR_STRUCT[member]["AntiIce"][1][0]
        if x < b:
            return eval_piece(first, x)
        b4 = GIVEN_4000["AntiIce"].breaks[0]
        g = 1.0 + ANTI_ICE_GROWTH * (MEMBER_ALT[member] - 4000) / 1000.0
        own = x + (eval_piece(first, b) - b) + g * (_increment_4000(x - b + b4) -
                                                    _increment_4000(b4))
        return max(own, x * wet20_anti_ice_share(MEMBER_ALT[member], x))
    return factor_scale(member, term) * eval_line(GIVEN_4000[term], distance_map(member, term, x))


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


# The anti-ice terms as fitted before they followed the flaps-20 term's share
# (wet20_anti_ice_share). The new fit follows a longer model, but a least-squares fit of it can
# pass below the term fitted before between its knots (up to 7 ft at 10000 ft, 35000 lb); the
# model is held at or above these lines over the distances each term reads, so that no wet
# distance with anti-ice on comes out shorter than before.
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
                    # Lift the model where the fit passes below the term fitted before.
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


def correct(tables: Tables, member: str, x: float, anti_ice: int, slope: float, wind: float) -> float:
    return wc.correct({t: ft.line for t, ft in tables.corrections[member].items()}, x, anti_ice,
                      slope, wind)


def uncorrected(tables: Tables, a: int, t: float, w: float, part: str | None = None) -> float:
    return wc.uncorrected(chart_of(tables), a, t, w, part)


def altitude_line(tables: Tables, a: float, t: float, w: float, anti_ice: int = 0,
                  slope: float = 0.0, wind: float = 0.0) -> float:
    return wc.altitude_line(chart_of(tables), a, t, w, anti_ice, slope, wind)


def wet_tofl(tables: Tables, pa: float, t: float, w: float, anti_ice: int = 0,
             slope: float = 0.0, wind: float = 0.0) -> float:
    return wc.wet_tofl(chart_of(tables), pa, t, w, anti_ice, slope, wind)


def member_read_ranges(chart: dict) -> dict:
    """Lowest and highest uncorrected distance each altitude line gives over the domain."""
    tables = Tables(chart, {})
    out = {}
    for a in ALTITUDES:
        tlo, thi = line_t_range(a)
        vals = [uncorrected(tables, a, float(t), float(w))
                for t in np.linspace(tlo, thi, 25) for w in np.linspace(W_MIN, W_MAX, 25)]
        out[TABLE[a][2]] = (min(vals), max(vals))
    return out


# --------------------------------------------------------------------------------------------
# Checks through the mirrored mechanism.

SET_SWITCH_TOLERANCE = 29.0  # ft: the flight manual's sets agree to within 29 ft


def wet_dry_growth(tables: Tables):
    """Per altitude line: the mean ratio of the wet distance to the dry flaps-10 field length
    (both uncorrected) over ISA - 15 to ISA + 20 deg C and 30000 to 42200 lb, and the least of
    the level factor over the flaps-20 wet model's own altitude ratio (at least 1: the flaps-10
    wet distance grows with altitude at least as the flaps-20 one does)."""
    dry_tables = dry.build()
    out = {}
    for a in ALTITUDES:
        ts = np.arange(dry.isa(a) - 15.0, dry.isa(a) + 20.0 + 1e-9, 2.5)
        rs = [wet_tofl(tables, a, float(t), float(w))
              / dry.dry_tofl(dry_tables, a, float(t), float(w))
              for t in ts for w in np.arange(30000.0, 42200.0 + 1e-9, 1000.0)]
        tlo, thi = line_t_range(a)
        least = min(level(a, float(t)) / _wet20_ratio(a, float(t))
                    for t in np.arange(math.ceil(tlo), thi, 0.5))
        out[a] = (float(np.mean(rs)), min(rs), max(rs), least)
    return out


def wet_over_dry(tables: Tables):
    """The wet distance over the dry flaps-10 field length (both uncorrected) over the domain:
    the least ratio from 2000 ft up and below it, and how many grid points lie below 1."""
    dry_tables = dry.build()
    out = {"to ISA + 20": [math.inf, None, 0, 0], "from 2000 ft": [math.inf, None, 0, 0],
           "below 2000 ft": [math.inf, None, 0, 0]}
    for pa, ts, ws in wc.domain_grid(1000.0, 1.5, 1100.0):
        for t in ts:
            keys = ["from 2000 ft" if pa >= 2000 else "below 2000 ft"]
            if t <= dry.isa(pa) + 20:
                keys.append("to ISA + 20")
            for w in ws:
                r = wet_tofl(tables, pa, t, w) / dry.dry_tofl(dry_tables, pa, t, w)
                for key in keys:
                    rec = out[key]
                    rec[3] += 1
                    if r < 1:
                        rec[2] += 1
                    if r < rec[0]:
                        rec[0], rec[1] = r, (pa, round(t, 1), w)
    assert out["to ISA + 20"][2] == 0, out["to ISA + 20"]
    return out


# --------------------------------------------------------------------------------------------
# Output.

def _set_name(a: int, part: str) -> str:
    return f"kAlt{a}" + ("Light" if part == "light" else "Heavy")


def join_rows(tables: Tables):
    """Every line with the largest gap allowed where its pieces meet: 1e-6 where we fit, the
    printed lines' own gaps where they are printed (within a fraction of a foot for the 0-ft
    lines, 0.2 lb for the regime weights, 1.2 ft for the anti-ice term and 0.005 for the
    factors of the 4000-ft member)."""
    rows = []
    for (a, part), fl in tables.chart.items():
        for x in fl:
            rows.append((f"{_set_name(a, part)}Line{x.k}", 0.5 if x.given else 1e-6))
    for a in ALTITUDES:
        rows.append((f"kRegime{a}", 0.2))
    for member, terms in tables.corrections.items():
        for term, ft in terms.items():
            tol = (1.2 if term == "AntiIce" else 0.005) if ft.given else 1e-6
            rows.append((f"k{member}{term}", tol))
    return rows


def tables_header(tables: Tables) -> str:
    out = [generated_header(GENERATOR, "Flaps-10 wet-runway takeoff distance: temperature "
                            "lines of both weight sets, regime weights and corrections."),
           "// Values printed in the flight manual are kept as printed; the rest are synthesized",
           "// from the model in the generator's docstring. Not for flight planning.",
           "#pragma once\n",
           "#include <array>",
           "#include <span>\n",
           f'#include "{DISTANCE_HEADER}"',
           '#include "charts/lookup/fitted_line.h"',
           '#include "charts/wet/wet.h"\n',
           "namespace tarvex::wetdist10 {\n"]
    for (a, part), fl in tables.chart.items():
        label = ("light-weight set (CalcWeight below the regime weight)" if part == "light"
                 else "heavy-weight set (CalcWeight at or above the regime weight)")
        src = "as printed" if a == 0 else "synthesized"
        out.append(f"// ---- {a} ft, {label}, {src}: distance (ft) over CalcWeight (lb)")
        out += wc.cpp_set_lines(_set_name(a, part), fl)
    out.append("// ---- Regime weight e (lb) over OAT (deg C), as printed")
    for a in ALTITUDES:
        out.append(cpp_line_tables(f"kRegime{a}", REGIME[a]))
    out.append("// ---- Corrections over the running distance d (ft): anti-ice gives the new distance,")
    out.append("// slope factors are ft per %, wind factors ft per kt.")
    for member, terms in tables.corrections.items():
        for term, ft in terms.items():
            src = "as printed" if ft.given else "synthesized around the printed pieces"
            out.append(f"// {member} {term} ({src})")
            out.append(cpp_line_tables(f"k{member}{term}", ft.line))
    out += cpp_corrections_section([(f"k{m}", "AntiIce" in terms)
                                    for m, terms in tables.corrections.items()], "constexpr")
    out += cpp_distance_altitude_lines(
        [(a, TABLE[a][1], f"{_set_name(a, 'light')}Lines", f"{_set_name(a, 'heavy')}Lines",
          f"kRegime{a}", f"k{TABLE[a][2]}Corrections") for a in ALTITUDES], "constexpr")
    rows = join_rows(tables)
    out.append("// Every line with the largest gap allowed where its pieces meet: 1e-6 where we fit,")
    out.append("// the printed lines' own gaps where they are printed.")
    out += wc.cpp_join_checks(rows)
    out.append("}  // namespace tarvex::wetdist10\n")
    return "\n".join(out)


def probe_rows(tables: Tables):
    """Altitude line, OAT, CalcWeight, AntiIce, RwySlope, HeadwindKt and the ChartResult the
    mirror computes."""
    rng = np.random.default_rng(20261214)
    rows = []
    for _ in range(600):
        a = float(ALTITUDES[int(rng.integers(0, len(ALTITUDES)))])
        tlo, thi = line_t_range(int(a))
        t = float(np.round(rng.uniform(tlo, thi), 2))
        w = float(np.round(rng.uniform(W_MIN, W_MAX), 1))
        ai = int(rng.integers(0, 2))
        slope = float(np.round(rng.choice([0.0, rng.uniform(-2.5, 2.5)]), 2))
        wind = float(np.round(rng.choice([0.0, rng.uniform(-10, 50)]), 1))
        rows.append([a, t, w, ai, slope, wind])
    for a in ALTITUDES:  # the temperature knots at breaks and at the regime weight exactly
        for t in TABLE[a][0]:
            for part in PARTS:
                for fl in tables.chart[(a, part)]:
                    for b in fl.line.breaks[:2]:
                        rows.append([float(a), float(t), float(b), 0, 0.0, 0.0])
            rows.append([float(a), float(t), regime(a, float(t)), 1, -1.0, -5.0])
        for b in REGIME[a].breaks:  # a temperature on a regime-weight band limit
            rows.append([float(a), float(b), 33000.0, 1, 1.5, 12.0])
    for r in rows:
        r.append(altitude_line(tables, r[0], r[1], r[2], r[3], r[4], r[5]))
    return rows


def validate(tables: Tables) -> list:
    """Checks the tables against every structural statement of the flight manual's data; raises
    on a breach, returns what was checked for the report."""
    done = []
    for a in ALTITUDES:
        assert [t for (aa, t) in STRUCT if aa == a] == TABLE[a][0], a
        for part in PARTS:
            fl = tables.chart[(a, part)]
            assert len(fl) == len(TABLE[a][0])
            for x in fl:
                kinds, breaks = structure(a, x.t, part)
                assert [_kind(p) for p in x.line.pieces] == kinds, (a, part, x.t)
                assert list(x.line.breaks) == breaks, (a, part, x.t)
                if a == 0:
                    assert x.line == (LIGHT0 if part == "light" else HEAVY0)[int(x.t)]
    done.append("every temperature line of both sets has the printed kinds at the printed breaks; "
                "the 0-ft lines are the printed ones")
    for member in MEMBERS:
        assert set(member_terms(member)) == set(tables.corrections[member])
        for term, ft in tables.corrections[member].items():
            kinds, breaks = CORR_STRUCT[member][term]
            assert list(ft.line.breaks) == breaks, (member, term)
            for i, (kd, p) in enumerate(zip(kinds, ft.line.pieces)):
                if kd == "I":
                    assert p == L(1, 0), (member, term)
                else:
                    assert _kind(p) == kd, (member, term, i)
            if term == "AntiIce":
                assert ft.line.pieces[0] == ANTI_ICE_FIRST[member], member
            if (member, term) in CORR_CONSTANTS:
                assert ft.line.pieces[-1] == K(CORR_CONSTANTS[(member, term)]), (member, term)
        if member == GIVEN_MEMBER:
            assert all(tables.corrections[member][t].line == GIVEN_4000[t] for t in GIVEN_4000)
    cubic = [(m, t) for m, ts in tables.corrections.items() for t, ft in ts.items()
             for j, p in enumerate(ft.line.pieces) if p.degree == 3 and
             not (ft.line.breaks[j] - ft.line.breaks[j - 1] == 1500.0)]
    assert not cubic, cubic
    done.append("correction members: terms, breaks and kinds as printed, the printed first "
                "anti-ice bands and constant end pieces, every cubic on a band 1500 ft wide, "
                "the 4000-ft member as printed")
    for (m_, t_), pins in CORR_PINS.items():
        for x, y in pins:
            assert abs(eval_line(tables.corrections[m_][t_].line, x) - y) < 1e-6
    done.append("the 0-ft member's factors pass through its printed worked values")
    return done


def _printed_limits():
    consts = {(MEMBER_ALT[m], term): c for (m, term), c in CORR_CONSTANTS.items()
              if m != GIVEN_MEMBER}
    ranges = {}
    for term in wc.FACTOR_TERMS:
        b = CORR_STRUCT[GIVEN_MEMBER][term][1]
        ranges[term] = (b[0] - 1000.0, b[-1] + 1000.0)
    return wc.printed_factor_limits(GIVEN_4000, ranges, consts)


def report(tables: Tables) -> str:
    lines = [f"Generated by {GENERATOR} -- do not edit.",
             "Flaps-10 wet-runway takeoff distance: check report of the synthesized tables.", ""]
    lines.append("Structure checks passed:")
    lines += [f"  - {d}" for d in validate(tables)]
    lines.append("")
    lines.append("Temperature lines: weight range read (lb), worst fit error to the model (ft), worst")
    lines.append("join gap (ft), turning points where read (light lines fall to a least value and rise")
    lines.append("again, as the printed ones; two turns where the printed -40 deg C line has two), and")
    lines.append("zero-slope constraints added.")
    worst_err = worst_gap = 0.0
    for (a, part), fl in tables.chart.items():
        for x in fl:
            ext = extrema_count(x.line, x.read_lo, x.read_hi)
            if not x.given:
                worst_err, worst_gap = max(worst_err, x.max_error), max(worst_gap, x.max_join_gap)
            given = " (printed)" if x.given else ""
            lines.append(f"  {a:5d} ft {part:5s} {x.t:5.0f} C  {x.read_lo:7.0f}-{x.read_hi:7.0f}"
                         f"  err {x.max_error:6.2f}  gap {x.max_join_gap:8.1e}  turns {ext}"
                         f"  slope rows {x.slope_constraints}{given}")
    lines.append(f"Synthesized lines: worst fit error {worst_err:.2f} ft, worst join gap {worst_gap:.1e} ft.")
    lines.append("")
    lines.append("Neighbouring temperature lines of one set, smallest gap where both are read (ft):")
    for (a, part), mg in wc.neighbour_margins(tables.chart).items():
        lines.append(f"  {a:5d} ft {part:5s} {mg:8.2f}")
        assert mg > 0.0, (a, part, mg)  # neighbouring lines never cross where read
    lines.append("")
    lines.append("Corrections: distances fitted over (ft), worst fit error to the model, worst join gap,")
    lines.append("turning points over that range (the printed 4000-ft factors: downhill 1, tailwind 2):")
    for member, terms in tables.corrections.items():
        for term, ft in terms.items():
            src = "printed" if ft.given else f"err {ft.max_error:7.2f}"
            lines.append(f"  {member:9s} {term:9s} {ft.lo:6.0f}-{ft.hi:6.0f}  {src:12s}"
                         f" gap {ft.max_join_gap:8.1e}  turns {extrema_count(ft.line, ft.lo, ft.hi)}")
    lines.append("")
    lines.append("Set switch repairs: lines pinned at the regime weight between knots, where a line")
    lines.append("read beyond its own regime weight made the step leave its range:")
    pinned = [f"{a} ft {p} {x.t:g} C ({x.switch_pins})" for (a, p), fl in tables.chart.items()
              for x in fl if x.switch_pins]
    lines.append("  " + (", ".join(pinned) if pinned else "none"))
    dry_tables = dry.build()
    rel, summary = wc.relation_report(
        chart_of(tables), 10,
        lambda pa, t, w, ai, sl, wd: dry.dry_tofl(dry_tables, pa, t, w, ai, sl, wd),
        _printed_limits(), wc.printed_light_fall([LIGHT0[t] for t in OAT0]),
        SWITCH_LO)
    lo, hi = summary["switch"]
    assert SWITCH_LO - 1e-9 <= lo and hi <= SET_SWITCH_TOLERANCE + 1e-9, (lo, hi)
    assert all(n == 0 for n, _ in summary["rise"].values()), summary["rise"]
    # The corrected distance never falls as the altitude rises, on any slope or wind.
    assert all(v[0] >= wc.ALTITUDE_RISE_MIN for v in summary["altitude"].values()), \
        summary["altitude"]
    assert all(f.count == 0 for res in summary["scans"].values()
               for f in res["altitude"].values()), "the wet distance falls with altitude"
    lines += rel
    lines.append("")
    printed_falls, rise = _CACHE["printed"]
    rel, summary = wc.limits_report(chart_of(tables), printed_falls, rise, LIMITS)
    lines += rel
    # The printed sea-level lines' own step where their regime weight rises, corrected: the
    # corrections add no more than the printed step again.
    v, r, _, _ = summary["printed_rise"]
    assert v - r <= r + 1e-9, summary["printed_rise"]
    for a, band in KNEE_HELD.items():
        rel, bend = wc.bend_lines(chart_of(tables), a, band,
                                  knee_slope(a)(0.5 * (band[0] + band[1])))
        lines += rel
        # The heavy lines there rise from their knee at the knee slope: the step between the
        # knots is the knots' steps and what the bend forces, no more.
        assert bend["bend_part"] <= bend["forced"] + 0.05, bend
    assert summary["light"] <= 1.0 + 1e-9, summary["light"]
    assert max(v for _, v in summary["levels"]) <= 1e-6, summary["levels"]
    assert min(cs["lo"][0] for _, cs in summary["switch"]) >= -wc.SWITCH_DOWN, summary["switch"]
    lines.append("")
    lines.append("Wet distance over the dry flaps-10 field length (fieldlength10's tables), both")
    lines.append("uncorrected (PA by 1000 ft, OAT by 1.5 C, weight by 1100 lb): least ratio, where, and")
    lines.append("points below 1 (none allowed up to ISA + 20 deg C). The printed 0-ft wet lines lie")
    lines.append("below the dry field length at the hottest temperatures; the altitude lines carry the")
    lines.append("0-ft ratio up, so the same holds there (the takeoff computation keeps the larger of")
    lines.append("the two distances).")
    for key, (r, where, below, n) in wet_over_dry(tables).items():
        lines.append(f"  {key:13s} least {r:.3f} at {where}, below 1 at {below} of {n} points")
    lines.append("")
    lines.append("The wet distance over the dry one grows with altitude as the printed flaps-20 wet lines make")
    lines.append("theirs grow: per altitude line, the mean ratio (range) over ISA - 15 to ISA + 20 deg C and")
    lines.append("30000 to 42200 lb, both uncorrected, and the least of the level factor over the flaps-20 wet")
    lines.append("model's ratio to sea level (at least 1). Through both charts' C++ tables the flaps-20 wet")
    lines.append("distance needs at most 1.05 times this one's from 30000 lb up to the lower climb limit,")
    lines.append("level and calm, anti-ice off and on (tests/charts/wet/wet_flaps20_against_flaps10_test.cpp;")
    lines.append("it needed up to 1.173 times when this chart followed the dry ratio alone).")
    growth = wet_dry_growth(tables)
    for a, (mean, lo, hi, least) in growth.items():
        lines.append(f"  {a:5d} ft  mean {mean:.3f} ({lo:.3f}-{hi:.3f})  level over flaps-20 ratio "
                     f"{least:.4f}")
        assert least >= 1.0 - 1e-12, (a, least)
    lines.append("")
    lines.append("Against the chart before the altitude lines followed the flaps-20 wet lines")
    lines.append("(wetdist10_before), corrected, per altitude line on 0.5 deg C x 100 lb where it is read,")
    lines.append("anti-ice off and on, slopes -2.5, -1, 0, 1, 2.5 %, winds -10, 0, 10, 20, 50 kt: points")
    lines.append("shorter than before, most feet shorter and where (OAT, weight, (anti-ice, slope, wind)).")
    lines.append("Between altitude lines the lookup blends two of them, so no distance is shorter than")
    lines.append("before where neither line is. The 4000-ft line is held where the printed downhill factor")
    lines.append("makes the corrected distance fall on a 2.5 % downhill slope (see PRINTED_FALL): at")
    lines.append(f"most {SHORT_4000_MAX} ft there, nowhere else.")
    lifts = _CACHE.get("lifts", {})
    lines.append("  lines lengthened for it: " + (", ".join(
        f"{a} ft {t:g} C +{v:g} ft" for (a, t), v in sorted(lifts.items())) or "none"))
    for a, (n, worst, where, slopes) in shorter_than_before(chart_of(tables)).items():
        lines.append(f"  {a:5d} ft  {n:6d} points shorter" +
                     (f", most {worst:.2f} ft at {where}, slopes {slopes}" if n else ""))
        if a in PRINTED_FALL:
            assert worst <= SHORT_4000_MAX and all(sl <= -wc.SLOPE_MAX for sl in slopes), \
                (a, worst, slopes)
        else:
            assert n == 0, (a, n, worst, where)
    lines.append("")
    lines.append("Wet distance (ft, no corrections) at ISA - 15, ISA, ISA + 20 and the temperature limit,")
    lines.append("for 22000, 32000 and 42200 lb:")
    for pa in ALTITUDES:
        cells = []
        for t in (t_min(pa), dry.isa(pa), dry.isa(pa) + 20, t_max(pa)):
            vals = "/".join(f"{wet_tofl(tables, pa, t, w):.0f}" for w in (22000, 32000, 42200))
            cells.append(f"{t:5.1f} C {vals:>17s}")
        lines.append(f"  {pa:5d} ft  " + "  ".join(cells))
    return "\n".join(lines) + "\n"


_CACHE = {}


# --------------------------------------------------------------------------------------------
# Never shorter than before, corrected: the lines are held at or above their lines fitted before
# (fit_chart), but a correction can turn a longer distance entering it into a shorter corrected
# one where the corrected distance steps or bends down: a synthesized factor by up to 0.06 ft
# (2000 ft, uphill into a tailwind at the hottest temperatures), the printed 4000-ft anti-ice
# term by 0.12 ft at its 5500-ft break. There both sets of the temperature lines are lengthened
# by the same feet (BEFORE_LIFT_STEP at a time) until the corrected distance is nowhere shorter
# than before.
# The printed 4000-ft downhill factor grows faster than 0.4 ft per ft between about 6360 and
# 6500 ft, so on a 2.5 % downhill slope the corrected distance there falls by up to 5 ft as the
# distance entering it rises. The 4000-ft line is longer than before (it grows with altitude as
# the flaps-20 wet lines do), so where its distance now enters that stretch the corrected one
# comes out up to 5.1 ft shorter than before. Lengthening cannot take a line past the stretch:
# a distance that entered it before must leave it on the far side, which takes about 220 ft
# more wherever the distance before lay near 6300-6500 ft (lengthening the whole 4000-ft line
# until none is shorter took 135-275 ft). PRINTED_FALL leaves that case to the printed factor,
# and the report bounds the shortfall (SHORT_4000_MAX, on a 2.5 % downhill slope only).
PRINTED_FALL = {4000}
SHORT_4000_MAX = 5.2  # ft

BEFORE_CASES = [(ai, sl, wd) for ai in (0, 1) for sl in (-wc.SLOPE_MAX, -1.0, 0.0, 1.0, wc.SLOPE_MAX)
                for wd in (-wc.TAILWIND_MAX, 0.0, 10.0, 20.0, wc.HEADWIND_MAX)]
BEFORE_LIFT_STEP = 0.25   # ft: the lengthening is searched in these steps
BEFORE_LIFT_MAX = 10.0    # ft: at most this much further


def chart_before() -> WetChart:
    """The chart as it read before (the lines and corrections of wetdist10_before; the printed
    lines and pieces as today)."""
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
    return (wc.T_GRID >= tlo - 1e-9) & (wc.T_GRID <= thi + 1e-9)


def shorter_than_before(chart: WetChart, before: wc.Grid | None = None) -> dict:
    """Per altitude line, corrected, on the fine grid (0.5 deg C, 100 lb) of the temperatures
    it is read at, for every anti-ice setting, slope and wind of BEFORE_CASES: (points shorter
    than before, most feet shorter, (OAT, weight, case) there, the slopes where any is). Between altitude lines the
    lookup blends two of them, so no wet distance anywhere is shorter than before where no
    altitude line is."""
    before = before or wc.Grid(chart_before())
    now = wc.Grid(chart)
    out = {}
    for a in ALTITUDES:
        m = _read_mask(a)
        n, worst, where, slopes = 0, 0.0, None, set()
        for case in BEFORE_CASES:
            short = (before.corrected(a, case) - now.corrected(a, case))[m]
            k = int(np.count_nonzero(short > 1e-9))
            n += k
            if k:
                slopes.add(case[1])
            i = int(np.argmax(short))
            if short.flat[i] > worst:
                ti, wi = np.unravel_index(i, short.shape)
                worst, where = float(short.flat[i]), (float(wc.T_GRID[m][ti]),
                                                     float(wc.W_GRID[wi]), case)
        out[a] = (n, worst, where, sorted(slopes))
    return out


def _lifted(line: Line, lift: float) -> Line:
    return Line(line.breaks, tuple(Piece(p.degree, (p.c[0] + lift,) + tuple(p.c[1:]))
                                   for p in line.pieces), line.descending)


def lift_past_corrected_falls(tables: Tables) -> dict:
    """Lengthens both sets of the temperature lines (by the same feet: their step at the regime
    weight, shapes and joins stay) wherever a corrected distance comes out shorter than before,
    until none does: for each such point the least lengthening, in BEFORE_LIFT_STEP steps, that
    brings its corrected distance back to at least its value before, given to both lines the
    lookup blends there. Returns {(altitude, OAT): feet} of the lines lengthened."""
    before = wc.Grid(chart_before())
    lifts: dict = {}
    steps = np.arange(BEFORE_LIFT_STEP, BEFORE_LIFT_MAX + 1e-9, BEFORE_LIFT_STEP)
    for _ in range(20):
        tables._chart = None
        now = wc.Grid(chart_of(tables))
        need = {}
        for a in ALTITUDES[1:]:
            m = _read_mask(a)
            terms = chart_of(tables).corrections[a]
            for case in BEFORE_CASES:
                if a in PRINTED_FALL and case[1] <= -wc.SLOPE_MAX:
                    continue
                want = before.corrected(a, case)
                short = (want - now.corrected(a, case)) > 1e-9
                short &= m[:, None]
                if not short.any():
                    continue
                for ti, wi in zip(*np.nonzero(short)):
                    d = now.u[a][ti, wi]
                    got = wc.vec_correct(terms, d + steps, *case)
                    ok = np.nonzero(got >= want[ti, wi] + 1e-9)[0]
                    assert len(ok), (a, float(wc.T_GRID[ti]), float(wc.W_GRID[wi]), case)
                    lift = float(steps[ok[0]])
                    k, f = wc._knot_weights(TABLE[a][0], float(wc.T_GRID[ti]))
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
        raise AssertionError("corrected distances still shorter than before")
    tables._chart = None
    return lifts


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


def generate():
    tables = build()
    probes = (generated_header(GENERATOR, "Probe points of the flaps-10 wet distance at one altitude "
                               "line: altitude line, OAT, CalcWeight, AntiIce, RwySlope, HeadwindKt "
                               "and the ChartResult that the generator's mirror computes.") +
              "#pragma once\n\n#include <array>\n\nnamespace tarvex::wetdist10 {\n\n" +
              cpp_probe_table("kProbes", probe_rows(tables)) +
              "\n}  // namespace tarvex::wetdist10\n")
    return {OUT + "wetdist10_tables.h": tables_header(tables),
            OUT + "wetdist10_probes.h": probes,
            OUT + "wetdist10_report.txt": report(tables)}
