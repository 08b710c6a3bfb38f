"""Thrust setting charts, the fit: the tabulated values chosen for every line and the pieces
fitted through them (the model: thrust_model.py).

Data. The chart is read to a tenth: each line's N1 is tabulated every 2 deg C as multiples of
0.1 % N1 and every closed band's piece runs through the values of its band (the long quartic
bands are least-squares fits that stay within the stated distance of them). The values are
chosen by a dynamic programme over each line's bands: nearest to the surrogate, every band's
piece of its given degree, monotone in the direction the surrogate runs, the stated values
exact. Below the takeoff knee, where the envelope reads them, the APR lines take the takeoff
lines' tenths (APR bands that those tenths would break are laid on the takeoff line as further
constraints); elsewhere the APR lines stay no more than 0.025 % N1 below the takeoff lines (the
automatic reserve is never less thrust than takeoff beyond the given sea-level lines' own dip of
0.031 % N1, where their different pieces run through the same tenths), and
the maximum-continuous lines at least 0.2 % N1 below the takeoff line of their altitude. Open
end bands run through the value at their break and the next tabulated value(s) beyond it; the
anti-ice-on top bands (above 8 deg C) continue at +0.15 % N1 per deg C while the line's corner
lies well above 8 deg C and at -0.15 % N1 per deg C once it has passed it, and the takeoff
chart's anti-ice-on bottom bands follow the line's mean slope down to -52 deg C.

Where the lookup blends a line that still rises with one that already falls (anti-ice off,
from 9000 ft up, where the knees move fastest with altitude), a few tabulated values are chosen
(SHAPED) so that the falling line falls evenly or holds its top and then falls ever faster:
a reading between the two then has one corner, where the lines' nearest tenths made two peaks.
Where a reading between two lines still showed a figure that dips and comes back (a reading on
x.x5 over a stretch, or a valley of a few thousandths across a rounding edge), a few tenths are
raised after the choice (RAISED), never lowered, each band keeping its degree and direction.
Between the knees of two neighbouring lines a reading blends a line that already falls with one
that still rises; it has one corner at every altitude between them only while the falling line
falls ever faster against the rising one's rise. Where the tenths bent a line up there, a few
tenths are lifted once every line is built (LIFTED: no line's choice sees them, so no other
tenth moves), never lowered, each band keeping its degree and direction.
"""

from __future__ import annotations

import itertools
import math
from dataclasses import dataclass, field

import numpy as np

from .core.fit import Band, fit_line, solve_constrained
from .thrust_model import ChartSet, Surrogate, line_read_range, line_value, make_sets

# --------------------------------------------------------------------------------------------
# Tenths set by hand.

# Tabulated values chosen where the lookup blends a line that still rises with one that already
# falls (anti-ice off, from 9000 ft up, where the knees move fastest with altitude): the falling
# line falls evenly, or holds its top and then falls ever faster, so that every reading between
# the two lines has one corner. The 10000 ft APR line, which must run straight from -20 to
# -16 deg C on or above the takeoff line's sharp knee (100.9 at -18 deg C) and so reaches 101.6,
# falls evenly from there to 101.0 at -8 deg C while the 9000 ft line still rises (the nearest
# tenths would drop it to 101.0 by -12 deg C and hold, which blends into two peaks); the 12000 ft
# APR line keeps its 101.4 top to -22 deg C before it falls while the 10000 ft line rises. Every
# chosen value lies at or above the one the nearest tenths give: no N1 is lowered.
SHAPED = {
    ("TakeoffN1APROff", 10000): {-14: 101.4, -12: 101.2, -10: 101.1, -8: 101.0},
    ("TakeoffN1APROff", 12000): {-24: 101.4, -22: 101.4, -20: 101.3, -18: 101.2, -16: 101.1},
}

