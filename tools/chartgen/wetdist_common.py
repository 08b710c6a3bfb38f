"""What the flaps-10 and flaps-20 wet-runway takeoff distance generators share.

Both charts have the same mechanism: eight altitude lines 2000 ft apart, each with a regime
weight over OAT that chooses between a light-weight and a heavy-weight set of temperature lines,
a temperature lookup, and a correction member (anti-ice from 4000 ft, then slope, then wind)
acting on the running distance; the wet takeoff distance interpolates the corrected distances
of two altitude lines in pressure altitude. This module holds:

- the mirror of that mechanism (scalar, bit for bit as the C++: the distance chart of
  core.lookup; and vectorised over grids of OAT and weight for the scans);
- the fit of a correction factor whose slope is bounded so that the corrected distance keeps
  rising with the distance entering it;
- the repair of the set switch between temperature knots (pins on the line read on the wrong
  side of its own regime weight);
- the checks both generators write into their reports: signed set-switch steps, monotonicity
  of the corrected distance with weight, temperature and altitude on every slope and wind,
  the synthesized factors against the printed ones, and the wet distance's direction against
  the dry field length's of the same flap setting.

The fine scans run on pressure altitude by 250 ft, OAT by 0.5 deg C and weight by 100 lb over
the takeoff screen's domain.
"""

from __future__ import annotations

import math
from dataclasses import dataclass, field

import numpy as np

# cpp_set_lines, isa and neighbour_margins are read from here by the generators.
from .core.check import neighbour_margins  # noqa: F401
from .core.cpp import cpp_double, cpp_set_lines  # noqa: F401
from .core.domain import isa, t_max, t_min  # noqa: F401
from .core.fit import Band, fit_line, round_sig  # noqa: F401
from .core.printed import read_chart
from .core.lookup import (DistanceChart, Line, Piece, correct, eval_line,  # noqa: F401
                          eval_piece, interpolate_knots, piece_index)

# The wet distance charts' altitude lines (ft), the same for both flap settings, as printed.
ALTITUDES = [int(a) for a in read_chart("wetdist20").knots["Altitudes"]]
SETS = ("light", "heavy")
TERMS = ["AntiIce", "Downhill", "Uphill", "Tailwind", "Headwind"]
FACTOR_TERMS = ["Downhill", "Uphill", "Tailwind", "Headwind"]

W_MIN, W_MAX = 20000.0, 42200.0
SLOPE_MAX = 2.5                 # % either way
TAILWIND_MAX, HEADWIND_MAX = 10.0, 50.0   # kt the takeoff screen admits (headwind capped at 50)
SET_SWITCH_LIMIT = 29.0          # ft: the flight manual's sets agree to within 29 ft
FACTOR_STEEPNESS = 1.10          # a synthesized factor no more than 10 % beyond the printed ones


def line_t_range(a: int):
    """Temperatures at which altitude line a is read: over the pressure altitudes it serves."""
    lo, hi = max(a - 2000, 0), min(a + 2000, 14000)
    return t_min(hi), t_max(lo)


# --------------------------------------------------------------------------------------------
# The mechanism.


@dataclass
class WetChart(DistanceChart):
    """One wet distance chart as the C++ reads it (the distance chart of core.lookup, its
    altitude lines 2000 ft apart, each with a light and a heavy set)."""
    knots: dict        # altitude -> OAT knots of its lookup
    regime: dict       # altitude -> Line of the regime weight over OAT
    lines: dict        # (altitude, set) -> [Line], in knot order
    corrections: dict  # altitude -> {term: Line}

    @property
    def boundary(self) -> dict:
        return self.regime

    def terms(self, a: int) -> dict:
        return self.corrections[a]


def uncorrected(chart: WetChart, a: int, t: float, w: float, s: str | None = None) -> float:
    return chart.uncorrected(a, t, w, s)


def altitude_line(chart: WetChart, a: float, t: float, w: float, anti_ice: int = 0,
                  slope: float = 0.0, wind: float = 0.0, s: str | None = None) -> float:
    return chart.altitude_line(a, t, w, anti_ice, slope, wind, s)


def wet_tofl(chart: WetChart, pa: float, t: float, w: float, anti_ice: int = 0,
             slope: float = 0.0, wind: float = 0.0) -> float:
    return chart.distance(pa, t, w, anti_ice, slope, wind)


# Vectorised twins (same arithmetic order; used by the scans only).

def vec_line(line: Line, xs: np.ndarray) -> np.ndarray:
    xs = np.asarray(xs, float)
    idx = np.searchsorted(np.asarray(line.breaks, float), xs, side="right")
    out = np.empty_like(xs)
    for i, p in enumerate(line.pieces):
        m = idx == i
        if not m.any():
            continue
        x = xs[m]
        c = p.c
        if p.degree == 0:
            out[m] = c[0]
        elif p.degree == 1:
            out[m] = c[1] * x + c[0]
        elif p.degree == 2:
            out[m] = c[2] * (x * x) + c[1] * x + c[0]
        else:
            out[m] = c[3] * np.power(x, 3) + c[2] * (x * x) + c[1] * x + c[0]
    return out


