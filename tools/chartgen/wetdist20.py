"""Flaps-20 wet-runway takeoff distance at one altitude line, and its corrections.

Model. The sea-level altitude line is printed in full, both weight sets of all nine
temperature lines, and gives the chart its weight shape. Each sea-level line is normalised to
the regime weight e0(T) of its own temperature and to the light line's value there, the knee
distance K0(T):
    sL_T(u) = L_T(u e0(T)) / K0(T),   sH_T(u) = H_T(u e0(T)) / K0(T),   u = W / e.
At altitude a and temperature T the distance of set s is
    D(a, T, W, s) = K0(Tm) * (sigma(a, T) / sigma(0, Tm))^-x * s_Tm(W / e(a, T)) * r(a, T)
- Tm = T - ISA(a) + 15: the sea-level temperature of the same ISA deviation. The engines are
  flat-rated, so the temperature effect of the printed sea-level lines (knee distances rising
  about 15 ft per deg C, faster when hot) is carried to altitude by ISA deviation; the weight
  shape is interpolated linearly in Tm between the printed lines (their end shapes beyond).
- sigma: the density ratio of the standard atmosphere at the altitude line and temperature;
  the ground run goes with the inverse of the density to the power x, calibrated by least
  squares on the logarithms of the anchor points below (x = 1.35).
- e(a, T): the printed regime weight of the altitude line, so that every line's light branch
  ends and its heavy branch starts where the printed regime weight puts them; the heavy
  branch steepens with altitude by itself, because e falls with altitude and temperature.
- r(a, T): the anchor ratio, printed value / model, straight in T between the anchored
  temperatures of an altitude line and held beyond them (all within 2.6 % of 1).
Anchors: the worked values (2000 ft 15 C 40000 lb; 10000 ft -10, -5 and 30 C, 12000 ft and
14000 ft 0 C), the printed pieces (4000 ft -20 C light line; 4000 ft 35 C, 6000 ft -40 C and
14000 ft 25 C heavy lines; the 2000-ft 25 C constant band and the 8000-ft 40 C constant band).

Fitting: every temperature line keeps its printed breaks and kinds and every printed piece
exactly; the worked values are pins (the two 10000-ft lines a printed value lies halfway
between, a hair above theirs, so that the value between them rounds to its printed digits).
The two sets of a temperature line are pinned at the regime weight of the line's own
temperature with the chosen step between them (below; the printed sea-level lines step up by
0 to 18.4 ft there, the flight manual allows 29 ft); where one set is printed in full it fixes
the other. Heavy lines must rise with weight; a light line
falls to one low point and rises beyond it, as the printed sea-level lines do.

Limits from the printed sea-level lines, measured through each altitude line's corrections
(wetdist_common.correction_gains) for every slope, wind and anti-ice setting: a synthesized
light line falls with weight no faster than the printed light lines do in the same case (its
surrogate's fall flattened to that and its pieces bounded to it, wetdist_common.fit_light); at
the regime weight of a synthesized line's own temperature the heavy set lies a chosen step above
the light one, so that once corrected the step is within -3.5 ft (as on the one two-set line
printed in full) and 29 ft, and, where the regime weight rises with temperature (a step up is
then a fall with rising temperature), within the printed sea-level line's own step there.

Set switch between knots: the regime weight is curved in temperature while the lookup
interpolates straight, so between two knots one line is read beyond its own regime weight (a
heavy line below its knee or a light line above it). Where the step heavy - light at the regime
weight leaves those limits anywhere in a line's temperatures, the line that moves least is
pinned at the regime weight there or its own step at its knot is moved
(wetdist_common.repair_set_switch), never crossing a neighbouring temperature line or,
corrected for anti-ice, the steepest slopes and the strongest winds, the altitude lines above
and below. Where the lines' pieces cannot take that, the limits widen by what the bend of the
printed regime weight forces (its distance off the straight line between the knots times the
heavy lines' rise over the light ones at their knee), never beyond 29 ft uncorrected. The
report shows where and by how much. Where it bends most (6000 ft, 0 to 10 C, 102 lb) the heavy
lines at those two knots rise from their knee no faster than the model's knee slope
(KNEE_HELD), so that the knots keep within -3.5 ft once corrected and the step between them is
the knots' steps and what the bend forces; the report splits it exactly
(wetdist_common.bend_lines). Those two lines depart from the model by up to 160 and 320 ft at
the heaviest weights. At 14000 ft the printed 25 C heavy line is straight and steep (0.944 ft
per lb from its knee): the other heavy lines there start as steeply, which takes the 14000-ft
heavy set up to about 1000 ft away from the sea-level shape at the heaviest weights; at 6000 ft
a repair moves a line no more than 200 ft.

Corrections: the 4000-ft member is printed in full. The other members' slope and wind factors
follow the 4000-ft factors stretched along the distance axis by 4 % per 1000 ft (the same
features sit at longer distances higher up) and scaled so that each reaches its printed
constant last band, the scale interpolated in altitude for the terms without one; the printed
first anti-ice bands and last constant bands are fixed pieces. The anti-ice terms add the
4000-ft increment, starting at the member's first break and growing by 10 % per 1000 ft. The
0-ft member passes through its printed worked value (5000 ft, 1 % downhill, 10 kt headwind:
5178.675 then 4832.7784 ft); the 2000-ft downhill and headwind factors lie halfway between
their model and the sea-level factors so fitted (SEA_HALF_ALT), so that the corrected distance
of each altitude line lies above the one below on every slope and wind
(wetdist_common.altitude_rises) and the wet distance never falls as the altitude rises; the
sea-level headwind factor is made to fall with the distance, nowhere below its fit
(SEA_KEEP_DIRECTION), so that the corrections add no more than the printed sea-level lines'
own step between the sets where it is a fall with rising temperature, on every slope and wind
up to the screen's 50 kt headwind. A
factor whose slope would let the corrected distance fall as the distance entering it rises, on
the screen's steepest slope (2.5 %) or strongest wind (10 kt tail, 50 kt head), is fitted with
its slope bounded instead (downhill below 0.35 ft per % per ft; wetdist_common.SLOPE_BOUND),
and a factor whose last piece would run on beyond the largest factor of its kind the flight
manual prints is held to it at 22500 ft.

The check report (wetdist20_report.txt) gives the fit errors, joins, turning points, the
neighbouring lines' margins, and the checks of wetdist_common across the chart and against the
dry flaps-20 field length: signed set-switch steps at every temperature, the corrected distance
against the distance entering the corrections, the factors against the printed ones, falls with
weight, temperature and altitude on the fine grid for every slope and wind, and where the wet
distance falls while the dry one rises; and a table of distances over the domain.
"""

from __future__ import annotations

import math
import re
from dataclasses import dataclass

import numpy as np

from .core.cpp import (DISTANCE_HEADER, cpp_corrections_section, cpp_distance_altitude_lines,
                       cpp_line_tables, cpp_probe_table, generated_header)
from .core.domain import random_probe_rows
from .core.fit import Band, fit_line, round_sig
from .core.lookup import Line, Piece, eval_line, eval_piece
from .core.printed import read_chart
from .core.shapes import pchip
from .fieldlength10 import atmosphere, extrema_count, largest_fall
from . import fieldlength20 as dry
from . import wetdist_common as wc
from .wetdist_common import (SLOPE_BOUND, WetChart, fit_bounded, isa, line_t_range,
                             repair_set_switch, t_max, t_min, W_MAX, W_MIN,
                             worst_slope_excess)

GENERATOR = "tools/generate_charts.py wetdist20"
OUT = "src/charts/wet/generated/"

# --------------------------------------------------------------------------------------------
# Data printed in the flight manual (tools/chartgen/printed/wetdist20.txt and
# wetdist20_corrections.txt, read as printed).

PRINTED = read_chart("wetdist20")
ALTITUDES = [int(a) for a in PRINTED.knots["Altitudes"]]
OAT_KNOTS = {a: [int(t) for t in PRINTED.knots[f"Temperatures{a}"]] for a in ALTITUDES}
LOOKUP_NAME = {0: "LookupByOAT0", 2000: "LookupByOAT2000", 4000: "LookupByOAT4000",
               6000: "LookupByOAT5000", 8000: "LookupByOAT8000", 10000: "LookupByOATWet10000",
               12000: "LookupByOAT12000", 14000: "LookupByOAT14000"}
SETS = ("light", "heavy")


