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

from .core.lookup import Line, PA_KNOTS, Piece, eval_line
from . import twostage as ts

GEN = "tools/chartgen/vmbe10.py"
OUT = "src/charts/flaps10/generated/"
REF_KNOTS = [117.5, 125, 132.5, 140, 147.5, 155, 162.5]
REF_WEIGHT = 42000.0

# ---- Given in full ---------------------------------------------------------------------------
LINE1 = Line((20.7879, 28.2626, 41.596), (
    Piece.linear(-0.314193, 166.629),
    Piece.linear(-0.308387, 166.509),
    Piece.linear(-0.165367, 162.467),
    Piece.linear(-0.159462, 162.221)), descending=True)
GUIDE1 = Line((32406, 37421, 42000), (
    Piece.linear(-0.00235724838411483, 211.459),
    Piece.quadratic(6.5826516680548e-08, -0.00664264963588519, 281.205),
    Piece.quadratic(3.9461970807405e-08, -0.00473028738834445, 246.561),
    Piece.linear(-0.00145482558139543, 178.603)), descending=True)
GUIDE7 = Line((), (Piece.linear(-0.00195346173867723, 244.545),), descending=True)
DOWN_END = Piece.constant(2.2281)

L, Q, C, QT = 1, 2, 3, 4
LINE_STRUCT = {
    2: ((1.798, 17.5556, 33.3131), (L, L, L, L)),
    3: ((-16.3838, 7.0505, 26.8485), (L, L, L, L)),
    4: ((-21.8384, -0.2222, 18.5657), (L, L, L, L)),
    5: ((-27.0909, -5.6768, 13.5152), (L, L, L, L)),
    6: ((-37.3939, -19.6162, -9.5152, 8.8687), (L, Q, L, L, L)),
    7: ((-32.3434, -10.9293, 10.0808), (L, Q, L, L)),
    8: ((-36.1818, -19.6162, -7.899, 6.4444), (L, Q, L, L, L)),
}
GUIDE_STRUCT = {
    2: ((33770, 36298, 40631, 43520), (L, Q, Q, Q, L)),
    3: ((35776, 36860, 40671, 43399), (L, L, Q, Q, L)),
    4: ((37702, 40671, 43279), (L, Q, Q, L)),
    5: ((39708, 40711, 43359), (L, L, Q, L)),
    6: ((42000,), (L, L)),
}
FACTOR_STRUCT = {
    "Downhill": ((122.5, 132.5, 142.5, 152.5, 160), (L, QT, QT, QT, C, DOWN_END)),
    "Uphill": ((117.5, 125, 135, 142.5, 147.5, 155), (L, C, QT, C, Q, C, L)),
    "Tailwind": ((135, 145, 155), (L, Q, L, L)),
    "Headwind": ((120, 130), (L, Q, L)),
}

# (CalcWeight, PressAlt, OAT, RwySlope, HeadwindKt, stage 1 printed, Vmbe printed)
WORKED = [
    (42000, 0, 15, 0, 0, "161.916105", "161.916105"),
    (42000, 5000, 15, 0, 0, "143.70726", "143.70726"),
    (42000.5, 0, 15, 0, 0, "161.916105", "161.914792"),
    (42200, 0, 15, 0, 0, "161.916105", "161.525446"),
    (42200, 0, 15, -1, 0, "161.916105", "159.297346"),
    (42200, 0, 15, 1, 0, "161.916105", "163.849125"),
    (42200, 0, 15, 0, -10, "161.916105", "144.399782"),
    (42200, 0, 15, 0, 10, "161.916105", "168.083144"),
    (42200, 8000, 30, 0, 0, "133.01619", "132.678226"),
    (42200, 8000, 30, -2, -10, "133.01619", "114.256597"),
    (32000, 0, 15, 0, 0, "161.916105", "181.454147"),
]