# Tenths raised after the choice (never lowered), where a reading between two lines showed a
# figure that dips and comes back along temperature (pressure altitude every 100 ft, temperature
# every 0.1 deg C): either the reading lay on x.x5 over a stretch, two flat or opposite lines
# blended halfway, where the last bit of rounding flips the tenth, or a valley of a few
# thousandths crossed a rounding edge. Each band keeps its degree and direction, and the raised
# values of a band together never put its piece lower anywhere; the maximum-continuous lines stay
# 0.2 % N1 under takeoff. (set, altitude) -> {T: N1}.
RAISED = {
    # 13500 ft, -24 deg C: flat at 101.35; the 12000 ft line holds 101.4 down to -24 deg C.
    ("TakeoffN1Off", 12000): {-26: 101.4, -24: 101.4, -22: 101.3},
    # 3500 ft above 8 deg C: a rising and a falling top band blended to 97.35 (the APR line
    # shares these tenths, which also lifts the 4500 ft APR reading off 98.75).
    ("TakeoffN1On", 4000): {6: 97.6, 8: 98.2, 10: 97.9},
    # 7500 ft, -8 deg C: a valley of 0.0013 on 99.15.
    ("TakeoffN1On", 8000): {-10: 99.7, -8: 99.5, -6: 99.2},
    # 6500 ft, 6 to 8 deg C: flat at 100.25.
    ("TakeoffN1APROff", 7000): {8: 100.4, 10: 100.2, 12: 99.8},
    # 8800 ft, -7 deg C: a valley of 0.01 across 100.75; the 9000 ft line rises to its top at
    # -6 deg C rather than falling there and holding.
    ("TakeoffN1APROff", 9000): {-8: 101.0, -6: 101.1, -4: 101.0, -2: 100.9},
    # 6500 ft, 4 deg C: a valley of 0.011 on 99.95.
    ("TakeoffN1APROn", 7000): {2: 100.6, 4: 100.4, 6: 100.1},
    # 9800 ft, -15 deg C: a valley of 0.02 across 100.95; the 10000 ft line holds its top.
    ("TakeoffN1APROn", 10000): {-14: 101.2, -12: 101.2, -10: 101.2, -8: 101.2, -6: 100.9},
    # 13000 ft, -8 deg C: flat at 100.85; the 12000 ft line holds the 10000 ft line's top
    # (101.2) from -18 to -10 deg C, so that no two flat stretches blend to x.x5 between them,
    # and then falls evenly.
    ("TakeoffN1APROn", 12000): {-24: 101.4, -22: 101.4, -20: 101.3, -18: 101.2, -16: 101.2,
                                -14: 101.2, -12: 101.2, -10: 101.2, -8: 101.1, -6: 101.0,
                                -4: 100.9, -2: 100.6, 0: 100.6, 2: 100.2},
    # 3100 ft, 16 deg C: a valley of 0.016 across 96.65.
    ("MCTN1Off", 2000): {16: 96.2},
    # 5000 ft, 6 to 10 deg C: flat at 97.55 with valleys of 0.006.
    ("MCTN1Off", 4000): {6: 97.1, 8: 97.4, 10: 97.7},
    # 7000 ft, -6 to -2 deg C: flat at 98.25 with valleys of 0.007.
    ("MCTN1Off", 6000): {-8: 97.1, -6: 97.5, -4: 97.8, -2: 98.1},
    # 7000 ft, -6 to 0 deg C: flat at 97.95; the whole warm side one tenth up (raising its top
    # alone made a valley of 0.076 at 5100 ft).
    ("MCTN1On", 6000): {-6: 97.5, -4: 97.8, -2: 98.1, 0: 98.4, 2: 98.2, 4: 97.9, 6: 97.6,
                        8: 97.3, 10: 97.0},
}