def _worked(name: str) -> tuple:
    a, t, w, v = PRINTED.number_values(name)
    return int(a), t, w, v


# Worked values printed with the chart (ft, to the tenth): (altitude line, OAT, weight, value).
# The regime weight at the point chooses the set.
WORKED = [_worked(n) for n in ("Worked2000", "Worked14000", "Worked12000", "Worked10000Minus10",
                               "Worked10000Minus5", "Worked10000At30")]

DEGREE = {"K": 0, "L": 1, "Q": 2, "C": 3}
K, L, Q, C = Piece.constant, Piece.linear, Piece.quadratic, Piece.cubic

# The regime weight of each altitude line against OAT.
REGIME = {a: PRINTED.line(f"Regime{a}") for a in ALTITUDES}


def regime_weight(a: int, t: float) -> float:
    return eval_line(REGIME[a], t)


_GIVEN_NAME = re.compile(r"(Light|Heavy)(\d+)_(\d+)(?:Piece(\d+))?")


def _key(a: int, k: int, s: str) -> tuple:
    return a, float(OAT_KNOTS[a][k - 1]), s


def structures():
    """(altitude, OAT, set) -> (kinds, breaks) of every temperature line, as printed."""
    return {_key(a, k, s): PRINTED.structure(f"{s.capitalize()}{a}_{k}")
            for a in ALTITUDES for k in range(1, len(OAT_KNOTS[a]) + 1) for s in SETS}


STRUCT = structures()


def given_pieces():
    """(altitude, OAT, set) -> {band index: piece} of every piece printed in full (the sea-level
    lines and the specimens, in the order printed)."""
    out = {}
    for name, printed in PRINTED.lines.items():
        m = _GIVEN_NAME.fullmatch(name)
        if m is None or printed.fitted:
            continue
        key = _key(int(m.group(2)), int(m.group(3)), m.group(1).lower())
        if m.group(4) is None:
            out[key] = dict(enumerate(printed.line.pieces))
        else:
            out.setdefault(key, {})[int(m.group(4)) - 1] = printed.line.pieces[0]
    return out


GIVEN = given_pieces()


def given_line(a: int, t: float, s: str) -> Line | None:
    kinds, breaks = STRUCT[(a, t, s)]
    g = GIVEN.get((a, t, s), {})
    if len(g) != len(kinds):
        return None
    return Line(tuple(breaks), tuple(g[i] for i in range(len(kinds))))


# --------------------------------------------------------------------------------------------
# The takeoff screen's domain.

W_FIT_LO, W_FIT_HI = 19500.0, 42700.0  # fitted a little beyond the screen's weights


# --------------------------------------------------------------------------------------------
# The surrogate.
#
# The sea-level chart is printed in full: its nine light-weight and nine heavy-weight lines
# give the weight shape of the chart, normalised to the regime weight e0(T) of their own
# temperature and to the light line's value there (the knee distance K0(T)):
#     sL_T(u) = L_T(u e0(T)) / K0(T),   sH_T(u) = H_T(u e0(T)) / K0(T).

SEA_T = OAT_KNOTS[0]
SEA_LINES = {(t, s): given_line(0, float(t), s) for t in SEA_T for s in SETS}
SEA_E = {t: regime_weight(0, float(t)) for t in SEA_T}
SEA_K = {t: eval_line(SEA_LINES[(t, "light")], SEA_E[t]) for t in SEA_T}
SEA_KNEE = pchip(SEA_T, [SEA_K[t] for t in SEA_T])


def sea_knee(tm: float) -> float:
    """Knee distance of the sea-level chart at temperature tm (monotone interpolation of the
    printed lines' values at their regime weights, straight on beyond -40 and 50 deg C)."""
    return SEA_KNEE(tm)


def sea_shape(tm: float, u: float, s: str) -> float:
    """Weight shape of set s at sea-level temperature tm, linear in tm between the printed
    lines (the end lines' shapes beyond -40 and 50 deg C)."""
    tm = min(max(tm, SEA_T[0]), SEA_T[-1])
    i = len(SEA_T) - 2
    for j in range(len(SEA_T) - 1):
        if tm < SEA_T[j + 1]:
            i = j
            break
    ta, tb = SEA_T[i], SEA_T[i + 1]
    f = (tm - ta) / (tb - ta)
    va = eval_line(SEA_LINES[(ta, s)], u * SEA_E[ta]) / SEA_K[ta]
    vb = eval_line(SEA_LINES[(tb, s)], u * SEA_E[tb]) / SEA_K[tb]
    return va + f * (vb - va)


@dataclass
class Calibration:
    x: float = 1.0   # exponent of the density ratio


CAL = Calibration()


def _base_terms(a: float, t: float, w: float, s: str):
    """(log of the sea-level part, log of the density ratio to sea level) at a point."""
    tm = t - isa(a) + 15.0
    sig_a, _ = atmosphere(a, t)
    sig_0, _ = atmosphere(0.0, tm)
    e = regime_weight(int(a), t)
    return math.log(sea_knee(tm) * sea_shape(tm, w / e, s)), math.log(sig_a / sig_0)


def base_model(a: float, t: float, w: float, s: str) -> float:
    l0, ls = _base_terms(a, t, w, s)
    return math.exp(l0 - CAL.x * ls)


def anchor_points():
    """Points of the printed lines and worked values the model is calibrated on:
    (altitude, OAT, weight, set, distance)."""
    pts = []
    for a, t, w, v in WORKED:
        s = "light" if w < regime_weight(a, t) else "heavy"
        pts.append((a, t, w, s, v))
    for (a, t, s), pieces in GIVEN.items():
        if a == 0:
            continue
        kinds, breaks = STRUCT[(a, t, s)]
        e = regime_weight(a, t)
        line = given_line(a, t, s)
        if line is not None:
            w = min(e - 3000.0, 34000.0) if s == "light" else e
            pts.append((a, t, w, s, eval_line(line, w)))
        else:
            for i, p in pieces.items():  # one printed constant band: its middle
                lo = breaks[i - 1] if i > 0 else W_MIN
                hi = breaks[i] if i < len(breaks) else W_MAX
                w = 0.5 * (lo + hi)
                pts.append((a, t, w, s, eval_piece(p, w)))
    return pts


def calibrate():
    """x by least squares on the logarithms of the anchor points (the model is linear in it
    there)."""
    num = den = 0.0
    for a, t, w, s, v in anchor_points():
        l0, ls = _base_terms(a, t, w, s)
        num += ls * (l0 - math.log(v))
        den += ls * ls
    CAL.x = num / den


calibrate()


def _residuals():
    """Per altitude line: the anchor ratios printed / model, by temperature."""
    out = {0: [(0.0, 1.0)]}
    for a, t, w, s, v in anchor_points():
        out.setdefault(a, []).append((t, v / base_model(a, t, w, s)))
    res = {}
    for a, pts in out.items():
        by_t = {}
        for t, r in pts:
            by_t.setdefault(t, []).append(r)
        res[a] = sorted((t, float(np.mean(r))) for t, r in by_t.items())
    return res


RESIDUAL = _residuals()


def residual(a: int, t: float) -> float:
    """The anchor ratio of altitude line a at temperature t: straight between anchored
    temperatures, held beyond them."""
    pts = RESIDUAL[a]
    if t <= pts[0][0]:
        return pts[0][1]
    if t >= pts[-1][0]:
        return pts[-1][1]
    for (t0, r0), (t1, r1) in zip(pts, pts[1:]):
        if t < t1:
            return r0 + (r1 - r0) * (t - t0) / (t1 - t0)
    return pts[-1][1]


def surrogate(a: int, t: float, w: float, s: str) -> float:
    return base_model(a, t, w, s) * residual(a, t)


# --------------------------------------------------------------------------------------------
# Fitting the temperature lines to the surrogate, each with its printed breaks and kinds.

EXACT_FIT = dict(exact_direction=True, max_slope_iter=40)


def line_read_t(a: int, k: int):
    """Temperature interval (possibly empty) over which line k (1-based) of altitude line a is
    read inside the takeoff screen's domain (the end lines also where the lookup
    extrapolates)."""
    ts = OAT_KNOTS[a]
    n = len(ts)
    lo = ts[k - 2] if k >= 2 else -math.inf
    hi = ts[k] if k <= n - 1 else math.inf
    if k == 2:
        lo = -math.inf  # the first band extrapolates below the coldest knot
    if k == n - 1:
        hi = math.inf   # the last band extrapolates above the hottest knot
    tlo, thi = line_t_range(a)
    return max(lo, tlo), min(hi, thi)


