"""Dry-runway Vmbe, flaps 10: the tables of DryVmbeFlaps10.

Model. The brakes absorb a fixed energy, so the highest speed from which they can stop the
aircraft goes with the air density: Vmbe (indicated) falls with temperature and altitude. Stage
1 is Vmbe at 42000 lb against temperature for each pressure altitude: on each line the relative
slope is -0.00194 per deg C on the cold side of a knee and -0.00105 per deg C on the warm side
(the given sea-level line: -0.314 and -0.165 kt per deg C about 162 kt). The knee is the line's
middle break for the four-piece lines (28.26 deg C at sea level down to -5.68 deg C at
8000 ft) and the middle of the rounding quadratic for the lines above. Between the lines the
value at 15 deg C falls as exp(-(a PA + b PA^2)), with a and b solved from the two worked
altitude rows (143.70726 kt at 5000 ft and 15 deg C, 133.01619 kt at 8000 ft and 30 deg C).

Stage 2: the energy goes with W V^2, so Vmbe falls with weight roughly as W^-0.5. The guide
lines are shaped on the two given ones (117.5 kt, piecewise, and 162.5 kt, linear): the log of
guide(W; L) / L is a blend of theirs with the weight (L - 117.5) / 45, which puts the 155 kt line
through the worked row at 32000 lb to 0.01 kt; the worked rows at 42000.5, 42200 and 32000 lb
then fix the 155 kt line's two linear pieces, and the 8000 ft rows the 132.5/140 kt pair at
42200 lb.

Corrections: a slope adds or takes energy in proportion to the stopping distance, so the slope
factors grow in proportion to V (downhill 2.2281 kt/% from 160 kt up, given; uphill through the
worked row); the wind factors grow as V^0.67, the power that joins the worked tailwind values
at 161.53 kt and (after the downhill step of the 8000 ft row) 128.98 kt; the headwind factor
follows the same power through its worked value.
"""

from __future__ import annotations

import math

import numpy as np

from .core.knots import PA_KNOTS
from .core.lookup import eval_line
from .core.printed import read_chart
from . import twostage as ts

GEN = "tools/chartgen/vmbe10.py"
OUT = "src/charts/flaps10/generated/"

# ---- Printed (tools/chartgen/printed/vmbe10.txt) ---------------------------------------------
# Given in full: the 0-ft line and the 117.5 and 162.5 kt guide lines; of the other lines and
# the factors the breaks, the piece kinds and the constant pieces, which the fit keeps.
P = read_chart("vmbe10")
REF_KNOTS = P.knot_values("GuideLabels")
REF_WEIGHT = P.value("ReferenceWeight")
LINE1, GUIDE1, GUIDE7 = P.line("Line1"), P.line("Guide1"), P.line("Guide7")
LINE_STRUCT = {k: P.layout(f"Line{k}") for k in range(2, 9)}
GUIDE_STRUCT = {k: P.layout(f"Guide{k}") for k in range(2, 7)}
FACTOR_STRUCT = {n: P.layout(n) for n in ("Downhill", "Uphill", "Tailwind", "Headwind")}
DOWN_END = FACTOR_STRUCT["Downhill"][1][-1]
# (CalcWeight, PressAlt, OAT, RwySlope, HeadwindKt, stage 1 printed, Vmbe printed)
WORKED = ts.worked_rows(P)
FACTORS_POSITIVE = tuple(P.number_values("FactorsPositive"))   # kt, where every factor is > 0


def worked(w: float, pa: float = 0, t: float = 15, slope: float = 0, wind: float = 0) -> tuple:
    """The printed stage-1 value and Vmbe of a worked row."""
    return next((float(p1), float(pv)) for w_, pa_, t_, s, wd, p1, pv in WORKED
                if (w_, pa_, t_, s, wd) == (w, pa, t, slope, wind))


# ---- Stage 1 model ---------------------------------------------------------------------------
R_COLD, R_WARM = 0.00194, 0.00105
# The knee: the middle break of the four-piece lines, the middle of the rounding quadratic above.
KNEE = {2: (LINE_STRUCT[2][0][1], 0.5), 3: (LINE_STRUCT[3][0][1], 0.5),
        4: (LINE_STRUCT[4][0][1], 0.5), 5: (LINE_STRUCT[5][0][1], 0.5),
        6: (-28.505, 8.9), 7: (-21.636, 10.7), 8: (-27.899, 8.3)}
V15 = worked(REF_WEIGHT)[0]
V5000 = worked(REF_WEIGHT, 5000)[0]        # stage 1 at 5000 ft, 15 deg C
V8000 = worked(42200, 8000, 30)[0]         # stage 1 at 8000 ft, 30 deg C


