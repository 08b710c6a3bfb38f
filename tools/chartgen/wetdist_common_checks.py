"""The checks the flaps-10 and flaps-20 wet distance generators write into their reports,
through the mirrored mechanism (wetdist_common_mirror.py): signed set-switch steps,
monotonicity of the corrected distance with weight, temperature and altitude on every slope and
wind, the synthesized factors against the printed ones, and the wet distance's direction against
the dry field length's of the same flap setting.

The fine scans run on pressure altitude by 250 ft, OAT by 0.5 deg C and weight by 100 lb over
the takeoff screen's domain.
"""

from __future__ import annotations

import math
from dataclasses import dataclass

import numpy as np

from .core.domain import t_max, t_min
from .core.lookup import eval_line
from .wetdist_common_fit import LEVEL, rising_regime, switch_step, switch_steps
from .wetdist_common_mirror import (ALTITUDES, CASES, FACTOR_STEEPNESS, FACTOR_TERMS, HEADWIND_MAX,
                                    PA_GRID, SLOPE_MAX, T_GRID, TAILWIND_MAX, W_GRID, Grid,
                                    WetChart, domain_mask, line_t_range, vec_correct, vec_line)


# --------------------------------------------------------------------------------------------
# The falls of the wet distance on the fine grid.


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


# --------------------------------------------------------------------------------------------
# The step between the sets at the regime weight, through the lookup and corrected.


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


def corrected_switch(chart: WetChart, a: int, cases=CASES, step: float = 0.05) -> dict:
    """The step heavy - light at the regime weight after the corrections, every `step` deg C
    over the temperatures altitude line a is read at, for every case: {'lo', 'hi', 'rise'} as
    (value, OAT, case), 'rise' the highest where the regime weight rises with temperature
    (None where it nowhere does)."""
    ts, _ = switch_steps(chart, a, step)
    e = np.array([eval_line(chart.regime[a], float(t)) for t in ts])
    dl = np.array([chart.uncorrected(a, float(t), float(w), "light") for t, w in zip(ts, e)])
    dh = np.array([chart.uncorrected(a, float(t), float(w), "heavy") for t, w in zip(ts, e)])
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


# --------------------------------------------------------------------------------------------
# The corrections against the distances entering them.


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


def expect_corrections_hold(problems, summary: dict, switch_lo: float, switch_tolerance: float):
    """Notes in `problems` each way the corrected wet distances of a corrections report's
    `summary` fail: a set switch outside switch_lo to switch_tolerance ft, a synthesized factor
    that makes the corrected distance fall or goes beyond what the printed ones allow, an
    altitude line's corrected distance not above the one below (on any slope or wind)."""
    lo, hi = summary["switch"]
    problems.expect(switch_lo - 1e-9 <= lo and hi <= switch_tolerance + 1e-9,
                    f"a set switch outside {switch_lo:g} to {switch_tolerance:g} ft", (lo, hi))
    problems.expect(all(n == 0 for n, _ in summary["rise"].values()),
                    "a synthesized factor makes the corrected distance fall", summary["rise"])
    problems.expect(all(v[0] >= ALTITUDE_RISE_MIN for v in summary["altitude"].values()),
                    "an altitude line's corrected distance not above the one below",
                    summary["altitude"])
    problems.expect(all(f.count == 0 for res in summary["scans"].values()
                        for f in res["altitude"].values()), "the wet distance falls with altitude")
    problems.expect(not summary["over"], "a synthesized factor beyond what the printed ones allow",
                    summary["over"])
