"""Dry-runway Vmbe, flaps 20: the tables of DryVmbeFlaps20.

Model. The brakes absorb a fixed energy, so the highest speed from which they can stop the
aircraft goes with the air density: Vmbe (indicated) falls with temperature and altitude. Stage
1 is Vmbe at 42000 lb against temperature for each pressure altitude: on each line the relative
slope is -0.00196 per deg C on the cold side of a knee and -0.00116 per deg C on the warm side
(the given sea-level line: -0.326 and -0.186 kt per deg C about 165 kt), blended over 10 deg C
either side of the knee (the break between the line's two rounding quadratics; 7.6 deg C at
2000 ft, where the next break is nearer). Between the lines the value at 15 deg C falls as
exp(-(a PA + b PA^2 + c PA^3)) from the sea-level line's 165.5671 kt, with a, b and c solved
from the three worked altitude rows (134.5595 kt at 8000 ft and 30 deg C, 117.2571 kt at
14000 ft and 30 deg C, 114.903 kt at 16000 ft and 0 deg C).

Stage 2: the energy goes with W V^2, so Vmbe falls with weight roughly as W^-0.5. The guide
lines are shaped on the two given ones (117.5 kt, piecewise, and 162.5 kt, linear): the log of
guide(W; L) / L is a blend of theirs with the weight (L - 117.5) / 45. Below its lowest break
each line is one linear piece, so there the model is straight, at a slope quadratic in the label
through the given lines' slopes and the 155 kt line's. The worked rows at 32000, 38000 and
20000 lb (read beyond the 162.5 kt line) fix that 155 kt piece up to 42000 lb: the line through
the 20000 and 38000 lb rows, each moved within its printed digits so that the 32000 lb row
holds too (the three lie on one line to 1e-6 kt); the rows at 42000.001 and 42200 lb fix its
quadratic above. The 14000 ft row fixes the 125 kt line at 42200 lb; the 8000 ft row at
36000 lb asks the 132.5 and 140 kt lines for a steeper rise from 42000 lb than the blend has,
so both are lifted alike below 42000 lb (a smooth rise to their lowest break, constant below).

The four correction factors are given in full.
"""

from __future__ import annotations

import math
from typing import Sequence

import numpy as np

from .core.fit import round_sig
from .core.lookup import Line, PA_KNOTS, Piece, eval_line, eval_piece
from . import twostage as ts

GEN = "tools/chartgen/vmbe20.py"
OUT = "src/charts/flaps20/generated/"
REF_KNOTS = [117.5, 125, 132.5, 140, 147.5, 155, 162.5]
REF_WEIGHT = 42000.0

L, Q = 1, 2

# ---- Given in full (pieces lowest band first; the lines test from the top break down) --------
LINE1 = Line((28.7123, 41.3699), (
    Piece.linear(-0.32579064246902, 170.454),
    Piece.linear(-0.185864618885082, 166.437),
    Piece.linear(-0.18685308989722, 166.478)), descending=True)
GUIDE1 = Line((32842, 33604, 36454, 40750, 43078), (
    Piece.linear(-0.00277127071822549, 226.583),
    Piece.linear(-0.00283044619423464, 228.526),
    Piece.quadratic(1.16023846675873e-07, -0.0103460126855075, 350.062),
    Piece.quadratic(3.70360598059228e-08, -0.00465744648639575, 247.657),
    Piece.quadratic(-1.35133790893037e-08, -0.000375447880381526, 157.106),
    Piece.linear(-0.00149983388704437, 180.466)), descending=True)
