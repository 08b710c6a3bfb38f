"""Thrust setting charts, the checks of the report, run through the mirrored mechanism (the
model: thrust_model.py, the fit: thrust_fit.py).

Checks (written to the report beside the tables): the stated values through the mirrored
procedures; per line the tenths rule, joins, split, distance to the surrogate and extrema where
the envelope reads it; over the envelope the range, the rise to the knee and fall beyond, the
rise with altitude below the knee, one corner along temperature at every foot of pressure
altitude (no valley deeper than 0.032 % N1, and no shown figure dipping and coming back), APR
against takeoff (never lower than the given sea-level lines dip), maximum continuous against
takeoff (each line at least 0.2 % N1 below), and no reading lower than the lines built before
the lifted tenths went in.
"""

from __future__ import annotations

import math

import numpy as np

from .core.check import worked_problems
from .core.lookup import eval_line, eval_piece, knot_widths
from .thrust_fit import LIFTED
from .thrust_model import (WORKED, ChartSet, Surrogate, chart_value, domain, line_read_range,
                           line_value, pa_range, printed_chart)


def printed_tolerance(text: str) -> float:
    """Half a unit of the last printed digit, but at least 1e-9 (the coefficients' own
    15 digits)."""
    decimals = len(text.split(".")[1]) if "." in text else 0
    return max(0.5 * 10.0 ** -decimals, 1e-9) if decimals < 9 else 1e-9


def _closed_bands(s: ChartSet, alt: int):
    """(chain index, lo, hi, piece index ascending, least-squares) of every closed band."""
    out = []
    for ci, (breaks, degrees) in enumerate(s.structure[alt]):
        asc = sorted(breaks)
        for j in range(len(asc) + 1):
            lo = asc[j - 1] if j > 0 else None
            hi = asc[j] if j < len(asc) else None
            if s.split is not None:
                if ci == 0 and lo is None:
                    lo = s.split
                if ci == 1 and hi is None:
                    hi = s.split
            if lo is None or hi is None:
                continue
            out.append((ci, lo, hi, j, (alt, lo, hi) in s.lsq))
    return out


class Report:
    def __init__(self):
        self.lines = []
        self.failures = []

    def add(self, text):
        self.lines.append(text)

    def fail(self, text):
        self.failures.append(text)
        self.lines.append("FAIL " + text)