def read_weights(a: int, s: str, k: int):
    """Weight span over which a line is read: its set's side of the regime weight."""
    ts = OAT_KNOTS[a]
    tlo, thi = line_read_t(a, k)
    if tlo > thi:  # not read inside the domain: its own neighbourhood
        tlo, thi = ts[k - 1] - 2.0, ts[k - 1] + 2.0
    es = [regime_weight(a, float(t)) for t in np.linspace(tlo, thi, 161)]
    if s == "light":
        return W_FIT_LO, min(max(es) + 300.0, W_FIT_HI)
    return max(min(es) - 300.0, W_FIT_LO), W_FIT_HI


@dataclass
class FittedLine:
    a: int
    s: str
    k: int
    t: float
    line: Line
    given: str          # "" fitted, "full" printed in full, "part" some pieces printed
    read_lo: float
    read_hi: float
    max_error: float
    max_join_gap: float
    slope_constraints: int
    switch_pins: int = 0  # pins added to keep the set switch between knots within its limits


# A worked value printed between two temperature lines that carry worked values themselves:
# (altitude line, OAT, weight, printed value, the two lines' temperatures). Halfway between
# 6721.8 and 6814.7 ft is 6768.25 ft, which the flight manual prints as 6768.3; evaluated in
# binary it came out at 6768.24999999999 and printed as 6768.2.
def _between(name: str) -> tuple:
    a, t, w, v = _worked(name)
    knots = OAT_KNOTS[a]
    below, above = max(k for k in knots if k < t), min(k for k in knots if k > t)
    return a, t, w, v, (float(below), float(above))


WORKED_BETWEEN = [_between("WorkedBetween10000")]
# ft: the two lines are pinned this far above their printed values, so that the value between
# them lies at or above the half and rounds (half up, to the tenth) to its printed digits; no
# printed digit of the lines' own values moves.
WORKED_HAIR = 2e-7


def pins_of(a: int, t: float, s: str):
    out = []
    for pa, pt, w, v in WORKED:
        if pa == a and pt == t and (w < regime_weight(a, t)) == (s == "light"):
            hair = any(ba == a and bw == w and pt in lines
                       for ba, _, bw, _, lines in WORKED_BETWEEN)
            out.append((w, v + (WORKED_HAIR if hair else 0.0)))
    return out


def round_tenth(x: float) -> float:
    """The screens' rounding to the tenth, half up."""
    return math.floor(10.0 * x + 0.5) / 10.0


def sea_gap(tm: float) -> float:
    """Step from the light to the heavy set at the regime weight at sea-level temperature tm
    (ft): the printed sea-level lines' own steps, interpolated in temperature."""
    tm = min(max(tm, SEA_T[0]), SEA_T[-1])
    return sea_knee(tm) * (sea_shape(tm, 1.0, "heavy") - sea_shape(tm, 1.0, "light"))


def sea_chart(corr_lines: dict) -> WetChart:
    """The printed sea-level altitude line with its corrections, as the mechanism reads it."""
    return WetChart({0: OAT_KNOTS[0]}, {0: REGIME[0]},
                    {(0, s): [SEA_LINES[(t, s)] for t in SEA_T] for s in SETS},
                    {0: corr_lines[0]})


# The steepest light fall (ft per lb) each synthesized altitude line was fitted to when the
# light-fall limit was measured with headwinds to 40 kt only. Measured to the screen's 50 kt
# headwind, the limit came out smaller, and light lines fitted to it fell less from the regime
# weight toward the light weights: up to 39 ft shorter at 20000 lb (2000 ft). The light lines
# keep at least this fall (wetdist_common.line_limits' floor), so that no wet distance comes
# out shorter than before, and the report holds them within the printed lines' fall in every
# case to 50 kt as before.
LIGHT_FALL_BEFORE = {2000: 0.03473935838920901, 4000: 0.03295796067344865,
                     6000: 0.03346392759455126, 8000: 0.02888022855417426,
                     10000: 0.03557800561117061, 12000: 0.037899486244834975,
                     14000: 0.03740004343820545}


def line_limits():
    """What the synthesized altitude lines are held to, from the printed sea-level lines and
    each line's corrections (wetdist_common.line_limits), the light fall never below the one
    fitted before (LIGHT_FALL_BEFORE)."""
    if "limits" in _CACHE:
        return _CACHE["limits"]
    corr_lines = {a: {t: ft.line for t, ft in terms.items()}
                  for a, terms in fit_corrections().items()}
    _CACHE["limits"] = wc.line_limits(sea_chart(corr_lines), corr_lines, OAT_KNOTS, REGIME,
                                      surrogate, LIGHT_FALL_BEFORE)
    return _CACHE["limits"]


def _fit_range(a: int, s: str, k: int):
    """The weights line k of set s is read at (lo, hi) and fitted over (f_lo, f_hi)."""
    breaks = STRUCT[(a, float(OAT_KNOTS[a][k - 1]), s)][1]
    lo, hi = read_weights(a, s, k)
    f_lo = min(lo, breaks[0] - 1000.0) if breaks else lo
    f_hi = max(hi, breaks[-1] + 1500.0) if breaks else hi
    return lo, hi, f_lo, f_hi


def _samples(a: int, k: int, s: str):
    """(weights, surrogate) line k of set s is fitted over."""
    t = float(OAT_KNOTS[a][k - 1])
    f_lo, f_hi = _fit_range(a, s, k)[2:]
    xs = np.arange(f_lo, f_hi + 1e-9, 50.0)
    return xs, np.array([surrogate(a, t, float(w), s) for w in xs])


def light_ratio(a: int) -> float:
    """The one ratio the light surrogates of altitude line a are flattened by."""
    key = ("ratio", a)
    if key not in _CACHE:
        _CACHE[key] = wc.light_ratio(
            [_samples(a, k, "light") for k in range(1, len(OAT_KNOTS[a]) + 1)
             if given_line(a, float(OAT_KNOTS[a][k - 1]), "light") is None],
            line_limits()[0][a][0])
    return _CACHE[key]


# Where the printed regime weight bends most between two knots (6000 ft, 0 to 10 C: 102 lb
# above the straight line between them), the lookup reads the colder knot's heavy line below its
# knee and the warmer one's above it, so the step between the sets there is the knots' steps
# plus the bend times the heavy lines' rise over the light ones from their knee. The heavy lines
# at those two knots rise from their knee no faster than the chart's knee slope (the model's,
# the lesser of the two knots'), which is what the printed bend forces. Fitted freely they rose
# 9 % and 16 % faster and took the step 7.4 ft further, which the knots made room for by
# stepping down 5 ft. Held, their straight first pieces (up to 40850 and 40700 lb) cannot
# follow the model's steepening: they depart from it by up to 160 and 320 ft at the heaviest
# weights; easing them would give back the step it saves, up to 29 ft uncorrected.
KNEE_HELD = {6000: (0.0, 10.0)}


def knee_slope(a: int):
    """wetdist_common.knee_slope_fn for altitude line a on the model."""
    key = ("knee", a)
    if key not in _CACHE:
        _CACHE[key] = wc.knee_slope_fn(OAT_KNOTS[a], REGIME[a],
                                       lambda t, w, s: surrogate(a, t, w, s))
    return _CACHE[key]


def knee_cap(a: int, t: float, light: Line):
    """wetdist_common.knee_cap for altitude line a."""
    return wc.knee_cap(KNEE_HELD, a, t, light, knee_slope, regime_weight)