GUIDE7 = Line((), (Piece.linear(-0.00209500254972041, 250.49),), descending=True)
DOWNHILL = Line((122.5, 127.5, 132.5, 137.5, 140, 145, 150, 155, 160), (
    Piece.linear(0.0184599999999955, -0.3438),
    Piece.quadratic(0.00200799999284051, -0.47851999821012, 30.4037),
    Piece.quadratic(-0.00401200002683027, 1.0515500069762, -66.8176),
    Piece.quadratic(0.00200800001252598, -0.518680003382156, 35.54925),
    Piece.linear(0.0084400000000096, 1.034),
    Piece.quadratic(0.00601600010355479, -1.701120029514, 122.4588),
    Piece.quadratic(-0.00602400010858081, 1.80056003203224, -132.1438),
    Piece.quadratic(0.00200400003638687, -0.577710011098288, 43.9667),
    Piece.quadratic(0.00200400004051817, -0.587710012763526, 45.5167),
    Piece.linear(0.0385199999999895, -3.3777)))
UPHILL = Line((117.5, 122.5, 127.5, 132.5, 135, 140, 145, 150, 155), (
    Piece.linear(-0.00842000000000553, 2.7004),
    Piece.quadratic(-0.00200799999318103, 0.508599998363444, -30.3265),
    Piece.quadratic(-0.00200399999375121, 0.517649998437803, -31.49515),
    Piece.quadratic(-0.0020080000128998, 0.528700003354101, -32.839),
    Piece.linear(0.041720000000023, -3.5671),
    Piece.quadratic(0.00200400001411028, -0.534450003880478, 37.69295),
    Piece.linear(0.0216600000000108, -0.88405),
    Piece.quadratic(0.00602000010872605, -1.74921003207508, 129.3216),
    Piece.quadratic(0.00200800003737081, -0.595800011398391, 46.5801),
    Piece.linear(0.0317000000000189, -2.4402)))
TAILWIND = Line((135, 145, 155), (
    Piece.linear(0.0147260000000006, -0.40968),
    Piece.quadratic(0.000100400000077349, -0.0148880000216593, 1.75842),
    Piece.quadratic(0.00010040000014898, -0.0138880000446977, 1.61342),
    Piece.linear(0.0187420000000111, -1.03212)))
HEADWIND = Line((120, 125), (
    Piece.linear(0.00367559999999912, 0.03684),
    Piece.linear(0.00648440000000051, -0.30022),
    Piece.linear(0.00568199999999933, -0.19992)))

# ---- Structure as printed, turned to ascending breaks and pieces lowest band first -----------
LINE_STRUCT = {
    2: ((7.2146, 12.2374, 19.8721, 39.1598), (L, L, Q, Q, L)),
    3: ((-9.6621, 16.4566, 40.3653), (L, Q, Q, L)),
    4: ((-26.5388, -0.8219, 34.3379), (L, Q, Q, L)),
    5: ((-33.5708, -8.6575, 29.9178), (L, Q, Q, L)),
    6: ((-34.1735, -24.3288, -12.274, 4.8037, 25.0959), (L, L, Q, Q, L, L)),
    7: ((-35.7808, -28.9498, -7.4521, 22.0822), (L, L, Q, Q, L)),
    8: ((-34.1735, -16.6941, 2.5936, 20.0731), (L, Q, Q, Q, L)),
}
GUIDE_STRUCT = {
    2: ((34929, 36776, 40268, 43038), (L, Q, Q, Q, L)),
    3: ((36776, 38542, 41151, 43439), (L, Q, Q, Q, L)),
    4: ((38622, 40670, 43359), (L, Q, Q, L)),
    5: ((40469, 42000, 43520), (L, Q, Q, L)),
    6: ((42000, 43640), (L, Q, L)),
}

# (CalcWeight, PressAlt, OAT, RwySlope, HeadwindKt, stage 1 printed, Vmbe printed)
WORKED = [
    (42000, 0, 15, 0, 0, "165.5671", "165.5671"),
    (42000.001, 0, 15, 0, 0, "165.5671", "165.5669"),
    (42200, 0, 15, 0, 0, "165.5671", "165.1595"),
    (38000, 0, 15, 0, 0, "165.5671", "173.4812"),
    (32000, 0, 15, 0, 0, "165.5671", "185.3525"),
    (20000, 0, 15, 0, 0, "165.5671", "209.0949"),
    (42000, 0, 15, -1, 0, "165.5671", "162.5672"),
    (42000, 0, 15, 1, 0, "165.5671", "168.3754"),
    (42000, 0, 15, 0, -10, "165.5671", "144.8577"),
    (42000, 0, 15, 0, 10, "165.5671", "172.9755"),
    (42000, 0, 15, -1, -10, "165.5671", "142.4201"),
    (42000, 0, 28.7123, 0, 0, "161.0998", "161.0998"),
    (42000, 0, 28.71231, 0, 0, "161.1004", "161.1004"),
    (42000, 8000, 30, 0, 0, "134.5595", "134.5595"),
    (36000, 8000, 30, 0, 0, "134.5595", "148.2314"),
    (42200, 14000, 30, 0, 0, "117.2571", "116.955"),
    (42000, 16000, 0, 0, 0, "114.903", "114.903"),
]