def check(sets: dict, sur: Surrogate, notes: list, before: dict | None = None) -> Report:
    rep = Report()
    rep.add("Thrust setting charts: generator check report")
    rep.add("")
    rep.add("Stated values (mirror of the chart procedures):")
    failed = []
    for row in WORKED:
        key, pa, t, ai, text = row
        got = chart_value(sets[key], pa, t)
        line = f"  {key:16s} PA {pa:6} T {t:4}  {got:.10f}  stated {text}"
        if abs(got - float(text)) > printed_tolerance(text):
            rep.fail(line)
            failed.append((row, f"{got:.10f} ({key}, {pa} ft, {t} deg C)"))
        else:
            rep.add(line)
    for problem in worked_problems(failed):
        rep.add(problem)
    rep.add("")
    rep.add("Per line: worst distance of a closed band's piece from a multiple of 0.1 % N1 at its"
            " even temperatures (long quartics apart), worst join gap, worst distance from the"
            " surrogate where the line is read, extrema where it is read:")
    for key, s in sets.items():
        for alt in s.knots:
            grid_err, lsq_err, gap = 0.0, 0.0, 0.0
            for ci, lo, hi, j, lsq in _closed_bands(s, alt):
                p = s.lines[alt][ci].pieces[j]
                for t in range(int(lo), int(hi) + 1, 2):
                    v = eval_piece(p, float(t))
                    e = abs(v - round(v * 10) / 10)
                    if lsq:
                        lsq_err = max(lsq_err, e)
                    else:
                        grid_err = max(grid_err, e)
            for line in s.lines[alt]:
                for j, b in enumerate(line.breaks):
                    gap = max(gap, abs(eval_piece(line.pieces[j], b) -
                                       eval_piece(line.pieces[j + 1], b)))
            split_gap = 0.0
            if s.split is not None:
                split_gap = abs(eval_line(s.lines[alt][0], s.split) -
                                eval_line(s.lines[alt][1], s.split))
            lo, hi = line_read_range(s, alt)
            if s.anti_ice:
                hi_fit = min(hi, 10.0)
            else:
                hi_fit = hi
            ts = np.linspace(lo, hi, 400)
            fit = max(abs(line_value(s, alt, t) - sur.value(s.chart, s.anti_ice, alt, t))
                      for t in np.linspace(lo, hi_fit, 200)) if hi_fit > lo else 0.0
            ys = np.array([line_value(s, alt, t) for t in ts])
            d = np.diff(ys)
            d = np.sign(d[np.abs(d) > 1e-9])
            extrema = int(np.sum(d[1:] != d[:-1]))
            text = (f"  {key:16s} {alt:5d} ft  grid {grid_err:.2e}  long quartics {lsq_err:.4f}"
                    f"  join {gap:.2e}  split {split_gap:.1e}  surrogate {fit:.3f}"
                    f"  read {lo:6.1f}..{hi:5.1f}  extrema {extrema}")
            bad = (grid_err > s.tenth_tol or lsq_err > s.lsq_tol or gap > s.join_tol
                   or split_gap > 1e-9 or extrema > 1)
            if bad and alt != 0:
                rep.fail(text)
            else:
                rep.add(text + ("  (given line)" if alt == 0 else ""))
    rep.add("")
    rep.add("Over the domain (pressure altitude every 100 ft, temperature every 0.25 deg C):")
    scan(sets, rep)
    rep.add("")
    rep.add(f"One corner along temperature (pressure altitude every {CORNER_PA_STEP:g} ft,"
            f" temperature every {CORNER_T_STEP:g} deg C and at every break; a valley may be at"
            f" most {VALLEY_TOL} % N1 deep, the shown figure never dips and comes back):")
    corners(sets, rep)
    if before is not None:
        rep.add("")
        rep.add("Lifted tenths against the lines built before them (pressure altitude every 50 ft,"
                " temperature every 0.25 deg C and at every break):")
        never_lower(sets, before, rep)
    rep.add("")
    rep.add("Maximum continuous below takeoff, line by line:")
    mct_margin(sets, rep)
    rep.add("The thrust charts read no wind or runway slope: no relation here depends on them.")
    if notes:
        rep.add("")
        rep.add("Notes:")
        for n in notes:
            rep.add("  " + n)
    return rep


KNEE_FLAT = 0.01  # % N1: a line within this of its highest value is at its knee


def _knee(s: ChartSet, alt: int, lo: float, hi: float) -> tuple:
    """Where a line is at its highest where it is read (its flat-rating knee, or the flat top
    it keeps for a while): the first and last temperatures within KNEE_FLAT of its highest
    value; infinite while it still rises at the warm end of its range."""
    ts = np.linspace(lo, hi, int((hi - lo) / 0.05) + 1)
    ys = np.array([line_value(s, alt, t) for t in ts])
    near = np.where(ys >= ys.max() - KNEE_FLAT)[0]
    first = math.inf if near[0] == len(ts) - 1 else float(ts[near[0]])
    last = math.inf if near[-1] == len(ts) - 1 else float(ts[near[-1]])
    return first, last


KNEE_MARGIN = 0.3  # deg C either side of a knee left free (the scan's step is 0.25 deg C)


