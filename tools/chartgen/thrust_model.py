"""Thrust setting charts, the model: takeoff N1, takeoff N1 with APR and maximum-continuous
N1 (the family's modules: see thrust.py).

Model. Each chart gives the fan speed N1 (% N1) to set, as altitude lines in temperature
T (deg C). Every line follows one engine picture, the smaller of three limits, joined by a
smooth minimum (0.1 % N1 wide):

- the flat-rated side: the thrust is held, so N1 follows the sea-level line's shape in T
  (about 0.15 % N1 per deg C, the square root of the absolute temperature) raised by an
  altitude term a(h) = 1.2 k + 0.004 k^2 (k = altitude in 1000 ft), the corrected fan speed
  needed for the same thrust in thinner air;
- the temperature-limited side above the flat-rating corner: N1 falls with temperature along
  the sea-level line's hot branch (-0.15 % N1 per deg C, steeper above 48 deg C), lowered by
  g(h), a monotone cubic through the takeoff values at 5000, 10000, 12000 and 14000 ft; the
  APR rating has its own, higher hot branch and its own g(h);
- the fan-speed limit at high altitude: 101.2 % N1 at -20 deg C, falling 0.022 % N1 per deg C
  (this is what holds the knees near -18 to -21 deg C from 10000 ft up and gives the flat
  stretches of the high lines);
- engine anti-ice takes bleed air: its flat side follows the anti-ice-on sea-level line and
  its limited side lies 0.6 % N1 lower, so its corner comes a few degrees colder; its lines
  above 8 deg C continue their top band;
- the maximum-continuous chart follows the same picture on its own sea-level lines, with a
  fan-speed limit 0.5 % N1 lower; its g(h) turns back above 14000 ft (2.6 % N1 at 20000 ft),
  which keeps the flat stretches its 20000 ft bands call for.

Anchors: the six sea-level lines given in full (the surrogate's shapes are taken from them),
and every value the flight manual states at other altitudes (pinned exactly). What the manual
prints - the altitudes, split temperatures, every line's breaks and piece kinds, the sea-level
lines, the tolerances, the long quartic bands and the worked values - is read from the printed
chart files thrust_takeoff, thrust_apr and thrust_mct (tools/chartgen/printed/).
"""

from __future__ import annotations

import re
from dataclasses import dataclass, field

from .core.check import WorkedRow
from .core.lookup import eval_line, interpolate_knots
from .core.printed import KINDS, read_chart
from .core.shapes import pchip, smooth_min

# --------------------------------------------------------------------------------------------
# The printed data (tools/chartgen/printed/thrust_takeoff.txt, thrust_apr.txt, thrust_mct.txt):
# each chart's altitudes, split temperatures, tolerances, long quartic bands, the breaks and
# piece kinds of every line (its two 0 ft lines in full) and the worked values.

PRINTED = {"TO": "thrust_takeoff", "APR": "thrust_apr", "MCT": "thrust_mct"}


def printed_chart(chart: str):
    return read_chart(PRINTED[chart])


def _whole(text: str) -> int:
    """A printed altitude, temperature or setting that is a whole number."""
    v = float(text)
    assert v == int(v), text
    return int(v)


def _knots(chart: str) -> list:
    """The chart's altitude lines (ft): the APR chart is read over the takeoff chart's."""
    return [_whole(v) for v in printed_chart("TO" if chart == "APR" else chart).knots["Altitudes"]]


@dataclass
class ChartSet:
    key: str            # C++ name stem
    chart: str          # "TO", "APR" or "MCT"
    anti_ice: int
    knots: list
    split: float | None
    structure: dict     # altitude -> chains (warm half first)
    lsq: set            # (altitude, lo, hi) of the long quartic bands fitted by least squares
    lsq_tol: float      # their distance to the tabulated values
    join_tol: float
    tenth_tol: float    # the other closed bands' distance to the tabulated values
    pins: dict = field(default_factory=dict)  # altitude -> [(T, N1)] stated values
    lines: dict = field(default_factory=dict)  # altitude -> [Line per chain]
    grids: dict = field(default_factory=dict)  # altitude -> (temperatures, tenths)


def _chain(pl) -> tuple:
    """(breaks warmest first, piece degrees warmest first) of a printed line or layout."""
    return ([float(b) for b in reversed(pl.breaks)],
            [KINDS[p.kind] - 1 for p in reversed(pl.pieces)])


