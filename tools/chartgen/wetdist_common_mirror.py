"""The wet distance charts' mechanism, shared by the flaps-10 and flaps-20 generators.

Both charts have the same mechanism: eight altitude lines 2000 ft apart, each with a regime
weight over OAT that chooses between a light-weight and a heavy-weight set of temperature lines,
a temperature lookup, and a correction member (anti-ice from 4000 ft, then slope, then wind)
acting on the running distance; the wet takeoff distance interpolates the corrected distances
of two altitude lines in pressure altitude. This module holds the mirror of that mechanism
(scalar, bit for bit as the C++: the distance chart of core.lookup, WetChart; and vectorised
over grids of OAT and weight for the scans, Grid), with the figures and grids both charts read.

What else the two generators share, by role (each module imports only those before it):
wetdist_common_fit.py the repair of the set switch between temperature knots (pins on the line
read on the wrong side of its own regime weight), the limits the synthesized lines are held to
and the fit of a correction factor whose slope is bounded so that the corrected distance keeps
rising with the distance entering it; wetdist_common_checks.py the checks both generators write
into their reports; wetdist_common_report.py those checks' report sections and the join-check
table both write.

The fine scans run on pressure altitude by 250 ft, OAT by 0.5 deg C and weight by 100 lb over
the takeoff screen's domain.
"""

from __future__ import annotations

from dataclasses import dataclass, field

import numpy as np

from .core.domain import t_max, t_min
from .core.lookup import DistanceChart, Line, correct, eval_line
from .core.printed import read_chart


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


def domain_grid(pa_step=500.0, t_step=2.0, w_step=400.0):
    """(PA, OATs, weights) over the takeoff screen's domain, the temperature limit included."""
    for pa in np.arange(0.0, 14000.0 + 1e-9, pa_step):
        ts = list(np.arange(t_min(pa), t_max(pa), t_step)) + [t_max(pa)]
        yield float(pa), [float(t) for t in ts], [float(w) for w in np.arange(W_MIN, W_MAX + 1e-9, w_step)]