# ---- Stage 1 model ---------------------------------------------------------------------------
R_COLD, R_WARM = 0.00194, 0.00105
KNEE = {2: (17.5556, 0.5), 3: (7.0505, 0.5), 4: (-0.2222, 0.5), 5: (-5.6768, 0.5),
        6: (-28.505, 8.9), 7: (-21.636, 10.7), 8: (-27.899, 8.3)}
V15 = 161.916105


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
    """a, b with at15(4000) + at15(6000) = 2 x 143.70726 and line 5 at 30 deg C = 133.01619."""
    k5, h5 = KNEE[5]
    target8 = 133.01619 * math.exp(log_drop(30.0, k5, h5))
    b8 = -math.log(target8 / V15)
    a, b = 2.5e-5, 0.0
    for _ in range(60):
        f1 = at15(4000, a, b) + at15(6000, a, b) - 2 * 143.70726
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
    return {3: [(15.0, c3)], 4: [(15.0, 2 * 143.70726 - c3)], 5: [(30.0, 133.01619)]}


# ---- Stage 2 model ---------------------------------------------------------------------------
G1_REF = eval_line(GUIDE1, REF_WEIGHT)
G7_REF = eval_line(GUIDE7, REF_WEIGHT)


def guide_model(label: float):
    lam = (label - 117.5) / 45.0

    def g(w: float) -> float:
        l1 = math.log(eval_line(GUIDE1, w) / G1_REF)
        l7 = math.log(eval_line(GUIDE7, w) / G7_REF)
        return label * math.exp((1 - lam) * l1 + lam * l7)
    return g


def guide_pins() -> dict:
    x0 = 161.916105
    g6 = [(REF_WEIGHT, 155.0)]
    for w, res in ((42000.5, 161.914792), (42200, 161.525446), (32000, 181.454147)):
        g6.append((float(w), ts.solve_guide(res, x0, REF_KNOTS, eval_line(GUIDE7, w), False)))
    g3_42200 = guide_model(132.5)(42200.0)
    g4_42200 = ts.solve_guide(132.678226, 133.01619, REF_KNOTS, g3_42200, True)
    return {2: [(REF_WEIGHT, 125.0)], 3: [(REF_WEIGHT, 132.5), (42200.0, g3_42200)],
            4: [(REF_WEIGHT, 140.0), (42200.0, g4_42200)], 5: [(REF_WEIGHT, 147.5)], 6: g6}


# ---- Factors ---------------------------------------------------------------------------------
V_ROW = 161.525446
V_ROW8 = 132.678226


def factor_models() -> dict:
    down = lambda v: 2.2281 * min(v, 160.0) / 160.0
    up_row = 163.849125 - V_ROW
    up = lambda v: up_row * v / V_ROW
    tail_row = (V_ROW - 144.399782) / 10
    head_row = (168.083144 - V_ROW) / 10
    v_after = V_ROW8 + (-2.0) * down(V_ROW8)
    tail_pin = (v_after - 114.256597) / 10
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
        factors.append(ts.fit(ts.LineLayout(f"k{name}", br, kinds, fn, (50.0, 220.0), (80.0, 200.0),
                                          pins=pins_f)))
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
    body.append("// Given in full.\n" + ts.cpp_line("kLine1", LINE1) + ts.cpp_line("kGuide1", GUIDE1)
                + ts.cpp_line("kGuide7", GUIDE7))
    body.append("// Lines 1 to 8 (0 to 14000 ft) and guide lines 1 to 7 (117.5 to 162.5 kt).\n"
                + ts.cpp_line_array("kLines", [f"kLine{k}" for k in range(1, 9)])
                + ts.cpp_line_array("kGuides", [f"kGuide{k}" for k in range(1, 8)]))
    tables = ts.header_text(GEN, "Dry-runway Vmbe, flaps 10: stage-1 lines, guide lines and "
                            "correction factors.", "vmbe10", "\n".join(body))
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
    return ts.chart_files(OUT, "vmbe10", tables, probe, rep, ts.vmbe_checks(ch, WORKED, (8, 3), 8, 1100, 0.0005))