# Tenths lifted once every line is built (never lowered, each band keeping its degree and
# direction, no line's choice seeing them), so that every reading between two lines rises to one
# corner and then falls at any pressure altitude, not only every 100 ft. Between the knees of
# two neighbouring lines the lookup blends a line that already falls with one that still rises:
# the blend has one corner for every altitude between them only while the falling line falls
# ever faster compared with the rising one's rise (both lines bent down, never up, across the
# stretch between their knees). Where the tenths bent a line up there (a quadratic band ending
# steeper than the straight band after it, a rise of 0.3, 0.4, 0.3 % N1 per 2 deg C), the
# lifted tenths bend it down; where two flat stretches blended to x.x5 they are made one. Each
# entry names what the readings next to the line show without them (pressure altitude every
# 10 ft): the deepest valley and where, and how many altitudes show a figure dipping and coming
# back.
# (set, altitude) -> {T: N1}.
LIFTED = {
    # 2000-4000 ft: valley 0.0027 at 3160 ft, 14 deg C
    ("MCTN1Off", 2000): {14: 95.9, 16: 96.3},
    # 2000-4000 ft: valley 0.0027 at 3160 ft, 14 deg C; 4000-6000 ft: valley 0.0271 at 5180 ft, 4
    # deg C, shown figure dipping at 3 altitudes
    ("MCTN1Off", 4000): {-2: 95.7, 0: 96.1, 4: 96.7, 8: 97.5},
    # 8000-10000 ft: valley 0.0168 at 9080 ft, -13.2 deg C; 10000-15000 ft: valley 0.0022 at 13130
    # ft, -20 deg C
    ("MCTN1Off", 10000): {-28: 98.8, -26: 99.1, -22: 99.8, -20: 100.3, -16: 100.1, -14: 99.8,
                          -12: 99.6, -10: 99.2, -8: 98.9, -6: 98.7},
    # 2000-4000 ft: valley 0.0000 at 3000 ft, 8.95 deg C, shown figure dipping at 1 altitude;
    # 4000-6000 ft: valley 0.0485 at 5140 ft, 4.95 deg C, shown figure dipping at 7 altitudes
    ("MCTN1On", 4000): {2: 96.4, 4: 96.8, 6: 97.2, 8: 97.6, 10: 97.3},
    # 4000-6000 ft: valley 0.0485 at 5140 ft, 4.95 deg C, shown figure dipping at 7 altitudes;
    # 6000-8000 ft: valley 0.0099 at 6980 ft, -4 deg C
    ("MCTN1On", 6000): {-6: 97.6, -4: 98.0, -2: 98.2, 2: 98.3, 4: 98.1, 6: 97.7},
    # 6000-8000 ft: valley 0.0099 at 6980 ft, -4 deg C; 8000-10000 ft: valley 0.0300 at 9100 ft, -16
    # deg C, shown figure dipping at 3 altitudes
    ("MCTN1On", 8000): {-18: 98.0, -16: 98.4, -14: 98.7},
    # 0-1000 ft: valley 0.0061 at 580 ft, 33.75 deg C; 1000-2000 ft: valley 0.0097 at 1380 ft, 30
    # deg C
    ("TakeoffN1APROff", 1000): {26: 97.3, 28: 97.9, 30: 97.9, 34: 97.7},
    # 5000-6000 ft: valley 0.0025 at 5800 ft, 9 deg C
    ("TakeoffN1APROff", 5000): {4: 98.5, 8: 99.1, 10: 99.5, 12: 99.8},
    # 7000-8000 ft: valley 0.0160 at 7840 ft, 2 deg C
    ("TakeoffN1APROff", 8000): {2: 100.8},
    # 9000-10000 ft: valley 0.0400 at 9640 ft, -12 deg C, shown figure dipping at 1 altitude
    ("TakeoffN1APROff", 9000): {-20: 99.4, -18: 100.1, -16: 100.3, -14: 100.5, -12: 100.7},
    # 9000-10000 ft: valley 0.0400 at 9640 ft, -12 deg C, shown figure dipping at 1 altitude;
    # 10000-12000 ft: valley 0.0240 at 11620 ft, -20 deg C, shown figure dipping at 3 altitudes
    ("TakeoffN1APROff", 10000): {-14: 101.5, -12: 101.4, -10: 101.3, -8: 101.2, -6: 101.0},
    # 10000-12000 ft: valley 0.0240 at 11620 ft, -20 deg C, shown figure dipping at 3 altitudes
    ("TakeoffN1APROff", 12000): {-20: 101.4, -18: 101.4, -16: 101.2},
    # 6000-7000 ft: valley 0.0167 at 6500 ft, 4 deg C, shown figure dipping at 1 altitude
    ("TakeoffN1APROn", 7000): {2: 100.7, 4: 100.7, 6: 100.2},
    # 10000-12000 ft: valley 0.0330 at 11670 ft, -18 deg C
    ("TakeoffN1APROn", 10000): {-24: 100.1, -22: 100.3, -20: 101.0, -18: 101.3, -16: 101.4,
                                -14: 101.4, -12: 101.4, -10: 101.3},
    # 10000-12000 ft: valley 0.0330 at 11670 ft, -18 deg C
    ("TakeoffN1APROn", 12000): {-20: 101.4, -18: 101.4, -16: 101.3},
    # a flat stretch blended with the lifted neighbouring line's flat top to x.x5
    ("TakeoffN1APROn", 14000): {-24: 101.4, -22: 101.4, -20: 101.4, -18: 101.4, -16: 101.4,
                                -14: 101.2},
    # 1000-2000 ft: valley 0.0016 at 1350 ft, 24 deg C
    ("TakeoffN1Off", 2000): {22: 97.4, 24: 97.3, 26: 96.8},
    # 3000-4000 ft: valley 0.0154 at 3470 ft, 14 deg C, shown figure dipping at 3 altitudes;
    # 4000-5000 ft: valley 0.0049 at 4570 ft, 8.95 deg C
    ("TakeoffN1Off", 4000): {12: 98.4, 14: 98.2, 16: 97.8},
    # 4000-5000 ft: valley 0.0049 at 4570 ft, 8.95 deg C
    ("TakeoffN1Off", 5000): {4: 98.5, 8: 98.8, 10: 98.5},
    # 6000-7000 ft: valley 0.0250 at 6450 ft, 0 deg C, shown figure dipping at 6 altitudes
    ("TakeoffN1Off", 7000): {0: 99.3},
    # 8000-9000 ft: valley 0.0120 at 8480 ft, -10 deg C; 9000-10000 ft: valley 0.0235 at 9460 ft,
    # -16 deg C, shown figure dipping at 1 altitude
    ("TakeoffN1Off", 9000): {-20: 99.4, -18: 100.1, -16: 100.3, -14: 100.5, -12: 100.3, -10: 100.1,
                             -8: 99.7},
    # 8000-9000 ft: valley 0.0084 at 8570 ft, -12 deg C
    ("TakeoffN1On", 9000): {-14: 100.0, -12: 99.8, -10: 99.4},
    # 10000-12000 ft: valley 0.0048 at 11010 ft, -20.9 deg C
    ("TakeoffN1On", 10000): {-24: 100.1, -22: 100.3},
    # 10000-12000 ft: valley 0.0048 at 11010 ft, -20.9 deg C
    ("TakeoffN1On", 12000): {-22: 100.9},
}


# --------------------------------------------------------------------------------------------
# Choosing the tabulated values (tenths of % N1, every 2 deg C) of one line.


@dataclass
class GridBand:
    lo: float
    hi: float
    degree: int
    lsq: bool = False
    lsq_tol: float = 0.0
    open: bool = False
    direction: int = 0          # +1 must not fall, -1 must not rise, 0 free
    check_direction: bool = True
    pins: list = field(default_factory=list)  # (T, N1) inside the band, off the grid
    step_max: float | None = None              # most the band may rise end to end (tenths)
    step_min: float | None = None              # least it must rise end to end (tenths)
    floor: object = None   # function of T: the piece must stay at or above it (tenths)
    ceil: object = None    # function of T: the piece must stay at or below it (tenths)
    dip_tol: float | None = None  # a partner's band laid on a line: its piece through the
                                  # line's tenths may lie at most this far below the line's own
                                  # pieces (% N1)
    i0: int = 0
    i1: int = 0