def fit_one(a: int, k: int, s: str, extra_pins=(), slope_cap=None) -> FittedLine:
    t = float(OAT_KNOTS[a][k - 1])
    kinds, breaks = STRUCT[(a, t, s)]
    fixed = GIVEN.get((a, t, s), {})
    lo, hi, f_lo, f_hi = _fit_range(a, s, k)
    xs, ys = _samples(a, k, s)
    if len(fixed) == len(kinds):
        line = Line(tuple(breaks), tuple(fixed[i] for i in range(len(kinds))))
        err = max(abs(eval_line(line, float(w)) - y) for w, y in zip(xs, ys))
        gaps = [abs(eval_piece(line.pieces[j], b) - eval_piece(line.pieces[j + 1], b))
                for j, b in enumerate(line.breaks)]
        return FittedLine(a, s, k, t, line, "full", lo, hi, err, max(gaps, default=0.0), 0)
    bands = [Band(DEGREE[kd], fixed.get(i)) for i, kd in enumerate(kinds)]
    pins = pins_of(a, t, s) + list(extra_pins)
    fall = line_limits()[0][a][0] if a else None
    if s == "heavy":
        spans = [(+1, f_lo, f_hi)]
    else:
        # The light set falls from the lightest weights to one low point and rises beyond
        # it (or falls all the way), as the printed sea-level lines do, and no faster than
        # they do, level or corrected.
        def light_spans(y):
            w_low = float(xs[int(np.argmin(y))])
            return [(-1, f_lo, w_low)] + ([(+1, w_low, f_hi)] if w_low < f_hi else [])
        spans = light_spans(ys)
    if s == "light" and fall is not None:
        res = wc.fit_light(lambda y: fit_line(breaks, bands, xs, y, pins=pins,
                                              direction_spans=light_spans(y), **EXACT_FIT),
                           lambda y: fit_bounded(None, kinds, breaks, bands, xs, y, pins, f_lo,
                                                 f_hi, (+1, -fall), **EXACT_FIT),
                           [kd if i not in fixed else "F" for i, kd in enumerate(kinds)],
                           xs, ys, fall, f_lo, f_hi, light_ratio(a))
    elif slope_cap is not None:
        res = fit_bounded(None, kinds, breaks, bands, xs, ys, pins, f_lo, breaks[0],
                          (-1, slope_cap), **EXACT_FIT)
    else:
        res = fit_line(breaks, bands, xs, ys, pins=pins, direction_spans=spans, **EXACT_FIT)
    return FittedLine(a, s, k, t, res.line, "part" if fixed else "", lo, hi, res.max_error,
                      res.max_join_gap, res.slope_constraints)


def fit_chart():
    """Every line fitted to the surrogate; the two sets of a temperature line meet at the
    regime weight of its own temperature with the sea-level chart's step between them (the
    heavy line that much above the light one): a set printed in full fixes the other there.
    Then the set switch between knots is kept within the flight manual's 29 ft (and never
    downward, as on the printed sea-level lines) by pinning the line read beyond its own
    regime weight (wetdist_common.repair_set_switch)."""
    out = {(a, s): [] for a in ALTITUDES for s in SETS}
    base = {}
    corr_lines = {a: {t: ft.line for t, ft in terms.items()}
                  for a, terms in fit_corrections().items()}
    for a in ALTITUDES:
        for k in range(1, len(OAT_KNOTS[a]) + 1):
            t = float(OAT_KNOTS[a][k - 1])
            e = regime_weight(a, t)
            gap = sea_gap(t - isa(a) + 15.0)
            if a:
                # The middle of what the corrected step may be at this temperature.
                _, lo_f, hi_f, _, _, forced = line_limits()[0][a]
                # Three quarters up the range: nearer the printed sea-level steps, and the
                # heavy set clear of the altitude line beneath on a downhill slope into a
                # headwind.
                gap = wc.knot_target(lo_f, hi_f, OAT_KNOTS[a], t, forced, 0.75)
            light_given = given_line(a, t, "light")
            heavy_given = given_line(a, t, "heavy")
            pins = {"light": [], "heavy": []}
            if heavy_given is not None and light_given is None:
                pins["light"] = [(e, eval_line(heavy_given, e) - gap)]
            elif light_given is not None and heavy_given is None:
                pins["heavy"] = [(e, eval_line(light_given, e) + gap)]
            elif light_given is None and heavy_given is None:
                at_e = surrogate(a, t, e, "light")
                # A light line with a printed value on it keeps that value instead (its
                # surrogate is anchored there), and the heavy one starts from where it ends.
                worked = any(pa == a and pt == t and w < e for pa, pt, w, v in WORKED)
                pins["light"] = [] if worked else [(e, at_e)]
                if worked:
                    at_e = eval_line(fit_one(a, k, "light").line, e)
                pins["heavy"] = [(e, at_e + gap)]
            for s in SETS:
                base[(a, k, s)] = pins[s]
                cap = knee_cap(a, t, out[(a, "light")][k - 1].line) if s == "heavy" else None
                out[(a, s)].append(fit_one(a, k, s, pins[s], cap))
    for a in ALTITUDES:
        chart = WetChart(OAT_KNOTS, REGIME, {(a, s): [x.line for x in out[(a, s)]] for s in SETS}, {})
        fitted = {}

        reach = [SWITCH_REFIT_ERROR]

        def refit(s, j, pins, a=a, fitted=fitted, reach=reach):
            old = fitted.get((s, j), out[(a, s)][j])
            own = [p for p in base[(a, j + 1, s)] if all(abs(p[0] - q[0]) > 25.0 for q in pins)]
            cap = None
            if s == "heavy":
                cap = knee_cap(a, float(OAT_KNOTS[a][j]),
                               fitted.get(("light", j), out[(a, "light")][j]).line)
            x = fit_one(a, j + 1, s, own + list(pins), cap)
            if x.max_error > max(3.0 * old.max_error, old.max_error + reach[0]):
                return None  # the line's pieces cannot take the pin near its surrogate
            nbrs = [fitted.get((s, i), out[(a, s)][i]) for i in (j - 1, j + 1)
                    if 0 <= i < len(out[(a, s)])]
            if wc.crosses(x, nbrs, W_MIN, W_MAX):
                return None  # it would cross a neighbouring temperature line
            if wc.leaves_altitude_order(x, s, a, {k: [y.line for y in v] for k, v in out.items()},
                                        OAT_KNOTS, REGIME, corr_lines):
                return None  # it would fall below the line beneath or rise above the one above
            x.switch_pins = len(pins)
            return x.line, x.max_error - old.max_error, lambda: fitted.__setitem__((s, j), x)

        # Within the limits everywhere the lines can take it; then, where they cannot, within
        # them widened by what the printed regime weight's bend forces.
        lim = line_limits()[0].get(a)
        reach[0] = SWITCH_REFIT_ERROR_AT.get(a, SWITCH_REFIT_ERROR)
        for lo_f, hi_f in ([lim[1:3], lim[3:5]] if lim
                           else [(SWITCH_LO, SET_SWITCH_TOLERANCE)]):
            repair_set_switch(chart, a, refit, lambda s, j, a=a: out[(a, s)][j].given == "full",
                              lo_f, hi_f)
        for (s, j), x in fitted.items():
            out[(a, s)][j] = x
    return out


# --------------------------------------------------------------------------------------------
# The chart, mirrored from wet_distance20.cpp, wet_distance20_corrections.cpp and
# wet_distance.cpp.


@dataclass
class Tables:
    chart: dict        # (altitude, set) -> [FittedLine]
    corrections: dict  # member altitude -> {term: FittedTerm}


def chart_of(tables: Tables) -> WetChart:
    """The tables as the shared mirror of the mechanism reads them."""
    if getattr(tables, "_chart", None) is None:
        tables._chart = WetChart(
            OAT_KNOTS, REGIME, {k: [x.line for x in v] for k, v in tables.chart.items()},
            {a: {term: ft.line for term, ft in terms.items()}
             for a, terms in tables.corrections.items()})
    return tables._chart


def correct(tables: Tables, a: int, x: float, anti_ice: int, slope: float, wind: float) -> float:
    return wc.correct({t: ft.line for t, ft in tables.corrections[a].items()}, x, anti_ice,
                      slope, wind)


def altitude_line(tables: Tables, a: float, t: float, w: float, anti_ice: int = 0,
                  slope: float = 0.0, wind: float = 0.0, s: str | None = None) -> float:
    return wc.altitude_line(chart_of(tables), a, t, w, anti_ice, slope, wind, s)


def wet_tofl(tables: Tables, pa: float, t: float, w: float, anti_ice: int = 0,
             slope: float = 0.0, wind: float = 0.0) -> float:
    return wc.wet_tofl(chart_of(tables), pa, t, w, anti_ice, slope, wind)


# --------------------------------------------------------------------------------------------
# The corrections.

TERMS = ["AntiIce", "Downhill", "Uphill", "Tailwind", "Headwind"]

PRINTED_CORRECTIONS = read_chart("wetdist20_corrections")


def corr_structures():
    """member altitude -> {term: (kinds, breaks)}, the terms each member has."""
    return {a: {term: PRINTED_CORRECTIONS.structure(f"Member{a}{term}") for term in TERMS
                if f"Member{a}{term}" in PRINTED_CORRECTIONS.lines}
            for a in ALTITUDES}


