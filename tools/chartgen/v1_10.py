"""Dry-runway V1, flaps 10: the tables of DryV1Flaps10.

Model. Stage 1 is V1 at 32000 lb against temperature for each pressure altitude. Below the
engine's flat-rating corner V1 keeps a base value that falls with altitude (109.53 kt at sea
level, 107.941 kt at 6000 ft, 108.57 kt mean of 2000 and 4000 ft at 15 deg C, all given), with a
small cold-side step where the chart's constant pieces sit (108.074 over 107.941 kt at 6000 ft,
107.809 kt at 8000 ft). Past the corner the lapsing thrust makes V1 rise with temperature: a
rounded onset that starts where a line's rising quadratic pieces start and is straight from
where its linear end piece starts (23.26 to 44.20 deg C at 2000 ft ... 10.67 to 21.67 deg C at
14000 ft), at a rate that is the largest (up to the given sea-level line's 0.22 kt per deg C)
keeping each line 0.02 kt below the line of the altitude beneath it up to 56 deg C, so that the
lines fan in without crossing. With anti-ice on the corner is lower (the bleed costs thrust),
and the lines for 0 to 6000 ft are one curve (given), through 111.898145 kt at 15 deg C.

Stage 2 carries V1 from 32000 lb to the weight along guide lines shaped on the given 107.5 kt
line: guide(W; L) = L + f(L) (G107.5(W) - 107.5), f(L) from the worked rows through 42200,
32000.5 and 25000 lb (f = 0.987 at 110 kt) and rising gently with the label above it, where the
given shared stretches of the 120 and 122.5 kt lines (112.0 kt at 29436.04 lb, 134.674 kt at
35920.72 lb) show steeper lines; the 125 kt line is linear from 29010.81 lb up (its structure)
and kept above them. The 112.5 and 117.5 kt lines step up by 0.0126 and 0.0105 kt at 32000 lb
as printed.

The four correction factors are smooth in V: the slope factors proportional to V through the
values of the worked rows (2.295458 and 4.656476 kt per % at 133.02 kt); the wind factors fall
with V as a power 1.5 of the distance to their constant end pieces (0.07485 and 0.02559 kt/kt)
through the worked rows' values. Every line is fitted to its model with the printed breaks and
piece kinds, value joins everywhere and slope joins between fitted curved pieces.
"""

from __future__ import annotations

from .core.knots import PA_KNOTS
from .core.lookup import Line, eval_line
from .core.printed import read_chart
from . import twostage as ts

GEN = "tools/chartgen/v1_10.py"
OUT = "src/charts/flaps10/generated/"

# ---- Printed (tools/chartgen/printed/v1_10.txt) ----------------------------------------------
# Given in full: the 0-ft anti-ice-off line and the 107.5 kt guide line; of the other lines
# the breaks, the piece kinds and the constant pieces, which the fit keeps.
P = read_chart("v1_10")
REF_KNOTS = P.knot_values("GuideLabels")
REF_WEIGHT = P.value("ReferenceWeight")
OFF1 = P.line("Off1")
GUIDE1 = P.line("Guide1")
OFF_STRUCT = {k: P.layout(f"Off{k}") for k in range(2, 9)}
ON_STRUCT = {k: P.layout(f"On{k}") for k in (1, 5, 6, 7, 8)}
GUIDE_STRUCT = {k: P.layout(f"Guide{k}") for k in range(2, 9)}
FACTOR_STRUCT = {n: P.layout(n) for n in ("Downhill", "Uphill", "Tailwind", "Headwind")}
TAIL_END = FACTOR_STRUCT["Tailwind"][1][-1]
HEAD_END = FACTOR_STRUCT["Headwind"][1][-1]
# (CalcWeight, AntiIce, PressAlt, OAT, RwySlope, HeadwindKt, stage 1 as printed, V1 as printed)
WORKED = ts.worked_rows(P)
X15 = float(WORKED[0][6])   # the sea-level stage-1 value at 15 deg C, anti-ice off
LABEL_TOL = P.value("LabelTolerance")
FACTORS_POSITIVE = tuple(P.number_values("FactorsPositive"))   # kt, where every factor is > 0
GUIDE3_AT_REF = P.value("Guide3AtReference")
GUIDE3_STEP, GUIDE5_STEP = P.value("Guide3Step"), P.value("Guide5Step")
V_SHARED_LO, W_SHARED_LO, V_SHARED_HI, W_SHARED_HI = P.number_values("SharedGuides67")


