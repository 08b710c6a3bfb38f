"""Dry-runway V1, flaps 20: the tables of DryV1Flaps20.

Model. Stage 1 is V1 at 32000 lb against temperature for each pressure altitude. The given sea-
level line is nearly flat (103.66 to 103.92 kt) up to a sharp corner at 33.85 deg C and rises at
0.22 to 0.25 kt per deg C above it. With flaps 20 V1 rises with altitude (the worked rows put
the 12000 and 14000 ft lines at 105.8592 and 108.1094 kt at -10 deg C) and the rise with
temperature starts earlier and grows steeper the higher the line: each line is a cold base
B(PA) (104.0 kt at 2000 ft to 105.0 kt at 14000 ft, linear), an onset that starts 20 deg C below
ISA and is straight 20 deg C later at the rate r(PA), and a corner at the start of its last
linear piece (rounded over the quadratic before it at 8000 and 14000 ft) past which it climbs at
S(PA). r is 0.02 kt per deg C at 2000 ft growing as a power of the height above 2000 ft that
the 12000 ft row fixes; S is 0.27 kt per deg C at 2000 ft growing as the fourth power of the
height to the rate that, with the onset rate the -10 deg C row fixes, puts the 14000 ft line
through 125.3557 kt at 30 deg C (so that the lines below 12000 ft stay close to the flaps-10
chart's when hot). Every line stays at least 0.02 kt above the line below it where both are
read. With anti-ice on the 0 to 6000 ft lines are the given sea-level line; each line above it
is that line raised by the anti-ice-off lines' rise of the cold base and of the onset above
6000 ft (the anti-ice-on flat-rating corner is the given line's).

Stage 2 carries V1 from 32000 lb to the weight along guide lines shaped on the given 100 kt line:
guide(W; L) = L + o(L) + a(L, W) (G100(W) - G100(32000)). o(L) is the line's offset at 32000 lb
(-0.0245 kt for the 102.5 and 105 kt lines, from the rows at 32000.001 lb; 122.3066 kt for the
122.5 kt line, given). Below 32000 lb a falls from 1 with the label (lines fan out towards light
weights), through the 20000 lb row; above it a grows with label and weight, through the rows at
38000 and 44000 lb and the extrapolated row at 40000 lb above the 125 kt line, and the lines of
117.5 kt and up are straight there as their structure has them.

The four correction factors are given in full.
"""

from __future__ import annotations

import numpy as np

from .core.knots import PA_KNOTS
from .core.lookup import eval_line
from .core.printed import read_chart
from . import twostage as ts

GEN = "tools/chartgen/v1_20.py"
OUT = "src/charts/flaps20/generated/"

# ---- Printed (tools/chartgen/printed/v1_20.txt) ----------------------------------------------
# Given in full: the two 0-ft lines, the 100 kt guide line and the four correction factors; of
# the other lines the breaks and the piece kinds, which the fit keeps.
P = read_chart("v1_20")
REF_KNOTS = P.knot_values("GuideLabels")
REF_WEIGHT = P.value("ReferenceWeight")
OFF1, ON1, GUIDE1 = P.line("Off1"), P.line("On1"), P.line("Guide1")
DOWNHILL, UPHILL = P.line("Downhill"), P.line("Uphill")
TAILWIND, HEADWIND = P.line("Tailwind"), P.line("Headwind")
OFF_STRUCT = {k: P.layout(f"Off{k}") for k in range(2, 9)}
ON_STRUCT = {k: P.layout(f"On{k}") for k in range(5, 9)}
GUIDE_STRUCT = {k: P.layout(f"Guide{k}") for k in range(2, 12)}
# (CalcWeight, AntiIce, PressAlt, OAT, RwySlope, HeadwindKt, stage 1 printed, V1 printed)
WORKED = ts.worked_rows(P)


def worked_v1(w: float, pa: float = 0, t: float = 15) -> float:
    """The printed V1 of the worked row at the weight, altitude and temperature (anti-ice
    off, no slope or wind)."""
    return next(float(v1) for w_, ai, pa_, t_, s, wd, _, v1 in WORKED
                if (w_, ai, pa_, t_, s, wd) == (w, 0, pa, t, 0, 0))