def scan(sets: dict, rep: Report):
    for key, s in sets.items():
        pa0, pa1 = pa_range(s.chart)
        worst_alt, worst_temp, lo_val, hi_val = 0.0, 0.0, 1e9, -1e9
        where_alt = where_temp = None
        knees = {a: _knee(s, a, *line_read_range(s, a)) for a in s.knots}
        for pa in np.arange(pa0, pa1 + 1, 100.0):
            t0, t1 = domain(s.chart, pa)
            ts = np.arange(math.ceil(t0 * 4) / 4, t1 + 1e-9, 0.25)
            ys = np.array([chart_value(s, pa, t) for t in ts])
            lo_val, hi_val = min(lo_val, ys.min()), max(hi_val, ys.max())
            # Rise up to the knee, fall beyond: where both lines of the segment rise, the
            # chart rises; where both fall, it falls (between the two knees the lookup blends
            # a rising and a falling line).
            i = max(k for k in range(len(s.knots) - 1) if s.knots[k] <= pa) \
                if pa < s.knots[-1] else len(s.knots) - 2
            k_lo = min(knees[s.knots[i]][0], knees[s.knots[i + 1]][0]) - KNEE_MARGIN
            k_hi = max(knees[s.knots[i]][1], knees[s.knots[i + 1]][1]) + KNEE_MARGIN
            d = np.diff(ys)
            mid = 0.5 * (ts[1:] + ts[:-1])
            wrong = np.concatenate([-d[mid < k_lo], d[mid > k_hi]])
            if len(wrong) and wrong.max() > worst_temp:
                worst_temp = float(wrong.max())
                tt = np.concatenate([mid[mid < k_lo], mid[mid > k_hi]])
                where_temp = (pa, float(tt[int(np.argmax(wrong))]))
            # Rise with altitude wherever the higher line of the segment has not passed its
            # knee.
            i = max(k for k in range(len(s.knots) - 1) if s.knots[k] <= pa) \
                if pa < s.knots[-1] else len(s.knots) - 2
            upper = s.knots[i + 1]
            for t in ts:
                if t <= knees[upper][0]:
                    lo_v = line_value(s, s.knots[i], t)
                    hi_v = line_value(s, upper, t)
                    if lo_v - hi_v > worst_alt:
                        worst_alt, where_alt = lo_v - hi_v, (pa, t)
        rep.add(f"  {key:16s} N1 {lo_val:.2f}..{hi_val:.2f}  worst turn against the knee "
                f"{worst_temp:.4f} {where_temp}  worst fall with altitude below the knee "
                f"{worst_alt:.4f} {where_alt}")
        if lo_val < 80 or hi_val > 105 or worst_temp > 1e-9 or worst_alt > 1e-9:
            if not (worst_temp <= 1e-9 and worst_alt <= 1e-9 and 80 <= lo_val and hi_val <= 105):
                rep.fail(f"  {key} domain properties")
        rep.add("    knees: " + ", ".join(f"{a}:{k[0]:.2f}" + ("" if k[1] == k[0] else
                                                               f" to {k[1]:.2f}")
                                     for a, k in knees.items()))
    for off, pair in ((0, ("TakeoffN1Off", "TakeoffN1APROff")), (1, ("TakeoffN1On",
                                                                      "TakeoffN1APROn"))):
        to, apr = sets[pair[0]], sets[pair[1]]
        worst, where = 0.0, None
        for pa in np.arange(0, 14001, 100.0):
            t0, t1 = domain("TO", pa)
            for t in np.arange(math.ceil(t0 * 4) / 4, t1 + 1e-9, 0.25):
                d = chart_value(apr, pa, t) - chart_value(to, pa, t)
                if d < worst:
                    worst, where = d, (pa, t)
        dip = printed_apr_dip(sets)
        text = (f"  APR minus takeoff, anti-ice {'on' if off else 'off'}: lowest {worst:+.4f}"
                f" at {where if worst < 0 else '-'} (PA, T); the given sea-level lines dip to"
                f" {-dip:+.4f}")
        if worst < -dip - 1e-9:
            rep.fail(text + ": APR below takeoff N1 by more than the given lines")
        else:
            rep.add(text)
    for pair in (("MCTN1Off", "TakeoffN1Off"), ("MCTN1On", "TakeoffN1On")):
        mct, to = sets[pair[0]], sets[pair[1]]
        worst = -1e9
        for pa in np.arange(0, 14001, 100.0):
            t0, t1 = domain("TO", pa)
            for t in np.arange(math.ceil(t0 * 4) / 4, t1 + 1e-9, 0.25):
                d = chart_value(mct, pa, t) - chart_value(to, pa, t)
                if d > worst:
                    worst, where = d, (pa, t)
        rep.add(f"  maximum continuous minus takeoff, {pair[0]}: highest {worst:.4f} at {where}")
        if worst > 0:
            rep.fail("maximum-continuous N1 above takeoff N1")


