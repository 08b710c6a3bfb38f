"""What the flaps-10 and flaps-20 wet distance generators share in fitting their lines and
corrections (the mechanism: wetdist_common_mirror.py):

- the repair of the set switch between temperature knots (pins on the line read on the wrong
  side of its own regime weight);
- what the corrections make of a fall or a step, and the limits that follow for the
  synthesized lines: the light sets' fall with weight, the step between the sets at the regime
  weight, what the bend of the printed regime weight forces between knots;
- the light lines' fit within that fall, and whether a fitted line crosses a neighbouring
  temperature line or leaves the order of the altitude lines;
- the fit of a correction factor whose slope is bounded so that the corrected distance keeps
  rising with the distance entering it.
"""

from __future__ import annotations

import math

import numpy as np

from .core.fit import Band, fit_line, round_sig
from .core.lookup import Line, Piece, eval_line, eval_piece, piece_index
from .wetdist_common_mirror import (ALTITUDES, CASES, FACTOR_TERMS, HEADWIND_MAX, SET_SWITCH_LIMIT,
                                    SETS, SLOPE_MAX, T_GRID, TAILWIND_MAX, W_MAX, W_MIN, Grid,
                                    WetChart, _knot_weights, line_t_range, vec_correct, vec_line)


# --------------------------------------------------------------------------------------------
# The set switch between knots.


def switch_step(chart: WetChart, a: int, t: float) -> float:
    """Heavy minus light at the regime weight, through the lookup (no corrections)."""
    e = eval_line(chart.regime[a], t)
    return chart.uncorrected(a, t, e, "heavy") - chart.uncorrected(a, t, e, "light")


def switch_steps(chart: WetChart, a: int, step: float = 0.05):
    tlo, thi = line_t_range(a)
    ts = np.arange(tlo, thi + 1e-9, step)
    return ts, np.array([switch_step(chart, a, float(t)) for t in ts])


