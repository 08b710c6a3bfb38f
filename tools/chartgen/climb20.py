"""Generates the anti-ice-on lines of the flaps-20 climb-limited takeoff weight for 4000 to
12000 ft (ClimbLimitWeightFlaps20).

Model. The climb-limited weight is the weight at which the engine-out climb gradient just
meets its requirement; it falls as the thrust available falls with altitude and temperature.
Flaps 20 costs climb against flaps 10, and the flight manual's lines show by how much: over
the takeoff screen's temperatures the anti-ice-off flaps-20 lines lie within about 900 lb of
the flaps-10 chart read 2000 ft higher (flaps 20 at sea level is flaps 10 at 2000 ft, ...;
in the cold the 8000 and 10000-ft lines lie up to 2400 lb lower still), and the given
anti-ice-on 14000-ft line lies within about 900 lb of the flaps-10 anti-ice-on chart carried
on to 16000 ft. So the anti-ice-on flaps-20 line of altitude P follows

    shift(P, T) = W10on(P + 2000, T) + E(T) x (P - 2000) / 12000,

where W10on is the flaps-10 anti-ice-on chart (its printed lines, tools/chartgen/printed/
climb10.txt, read through the pressure-altitude lookup, extrapolated above 14000 ft) and
E(T) = W20on(14000, T) - W10on(16000, T) carries the flaps-10 shape onto the given 14000-ft
line; at 2000 ft shift is the flaps-10 4000-ft line, the 45000 lb of the given 2000-ft line.
The anti-ice-on chart tops out at 45000 lb (the 0 and 2000 ft lines), and each line's first
break is where it leaves that top (the 4000-ft line's at 6.2 deg C, where shift passes 45000
lb); the lines are held under a top 50 lb lower for every 2000 ft above 2000 ft, rounded off
over a few hundred pounds, so that no line rises above the line below it:

    model(P, T) = smooth minimum of shift(P, T) and 45000 - 50 (P - 2000) / 2000.

Every line is fitted to that model with its printed breaks and piece kinds, its pieces meeting
exactly (value, and slope where two curved pieces meet), and falling with temperature over
the temperatures the takeoff screen reads it at. The anti-ice-off set, the 0, 2000 and
14000-ft anti-ice-on lines are used exactly as given.

Lowered where the gradient chart cannot follow. The climb-limited weight is the weight at
which the second-segment gradient chart reads 2.4 %, and the flaps-20 gradient lines are
calibrated to these lines as fitted (tools/chartgen/secondseg20.py). Near -10 deg C the 8000
and 10000-ft lines turn sharply at their first breaks (-9.7092 and -9.8861 deg C), which the
gradient lines of those altitudes, with breaks of their own, cannot follow: at 32000 lb they
read up to 0.3 and 0.15 % under what carries to 2.4 % at the limit, and between the two
altitudes, where the limit comes near MTOW, the gradient read at it fell to 2.24 %, below the
2.25 % the two charts allow. So the table's
10000-ft line is the fitted one lowered by LOWERED (lb) on its cold straight piece, the
lowering fading out over its next piece (quadratic) to nothing, in value and slope, at that
piece's upper break (-7.4106 deg C); it is nowhere higher than the fitted line. Lowering the
limit raises the gradient read at it; the gradient lines stay calibrated to the lines as
fitted, since lowered with the limit they would read low at it just the same.

Checks (of the table's lines): fit to the model, joins, extrema, the lowered line nowhere
above the fitted one, the lines falling with temperature and in altitude order (each at or
under the line below it, the given ones included), the anti-ice-on lines at or under the
anti-ice-off lines and the flaps-20 lines at or under the flaps-10 lines (both below the chart
top), and the worked values. The probe table replays the whole chart through
the C++ procedure to the bit.

Run: /usr/bin/python3 tools/generate_charts.py climb20 (writes
src/charts/flaps20/generated/climb20_tables.h, climb20_probes.h and climb20_report.txt;
rerunning gives identical files).
"""

from __future__ import annotations

import math
from dataclasses import replace

import numpy as np

from .core.check import count_extrema
from .core.cpp import LIMIT_WEIGHT_HEADER, cpp_limit_weight_tables, cpp_line_array
from .core.fit import round_sig
from .core.knots import PA_KNOTS
from .core.lookup import Line, Piece, eval_line, eval_piece, limit_weight
from .core.printed import read_chart
from .core.shapes import smooth_min
from . import twostage as ts

GEN = "tools/chartgen/climb20.py"
OUT = "src/charts/flaps20/generated/"
# The printed lines' header (printed_tables.py), which the table's array of lines names.
PRINTED_HEADER = "charts/flaps20/generated/climb20_printed_tables.h"
MTOW = 42200.0