def vec_correct(terms: dict, d: np.ndarray, anti_ice: int, slope: float, wind: float):
    return correct(terms, d, anti_ice, slope, wind, vec_line)


T_GRID = np.round(np.arange(-28.0, 54.0 + 1e-9, 0.5), 6)
W_GRID = np.arange(W_MIN, W_MAX + 1e-9, 100.0)
PA_GRID = np.arange(0.0, 14000.0 + 1e-9, 250.0)


def _knot_weights(knots, t: float):
    """(k, fraction) such that the lookup gives lines[k-1] + fraction x (lines[k] - lines[k-1])
    (k one-based upper line of the band interpolate_knots uses)."""
    n = len(knots)
    k = n
    for j in range(2, n):
        if t < knots[j - 1]:
            k = j
            break
    return k, (t - knots[k - 2]) / (knots[k - 1] - knots[k - 2])


@dataclass
class Grid:
    """Every altitude line on T_GRID x W_GRID: uncorrected distance and heavy-set mask."""
    chart: WetChart
    u: dict = field(default_factory=dict)      # altitude -> distances (t, w)
    heavy: dict = field(default_factory=dict)  # altitude -> bool (t, w)

    def __post_init__(self):
        for a in self.chart.knots:
            knots = self.chart.knots[a]
            vals = {s: np.array([vec_line(x, W_GRID) for x in self.chart.lines[(a, s)]])
                    for s in SETS}
            e = np.array([eval_line(self.chart.regime[a], float(t)) for t in T_GRID])
            hv = W_GRID[None, :] >= e[:, None]
            out = np.empty(hv.shape)
            for i, t in enumerate(T_GRID):
                k, f = _knot_weights(knots, float(t))
                for s, m in (("light", ~hv[i]), ("heavy", hv[i])):
                    v = vals[s]
                    out[i, m] = v[k - 2, m] + f * (v[k - 1, m] - v[k - 2, m])
            self.u[a] = out
            self.heavy[a] = hv

    def corrected(self, a: int, case) -> np.ndarray:
        ai, slope, wind = case
        return vec_correct(self.chart.corrections[a], self.u[a], ai, slope, wind)


def domain_mask(pa: float) -> np.ndarray:
    return (T_GRID >= t_min(pa) - 1e-9) & (T_GRID <= t_max(pa) + 1e-9)


CASES = [(ai, sl, wd) for ai in (0, 1) for sl in (-SLOPE_MAX, -1.0, 0.0, 1.0, SLOPE_MAX)
         for wd in (-TAILWIND_MAX, 0.0, 10.0, HEADWIND_MAX)]


@dataclass
class Fall:
    count: int = 0
    worst: float = 0.0
    where: tuple = ()

    def note(self, falls: np.ndarray, where_fn):
        n = int(falls.size and np.count_nonzero(falls > 0))
        if n:
            self.count += n
            i = int(np.argmax(falls))
            if falls.flat[i] > self.worst:
                self.worst = float(falls.flat[i])
                self.where = where_fn(np.unravel_index(i, falls.shape))