def repair_set_switch(chart: WetChart, a: int, refit, fixed, lo, hi,
                      margin: float = 1.0, max_rounds: int = 30, max_pins: int = 4):
    """Keeps the step heavy - light at the regime weight within [lo, hi] at every temperature
    the altitude line is read at. Between two knots the regime weight lies beyond one line's own
    regime weight (a heavy line read below its knee, or a light one above it); where the step
    leaves the range, that line is pinned at the regime weight there to the value that brings
    the step back to the middle of the knots' steps, and refitted.

    refit(set, k, pins) -> (Line, cost, commit) (k zero-based, pins the extra (weight,
    distance) pairs; cost how far the line moves from its surrogate; commit() keeps it), or
    None where the line cannot take the pins sensibly; of the lines that could take a pin, the
    one that moves least is pinned;
    fixed(set, k) -> True where the line is printed in full; lo and hi are numbers or
    functions of the temperature (a range that changes along the line). Changes chart.lines in
    place and returns {(set, k): pins}."""
    knots = chart.knots[a]
    pins: dict = {}
    lo_f = lo if callable(lo) else (lambda t, v=lo: v)
    hi_f = hi if callable(hi) else (lambda t, v=hi: v)
    ts, _ = switch_steps(chart, a, 0.1)
    lo_a = np.array([lo_f(float(t)) for t in ts])
    hi_a = np.array([hi_f(float(t)) for t in ts])
    t_read = line_t_range(a)
    kn_read = [float(x) for x in knots if t_read[0] <= x <= t_read[1]]
    kn_lo = [lo_f(x) for x in kn_read]
    kn_hi = [hi_f(x) for x in kn_read]

    def outside(v, l_, h_):
        return max(v - h_, l_ - v)
    for _ in range(max_rounds):
        ts, st = switch_steps(chart, a, 0.1)
        over = np.maximum(st - hi_a, lo_a - st)
        i = int(np.argmax(over))
        if over[i] <= 0:
            break
        t = float(ts[i])
        k, f = _knot_weights(knots, t)
        k0, k1 = k - 2, k - 1      # zero-based lines of the band
        e = eval_line(chart.regime[a], t)
        e0 = eval_line(chart.regime[a], float(knots[k0]))
        e1 = eval_line(chart.regime[a], float(knots[k1]))
        # The line read beyond its own regime weight first, then its partner of the same set.
        if e0 > e1:
            cands = [("heavy", k0, 1.0 - f), ("heavy", k1, f), ("light", k1, f),
                     ("light", k0, 1.0 - f)]
        else:
            cands = [("heavy", k1, f), ("heavy", k0, 1.0 - f), ("light", k0, 1.0 - f),
                     ("light", k1, f)]
        g0 = switch_step(chart, a, float(knots[k0]))
        g1 = switch_step(chart, a, float(knots[k1]))
        lo_t, hi_t = lo_f(t), hi_f(t)
        target = min(max(0.5 * (g0 + g1), lo_t + margin), hi_t - margin)
        # Besides, a heavy line's own step at its knot may move (the pin at its own regime
        # weight), as far as the knot's step stays within the range.
        ek = {k0: e0, k1: e1}
        gk = {k0: g0, k1: g1}
        for s_, j_, c_ in list(cands):
            if s_ == "heavy":
                cands.append(("knot", j_, c_))
        kn_before = [switch_step(chart, a, x) for x in kn_read]
        best = None
        for s, j, c in cands:
            line_set = "heavy" if s == "knot" else s
            if fixed(line_set, j) or abs(c) < 0.1 or len(pins.get((line_set, j), [])) >= max_pins:
                continue
            sign = 1.0 if line_set == "heavy" else -1.0
            if s == "knot":
                w = ek[j]
                delta = (target - st[i]) / c
                tk = float(knots[j])
                delta = min(max(delta, lo_f(tk) + margin - gk[j]), hi_f(tk) - margin - gk[j])
                if abs(delta) < 0.5:
                    continue
            else:
                w = e
                delta = (target - st[i]) / (sign * c)
            v = eval_line(chart.lines[(a, line_set)][j], w) + delta
            ps = [p for p in pins.get((line_set, j), []) if abs(p[0] - w) > 25.0] + [(w, v)]
            got = refit(line_set, j, ps)
            if got is None:
                continue
            keep = chart.lines[(a, line_set)][j]
            chart.lines[(a, line_set)][j] = got[0]
            band = (ts >= min(knots[k0], t) - 1e-9) & (ts <= max(knots[k1], t) + 1e-9)
            _, st_all = switch_steps(chart, a, 0.1)
            st2 = st_all[band]
            kn = [switch_step(chart, a, x) for x in kn_read]
            chart.lines[(a, line_set)][j] = keep
            left = float(np.max(np.maximum(st2 - hi_a[band], lo_a[band] - st2)))
            # Ranked by what is left anywhere (a fix that only moves the excess into the next
            # band comes after one that does not), then by how far the line moves.
            rank = (max(float(np.max(np.maximum(st_all - hi_a, lo_a - st_all))), 0.0), got[1])
            # No knot's step leaves the range, or moves further out of it.
            knots_ok = all(outside(x, l_, h_) <= max(outside(y, l_, h_), 0.0) + 1e-9
                           for x, y, l_, h_ in zip(kn, kn_before, kn_lo, kn_hi))
            if knots_ok and left < over[i] - 0.5 and (best is None or rank < best[0]):
                best = (rank, s, j, ps) + tuple(got)
        done = best is not None
        if done:
            best = best[1:]
            s, j, ps, line, cost, commit = best
            s = "heavy" if s == "knot" else s
            pins[(s, j)] = ps
            chart.lines[(a, s)][j] = line
            commit()
        if not done:
            break
    return pins


# --------------------------------------------------------------------------------------------
# What the corrections make of a fall or a step, and the limits that follow for the lines.

SWITCH_DOWN = 3.5  # ft: heavy at most this below light at the regime weight, corrected (as on the
                   # one two-set line the flight manual prints in full)


def correction_gains(terms: dict, ds, cases=CASES) -> dict:
    """{case: the most feet the corrected distance moves per foot entering the corrections},
    over the distances ds (one-foot steps), for the slopes and winds the screen admits."""
    ds = np.asarray(ds, float)
    return {c: float(np.max(vec_correct(terms, ds + 1.0, *c) - vec_correct(terms, ds, *c)))
            for c in cases}