def rel_slope(t: float, knee: float, half: float) -> float:
    return R_WARM + (R_COLD - R_WARM) * (1 - ts.smoothstep(t, knee - half, knee + half))


def log_drop(t: float, knee: float, half: float) -> float:
    """Integral of the relative slope from 15 deg C to t (numerical, fine grid)."""
    n = max(50, int(abs(t - 15) * 20))
    xs = np.linspace(15, t, n + 1)
    ys = np.array([rel_slope(float(x), knee, half) for x in xs])
    return float(np.sum((ys[1:] + ys[:-1]) / 2 * np.diff(xs)))


def at15(pa: float, a: float, b: float) -> float:
    return V15 * math.exp(-(a * pa + b * pa * pa))


def solve_altitude_law() -> tuple:
    """a, b with at15(4000) + at15(6000) = 2 x V5000 and line 5 at 30 deg C = V8000."""
    k5, h5 = KNEE[5]
    target8 = V8000 * math.exp(log_drop(30.0, k5, h5))
    b8 = -math.log(target8 / V15)
    a, b = 2.5e-5, 0.0
    for _ in range(60):
        f1 = at15(4000, a, b) + at15(6000, a, b) - 2 * V5000
        f2 = a * 8000 + b * 8000 ** 2 - b8
        # Newton on (a, b)
        j11 = -4000 * at15(4000, a, b) - 6000 * at15(6000, a, b)
        j12 = -16e6 * at15(4000, a, b) - 36e6 * at15(6000, a, b)
        j21, j22 = 8000.0, 64e6
        det = j11 * j22 - j12 * j21
        da = (f1 * j22 - f2 * j12) / det
        db = (j11 * f2 - j21 * f1) / det
        a, b = a - da, b - db
    return a, b


A_ALT, B_ALT = solve_altitude_law()


def line_model(k: int):
    pa = PA_KNOTS[k - 1]
    c = at15(pa, A_ALT, B_ALT)
    knee, half = KNEE[k]
    grid = np.linspace(-60, 70, 1301)
    vals = np.array([c * math.exp(-log_drop(float(t), knee, half)) for t in grid])
    return lambda t: float(np.interp(t, grid, vals))


def pins_stage1() -> dict:
    c3 = at15(4000, A_ALT, B_ALT)
    return {3: [(15.0, c3)], 4: [(15.0, 2 * V5000 - c3)], 5: [(30.0, V8000)]}


# ---- Stage 2 model ---------------------------------------------------------------------------
G1_REF = eval_line(GUIDE1, REF_WEIGHT)
G7_REF = eval_line(GUIDE7, REF_WEIGHT)


def guide_model(label: float):
    lam = (label - REF_KNOTS[0]) / (REF_KNOTS[-1] - REF_KNOTS[0])

    def g(w: float) -> float:
        l1 = math.log(eval_line(GUIDE1, w) / G1_REF)
        l7 = math.log(eval_line(GUIDE7, w) / G7_REF)
        return label * math.exp((1 - lam) * l1 + lam * l7)
    return g


def guide_pins() -> dict:
    x0 = V15
    g6 = [(REF_WEIGHT, REF_KNOTS[5])]
    for w, res in ((w, worked(w)[1]) for w in (42000.5, 42200, 32000)):
        g6.append((float(w), ts.solve_guide(res, x0, REF_KNOTS, eval_line(GUIDE7, w), False)))
    g3_42200 = guide_model(REF_KNOTS[2])(42200.0)
    g4_42200 = ts.solve_guide(worked(42200, 8000, 30)[1], V8000, REF_KNOTS, g3_42200, True)
    return {2: [(REF_WEIGHT, REF_KNOTS[1])], 3: [(REF_WEIGHT, REF_KNOTS[2]), (42200.0, g3_42200)],
            4: [(REF_WEIGHT, REF_KNOTS[3]), (42200.0, g4_42200)], 5: [(REF_WEIGHT, REF_KNOTS[4])],
            6: g6}


# ---- Factors ---------------------------------------------------------------------------------
V_ROW = worked(42200)[1]
V_ROW8 = worked(42200, 8000, 30)[1]
DOWN_LAST, DOWN_FROM = DOWN_END.c[0], FACTOR_STRUCT["Downhill"][0][-1]


