"""Flaps-20 wet-runway takeoff distance, the fit: the temperature lines and corrections fitted
to the model (wetdist20_model.py), with the limits they are held to.

Fitting: every temperature line keeps its printed breaks and kinds and every printed piece
exactly; the worked values are pins (the two 10000-ft lines a printed value lies halfway
between, a hair above theirs, so that the value between them rounds to its printed digits).
The two sets of a temperature line are pinned at the regime weight of the line's own
temperature with the chosen step between them (below; the printed sea-level lines step up by
0 to 18.4 ft there, the flight manual allows 29 ft); where one set is printed in full it fixes
the other. Heavy lines must rise with weight; a light line
falls to one low point and rises beyond it, as the printed sea-level lines do.

Limits from the printed sea-level lines, measured through each altitude line's corrections
(wetdist_common_fit.correction_gains) for every slope, wind and anti-ice setting: a synthesized
light line falls with weight no faster than the printed light lines do in the same case (its
surrogate's fall flattened to that and its pieces bounded to it, wetdist_common_fit.fit_light);
at the regime weight of a synthesized line's own temperature the heavy set lies a chosen step
above the light one, so that once corrected the step is within -3.5 ft (as on the one two-set
line printed in full) and 29 ft, and, where the regime weight rises with temperature (a step up
is then a fall with rising temperature), within the printed sea-level line's own step there.

Set switch between knots: the regime weight is curved in temperature while the lookup
interpolates straight, so between two knots one line is read beyond its own regime weight (a
heavy line below its knee or a light line above it). Where the step heavy - light at the regime
weight leaves those limits anywhere in a line's temperatures, the line that moves least is
pinned at the regime weight there or its own step at its knot is moved
(wetdist_common_fit.repair_set_switch), never crossing a neighbouring temperature line or,
corrected for anti-ice, the steepest slopes and the strongest winds, the altitude lines above
and below. Where the lines' pieces cannot take that, the limits widen by what the bend of the
printed regime weight forces (its distance off the straight line between the knots times the
heavy lines' rise over the light ones at their knee), never beyond 29 ft uncorrected. The
report shows where and by how much. Where it bends most (6000 ft, 0 to 10 C, 102 lb) the heavy
lines at those two knots rise from their knee no faster than the model's knee slope
(KNEE_HELD), so that the knots keep within -3.5 ft once corrected and the step between them is
the knots' steps and what the bend forces; the report splits it exactly
(wetdist_common_report.bend_lines). Those two lines depart from the model by up to 160 and 320
ft at the heaviest weights. At 14000 ft the printed 25 C heavy line is straight and steep (0.944
ft per lb from its knee): the other heavy lines there start as steeply, which takes the 14000-ft
heavy set up to about 1000 ft away from the sea-level shape at the heaviest weights; at 6000 ft
a repair moves a line no more than 200 ft.

Corrections (the model: wetdist20_model.py): the 0-ft member passes through its printed worked
value (5000 ft, 1 % downhill, 10 kt headwind: 5178.675 then 4832.7784 ft); the 2000-ft downhill
and headwind factors lie halfway between their model and the sea-level factors so fitted
(SEA_HALF_ALT), so that the corrected distance of each altitude line lies above the one below on
every slope and wind (wetdist_common_checks.altitude_rises) and the wet distance never falls as
the altitude rises; the sea-level headwind factor is made to fall with the distance, nowhere
below its fit (SEA_KEEP_DIRECTION), so that the corrections add no more than the printed
sea-level lines' own step between the sets where it is a fall with rising temperature, on every
slope and wind up to the screen's 50 kt headwind. A factor whose slope would let the corrected
distance fall as the distance entering it rises, on the screen's steepest slope (2.5 %) or
strongest wind (10 kt tail, 50 kt head), is fitted with its slope bounded instead (downhill
below 0.35 ft per % per ft; wetdist_common_fit.SLOPE_BOUND), and a factor whose last piece would
run on beyond the largest factor of its kind the flight manual prints is held to it at 22500 ft.
"""

from __future__ import annotations

import math
from dataclasses import dataclass

import numpy as np