def _line_grid(chart: WetChart, a: int) -> tuple:
    sub = WetChart({a: chart.knots[a]}, {a: chart.regime[a]},
                   {(a, s): chart.lines[(a, s)] for s in SETS}, {a: chart.corrections[a]})
    tlo, thi = line_t_range(a)
    return Grid(sub), (T_GRID >= tlo - 1e-9) & (T_GRID <= thi + 1e-9)


def light_falls(chart: WetChart, a: int, cases=CASES) -> dict:
    """{case: the steepest fall per 100 lb of altitude line a in its light set, corrected, on
    the fine grid of the temperatures it is read at}."""
    g, m = _line_grid(chart, a)
    hv = g.heavy[a][m]
    both = ~(hv[:, :-1] | hv[:, 1:])
    out = {}
    for case in cases:
        y = g.corrected(a, case)[m]
        out[case] = max(float(np.max(np.where(both, y[:, :-1] - y[:, 1:], 0.0))), 0.0)
    return out


LEVEL = (0, 0.0, 0.0)


def light_fall_allowance(printed: dict, gains: dict, share: float = 0.95) -> float:
    """Steepest fall per lb a synthesized light line may have so that, level and in every case,
    it falls no faster than the printed light lines do in that case (printed: light_falls of
    the printed altitude line; gains: correction_gains over the line's light distances)."""
    return share * min(printed[c] / gains[c] for c in printed) / 100.0


def rising_regime(chart: WetChart, a: int, ts) -> np.ndarray:
    """Where the regime weight rises with temperature (a weight crossing it from the heavy set
    to the light one as the temperature rises, so that a step up becomes a fall)."""
    ts = np.asarray(ts, float)
    e0 = np.array([eval_line(chart.regime[a], float(t) - 0.025) for t in ts])
    e1 = np.array([eval_line(chart.regime[a], float(t) + 0.025) for t in ts])
    return e1 > e0


def regime_bend(chart: WetChart, a: int, t: float) -> float:
    """How far (lb) the regime weight at t lies above the straight line between its values at
    the two knots around t: the weight the lookup reads each knot's lines at, off their own
    regime weights (the printed regime weight is curved, the lookup straight)."""
    knots = chart.knots[a]
    k, f = _knot_weights(knots, t)
    e0 = eval_line(chart.regime[a], float(knots[k - 2]))
    e1 = eval_line(chart.regime[a], float(knots[k - 1]))
    return eval_line(chart.regime[a], t) - (e0 + f * (e1 - e0))


def knee_slope_fn(knots, regime_line: Line, model):
    """knee_slope(t) for switch_bounds: the smaller, of the two knots around t, of the heavy
    set's rise per lb at the knot's regime weight less the light set's (model(t, w, set): the
    line's surrogate)."""
    slopes = []
    for t in knots:
        e = eval_line(regime_line, float(t))
        sh = 0.5 * (model(float(t), e + 1.0, "heavy") - model(float(t), e - 1.0, "heavy"))
        sl = 0.5 * (model(float(t), e + 1.0, "light") - model(float(t), e - 1.0, "light"))
        slopes.append(max(sh - sl, 0.0))

    def knee_slope(t):
        k, _ = _knot_weights(knots, t)
        return min(slopes[k - 2], slopes[k - 1])
    return knee_slope


def knee_cap(held: dict, a: int, t: float, light: Line, knee_slope, regime_weight):
    """The steepest a held heavy line's first piece may rise (ft per lb): the knee slope of its
    band (knee_slope(a), a knee_slope_fn) plus its light line's slope at the knee, the regime
    weight regime_weight(a, t). None where the line is free (held: altitude -> the two knots
    whose heavy lines are held)."""
    band = held.get(a)
    if band is None or t not in band:
        return None
    e = regime_weight(a, t)
    return knee_slope(a)(0.5 * (band[0] + band[1])) + (eval_line(light, e + 0.5)
                                                        - eval_line(light, e - 0.5))