X15 = eval_line(OFF1, 15.0)        # the sea-level reference value at 15 deg C
X_HOT = worked_v1(REF_WEIGHT, 14000, 30)   # the 14000 ft line at 30 deg C
# the 12000 and 14000 ft lines at -10 deg C, from the rows at 14000 and 15000 ft
V12_COLD = 3 * worked_v1(REF_WEIGHT, 14000, -10) - 2 * worked_v1(REF_WEIGHT, 15000, -10)
V14_COLD = worked_v1(REF_WEIGHT, 14000, -10)
G1_REF = eval_line(GUIDE1, REF_WEIGHT)

# ---- Stage 1 model ---------------------------------------------------------------------------
# Per line: the rounded onset of the rise starts 20 deg C below ISA and is straight 20 deg C
# later; the corner to the hot slope is rounded between the two temperatures given (a sharp
# corner where they are equal): the start of the line's last linear piece, or of the quadratic
# before it.
ONSET_BELOW_ISA, ONSET_WIDTH = 20.0, 20.0
CORNER_OFF = {k: (OFF_STRUCT[k][0][-2 if k in (5, 8) else -1], OFF_STRUCT[k][0][-1])
              for k in range(2, 9)}
B_LOW, B_TOP = 104.0, 105.0   # cold base at 2000 ft and 14000 ft, linear in between
R_LOW = 0.02                  # kt per deg C of the onset at 2000 ft
S_LOW = 0.27                  # kt per deg C past the corner at 2000 ft
S_POWER = 4.0                 # the hot slope grows as this power of the altitude fraction
MARGIN = 0.02


def corner(u: float, width: float) -> float:
    return ts.ramp(u, width) if width > 0 else max(u, 0.0)


def onset(k: int, t: float, r: float) -> float:
    tc = 15 - 0.00198 * PA_KNOTS[k - 1] - ONSET_BELOW_ISA
    return r * ts.ramp(t - tc, ONSET_WIDTH)


def line_value(k: int, t: float, b: float, r: float, s: float) -> float:
    k1, k2 = CORNER_OFF[k]
    return b + onset(k, t, r) + (s - r) * corner(t - k1, k2 - k1)


def frac(pa: float) -> float:
    return (pa - 2000) / 12000


def solve_top() -> tuple:
    """Onset rate and hot slope of the 14000 ft line from its two worked rows (both linear in
    them), then the power of the altitude with which the onset rate grows from 2000 ft, from
    the 12000 ft row."""
    k1, k2 = CORNER_OFF[8]
    u_cold = onset(8, -10.0, 1.0)
    r14 = (V14_COLD - B_TOP) / u_cold
    s14 = r14 + (X_HOT - B_TOP - onset(8, 30.0, r14)) / corner(30.0 - k1, k2 - k1)
    b12 = B_LOW + (B_TOP - B_LOW) * frac(12000)

    def res(pw):
        r12 = R_LOW + (r14 - R_LOW) * frac(12000) ** pw
        return b12 + onset(7, -10.0, r12) - V12_COLD   # below the corner at -10 deg C
    lo, hi = 0.5, 30.0
    for _ in range(200):
        mid = (lo + hi) / 2
        if res(lo) * res(mid) <= 0:
            hi = mid
        else:
            lo = mid
    return r14, s14, (lo + hi) / 2


R_TOP, S_TOP, PW = solve_top()


def params(k: int) -> tuple:
    f = frac(PA_KNOTS[k - 1])
    return (B_LOW + (B_TOP - B_LOW) * f, R_LOW + (R_TOP - R_LOW) * f ** PW,
            S_LOW + (S_TOP - S_LOW) * f ** S_POWER)


PARAMS = {k: params(k) for k in range(2, 9)}


def off_model(k: int):
    b, r, s = PARAMS[k]
    return lambda t: line_value(k, t, b, r, s)


def on_model(k: int):
    """The given sea-level anti-ice-on line, raised by the anti-ice-off lines' cold base and
    onset above 6000 ft (the flat-rating corner of the anti-ice-on lines is already passed)."""
    b, r, _ = PARAMS[k]
    b4, r4, _ = PARAMS[4]
    return lambda t: eval_line(ON1, t) + (b - b4) + onset(k, t, r) - onset(4, t, r4)