def _long_quartics(pc, side: str, structure: dict) -> set:
    """The bands a set fits to its tenths by least squares: each listed band on the lines
    listed with it, or (no lines listed) on every line where the band is a quartic of the cold
    half."""
    out = set()
    for name, texts in pc.numbers.items():
        if not name.startswith(side + "LongQuarticBands"):
            continue
        vals = [float(v) for v in texts]
        bands = list(zip(vals[::2], vals[1::2]))
        lines = pc.numbers.get(name.replace("Bands", "Lines"))
        found = 0
        for alt, chains in structure.items():
            if lines is not None and alt not in [_whole(a) for a in lines]:
                continue
            breaks, degrees = chains[-1]
            for i in range(1, len(breaks)):
                lo, hi = breaks[i], breaks[i - 1]
                if (lo, hi) not in bands:
                    continue
                assert lines is None or degrees[i] == 4, ("a long quartic band", alt, lo, hi)
                if degrees[i] == 4:
                    out.add((alt, lo, hi))
                    found += 1
        assert found >= (0 if lines is None else len(lines) * len(bands)), ("a band", name)
    return out


def worked_rows(chart: str) -> list:
    """(set, ChartPA, ChartOAT, AntiIce, N1 as printed) of a chart's file, in its order: the
    rows of a stretch at every even temperature, a TakeoffWorked row the takeoff chart's."""
    pc = printed_chart(chart)
    stem = {"TO": "TakeoffN1", "APR": "TakeoffN1APR", "MCT": "MCTN1"}
    out = []
    for name, texts in pc.numbers.items():
        if not re.fullmatch(r"(Takeoff)?Worked(Stretch)?\d+", name):
            continue
        key = stem["TO" if name.startswith("Takeoff") else chart]
        if "Stretch" in name:
            pa, t0, t1, ai = (_whole(v) for v in texts[:4])
            temps = range(t0, t1 + 1, 2)
        else:
            pa, t, ai = (_whole(v) for v in texts[:3])
            temps = [t]
        for t in temps:
            out.append(WorkedRow((key + ("On" if ai else "Off"), pa, t, ai, texts[-1]),
                                 pc.places[name], texts[-1:]))
    return out


WORKED = worked_rows("TO") + worked_rows("APR") + worked_rows("MCT")


def _pins(key: str, knots: list) -> dict:
    """The stated values of a set's lines (the 0 ft lines are printed): a worked value at a
    line's altitude, and above the top line one that reads back the line below it at the top
    line's stated temperature (the lookup extrapolates the top segment), to the printed digits."""
    rows = [(pa, t, text) for k, pa, t, _, text in WORKED if k == key]
    pins = {}
    for pa, t, text in rows:
        if pa in knots and pa != 0:
            pins.setdefault(pa, []).append((t, float(text)))
    top, below = knots[-1], knots[-2]
    for pa, t, text in rows:
        at_top = [w for p, tt, w in rows if p == top and tt == t]
        if pa > top and at_top:
            digits = max(len(w.split(".")[1]) if "." in w else 0 for w in (text, at_top[0]))
            v, v_top = float(text), float(at_top[0])
            pins.setdefault(below, []).append(
                (t, round(v_top - (v - v_top) * (top - below) / (pa - top), digits)))
    return pins


def make_sets() -> dict:
    def make(key, chart, side):
        pc = printed_chart(chart)
        knots = _knots(chart)
        halves = [n for n in ("Lines", "WarmLines", "ColdLines") if side + n in pc.arrays]
        st = {alt: [_chain(pc.lines[pc.arrays[side + h][k]]) for h in halves]
              for k, alt in enumerate(knots)}
        split = pc.value(side + "Split") if side + "Split" in pc.values else None
        s = ChartSet(key, chart, 1 if side == "On" else 0, knots, split, st,
                     _long_quartics(pc, side, st), pc.value("LongQuarticTolerance"),
                     pc.join_tolerance(), pc.value("TenthTolerance"), _pins(key, knots))
        s.lines[0] = [pc.lines[pc.arrays[side + h][0]].line for h in halves]
        return s

    sets = [make("TakeoffN1Off", "TO", "Off"), make("TakeoffN1On", "TO", "On"),
            make("TakeoffN1APROff", "APR", "Off"), make("TakeoffN1APROn", "APR", "On"),
            make("MCTN1Off", "MCT", "Off"), make("MCTN1On", "MCT", "On")]
    return {s.key: s for s in sets}


def line_value(s: ChartSet, alt: int, t: float) -> float:
    """One altitude line at T, with the set's split test (T above the split: warm half)."""
    chains = s.lines[alt]
    if s.split is None or t > s.split:
        return eval_line(chains[0], t)
    return eval_line(chains[1], t)


def chart_value(s: ChartSet, pa: float, t: float) -> float:
    """The chart procedure: every line at T, then the lookup over pressure altitude."""
    vals = [line_value(s, a, t) for a in s.knots]
    return interpolate_knots(s.knots, vals, pa)


# --------------------------------------------------------------------------------------------
# The surrogate.


def altitude_rise(h):
    k = h / 1000.0
    return 1.2 * k + 0.004 * k * k