def switch_bounds(chart: WetChart, a: int, gain: float, rise_allowed: float, knee_slope=None):
    """(lo(t), hi(t)) for the step heavy - light at the regime weight, uncorrected, that keep
    the corrected step within -SWITCH_DOWN and SET_SWITCH_LIMIT ft and, where the regime weight
    rises with temperature, within rise_allowed ft (gain: the largest correction gain at the
    distances the switch lies at). Between knots the bend of the printed regime weight moves the
    step by the heavy lines' rise over the light ones' at their knee (knee_slope(t), ft per lb,
    the smaller of the two knots' around t) times the bend: the range widens by that much on
    that side, the part of the step the printed regime weight and lines force, but never
    beyond SET_SWITCH_LIMIT uncorrected."""
    def bend(t):
        return knee_slope(t) * regime_bend(chart, a, t) if knee_slope else 0.0

    def lo(t):
        return -SWITCH_DOWN / gain + min(bend(t), 0.0)

    def hi(t):
        up = bool(rising_regime(chart, a, [t])[0])
        return min((rise_allowed if up else SET_SWITCH_LIMIT) / gain + max(bend(t), 0.0),
                   SET_SWITCH_LIMIT)
    return lo, hi


def knot_target(lo, hi, knots, t: float, forced=None, place: float = 0.5) -> float:
    """The step a knot's two sets are fitted to: within the narrowest range (lo(t), hi(t)) on
    the bands either side of the knot, at `place` of its width (the middle by default), less
    what the regime weight's bend does to the step between the knots (forced(t), ft) so that it
    sits as evenly as it can about that place."""
    i = list(knots).index(t)
    a_, b_ = knots[max(i - 1, 0)], knots[min(i + 1, len(knots) - 1)]
    ts = [float(x) for x in np.linspace(a_, b_, 81)]
    lo_n, hi_n = max(lo(x) for x in ts), min(hi(x) for x in ts)
    fs = [forced(x) for x in ts] if forced else [0.0]
    mid = lo_n + place * (hi_n - lo_n) - 0.5 * (max(max(fs), 0.0) + min(min(fs), 0.0))
    return min(max(mid, lo_n + 0.5), hi_n - 0.5) if hi_n - lo_n > 1.0 else 0.5 * (lo_n + hi_n)


def line_limits(sea: WetChart, corrections: dict, knots: dict, regime: dict, model,
                floor: dict | None = None) -> tuple:
    """What the synthesized altitude lines are held to, from the printed sea-level line (sea,
    with its corrections) and each altitude line's corrections ({a: {term: Line}}); model(a, t,
    w, set) is the chart's surrogate. Returns ({a: (steepest light fall per lb, switch bounds
    lo(t), hi(t), the same widened by the bend of the printed regime weight, and what that bend
    forces, forced(t))}, the printed lines' light falls by case, the printed rise step).
    floor: {a: fall per lb} the light lines were fitted to before (a light line fitted to a
    smaller fall comes out shorter at the light weights); the fall is never less than that, and
    the report still holds every light line within the printed lines' fall in every case."""
    printed_falls = light_falls(sea, 0)
    rise = printed_rise_step(sea, 0)
    out = {}
    for a in ALTITUDES[1:]:
        tlo, thi = line_t_range(a)
        light, knee = [], []
        for t in np.linspace(tlo, thi, 15):
            e = eval_line(regime[a], float(t))
            knee.append(model(a, float(t), e, "light"))
            light += [model(a, float(t), float(w), "light") for w in np.linspace(W_MIN, e, 12)]
        gains = correction_gains(corrections[a],
                                 np.arange(min(light) - 300.0, max(light) + 300.0, 2.0))
        fall = max(light_fall_allowance(printed_falls, gains), (floor or {}).get(a, 0.0))
        g = max(correction_gains(corrections[a],
                                 np.arange(min(knee) - 300.0, max(knee) + 300.0, 2.0)).values())
        chart = WetChart({a: knots[a]}, regime, {}, {})
        ks = knee_slope_fn(knots[a], regime[a], lambda t, w, s, a=a: model(a, t, w, s))
        out[a] = ((fall,) + switch_bounds(chart, a, g, rise) + switch_bounds(chart, a, g, rise, ks)
                  + (lambda t, a=a, ks=ks, chart=chart: ks(t) * regime_bend(chart, a, t),))
    return out, printed_falls, rise