def worked_v1(w: float, slope: float = 0, wind: float = 0) -> float:
    """The printed V1 of the worked row at 0 ft, 15 deg C, anti-ice off."""
    return next(float(v1) for w_, ai, pa, t, s, wd, _, v1 in WORKED
                if (w_, ai, pa, t, s, wd) == (w, 0, 0, 15, slope, wind))


def off_break(k: int, i: int) -> float:
    return OFF_STRUCT[k][0][i]


def on_break(k: int, i: int) -> float:
    return ON_STRUCT[k][0][i]


# ---- Model -----------------------------------------------------------------------------------
# The cold base of line 3 makes the mean of the 2000 and 4000 ft lines at 15 deg C the worked
# 3000 ft value; lines 4 and 5 sit on their printed constant pieces.
BASE_OFF = {2: 108.80, 3: 2 * float(WORKED[2][6]) - 108.80, 4: OFF_STRUCT[4][1][2].c[0],
            5: OFF_STRUCT[5][1][1].c[0] - 0.13, 6: 107.47, 7: 107.30, 8: 107.15}
# The small cold-side step (kt) where the chart's constant pieces sit, smoothed between two
# temperatures (mostly the line's breaks).
COLD_STEP = {2: (0.15, off_break(2, 0), off_break(2, 1)),
             3: (0.14, off_break(3, 0), off_break(3, 1)),
             4: (0.133, off_break(4, 0), off_break(4, 1)),
             5: (0.13, off_break(5, 1), off_break(5, 2)),
             6: (0.13, -25.0, off_break(6, 2)),
             7: (0.13, -25.0, off_break(7, 2)),
             8: (0.13, off_break(8, 0), off_break(8, 2))}
# The rounded onset of the rise past the corner: from the break where the line's rising
# quadratic pieces begin to the break where its linear end piece begins.
ONSET_OFF = {k: (off_break(k, i), off_break(k, j))
             for k, (i, j) in {2: (2, 3), 3: (2, 3), 4: (3, 4), 5: (3, 4), 6: (4, 6), 7: (4, 5),
                               8: (3, 5)}.items()}
RISE_MAX = 0.22  # kt per deg C, the given sea-level line's rate above 42 deg C
MARGIN = 0.02    # kt kept between neighbouring altitude lines where they are read


def off_base(k: int):
    b, (h, ta, tb) = BASE_OFF[k], COLD_STEP[k]
    return lambda t: b + h * (1 - ts.smoothstep(t, ta, tb))


ON_BASE_DROP = {1: 0.0, 5: 0.262, 6: 0.471, 7: 0.641, 8: 0.791}
ONSET_ON = {k: (on_break(k, i), on_break(k, -1))
            for k, i in {1: 1, 5: 2, 6: 3, 7: 4, 8: 3}.items()}
ON_AT_15 = float(WORKED[1][6])


def on_base(k: int):
    b = 109.45 - ON_BASE_DROP[k]
    return lambda t: b


def with_rise(base, onset, rise):
    tc, te = onset
    return lambda t: base(t) + rise * ts.ramp(t - tc, te - tc)


def rise_below(base, onset, upper: Line, t_lo: float, t_hi: float) -> float:
    """The largest rise rate (up to RISE_MAX) that keeps the line MARGIN below the line of
    the altitude beneath it wherever both are read."""
    import numpy as np
    tc, te = onset
    best = RISE_MAX
    for t in np.linspace(t_lo, t_hi, 400):
        r = ts.ramp(float(t) - tc, te - tc)
        if r > 0:
            room = eval_line(upper, float(t)) - base(float(t)) - MARGIN
            best = min(best, room / r)
    return max(best, 0.0)