def scan_case(grid: Grid, case, tol: float = 1e-6):
    """Falls of the wet distance with weight, temperature and altitude on the fine grid, for
    one case (anti-ice, slope, wind), by cause: 'set switch' (an altitude line changes set
    between the two points), 'light set' (weight only: every line in its light set; the printed
    light lines fall with weight), 'smooth' (anything else). Returns {variable: {cause: Fall}}
    with the worst fall's place (PA, OAT, weight of the lower point)."""
    causes = ("smooth", "light set", "set switch")
    res = {v: {c: Fall() for c in causes} for v in ("weight", "temperature", "altitude")}
    corr = {a: grid.corrected(a, case) for a in ALTITUDES}
    zero = np.zeros_like(grid.u[0])
    light_all = np.zeros_like(grid.heavy[0])

    def at(pa):
        lo = int(math.floor(pa / 2000.0) * 2000)
        hi = lo + 2000
        f = (pa - lo) / 2000.0
        y = corr[lo] + f * ((corr[hi] if hi in corr else zero) - corr[lo])
        h_lo = grid.heavy[lo]
        h_hi = grid.heavy[hi] if hi in corr else light_all
        return y, h_lo, h_hi

    prev = None
    for pa in PA_GRID:
        y, h_lo, h_hi = at(float(pa))
        m = domain_mask(float(pa))
        ys, hl, hh = y[m], h_lo[m], h_hi[m]
        ts = T_GRID[m]
        # weight
        falls = ys[:, :-1] - ys[:, 1:] - tol
        switch = (hl[:, :-1] != hl[:, 1:]) | (hh[:, :-1] != hh[:, 1:])
        light = ~(hl[:, :-1] | hl[:, 1:] | hh[:, :-1] | hh[:, 1:])
        smooth = ~switch & ~light

        def w_where(ix, pa=pa, ts=ts):
            return (float(pa), float(ts[ix[0]]), float(W_GRID[ix[1]]))
        for cause, mask in (("set switch", switch), ("light set", light & ~switch),
                            ("smooth", smooth)):
            res["weight"][cause].note(np.where(mask, falls, 0.0), w_where)
        # temperature
        falls = ys[:-1, :] - ys[1:, :] - tol
        switch = (hl[:-1, :] != hl[1:, :]) | (hh[:-1, :] != hh[1:, :])
        res["temperature"]["set switch"].note(np.where(switch, falls, 0.0), w_where)
        res["temperature"]["smooth"].note(np.where(~switch, falls, 0.0), w_where)
        # altitude
        if prev is not None:
            ppa, py, phl, phh, pm = prev
            both = m & pm
            falls = py[both] - y[both] - tol
            switch = (phl[both] != h_lo[both]) | (phh[both] != h_hi[both])
            tsb = T_GRID[both]

            def a_where(ix, pa=ppa, ts=tsb):
                return (float(pa), float(ts[ix[0]]), float(W_GRID[ix[1]]))
            res["altitude"]["set switch"].note(np.where(switch, falls, 0.0), a_where)
            res["altitude"]["smooth"].note(np.where(~switch, falls, 0.0), a_where)
        prev = (float(pa), y, h_lo, h_hi, m)
    return res


def scan_all(grid: Grid, cases=CASES):
    return {case: scan_case(grid, case) for case in cases}


def scan_lines(results: dict) -> list:
    """Report lines of scan_all: per case, the falls by variable and cause."""
    out = []
    for (ai, sl, wd), res in results.items():
        cells = []
        for var, causes in res.items():
            parts = [f"{c} {f.count} ({f.worst:.2f})" for c, f in causes.items() if f.count]
            cells.append(f"{var}: " + (", ".join(parts) if parts else "none"))
        out.append(f"  anti-ice {ai} slope {sl:4.1f} wind {wd:5.1f}:  " + "; ".join(cells))
    return out


ALTITUDE_RISE_MIN = 5.0  # ft from one altitude line to the next, corrected: the least allowed


def altitude_rises(grid: Grid, cases=CASES) -> dict:
    """The wet distance at pressure altitude interpolates two altitude lines at the same OAT and
    weight, so it rises with altitude exactly where the upper line's corrected distance lies
    above the lower one's. Per altitude line a: the least of (line a + 2000) - (line a),
    corrected, over the temperatures read between them, every weight and case, as (least, case,
    OAT, weight)."""
    out = {}
    for a in ALTITUDES[:-1]:
        m = (T_GRID >= t_min(a + 2000) - 1e-9) & (T_GRID <= t_max(a) + 1e-9)
        best = None
        for case in cases:
            d = (grid.corrected(a + 2000, case) - grid.corrected(a, case))[m]
            i, j = np.unravel_index(int(np.argmin(d)), d.shape)
            if best is None or d[i, j] < best[0]:
                best = (float(d[i, j]), case, float(T_GRID[m][i]), float(W_GRID[j]))
        out[a] = best
    return out


def worst_fall(results: dict, var: str, cause: str) -> Fall:
    best = Fall()
    for res in results.values():
        f = res[var][cause]
        best.count += f.count
        if f.worst > best.worst:
            best.worst, best.where = f.worst, f.where
    return best


def domain_grid(pa_step=500.0, t_step=2.0, w_step=400.0):
    """(PA, OATs, weights) over the takeoff screen's domain, the temperature limit included."""
    for pa in np.arange(0.0, 14000.0 + 1e-9, pa_step):
        ts = list(np.arange(t_min(pa), t_max(pa), t_step)) + [t_max(pa)]
        yield float(pa), [float(t) for t in ts], [float(w) for w in np.arange(W_MIN, W_MAX + 1e-9, w_step)]


# --------------------------------------------------------------------------------------------
# The set switch between knots.


def switch_step(chart: WetChart, a: int, t: float) -> float:
    """Heavy minus light at the regime weight, through the lookup (no corrections)."""
    e = eval_line(chart.regime[a], t)
    return uncorrected(chart, a, t, e, "heavy") - uncorrected(chart, a, t, e, "light")


def switch_steps(chart: WetChart, a: int, step: float = 0.05):
    tlo, thi = line_t_range(a)
    ts = np.arange(tlo, thi + 1e-9, step)
    return ts, np.array([switch_step(chart, a, float(t)) for t in ts])