# ---- Stage 2 model ---------------------------------------------------------------------------
def d1(w: float) -> float:
    return eval_line(GUIDE1, w) - G1_REF


S_BAR = (eval_line(GUIDE1, 42200.0) - G1_REF) / 10200.0
OFFSET = {2: -0.0245, 3: -0.0245, 4: -0.03, 5: -0.03, 6: -0.03, 7: -0.03, 8: -0.03, 9: -0.03,
          10: P.value("Guide10AtReference") - REF_KNOTS[9], 11: -0.03}
STEP = REF_KNOTS[1] - REF_KNOTS[0]
T15 = (REF_KNOTS[2] - X15) / STEP      # where the sea-level value sits in the 102.5-105 band
T_HOT = (REF_KNOTS[-1] - X_HOT) / STEP  # beyond the 125 kt line (negative)


def a_light_coef() -> float:
    need = (worked_v1(20000) - X15 - OFFSET[2]) / d1(20000.0)    # a at L = X15, W = 20000
    u = X15 - REF_KNOTS[0]
    return (1 - need) * (1 + u / 8) / u


C_LIGHT = a_light_coef()


def a_light(label: float) -> float:
    u = label - REF_KNOTS[0]
    return 1 - C_LIGHT * u / (1 + u / 8)


def d1_heavy(label: float, w: float) -> float:
    beta = ts.smoothstep(label, REF_KNOTS[4], REF_KNOTS[7])
    return (1 - beta) * d1(w) + beta * S_BAR * (w - REF_WEIGHT)


def a_heavy(label: float, w: float, p: float, q: float, c2: float) -> float:
    """a above 32000 lb; the lines of 117.5 kt and up are straight there (no weight term)."""
    u = label - REF_KNOTS[0]
    beta = ts.smoothstep(label, REF_KNOTS[4], REF_KNOTS[7])
    return 1 + u * (p + (1 - beta) * q * (w - REF_WEIGHT) / 10000) + c2 * u * u


def heavy_coefs() -> tuple:
    """p, q, c2 of a above 32000 lb from the rows at 38000 and 44000 lb (at the sea-level
    reference value) and the row at 40000 lb beyond the 125 kt line."""
    u = X15 - REF_KNOTS[0]
    a38 = (worked_v1(38000) - X15 - OFFSET[2]) / d1(38000.0)
    a44 = (worked_v1(44000) - X15 - OFFSET[2]) / d1(44000.0)
    q = (a44 - a38) / (u * 0.6)

    def pq(c2):
        return (a38 - 1 - c2 * u * u) / u - 0.6 * q

    def guide(k, w, c2):
        label = REF_KNOTS[k - 1]
        return label + OFFSET[k] + a_heavy(label, w, pq(c2), q, c2) * d1_heavy(label, w)

    def res(c2):
        g11, g10 = guide(11, 40000.0, c2), guide(10, 40000.0, c2)
        return g11 - T_HOT * (g11 - g10) - worked_v1(40000, 14000, 30)
    lo, hi = -0.01, 0.01
    for _ in range(200):
        mid = (lo + hi) / 2
        if res(lo) * res(mid) <= 0:
            hi = mid
        else:
            lo = mid
    c2 = (lo + hi) / 2
    return pq(c2), q, c2


P_H, Q_H, C2_H = heavy_coefs()


def guide_model(k: int):
    """Above 32000 lb the heavy law; below it the light law, bent by a term that vanishes at
    20000 and 32000 lb so that the line keeps its slope through 32000 lb."""
    label = REF_KNOTS[k - 1]
    o = OFFSET[k]
    al = a_light(label)

    def heavy(w):
        return label + o + a_heavy(label, w, P_H, Q_H, C2_H) * d1_heavy(label, w)

    ds = (heavy(REF_WEIGHT + 1) - heavy(REF_WEIGHT)) - al * (d1(REF_WEIGHT) - d1(REF_WEIGHT - 1))

    def g(w: float) -> float:
        if w >= REF_WEIGHT:
            return heavy(w)
        return label + o + al * d1(w) + ds * (w - REF_WEIGHT) * ((w - 20000) / 12000) ** 2
    return g