def g1_dev(w: float) -> float:
    return eval_line(GUIDE1, w) - REF_KNOTS[0]


def guide2_pins() -> list:
    """Guide line 2 at the weights of the worked rows, from the printed V1."""
    x = X15
    pins = [(REF_WEIGHT, REF_KNOTS[1])]
    for w, res in ((w, worked_v1(w)) for w in (32000.5, 42200, 25000)):
        pins.append((float(w), ts.solve_guide(res, x, REF_KNOTS, eval_line(GUIDE1, w), True)))
    return pins


def spread_factors() -> dict:
    g2_42200 = dict(guide2_pins())[42200.0]
    f2 = (g2_42200 - REF_KNOTS[1]) / g1_dev(42200)
    return dict(zip(REF_KNOTS, (1.0, f2, 1.03, 1.09, 1.15, 1.2, 1.2, 1.25)))


def family(label: float):
    f = spread_factors()[label]
    return lambda w: label + f * g1_dev(w)


SLOPE_SHARED_HI = 0.0028
SLOPE_125 = 0.0032


def shared_low(w: float) -> float:
    f = 1.2
    return V_SHARED_LO + f * (g1_dev(w) - g1_dev(W_SHARED_LO))


def shared_high(w: float) -> float:
    return V_SHARED_HI + SLOPE_SHARED_HI * (w - W_SHARED_HI)


def slope_of(fn, x, h=1.0):
    return (fn(x + h) - fn(x - h)) / (2 * h)


def guide_67_model(label: float):
    s_lo = slope_of(shared_low, W_SHARED_LO)
    chord1 = (label - V_SHARED_LO) / (REF_WEIGHT - W_SHARED_LO)
    chord2 = (V_SHARED_HI - label) / (W_SHARED_HI - REF_WEIGHT)
    s_mid = 2 / (1 / chord1 + 1 / chord2)
    mid = ts.hermite([W_SHARED_LO, REF_WEIGHT, W_SHARED_HI], [V_SHARED_LO, label, V_SHARED_HI],
                     [s_lo, s_mid, SLOPE_SHARED_HI])

    def g(w):
        if w <= W_SHARED_LO:
            return shared_low(w)
        if w >= W_SHARED_HI:
            return shared_high(w)
        return mid(w)
    return g


def guide_125_model():
    w0 = GUIDE_STRUCT[8][0][2]   # the line is linear from this break up
    top = REF_KNOTS[-1]
    fam = family(top)
    v0 = top + SLOPE_125 * (w0 - REF_WEIGHT)
    ratio = SLOPE_125 / slope_of(fam, w0)

    def g(w):
        if w >= w0:
            return top + SLOPE_125 * (w - REF_WEIGHT)
        return v0 + ratio * (fam(w) - fam(w0))
    return g


V_ROW = worked_v1(42200)
DOWN_AT, UP_AT = worked_v1(42200, -1), worked_v1(42200, 1)
TAIL_FROM, HEAD_FROM = FACTOR_STRUCT["Tailwind"][0][-1], FACTOR_STRUCT["Headwind"][0][-1]
TAIL_LAST, HEAD_LAST = TAIL_END.c[0], HEAD_END.c[0]


def factor_models() -> dict:
    down = (V_ROW - DOWN_AT) / 1.0
    up = (UP_AT - V_ROW) / 1.0
    head = (worked_v1(42200, 0, 10) - V_ROW) / 10.0
    # the -2 %, -10 kt row: downhill first, then the tailwind factor at the corrected value
    v_after = V_ROW + (-2.0) * down
    tail_pin = (v_after - worked_v1(42200, -2, -10)) / 10.0
    c_tail = (tail_pin - TAIL_LAST) / (TAIL_FROM - v_after) ** 1.5
    c_head = (head - HEAD_LAST) / (HEAD_FROM - V_ROW) ** 1.5
    return {
        "Downhill": (lambda v: down * v / V_ROW, [(V_ROW, down)]),
        "Uphill": (lambda v: up * v / V_ROW, [(V_ROW, up)]),
        "Tailwind": (lambda v: TAIL_LAST + c_tail * max(TAIL_FROM - v, 0.0) ** 1.5,
                     [(v_after, tail_pin)]),
        "Headwind": (lambda v: HEAD_LAST + c_head * max(HEAD_FROM - v, 0.0) ** 1.5,
                     [(V_ROW, head)]),
    }