def _band_operators(band: GridBand):
    """Linear maps from the band's tabulated values to its piece: evaluation at T, slope at
    samples inside the band, and (least-squares bands) the residual at the tabulated values."""
    n = band.i1 - band.i0 + 1
    u = np.arange(n, dtype=float)
    if band.lsq:
        deg = band.degree
        A = np.vstack([u ** m for m in range(deg + 1)]).T
        C = np.zeros((2, deg + 1))
        C[0] = [0.0 ** m for m in range(deg + 1)]
        C[1] = [u[-1] ** m for m in range(deg + 1)]
        # The piece nearest the values in least squares through the two end values, as a map
        # from the values: one right-hand side per value.
        ends = np.zeros((2, n))
        ends[0, 0] = ends[1, n - 1] = 1.0
        L = solve_constrained(2 * A.T @ A, 2 * A.T, C, ends)[:deg + 1]
        m_deg = deg
    else:
        Vm = np.vstack([u ** m for m in range(n)]).T
        L = np.linalg.inv(Vm)
        m_deg = n - 1

    def at(uu):
        return np.array([uu ** m for m in range(m_deg + 1)]) @ L

    def slope(uu):
        return np.array([0.0] + [m * uu ** (m - 1) for m in range(1, m_deg + 1)]) @ L
    samples = np.linspace(0, n - 1, 4 * (n - 1) + 1)
    D = np.vstack([slope(x) for x in samples])
    resid = np.eye(n) - np.vstack([at(x) for x in u]) if band.lsq else None
    E = np.vstack([at(x) for x in samples])
    temps = band.lo + 2.0 * samples
    return at, D, resid, E, temps


def _band_candidates(b: GridBand, target: np.ndarray, window):
    """Candidate values of a band's points after its first: ("abs", values) independent of
    the start, or ("off", offsets from the start) for bands whose degree ties the values
    (Newton's forward differences, integers in tenths)."""
    n = b.i1 - b.i0 + 1
    k = n - 1
    if b.lsq or n <= b.degree + 1:
        r = 2 if (b.lsq or k >= 4) else 3
        wins = [window(b.i0 + j, r) for j in range(1, n)]
        return "abs", np.array(list(itertools.product(*wins)), dtype=float)
    diffs = [np.diff(target, m)[0] for m in range(1, b.degree + 1)]
    ranges = []
    for m, dv in enumerate(diffs, start=1):
        w = {1: 3, 2: 2}.get(m, 1)
        c = int(round(dv))
        ranges.append(range(c - w, c + w + 1))
    offs = []
    for ds in itertools.product(*ranges):
        offs.append([sum(math.comb(j, m) * ds[m - 1] for m in range(1, b.degree + 1))
                     for j in range(1, n)])
    if not offs:
        offs = [[0] * k]
    return "off", np.array(offs, dtype=float)


def band_holds(b: GridBand, ts, vals) -> bool:
    """Whether tabulated values (tenths) satisfy a band's degree and direction."""
    i0, i1 = ts.index(b.lo), ts.index(b.hi)
    b.i0, b.i1 = i0, i1
    sub = np.array(vals[i0:i1 + 1], dtype=float)
    at, D, resid, E, temps = _band_operators(b)
    if b.lsq and np.max(np.abs(resid @ sub)) > b.lsq_tol * 10.0:
        return False
    if not b.lsq and len(sub) > b.degree + 1 and np.any(np.diff(sub, n=b.degree + 1) != 0):
        return False
    if b.direction and np.any((D @ sub) * b.direction < -1e-9):
        return False
    return True


