"""Flaps-10 dry-runway takeoff field length: the fit of its lines and corrections (with the
14000-ft heavy lines' lift against flaps 20), and the chart as the distance procedure reads it.

The printed data and the model the lines are fitted to are tools/chartgen/fieldlength10.py's;
the checks, tables, probes and check report are tools/chartgen/fieldlength10_report.py's.
"""

from __future__ import annotations

import math
from dataclasses import dataclass

import numpy as np

from .core.check import extrema_inside
from .core.fit import Band, fit_line, round_sig
from .core.lookup import Line, Piece, eval_line, eval_piece
from . import fieldlength_common as fc
from . import fieldlength20 as f20
from .fieldlength_common import DEGREE, EXACT_FIT, W_FIT_HI, W_FIT_LO, W_MAX
# The printed data and the model.
from .fieldlength10 import (ALTITUDES, ANTI_ICE_FIRST, ANTI_ICE_START, BOUNDARY,
                            CONST_10000_M40_LOWER, CONST_2000_0, CORR_STRUCT, GIVEN_0_15,
                            GIVEN_3000, GIVEN_4000_15_LOWER, GIVEN_4000_15_UPPER, K, KNEE_ROUND, L,
                            LOWER_BREAKS_BELOW, MEMBERS, SET_LEAD, STRUCT_0, STRUCT_4000_LOWER,
                            STRUCT_4000_UPPER, TABLE_A, TERMS, TWO_SETS, UPPER_BREAKS_ABOVE,
                            boundary, d_floor, d_knee, first_steep_knee, knee, line_t_range, shape,
                            steep_knee, surrogate)

# --------------------------------------------------------------------------------------------
# Where each temperature line is read, and its band layout.

W_TOP = 42400.0  # end of the heavy-branch layout


def line_read_t(a: int, k: int):
    """Temperature interval (possibly empty) over which line k (1-based) of altitude line a is
    read inside the takeoff screen's domain."""
    ts = TABLE_A[a][0]
    n = len(ts)
    lo = ts[k - 2] if k >= 3 else -math.inf
    hi = ts[k] if k <= n - 2 else math.inf
    tlo, thi = line_t_range(a)
    return max(lo, tlo), min(hi, thi)


def read_weights(a: int, part: str, k: int):
    """Weight span over which a line is read (its set's side of the boundary weight)."""
    if part == "":
        return W_FIT_LO, W_FIT_HI
    ts = TABLE_A[a][0]
    tlo, thi = line_read_t(a, k)
    if tlo > thi:  # not read inside the domain: its own neighbourhood
        tlo, thi = ts[k - 1] - 2.0, ts[k - 1] + 2.0
    bs = [boundary(a, t) for t in np.linspace(tlo, thi, 81)]
    if part == "lower":
        return W_FIT_LO, min(max(bs) + 300.0, W_FIT_HI)
    return max(min(bs) - 300.0, W_FIT_LO), W_FIT_HI


def floor_crossing(a: int, t: float, part: str) -> float:
    """Lightest weight at which the rising branch leaves the light-weight floor."""
    kn = knee(a, t)
    fl = d_floor(a, t)
    for w in np.arange(W_FIT_LO, 30000.0, 25.0):
        if d_knee(a, t) * shape(a, w / kn, part) > fl + 2.0:
            return float(w)
    return 30000.0