VALLEY_TOL = 0.032  # % N1: the deepest valley a reading along temperature may have


def shown(n1: np.ndarray) -> np.ndarray:
    """The figure the takeoff screen shows: rounded half up to a tenth (RoundHalfUpTenth)."""
    return np.floor(10.0 * n1 + 0.5) / 10.0


def valley_depths(ys: np.ndarray) -> np.ndarray:
    """How far each value lies below the lower of the highest values on either side of it."""
    left = np.maximum.accumulate(ys)
    right = np.maximum.accumulate(ys[::-1])[::-1]
    return np.minimum(left, right) - ys


def chart_breaks(s: ChartSet) -> set:
    """Every break and split temperature of a set's lines."""
    out = {b for a in s.knots for ch in s.structure[a] for b in ch[0]}
    return out | ({s.split} if s.split is not None else set())


def temperature_grid(s: ChartSet, step: float, lo: float = -60.0, hi: float = 60.0):
    """Integer multiples of step from lo to hi (k x step, as the tests read them) and every
    break and split temperature of the set's lines between them, ascending."""
    ks = np.arange(math.ceil(lo / step), math.floor(hi / step) + 1)
    return np.array(sorted(set((ks * step).tolist())
                           | {b for b in chart_breaks(s) if lo <= b <= hi}))


def readings(s: ChartSet, pas, ts, lines: dict | None = None) -> np.ndarray:
    """Chart readings at every pressure altitude (rows) and temperature (columns): each line
    once per temperature, then the lookup over pressure altitude with InterpolateKnots' own
    arithmetic. `lines` (altitude -> line halves) reads other lines than the set's."""
    lines = s.lines if lines is None else lines
    knots, n = s.knots, len(s.knots)
    widths = knot_widths(knots)
    grid = np.empty((n, len(ts)))
    for r, a in enumerate(knots):
        halves = lines[a]
        for c, t in enumerate(ts):
            t = float(t)
            grid[r, c] = eval_line(halves[0] if s.split is None or t > s.split else halves[1], t)
    out = np.empty((len(pas), len(ts)))
    for r, x in enumerate(pas):
        x = float(x)
        k = n
        for j in range(2, n):
            if x < knots[j - 1]:
                k = j
                break
        t = (knots[k - 1] - x) / widths[k - 1]
        out[r] = grid[k - 1] - t * (grid[k - 1] - grid[k - 2])
    return out


def domain_mask(s: ChartSet, pas, ts) -> np.ndarray:
    """Which (pressure altitude, temperature) the screen lets through."""
    lim = np.array([domain(s.chart, float(p)) for p in pas])
    ts = np.asarray(ts)
    return (ts[None, :] >= lim[:, :1]) & (ts[None, :] <= lim[:, 1:] + 1e-9)


def valley_rows(ys: np.ndarray, mask: np.ndarray) -> np.ndarray:
    """valley_depths of each row's stretch inside the mask (the stretch is one interval)."""
    y = np.where(mask, ys, -1e6)
    left = np.maximum.accumulate(y, axis=1)
    right = np.maximum.accumulate(y[:, ::-1], axis=1)[:, ::-1]
    return np.where(mask, np.minimum(left, right) - y, 0.0)


CORNER_PA_STEP = 1.0    # ft
CORNER_T_STEP = 0.05    # deg C
NOISE = 1e-9            # % N1: rounding noise of the lookup's arithmetic