# ---- Given in full (flaps 20): the printed lines, tools/chartgen/printed/climb20.txt ----------
PRINTED = read_chart("climb20")
OFF = PRINTED.array("AntiIceOffLines")
ON_TOP = PRINTED.line("On0")  # 0 and 2000 ft: the chart's top, a constant
assert not ON_TOP.breaks and ON_TOP.pieces[0].degree == 0
TOP = ON_TOP.pieces[0].c[0]
ON14 = PRINTED.line("On14000")

# ---- Structure of the anti-ice-on lines we fit: breaks (deg C, ascending) and kinds, as printed
ON_STRUCT = {pa: PRINTED.layout(f"On{pa}") for pa in (4000, 6000, 8000, 10000, 12000)}
# The anti-ice-on lines' names in ChartLine order (0 to 14000 ft): on_lines' order.
ON_NAMES = ["On0", "On0"] + [f"On{pa}" for pa in ON_STRUCT] + ["On14000"]

# Worked values: (anti-ice, PA, OAT, value before the MTOW cap, printed decimals).
WORKED = ts.worked_rows(PRINTED, results=1)

# The rounding of the model's top, lb.
TOP_STEP = 50.0   # per 2000 ft above 2000 ft
TOP_ROUND = 300.0


# ---- The flaps-10 anti-ice-on chart, as printed ------------------------------------------------
F10ON = read_chart("climb10").array("AntiIceOnLines")
assert len(F10ON) == 8


def flaps10_on(pa: float, t: float) -> float:
    return limit_weight(F10ON, PA_KNOTS, pa, t)


def shift(pa: float, t: float) -> float:
    e = eval_line(ON14, t) - flaps10_on(16000, t)
    return flaps10_on(pa + 2000, t) + e * (pa - 2000) / 12000


def top(pa: float) -> float:
    return TOP - TOP_STEP * (pa - 2000) / 2000


def model(pa: float, t: float) -> float:
    return smooth_min(shift(pa, t), top(pa), TOP_ROUND)


# ---- Fit ---------------------------------------------------------------------------------------


def fit_lines() -> list:
    reports = []
    for pa, (breaks, kinds) in ON_STRUCT.items():
        k = PA_KNOTS.index(pa) + 1
        rr = ts.pa_line_read_range(k)
        fr = (rr[0] - 8.0, rr[1] + 6.0)
        layout = ts.LineLayout(f"kOn{pa}", breaks, kinds, lambda t, pa=pa: model(pa, t), fr, rr,
                           direction=-1, samples=400)
        reports.append(ts.fit(layout))
    return reports


# ---- Lowered where the gradient chart cannot follow the fitted line ---------------------------
# lb: how much lower than fitted the table's line of each altitude runs on its cold straight
# piece (see the account above).
LOWERED = {10000: 100.0}


def lowered(line: Line, depth: float) -> Line:
    """The line `depth` lower on its first piece (straight, below break b1) and
    depth ((T - b2) / (b1 - b2))^2 lower on its second (quadratic, b1 to b2): the pieces still
    meet at b1, and at b2 the lowering ends with no step in value or slope. The lowering is
    never negative, so the line is nowhere higher (but for the rounding of its coefficients)."""
    (b1, b2), (p0, p1) = line.breaks[:2], line.pieces[:2]
    assert p0.degree == 1 and p1.degree == 2 and depth >= 0
    s = depth / (b1 - b2) ** 2
    c0, c1, c2 = p1.c
    pieces = (Piece.linear(p0.c[1], round_sig(p0.c[0] - depth)),
              Piece.quadratic(round_sig(c2 - s), round_sig(c1 + 2 * s * b2),
                              round_sig(c0 - s * b2 * b2))) + tuple(line.pieces[2:])
    return Line(line.breaks, pieces, line.descending)


def restated(r, line: Line):
    """The fit report r for a line changed after its fit: its worst fit to the model, joins,
    extrema and places running against its direction over the read range, again."""
    lo, hi = r.layout.read_range
    err = max(abs(eval_line(line, float(t)) - r.layout.surrogate(float(t)))
              for t in np.linspace(lo, hi, 1500))
    gaps = [abs(eval_piece(line.pieces[j + 1], b) - eval_piece(line.pieces[j], b))
            for j, b in enumerate(line.breaks)]
    ys = [eval_line(line, float(t)) for t in np.linspace(lo, hi, 800)]
    viol = sum(1 for u, v in zip(ys, ys[1:]) if (v - u) * r.layout.direction < -1e-9)
    return replace(r, line=line, max_error=float(err), max_join_gap=max(gaps),
                   extrema=count_extrema(lambda t: eval_line(line, t), lo, hi),
                   direction_violations=viol)