def layout(a: int, part: str, k: int):
    """(kinds, breaks, fixed pieces by band) of line k of altitude line a."""
    t = float(TABLE_A[a][0][k - 1])
    if a == 0:
        kinds, breaks = STRUCT_0[k - 1]
        fixed = dict(enumerate(GIVEN_0_15.pieces)) if t == 15 else {}
        return kinds, breaks, fixed
    if a == 4000:
        struct = STRUCT_4000_LOWER if part == "lower" else STRUCT_4000_UPPER
        kinds, breaks = struct[k - 1]
        given = GIVEN_4000_15_LOWER if part == "lower" else GIVEN_4000_15_UPPER
        fixed = dict(enumerate(given.pieces)) if t == 15 else {}
        return kinds, breaks, fixed
    kn = knee(a, t)
    span = W_TOP - kn
    heavy = [kn + 0.048 * span, kn + 0.55 * span, kn + 0.9 * span]
    if part == "":
        wf = floor_crossing(a, t, part)
        if a == 2000 and t == 0:
            b2 = round(wf, 2)
            b1 = round((W_FIT_LO + 500 + b2) / 2, 2)
            kinds = ["K", "K", "Q", "L", "Q", "Q", "L"]
            breaks = [b1, b2, kn] + heavy
            return kinds, _r(breaks), {0: K(CONST_2000_0), 1: K(CONST_2000_0)}
        if a in (1000, 2000):
            return ["L", "Q", "L", "Q", "Q", "L"], _r([0.82 * kn, kn] + heavy), {}
        first = "K" if (a in (3000, 5000) and wf >= 0.75 * kn) else "L"
        return [first, "Q", "Q", "L", "Q", "Q", "L"], _r([0.75 * kn, 0.9 * kn, kn] + heavy), {}
    if part == "lower":
        if a == 10000 and t == -40:
            return ["K"], [], {0: K(CONST_10000_M40_LOWER)}
        b2 = kn if first_steep_knee(a, t) else min(0.917 * kn, LOWER_BREAKS_BELOW - 100.0)
        if a in (12000, 14000):
            return ["L", "L", "L"], _r([min(0.8 * kn, b2 - 1500.0), b2]), {}
        wf = floor_crossing(a, t, part)
        if wf >= 20300.0 and wf < b2 - 1000.0:
            return ["K", "Q", "L"], _r([wf, b2]), {}
        return ["L", "Q", "L"], _r([min(0.75 * kn, b2 - 1500.0), b2]), {}
    if steep_knee(a, t):
        b1 = max(1.07 * kn, UPPER_BREAKS_ABOVE + 100.0)
        return ["L", "Q", "Q", "L"], _r([b1, max(heavy[1], b1 + 2000.0), max(heavy[2], b1 + 4000.0)]), {}
    b1 = max(kn, UPPER_BREAKS_ABOVE + 100.0)
    b2 = kn + KNEE_ROUND
    return (["L", "Q", "Q", "Q", "L"],
            _r([b1, b2, max(heavy[1], b2 + 2000.0), max(heavy[2], b2 + 4000.0)]), {})


def _r(breaks):
    return [round(float(b), 2) for b in breaks]


# --------------------------------------------------------------------------------------------
# Fitting the chart.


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
    extrema: int
    slope_constraints: int


def parts_of(a: int):
    return ["lower", "upper"] if a in TWO_SETS else [""]


def fit_one(a: int, part: str, k: int) -> FittedLine:
    """Line k of altitude line a (set part) fitted to its surrogate."""
    t = float(TABLE_A[a][0][k - 1])
    kinds, breaks, fixed = layout(a, part, k)
    lo, hi = read_weights(a, part, k)
    # Every band gets samples, also one that starts beyond the weights read.
    f_lo = min(lo, breaks[0] - 1000.0) if breaks else lo
    f_hi = max(hi, breaks[-1] + 1500.0) if breaks else hi
    xs = np.arange(f_lo, f_hi + 1e-9, 50.0)
    ys = np.array([surrogate(a, t, float(w), part or "full") for w in xs])
    if len(fixed) == len(kinds):
        line = Line(tuple(float(b) for b in breaks), tuple(fixed[i] for i in range(len(kinds))))
        errs = [abs(eval_line(line, float(w)) - y) for w, y in zip(xs, ys)]
        gaps = [abs(eval_piece(line.pieces[j], b) - eval_piece(line.pieces[j + 1], b))
                for j, b in enumerate(line.breaks)]
        res_err, res_gap, res_sc = max(errs), max(gaps) if gaps else 0.0, 0
    else:
        bands = [Band(DEGREE[kd], fixed.get(i)) for i, kd in enumerate(kinds)]
        res = fit_line(breaks, bands, xs, ys, pins=set_pins(a, part, t), direction=+1,
                       direction_range=(f_lo, f_hi), **EXACT_FIT)
        line, res_err, res_gap, res_sc = res.line, res.max_error, res.max_join_gap, res.slope_constraints
    return FittedLine(a, part, k, t, line, lo, hi, res_err, res_gap, extrema_inside(line, lo, hi), res_sc)