CORR_STRUCT = corr_structures()

# First anti-ice bands printed for the members whose first band is not "unchanged".
ANTI_ICE_FIRST = {a: PRINTED_CORRECTIONS.layout(f"Member{a}AntiIce")[1][0] for a in ALTITUDES
                  if "AntiIce" in CORR_STRUCT[a] and CORR_STRUCT[a]["AntiIce"][0][0] != "I"}


def _last_band(a: int, term: str):
    """(piece, from) of a factor's last band printed in full (the members not printed in full),
    or None."""
    if a == 4000 or term not in CORR_STRUCT[a]:
        return None
    p = PRINTED_CORRECTIONS.layout(f"Member{a}{term}")[1][-1]
    return None if isinstance(p, int) else (p, CORR_STRUCT[a][term][1][-1])


# Last bands printed as constants (ft per % or per kt): (member altitude, term) -> (piece, from).
LAST_BAND = {(a, term): _last_band(a, term) for a in ALTITUDES for term in TERMS[1:]
             if _last_band(a, term) is not None}

GIVEN_4000 = {term: PRINTED_CORRECTIONS.line(f"Member4000{term}") for term in TERMS}

# A worked value printed for the 0-ft member: 5000 ft with a 1 % downhill slope and a 10 kt
# headwind gives 5178.675 ft, then 4832.7784 ft. The factors pass through those values (the
# downhill factor to the digits the distances print).
_D0, _DOWNHILL, _HEADWIND, _D1, _D2 = PRINTED_CORRECTIONS.number_values("WorkedAlt0")
CORR_PINS = {(0, "Downhill"): [(_D0, round((_D1 - _D0) / -_DOWNHILL, 6))],
             (0, "Headwind"): [(_D1, (_D2 - _D1) / _HEADWIND)]}

# The sea-level downhill and headwind factors pass through the printed worked value, which
# pulls the downhill factor down to about -290 ft per % near 4500 ft (the model gives -190): a
# sea-level distance there lengthens on a downhill slope as much as a 2000-ft distance 300 ft
# longer, and into a 40 kt headwind the 2000-ft line came out shorter than the sea-level one
# (1.4 ft at 0.5 C, 37300 lb, 2.5 % downhill). The 2000-ft member's factors of those two terms
# lie halfway between their model and the sea-level factors, so the corrected distance keeps
# rising with altitude on every slope and wind.
SEA_HALF_ALT = 2000

# The sea-level headwind factor through the printed worked value, fitted with its slope bounded,
# rose from 4550 to 5000 ft (and by a hair from 7000 to 8000 ft), so that a 50 kt headwind made
# the printed sea-level lines' step between the sets, where the regime weight rises with
# temperature (8.35 ft, a fall with rising temperature), 1.42 times larger: 19.4 ft on a 2.5 %
# downhill slope. It is made to fall with the distance, never below the fitted factor
# (falling_above: the headwind credits no more than it did), and the 2000-ft factor keeps
# lying halfway to the sea-level factor as fitted.
SEA_KEEP_DIRECTION = ("Headwind",)


def falling_above(line: Line, pins) -> Line:
    """The factor made to fall (never rise) with the distance while lying nowhere below the
    fitted one, so that no headwind shortens the corrected distance more than the fitted factor
    does: a quadratic band that rises toward its end (it bends up) becomes the straight line
    between its two ends, which lies above it; a straight band that rises becomes level at its
    upper end's value, and the band before it rises by a straight ramp to meet it. The pins (the
    printed worked value) stay where they are."""
    pieces = list(line.pieces)
    br = list(line.breaks)

    def ends(i):
        lo = br[i - 1] if i > 0 else CORR_LO
        hi = br[i] if i < len(br) else CORR_HI
        return lo, hi

    def rises(p, lo, hi):
        xs = np.linspace(lo, hi, 401)
        return bool(np.any(np.diff([eval_piece(p, float(x)) for x in xs]) > 0.0))

    for i, p in enumerate(pieces):
        lo, hi = ends(i)
        if not rises(p, lo, hi):
            continue
        if p.degree == 2 and p.c[2] > 0.0 and eval_piece(p, hi) <= eval_piece(p, lo):
            k = (eval_piece(p, hi) - eval_piece(p, lo)) / (hi - lo)
            pieces[i] = Q(0.0, round_sig(k), round_sig(eval_piece(p, lo) - k * lo))
        elif p.degree == 1 and i > 0:
            top = eval_piece(p, hi)
            pieces[i] = L(0.0, top)
            plo, phi = ends(i - 1)
            lift = top - eval_piece(pieces[i - 1], phi)
            q = pieces[i - 1]
            c = list(q.c)
            c[0] = round_sig(c[0] - lift * plo / (phi - plo))
            c[1] = round_sig(c[1] + lift / (phi - plo))
            pieces[i - 1] = Piece(q.degree, tuple(c))
        else:
            raise AssertionError(("a rising band of its own kind", i, p))
    out = Line(tuple(br), tuple(pieces))
    xs = np.arange(CORR_LO, CORR_HI + 1e-9, 5.0)
    new, old = vec(out, xs), vec(line, xs)
    assert np.all(np.diff(new) <= 1e-12) and np.all(new >= old - 1e-9), "falling_above"
    assert all(abs(eval_line(out, x) - y) < 1e-9 for x, y in pins), "falling_above pins"
    return out


def vec(line: Line, xs) -> np.ndarray:
    return np.array([eval_line(line, float(x)) for x in xs])


CORR_LO, CORR_HI = 3000.0, 16000.0  # running distances over which the terms are fitted (ft)
FACTOR_STRETCH = 0.04   # the factors' features move to longer distances by this share per 1000 ft
ANTI_ICE_GROWTH = 0.1   # the anti-ice increment grows by this share per 1000 ft above 4000 ft
TERM_DIRECTION = {"AntiIce": +1, "Uphill": +1, "Tailwind": -1, "Headwind": -1}


def stretch(a: int) -> float:
    return 1.0 + FACTOR_STRETCH * (a - 4000) / 1000.0


def _f4000(term: str, x: float, a: int) -> float:
    return eval_line(GIVEN_4000[term], x / stretch(a))


def factor_scale(a: int, term: str) -> float:
    """How much larger than the 4000-ft factor a member's factor is: set by its printed last
    band where there is one, interpolated in altitude between those where not (the 4000-ft
    member counting 1)."""
    known = {4000: 1.0}
    for (ma, mt), (p, frm) in LAST_BAND.items():
        if mt == term:
            known[ma] = eval_piece(p, frm) / _f4000(term, float(frm), ma)
    if a in known:
        return known[a]
    alts = sorted(known)
    if a < alts[0]:
        return known[alts[0]]
    if a > alts[-1]:
        return known[alts[-1]]
    lo = max(x for x in alts if x < a)
    hi = min(x for x in alts if x > a)
    return known[lo] + (known[hi] - known[lo]) * (a - lo) / (hi - lo)


def _e4000(x: float) -> float:
    """The 4000-ft anti-ice increment (ft), from 5500 ft."""
    return eval_line(GIVEN_4000["AntiIce"], x) - x


def correction_surrogate(a: int, term: str, x: float) -> float:
    if term == "AntiIce":
        m = 1.0 + ANTI_ICE_GROWTH * (a - 4000) / 1000.0
        kinds, breaks = CORR_STRUCT[a]["AntiIce"]
        b = breaks[0]
        if a in ANTI_ICE_FIRST:
            first = ANTI_ICE_FIRST[a]
            if x < b:
                return eval_piece(first, x)
            return eval_piece(first, b) + (x - b) + m * _e4000((x - b) / stretch(a) + 5500.0)
        return x + m * _e4000((x - b) / stretch(a) + 5500.0)
    return factor_scale(a, term) * _f4000(term, x, a)


def downhill_turns():
    """Where the 4000-ft downhill factor turns between 3000 and 12000 ft (its printed shape)."""
    xs = np.arange(3000.0, 12000.0, 5.0)
    ys = np.array([eval_line(GIVEN_4000["Downhill"], float(x)) for x in xs])
    d = np.sign(np.diff(ys))
    turns = [float(xs[i + 1]) for i in range(len(d) - 1)
             if d[i] != 0 and d[i + 1] != 0 and d[i] != d[i + 1]]
    # A dip of a few feet per % over 45 ft where two printed pieces meet at 7500 ft is no
    # feature of the chart: turns closer than 200 ft together are dropped in pairs.
    out = []
    for t in turns:
        if out and t - out[-1] < 200.0:
            out.pop()
        else:
            out.append(t)
    first = int(d[0])
    return out, first