def switch_summary(chart: WetChart):
    """Per altitude line: (largest |step| at the knots read, (highest, at), (lowest, at))."""
    out = {}
    for a in ALTITUDES:
        tlo, thi = line_t_range(a)
        knots = [float(t) for t in chart.knots[a] if tlo <= t <= thi]
        k = max((switch_step(chart, a, t) for t in knots), key=abs)
        ts, st = switch_steps(chart, a)
        i, j = int(np.argmax(st)), int(np.argmin(st))
        out[a] = (k, (float(st[i]), float(ts[i])), (float(st[j]), float(ts[j])))
    return out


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


def bend_lines(chart: WetChart, a: int, band: tuple, ks: float, printed: tuple = (),
               cases=CASES) -> tuple:
    """The step heavy - light at the regime weight where the printed regime weight bends most
    between the two knots of band (t0, t1), split exactly: with f the lookup's fraction, e0, e1
    the knots' regime weights and s0, s1 each knot's heavy line's rise over its light line's per
    lb between its knee and the weight read (secants),
        step = (1 - f) g0 + f g1 + f (e - e1) s1 - (1 - f)(e0 - e) s0,
    g0, g1 the knots' own steps. ks: the chart's knee slope (ft per lb) the bend is said to
    force with; printed: (name, slope) of a heavy line printed at that altitude, whose slope
    from its knee the report sets beside it. Returns (report lines, figures)."""
    t0, t1 = band
    knots = list(chart.knots[a])
    k0, k1 = knots.index(t0), knots.index(t1)
    ts = np.arange(t0 + 0.01, t1 - 0.005, 0.01)
    t = float(ts[int(np.argmax([abs(regime_bend(chart, a, float(x))) for x in ts]))])
    e = eval_line(chart.regime[a], t)
    e0, e1 = eval_line(chart.regime[a], float(t0)), eval_line(chart.regime[a], float(t1))
    f = (t - t0) / (t1 - t0)

    def secant(k, ek):
        h, lt = chart.lines[(a, "heavy")][k], chart.lines[(a, "light")][k]
        return ((eval_line(h, e) - eval_line(h, ek)) - (eval_line(lt, e) - eval_line(lt, ek))) \
            / (e - ek)
    s0, s1 = secant(k0, e0), secant(k1, e1)
    g0, g1 = switch_step(chart, a, float(t0)), switch_step(chart, a, float(t1))
    knots_part = (1.0 - f) * g0 + f * g1
    bend_part = f * (e - e1) * s1 - (1.0 - f) * (e0 - e) * s0
    step = switch_step(chart, a, t)
    assert abs(knots_part + bend_part - step) < 1e-6, (a, t, knots_part, bend_part, step)
    bend = regime_bend(chart, a, t)
    forced = ks * bend
    dl, dh = uncorrected(chart, a, t, e, "light"), uncorrected(chart, a, t, e, "heavy")
    corr, case = max((float(vec_correct(chart.corrections[a], np.array([dh]), *c)[0]
                            - vec_correct(chart.corrections[a], np.array([dl]), *c)[0]), c)
                     for c in cases)
    gain = corr / step
    text = (f"At {a} ft between the {t0:g} and {t1:g} C knots the printed regime weight runs "
            f"{bend:.1f} lb above the straight line between them at {t:.2f} C: the lookup reads "
            f"the {t0:g} C lines {e0 - e:.0f} lb below their knee and the {t1:g} C lines "
            f"{e - e1:.0f} lb above it. The step there is exactly the knots' steps interpolated "
            f"({knots_part:+.2f} ft) plus f (e - e1) s1 - (1 - f)(e0 - e) s0 = {bend_part:+.2f} "
            "ft, s the heavy line's rise over the light line's per lb between the knee and the "
            f"weight read ({t0:g} C {s0:.4f}, {t1:g} C {s1:.4f}): {step:+.2f} ft uncorrected. "
            f"The bend times the chart's knee slope ({ks:.4f} ft per lb, the model's lesser of "
            f"the two knots') forces {forced:+.2f} ft of it; once corrected (gain {gain:.2f} "
            f"with {case}) the step is {corr:.2f} ft.")
    if printed:
        name, slope = printed
        text += (f" The printed {name} heavy line rises {slope:.4f} ft per lb from its knee "
                 "(warmer lines rise faster, as the printed sea-level ones do): that slope alone "
                 f"makes the bend force {slope * bend:+.2f} ft, which even with the knots "
                 f"{SWITCH_DOWN:g} ft down once corrected leaves about "
                 f"{gain * slope * bend - SWITCH_DOWN:.1f} ft once corrected, whatever the "
                 "synthesized lines.")
    out, line = [], "  "
    for word in text.split():
        if len(line) + len(word) > 98:
            out.append(line.rstrip())
            line = "  "
        line += word + " "
    out.append(line.rstrip())
    return out, {"t": t, "bend": bend, "knots": knots_part, "bend_part": bend_part,
                 "step": step, "forced": forced, "corrected": corr, "s": (s0, s1)}