def table_lines(reports) -> list:
    """The fit reports of the table's lines: the fitted lines, those in LOWERED lowered."""
    return [restated(r, lowered(r.line, LOWERED[pa])) if pa in LOWERED else r
            for pa, r in zip(ON_STRUCT, reports)]


def on_lines(reports) -> list:
    return [ON_TOP, ON_TOP] + [r.line for r in reports] + [ON14]


def climb_limit(off: bool, pa: float, t: float, on: list, mtow: float = MTOW) -> float:
    """Mirror of ClimbLimitWeightFlaps20, with the anti-ice-on lines on."""
    return limit_weight(OFF if off else on, PA_KNOTS, pa, t, mtow)


# ---- Checks ------------------------------------------------------------------------------------


def checks(reports, fitted) -> tuple:
    """Checks of the table's lines (reports) and of the lowered ones against their fit
    (fitted)."""
    on = on_lines(reports)
    out, problems = [], 0
    # Lowered lines: never above the fitted line, over the temperatures the probes reach.
    temps = np.arange(-45.0, 55.0 + 1e-9, 0.001)
    for pa, r, f in zip(ON_STRUCT, reports, fitted):
        if pa not in LOWERED:
            continue
        d = [eval_line(r.line, float(t)) - eval_line(f.line, float(t)) for t in temps]
        bad = max(d) > 1e-6
        problems += bad
        out.append(f"anti-ice on, {pa} ft line lowered by {LOWERED[pa]:g} lb: table less fitted "
                   f"line from {min(d):.1f} to {max(d):+.1e} lb over -45..55 deg C"
                   f"{'  RAISED' if bad else ''}")
    # Worked values of the given lines (before the cap).
    failed = []
    for row in WORKED:
        anti, pa, t, printed = row
        v = climb_limit(anti == 0, pa, t, on, mtow=math.inf)
        ok = ts.digits_match(v, printed)
        problems += not ok
        out.append(f"worked value: anti-ice {'off' if anti == 0 else 'on'}, {pa} ft, {t} deg C: "
                   f"{v:.4f} lb, printed {printed}{'' if ok else '  MISMATCH'}")
        if not ok:
            failed.append((row, f"{v:.4f} lb"))
    out += ts.worked_problems(failed)
    # Fitted lines: direction and wiggles.
    for r in reports:
        problems += r.direction_violations + r.extrema
    # Altitude order over each pair's common read range, the given lines included.
    for k in range(1, 8):
        lo = ts.temp_limits(PA_KNOTS[k])[0]
        hi = ts.temp_limits(PA_KNOTS[k - 1])[1]
        ts_ = np.linspace(lo, hi, 1201)
        gap = min(eval_line(on[k - 1], float(t)) - eval_line(on[k], float(t)) for t in ts_)
        bad = gap < 0
        problems += bad
        out.append(f"anti-ice on, {PA_KNOTS[k - 1]} ft line less {PA_KNOTS[k]} ft line over "
                   f"{lo:.2f}..{hi:.2f} deg C: least {gap:.1f} lb{'  CROSSING' if bad else ''}")
    # Anti-ice costs climb; flaps 20 climbs worse than flaps 10. Compared below the chart top,
    # where the charts' values are weights (above it they are the fits' extrapolation).
    for k, pa in enumerate(PA_KNOTS, start=1):
        if pa not in ON_STRUCT:
            continue
        lo, hi = ts.pa_line_read_range(k)
        worst_off, worst_10 = -math.inf, -math.inf
        for t in np.linspace(lo, hi, 1201):
            v = eval_line(on[k - 1], float(t))
            if v >= TOP - 1000:
                continue
            worst_off = max(worst_off, v - eval_line(OFF[k - 1], float(t)))
            worst_10 = max(worst_10, v - eval_line(F10ON[k - 1], float(t)))
        bad = worst_off > 0 or worst_10 > 0
        problems += bad
        out.append(f"anti-ice on, {pa} ft, below 44000 lb: most above the anti-ice-off line "
                   f"{worst_off:.1f} lb, most above the flaps-10 line {worst_10:.1f} lb"
                   f"{'  PROBLEM' if bad else ''}")
    # The whole chart over the takeoff envelope: falls with altitude and temperature. The
    # printed anti-ice-off 12000 and 14000-ft lines rise gently below -18.9 and -19.4 deg C,
    # which shows between those altitudes where the chart is under MTOW: counted apart.
    rises_pa, rises_t, printed_t = 0, 0, 0
    for off in (True, False):
        for t in np.arange(-40.0, 54.01, 0.5):
            prev = None
            for pa in np.arange(0.0, 14000.1, 100.0):
                lo, hi = ts.temp_limits(float(pa))
                if not lo <= t <= hi:
                    prev = None
                    continue
                v = climb_limit(off, float(pa), float(t), on)
                if prev is not None and v > prev + 1e-6:
                    rises_pa += 1
                prev = v
        for pa in np.arange(0.0, 14000.1, 250.0):
            lo, hi = ts.temp_limits(float(pa))
            temps = np.linspace(lo, hi, 801)
            vals = [climb_limit(off, float(pa), float(t), on) for t in temps]
            for t, u, v in zip(temps[1:], vals, vals[1:]):
                if v > u + 1e-6:
                    if off and pa > 12000 and t < -18.9:
                        printed_t += 1
                    else:
                        rises_t += 1
    out.append(f"climb-limited weight rising with altitude over the takeoff envelope: "
               f"{rises_pa} places; rising with temperature: {rises_t} places, and {printed_t} "
               "places of the printed anti-ice-off lines above 12000 ft below -18.9 deg C")
    problems += (rises_pa > 0) + (rises_t > 0)
    return out, problems