def printed_rise_step(chart: WetChart, a: int) -> float:
    """The largest step heavy - light (uncorrected) of a printed altitude line where its regime
    weight rises with temperature: the fall with rising temperature the printed line shows."""
    ts, st = switch_steps(chart, a, 0.05)
    up = rising_regime(chart, a, ts)
    return float(np.max(np.where(up, st, 0.0)))


def light_steepness(xs, ys) -> float:
    """The steepest fall per lb of a light surrogate toward the lightest weights (before its
    least value)."""
    ys = np.asarray(ys, float)
    i = int(np.argmin(ys))
    if i == 0:
        return 0.0
    return float(np.max((ys[:i] - ys[1:i + 1]) / np.diff(np.asarray(xs, float)[:i + 1])))


def flattened_light(xs, ys, ratio: float):
    """A light surrogate whose fall toward the lightest weights is `ratio` of what it was, its
    least value kept. One ratio for all the lines of an altitude line keeps them in order."""
    ys = np.array(ys, float)
    i = int(np.argmin(ys))
    if ratio < 1.0:
        ys[:i] = ys[i] + (ys[:i] - ys[i]) * ratio
    return ys


def light_ratio(samples, fall: float) -> float:
    """The one ratio the light surrogates of an altitude line are flattened by so that none
    falls faster than 0.9 of `fall` ft per lb (samples: (xs, ys) of each line)."""
    steep = max(light_steepness(xs, ys) for xs, ys in samples)
    return min(1.0, 0.9 * fall / steep) if steep > 0 else 1.0


def fit_light(fit, fit_bounded_, kinds, xs, ys, fall: float, lo: float, hi: float,
              ratio: float):
    """A synthesized light line that falls no faster than `fall` ft per lb anywhere on [lo, hi]:
    fitted (with the light line's own shape constraints) to its surrogate flattened by the
    altitude line's ratio (light_ratio), further while its pieces still fall too fast; failing
    that, where it has no free constant piece, with its slope bounded."""
    res = None
    for share in (1.0, 0.8, 0.6, 0.4):
        res = fit(flattened_light(xs, ys, ratio * share))
        if worst_slope_excess(res.line, None, lo, hi, (+1, -fall)) <= 0:
            return res
    if "K" not in kinds:
        return fit_bounded_(flattened_light(xs, ys, ratio))
    return res


def crosses(x, neighbours, w_lo: float, w_hi: float, margin: float = 5.0) -> bool:
    """Whether a fitted temperature line (with .t, .line, .read_lo, .read_hi) comes within
    margin ft of, or crosses, a neighbouring line of its set where both are read."""
    for n in neighbours:
        lo, hi = max(x.read_lo, n.read_lo, w_lo), min(x.read_hi, n.read_hi, w_hi)
        if lo >= hi:
            continue
        ws = np.linspace(lo, hi, 200)
        d = (vec_line(x.line, ws) - vec_line(n.line, ws)) * (1.0 if x.t > n.t else -1.0)
        if float(d.min()) < margin:
            return True
    return False


ORDER_CASES = [(ai, sl, wd) for ai in (0, 1) for sl in (-SLOPE_MAX, 0.0, SLOPE_MAX)
               for wd in (-TAILWIND_MAX, 0.0, HEADWIND_MAX)]


def leaves_altitude_order(x, s: str, a: int, lines: dict, knots: dict, regime: dict,
                          corrections: dict | None = None) -> bool:
    """Whether a fitted temperature line (.t, .line, .read_lo, .read_hi) of set s at altitude
    line a falls below the chart of the altitude line beneath, or rises above the one above, at
    its temperature where it is read (same set on both); with corrections ({altitude: {term:
    Line}}), also once each altitude line's corrections have acted, for anti-ice off and on,
    the steepest slopes and the strongest winds."""
    chart = WetChart(knots, regime, lines, {})
    ws = np.linspace(max(x.read_lo, W_MIN), min(x.read_hi, W_MAX), 120)
    own = vec_line(x.line, ws)
    cases = ORDER_CASES if corrections else [(0, 0.0, 0.0)]
    for a2, sign in ((a - 2000, 1.0), (a + 2000, -1.0)):
        if a2 not in knots:
            continue
        e2 = eval_line(regime[a2], x.t)
        m = (ws >= e2) == (s == "heavy")
        if not m.any():
            continue
        other = np.array([chart.uncorrected(a2, x.t, float(w), s) for w in ws[m]])
        for case in cases:
            mine = vec_correct(corrections[a], own[m], *case) if corrections else own[m]
            theirs = vec_correct(corrections[a2], other, *case) if corrections else other
            if float(np.min(sign * (mine - theirs))) < 0.0:
                return True
    return False