def corrected_switch(chart: WetChart, a: int, cases=CASES, step: float = 0.05) -> dict:
    """The step heavy - light at the regime weight after the corrections, every `step` deg C
    over the temperatures altitude line a is read at, for every case: {'lo', 'hi', 'rise'} as
    (value, OAT, case), 'rise' the highest where the regime weight rises with temperature
    (None where it nowhere does)."""
    ts, _ = switch_steps(chart, a, step)
    e = np.array([eval_line(chart.regime[a], float(t)) for t in ts])
    dl = np.array([uncorrected(chart, a, float(t), float(w), "light") for t, w in zip(ts, e)])
    dh = np.array([uncorrected(chart, a, float(t), float(w), "heavy") for t, w in zip(ts, e)])
    up = rising_regime(chart, a, ts)
    out = {"lo": None, "hi": None, "rise": None}
    for case in [LEVEL] + [c for c in cases if c != LEVEL]:
        st = (vec_correct(chart.corrections[a], dh, *case)
              - vec_correct(chart.corrections[a], dl, *case))
        i, j = int(np.argmin(st)), int(np.argmax(st))
        if out["lo"] is None or st[i] < out["lo"][0]:
            out["lo"] = (float(st[i]), float(ts[i]), case)
        if out["hi"] is None or st[j] > out["hi"][0]:
            out["hi"] = (float(st[j]), float(ts[j]), case)
        if up.any():
            k = int(np.argmax(np.where(up, st, -np.inf)))
            if out["rise"] is None or st[k] > out["rise"][0]:
                out["rise"] = (float(st[k]), float(ts[k]), case)
    return out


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
        other = np.array([uncorrected(chart, a2, x.t, float(w), s) for w in ws[m]])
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


def steepest(line: Line, lo: float, hi: float) -> tuple:
    """Largest and smallest slope of a factor over [lo, hi]."""
    vs = [_slope(line.pieces[piece_index(line.breaks, x)], x) for x in slope_points(line, lo, hi)]
    return max(vs), min(vs)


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


def read_distances(grid: Grid, a: int):
    """Running distances entering each term of altitude line a over the domain it serves:
    {term: (lowest, highest)} (anti-ice on or off; slopes and winds at the screen's limits)."""
    tlo, thi = line_t_range(a)
    m = (T_GRID >= tlo - 1e-9) & (T_GRID <= thi + 1e-9)
    terms = grid.chart.corrections[a]
    d0 = grid.u[a][m].ravel()
    ds = [d0] + ([vec_line(terms["AntiIce"], d0)] if "AntiIce" in terms else [])
    before_slope = np.concatenate(ds)
    after = [before_slope]
    after.append(vec_correct({"Downhill": terms["Downhill"]}, before_slope, 0, -SLOPE_MAX, 0.0))
    after.append(vec_correct({"Uphill": terms["Uphill"]}, before_slope, 0, SLOPE_MAX, 0.0))
    before_wind = np.concatenate(after)
    out = {}
    for term in terms:
        src = {"AntiIce": d0, "Downhill": before_slope, "Uphill": before_slope}.get(term,
                                                                                   before_wind)
        out[term] = (float(src.min()), float(src.max()))
    return out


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


def factor_steepness(grid: Grid, limits: dict, given_alts=(4000,)):
    """Per synthesized member and factor: the largest |F| over the distances it is read at,
    against FACTOR_STEEPNESS x the printed limit. {(a, term): (largest, at d, allowed)}."""
    out = {}
    for a in ALTITUDES:
        if a in given_alts:
            continue
        rd = read_distances(grid, a)
        for term in FACTOR_TERMS:
            lo, hi = rd[term]
            xs = np.linspace(lo, hi, 4001)
            v = np.abs(vec_line(grid.chart.corrections[a][term], xs))
            i = int(np.argmax(v))
            out[(a, term)] = (float(v[i]), float(xs[i]), FACTOR_STEEPNESS * limits[term])
    return out


def corrections_rise(chart: WetChart, grid: Grid):
    """Corrected distance against the distance entering the corrections, per member, over the
    distances its altitude line gives (every 5 ft; anti-ice off and on, slope -2.5, 0, 2.5 %,
    wind -10, 0, 50 kt): (falls, deepest)."""
    out = {}
    for a in ALTITUDES:
        lo, hi = read_distances(grid, a)["AntiIce" if "AntiIce" in chart.corrections[a]
                                         else "Downhill"]
        ds = np.arange(lo - 500.0, hi + 500.0, 5.0)
        n, worst = 0, 0.0
        for ai in (0, 1):
            for slope in (-SLOPE_MAX, 0.0, SLOPE_MAX):
                for wind in (-TAILWIND_MAX, 0.0, HEADWIND_MAX):
                    ys = vec_correct(chart.corrections[a], ds, ai, slope, wind)
                    falls = -np.diff(ys)
                    n += int(np.sum(falls > 1e-9))
                    worst = max(worst, float(falls.max()))
        out[a] = (n, max(worst, 0.0))
    return out