@dataclass
class FittedTerm:
    a: int
    term: str
    line: Line
    given: bool
    max_error: float
    max_join_gap: float


CORR_CAP_AT = 22500.0  # ft: beyond the longest running distance any member reads


def fit_corrections():
    if "corrections" not in _CACHE:
        _CACHE["corrections"] = _fit_corrections()
    return _CACHE["corrections"]


def _fit_corrections():
    limits = _printed_limits()
    turns, first = downhill_turns()
    out = {}
    sea_fitted = {}  # the sea-level factors made to fall, as fitted before
    for a in ALTITUDES:
        terms = {}
        for term in TERMS:
            if term not in CORR_STRUCT[a]:
                continue
            if a == 4000:
                line = GIVEN_4000[term]
                gaps = [abs(eval_piece(line.pieces[j], b) - eval_piece(line.pieces[j + 1], b))
                        for j, b in enumerate(line.breaks)]
                terms[term] = FittedTerm(a, term, line, True, 0.0, max(gaps))
                continue
            kinds, breaks = CORR_STRUCT[a][term]
            bands = []
            for i, kd in enumerate(kinds):
                fixed = None
                if kd == "I":
                    fixed = L(1, 0)
                elif i == 0 and term == "AntiIce" and a in ANTI_ICE_FIRST:
                    fixed = ANTI_ICE_FIRST[a]
                elif i == len(kinds) - 1 and (a, term) in LAST_BAND:
                    fixed = LAST_BAND[(a, term)][0]
                deg = 1 if kd == "I" else DEGREE[kd]
                bands.append(Band(fixed.degree if fixed else deg, fixed))
            xs = np.arange(CORR_LO, CORR_HI + 1e-9, 25.0)
            ys = np.array([correction_surrogate(a, term, float(x)) for x in xs])
            if a == SEA_HALF_ALT and (0, term) in CORR_PINS:
                # Halfway to the sea-level factor as fitted (before it was made to fall, which
                # only lengthens the sea-level distance), read where its features sit.
                sea = sea_fitted.get(term, out[0][term].line)
                ys = 0.5 * (ys + np.array([eval_line(sea, float(x) * stretch(0) / stretch(a))
                                           for x in xs]))
            if term == "Downhill":
                q = stretch(a)
                edges = [CORR_LO] + [t * q for t in turns] + [CORR_HI]
                spans = []
                for i, (u, v) in enumerate(zip(edges, edges[1:])):
                    spans.append((first * (-1) ** i, u, v))
            else:
                spans = [(TERM_DIRECTION[term], CORR_LO, CORR_HI)]
            pins = list(CORR_PINS.get((a, term), ()))
            for _ in range(2):
                res = fit_line(breaks, bands, xs, ys, pins=pins, direction_spans=spans,
                               **EXACT_FIT)
                if term in SLOPE_BOUND and worst_slope_excess(res.line, term, CORR_LO,
                                                              CORR_HI) > 0:
                    # Too steep for the corrected distance to keep rising with the distance
                    # entering it on the screen's steepest slope or strongest wind: fitted with
                    # its slope bounded instead.
                    res = fit_bounded(term, kinds, breaks, bands, xs, ys, pins, CORR_LO,
                                      CORR_HI, **EXACT_FIT)
                if term == "AntiIce" or pins and pins[-1][0] == CORR_CAP_AT:
                    break
                # No larger than the flight manual prints of its kind where the last piece runs
                # on beyond the fitted distances.
                limit = limits[term]
                v = eval_line(res.line, CORR_CAP_AT)
                if abs(v) <= limit:
                    break
                pins.append((CORR_CAP_AT, math.copysign(limit, v)))
            if a == 0 and term in SEA_KEEP_DIRECTION:
                sea_fitted[term] = res.line
                line = falling_above(res.line, pins)
                err = max(abs(eval_line(line, float(x)) - y) for x, y in zip(xs, ys))
                res = type(res)(line, err, res.rms_error, res.max_join_gap,
                                res.slope_constraints)
            terms[term] = FittedTerm(a, term, res.line, False, res.max_error, res.max_join_gap)
        out[a] = terms
    return out


# --------------------------------------------------------------------------------------------
# Checks through the mirrored mechanism.

SET_SWITCH_TOLERANCE = 29.0  # ft: the printed sets agree to within 29 ft at a line's own temperature
SWITCH_LO = -6.5  # ft: no further down than the printed flaps-10 sea-level sets step (6.4 ft)
SWITCH_REFIT_ERROR = 1500.0  # ft a repaired line may move away from its surrogate at most
# ft at 6000 ft, where the regime weight bends most: further, a heavy line's straight first
# piece would take the neighbouring band's step out of its range instead
SWITCH_REFIT_ERROR_AT = {6000: 200.0}


def corrected_scan(tables: Tables):
    """The corrections act the documented way over the domain: anti-ice on, an uphill slope
    and a tailwind never shorten the distance by more than the printed factors' own
    short-distance signs allow; a headwind always shortens it. Returns counts of points
    where the corrected distance moves the other way, by term."""
    out = {"anti-ice": 0, "uphill": 0, "tailwind": 0, "headwind": 0}
    for pa, ts, ws in wc.domain_grid(pa_step=1000.0, t_step=4.0, w_step=1100.0):
        for t in ts:
            for w in ws:
                d0 = wet_tofl(tables, pa, t, w)
                if wet_tofl(tables, pa, t, w, wind=10.0) > d0:
                    out["headwind"] += 1
                if wet_tofl(tables, pa, t, w, wind=-5.0) < d0:
                    out["tailwind"] += 1
                if wet_tofl(tables, pa, t, w, slope=1.0) < d0:
                    out["uphill"] += 1
                if wet_tofl(tables, pa, t, w, anti_ice=1) < d0 - 15.0:
                    out["anti-ice"] += 1
    return out


# --------------------------------------------------------------------------------------------
# Checks of the structure against the printed tables.


def _kind(p: Piece) -> str:
    return "KLQC"[p.degree]


def validate(tables: Tables) -> list:
    done = []
    for (a, s), fl in tables.chart.items():
        assert len(fl) == len(OAT_KNOTS[a])
        for x in fl:
            kinds, breaks = STRUCT[(a, x.t, s)]
            assert list(x.line.breaks) == breaks, (a, s, x.t)
            assert [_kind(p) for p in x.line.pieces] == kinds, (a, s, x.t)
            for i, p in GIVEN.get((a, x.t, s), {}).items():
                assert x.line.pieces[i] == p, (a, s, x.t, i)
    done.append("every temperature line with its printed breaks and kinds; every printed piece "
                "kept as printed (the sea-level line in full and the specimens)")
    for a, line in REGIME.items():
        gaps = [abs(eval_piece(line.pieces[j], b) - eval_piece(line.pieces[j + 1], b))
                for j, b in enumerate(line.breaks)]
        assert max(gaps) < 0.5, (a, gaps)
    done.append("regime weights continuous to within half a pound at their band limits")
    for a, terms in tables.corrections.items():
        assert ("AntiIce" in terms) == (a >= 4000)
        for term, ft in terms.items():
            kinds, breaks = CORR_STRUCT[a][term]
            assert list(ft.line.breaks) == breaks, (a, term)
            for i, (kd, p) in enumerate(zip(kinds, ft.line.pieces)):
                if kd == "I":
                    assert p == L(1, 0), (a, term)
                elif (a, term) in LAST_BAND and i == len(kinds) - 1:
                    assert p == LAST_BAND[(a, term)][0] and breaks[-1] == LAST_BAND[(a, term)][1]
                elif term == "AntiIce" and i == 0 and a in ANTI_ICE_FIRST:
                    assert p == ANTI_ICE_FIRST[a]
                else:
                    assert _kind(p) == kd, (a, term, i)
            if term != "AntiIce" and kinds.count("C"):
                for i, kd in enumerate(kinds):
                    if kd == "C":
                        assert breaks[i] - breaks[i - 1] == 1500.0, (a, term)
    done.append("correction members: breaks and kinds as printed, the printed first anti-ice "
                "bands and constant last bands, every cubic on a band 1500 ft wide, no "
                "anti-ice term at 0 and 2000 ft")
    for a, t, w, v in WORKED:
        d = altitude_line(tables, a, t, w)
        assert abs(d - v) < 1e-6, (a, t, w, d, v)
    done.append("the printed worked values at their altitude lines (to 1e-6 ft)")
    for a, t, w, v, lines in WORKED_BETWEEN:
        d = altitude_line(tables, a, t, w)
        assert round_tenth(d) == v and d - (v - 0.05) < 1e-6, (a, t, w, d, v)
        for tl in lines:
            assert round_tenth(altitude_line(tables, a, tl, w)) == round_tenth(
                next(x for pa, pt, pw, x in WORKED if (pa, pt, pw) == (a, tl, w)))
    done.append("the worked values printed between two such lines at their printed digits "
                "(rounded half up to the tenth, as the screens round): " + ", ".join(
                    f"{a} ft {t:g} C {w:g} lb {v:g}" for a, t, w, v, _ in WORKED_BETWEEN))
    d1 = correct(tables, 0, 5000.0, 1, -1.0, 0.0)
    d2 = correct(tables, 0, 5000.0, 1, -1.0, 10.0)
    assert abs(d1 - 5178.675) < 5e-4 and abs(d2 - 4832.7784) < 5e-5, (d1, d2)
    done.append("the printed 0-ft correction: 5000 ft, anti-ice on (no term), 1 % downhill, "
                "10 kt headwind: 5178.675 then 4832.7784 ft")
    return done