# ---- Read ranges -----------------------------------------------------------------------------

FIT_T = (-45.0, 56.0)


def overlap(k: int) -> tuple:
    """Temperatures where altitude lines k and k+1 are both read."""
    a, b = ts.pa_line_read_range(k), ts.pa_line_read_range(k + 1)
    return (max(a[0], b[0]), min(a[1], b[1]))


def fit_stage1() -> tuple:
    off, on = [], []
    upper = OFF1
    for k in range(2, 9):
        br, kinds = OFF_STRUCT[k]
        rr = ts.pa_line_read_range(k)
        base = off_base(k)
        rise = rise_below(base, ONSET_OFF[k], upper, overlap(k - 1)[0], FIT_T[1])
        m = with_rise(base, ONSET_OFF[k], rise)
        pins = [(15.0, BASE_OFF[k])] if k in (2, 3) else []
        tb = COLD_STEP[k][2]
        direction = [(rr[0], tb, -1), (tb, rr[1], +1)] if rr[0] < tb else [(rr[0], rr[1], +1)]
        r = ts.fit(ts.LineLayout(f"kOff{k}", br, kinds, m, FIT_T, rr, pins=pins,
                               direction=direction))
        r.rise = rise
        off.append(r)
        upper = r.line
    br, kinds = ON_STRUCT[1]
    tc, te = ONSET_ON[1]
    rise1 = (ON_AT_15 - 109.45) / ts.ramp(15 - tc, te - tc)
    rr1 = (ts.pa_line_read_range(4)[0], ts.pa_line_read_range(1)[1])
    r = ts.fit(ts.LineLayout("kOn1", br, kinds, with_rise(on_base(1), ONSET_ON[1], rise1), FIT_T,
                           rr1, pins=[(15.0, ON_AT_15)], direction=+1))
    r.rise = rise1
    on.append(r)
    upper = r.line
    for k in (5, 6, 7, 8):
        br, kinds = ON_STRUCT[k]
        rr = ts.pa_line_read_range(k)
        base = on_base(k)
        rise = rise_below(base, ONSET_ON[k], upper, overlap(k - 1)[0], FIT_T[1])
        r = ts.fit(ts.LineLayout(f"kOn{k}", br, kinds, with_rise(base, ONSET_ON[k], rise), FIT_T,
                               rr, direction=+1))
        r.rise = rise
        on.append(r)
        upper = r.line
    return off, on


def build_guides_factors():
    layouts_g, layouts_f = [], []
    fam_pins = {2: guide2_pins()}
    for k in range(2, 9):
        label = REF_KNOTS[k - 1]
        br, kinds = GUIDE_STRUCT[k]
        pins, steps = list(fam_pins.get(k, [(REF_WEIGHT, label)])), {}
        model = family(label)
        if k == 3:
            # the printed value at the reference weight less the label, and less the step
            model = lambda w, f=family(label): f(w) + (0.0124719 if w >= REF_WEIGHT else -0.0001281)
            pins = [(REF_WEIGHT, GUIDE3_AT_REF)]
            steps = {1: GUIDE3_STEP}
        if k == 5:
            model = lambda w, f=family(label): f(w) + (0.0 if w >= REF_WEIGHT else -GUIDE5_STEP)
            pins = [(REF_WEIGHT, label)]
            steps = {2: GUIDE5_STEP}
        if k in (6, 7):
            model = guide_67_model(label)
            pins = [(REF_WEIGHT, label)]
            if k == 6:
                pins += [(W_SHARED_LO, V_SHARED_LO), (W_SHARED_HI, V_SHARED_HI)]
        if k == 8:
            model = guide_125_model()
            pins = [(REF_WEIGHT, label)]
        layouts_g.append(ts.LineLayout(f"kGuide{k}", br, kinds, model, ts.W_FIT, ts.W_READ, pins=pins,
                                   steps=steps, direction=+1, smooth=False))
    for name, (fn, pins) in factor_models().items():
        br, kinds = FACTOR_STRUCT[name]
        layouts_f.append(ts.LineLayout(f"k{name}", br, kinds, fn, FACTORS_POSITIVE, (80.0, 180.0),
                                   pins=pins))
    return layouts_g, layouts_f