def fit_chart():
    out = {}
    for a in ALTITUDES:
        for part in parts_of(a):
            out[(a, part)] = [fit_one(a, part, k) for k in range(1, len(TABLE_A[a][0]) + 1)]
    out[(14000, "upper")] = lifted_14000(out)
    return out


def set_pins(a: int, part: str, t: float):
    """At a temperature knot the two sets meet at the boundary weight: the light line passes
    through the light set's model there, the heavy line SET_LEAD ft above it (the printed
    10000-ft -40 deg C light line, 4000 ft at every weight, is the light value there)."""
    if part == "" or (a == 4000 and t == 15):
        return []
    b = boundary(a, t)
    v = CONST_10000_M40_LOWER if (a, t) == (10000, -40) else surrogate(a, t, b, "lower")
    return [(b, v)] if part == "lower" else [(b, v + SET_LEAD)]


# --------------------------------------------------------------------------------------------
# Flaps 20 against flaps 10 above 12000 ft.
#
# With more flap the field length is shorter where both flap settings can take off: flaps 20
# needs at most SHARE_OF_FLAPS10 times the flaps-10 runway from 30000 lb up to the lower of the
# flaps-10 climb limit, 2000 lb below the flaps-20 one and MTOW, level and calm, at every
# pressure altitude (fc.flaps_comparison). Between 12000 and 14000 ft the printed flaps-20
# 14000-ft heavy set is read; it runs longer and steeper than this chart's heavy branch at
# 14000 ft, so that with the 14000-ft lines of the model alone flaps 20 needed up to 3.7 % more
# runway there (13100 ft, 3.56 deg C, 35100 lb). The printed line is fixed; the flaps-10
# 14000-ft heavy lines are ours and are lengthened (the safe direction) where the window needs
# it: at each pressure altitude from 12050 to 14000 ft by 50 ft, each temperature of the window
# by 0.25 deg C and every knot, and each weight by 50 lb, what the interpolated 14000-ft flaps-10
# value must reach (against the 12000-ft lines of both flap settings as fitted) is laid on both
# temperature lines the lookup reads there, so that either line alone covers it. A line needing
# more is lifted by c (W - s)^2 from one of its own breaks s to a later one e, and by
# c (e - s)^2 beyond e: its quadratic pieces between s and e and its pieces beyond e take that
# exactly, so the lifted line rises with weight as the fitted one did, is nowhere shorter, and
# joins as it did. Of the pairs of breaks whose pieces suit the lift, the one with the least
# lift from 28000 lb to MTOW is taken, with the least c that covers the line's deficit, aimed at
# LIFT_SHARE (a pilot reads the window finer than it is sampled here). The lift stays flat
# beyond the weights compared: the wet flaps-10 distance, drawn on the model, stays above it.
SHARE_OF_FLAPS10 = 1.02
LIFT_SHARE = 1.018
LIFT_PA_STEP = 50.0    # ft
LIFT_T_STEP = 0.25     # deg C
LIFT_W = np.arange(28000.0, W_MAX + 1e-9, 50.0)
LIFT_FROM = 30000.0    # lb: the lightest weight compared