def probe_rows(reports) -> list:
    on = on_lines(reports)
    rows = []
    brk = lambda pa, i: ON_STRUCT[pa][0][i]  # a fitted line's printed break
    fixed = [(0, 0, 15), (1, 14000, 0), (0, 14000, 0), (0, 8000, 30), (0, 7000, 35),
             (0, 14000, WORKED[7][2]), (0, 2000, 40), (1, 0, -20), (1, 3000, 30), (2, 5000, 0),
             (1, 7000, brk(4000, 1)), (1, 9000, brk(8000, 0)), (1, 11000, brk(10000, 4)),
             (1, 12000, brk(12000, 0)), (1, 15000, 10)]
    pts = [(a, float(p), float(t)) for a, p, t in fixed]
    for p in ts.probe_points(5109, 385, {"anti": [0, 1, 1, 2], "pa": (0.0, 14000.0),
                                         "oat": (-45.0, 55.0)}):
        pts.append((p["anti"], round(p["pa"]), p["oat"]))
    for anti, pa, t in pts:
        rows.append((float(anti), float(pa), float(t), climb_limit(anti == 0, pa, t, on)))
    return rows


def generate() -> dict:
    fitted = fit_lines()
    reports = table_lines(fitted)
    body = [f"// Anti-ice on, {pa} ft: fitted to the model"
            + (f", {LOWERED[pa]:g} lb lower on the cold side" if pa in LOWERED else "")
            + ".\n" + ts.cpp_line(r.layout.name, r.line) for pa, r in zip(ON_STRUCT, reports)]
    body.append("// The anti-ice-on lines in ChartLine order (0 to 14000 ft): the printed top twice "
                "(0 and 2000 ft),\n// the fitted lines, the printed 14000-ft line.\n"
                + cpp_line_array("kAntiIceOnLines", [f"k{n}" for n in ON_NAMES]))
    body.append(cpp_limit_weight_tables("kAntiIceOffLines", "kAntiIceOnLines"))
    tables = ts.header_text(GEN, "Flaps-20 climb-limited weight, anti-ice-on lines of 4000 to "
                                 "12000 ft: weight (lb) against OAT\n// (deg C), breaks tested "
                                 "OAT < break from the bottom; the chart as its procedure reads "
                                 "it.", "climb20", "\n".join(body),
                            includes=(PRINTED_HEADER, LIMIT_WEIGHT_HEADER))
    probes = ts.header_text(GEN, "Probe points of ClimbLimitWeightFlaps20: AntiIce, PressAlt, OAT "
                                 "and TOclimbLimitWeight (MTOW 42200 lb)\n// computed by the "
                                 "generator's mirror.", "climb20",
                            ts.cpp_probe_rows("kProbes", probe_rows(reports)))
    rep = [f"Check report of {GEN} for climb20_tables.h", "",
           "Anti-ice-on lines of 4000 to 12000 ft fitted to the model (see the generator's "
           "account),", "then lowered on the cold side: "
           + ", ".join(f"{pa} ft by {d:g} lb" for pa, d in LOWERED.items())
           + "; the anti-ice-off set and the 0, 2000", "and 14000-ft anti-ice-on lines are used "
           "as given.", ""]
    rep += ts.REPORT_LEGEND + ts.fit_report_lines("Anti-ice-on lines (lb)", reports)
    return ts.chart_files(OUT, "climb20", tables, probes, rep, checks(reports, fitted))
