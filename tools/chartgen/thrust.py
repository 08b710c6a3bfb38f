"""Thrust setting charts: takeoff N1, takeoff N1 with APR and maximum-continuous N1.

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

import itertools
import math
import re
from dataclasses import dataclass, field

import numpy as np

from .core.cpp import cpp_double, cpp_line_tables, cpp_probe_table, generated_header
from .core.fit import Band, fit_line, solve_constrained
from .core.lookup import eval_line, eval_piece, interpolate_knots, knot_widths
from .core.printed import KINDS, read_chart
from .core.shapes import pchip, smooth_min

GENERATOR = "tools/chartgen/thrust.py"
OUT_DIR = "src/charts/thrust/generated"

# --------------------------------------------------------------------------------------------
# The printed data (tools/chartgen/printed/thrust_takeoff.txt, thrust_apr.txt, thrust_mct.txt):
# each chart's altitudes, split temperatures, tolerances, long quartic bands, the breaks and
# piece kinds of every line (its two 0 ft lines in full) and the worked values.

PRINTED = {"TO": "thrust_takeoff", "APR": "thrust_apr", "MCT": "thrust_mct"}


def _printed(chart: str):
    return read_chart(PRINTED[chart])


def _whole(text: str) -> int:
    """A printed altitude, temperature or setting that is a whole number."""
    v = float(text)
    assert v == int(v), text
    return int(v)


def _knots(chart: str) -> list:
    """The chart's altitude lines (ft): the APR chart is read over the takeoff chart's."""
    return [_whole(v) for v in _printed("TO" if chart == "APR" else chart).knots["Altitudes"]]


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
    pc = _printed(chart)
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
            out.append((key + ("On" if ai else "Off"), pa, t, ai, texts[-1]))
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


def _make_sets() -> dict:
    def make(key, chart, side):
        pc = _printed(chart)
        knots = _knots(chart)
        halves = [n for n in ("Lines", "WarmLines", "ColdLines") if side + n in pc.arrays]
        st = {alt: [_chain(pc.lines[pc.arrays[side + h][k]]) for h in halves]
              for k, alt in enumerate(knots)}
        split = pc.value(side + "Split") if side + "Split" in pc.values else None
        s = ChartSet(key, chart, 1 if side == "On" else 0, knots, split, st,
                     _long_quartics(pc, side, st), pc.value("LongQuarticTolerance"),
                     pc.value("JoinTolerance"), pc.value("TenthTolerance"), _pins(key, knots))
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


# Tabulated values chosen where the lookup blends a line that still rises with one that already
# falls (anti-ice off, from 9000 ft up, where the knees move fastest with altitude): the falling
# line falls evenly, or holds its top and then falls ever faster, so that every reading between
# the two lines has one corner. The 10000 ft APR line, which must run straight from -20 to
# -16 deg C on or above the takeoff line's sharp knee (100.9 at -18 deg C) and so reaches 101.6,
# falls evenly from there to 101.0 at -8 deg C while the 9000 ft line still rises (nearest
# tenths had it drop to 101.0 by -12 deg C and hold, which blended into two peaks); the 12000 ft
# APR line keeps its 101.4 top to -22 deg C before it falls while the 10000 ft line rises. Every
# chosen value lies at or above the one the nearest tenths gave: no N1 is lowered.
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
    # 13500 ft, -24 deg C: flat at 101.35; the 12000 ft line now holds 101.4 down to -24 deg C.
    ("TakeoffN1Off", 12000): {-26: 101.4, -24: 101.4, -22: 101.3},
    # 3500 ft above 8 deg C: a rising and a falling top band blended to 97.35 (the APR line
    # shares these tenths, which also lifts the 4500 ft APR reading off 98.75).
    ("TakeoffN1On", 4000): {6: 97.6, 8: 98.2, 10: 97.9},
    # 7500 ft, -8 deg C: a valley of 0.0013 on 99.15.
    ("TakeoffN1On", 8000): {-10: 99.7, -8: 99.5, -6: 99.2},
    # 6500 ft, 6 to 8 deg C: flat at 100.25.
    ("TakeoffN1APROff", 7000): {8: 100.4, 10: 100.2, 12: 99.8},
    # 8800 ft, -7 deg C: a valley of 0.01 across 100.75; the 9000 ft line now rises to its top
    # at -6 deg C instead of falling there and holding.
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
# entry names what the readings next to the line had before (pressure altitude every 10 ft): the
# deepest valley and where, and how many altitudes showed a figure dipping and coming back.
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
        self.sets = _make_sets()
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


# --------------------------------------------------------------------------------------------
# Checks, run through the mirrored mechanism.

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
    for key, pa, t, ai, text in WORKED:
        got = chart_value(sets[key], pa, t)
        line = f"  {key:16s} PA {pa:6} T {t:4}  {got:.10f}  stated {text}"
        if abs(got - float(text)) > printed_tolerance(text):
            rep.fail(line)
        else:
            rep.add(line)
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
AGREE_TOL = _printed("APR").value("AgreeWithTakeoff")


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
    pc = _printed("APR")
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


# --------------------------------------------------------------------------------------------
# Output.

CHART_CODE = {"TO": 0, "APR": 1, "MCT": 2}


def _line_name(s: ChartSet, alt: int, ci: int) -> str:
    half = "" if s.split is None else ("Warm" if ci == 0 else "Cold")
    return f"k{s.key}{alt}{half}"


def tables_header(sets: dict) -> str:
    out = [generated_header(GENERATOR, "Thrust setting charts: the altitude lines of the takeoff"
                            " N1, takeoff N1 with APR and maximum-continuous N1 charts."),
           "// Every line is read with descending break tests (a temperature equal to a break"
           " takes\n// the colder band). Split charts keep a warm half (ChartOAT above the split)"
           " and a cold\n// half for every line.\n",
           "#pragma once\n", "#include <array>\n#include <span>\n",
           '#include "charts/lookup/fitted_line.h"\n',
           "namespace tarvex::thrust_tables {\n"]
    knots = [(name, _printed(chart).knots["Altitudes"]) for name, chart in
             (("TakeoffAltitudes", "TO"), ("MCTAltitudes", "MCT"))]
    out.append("// The altitude lookups (ft), as printed: the takeoff and APR lines, and the maximum-"
               "\n// continuous lines.")
    out.append("\n".join(f"constexpr std::array<double, {len(k)}> k{name}{{{', '.join(k)}}};"
                          for name, k in knots) + "\n")
    for s in sets.values():
        out.append(f"// ---- {s.key} (anti-ice {'on' if s.anti_ice else 'off'})"
                   + ("" if s.split is None else f", split at {cpp_double(s.split)} deg C")
                   + "\n")
        if s.split is not None:
            out.append(f"constexpr double k{s.key}Split = {cpp_double(s.split)};\n")
        for alt in s.knots:
            for ci, line in enumerate(s.lines[alt]):
                out.append(cpp_line_tables(_line_name(s, alt, ci), line))
        n = len(s.knots)
        halves = [""] if s.split is None else ["Warm", "Cold"]
        for ci, half in enumerate(halves):
            names = ", ".join(_line_name(s, a, ci) for a in s.knots)
            out.append(f"constexpr std::array<PiecewiseLine, {n}> k{s.key}{half}Lines{{"
                       f"{names}}};\n")
        out.append("")
    rows = []
    for s in sets.values():
        for alt, lo, hi in sorted(s.lsq):
            rows.append(f"{{{CHART_CODE[s.chart]}, {s.anti_ice}, {alt}, {cpp_double(lo)}, "
                        f"{cpp_double(hi)}, {cpp_double(s.lsq_tol)}}}")
    out.append("// The long quartic bands fitted by least squares to the chart's tenths, and how"
               " far\n// they may stay from them: {chart (0 takeoff, 1 APR, 2 maximum continuous),"
               " anti-ice,\n// altitude, band from, band to, distance}.\n")
    out.append(f"constexpr std::array<std::array<double, 6>, {len(rows)}> kLongQuartics{{{{\n"
               "    " + ",\n    ".join(rows) + "}};\n")
    out.append("}  // namespace tarvex::thrust_tables\n")
    return "\n".join(out)


def probes(sets: dict) -> list:
    """Inputs and the mirror's result: random points over and beyond the charts, every knot at
    every break and split temperature."""
    rng = np.random.default_rng(20240807)
    rows = []
    for s in sets.values():
        code = CHART_CODE[s.chart]
        top = 25000.0 if s.chart == "MCT" else 16000.0
        for _ in range(150):
            pa = float(np.round(rng.uniform(-1000.0, top), 3))
            t = float(np.round(rng.uniform(-62.0, 62.0), 4))
            ai = int(rng.integers(1, 4)) if s.anti_ice else 0
            rows.append([code, ai, pa, t, chart_value(s, pa, t)])
        for alt in s.knots:
            temps = sorted({b for ch in s.structure[alt] for b in ch[0]} |
                           ({s.split} if s.split is not None else set()))
            for t in temps:
                ai = 1 if s.anti_ice else 0
                rows.append([code, ai, float(alt), t, chart_value(s, float(alt), t)])
    return rows


def probe_header(rows: list) -> str:
    return (generated_header(GENERATOR, "Probe points of the thrust setting charts: {chart (0"
                             " takeoff, 1 APR, 2 maximum continuous), AntiIce, ChartPA, ChartOAT,"
                             " N1 from the\n// generator's mirror of the chart procedures}.")
            + "#pragma once\n\n#include <array>\n\nnamespace tarvex::thrust_tables {\n\n"
            + cpp_probe_table("kProbes", rows) + "\n}  // namespace tarvex::thrust_tables\n")


def generate() -> dict:
    builder = Builder()
    sets = builder.build()
    rep = check(sets, builder.sur, builder.notes, builder.before)
    rep.add("")
    rep.add("Takeoff and APR below the knee:")
    agreement(sets, rep)
    rep.add("")
    rep.add("Figures described in words:")
    notes_on_descriptions(sets, rep)
    rep.add("")
    rep.add(f"{len(rep.failures)} failures")
    if rep.failures:
        raise SystemExit("thrust charts: checks failed:\n" + "\n".join(rep.failures))
    return {
        f"{OUT_DIR}/thrust_tables.h": tables_header(sets),
        f"{OUT_DIR}/thrust_probes.h": probe_header(probes(sets)),
        f"{OUT_DIR}/thrust_report.txt": "\n".join(rep.lines) + "\n",
    }
