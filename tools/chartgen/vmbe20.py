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
from .core.knots import PA_KNOTS
from .core.lookup import Piece, eval_line, eval_piece
from .core.printed import read_chart
from . import twostage as ts

GEN = "tools/chartgen/vmbe20.py"
OUT = "src/charts/flaps20/generated/"

# ---- Printed (tools/chartgen/printed/vmbe20.txt) ---------------------------------------------
# Given in full: the 0-ft line, the 117.5 and 162.5 kt guide lines and the four correction
# factors; of the other lines the breaks and the piece kinds, which the fit keeps.
P = read_chart("vmbe20")
REF_KNOTS = P.knot_values("GuideLabels")
REF_WEIGHT = P.value("ReferenceWeight")
STEP = REF_KNOTS[1] - REF_KNOTS[0]
LINE1, GUIDE1, GUIDE7 = P.line("Line1"), P.line("Guide1"), P.line("Guide7")
DOWNHILL, UPHILL = P.line("Downhill"), P.line("Uphill")
TAILWIND, HEADWIND = P.line("Tailwind"), P.line("Headwind")
LINE_STRUCT = {k: P.layout(f"Line{k}") for k in range(2, 9)}
GUIDE_STRUCT = {k: P.layout(f"Guide{k}") for k in range(2, 7)}
# (CalcWeight, PressAlt, OAT, RwySlope, HeadwindKt, stage 1 printed, Vmbe printed)
WORKED = ts.worked_rows(P)


def worked(w: float, pa: float = 0, t: float = 15) -> tuple:
    """The printed stage-1 value and Vmbe of a worked row without slope or wind."""
    return next((float(p1), float(pv)) for w_, pa_, t_, s, wd, p1, pv in WORKED
                if (w_, pa_, t_, s, wd) == (w, pa, t, 0, 0))


# ---- Stage 1 model ---------------------------------------------------------------------------
R_COLD, R_WARM = 0.00196, 0.00116
# The knee: the break between the line's two rounding quadratics (index of its break).
KNEE = {k: (LINE_STRUCT[k][0][i], 7.6 if k == 2 else 10.0)
        for k, i in {2: 2, 3: 1, 4: 1, 5: 1, 6: 2, 7: 2, 8: 2}.items()}
V8000 = worked(REF_WEIGHT, 8000, 30)[0]     # stage 1 at 8000 ft, 30 deg C
V14000 = worked(42200, 14000, 30)[0]        # stage 1 at 14000 ft, 30 deg C
V16000 = worked(REF_WEIGHT, 16000, 0)[0]    # stage 1 at 16000 ft, 0 deg C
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
        return np.array([line_at(5, 30.0, c) - V8000,
                         line_at(8, 30.0, c) - V14000,
                         2 * line_at(8, 0.0, c) - line_at(7, 0.0, c) - V16000])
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
    return {5: [(30.0, V8000)], 8: [(30.0, V14000), (0.0, v8_0)],
            7: [(0.0, 2 * v8_0 - V16000)]}


# ---- Stage 2 model ---------------------------------------------------------------------------
G1_REF = eval_line(GUIDE1, REF_WEIGHT)
G7_REF = eval_line(GUIDE7, REF_WEIGHT)
X15 = V15
T_ABOVE = (REF_KNOTS[-1] - X15) / STEP   # the sea-level reference value beyond the last line


def blend_model(label: float):
    lam = (label - REF_KNOTS[0]) / (REF_KNOTS[-1] - REF_KNOTS[0])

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
    rows = [(w, worked(w)[1]) for w in (20000.0, 32000.0, 38000.0)]
    best = None
    for d0 in np.linspace(-4e-5, 4e-5, 81):
        for d1 in np.linspace(-4e-5, 4e-5, 81):
            a = (20000.0, g6_from_row(20000.0, rows[0][1] + d0))
            b = (38000.0, g6_from_row(38000.0, rows[2][1] + d1))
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
    xs = [REF_KNOTS[0], REF_KNOTS[5], REF_KNOTS[6]]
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


T8000 = (REF_KNOTS[3] - V8000) / STEP


def solve_lift() -> float:
    def res(d):
        g3, g4 = guide_model(3, d)(36000.0), guide_model(4, d)(36000.0)
        return g4 - T8000 * (g4 - g3) - worked(36000, 8000, 30)[1]
    return -res(0.0) / (res(1.0) - res(0.0))


LIFT = solve_lift()


def g6_model():
    """The 155 kt line: its linear piece up to 42000 lb, the blend's shape above."""
    blend = blend_model(REF_KNOTS[5])
    base = eval_piece(G6_LOW, REF_WEIGHT)

    def g(w: float) -> float:
        if w <= REF_WEIGHT:
            return eval_piece(G6_LOW, w)
        return base + (blend(w) - blend(REF_WEIGHT))
    return g


def guide_pins() -> dict:
    pins = {k: [(REF_WEIGHT, REF_KNOTS[k - 1])] for k in range(2, 6)}
    # 14000 ft, 30 deg C, 42200 lb: read between the 117.5 and 125 kt lines
    pins[2].append((42200.0, ts.solve_guide(worked(42200, 14000, 30)[1], V14000, REF_KNOTS,
                                            eval_line(GUIDE1, 42200.0), True)))
    # 8000 ft, 30 deg C, 36000 lb: between the 132.5 and 140 kt lines
    lo, hi = ts.split_pair(guide_model(3)(36000.0), guide_model(4)(36000.0), T8000,
                           worked(36000, 8000, 30)[1])
    pins[3].append((36000.0, lo))
    pins[4].append((36000.0, hi))
    pins[6] = [(w, g6_from_row(w, worked(w)[1])) for w in (42000.001, 42200.0)]
    return pins


FIT_T = (-45.0, 56.0)


def fit_all():
    lines = ts.fit_vmbe_altitude_lines(LINE_STRUCT, line_model, pins_stage1(), FIT_T)
    guides = []
    gp = guide_pins()
    for k in range(2, 7):
        br, kinds = GUIDE_STRUCT[k]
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
    body.insert(0, "// The reference weight (lb; compared exactly), as printed.\n"
                + ts.cpp_printed_constants(P, ("ReferenceWeight",)))
    body.append("// Given in full.\n" + ts.cpp_line("kLine1", LINE1) + ts.cpp_line("kGuide1", GUIDE1)
                + ts.cpp_line("kGuide7", GUIDE7) + ts.cpp_line("kDownhill", DOWNHILL)
                + ts.cpp_line("kUphill", UPHILL) + ts.cpp_line("kTailwind", TAILWIND)
                + ts.cpp_line("kHeadwind", HEADWIND))
    body.append("// Lines 1 to 8 (0 to 14000 ft) and guide lines 1 to 7 (117.5 to 162.5 kt).\n"
                + "".join(ts.cpp_line_array(f"k{a}", [f"k{n}" for n in P.arrays[a]])
                          for a in ("Lines", "Guides")))
    body.append(ts.cpp_two_stage_tables("kLines", factors=ts.CPP_FACTORS))
    tables = ts.header_text(GEN, "Dry-runway Vmbe, flaps 20: altitude lines, guide lines and "
                            "correction factors.", "vmbe20", "\n".join(body),
                            [ts.TWO_STAGE_HEADER])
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
    return ts.chart_files(OUT, "vmbe20", tables, probe, rep,
                          ts.vmbe_checks(ch, WORKED, (9, 8), 6, 1110, P.value("LabelTolerance")))