# --------------------------------------------------------------------------------------------
# Against the dry field length of the same flap setting.


def against_dry(grid: Grid, dry_tofl, cases, sample: int = 300, tol: float = 1e-6):
    """Where the wet distance falls as weight, temperature or altitude rise (fine grid, per
    case), how the dry field length moves between the same two points (dry_tofl(pa, t, w,
    anti_ice, slope, wind) through the dry chart's mechanism). The worst `sample` falls of each
    case and variable are looked at. Returns {variable: [falls looked at, dry rising there,
    worst wet fall where the dry one rises, where]}."""
    out = {v: [0, 0, 0.0, ()] for v in ("weight", "temperature", "altitude")}
    for case in cases:
        corr = {a: grid.corrected(a, case) for a in ALTITUDES}
        pts = {v: [] for v in out}
        for pa in PA_GRID:
            pa = float(pa)
            lo = int(math.floor(pa / 2000.0) * 2000)
            hi = lo + 2000
            f = (pa - lo) / 2000.0
            y = corr[lo] + f * ((corr[hi] if hi in corr else 0.0) - corr[lo])
            m = domain_mask(pa)
            ts = T_GRID[m]
            ys = y[m]
            fw = ys[:, :-1] - ys[:, 1:]
            for i, j in zip(*np.nonzero(fw > tol)):
                pts["weight"].append((fw[i, j], (pa, ts[i], W_GRID[j]), (pa, ts[i], W_GRID[j + 1])))
            ft = ys[:-1, :] - ys[1:, :]
            for i, j in zip(*np.nonzero(ft > tol)):
                pts["temperature"].append((ft[i, j], (pa, ts[i], W_GRID[j]),
                                           (pa, ts[i + 1], W_GRID[j])))
            if pa + 250.0 <= 14000.0:
                pb = pa + 250.0
                lo2 = int(math.floor(pb / 2000.0) * 2000)
                hi2 = lo2 + 2000
                f2 = (pb - lo2) / 2000.0
                y2 = corr[lo2] + f2 * ((corr[hi2] if hi2 in corr else 0.0) - corr[lo2])
                both = m & domain_mask(pb)
                fa = y[both] - y2[both]
                tb = T_GRID[both]
                for i, j in zip(*np.nonzero(fa > tol)):
                    pts["altitude"].append((fa[i, j], (pa, tb[i], W_GRID[j]),
                                            (pb, tb[i], W_GRID[j])))
        for var, ps in pts.items():
            ps.sort(key=lambda p: -p[0])
            for fall, p, q in ps[:sample]:
                rec = out[var]
                rec[0] += 1
                dp = dry_tofl(float(p[0]), float(p[1]), float(p[2]), *case)
                dq = dry_tofl(float(q[0]), float(q[1]), float(q[2]), *case)
                if dq > dp + tol:
                    rec[1] += 1
                    if fall > rec[2]:
                        rec[2], rec[3] = float(fall), (case, tuple(float(v) for v in p))
    return out


# --------------------------------------------------------------------------------------------
# The report both generators write.


def printed_light_fall(lines) -> float:
    """The steepest fall per 100 lb of the printed light lines (ft), over the screen's weights."""
    ws = W_GRID
    return max(float(np.max(vec_line(x, ws[:-1]) - vec_line(x, ws[1:]))) for x in lines)