def window_deficits(lines12: dict, lines14: list, share: float) -> np.ndarray:
    """[knot, weight of LIFT_W]: how far each flaps-10 14000-ft heavy line lies below what the
    window needs of it (ft; at most 0 where nothing is needed), flaps 20 held to share of
    flaps 10."""
    v20 = f20.view(f20.build())
    lim10, lim20 = fc.climb_limits()
    knots = TABLE_A[14000][0]
    ws = LIFT_W
    rows10 = {12000: {p: np.array([fc.vec_line(x.line, ws) for x in fl]) for p, fl in lines12.items()},
              14000: {"upper": np.array([fc.vec_line(x.line, ws) for x in lines14])}}
    rows20 = {a: np.array([fc.vec_line(ln, ws) for ln in v20.lines[(a, "upper" if a == 14000 else "")]])
              for a in (12000, 14000)}

    def flaps10(a, t):
        r = rows10[a]
        upper = fc._lerp_knots(TABLE_A[a][0], r["upper"], t)
        if "lower" not in r:
            return upper
        return np.where(ws < boundary(a, t), fc._lerp_knots(TABLE_A[a][0], r["lower"], t), upper)

    deficit = np.full((len(knots), len(ws)), -np.inf)
    for pa in np.arange(12000.0 + LIFT_PA_STEP, 14000.0 + 1e-9, LIFT_PA_STEP):
        pa = float(pa)
        f = (pa - 12000.0) / 2000.0
        for t in fc.temperatures(pa, LIFT_T_STEP, knots):
            top = min(lim10(pa, t), lim20(pa, t) - 2000.0, fc.MTOW)
            read = (ws >= LIFT_FROM) & (ws <= top)
            if not read.any():
                continue
            # the flaps-20 set at 14000 ft is the heavy one from 30000 lb at every temperature
            assert f20.boundary14(t) <= LIFT_FROM
            b20 = fc._lerp_knots(knots, rows20[14000], t)
            a20 = fc._lerp_knots(TABLE_A[12000][0], rows20[12000], t)
            need = ((1.0 - f) * a20 + f * b20) / share
            need = (need - (1.0 - f) * flaps10(12000, t)) / f
            d = np.where(read, need - flaps10(14000, t), -np.inf)
            k = next((j for j in range(2, len(knots)) if t < knots[j - 1]), len(knots))
            for i in (k - 2, k - 1):
                deficit[i] = np.maximum(deficit[i], d)
    return deficit


def lift_shape(start: float, end: float, ws: np.ndarray) -> np.ndarray:
    """(w - start)^2 from start to end, 0 below start, (end - start)^2 beyond end."""
    u = np.clip(ws, start, end) - start
    return u * u


def lift_line(line: Line, start: float, end: float, c: float) -> Line:
    """line plus c times lift_shape(start, end), piece by piece, start and end two of its breaks
    (raw coefficients to 15 significant digits, as the fit leaves them)."""
    pieces = []
    for j, p in enumerate(line.pieces):
        lo = line.breaks[j - 1] if j > 0 else -math.inf
        if lo < start:
            add = (0.0, 0.0, 0.0)
        elif lo < end:
            add = (c * start * start, -2.0 * c * start, c)
        else:
            add = (c * (end - start) ** 2, 0.0, 0.0)
        assert p.degree >= max([0] + [i for i in (1, 2) if add[i]]), (j, p)
        pieces.append(Piece(p.degree, tuple(round_sig(p.coeff(i) + add[i]) for i in range(p.degree + 1))))
    return Line(line.breaks, tuple(pieces))


def lifted_14000(chart: dict) -> list:
    """The 14000-ft heavy lines, lengthened where flaps 20 would otherwise need more than
    SHARE_OF_FLAPS10 times the flaps-10 runway (see above)."""
    lines12 = {p: chart[(12000, p)] for p in parts_of(12000)}
    fitted = chart[(14000, "upper")]
    deficit = window_deficits(lines12, fitted, LIFT_SHARE)
    out = []
    LIFTS.clear()
    for x, d in zip(fitted, deficit):
        need = np.maximum(d, 0.0)
        if need.max() <= 0.0:
            out.append(x)
            continue
        best = None
        for i, start in enumerate(x.line.breaks):
            for j in range(i + 1, len(x.line.breaks)):
                end = x.line.breaks[j]
                # quadratic pieces between start and end
                if any(p.degree != 2 for p in x.line.pieces[i + 1:j + 1]):
                    continue
                g = lift_shape(start, end, LIFT_W)
                if np.any((need > 0.0) & (g <= 0.0)):
                    continue
                c = float(np.max(np.where(need > 0.0, need / np.where(g > 0.0, g, 1.0), 0.0)))
                cost = c * float(g.sum())
                if best is None or cost < best[0]:
                    best = (cost, start, end, c)
        assert best is not None, x.t
        _, start, end, c = best
        line = lift_line(x.line, start, end, c)
        LIFTS[x.t] = (start, end, c, float(np.max(need)), float(LIFT_W[int(np.argmax(need))]))
        out.append(FittedLine(x.a, x.part, x.k, x.t, line, x.read_lo, x.read_hi, x.max_error,
                              fc.join_gaps(line), extrema_inside(line, x.read_lo, x.read_hi),
                              x.slope_constraints))
    left = window_deficits(lines12, out, SHARE_OF_FLAPS10).max()
    assert left <= 0.0, left
    return out