# --------------------------------------------------------------------------------------------
# Correction factors.

# A corrected distance must rise with the distance entering the term for the slopes and winds
# the takeoff screen admits: d + slope x F(d) rises while F's slope keeps on the right side of
# these bounds (with a little margin). Direction of F(d) - bound x d that the bound asks, and the
# bound, per term.
SLOPE_BOUND = {"Downhill": (-1, 0.35), "Uphill": (+1, -0.35), "Tailwind": (-1, 0.09),
               "Headwind": (+1, -0.019)}


def _slope(p: Piece, x: float) -> float:
    return sum(k * p.coeff(k) * x ** (k - 1) for k in range(1, p.degree + 1))


def slope_points(line: Line, lo: float, hi: float):
    pts = list(np.linspace(lo, hi, 4001))
    for b in line.breaks:
        if lo < b < hi:
            pts += [b, float(np.nextafter(b, -math.inf))]
    return pts


def worst_slope_excess(line: Line, term: str, lo: float, hi: float, bound=None) -> float:
    """How far the factor's slope goes past its bound (0 when it keeps within it)."""
    sd, c = bound or SLOPE_BOUND[term]
    worst = 0.0
    for x in slope_points(line, lo, hi):
        v = _slope(line.pieces[piece_index(line.breaks, x)], x)
        worst = max(worst, (v - c) * sd * -1.0)
    return worst


def fit_bounded(term, kinds, breaks, bands, xs, ys, pins, lo, hi, bound=None, **fit_kw):
    """Fits G(d) = F(d) - bound x d with the bound's direction, then returns F: the factor's
    slope then keeps within its bound. Printed constant pieces become fixed linear pieces of G
    and come back exactly; other fixed pieces are kept as given."""
    sd, c = bound or SLOPE_BOUND[term]
    g_bands = []
    for b in bands:
        if b.fixed is not None:
            p = b.fixed
            cs = [p.coeff(k) for k in range(max(p.degree, 1) + 1)]
            cs[1] -= c
            g_bands.append(Band(len(cs) - 1, Piece(len(cs) - 1, tuple(cs))))
        else:
            g_bands.append(b)
    g_ys = np.asarray(ys) - c * np.asarray(xs)
    g_pins = [(x, y - c * x) for x, y in pins]
    res = fit_line(breaks, g_bands, xs, g_ys, pins=g_pins, direction_spans=[(sd, lo, hi)],
                   **fit_kw)
    pieces = []
    for b, p in zip(bands, res.line.pieces):
        if b.fixed is not None:
            pieces.append(b.fixed)
        else:
            raw = list(p.c)
            raw[1] = round_sig(raw[1] + c)
            pieces.append(Piece(p.degree, tuple(raw)))
    line = Line(tuple(breaks), tuple(pieces))
    errs = [abs(eval_line(line, float(x)) - y) for x, y in zip(xs, ys)]
    gaps = [abs(eval_piece(line.pieces[j], b) - eval_piece(line.pieces[j + 1], b))
            for j, b in enumerate(breaks)]
    return type(res)(line, max(errs), float(np.sqrt(np.mean(np.square(errs)))),
                     max(gaps, default=0.0), res.slope_constraints)


def printed_factor_limits(given: dict, ranges: dict, constants: dict) -> dict:
    """The largest size of each factor kind the flight manual prints: the given member's factor
    over the distances its bands print (ranges: {term: (lo, hi)}, its breaks with a band either
    side), and the printed constant end pieces of the other members. {term: largest |F|}."""
    out = {}
    for term in FACTOR_TERMS:
        xs = np.linspace(*ranges[term], 2001)
        v = float(np.max(np.abs(vec_line(given[term], xs))))
        for (a, tm), c in constants.items():
            if tm == term:
                v = max(v, abs(c))
        out[term] = v
    return out