def relation_report(chart: WetChart, flaps: int, dry_tofl, limits: dict, light_fall: float,
                    switch_lo: float, given_alts=(4000,)):
    """The checks across the chart and against the dry field length, as report lines.
    Returns (lines, summary) with summary the figures the generator asserts on."""
    grid = Grid(chart)
    out, summary = [], {}
    out.append(f"Set switch, heavy - light at the regime weight through the lookup (ft, signed; "
               f"allowed {switch_lo:g} to")
    out.append(f"{SET_SWITCH_LIMIT:g}), at the knots read and highest and lowest over the line's "
               "temperatures every 0.05 C:")
    sw = switch_summary(chart)
    for a, (k, (hi, thi), (lo, tlo)) in sw.items():
        out.append(f"  {a:5d} ft  knots {k:7.2f}  highest {hi:7.2f} (at {thi:6.2f} C)"
                   f"  lowest {lo:7.2f} (at {tlo:6.2f} C)")
    summary["switch"] = (min(v[2][0] for v in sw.values()), max(v[1][0] for v in sw.values()))
    out.append("")
    out.append("Corrected distance against the distance entering the corrections, per member (anti-ice")
    out.append("off and on, slope -2.5, 0, 2.5 %, wind -10, 0, 50 kt; every 5 ft over the distances the")
    out.append("altitude line gives, 500 ft either side): falls and deepest (ft). The synthesized")
    out.append("factors' slopes are bounded so that none may fall; the printed 4000-ft downhill factor")
    out.append("climbs faster than 0.4 ft per ft in places, which a 2.5 % downhill slope turns into a fall:")
    rise = corrections_rise(chart, grid)
    for a, (n, worst) in rise.items():
        out.append(f"  {a:5d} ft  {n} ({worst:.2e})")
    summary["rise"] = {a: v for a, v in rise.items() if a not in given_alts}
    out.append("")
    out.append("Synthesized slope and wind factors: largest size over the distances each is read at,")
    out.append(f"against {FACTOR_STEEPNESS:g} x the largest the flight manual prints of its kind (the "
               "printed member within its")
    out.append("distances and the printed constant end pieces: " +
               ", ".join(f"{t} {v:.1f}" for t, v in limits.items()) + "):")
    steep = factor_steepness(grid, limits, given_alts)
    for a in ALTITUDES:
        cells = [f"{t} {v:7.1f} at {d:6.0f}" + (" OVER" if v > lim else "")
                 for (aa, t), (v, d, lim) in steep.items() if aa == a]
        if cells:
            out.append(f"  {a:5d} ft  " + "  ".join(cells))
    summary["steep"] = max(v / lim for v, d, lim in steep.values())
    out.append("")
    out.append("The wet distance at pressure altitude through the mechanism on the fine grid (PA by")
    out.append("250 ft, OAT by 0.5 C, weight by 100 lb) for every case (anti-ice, slope %, wind kt):")
    out.append("falls as weight, temperature and altitude rise, count and deepest (ft), by cause. The")
    out.append("light sets fall with weight as the printed light lines do (at most "
               f"{light_fall:.2f} ft per 100 lb")
    out.append("printed, times what the corrections make of it); nothing else may fall but where the")
    out.append("printed 4000-ft downhill factor turns the distance:")
    scans = scan_all(grid)
    out += scan_lines(scans)
    summary["scans"] = scans
    out.append("Worst of each over all cases: " + "; ".join(
        f"{v} {c} {worst_fall(scans, v, c).worst:.2f} at {worst_fall(scans, v, c).where}"
        for v in ("weight", "temperature", "altitude") for c in ("smooth", "set switch")))
    out.append("")
    out.append("Altitude: the corrected distance of each altitude line against the one below, the least")
    out.append("rise over the temperatures read between them, every weight by 100 lb and every case (the")
    out.append("wet distance at pressure altitude interpolates the two, so it rises with altitude where")
    out.append(f"this is positive; at least {ALTITUDE_RISE_MIN:g} ft allowed):")
    rises = altitude_rises(grid)
    for a, (v, case, t, w) in rises.items():
        out.append(f"  {a:5d} -> {a + 2000:5d} ft  {v:8.2f} ft at {t:5.1f} C, {w:7.0f} lb, {case}")
    summary["altitude"] = rises
    out.append("")
    out.append(f"Against the dry flaps-{flaps} field length (its generator's mirror of the chart, the same")
    out.append("corrections applied): where the wet distance falls as a variable rises (the worst 300")
    out.append("falls of each case and variable on the fine grid, cases anti-ice 0/1, slope -2.5/0/2.5,")
    out.append("wind -10/0/50), how many points the dry distance rises at instead:")
    dcases = [(ai, sl, wd) for ai in (0, 1) for sl in (-SLOPE_MAX, 0.0, SLOPE_MAX)
              for wd in (-TAILWIND_MAX, 0.0, HEADWIND_MAX)]
    ad = against_dry(grid, dry_tofl, dcases)
    for var, (n, up, worst, where) in ad.items():
        out.append(f"  {var:12s} looked at {n}, dry rising at {up}, worst wet fall there {worst:.2f}"
                   + (f" ({where})" if where else ""))
    summary["dry"] = ad
    return out, summary