_CACHE = {}


def build() -> Tables:
    if "t" not in _CACHE:
        _CACHE["t"] = Tables(fit_chart(), fit_corrections())  # the corrections cached
    return _CACHE["t"]


# --------------------------------------------------------------------------------------------
# Output.


def _set_name(a: int, s: str) -> str:
    return f"kAlt{a}" + ("Light" if s == "light" else "Heavy")


def tables_header(tables: Tables) -> str:
    out = [generated_header(GENERATOR, "Flaps-20 wet-runway takeoff distance: temperature lines "
                            "of both weight sets, regime weights and corrections."),
           "// Values printed in the flight manual are kept as printed; the rest are synthesized",
           "// from the model in the generator's docstring. Not for flight planning.",
           "#pragma once\n",
           "#include <array>",
           "#include <span>\n",
           f'#include "{DISTANCE_HEADER}"',
           '#include "charts/lookup/fitted_line.h"',
           '#include "charts/wet/wet.h"\n',
           "namespace tarvex::wetdist20 {\n"]
    for (a, s), fl in tables.chart.items():
        label = ("light-weight set (below the regime weight)" if s == "light"
                 else "heavy-weight set (at or above the regime weight)")
        out.append(f"// ---- {a} ft, {label}: distance (ft) over CalcWeight (lb)")
        out += wc.cpp_set_lines(_set_name(a, s), fl, lambda x: {
            "": "", "full": " (as printed)", "part": " (printed pieces kept)"}[x.given])
    out.append("// ---- Regime weight (lb) between the light and heavy sets, over OAT (deg C), as printed")
    for a in ALTITUDES:
        out.append(cpp_line_tables(f"kRegime{a}", REGIME[a]))
    out.append("// ---- Corrections: anti-ice gives the new distance (ft), slope factors ft per %,")
    out.append("// wind factors ft per kt, all over the running distance (ft).")
    for a, terms in tables.corrections.items():
        for term, ft in terms.items():
            src = "as printed" if ft.given else "synthesized; printed pieces kept"
            out.append(f"// {a} ft {term} ({src})")
            out.append(cpp_line_tables(f"kAlt{a}{term}", ft.line))
    out += cpp_corrections_section([(f"kAlt{a}", "AntiIce" in terms)
                                    for a, terms in tables.corrections.items()], "constexpr")
    out += cpp_distance_altitude_lines(
        [(a, LOOKUP_NAME[a], f"{_set_name(a, 'light')}Lines", f"{_set_name(a, 'heavy')}Lines",
          f"kRegime{a}", f"kAlt{a}Corrections") for a in ALTITUDES], "constexpr")
    rows = []
    for (a, s), fl in tables.chart.items():
        for x in fl:
            rows.append((f"{_set_name(a, s)}Line{x.k}", 0.02 if x.given else 1e-6))
    for a in ALTITUDES:
        rows.append((f"kRegime{a}", 0.5))
    for a, terms in tables.corrections.items():
        for term, ft in terms.items():
            tol = (0.17 if term == "AntiIce" else 0.21) if ft.given else 1e-6
            rows.append((f"kAlt{a}{term}", tol))
    out.append("// Every line with the largest gap allowed where its pieces meet: 1e-6 where we fit,")
    out.append("// the printed lines' own gaps where they are printed (as the flight manual states them).")
    out += wc.cpp_join_checks(rows)
    out.append("}  // namespace tarvex::wetdist20\n")
    text = "\n".join(out)
    # Tables of one header included by several sources: inline variables.
    return text.replace("\nconstexpr ", "\ninline constexpr ")


def probe_rows(tables: Tables):
    rows = random_probe_rows(20261215)
    for a in ALTITUDES:  # knots, breaks and regime weights exactly
        for t in OAT_KNOTS[a]:
            for s in SETS:
                for fl in tables.chart[(a, s)]:
                    for b in fl.line.breaks[:2]:
                        rows.append([float(a), float(t), float(b), 0, 0.0, 0.0])
            rows.append([float(a), float(t), regime_weight(a, float(t)), 1, -1.0, -5.0])
            rows.append([float(a), float(t), regime_weight(a, float(t)), 1, 1.5, 12.0])
    for r in rows:
        r.append(wet_tofl(tables, r[0], r[1], r[2], r[3], r[4], r[5]))
    return rows


def _dry_mirror():
    """The dry flaps-20 field length through its generator's mirror of the chart."""
    dry_tables = dry.build()
    return lambda pa, t, w, ai, slope, wind: dry.dry_tofl(dry_tables, pa, t, w, ai, slope, wind)


def _printed_limits():
    consts = {(a, term): eval_piece(p, frm) for (a, term), (p, frm) in LAST_BAND.items()}
    ranges = {t: (b[0] - 1000.0, b[-1] + 1000.0) for t, (k, b) in CORR_STRUCT[4000].items()}
    return wc.printed_factor_limits(GIVEN_4000, ranges, consts)