# ---- Stage 1 model ---------------------------------------------------------------------------
R_COLD, R_WARM = 0.00196, 0.00116
KNEE = {2: (19.8721, 7.6), 3: (16.4566, 10.0), 4: (-0.8219, 10.0), 5: (-8.6575, 10.0),
        6: (-12.274, 10.0), 7: (-7.4521, 10.0), 8: (2.5936, 10.0)}
V15 = eval_line(LINE1, 15.0)


def rel_slope(t: float, knee: float, half: float) -> float:
    return R_WARM + (R_COLD - R_WARM) * (1 - ts.smoothstep(t, knee - half, knee + half))


def log_drop(t: float, knee: float, half: float) -> float:
    """Integral of the relative slope from 15 deg C to t (trapezoids on a fine grid)."""
    n = max(50, int(abs(t - 15) * 20))
    xs = np.linspace(15, t, n + 1)
    ys = np.array([rel_slope(float(x), knee, half) for x in xs])
    return float(np.sum((ys[1:] + ys[:-1]) / 2 * np.diff(xs)))


def at15(pa: float, c: Sequence) -> float:
    x = pa / 1000.0
    return V15 * math.exp(-(c[0] * x + c[1] * x * x + c[2] * x ** 3))


def line_at(k: int, t: float, c) -> float:
    knee, half = KNEE[k]
    return at15(PA_KNOTS[k - 1], c) * math.exp(-log_drop(t, knee, half))


def solve_altitude_law() -> list:
    def f(c):
        return np.array([line_at(5, 30.0, c) - 134.5595,
                         line_at(8, 30.0, c) - 117.2571,
                         2 * line_at(8, 0.0, c) - line_at(7, 0.0, c) - 114.903])
    c = np.array([0.02, 0.0, 0.0])
    for _ in range(40):
        f0 = f(c)
        J = np.zeros((3, 3))
        for j in range(3):
            d = np.zeros(3)
            d[j] = 1e-7
            J[:, j] = (f(c + d) - f0) / 1e-7
        c = c - np.linalg.solve(J, f0)
    return [float(v) for v in c]


ALT = solve_altitude_law()


def line_model(k: int):
    grid = np.linspace(-60, 70, 1301)
    vals = np.array([line_at(k, float(t), ALT) for t in grid])
    return lambda t: float(np.interp(t, grid, vals))


def pins_stage1() -> dict:
    v8_0 = line_at(8, 0.0, ALT)
    return {5: [(30.0, 134.5595)], 8: [(30.0, 117.2571), (0.0, v8_0)],
            7: [(0.0, 2 * v8_0 - 114.903)]}


# ---- Stage 2 model ---------------------------------------------------------------------------
G1_REF = eval_line(GUIDE1, REF_WEIGHT)
G7_REF = eval_line(GUIDE7, REF_WEIGHT)
X15 = V15
T_ABOVE = (REF_KNOTS[-1] - X15) / 7.5   # the sea-level reference value beyond the last line


def blend_model(label: float):
    lam = (label - 117.5) / 45.0

    def g(w: float) -> float:
        l1 = math.log(eval_line(GUIDE1, w) / G1_REF)
        l7 = math.log(eval_line(GUIDE7, w) / G7_REF)
        return label * math.exp((1 - lam) * l1 + lam * l7)
    return g