def corners(sets: dict, rep: Report):
    """An N1 reading along temperature at a fixed pressure altitude rises to one corner and then
    falls, as every printed line does: the deepest valley anywhere in the domain (pressure
    altitude every CORNER_PA_STEP, temperature every CORNER_T_STEP and at every break), the
    altitudes where a valley beyond rounding noise is left, and those where the shown figure
    dips and comes back."""
    for key, s in sets.items():
        pa0, pa1 = pa_range(s.chart)
        pas_all = np.arange(pa0, pa1 + 1e-9, CORNER_PA_STEP)
        ts = temperature_grid(s, CORNER_T_STEP)
        worst, left, dips = (-1.0, 0.0, 0.0), [], []
        for chunk in np.array_split(pas_all, max(1, len(pas_all) // 500)):
            ys = readings(s, chunk, ts)
            mask = domain_mask(s, chunk, ts)
            d = valley_rows(ys, mask)
            ds = valley_rows(shown(ys), mask)
            deep = d.max(axis=1)
            r, c = np.unravel_index(int(np.argmax(d)), d.shape)
            if d[r, c] > worst[0]:
                worst = (float(d[r, c]), float(chunk[r]), float(ts[c]))
            left += [f"{chunk[i]:.0f}" for i in np.where(deep > NOISE)[0]]
            dips += [f"{chunk[i]:.0f} ft at {ts[int(np.argmax(ds[i]))]:+.2f} deg C (valley"
                     f" {deep[i]:.4f})" for i in np.where(ds.max(axis=1) > 0)[0]]
        text = (f"  {key:16s} deepest valley along temperature {worst[0]:.4f} % N1 at"
                f" ({worst[1]:.0f}, {worst[2]:.2f}) (PA, T); a valley beyond {NOISE:g} at {len(left)}"
                f" altitudes" + (f" ({', '.join(left[:12])}{' ...' if len(left) > 12 else ''})"
                                 if left else "")
                + f"; shown figure dipping and coming back at {len(dips)} altitudes"
                + (": " + "; ".join(dips) if dips else ""))
        if worst[0] > VALLEY_TOL or dips:
            rep.fail(text)
        else:
            rep.add(text)


def never_lower(sets: dict, before: dict, rep: Report, pa_step: float = 50.0,
                t_step: float = 0.25):
    """No reading is lower than the lines built before the LIFTED tenths went in (pressure
    altitude every pa_step, temperature every t_step and at every break, over the domain): the
    lifted tenths never lower an N1. Reports the largest lift."""
    for key, s in sets.items():
        pa0, pa1 = pa_range(s.chart)
        pas = np.arange(pa0, pa1 + 1e-9, pa_step)
        ts = temperature_grid(s, t_step)
        mask = domain_mask(s, pas, ts)
        d = np.where(mask, readings(s, pas, ts) - readings(s, pas, ts, before[key]), 0.0)
        lo = np.unravel_index(int(np.argmin(d)), d.shape)
        hi = np.unravel_index(int(np.argmax(d)), d.shape)
        text = (f"  {key:16s} lowest change {round(d[lo], 4) + 0.0:+.4f} % N1, largest lift"
                f" {d[hi]:+.4f} % N1"
                + (f" at ({pas[hi[0]]:.0f}, {ts[hi[1]]:.2f}) (PA, T)" if d[hi] > 0 else ""))
        if d[lo] < -NOISE:
            rep.fail(text + f": lowered at ({pas[lo[0]]:.0f}, {ts[lo[1]]:.2f})")
        else:
            rep.add(text)
    lifted = [f"{k} {a} ft {{" + ", ".join(f"{t:g}: {v:.1f}" for t, v in up.items()) + "}"
              for (k, a), up in sorted(LIFTED.items())]
    rep.add("  lifted tenths: " + ("; ".join(lifted) if lifted else "none"))


def mct_margin(sets: dict, rep: Report, margin: float = 0.2):
    """Each maximum-continuous line at least `margin` below the takeoff line of its altitude
    where the takeoff line is read (every 0.05 deg C and at every break)."""
    for mk, tk in (("MCTN1Off", "TakeoffN1Off"), ("MCTN1On", "TakeoffN1On")):
        mct, to = sets[mk], sets[tk]
        worst, where = -1e9, None
        for alt in mct.knots:
            if alt not in to.knots:
                continue
            lo, hi = line_read_range(to, alt)
            for t in temperature_grid(to, 0.05, lo - 0.5, hi):
                d = line_value(mct, alt, float(t)) - line_value(to, alt, float(t))
                if d > worst:
                    worst, where = d, (alt, round(float(t), 2))
        text = (f"  {mk} lines against the takeoff line of their altitude: at most {worst:+.4f}"
                f" % N1 (line, T: {where})")
        if worst > -margin + 1e-9:
            rep.fail(text + f": less than {margin} below")
        else:
            rep.add(text)


def printed_apr_dip(sets: dict) -> float:
    """The most a given sea-level APR line lies below the given sea-level takeoff line of its
    anti-ice setting where the domain reads them (every 0.01 deg C): 0.031 % N1, anti-ice off
    near 15 deg C, where the two lines' different pieces run through the same tenths. No other
    line, and no reading between lines, may dip further."""
    dip = 0.0
    for k1, k2 in (("TakeoffN1Off", "TakeoffN1APROff"), ("TakeoffN1On", "TakeoffN1APROn")):
        to, apr = sets[k1], sets[k2]
        t0, t1 = line_read_range(to, 0)
        for t in np.arange(math.ceil(t0 * 100) / 100, t1 + 1e-9, 0.01):
            dip = max(dip, line_value(to, 0, t) - line_value(apr, 0, t))
    return dip


AGREE_BELOW_KNEE = 2.0  # deg C below the takeoff knee up to which APR and takeoff agree
AGREE_TOL = printed_chart("APR").value("AgreeWithTakeoff")


def agreement(sets: dict, rep: Report):
    """APR and takeoff lines agree within AGREE_TOL up to a knee temperature: checked where the
    domain reads each line, from its coldest (anti-ice on: from the takeoff chart's last break)
    up to AGREE_BELOW_KNEE below the takeoff line's knee."""
    for k1, k2 in (("TakeoffN1Off", "TakeoffN1APROff"), ("TakeoffN1On", "TakeoffN1APROn")):
        to, apr = sets[k1], sets[k2]
        worst = (0.0, None)
        for alt in to.knots:
            lo, hi = line_read_range(to, alt)
            knee = _knee(to, alt, lo, hi)[0]
            lo = max(lo, min(to.structure[alt][-1][0]))
            for t in np.arange(lo, min(knee - AGREE_BELOW_KNEE, hi) + 1e-9, 0.05):
                d = abs(line_value(apr, alt, t) - line_value(to, alt, t))
                if d > worst[0]:
                    worst = (d, (alt, round(float(t), 2)))
        text = (f"  APR and takeoff lines, {k1}: differ by at most {worst[0]:.4f} % N1 up to"
                f" {AGREE_BELOW_KNEE:g} deg C below the takeoff knee (line, T: {worst[1]})")
        if worst[0] > AGREE_TOL:
            rep.fail(text)
        else:
            rep.add(text)


def notes_on_descriptions(sets: dict, rep: Report):
    """Figures the flight manual describes in words, as the synthesized data has them."""
    pc = printed_chart("APR")
    hot, cold_end = pc.value("AboveTakeoffAt"), pc.value("OwnBandsDownTo")
    to, apr = sets["TakeoffN1Off"], sets["TakeoffN1APROff"]
    at_hot = (0.0, None)
    for alt in to.knots:
        if line_read_range(to, alt)[1] >= hot:
            d = line_value(apr, alt, hot) - line_value(to, alt, hot)
            if d > at_hot[0]:
                at_hot = (d, alt)
    rep.add(f"  APR above takeoff at {hot:g} deg C (lines read there) by up to {at_hot[0]:.2f} % N1"
            f" (line {at_hot[1]})")
    to, apr = sets["TakeoffN1On"], sets["TakeoffN1APROn"]
    cold = (0.0, None)
    for alt in to.knots:
        last = min(b for b in to.structure[alt][0][0])
        for t in np.arange(cold_end, last, 0.25):
            d = abs(line_value(apr, alt, t) - line_value(to, alt, t))
            if d > cold[0]:
                cold = (d, (alt, float(t)))
    rep.add(f"  APR and takeoff lines, anti-ice on, below the takeoff chart's last break down to"
            f" {cold_end:g} deg C: differ by up to {cold[0]:.2f} % N1 (line, T: {cold[1]})")