from . import wetdist_common_fit as wfit
from .core.check import WorkedRow
from .core.domain import isa
from .core.fit import Band, fit_line, round_sig
from .core.lookup import Line, Piece, eval_line, eval_piece
from .core.lookup import correct as core_correct
from .wetdist_common_fit import SLOPE_BOUND, fit_bounded, repair_set_switch, worst_slope_excess
from .wetdist_common_mirror import W_MAX, W_MIN, WetChart, line_t_range
from .wetdist20_model import (ALTITUDES, ANTI_ICE_FIRST, CORR_HI, CORR_LO, CORR_PINS, CORR_STRUCT,
                              DEGREE, GIVEN, GIVEN_4000, LAST_BAND, OAT_KNOTS, REGIME, SEA_LINES,
                              SEA_T, SETS, STRUCT, TERM_DIRECTION, TERMS, W_FIT_HI, W_FIT_LO,
                              WORKED, L, Q, _worked, correction_surrogate, downhill_turns,
                              given_line, regime_weight, sea_knee, sea_shape, stretch, surrogate)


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
def _between(name: str) -> WorkedRow:
    row = _worked(name)
    a, t, w, v = row
    knots = OAT_KNOTS[a]
    below, above = max(k for k in knots if k < t), min(k for k in knots if k > t)
    return WorkedRow((a, t, w, v, (float(below), float(above))), row.where, row.printed)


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
# keep at least this fall (wetdist_common_fit.line_limits' floor), so that no wet distance comes
# out shorter than before, and the report holds them within the printed lines' fall in every
# case to 50 kt as before.
LIGHT_FALL_BEFORE = {2000: 0.03473935838920901, 4000: 0.03295796067344865,
                     6000: 0.03346392759455126, 8000: 0.02888022855417426,
                     10000: 0.03557800561117061, 12000: 0.037899486244834975,
                     14000: 0.03740004343820545}


def line_limits():
    """What the synthesized altitude lines are held to, from the printed sea-level lines and
    each line's corrections (wetdist_common_fit.line_limits), the light fall never below the one
    fitted before (LIGHT_FALL_BEFORE)."""
    if "limits" in _CACHE:
        return _CACHE["limits"]
    corr_lines = {a: {t: ft.line for t, ft in terms.items()}
                  for a, terms in fit_corrections().items()}
    _CACHE["limits"] = wfit.line_limits(sea_chart(corr_lines), corr_lines, OAT_KNOTS, REGIME,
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
        _CACHE[key] = wfit.light_ratio(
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
    """wetdist_common_fit.knee_slope_fn for altitude line a on the model."""
    key = ("knee", a)
    if key not in _CACHE:
        _CACHE[key] = wfit.knee_slope_fn(OAT_KNOTS[a], REGIME[a],
                                         lambda t, w, s: surrogate(a, t, w, s))
    return _CACHE[key]


def knee_cap(a: int, t: float, light: Line):
    """wetdist_common_fit.knee_cap for altitude line a."""
    return wfit.knee_cap(KNEE_HELD, a, t, light, knee_slope, regime_weight)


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
        res = wfit.fit_light(lambda y: fit_line(breaks, bands, xs, y, pins=pins,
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


# --------------------------------------------------------------------------------------------
# The set switch between knots: its range and how far a repair may move a line.


SET_SWITCH_TOLERANCE = 29.0  # ft: the printed sets agree to within 29 ft at a line's own temperature
SWITCH_LO = -6.5  # ft: no further down than the printed flaps-10 sea-level sets step (6.4 ft)
SWITCH_REFIT_ERROR = 1500.0  # ft a repaired line may move away from its surrogate at most
# ft at 6000 ft, where the regime weight bends most: further, a heavy line's straight first
# piece would take the neighbouring band's step out of its range instead
SWITCH_REFIT_ERROR_AT = {6000: 200.0}


def fit_chart():
    """Every line fitted to the surrogate; the two sets of a temperature line meet at the
    regime weight of its own temperature with the sea-level chart's step between them (the
    heavy line that much above the light one): a set printed in full fixes the other there.
    Then the set switch between knots is kept within the flight manual's 29 ft (and never
    downward, as on the printed sea-level lines) by pinning the line read beyond its own
    regime weight (wetdist_common_fit.repair_set_switch)."""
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
                gap = wfit.knot_target(lo_f, hi_f, OAT_KNOTS[a], t, forced, 0.75)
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
            if wfit.crosses(x, nbrs, W_MIN, W_MAX):
                return None  # it would cross a neighbouring temperature line
            if wfit.leaves_altitude_order(x, s, a, {k: [y.line for y in v] for k, v in out.items()},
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
    return core_correct({t: ft.line for t, ft in tables.corrections[a].items()}, x, anti_ice,
                      slope, wind)


# --------------------------------------------------------------------------------------------
# The corrections.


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


def _printed_limits():
    consts = {(a, term): eval_piece(p, frm) for (a, term), (p, frm) in LAST_BAND.items()}
    ranges = {t: (b[0] - 1000.0, b[-1] + 1000.0) for t, (k, b) in CORR_STRUCT[4000].items()}
    return wfit.printed_factor_limits(GIVEN_4000, ranges, consts)


_CACHE = {}


def build() -> Tables:
    if "t" not in _CACHE:
        _CACHE["t"] = Tables(fit_chart(), fit_corrections())  # the corrections cached
    return _CACHE["t"]