def limits_report(chart: WetChart, printed_falls: dict, rise: float, limits: dict,
                  exempt=()):
    """The synthesized altitude lines against the printed sea-level line: light-set falls with
    weight, level and corrected, against the printed light lines' in the same case; the set
    switch after the corrections, with what the printed regime weight's bend forces between
    knots. limits: {a: (fall per lb, lo, hi, lo widened, hi widened, forced(t))}; exempt: the
    altitude lines whose light falls come from a light line printed there. Returns (lines,
    summary)."""
    out, summary = [], {"light": 0.0, "switch": [], "levels": []}
    out.append("Light sets against the printed sea-level light lines (which fall by at most "
               f"{printed_falls[LEVEL]:.2f} ft per 100 lb")
    out.append(f"level and {max(printed_falls.values()):.2f} corrected where read): steepest fall "
               "per 100 lb, level and the worst over every")
    out.append("case as a share of the printed lines' fall in the same case, and the fall the "
               "synthesized lines are fitted to:")
    for a in ALTITUDES:
        if a not in limits:
            continue
        lf = light_falls(chart, a)
        ratio, case = max((lf[c] / printed_falls[c], c) for c in lf)
        note = " (a light line printed here)" if a in exempt else ""
        out.append(f"  {a:5d} ft  level {lf[LEVEL]:5.2f}  worst share {ratio:5.3f} at {case}"
                   f"  fitted to {100.0 * limits[a][0]:5.2f}{note}")
        if a not in exempt:
            summary["light"] = max(summary["light"], ratio)
    out.append("")
    out.append("Set switch after the corrections, heavy - light at the regime weight every 0.05 C, "
               "every case: lowest,")
    out.append("highest, and highest where the regime weight rises with temperature (a step there "
               "is a fall with rising")
    out.append(f"temperature; the printed sea-level line steps up to {rise:.2f} ft there). Allowed "
               f"{-SWITCH_DOWN:g} to {SET_SWITCH_LIMIT:g} ft, and the")
    out.append("printed figure where the regime weight rises, beyond which only what the printed "
               "regime weight's bend")
    out.append("forces between knots (its distance off the straight line between the knots times "
               "the heavy lines'")
    out.append("rise over the light ones at their knee, times the corrections' gain) may take the "
               "step:")
    for a in ALTITUDES:
        cs = corrected_switch(chart, a)
        cells = [f"lowest {cs['lo'][0]:6.2f} ({cs['lo'][1]:6.2f} C)",
                 f"highest {cs['hi'][0]:6.2f} ({cs['hi'][1]:6.2f} C)"]
        if cs["rise"]:
            cells.append(f"rising {cs['rise'][0]:6.2f} ({cs['rise'][1]:6.2f} C)")
        line = f"  {a:5d} ft  " + "  ".join(cells)
        if a in limits:
            _, lo, hi, lo_w, hi_w, forced = limits[a]
            ts, st = switch_steps(chart, a, 0.05)
            f = np.array([forced(float(t)) for t in ts])
            i = int(np.argmax(np.abs(f)))
            line += f"  bend forces {f[i]:+6.2f} ft level at {ts[i]:6.2f} C"
            excess = np.maximum(st - np.array([hi_w(float(t)) for t in ts]),
                                np.array([lo_w(float(t)) for t in ts]) - st)
            j = int(np.argmax(excess))
            if excess[j] > 1e-6:
                line += (f"; the lines' pieces leave it by {excess[j]:.2f} ft level at "
                         f"{ts[j]:.2f} C (within {SET_SWITCH_LIMIT:g} ft uncorrected)")
            summary["levels"].append((a, float(excess[j])))
            summary["switch"].append((a, cs))
            notes = []
            for key, limit, name in (("hi", SET_SWITCH_LIMIT, f"above {SET_SWITCH_LIMIT:g} ft"),
                                     ("rise", rise, f"above {rise:.2f} ft where it rises"),
                                     ("lo", -SWITCH_DOWN, f"below {-SWITCH_DOWN:g} ft")):
                v = cs[key]
                if v and (v[0] - limit) * (-1.0 if key == "lo" else 1.0) > 1e-9:
                    notes.append(f"{name} at {v[1]:.2f} C ({v[0]:.2f} ft, {v[2]}), where the "
                                 f"bend forces {forced(v[1]):+.2f} ft uncorrected")
            out.append(line)
            out += [f"           {n}" for n in notes]
            continue
        else:
            line += "  (printed lines)"
        out.append(line)
        if a not in limits and cs["rise"]:
            # The printed lines step up by `rise` where their regime weight rises (a fall with
            # rising temperature of their own); the synthesized corrections may add no more
            # than that again, on the steepest slopes and the strongest winds the screen admits.
            v, t, case = cs["rise"]
            out.append(f"           where the regime weight rises: the printed lines force "
                       f"{rise:.2f} ft of the {v:.2f} ft ({case}, {t:.2f} C); the corrections "
                       f"add {v - rise:.2f} ft, within the printed line's own {rise:.2f} ft")
            summary["printed_rise"] = (v, rise, t, case)
    return out, summary


# --------------------------------------------------------------------------------------------
# The tables header both generators write.




def cpp_join_checks(rows) -> list:
    """The JoinCheck table: every line with the largest gap allowed where its pieces meet
    (rows of (name, tolerance))."""
    body = ",\n    ".join(f'JoinCheck{{"{n}", &{n}, {cpp_double(tol)}}}' for n, tol in rows)
    return ["struct JoinCheck {\n  const char* name;\n  const PiecewiseLine* line;\n"
            "  double tolerance;\n};",
            f"constexpr std::array<JoinCheck, {len(rows)}> kJoinChecks{{{{\n    {body}}}}};\n"]