def choose_values(ts, target, bands, fixed=None, lower=None, upper=None, lam=0.2, extra=()):
    """Dynamic programme over a line's bands, coldest first: the tenths at ts nearest the
    targets such that every band's piece has its degree (or, long quartics, stays within its
    distance), runs in its direction, meets its stated values and the bounds. `extra` bands
    (another chart's, over the same tenths) bind too: bands they overlap are chosen together.
    None when no choice exists."""
    n = len(ts)
    fixed = fixed or {}
    lower = lower or {}
    upper = upper or {}
    index = {t: i for i, t in enumerate(ts)}
    target = np.asarray(target, float)
    for b in list(bands) + list(extra):
        b.i0, b.i1 = index[b.lo], index[b.hi]
    bands = sorted(bands, key=lambda b: b.i0)
    assert bands[0].i0 == 0 and bands[-1].i1 == n - 1
    assert all(x.i1 == y.i0 for x, y in zip(bands, bands[1:])), "bands tile the grid"
    blocks = []  # [p, q, own bands, extra bands]
    for b in bands:
        blocks.append([b.i0, b.i1, [b], []])
    for e in sorted(extra, key=lambda b: b.i0):
        hit = [blk for blk in blocks if blk[0] < e.i1 and e.i0 < blk[1]]
        merged = [min(h[0] for h in hit), max(h[1] for h in hit),
                  [b for h in hit for b in h[2]], [x for h in hit for x in h[3]] + [e]]
        blocks = [blk for blk in blocks if blk not in hit] + [merged]
        blocks.sort(key=lambda blk: blk[0])

    def window(i, r):
        if i in fixed:
            return np.array([fixed[i]], dtype=float)
        c = int(round(target[i]))
        w = np.arange(c - r, c + r + 1, dtype=float)
        if i in lower:
            w = w[w >= lower[i]]
        if i in upper:
            w = w[w <= upper[i]]
        if len(w) == 0:
            w = np.array([lower[i] if i in lower else upper[i]], dtype=float)
        return w

    def checks(b, V, p, own):
        sub = V[:, b.i0 - p:b.i1 - p + 1]
        at, D, resid, E, temps = _band_operators(b)
        nb = b.i1 - b.i0 + 1
        ok = np.ones(len(V), bool)
        if b.lsq:
            ok &= np.max(np.abs(sub @ resid.T), axis=1) <= b.lsq_tol * 10.0
        elif nb > b.degree + 1:
            ok &= np.all(np.diff(sub, n=b.degree + 1, axis=1) == 0, axis=1)
        if b.direction and b.check_direction:
            ok &= np.all((sub @ D.T) * b.direction >= -1e-9, axis=1)
        if not own:
            return ok
        for pt, val in b.pins:
            ok &= np.abs(sub @ at((pt - b.lo) / 2.0) - val * 10.0) < 1e-6
        if b.floor is not None:
            f = np.array([b.floor(t) for t in temps])
            ok &= np.all(sub @ E.T >= f - 1e-9, axis=1)
        if b.ceil is not None:
            c = np.array([b.ceil(t) for t in temps])
            ok &= np.all(sub @ E.T <= c + 1e-9, axis=1)
        if b.step_max is not None:
            ok &= sub[:, -1] - sub[:, 0] <= b.step_max
        if b.step_min is not None:
            ok &= sub[:, -1] - sub[:, 0] >= b.step_min
        return ok

    states = {float(v): (float((v - target[0]) ** 2), None) for v in window(0, 3)}
    history = []
    for p, q, own, ext in blocks:
        k = q - p
        if len(own) == 1 and not ext:
            mode, cand = _band_candidates(own[0], target[p:q + 1], window)
        else:
            r = 2 if k <= 6 else 1
            wins = [window(i, r) for i in range(p + 1, q + 1)]
            mode, cand = "abs", np.array(list(itertools.product(*wins)), dtype=float)
        starts = np.array(sorted(states))
        m = len(cand)
        V = np.empty((len(starts) * m, k + 1))
        V[:, 0] = np.repeat(starts, m)
        V[:, 1:] = np.tile(cand, (len(starts), 1))
        if mode == "off":
            V[:, 1:] += V[:, :1]
        ok = np.ones(len(V), bool)
        for j in range(1, k + 1):
            i = p + j
            if i in fixed:
                ok &= V[:, j] == fixed[i]
            if i in lower:
                ok &= V[:, j] >= lower[i]
            if i in upper:
                ok &= V[:, j] <= upper[i]
        for b in own:
            ok &= checks(b, V, p, True)
        for b in ext:
            ok &= checks(b, V, p, False)
            if b.dip_tol is not None:
                ok &= _dip_holds(b, own, V, p)
        tgt = target[p:q + 1]
        cost = np.array([states[v][0] for v in V[:, 0]])
        cost = cost + np.sum((V[:, 1:] - tgt[1:]) ** 2, axis=1)
        if k >= 2:
            cost = cost + lam * np.sum((np.diff(V, 2, axis=1) - np.diff(tgt, 2)) ** 2, axis=1)
        cost[~ok] = np.inf
        new = {}
        for j in np.argsort(cost, kind="stable"):
            if not np.isfinite(cost[j]):
                break
            end = float(V[j, -1])
            if end not in new:
                new[end] = (float(cost[j]), tuple(V[j]))
        if not new:
            return None
        history.append(new)
        states = new
    end = min(states, key=lambda v: states[v][0])
    values = [0.0] * n
    for (p, q, _, _), stage in zip(reversed(blocks), reversed(history)):
        row = stage[end][1]
        values[p:q + 1] = row
        end = row[0]
    return [int(round(v)) for v in values]


def _piece_rows(b: GridBand, temps) -> np.ndarray:
    """Rows mapping a band's tabulated values to its piece at the temperatures."""
    at = _band_operators(b)[0]
    return np.vstack([at((t - b.lo) / 2.0) for t in temps])


def _dip_holds(e: GridBand, own: list, V: np.ndarray, p: int) -> np.ndarray:
    """For each candidate row of tenths: the partner band e's piece stays no more than
    e.dip_tol below the pieces of the line's own bands where they overlap (every 0.25 deg C)."""
    ok = np.ones(len(V), bool)
    ve = V[:, e.i0 - p:e.i1 - p + 1]
    for o in own:
        lo, hi = max(e.lo, o.lo), min(e.hi, o.hi)
        if hi <= lo:
            continue
        temps = np.arange(lo, hi + 1e-9, 0.25)
        vo = V[:, o.i0 - p:o.i1 - p + 1]
        d = ve @ _piece_rows(e, temps).T - vo @ _piece_rows(o, temps).T
        ok &= np.all(d >= -10.0 * e.dip_tol - 1e-9, axis=1)
    return ok