LIFTS = {}  # knot -> (start and end of the lift's curve, c, the deepest deficit, at weight): for the report


# --------------------------------------------------------------------------------------------
# The corrections.

MEMBER_ALT = {"Alt4000": 4000, "Alt5000": 5000, "Alt6000": 6000, "Alt8000": 8000,
              "Alt10000to12000": 11000, "Alt14000": 14000}
CORR_LO, CORR_HI = 2000.0, 13000.0  # distances over which the terms are fitted and checked
FACTOR_GROWTH = 0.04    # slope and wind factors grow by this share per 1000 ft above 3000 ft
FACTOR_STRETCH = 0.025  # ... and their features move to longer distances by this share
ANTI_ICE_GROWTH = 0.15  # the anti-ice increment grows by this share per 1000 ft
TERM_DIRECTION = {"AntiIce": +1, "Uphill": +1, "Tailwind": -1, "Headwind": -1}


def _e3000(x: float) -> float:
    """Anti-ice increment of the 3000-ft member (ft)."""
    return eval_line(GIVEN_3000["AntiIce"], x) - x


def correction_surrogate(member: str, term: str, x: float) -> float:
    a = MEMBER_ALT[member]
    if term == "AntiIce":
        m = 1.0 + ANTI_ICE_GROWTH * (a - 3000) / 1000.0
        start = ANTI_ICE_START[member]
        if start is not None:
            return x + m * _e3000(x - start + 4000.0)
        first = ANTI_ICE_FIRST[member]
        b = CORR_STRUCT[member]["AntiIce"][1][0]
        if x < b:
            return eval_piece(first, x)
        return eval_piece(first, b) + (x - b) + m * _e3000(x - b + 4000.0)
    m = 1.0 + FACTOR_GROWTH * (a - 3000) / 1000.0
    y = m * eval_line(GIVEN_3000[term], x / factor_stretch(member, term))
    if term in FLAPS20_SIDE:
        y20 = eval_line(flaps20_terms()[FLAPS20_MEMBER[member]][term].line, x)
        y = max(y, y20) if FLAPS20_SIDE[term] > 0 else min(y, y20)
    if (member, term) in HELD_LAST_LINE:
        b, level, rise = held_last_line(member, term)
        if x > b:
            y = min(y, level + rise * (x - b))
    # Scaled up with altitude the printed factors would outgrow every printed factor of their
    # kind at long distances: held within FACTOR_SHARE of what the printed factors allow.
    return fc.capped_factor(y, x, printed_factors()[term], FACTOR_SHARE)


# The same runway slope and wind cost the same at both flap settings, and flaps 20 needs no more
# runway than flaps 10 at the weights compared: from 4000 ft up (below, both flap settings' factors
# are printed or follow printed ones) each slope and wind factor of flaps 10 is held on the side of
# the flaps-20 factor of the member serving the same altitude line that keeps the flaps-10
# corrected distance the longer: an uphill factor at least as large, a tailwind factor at least
# as steep, a headwind factor no steeper, a downhill factor no larger (a downhill slope
# lengthens short distances at least as much and shortens long ones no more).
FLAPS20_MEMBER = {"Alt4000": "Alt3000to4000", "Alt5000": "Alt5000", "Alt6000": "Alt6000to8000",
                  "Alt8000": "Alt6000to8000", "Alt10000to12000": "Alt10000to12000",
                  "Alt14000": "Alt14000"}
FLAPS20_SIDE = {"Uphill": +1, "Tailwind": -1, "Headwind": +1, "Downhill": -1}


def flaps20_terms() -> dict:
    """The flaps-20 correction members (their fit reads nothing of the flaps-10 tables)."""
    if "f20terms" not in _CACHE:
        _CACHE["f20terms"] = f20.fit_corrections()
    return _CACHE["f20terms"]