def g6_from_row(w: float, result: float) -> float:
    """The 155 kt line's value that gives `result` at the sea-level reference value."""
    g7 = eval_line(GUIDE7, w)
    return (result - (1 - T_ABOVE) * g7) / T_ABOVE


def g6_lower_piece() -> Piece:
    """The 155 kt line's linear piece up to 42000 lb: the line through the worked rows read
    below 42000 lb (20000 and 38000 lb, nudged to the middle of what their printed digits
    allow together with the row at 32000 lb)."""
    rows = [(20000.0, 209.0949), (32000.0, 185.3525), (38000.0, 173.4812)]
    best = None
    for d0 in np.linspace(-4e-5, 4e-5, 81):
        for d1 in np.linspace(-4e-5, 4e-5, 81):
            a = (20000.0, g6_from_row(20000.0, 209.0949 + d0))
            b = (38000.0, g6_from_row(38000.0, 173.4812 + d1))
            m = (b[1] - a[1]) / (b[0] - a[0])
            c = a[1] - m * a[0]
            piece = Piece.linear(round_sig(m), round_sig(c))
            worst = 0.0
            for w, res in rows:
                g7 = eval_line(GUIDE7, w)
                v = g7 - T_ABOVE * (g7 - eval_piece(piece, w))
                worst = max(worst, abs(v - res))
            if best is None or worst < best[0]:
                best = (worst, piece)
    return best[1]


G6_LOW = g6_lower_piece()


def light_slope(label: float) -> float:
    """Slope of a guide line's straight light-weight stretch: the quadratic in the label through
    the given 117.5 and 162.5 kt lines' slopes there and the 155 kt line's."""
    xs = [117.5, 155.0, 162.5]
    ys = [GUIDE1.pieces[0].c[1], G6_LOW.c[1], GUIDE7.pieces[0].c[1]]
    return float(np.polyval(np.polyfit(xs, ys, 2), label))


def guide_model(k: int, lift: float | None = None):
    """The blend above the line's lowest break; below it straight, as the line's structure has
    it, at the light-weight slope of its label. The 132.5 and 140 kt lines are lifted below
    42000 lb (a smooth rise from 42000 lb down to their lowest break, then constant) so that
    they give the 8000 ft row at 36000 lb."""
    label = REF_KNOTS[k - 1]
    blend = blend_model(label)
    wb = GUIDE_STRUCT[k][0][0]
    if lift is None:
        lift = LIFT if k in (3, 4) else 0.0
    s_l = light_slope(label)

    def g(w: float) -> float:
        if w >= REF_WEIGHT:
            return blend(w)
        if w > wb:
            return blend(w) + lift * (1 - ts.smoothstep(w, wb, REF_WEIGHT))
        return blend(wb) + lift + s_l * (w - wb)
    return g


T8000 = (140 - 134.5595) / 7.5


def solve_lift() -> float:
    def res(d):
        g3, g4 = guide_model(3, d)(36000.0), guide_model(4, d)(36000.0)
        return g4 - T8000 * (g4 - g3) - 148.2314
    return -res(0.0) / (res(1.0) - res(0.0))


LIFT = solve_lift()


def g6_model():
    """The 155 kt line: its linear piece up to 42000 lb, the blend's shape above."""
    blend = blend_model(155.0)
    base = eval_piece(G6_LOW, REF_WEIGHT)

    def g(w: float) -> float:
        if w <= REF_WEIGHT:
            return eval_piece(G6_LOW, w)
        return base + (blend(w) - blend(REF_WEIGHT))
    return g


def guide_pins() -> dict:
    pins = {k: [(REF_WEIGHT, REF_KNOTS[k - 1])] for k in range(2, 6)}
    # 14000 ft, 30 deg C, 42200 lb: read between the 117.5 and 125 kt lines
    pins[2].append((42200.0, ts.solve_guide(116.955, 117.2571, REF_KNOTS,
                                            eval_line(GUIDE1, 42200.0), True)))
    # 8000 ft, 30 deg C, 36000 lb: between the 132.5 and 140 kt lines
    lo, hi = ts.split_pair(guide_model(3)(36000.0), guide_model(4)(36000.0), T8000, 148.2314)
    pins[3].append((36000.0, lo))
    pins[4].append((36000.0, hi))
    pins[6] = [(42000.001, g6_from_row(42000.001, 165.5669)),
               (42200.0, g6_from_row(42200.0, 165.1595))]
    return pins