def _dips_below(c: GridBand, ts, vals, line, tol: float) -> bool:
    """Whether a partner band's piece through a line's tenths falls more than tol below the
    line (a function of T) anywhere in the band."""
    i0, i1 = ts.index(c.lo), ts.index(c.hi)
    c.i0, c.i1 = i0, i1
    temps = np.arange(c.lo, c.hi + 1e-9, 0.25)
    piece = _piece_rows(c, temps) @ np.array(vals[i0:i1 + 1], dtype=float) / 10.0
    return bool(np.any(piece - np.array([line(t) for t in temps]) < -tol - 1e-9))


def _grid_bands(s: ChartSet, alt: int, lsq_tol: float) -> list:
    """The bands of one line over its tabulated range, coldest first: the closed bands, and
    the open end bands over the next value(s) beyond their break."""
    chains = s.structure[alt]
    out = []
    for ci, (breaks, degrees) in enumerate(chains):
        first, last = ci == 0, ci == len(chains) - 1
        for i, d in enumerate(degrees):
            hi = breaks[i - 1] if i > 0 else None
            lo = breaks[i] if i < len(breaks) else None
            is_open = False
            if hi is None:
                if first:
                    hi, is_open = lo + 2.0, True
                else:
                    hi = s.split
            if lo is None:
                if last:
                    lo, is_open = hi - 2.0 * max(1, d), True
                else:
                    lo = s.split
            lsq = (alt, lo, hi) in s.lsq
            out.append(GridBand(lo, hi, d, lsq=lsq, lsq_tol=lsq_tol, open=is_open))
    out.sort(key=lambda b: b.lo)
    return out


def _direction(sur, b: GridBand) -> int:
    xs = np.linspace(b.lo, b.hi, 4 * int(b.hi - b.lo) + 1)
    ys = np.array([sur(x) for x in xs])
    d = np.diff(ys)
    if np.all(d >= -1e-4):
        return 1
    if np.all(d <= 1e-4):
        return -1
    return 0


def _clip_band(b: GridBand, lo: float, hi: float) -> GridBand | None:
    """A partner chart's band as a constraint on the tabulated values between lo and hi."""
    clo, chi = max(b.lo, lo), min(b.hi, hi)
    if chi <= clo:
        return None
    n = int(round((chi - clo) / 2)) + 1
    whole = clo == b.lo and chi == b.hi
    if b.lsq and not whole:
        return None
    if not b.lsq and n <= b.degree + 1 and not whole:
        return None
    return GridBand(clo, chi, b.degree, lsq=b.lsq, lsq_tol=b.lsq_tol,
                    direction=b.direction if whole else 0)