def fit_all():
    off, on = fit_stage1()
    layouts_g, layouts_f = build_guides_factors()
    guides = []
    for s in layouts_g:
        if s.name == "kGuide7":
            g6 = next(r for r in guides if r.layout.name == "kGuide6").line
            s.kinds = [g6.pieces[i] if i in (0, 1, 2, 5) else kd for i, kd in enumerate(s.kinds)]
        guides.append(ts.fit(s))
    factors = [ts.fit(s) for s in layouts_f]
    return off, on, guides, factors


class Chart(ts.V1Chart):
    def __init__(self, off, on, guides, factors):
        on_lines = {1: on[0].line}
        for r in on[1:]:
            on_lines[int(r.layout.name[3:])] = r.line
        f = {r.layout.name[1:]: r.line for r in factors}
        super().__init__([OFF1] + [r.line for r in off],
                         [on_lines[1]] * 4 + [on_lines[k] for k in (5, 6, 7, 8)],
                         [GUIDE1] + [r.line for r in guides],
                         (f["Downhill"], f["Uphill"], f["Tailwind"], f["Headwind"]), PA_KNOTS,
                         REF_KNOTS, REF_WEIGHT)


def checks(ch: Chart) -> list:
    import numpy as np
    out = []
    # worked values
    out.append("Worked values (printed digits):")
    bad, failed = 0, []
    for row in WORKED:
        w, ai, pa, t, s, wd, p1, pv = row
        r1, r = ch.v1(float(w), ai, float(pa), float(t), float(s), float(wd))
        ok = ts.digits_match(r1, p1) and ts.digits_match(r, pv)
        bad += not ok
        out.append(f"  W {w:>8} AI {ai} PA {pa:>5} OAT {t:>3} slope {s:>2} wind {wd:>3}: "
                   f"stage 1 {r1:.10f} V1 {r:.10f} printed {pv}  {'ok' if ok else 'MISMATCH'}")
        if not ok:
            failed.append((row, f"stage 1 {r1:.10f} and V1 {r:.10f}"))
    out += ts.worked_problems(failed)
    # V1 rises with weight across the domain
    viol = 0
    worst = 0.0
    for ai in (0, 1):
        for pa in np.arange(0, 14001, 500):
            lo, hi = ts.temp_limits(pa)
            for t in np.linspace(lo, hi, 25):
                prev = None
                for w in np.arange(20000, 42201, 100):
                    v = ch.v1(float(w), ai, float(pa), float(t))[1]
                    if prev is not None and v < prev - 1e-9:
                        viol += 1
                        worst = max(worst, prev - v)
                    prev = v
    out.append(f"V1 rising with weight (0-14000 ft by 500, 25 temperatures, 20000-42200 lb by "
               f"100, anti-ice off/on): {viol} violations, worst {worst:.2e} kt")
    # neighbouring stage-1 lines do not cross where they are read
    cross = []
    for name, lines in (("off", ch.off), ("on", ch.on)):
        for k in range(1, 8):
            lo, hi = ts.pa_line_read_range(k + 1)
            lo_k, hi_k = ts.pa_line_read_range(k)
            ts_ = np.linspace(max(lo, lo_k), min(hi, hi_k), 400)
            worst_gap = min(eval_line(lines[k - 1], float(t)) - eval_line(lines[k], float(t))
                            for t in ts_)
            if worst_gap < -1e-9:
                cross.append(f"{name} {k}/{k+1} {worst_gap:.4f}")
    out.append("Stage-1 altitude lines in order (V1 not rising with altitude line to line) "
               f"where read: {'yes' if not cross else 'crossings ' + ', '.join(cross)}")
    gcross = []
    for k in range(1, 8):
        gaps = [eval_line(ch.guides[k], float(w)) - eval_line(ch.guides[k - 1], float(w))
                for w in np.arange(20000, 42201, 50)]
        if min(gaps) < -1e-9:
            gcross.append(f"{k}/{k+1} {min(gaps):.4f}")
    shared = P.numbers["SharedGuides67"]
    out.append("Guide lines in label order 20000-42200 lb (lines 6 and 7 coincide outside "
               f"{shared[1]}-{shared[3]} lb as given): "
               f"{'yes' if not gcross else ', '.join(gcross)}")
    labels = [eval_line(g, REF_WEIGHT) - REF_KNOTS[k] for k, g in enumerate(ch.guides)]
    out.append("Guide lines at 32000 lb minus their labels: "
               + ", ".join(f"{d:+.7f}" for d in labels)
               + f" (the 112.5 kt line's upper piece starts {P.values['Guide3Step']} kt above its "
               "lower one)")
    nlab = sum(1 for k, d in enumerate(labels) if abs(d) > LABEL_TOL and k != 2)
    signs, neg = ts.factor_sign_check(ch.down, ch.up, ch.tail, ch.head, FACTORS_POSITIVE)
    out += signs
    return out, bad + viol + len(cross) + len(gcross) + len(neg) + nlab