FIT_T = (-45.0, 56.0)


def fit_all():
    lines = ts.fit_vmbe_altitude_lines(LINE_STRUCT, line_model, pins_stage1(), FIT_T)
    guides = []
    gp = guide_pins()
    for k in range(2, 7):
        br, kinds = GUIDE_STRUCT[k]
        label = REF_KNOTS[k - 1]
        model = guide_model(k)
        if k == 6:
            model = g6_model()
            kinds = (G6_LOW,) + tuple(kinds[1:])
        guides.append(ts.fit(ts.LineLayout(f"kGuide{k}", br, kinds, model, ts.W_FIT, ts.W_READ,
                                         descending=True, pins=gp[k], direction=-1,
                                         smooth=False, no_join=(0,) if k == 6 else ())))
    return lines, guides


def make_chart(lines, guides) -> ts.VmbeChart:
    return ts.VmbeChart(LINE1, [r.line for r in lines], GUIDE1, [r.line for r in guides], GUIDE7,
                        (DOWNHILL, UPHILL, TAILWIND, HEADWIND), PA_KNOTS, REF_KNOTS, REF_WEIGHT)


def generate() -> dict:
    lines, guides = fit_all()
    ch = make_chart(lines, guides)
    body = [ts.cpp_line(r.layout.name, r.line) for r in lines + guides]
    body.append("// Given in full.\n" + ts.cpp_line("kLine1", LINE1) + ts.cpp_line("kGuide1", GUIDE1)
                + ts.cpp_line("kGuide7", GUIDE7) + ts.cpp_line("kDownhill", DOWNHILL)
                + ts.cpp_line("kUphill", UPHILL) + ts.cpp_line("kTailwind", TAILWIND)
                + ts.cpp_line("kHeadwind", HEADWIND))
    body.append("// Lines 1 to 8 (0 to 14000 ft) and guide lines 1 to 7 (117.5 to 162.5 kt).\n"
                + ts.cpp_line_array("kLines", [f"kLine{k}" for k in range(1, 9)])
                + ts.cpp_line_array("kGuides", [f"kGuide{k}" for k in range(1, 8)]))
    tables = ts.header_text(GEN, "Dry-runway Vmbe, flaps 20: altitude lines, guide lines and "
                            "correction factors.", "vmbe20", "\n".join(body))
    probe = ts.header_text(GEN, "Probe points of DryVmbeFlaps20: CalcWeight, PressAlt, OAT, "
                           "RwySlope, HeadwindKt, Vmbe computed by the generator's mirror.",
                           "vmbe20", ts.cpp_probe_rows("kProbes", ts.vmbe_probes(ch, WORKED, 207)))
    rep = ["Dry-runway Vmbe, flaps 20: generator check report", "",
           f"Altitude law at 15 deg C: exp(-({ALT[0]:.6e} x + {ALT[1]:.6e} x^2 + {ALT[2]:.6e} x^3)),"
           " x = PA / 1000 ft",
           f"155 kt guide line up to 42000 lb: {G6_LOW.c[1]!r} W + {G6_LOW.c[0]!r}",
           f"The 132.5 and 140 kt lines lifted by {LIFT:.4f} kt below their lowest break", ""]
    rep += ts.REPORT_LEGEND + ts.fit_report_lines("Altitude lines (line 1 given in full)", lines)
    rep += ts.fit_report_lines("Guide lines (lines 1 and 7 given in full)", guides)
    return ts.chart_files(OUT, "vmbe20", tables, probe, rep, ts.vmbe_checks(ch, WORKED, (9, 8), 6, 1110, 0.001))