def factor_models() -> dict:
    down = lambda v: DOWN_LAST * min(v, DOWN_FROM) / DOWN_FROM
    up_row = worked(42200, slope=1)[1] - V_ROW
    up = lambda v: up_row * v / V_ROW
    tail_row = (V_ROW - worked(42200, wind=-10)[1]) / 10
    head_row = (worked(42200, wind=10)[1] - V_ROW) / 10
    v_after = V_ROW8 + (-2.0) * down(V_ROW8)
    tail_pin = (v_after - worked(42200, 8000, 30, -2, -10)[1]) / 10
    p = math.log(tail_row / tail_pin) / math.log(V_ROW / v_after)
    tail = lambda v: tail_row * (v / V_ROW) ** p
    head = lambda v: head_row * (v / V_ROW) ** p
    return {
        "Downhill": (down, [(V_ROW8, down(V_ROW8))]),
        "Uphill": (up, [(V_ROW, up_row)]),
        "Tailwind": (tail, [(V_ROW, tail_row), (v_after, tail_pin)]),
        "Headwind": (head, [(V_ROW, head_row)]),
    }, p


FIT_T = (-45.0, 56.0)


def fit_all():
    lines = ts.fit_vmbe_altitude_lines(LINE_STRUCT, line_model, pins_stage1(), FIT_T)
    guides = []
    gp = guide_pins()
    for k in range(2, 7):
        br, kinds = GUIDE_STRUCT[k]
        label = REF_KNOTS[k - 1]
        guides.append(ts.fit(ts.LineLayout(f"kGuide{k}", br, kinds, guide_model(label), ts.W_FIT,
                                         ts.W_READ, descending=True, pins=gp[k], direction=-1,
                                         smooth=False, no_join=(0,) if k == 6 else ())))
    fm, _ = factor_models()
    factors = []
    for name, (fn, pins_f) in fm.items():
        br, kinds = FACTOR_STRUCT[name]
        factors.append(ts.fit(ts.LineLayout(f"k{name}", br, kinds, fn, FACTORS_POSITIVE,
                                            (80.0, 200.0), pins=pins_f)))
    return lines, guides, factors


def make_chart(lines, guides, factors) -> ts.VmbeChart:
    f = {r.layout.name[1:]: r.line for r in factors}
    return ts.VmbeChart(LINE1, [r.line for r in lines], GUIDE1, [r.line for r in guides], GUIDE7,
                        (f["Downhill"], f["Uphill"], f["Tailwind"], f["Headwind"]), PA_KNOTS,
                        REF_KNOTS, REF_WEIGHT)


def generate() -> dict:
    lines, guides, factors = fit_all()
    ch = make_chart(lines, guides, factors)
    body = [ts.cpp_line(r.layout.name, r.line) for r in lines + guides + factors]
    body.insert(0, "// The reference weight (lb; compared exactly), as printed.\n"
                + ts.cpp_printed_constants(P, ("ReferenceWeight",)))
    body.append("// Given in full.\n" + ts.cpp_line("kLine1", LINE1) + ts.cpp_line("kGuide1", GUIDE1)
                + ts.cpp_line("kGuide7", GUIDE7))
    body.append("// Lines 1 to 8 (0 to 14000 ft) and guide lines 1 to 7 (117.5 to 162.5 kt).\n"
                + "".join(ts.cpp_line_array(f"k{a}", [f"k{n}" for n in P.arrays[a]])
                          for a in ("Lines", "Guides")))
    body.append(ts.cpp_two_stage_tables("kLines", factors=ts.CPP_FACTORS))
    tables = ts.header_text(GEN, "Dry-runway Vmbe, flaps 10: stage-1 lines, guide lines and "
                            "correction factors.", "vmbe10", "\n".join(body),
                            [ts.TWO_STAGE_HEADER])
    probe = ts.header_text(GEN, "Probe points of DryVmbeFlaps10: CalcWeight, PressAlt, OAT, "
                           "RwySlope, HeadwindKt, Vmbe computed by the generator's mirror.",
                           "vmbe10", ts.cpp_probe_rows("kProbes", ts.vmbe_probes(ch, WORKED, 107)))
    _, p = factor_models()
    rep = ["Dry-runway Vmbe, flaps 10: generator check report", "",
           f"Altitude law at 15 deg C: exp(-({A_ALT:.6e} PA + {B_ALT:.6e} PA^2)); "
           f"wind factors grow as V^{p:.4f}", ""]
    rep += ts.REPORT_LEGEND + ts.fit_report_lines("Stage-1 lines (line 1 given in full)", lines)
    rep += ts.fit_report_lines("Guide lines (lines 1 and 7 given in full)", guides)
    rep += ts.fit_report_lines("Correction factors", factors)
    return ts.chart_files(OUT, "vmbe10", tables, probe, rep,
                          ts.vmbe_checks(ch, WORKED, (8, 3), 8, 1100, P.value("LabelTolerance"),
                                         FACTORS_POSITIVE))