def generate() -> dict:
    off, on, guides, factors = fit_all()
    ch = Chart(off, on, guides, factors)
    body = ["// The reference weight (lb; compared exactly), as printed.\n"
            + ts.cpp_printed_constants(P, ("ReferenceWeight",))]
    for r in off + on + guides + factors:
        body.append(ts.cpp_line(r.layout.name, r.line))
    body.append("// Given in full.\n" + ts.cpp_line("kOff1", OFF1) + ts.cpp_line("kGuide1", GUIDE1))
    body.append("// Lines 1 to 8 of each set (0 to 14000 ft), guide lines 1 to 8 (107.5 to 125 kt).\n"
                + "".join(ts.cpp_line_array(f"k{a}", [f"k{n}" for n in P.arrays[a]])
                          for a in ("OffLines", "OnLines", "Guides")))
    body.append(ts.cpp_two_stage_tables("kOffLines", "kOnLines", factors=ts.CPP_FACTORS))
    tables = ts.header_text(GEN, "Dry-runway V1, flaps 10: stage-1 lines, guide lines and "
                            "correction factors.", "v1_10", "\n".join(body),
                            [ts.TWO_STAGE_HEADER])
    rows = ts.v1_probes(ch, WORKED, 108)
    probe = ts.header_text(GEN, "Probe points of DryV1Flaps10: CalcWeight, AntiIce, PressAlt, OAT, "
                           "RwySlope, HeadwindKt, V1 computed by the generator's mirror.", "v1_10",
                           ts.cpp_probe_rows("kProbes", rows))
    rep = ["Dry-runway V1, flaps 10: generator check report", ""]
    rep += ts.REPORT_LEGEND + ts.fit_report_lines("Anti-ice-off lines (line 1 given in full)", off)
    rep += ts.fit_report_lines("Anti-ice-on lines (lines 1 to 4 one curve)", on)
    rep += ts.fit_report_lines("Guide lines (line 1 given in full)", guides)
    rep += ts.fit_report_lines("Correction factors", factors)
    rep += ["", "The one extremum of the altitude lines from 4000 ft up is the low between the cold "
            "plateau (the", "given constant pieces at 6000 and 8000 ft) and the rise past the corner; "
            "the given sea-level", "line has the same low, at -5.65 deg C, just below its read range."]
    return ts.chart_files(OUT, "v1_10", tables, probe, rep, checks(ch))
