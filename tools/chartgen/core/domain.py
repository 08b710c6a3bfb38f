"""The takeoff screen's domain, as the generators sample and check it."""

from __future__ import annotations

import numpy as np

from .knots import PA_KNOTS


SCREEN_W_MIN, SCREEN_W_MAX = 20000.0, 42200.0  # lb, the screen's takeoff weights


def isa(pa: float) -> float:
    return 15.0 - 0.00198 * pa


def t_min(pa: float) -> float:
    return isa(pa) - 15.0


def t_max(pa: float) -> float:
    return 54.0 - 0.0023571 * pa


def random_probe_rows(seed: int) -> list:
    """600 takeoff cases over the screen's domain: PressAlt, OAT, CalcWeight, AntiIce, RwySlope,
    HeadwindKt."""
    rng = np.random.default_rng(seed)
    rows = []
    for _ in range(600):
        pa = float(np.round(rng.uniform(0, 14000)))
        t = float(np.round(rng.uniform(t_min(pa), t_max(pa)), 2))
        w = float(np.round(rng.uniform(SCREEN_W_MIN, SCREEN_W_MAX), 1))
        ai = int(rng.integers(0, 2))
        slope = float(np.round(rng.choice([0.0, rng.uniform(-2.5, 2.5)]), 2))
        wind = float(np.round(rng.choice([0.0, rng.uniform(-10, 50)]), 1))
        rows.append([pa, t, w, ai, slope, wind])
    return rows


def temp_limits(pa: float) -> tuple:
    """The takeoff screen's temperature range at a pressure altitude: from ISA - 15 up to
    54 - 0.0023571 x PA."""
    return (15 - 0.00198 * pa - 15, 54 - 0.0023571 * pa)


def pa_line_read_range(k: int) -> tuple:
    """Temperatures at which pressure-altitude line k (0 to 14000 ft by 2000 ft) is read: the
    takeoff screen's range over the altitudes from the line below to the line above."""
    pa = PA_KNOTS[k - 1]
    lo_pa, hi_pa = max(pa - 2000, 0), min(pa + 2000, 14000)
    return (round(temp_limits(hi_pa)[0], 2), round(temp_limits(lo_pa)[1], 2))