FACTOR_SHARE = 0.95  # of what the printed factors allow (fc.FACTOR_ALLOWANCE times the printed)

# The 4000-ft uphill factor's last piece is a line from 7000 ft. Held at the flaps-20 factor's
# level there (about 1800 ft per %), it climbs as fast as keeps it within HELD_SHARE of what the
# printed factors allow where that allowance is flat (1.1 times 1907 ft per %, up to 7675 ft,
# where the printed 3000-ft factor's last piece, continued, overtakes it): 0.39 ft per % per ft.
# It must climb about that fast: below 0.35 the corrected field length falls between the 3000-ft
# and 4000-ft lines at hot, heavy weights (anti-ice, 2.5 % uphill). Following the scaled printed
# 3000-ft factor instead (0.69 ft per % per ft) it lay 200 ft per % below the flaps-20 factor at
# 7000 ft, so that flaps 20 needed up to 4 % more runway than flaps 10 at 4000 ft uphill.
HELD_LAST_LINE = {("Alt4000", "Uphill")}
HELD_SHARE = 0.98


def held_last_line(member: str, term: str):
    """(last break, level there, rise per ft) of the line a held factor's last piece follows."""
    key = ("held", member, term)
    if key not in _CACHE:
        b = CORR_STRUCT[member][term][1][-1]
        level = eval_line(flaps20_terms()[FLAPS20_MEMBER[member]][term].line, b) + ONE_SIDED_MARGIN
        xs = np.arange(b, b + 5000.0, 5.0)
        allowed = printed_factors()[term].allowed(xs)
        flat_to = float(xs[int(np.argmax(allowed > allowed[0] * (1.0 + 1e-9)))])
        _CACHE[key] = (b, level, (HELD_SHARE * float(allowed[0]) - level) / (flat_to - b))
    return _CACHE[key]


def printed_factors() -> dict:
    """The slope and wind factors printed for either flap setting, by kind: the 3000-ft flaps-10
    and the 0-2000-ft flaps-20 factors in full, and the flaps-20 pieces printed alone (the
    10000-ft and 14000-ft plateaus)."""
    if "printed" not in _CACHE:
        out = {}
        for term in TERMS[1:]:
            plateaus = [p.c[0] for (m, tm), bands in f20.GIVEN_PIECES.items() if tm == term
                        for p in bands.values()]
            out[term] = fc.PrintedFactors([GIVEN_3000[term], f20.GIVEN_0TO2000[term]], plateaus)
        _CACHE["printed"] = out
    return _CACHE["printed"]


def factor_stretch(member: str, term: str) -> float:
    """How far the 3000-ft factor's features move along the distance axis. The uphill factor
    stays where it is: it climbs steeply between 5500 and 6500 ft, and moving that climb to
    longer distances would give a higher altitude line a smaller uphill factor than a lower
    one, so that a corrected field length would fall with altitude. The other factors move by
    a share per 1000 ft."""
    if term == "Uphill":
        return 1.0
    return 1.0 + FACTOR_STRETCH * (MEMBER_ALT[member] - 3000) / 1000.0


FittedTerm = fc.FittedTerm


def fit_corrections():
    out = {}
    for member in MEMBERS:
        terms = {}
        for term in TERMS:
            if member in ("Alt0to2000", "Alt3000"):
                if term == "AntiIce" and member == "Alt0to2000":
                    continue
                terms[term] = fc.printed_term(member, term, GIVEN_3000[term])
                continue
            kinds, breaks = CORR_STRUCT[member][term]
            fixed = {}
            bands = []
            for i, kd in enumerate(kinds):
                if kd == "U":
                    fixed[i] = L(1.0, 0.0)
                elif kd == "P":  # proportional: through the origin, meeting the fit at its break
                    a1 = round_sig(correction_surrogate(member, term, breaks[i]) / breaks[i], 6)
                    fixed[i] = Piece(1, (0.0, a1))
                elif i == 0 and term == "AntiIce" and member in ANTI_ICE_FIRST:
                    fixed[i] = ANTI_ICE_FIRST[member]
                deg = {"U": 1, "P": 1, "K": 0, "L": 1, "Q": 2, "C": 3}[kd]
                bands.append(Band(deg, fixed.get(i)))
            res = fit_term(member, term, breaks, bands)
            terms[term] = FittedTerm(member, term, res.line, False, res.max_error, res.max_join_gap)
        out[member] = terms
    return out