def guide_pins() -> dict:
    pins = {k: [(REF_WEIGHT, REF_KNOTS[k - 1] + OFFSET[k])] for k in range(2, 12)}
    for w in (20000.0, 38000.0, 44000.0, 32000.001, 31999.999):
        res = worked_v1(w)
        lo, hi = ts.split_pair(guide_model(2)(w), guide_model(3)(w), T15, res)
        pins[2].append((w, lo))
        pins[3].append((w, hi))
    # beyond the last line: result = g11 - t (g11 - g10), t < 0
    g10, g11 = guide_model(10)(40000.0), guide_model(11)(40000.0)
    a, b = T_HOT, 1 - T_HOT            # result = a g10 + b g11
    r = worked_v1(40000, 14000, 30) - (a * g10 + b * g11)
    s = a * a + b * b
    pins[10].append((40000.0, g10 + r * a / s))
    pins[11].append((40000.0, g11 + r * b / s))
    return pins


FIT_T = (-45.0, 56.0)


def fit_all():
    off, on, guides = [], [], []
    pins = {7: [(-10.0, V12_COLD)], 8: [(-10.0, V14_COLD), (30.0, X_HOT)]}
    for k in range(2, 9):
        br, kinds = OFF_STRUCT[k]
        rr = ts.pa_line_read_range(k)
        off.append(ts.fit(ts.LineLayout(f"kOff{k}", br, kinds, off_model(k), FIT_T, rr,
                                      pins=pins.get(k, []), direction=+1)))
    for k in range(5, 9):
        br, kinds = ON_STRUCT[k]
        on.append(ts.fit(ts.LineLayout(f"kOn{k}", br, kinds, on_model(k), FIT_T,
                                     ts.pa_line_read_range(k), direction=+1)))
    gp = guide_pins()
    for k in range(2, 12):
        br, kinds = GUIDE_STRUCT[k]
        guides.append(ts.fit(ts.LineLayout(f"kGuide{k}", br, kinds, guide_model(k), ts.W_FIT,
                                         ts.W_READ, pins=gp[k], direction=+1, smooth=False)))
    return off, on, guides


class Chart(ts.V1Chart):
    def __init__(self, off, on, guides):
        super().__init__([OFF1] + [r.line for r in off], [ON1] * 4 + [r.line for r in on],
                         [GUIDE1] + [r.line for r in guides],
                         (DOWNHILL, UPHILL, TAILWIND, HEADWIND), PA_KNOTS, REF_KNOTS, REF_WEIGHT)


def checks(ch: Chart) -> tuple:
    out = ["Worked values (printed digits):"]
    bad, failed = 0, []
    for row in WORKED:
        w, ai, pa, t, s, wd, p1, pv = row
        r1, r = ch.v1(float(w), ai, float(pa), float(t), float(s), float(wd))
        ok = ts.digits_match(r1, p1) and ts.digits_match(r, pv)
        bad += not ok
        out.append(f"  W {w:>9} AI {ai} PA {pa:>5} OAT {t:>8} slope {s:>2} wind {wd:>3}: "
                   f"stage 1 {r1:.6f} V1 {r:.6f} printed {pv}  {'ok' if ok else 'MISMATCH'}")
        if not ok:
            failed.append((row, f"stage 1 {r1:.6f} and V1 {r:.6f}"))
    out += ts.worked_problems(failed)
    viol = {"weight": 0, "temperature": 0}
    for ai in (0, 1):
        for pa in np.arange(0, 14001, 500):
            lo, hi = ts.temp_limits(pa)
            for t in np.linspace(lo, hi, 25):
                viol["weight"] += ts.count_rises(
                    (-ch.v1(float(w), ai, float(pa), float(t))[1]
                     for w in np.arange(20000, 42201, 100)), 1e-9)
            viol["temperature"] += ts.count_rises(
                (-ch.v1(REF_WEIGHT, ai, float(pa), float(t))[0]
                 for t in np.linspace(max(lo, 2.9), hi, 120)), 1e-9)
    out.append("V1 rising with weight (0-14000 ft by 500, 25 temperatures, 20000-42200 lb by "
               f"100, anti-ice off/on): {viol['weight']} violations")
    out.append("V1 at 32000 lb not falling with temperature above 2.9 deg C (the given sea-level "
               f"line's low): {viol['temperature']} violations")
    cross = []
    for name, lines in (("off", ch.off), ("on", ch.on)):
        for k in range(1, 8):
            if name == "on" and k < 4:
                continue  # the 0 to 6000 ft anti-ice-on lines are one line
            lo, hi = ts.pa_line_read_range(k + 1)
            lo_k, hi_k = ts.pa_line_read_range(k)
            gap = min(eval_line(lines[k], float(t)) - eval_line(lines[k - 1], float(t))
                      for t in np.linspace(max(lo, lo_k), min(hi, hi_k), 400))
            if gap < MARGIN - 1e-6:
                cross.append(f"{name} {k}/{k+1} {gap:.4f}")
    out.append("Altitude lines in order (V1 at 32000 lb rising from line to line, as the worked "
               f"rows at 12000 and 14000 ft have it) where read: {'yes' if not cross else cross}")
    order, gcross, labels = ts.guide_order_check(ch.guides, REF_KNOTS, REF_WEIGHT)
    out += order
    nlab = sum(1 for k, d in enumerate(labels)
               if abs(d) > P.value("Guide10Tolerance" if k == 9 else "LabelTolerance"))
    return out, bad + sum(viol.values()) + len(cross) + len(gcross) + nlab