class Builder:
    def __init__(self):
        self.sets = make_sets()
        self.sur = Surrogate(self.sets)
        self.notes = []

    def surrogate(self, s: ChartSet, alt, t):
        return self.sur.value(s.chart, s.anti_ice, alt, t)

    def _setup(self, s: ChartSet, alt: int):
        bands = _grid_bands(s, alt, s.lsq_tol)
        lo, hi = bands[0].lo, bands[-1].hi
        ts = [float(t) for t in range(int(lo), int(hi) + 1, 2)]
        target = [10.0 * self.surrogate(s, alt, t) for t in ts]
        for b in bands:
            b.direction = _direction(lambda x: self.surrogate(s, alt, x), b)
        fixed = {}
        for t, v in list(s.pins.get(alt, [])) + list(SHAPED.get((s.key, alt), {}).items()):
            if float(t) in ts and t % 2 == 0:
                fixed[ts.index(float(t))] = int(round(v * 10))
            else:
                band = next(b for b in bands if b.lo < t <= b.hi)
                band.pins.append((t, v))
        # An open linear end band continues without limit: aim it along the surrogate's mean
        # slope over the stretch beyond its break where the envelope reads the line (the
        # anti-ice-on top bands follow their own rule below).
        read_lo, read_hi = line_read_range(s, alt)
        top, bottom = bands[-1], bands[0]
        if top.open and top.degree == 1 and read_hi > top.lo + 2 and not s.anti_ice:
            b = top.lo
            slope = (self.surrogate(s, alt, read_hi) - self.surrogate(s, alt, b)) / (read_hi - b)
            target[-1] = 10.0 * (self.surrogate(s, alt, b) + 2.0 * slope)
        if bottom.open and bottom.degree == 1 and read_lo < bottom.hi - 2:
            b = bottom.hi
            slope = (self.surrogate(s, alt, b) - self.surrogate(s, alt, read_lo)) / (b - read_lo)
            target[0] = 10.0 * (self.surrogate(s, alt, b) - 2.0 * slope)
        if s.chart == "TO" and s.anti_ice:
            # The takeoff chart's anti-ice-on lines end at their last break and continue their
            # bottom band: aim it along the mean slope of the line down to -52 deg C.
            last = bands[0].hi
            slope = (self.surrogate(s, alt, last) - self.surrogate(s, alt, -52.0)) / (last + 52)
            target[0] = 10.0 * (self.surrogate(s, alt, last) - 2.0 * slope)
        if s.anti_ice:
            # The anti-ice-on lines end at 8 deg C and their top band continues: up the
            # flat-rated side at the sea-level line's 0.15 % N1 per deg C while the corner lies
            # well above 8 deg C, down the limited side at 0.15 % N1 per deg C once the line
            # has reached its corner.
            top = max(bands, key=lambda b: b.hi)
            rises = self.rises_on(s, alt)
            top.step_min = top.step_max = 3 if rises else -3
            top.direction = 1 if rises else -1
        return bands, ts, target, fixed

    def knee(self, s: ChartSet, alt: int) -> float:
        ts = np.arange(-40.0, 30.0, 0.25)
        return float(ts[int(np.argmax([self.surrogate(s, alt, t) for t in ts]))])

    def rises_on(self, s: ChartSet, alt: int) -> bool:
        if s.chart == "MCT":
            to = self.sets["TakeoffN1On"]
            if alt not in to.knots or not self.rises_on(to, alt):
                return False
        return self.knee(s, alt) > 12.0

    def _run(self, s, alt, bands, ts, target, fixed, lower=None, upper=None):
        vals = choose_values(ts, target, bands, fixed, lower, upper)
        if vals is None:  # keep the stated values and bounds, let the directions go
            for b in bands:
                b.check_direction = False
            vals = choose_values(ts, target, bands, fixed, lower, upper)
            self.notes.append(f"{s.key} {alt} ft: direction constraints relaxed")
        assert vals is not None, (s.key, alt)
        return vals

    def _shared_range(self, primary: ChartSet, partner: ChartSet, alt: int, ts):
        """Tabulated temperatures where the two charts share their values: up to where the
        surrogates separate (the takeoff knee), from the primary's lowest break up."""
        low = min(b for ch in primary.structure[alt] for b in ch[0])
        shared = []
        for t in ts:
            if t < low:
                continue
            if abs(self.surrogate(primary, alt, t) - self.surrogate(partner, alt, t)) > 0.02:
                break
            shared.append(t)
        return shared

    def build_pair(self, primary: ChartSet, partner: ChartSet, tol: float = 0.025):
        """The takeoff lines, then the APR lines. Where both charts share their values (below
        the takeoff knee, where the domain reads the line) the APR line takes the takeoff
        tenths; the APR bands that those tenths would break are laid on the takeoff line as
        further constraints, and the shared stretch ends at an APR break when a band across
        its warm end cannot follow. Everywhere the domain reads it, the APR line stays no more
        than `tol` below the takeoff line, less than the given sea-level lines dip."""
        for alt in primary.knots:
            if alt == 0:
                continue
            pb, pts, ptarget, pfixed = self._setup(primary, alt)
            qb, qts, qtarget, qfixed = self._setup(partner, alt)
            shared = self._shared_range(primary, partner, alt, pts)
            read_lo = min(line_read_range(primary, alt)[0], line_read_range(partner, alt)[0])
            hard = [t for t in shared if t >= read_lo - 4.0]
            apr_breaks = sorted({b for ch in partner.structure[alt] for b in ch[0]})
            extras, qvals = [], None
            for _ in range(12):
                pvals = choose_values(pts, ptarget, pb, pfixed, extra=extras)
                if pvals is None:  # the added constraints are too many: none of them
                    extras = []
                    hard = []
                    pvals = self._run(primary, alt, pb, pts, ptarget, pfixed)
                pvals = self.raised(primary, alt, pb, pts, pvals)
                primary.grids[alt] = (pts, pvals)
                self.fit_line_of(primary, alt)
                same = dict(qfixed)
                for i, t in enumerate(qts):
                    if t in shared:
                        qtarget[i] = float(pvals[pts.index(t)])
                    if t in hard:
                        same.setdefault(i, pvals[pts.index(t)])
                self._floor_partner(primary, partner, alt, qb, tol)
                qvals = choose_values(qts, qtarget, qb, same)
                if qvals is not None or not hard:
                    break
                broken = []
                for b in qb:
                    c = None if b.open else _clip_band(b, hard[0], hard[-1])
                    if c is not None and not any((x.lo, x.hi) == (c.lo, c.hi) for x in extras) \
                            and not band_holds(c, pts, pvals):
                        broken.append(c)
                if not broken:
                    # APR bands whose pieces through the shared tenths would dip below the
                    # takeoff line: laid on the takeoff line with that dip bounded.
                    for b in qb:
                        c = None if b.open else _clip_band(b, hard[0], hard[-1])
                        if c is None or any((x.lo, x.hi) == (c.lo, c.hi) for x in extras):
                            continue
                        if _dips_below(c, pts, pvals, lambda t: line_value(primary, alt, t), tol):
                            c.dip_tol = tol
                            broken.append(c)
                if broken:
                    extras += broken
                else:  # end the shared stretch at the APR break below its warm end
                    below = [b for b in apr_breaks if b < hard[-1]]
                    hard = [t for t in hard if below and t <= below[-1]]
            if qvals is None:
                qvals = self._run(partner, alt, qb, qts, qtarget, qfixed)
            if hard:
                self.notes.append(f"{partner.key} {alt} ft: takeoff tenths shared from "
                                  f"{hard[0]:g} to {hard[-1]:g} deg C"
                                  f" ({len(extras)} APR bands laid on the takeoff line)")
            else:
                self.notes.append(f"{partner.key} {alt} ft: no tenths shared with takeoff")
            qvals = self.raised(partner, alt, qb, qts, qvals)
            partner.grids[alt] = (qts, qvals)
            self.fit_line_of(partner, alt)

    def _floor_partner(self, primary, partner, alt, qb, tol):
        lo = line_read_range(partner, alt)[0] - 0.5

        def floor(t, a=alt, lo=lo):
            return 10.0 * (line_value(primary, a, t) - tol) if t >= lo else -math.inf
        for b in qb:
            b.floor = floor

    def build_below(self, s: ChartSet, ref: ChartSet, margin: float = 0.2):
        """A chart held at least `margin` below a reference chart's line of the same altitude
        (where the reference has one)."""
        for alt in s.knots:
            if alt == 0:
                continue
            bands, ts, target, fixed = self._setup(s, alt)
            if alt in ref.knots:
                lo = line_read_range(ref, alt)[0] - 0.5

                def ceil(t, a=alt, lo=lo):
                    return 10.0 * (line_value(ref, a, t) - margin) if t >= lo else math.inf
                for b in bands:
                    b.ceil = ceil
            vals = self.raised(s, alt, bands, ts, self._run(s, alt, bands, ts, target, fixed))
            s.grids[alt] = (ts, vals)
            self.fit_line_of(s, alt)

    def raised(self, s: ChartSet, alt: int, bands: list, ts: list, vals: list,
               table: dict = RAISED) -> list:
        """The chosen tenths with the values of `table` (RAISED, or LIFTED) put in: each at
        least the value chosen, every band still of its degree and running its way (and, for
        the maximum-continuous chart, under its ceiling)."""
        up = table.get((s.key, alt))
        if not up:
            return vals
        vals = list(vals)
        for t, v in up.items():
            i = ts.index(float(t))
            assert int(round(v * 10)) >= vals[i], (s.key, alt, t)
            vals[i] = int(round(v * 10))
        for b in bands:
            assert band_holds(b, ts, vals), (s.key, alt, b.lo, b.hi)
            if b.step_min is not None:
                assert b.step_min <= vals[b.i1] - vals[b.i0] <= b.step_max, (s.key, alt, b.lo)
            if b.ceil is not None:
                at, _, _, E, temps = _band_operators(b)
                sub = np.array(vals[b.i0:b.i1 + 1], dtype=float)
                assert np.all(E @ sub <= np.array([b.ceil(t) for t in temps]) + 1e-9), \
                    (s.key, alt, b.lo, b.hi)
        return vals

    def fit_line_of(self, s: ChartSet, alt: int):
        """Each half's pieces through the line's tenths (least squares inside the long
        quartic bands)."""
        ts, vals = s.grids[alt]
        lines = []
        for ci, (breaks, degrees) in enumerate(s.structure[alt]):
            if s.split is None:
                lo, hi = ts[0], ts[-1]
            elif ci == 0:
                lo, hi = s.split, ts[-1]
            else:
                lo, hi = ts[0], s.split
            xs = [t for t in ts if lo <= t <= hi]
            ys = [vals[ts.index(t)] / 10.0 for t in xs]
            inner = set()
            for i, d in enumerate(degrees):
                bh = breaks[i - 1] if i > 0 else None
                bl = breaks[i] if i < len(breaks) else None
                if bh is not None and bl is not None and (alt, bl, bh) in s.lsq:
                    inner |= {t for t in xs if bl < t < bh}
            pins = [(x, y) for x, y in zip(xs, ys) if x not in inner]
            bands_asc = [Band(d) for d in reversed(degrees)]
            res = fit_line(sorted(breaks), bands_asc, xs, ys, pins=pins, descending=True)
            lines.append(res.line)
        s.lines[alt] = lines

    def lift(self):
        """The LIFTED tenths put in once every line is built (no line's choice sees them), each
        line's pieces fitted again through its tenths."""
        for (key, alt) in sorted(LIFTED):
            s = self.sets[key]
            bands, ts, _, _ = self._setup(s, alt)
            assert ts == s.grids[alt][0], (key, alt)
            assert not {float(t) for t, _ in s.pins.get(alt, [])} & \
                {float(t) for t in LIFTED[(key, alt)]}, ("a stated value stays", key, alt)
            vals = self.raised(s, alt, bands, ts, s.grids[alt][1], LIFTED)
            s.grids[alt] = (ts, vals)
            self.fit_line_of(s, alt)

    def build(self):
        S = self.sets
        self.build_pair(S["TakeoffN1Off"], S["TakeoffN1APROff"])
        self.build_pair(S["TakeoffN1On"], S["TakeoffN1APROn"])
        self.build_below(S["MCTN1Off"], S["TakeoffN1Off"])
        self.build_below(S["MCTN1On"], S["TakeoffN1On"])
        self.before = {k: dict(s.lines) for k, s in S.items()}
        self.lift()
        return S