def _downhill_spans(xs, ys):
    """Falls a little to its least value, climbs to its greatest, then eases off: the printed
    factor's turns, moved with the stretch (or the flaps-20 factor's, where it holds it)."""
    i = int(np.argmin(np.where(xs <= 9000.0, ys, np.inf)))
    j = i + int(np.argmax(ys[i:]))
    spans = [(-1, CORR_LO, float(xs[i]))] if i > 0 else []
    spans.append((+1, float(xs[i]), float(xs[j])))
    if xs[j] < CORR_HI:
        spans.append((-1, float(xs[j]), CORR_HI))
    return spans


# Held by a flaps-20 downhill factor, a flaps-10 one would take on its steepest rise as well:
# it is held below this slope (ft per % per ft), lowered where it would climb faster, so that
# with a downhill slope of 2.5 % and a headwind the corrected distance still grows with the
# chart's.
DOWNHILL_SLOPE_CAP = 0.32
DOWNHILL_FIT_CAP = 0.37  # the fitted factor's slope never exceeds this


def _steepest(line: Line) -> float:
    xs = np.arange(CORR_LO, CORR_HI + 1e-9, 5.0)
    return float(np.max(np.diff(fc.vec_line(line, xs)) / 5.0))


def _slope_capped(xs, ys, cap: float):
    """ys lowered where it would rise faster than cap between neighbouring samples."""
    out = np.array(ys, float)
    for i in range(1, len(out)):
        out[i] = min(out[i], out[i - 1] + cap * (xs[i] - xs[i - 1]))
    return out


ONE_SIDED_ROUNDS = 5  # refits that push a factor back to its side of the flaps-20 factor
ONE_SIDED_MARGIN = 0.5  # ft per % or per kt kept on the right side
ONE_SIDED_ROOM = 0.97   # of what the printed factors allow
ONE_SIDED_WEIGHT = 10.0  # each refit weighs the samples still on the wrong side this much more,
ONE_SIDED_WEIGHT_MAX = 300.0  # up to this (heavier, the fit loses digits at the joins)


def flaps20_side_report(tables, reach) -> dict:
    """{(member, term): (deepest on the flaps-20 side, at distance)} of the held factors."""
    out = {}
    for member, m20 in FLAPS20_MEMBER.items():
        for term, side in FLAPS20_SIDE.items():
            xs = np.arange(CORR_LO, reach[member][term] + 1e-9, 10.0)
            gap = side * (fc.vec_line(flaps20_terms()[m20][term].line, xs) -
                          fc.vec_line(tables.corrections[member][term].line, xs))
            i = int(np.argmax(gap))
            out[(member, term)] = (float(gap[i]), float(xs[i]))
    return out