def generate() -> dict:
    off, on, guides = fit_all()
    ch = Chart(off, on, guides)
    body = [ts.cpp_line(r.layout.name, r.line) for r in off + on + guides]
    body.insert(0, "// The reference weight (lb; compared exactly), as printed.\n"
                + ts.cpp_printed_constants(P, ("ReferenceWeight",)))
    body.append("// Given in full.\n" + ts.cpp_line("kOff1", OFF1) + ts.cpp_line("kOn1", ON1)
                + ts.cpp_line("kGuide1", GUIDE1) + ts.cpp_line("kDownhill", DOWNHILL)
                + ts.cpp_line("kUphill", UPHILL) + ts.cpp_line("kTailwind", TAILWIND)
                + ts.cpp_line("kHeadwind", HEADWIND))
    body.append("// Lines 1 to 8 of each set (0 to 14000 ft), guide lines 1 to 11 (100 to 125 kt).\n"
                + "".join(ts.cpp_line_array(f"k{a}", [f"k{n}" for n in P.arrays[a]])
                          for a in ("OffLines", "OnLines", "Guides")))
    body.append(ts.cpp_two_stage_tables("kOffLines", "kOnLines", factors=ts.CPP_FACTORS))
    tables = ts.header_text(GEN, "Dry-runway V1, flaps 20: altitude lines, guide lines and "
                            "correction factors.", "v1_20", "\n".join(body),
                            [ts.TWO_STAGE_HEADER])
    probe = ts.header_text(GEN, "Probe points of DryV1Flaps20: CalcWeight, AntiIce, PressAlt, OAT, "
                           "RwySlope, HeadwindKt, V1 computed by the generator's mirror.", "v1_20",
                           ts.cpp_probe_rows("kProbes", ts.v1_probes(ch, WORKED, 208)))
    rep = ["Dry-runway V1, flaps 20: generator check report", "",
           "Altitude-line parameters (cold base kt, onset rate and hot slope kt per deg C):"]
    rep += [f"  {PA_KNOTS[k - 1]:>5} ft: base {b:.4f}, onset {r:.4f}, hot {s:.4f}"
            for k, (b, r, s) in PARAMS.items()]
    rep += [f"Onset rate grows from 2000 ft as the altitude fraction to the power {PW:.4f}"]
    rep += [f"Guide lines: a below 32000 lb = 1 - {C_LIGHT:.6f} u / (1 + u / 8); above it 1 + u "
            f"({P_H:.6f} + {Q_H:.6f} (W - 32000) / 10000) + {C2_H:.6e} u^2, u = L - 100",
            "(the weight term fading out from 110 to 117.5 kt)", ""]
    rep += ts.REPORT_LEGEND + ts.fit_report_lines("Anti-ice-off lines (line 1 given in full)", off)
    rep += ts.fit_report_lines("Anti-ice-on lines (lines 1 to 4 the given sea-level line)", on)
    rep += ts.fit_report_lines("Guide lines (line 1 given in full)", guides)
    return ts.chart_files(OUT, "v1_20", tables, probe, rep, checks(ch))