# Drop of the temperature-limited side with altitude: takeoff (from the stated takeoff values at
# 5000 ft 30 deg C, 10000 and 12000 ft 5 deg C, 14000 ft -20 deg C) and APR (5000 ft 30 deg C,
# and the flat 100.8 % N1 stretch of the 10000 ft line that the fan-speed limit must reach).
HOT_DROP = pchip([0, 5, 10, 12, 14], [0, 1.1, 2.7625, 2.8875, 3.0])
HOT_DROP_APR = pchip([0, 5, 10, 12, 14], [0, 0.9, 1.9, 1.95, 2.0])
# The maximum-continuous chart's lines reach 20000 ft: its drop turns back above 14000 ft so that
# the 20000 ft anti-ice-on line keeps the flat stretch to -24 deg C its bands call for.
HOT_DROP_MCT = pchip([0, 5, 10, 12, 14, 20], [0, 1.1, 2.7625, 2.8875, 3.0, 2.6])
ANTI_ICE_DROP = 0.6


def fan_limit(t):
    return 101.2 - 0.022 * (t + 20.0)


class Surrogate:
    def __init__(self, sets: dict):
        g = {k: s.lines[0] for k, s in sets.items()}

        def given(key, split):
            lines = g[key]
            if split is None:
                return lambda t: eval_line(lines[0], t)
            return lambda t: eval_line(lines[0] if t > split else lines[1], t)
        self.to_off0 = given("TakeoffN1Off", 0.0)
        self.apr_off0 = given("TakeoffN1APROff", 0.0)
        self.apr_on0 = given("TakeoffN1APROn", -24.0)
        self.mct_off0 = given("MCTN1Off", 10.0)
        self.mct_on0 = given("MCTN1On", -18.0)

    # Sea-level shapes.
    def flat_to(self, t):
        return self.to_off0(t) if t <= 26 else 0.15 * t + 92.0

    def hot_to(self, t):
        return self.to_off0(t) if t >= 36 else 95.6 + 0.15 * (36 - t)

    def hot_apr(self, t):
        if t > 38:
            return self.apr_off0(t)
        return 97.5 if t >= 36 else 97.5 + 0.15 * (36 - t)

    def flat_mct(self, t):
        return self.mct_off0(t) if t <= 28 else 0.15 * t + 91.4

    def hot_mct(self, t):
        if t >= 34:
            return self.mct_off0(t)
        return 95.1 + 0.2 * (34 - t) if t >= 30 else 95.9 + 0.15 * (30 - t)

    def value(self, chart: str, anti_ice: int, h: float, t: float) -> float:
        k = h / 1000.0
        a = altitude_rise(h)
        if chart == "MCT":
            flat = (self.mct_on0(t) if anti_ice else self.flat_mct(t)) + a
            cap = fan_limit(t) - 0.5
            hot = self.hot_mct(t) - HOT_DROP_MCT(k)
        else:
            flat = (self.apr_on0(t) if anti_ice else self.flat_to(t)) + a
            cap = fan_limit(t)
            if chart == "TO":
                hot = self.hot_to(t) - HOT_DROP(k)
            else:
                hot = self.hot_apr(t) - HOT_DROP_APR(k)
        if anti_ice:
            hot -= ANTI_ICE_DROP
        return smooth_min(smooth_min(flat, cap, 0.1), hot, 0.1)


# --------------------------------------------------------------------------------------------
# Where the envelope reads the charts.

ISA_LAPSE = 0.00198
HOT_LIMIT_LAPSE = 0.0023571
LEVEL_OFF_MAX = 4000.0  # the maximum-continuous chart is read up to this far above the airport


def domain(chart: str, pa: float):
    """Temperatures the takeoff screen lets through at a pressure altitude: from 15 deg C
    below ISA up to 54 - 0.0023571 x PA; the maximum-continuous chart is read at the level-off
    altitude, up to LEVEL_OFF_MAX above an airport whose temperature limits apply."""
    cold = 15 - ISA_LAPSE * pa - 15
    if chart == "MCT":
        return cold, 54 - HOT_LIMIT_LAPSE * max(0.0, pa - LEVEL_OFF_MAX)
    return cold, 54 - HOT_LIMIT_LAPSE * pa


def pa_range(chart: str):
    return (0.0, 18000.0) if chart == "MCT" else (0.0, 14000.0)


def line_read_range(s: ChartSet, alt: int):
    """Temperatures at which the lookup reads a line inside the domain (from the segments on
    both sides of its knot)."""
    i = s.knots.index(alt)
    lo_pa = s.knots[i - 1] if i > 0 else alt
    hi_pa = s.knots[i + 1] if i + 1 < len(s.knots) else alt
    top_pa = pa_range(s.chart)[1]
    hi_pa = min(hi_pa, top_pa)
    lo_pa = min(lo_pa, top_pa)
    return domain(s.chart, hi_pa)[0], domain(s.chart, lo_pa)[1]