def fit_term(member: str, term: str, breaks, bands):
    """One slope, wind or anti-ice term fitted to its surrogate: out to the longest distances the
    term reads where its last piece would otherwise grow past what the printed factors allow,
    and on its side of the flaps-20 factor (see FLAPS20_SIDE) where the fit strays across."""
    xs = np.arange(CORR_LO, CORR_HI + 1e-9, 25.0)
    ys = np.array([correction_surrogate(member, term, float(x)) for x in xs])
    capped = term == "Downhill" and member in FLAPS20_MEMBER
    if capped:
        ys = _slope_capped(xs, ys, DOWNHILL_SLOPE_CAP)
    if term == "Downhill":
        spans = _downhill_spans(xs, ys)
    else:
        spans = [(TERM_DIRECTION[term], CORR_LO, CORR_HI)]

    def fit(xs, ys, weights=None):
        return fit_line(breaks, bands, xs, ys, weights, direction_spans=spans, **EXACT_FIT)

    res = fit(xs, ys)
    cap = DOWNHILL_SLOPE_CAP
    while capped and _steepest(res.line) > DOWNHILL_FIT_CAP and cap > 0.1:
        # the fit overshoots the capped model's steepest rise: the model is capped lower
        cap -= 0.02
        ys = _slope_capped(xs, ys, cap)
        res = fit(xs, ys)
    if term == "AntiIce":
        return res
    if fc.factor_excess(res.line, printed_factors()[term], CORR_HI, FACTOR_REACH)[0] > FAR_SHARE:
        # The last piece, continued to the longest distances the term reads, would grow past
        # what the printed factors allow: fitted on out to there as well.
        far = np.arange(CORR_HI + FAR_STEP, FACTOR_REACH + 1e-9, FAR_STEP)
        xs = np.concatenate([xs, far])
        ys = np.concatenate([ys, [correction_surrogate(member, term, float(x)) for x in far]])
        res = fit(xs, ys)
    side = FLAPS20_SIDE.get(term)
    if side is None or member not in FLAPS20_MEMBER:
        return res
    bound = fc.vec_line(flaps20_terms()[FLAPS20_MEMBER[member]][term].line, xs) + side * ONE_SIDED_MARGIN
    # never pushed past what the printed factors allow (see HELD_LAST_LINE for a last piece that
    # must both reach the flaps-20 factor's level and climb on within that allowance)
    room = ONE_SIDED_ROOM * printed_factors()[term].allowed(xs)
    bound = np.clip(bound, -room, room)
    target = np.maximum(ys, bound) if side > 0 else np.minimum(ys, bound)
    weights = np.ones(len(xs))
    for _ in range(ONE_SIDED_ROUNDS):
        short = side * (bound - fc.vec_line(res.line, xs))
        if short.max() <= ONE_SIDED_MARGIN:  # on its side of the flaps-20 factor
            break
        weights = np.where(short > 0.0, np.minimum(weights * ONE_SIDED_WEIGHT, ONE_SIDED_WEIGHT_MAX),
                           weights)
        pushed = fit(xs, target, weights)
        if fc.factor_excess(pushed.line, printed_factors()[term], CORR_LO, FACTOR_REACH)[0] > ONE_SIDED_ROOM:
            break  # the structure cannot reach the flaps-20 factor within the allowance
        res = pushed
    return res


# The longest distance a slope or wind term reads on the screen (the 14000-ft line at the
# temperature limit of 12000 ft, MTOW, 2.5 % uphill: about 48500 ft enter the tailwind term);
# the check measures each term's own reach and holds it below this.
FACTOR_REACH = 52000.0
FAR_SHARE = 0.98   # of what the printed factors allow, beyond which a term is fitted further out
FAR_STEP = 250.0   # ft between the samples beyond CORR_HI


# --------------------------------------------------------------------------------------------
# The whole chart, as the distance procedure reads it (charts/kinds/distance_chart.cpp,
# mirrored by fieldlength_common.ChartView).

@dataclass
class Tables:
    chart: dict        # (altitude, part) -> [FittedLine]
    corrections: dict  # member -> {term: FittedTerm}


def view(tables: Tables) -> fc.ChartView:
    """The chart as its procedures read it (for the shared mirror and checks)."""
    if "view" not in tables.__dict__:
        tables.__dict__["view"] = fc.ChartView(
            ALTITUDES, {a: v[0] for a, v in TABLE_A.items()}, {a: v[2] for a, v in TABLE_A.items()},
            {key: [x.line for x in fl] for key, fl in tables.chart.items()}, dict(BOUNDARY),
            {m: {term: ft.line for term, ft in terms.items()} for m, terms in tables.corrections.items()})
    return tables.__dict__["view"]


def line_sets(tables: Tables, a: int, t: float, w: float) -> str:
    return view(tables).part(a, t, w)


# One altitude line and the field length at a pressure altitude, through the chart's view.
def altitude_line(tables: Tables, *args, **kwargs) -> float:
    return view(tables).altitude_line(*args, **kwargs)


def dry_tofl(tables: Tables, *args, **kwargs) -> float:
    return view(tables).distance(*args, **kwargs)


_CACHE = {}


def build() -> Tables:
    if "t" not in _CACHE:
        _CACHE["t"] = Tables(fit_chart(), fit_corrections())
    return _CACHE["t"]