def report(tables: Tables) -> str:
    lines = [f"Generated by {GENERATOR} -- do not edit.",
             "Flaps-20 wet-runway takeoff distance: check report of the synthesized tables.",
             "", f"Calibration: density-ratio exponent x = {CAL.x:.6g}",
             "Anchor ratios printed / model by altitude line (OAT: ratio):"]
    for a in ALTITUDES:
        lines.append(f"  {a:5d} ft  " + "  ".join(f"{t:g}: {r:.4f}" for t, r in RESIDUAL[a]))
    lines.append("")
    lines.append("Structure checks passed:")
    lines += [f"  - {d}" for d in validate(tables)]
    lines.append("")
    lines.append("Temperature lines: weight range read (lb), worst fit error to the model (ft),")
    lines.append("worst join gap (ft), turning points, deepest fall (heavy set; ft), zero-slope constraints.")
    worst_err = worst_gap = worst_fall = 0.0
    for (a, s), fl in tables.chart.items():
        for x in fl:
            turns = extrema_count(x.line, x.read_lo, x.read_hi)
            fall = largest_fall(x.line, x.read_lo, x.read_hi) if s == "heavy" else 0.0
            if not x.given:
                worst_err = max(worst_err, x.max_error)
                worst_gap = max(worst_gap, x.max_join_gap)
            worst_fall = max(worst_fall, fall)
            src = {"": "", "full": " (printed)", "part": " (printed pieces)"}[x.given]
            lines.append(f"  {a:5d} ft {s:5s} {x.t:5.0f} C  {x.read_lo:7.0f}-{x.read_hi:7.0f}"
                         f"  err {x.max_error:7.2f}  gap {x.max_join_gap:8.1e}  turns {turns}"
                         f"  fall {fall:8.1e}  slope rows {x.slope_constraints}{src}")
    lines.append(f"Worst fit error of a fitted line {worst_err:.2f} ft, worst join gap of a fitted "
                 f"line {worst_gap:.1e} ft, deepest fall of a heavy line {worst_fall:.1e} ft.")
    lines.append("The fitter stops adding zero-slope constraints at 40; the light lines reach that on")
    lines.append("wrong-way steps of rounding size (below 1e-11 ft over 1.3 lb) that its exact check counts.")
    lines.append("A light line turns at most once (falling to its low point, rising beyond it), as the")
    lines.append("printed sea-level lines do; the errors above 100 ft are heavy lines next to the printed")
    lines.append("straight 4000-ft 35 C, 6000-ft and 14000-ft 25 C lines, and the printed lines themselves;")
    lines.append("the 6000-ft 0 and 10 C heavy lines rise from their knee no faster than the knee slope the")
    lines.append("regime weight's bend there is measured with (below), and their straight first pieces")
    lines.append("cannot follow the model's steepening beyond it.")
    lines.append("")
    lines.append("Neighbouring temperature lines of one set, smallest gap where both are read (ft):")
    for (a, s), m in wc.neighbour_margins(tables.chart).items():
        lines.append(f"  {a:5d} ft {s:5s} {m:8.2f}")
        assert m > 0.0, (a, s, m)  # neighbouring lines never cross where read
    lines.append("")
    lines.append("Corrections: worst fit error to the model, worst join gap, turning points between")
    lines.append(f"{CORR_LO:g} and {CORR_HI:g} ft (the printed 4000-ft downhill factor turns at "
                 + " and ".join(f"{t:g}" for t in downhill_turns()[0]) + " ft):")
    for a, terms in tables.corrections.items():
        for term, ft in terms.items():
            src = "printed" if ft.given else f"err {ft.max_error:7.2f}"
            turns = extrema_count(ft.line, CORR_LO, CORR_HI)
            lines.append(f"  {a:5d} ft {term:9s} {src:12s} gap {ft.max_join_gap:8.1e}  turns {turns}")
    lines.append("")
    lines.append("Set switch repairs: lines pinned at the regime weight between knots or at their own")
    lines.append("knot, where a line read beyond its own regime weight made the step leave its range")
    lines.append("(the 14000-ft heavy lines start as steeply as the printed straight 25 C line, 0.944 ft")
    lines.append("per lb, so that the step between the knots stays within 29 ft; they depart from the")
    lines.append("sea-level shape by the errors shown above), with the number of pins:")
    pinned = [f"{a} ft {s} {x.t:g} C ({x.switch_pins})" for (a, s), fl in tables.chart.items()
              for x in fl if x.switch_pins]
    lines.append("  " + (", ".join(pinned) if pinned else "none"))
    rel, summary = wc.relation_report(chart_of(tables), 20, _dry_mirror(), _printed_limits(),
                                      wc.printed_light_fall(
                                          [SEA_LINES[(t, "light")] for t in SEA_T]),
                                      SWITCH_LO)
    lo, hi = summary["switch"]
    assert SWITCH_LO - 1e-9 <= lo and hi <= SET_SWITCH_TOLERANCE + 1e-9, summary["switch"]
    assert all(n == 0 for n, _ in summary["rise"].values()), summary["rise"]
    # The corrected distance never falls as the altitude rises, on any slope or wind.
    assert all(v[0] >= wc.ALTITUDE_RISE_MIN for v in summary["altitude"].values()), \
        summary["altitude"]
    assert all(f.count == 0 for res in summary["scans"].values()
               for f in res["altitude"].values()), "the wet distance falls with altitude"
    lines += rel
    lines.append("")
    limits, printed_falls, rise = line_limits()
    chart = chart_of(tables)
    rel, summary = wc.limits_report(chart, printed_falls, rise, limits,
                                    exempt=[a for (a, t, s) in GIVEN if s == "light" and a and
                                            given_line(a, t, s) is not None])
    lines += rel
    # The printed sea-level lines' own step where their regime weight rises, corrected: the
    # corrections add no more than the printed step again.
    v, r, _, _ = summary["printed_rise"]
    assert v - r <= r + 1e-9, summary["printed_rise"]
    for a, band in KNEE_HELD.items():
        cold = given_line(a, -40.0, "heavy")
        printed = (f"{a}-ft -40 C", cold.pieces[0].c[1]) if cold is not None else ()
        rel, bend = wc.bend_lines(chart, a, band, knee_slope(a)(0.5 * (band[0] + band[1])),
                                  printed)
        lines += rel
        # The heavy lines there rise from their knee at the knee slope: the step between the
        # knots is the knots' steps and what the bend forces, no more.
        assert bend["bend_part"] <= bend["forced"] + 0.05, bend
    assert summary["light"] <= 1.0 + 1e-9, summary["light"]
    assert all(v <= 1e-6 for a, v in summary["levels"]), summary["levels"]
    assert all(cs["lo"][0] >= -wc.SWITCH_DOWN for a, cs in summary["switch"]), summary["switch"]
    lines.append("")
    lines.append("Corrections acting the other way (PA by 1000 ft, OAT by 4 C, weight by 1100 lb; headwind")
    lines.append("10 kt, tailwind 5 kt, uphill 1 %, anti-ice shortening by more than 15 ft): " +
                 ", ".join(f"{k} {v}" for k, v in corrected_scan(tables).items()))
    lines.append("")
    lines.append("Wet distance (ft, no corrections) at ISA - 15, ISA, ISA + 20 and the temperature limit,")
    lines.append("for 22000, 32000 and 42200 lb:")
    for pa in (0, 2000, 4000, 6000, 8000, 10000, 12000, 14000):
        cells = []
        for t in (t_min(pa), isa(pa), isa(pa) + 20, t_max(pa)):
            vals = "/".join(f"{wet_tofl(tables, pa, t, w):.0f}" for w in (22000, 32000, 42200))
            cells.append(f"{t:5.1f} C {vals:>17s}")
        lines.append(f"  {pa:5d} ft  " + "  ".join(cells))
    lines.append("")
    lines.append("Against the flaps-20 dry field length (its printed values; the takeoff computation keeps")
    lines.append("the larger of the two distances on a wet runway):")
    dry_ref = [(0, 3456.85), (2000, 3664.97), (4000, 4128.03), (6000, 4496.81), (8000, 5153.41),
               (10000, 5934.17), (12000, 7055.88), (14000, 8730.75)]
    cells = [f"{a} ft {wet_tofl(tables, a, 15.0, 32000.0) - d:+.0f}" for a, d in dry_ref]
    lines.append("  wet - dry at 15 C and 32000 lb (the dry chart's printed reference values): " +
                 ", ".join(cells))
    wet25 = eval_line(given_line(14000, 25.0, "heavy"), 42200.0)
    lines.append(f"  at 14000 ft and 42200 lb the printed wet 25 C heavy line gives {wet25:.0f} ft, below the")
    lines.append("  printed dry 15 C and 25 C lines (1.21093078927231 W - 30155.791 = "
                 f"{1.21093078927231 * 42200 - 30155.791:.0f} ft, 1.25153652011057 W - 28282.559 = "
                 f"{1.25153652011057 * 42200 - 28282.559:.0f} ft):")
    lines.append("  the printed wet heavy lines climb less steeply with weight than the dry ones, so at")
    lines.append("  heavy weights, high and hot, the dry field length is the longer; the wet lines follow")
    lines.append("  the printed ones there rather than the dry chart.")
    lines.append("")
    lines.append("Worked values: " + "; ".join(
        f"{a} ft {t:g} C {w:g} lb {altitude_line(tables, a, t, w):.2f}" for a, t, w, v in WORKED))
    lines.append("Between two of them: " + "; ".join(
        f"{a} ft {t:g} C {w:g} lb {altitude_line(tables, a, t, w):.9f}, printed {v:g}"
        for a, t, w, v, _ in WORKED_BETWEEN))
    return "\n".join(lines) + "\n"


def generate():
    tables = build()
    probes = (generated_header(GENERATOR, "Probe points of the flaps-20 wet distance: PressAlt, OAT, "
                               "CalcWeight, AntiIce, RwySlope, HeadwindKt and the WetTOFL that the "
                               "generator's mirror of the chart computes.") +
              "#pragma once\n\n#include <array>\n\nnamespace tarvex::wetdist20 {\n\n" +
              "inline " + cpp_probe_table("kProbes", probe_rows(tables)) +
              "\n}  // namespace tarvex::wetdist20\n")
    return {OUT + "wetdist20_tables.h": tables_header(tables),
            OUT + "wetdist20_probes.h": probes,
            OUT + "wetdist20_report.txt": report(tables)}
