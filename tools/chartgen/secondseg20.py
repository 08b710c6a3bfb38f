"""Second-segment climb gradient, flaps 20: the tables of SecondSegGradFlaps20.

Model. With one engine out at V2 the gradient is thrust over weight less drag over weight:
gamma = F / W - c. Stage 1 is the gradient at 32000 lb against temperature for each pressure
altitude: a plateau P(PA) below the flat-rating corner, then the thrust lapse. The given data
shape it: the sea-level line is nearly flat (9.06 %, a low hump at 6 deg C) with a sharp corner
at 36.17 deg C and -0.1677 % per deg C past it; the 4000 ft line is the constant 9.334 % from
-10.45 to 15.68 deg C, above the sea-level line (so below 4000 ft the lines cross when hot); the
worked rows put the 14000 ft line's last piece through 2.002 % at 20 deg C and -0.296 % at
40 deg C (-0.1149 % per deg C, taken as given), the mean of the 4000 and 6000 ft lines at
6.312 % at 30 deg C, and the 16000 ft extrapolation at 4.2767 % at -20 deg C. So: the 2000 ft
line is the sea-level line raised halfway to the 4000 ft plateau; from 4000 ft up the plateau
falls exponentially with altitude (fastest just above 4000 ft); the lapse starts where each
line's structure starts to fall (at a sharp corner where its pieces are linear, rounded over its
quadratics) at a rate s1 and turns to the hot rate s2 at the line's last corner; s2 goes
linearly with altitude from the sea-level line's to the 14000 ft line's; s1 of the 4000 and
6000 ft lines comes from the 5000 ft row, s1 of the 14000 ft line (three quarters of it at
12000 ft, whose lapse starts further below ISA) and the 14000 ft plateau from the 14000 ft
line's last piece and the 16000 ft row.

With anti-ice on the bleed costs the sea-level line 0.23 % on the cold side (the given lines:
8.834 % at 0 deg C against 9.064 %) and its lapse starts at 7.21 deg C at 0.173 % per deg C;
each anti-ice-on line is its anti-ice-off plateau less that cost (scaled with the line's
thrust, plateau plus 10 %), lapsing at each temperature at the larger of its anti-ice-off rate
and an anti-ice rate that grows over the line's rounding quadratics to 1.0315 times its hot
rate (the sea-level lines' ratio).

Stage 2: guide(W; G) = (G + c_G) 32000 / W - c_G; the given 2 % line follows it with c =
11.00 %. c_G for 4 to 10 % is linear in G from the 4 % line, which the 14000 ft row fixes at
42200 lb; its slope is set by least squares on the three sea-level rows (24000, 38000 and
42200 lb); each row's pair of neighbouring lines is then pinned through the printed value,
split by least squares about the model.

Calibration to the climb limit. The climb-limited weight is the weight at which this chart
reads 2.4 %. The flaps-20 climb-limit chart is given in full with anti-ice off, and with
anti-ice on at 0, 2000 and 14000 ft; its other anti-ice-on lines are ours (tools/chartgen/
climb20.py), and so are the gradient lines of 2000 ft (anti-ice off) and 4000 ft up. So each
of our gradient lines is, where the climb-limit line of its altitude and anti-ice setting lies
under 45000 lb, the stage-1 value that the fitted guide lines carry to 2.4 % at that weight;
above 52000 lb the model above; in between a smooth blend (gradient.climb_calibrated). From
4000 ft up each line is held at or under the one below. The anti-ice-on climb-limit lines are
taken as fitted: where our 8000 and 10000 ft lines cannot follow their sharp turn near
-10 deg C, the climb-limit table runs lower than fitted (climb20.LOWERED), which raises the
gradient read at the limit; calibrated to the lowered line, these lines would come lower alike
and read as low at it as at the fitted line. Every line we supply falls with temperature
wherever it is read, so the gradient never rises with temperature more than the printed lines make it (over
10 deg C: the anti-ice-on sea-level line's 0.032 % at 32000 lb); the 2000 ft anti-ice-off
line is also held at or under PREVIOUS_OFF2, a fit of it that rises 0.156 % below 5 deg C, so
that taking that rise out lowers the gradient and raises it nowhere. The given pieces and
the worked rows stay exact: the two lines of the 5000 ft row move alike, the 12000 and
14000 ft lines meet the 16000 ft row by the least change. Below 2000 ft with anti-ice off and below 4000 ft with
anti-ice on the given lines decide; with anti-ice on they contradict the given flat 45000 lb
limit when hot (the given sea-level line reads 1.9 % at 32000 lb at 47.5 deg C, where the
limit says 45000 lb), which the check report shows.
"""

from __future__ import annotations

import numpy as np

from .core.knots import PA_KNOTS
from .core.lookup import Line, Piece, eval_line, eval_piece
from .core.printed import read_chart
from .gradient import (GradientChart, altitude_ordered, climb_agreement, climb_calibrated,
                       climb_grid_text, fit_falling, gradient_chart_files, gradient_monotony,
                       gradient_worked, pin_extrapolated, pin_mean)
from . import climb20
from . import twostage as ts

GEN = "tools/chartgen/secondseg20.py"
OUT = "src/charts/flaps20/generated/"
# ---- Printed: tools/chartgen/printed/secondseg20.txt -----------------------------------------
# The reference weight and guide reference values, the two 0 ft lines and the 0 and 2 % guide
# lines in full, and the breaks and piece kinds of every other line (the 4000 ft line's plateau
# printed in full).
PRINTED = read_chart("secondseg20")
# The guide labels are the knots of the chart's lookup (tools/chartgen/printed/lookups.txt).
REF_KNOTS = read_chart("lookups").knot_values("SecondSegByGradFlaps20")
REF_WEIGHT = PRINTED.value("ReferenceWeight")
LABEL_TOL = PRINTED.value("LabelTolerance")  # %, a guide line at its label at 32000 lb
OFF1 = PRINTED.line("Off0")
ON1 = PRINTED.line("On0")
GUIDE1 = PRINTED.line("Guide0")
GUIDE2 = PRINTED.line("Guide2")
OFF_STRUCT = {k: PRINTED.layout(f"Off{PA_KNOTS[k - 1]}") for k in range(2, 9)}
ON_STRUCT = {k: PRINTED.layout(f"On{PA_KNOTS[k - 1]}") for k in range(3, 9)}
GUIDE_STRUCT = {k: PRINTED.layout(f"Guide{REF_KNOTS[k - 1]:g}") for k in range(3, 7)}
PLATEAU_4000 = OFF_STRUCT[3][1][1]
assert PLATEAU_4000.degree == 0
# The 14000 ft line's last piece is ours: through the worked rows at 20 and 40 deg C (both read
# there), taken as given.
HOT_14000 = Piece.linear(-0.1149, 4.3)
OFF_STRUCT[8] = (OFF_STRUCT[8][0], OFF_STRUCT[8][1][:-1] + (HOT_14000,))

# (CalcWeight, AntiIce, ChartPA, ChartOAT, stage 1 printed, SecondSegGrad printed)
WORKED = ts.worked_rows(PRINTED)
# The worked rows by (CalcWeight, AntiIce, ChartPA, ChartOAT): (stage 1, SecondSegGrad).
ROW = {r[:4]: (float(r[4]), float(r[5])) for r in WORKED}

# ---- Stage 1 model ---------------------------------------------------------------------------
# (onset a, straight b, corner c, corner d): the lapse starts at a and reaches rate s1 at b (a
# sharp corner when a == b), and turns from s1 to s2 between c and d.
# The onsets and corners are the lines' breaks (the 8000 ft line's onset, 4 deg C, is ours).
def _off_break(k: int, i: int) -> float:
    return OFF_STRUCT[k][0][i]


SHAPE = {k: tuple(_off_break(k, i) for i in at)
         for k, at in ((3, (1, 1, 2, 2)), (4, (1, 1, 2, 2)), (6, (1, 2, 2, 2)), (7, (0, 1, 3, 3)),
                       (8, (0, 1, 2, 2)))}
SHAPE[5] = (4.0,) + (_off_break(5, 2),) * 3
S2_SEA, S2_TOP = -OFF1.pieces[-1].c[1], -HOT_14000.c[1]  # the hot slopes, per deg C
P_SEA = eval_line(OFF1, 0.0)


def s2(pa: float) -> float:
    return S2_SEA + (S2_TOP - S2_SEA) * pa / 14000


def corner(u: float, width: float) -> float:
    return ts.ramp(u, width) if width > 0 else max(u, 0.0)


def lapse(k: int, t: float, s1: float) -> float:
    a, b, c, d = SHAPE[k]
    r2 = s2(PA_KNOTS[k - 1])
    if b <= c:
        return s1 * corner(t - a, b - a) + (r2 - s1) * corner(t - c, d - c)
    return r2 * corner(t - a, b - a)


KAPPA = 1.0e-4   # per ft: the plateau falls fastest just above 4000 ft, as the thrust lapse does


def plateau(k: int, p14: float) -> float:
    """9.334 % at 4000 ft (given) falling to p14 at 14000 ft, exponentially in altitude."""
    e = lambda pa: np.exp(-KAPPA * (pa - 4000))
    p4 = PLATEAU_4000.c[0]
    return p14 + (p4 - p14) * (e(PA_KNOTS[k - 1]) - e(14000)) / (1 - e(14000))


S1_RATIO_12000 = 0.75   # the 12000 ft line lapses from further below ISA, so more gently


def solve_top() -> tuple:
    """The 14000 ft plateau and the 12000/14000 ft lapse rate s1 from the 14000 ft line's last
    piece (value at its corner) and the 16000 ft row."""
    t8 = SHAPE[8][2]
    target8 = eval_piece(HOT_14000, t8)

    def res(p):
        p14, s1 = p
        v8 = lambda t: plateau(8, p14) - lapse(8, t, s1)
        v7 = lambda t: plateau(7, p14) - lapse(7, t, S1_RATIO_12000 * s1)
        x16 = ROW[32000, 0, 16000, -20][0]
        return np.array([v8(t8) - target8, 2 * v8(-20.0) - v7(-20.0) - x16])
    p = np.array([5.0, 0.08])
    for _ in range(50):
        f = res(p)
        J = np.zeros((2, 2))
        for j, h in enumerate((1e-7, 1e-7)):
            q = p.copy()
            q[j] += h
            J[:, j] = (res(q) - f) / h
        p = p - np.linalg.solve(J, f)
    return float(p[0]), float(p[1])


P14, S1_TOP = solve_top()


def solve_s1_low() -> float:
    """s1 of the 4000 and 6000 ft lines from the 5000 ft row at 30 deg C."""
    def mean30(s1):
        return (plateau(3, P14) - lapse(3, 30.0, s1) + plateau(4, P14) - lapse(4, 30.0, s1)) / 2
    x = ROW[40000, 0, 5000, 30][0]
    return (mean30(0.0) - x) / (mean30(0.0) - mean30(1.0))


S1_LOW = solve_s1_low()
S1 = {3: S1_LOW, 4: S1_LOW, 5: None, 6: None, 7: S1_RATIO_12000 * S1_TOP, 8: S1_TOP}
UPLIFT_2000 = (PLATEAU_4000.c[0] - P_SEA) / 2


def off_model(k: int):
    if k == 2:
        return lambda t: eval_line(OFF1, t) + UPLIFT_2000
    p = plateau(k, P14)
    s1 = S1[k] if S1[k] is not None else s2(PA_KNOTS[k - 1])   # one rounded onset to s2
    return lambda t: p - lapse(k, t, s1)


AI_COST = eval_line(OFF1, 0.0) - eval_line(ON1, 0.0)       # 0.23 % at 0 deg C
ON_RATIO = -ON1.pieces[-1].c[1] / S2_SEA
# Each line's rounding quadratics: from the break where the first begins to the one where the
# last ends.
ON_SHAPE = {k: (ON_STRUCT[k][0][a], ON_STRUCT[k][0][b])
            for k, (a, b) in ((3, (1, 2)), (4, (2, 4)), (5, (1, 3)), (6, (1, 4)), (7, (1, 3)),
                              (8, (2, 6)))}


def on_model(k: int):
    pa = PA_KNOTS[k - 1]
    off = off_model(k)
    p = plateau(k, P14)
    cost = AI_COST * (p + 10) / (P_SEA + 10)
    a, b = ON_SHAPE[k]
    r_on = ON_RATIO * s2(pa)
    grid = np.linspace(-60, 70, 2601)
    h = grid[1] - grid[0]
    off_rate = np.maximum(-(np.array([off(float(t) + h / 2) - off(float(t) - h / 2)
                                      for t in grid])) / h, 0.0)
    on_rate = np.array([r_on * ts.smoothstep(float(t), a, b) for t in grid])
    rate = np.maximum(off_rate, on_rate)
    vals = p - cost - np.concatenate([[0.0], np.cumsum((rate[1:] + rate[:-1]) / 2 * h)])
    return lambda t: float(np.interp(t, grid, vals))


# ---- Stage 2 model ---------------------------------------------------------------------------
X15 = eval_line(OFF1, 15.0)
T15 = (10 - X15) / 2
R42 = REF_WEIGHT / 42200.0
C2 = (2 * R42 - eval_line(GUIDE2, 42200.0)) / (1 - R42)
G3_42200 = ts.solve_guide(ROW[42200, 0, 14000, 20][1], ROW[42200, 0, 14000, 20][0], REF_KNOTS,
                          eval_line(GUIDE2, 42200.0), True)
C3 = (4 * R42 - G3_42200) / (1 - R42)
SEA_ROWS = [(float(w), ROW[w, 0, 0, 15][1]) for w in (38000, 42200, 24000)]


def model_at(g: float, c: float, w: float) -> float:
    return (g + c) * REF_WEIGHT / w - c


def solve_c_slope() -> float:
    """Slope of c_G in G (from the 4 % line) by least squares on the sea-level rows."""
    def res(gam):
        c5, c6 = C3 + 4 * gam, C3 + 6 * gam
        return [model_at(10, c6, w) - T15 * (model_at(10, c6, w) - model_at(8, c5, w)) - v
                for w, v in SEA_ROWS]
    r0, r1 = np.array(res(0.0)), np.array(res(1.0))
    d = r1 - r0
    return float(-(d @ r0) / (d @ d))


C_SLOPE = solve_c_slope()


def c_of(k: int) -> float:
    g = REF_KNOTS[k - 1]
    return C3 + C_SLOPE * (g - 4)


def guide_model(k: int):
    g, c = REF_KNOTS[k - 1], c_of(k)
    return lambda w: model_at(g, c, w)


def guide_pins() -> dict:
    pins = {k: [(REF_WEIGHT, float(REF_KNOTS[k - 1]))] for k in range(3, 7)}
    pins[3].append((42200.0, G3_42200))
    for w, v in SEA_ROWS + [(32000.001, X15)]:
        lo, hi = ts.split_pair(guide_model(5)(w), guide_model(6)(w), T15, v)
        pins[5].append((w, lo))
        pins[6].append((w, hi))
    x, v = ROW[40000, 0, 5000, 30]
    t = (8 - x) / 2
    lo, hi = ts.split_pair(guide_model(4)(40000.0), guide_model(5)(40000.0), t, v)
    pins[4].append((40000.0, lo))
    pins[5].append((40000.0, hi))
    return pins


FIT_T = (-45.0, 56.0)

# ---- The flaps-20 climb limit ----------------------------------------------------------------
# Our lines are calibrated to the climb-limit lines as fitted; the table's lines (those the
# program reads) run lower where the gradient lines cannot follow the fitted ones
# (climb20.LOWERED), which the agreement check below reads.
CLIMB_OFF = climb20.OFF
_CLIMB_FITTED = climb20.fit_lines()
CLIMB_ON_FITTED = climb20.on_lines(_CLIMB_FITTED)
CLIMB_ON = climb20.on_lines(climb20.table_lines(_CLIMB_FITTED))


def climb_limit(ai: int, pa: float, t: float) -> float:
    """Mirror of ClimbLimitWeightFlaps20 (capped at MTOW)."""
    return climb20.climb_limit(ai == 0, pa, t, CLIMB_ON)


def fit_guides():
    gp = guide_pins()
    out = []
    for k in range(3, 7):
        br, kinds = GUIDE_STRUCT[k]
        out.append(ts.fit(ts.LineLayout(f"kGuide{k}", br, kinds, guide_model(k), ts.W_FIT,
                                      ts.W_READ, pins=gp[k], direction=-1, smooth=False)))
    return out


def surrogates(guides) -> tuple:
    """Each of our altitude lines' surrogate: the model calibrated to the climb limit of its
    altitude, from 4000 ft up in altitude order."""
    glines = [GUIDE1, GUIDE2] + [r.line for r in guides]

    def cal(model, line):
        return climb_calibrated(model, lambda t: eval_line(line, t), glines, REF_KNOTS)
    off = {k: cal(off_model(k), CLIMB_OFF[k - 1]) for k in range(2, 9)}
    on = {k: cal(on_model(k), CLIMB_ON_FITTED[k - 1]) for k in range(3, 9)}
    upper = altitude_ordered({k: off[k] for k in range(3, 9)})
    off.update(upper)
    return off, altitude_ordered(on)


def pins_stage1(off_sur) -> dict:
    m3, m4 = pin_mean((off_sur[3](30.0), off_sur[4](30.0)), ROW[40000, 0, 5000, 30][0])
    x8, x7 = pin_extrapolated(off_sur[8](-20.0), off_sur[7](-20.0), ROW[32000, 0, 16000, -20][0])
    return {3: [(30.0, m3)], 4: [(30.0, m4)], 7: [(-20.0, x7)],
            8: [(20.0, ROW[32000, 0, 14000, 20][0]), (-20.0, x8)]}


# A ceiling of the 2000 ft anti-ice-off line: a fit of it that rises with temperature (a hump of
# 0.156 % from -6.39 to 4.67 deg C, nine times the printed sea-level line's). The line falls
# everywhere it is read and is held at or under this one, so that taking the hump out lowers the
# gradient and raises it nowhere.
PREVIOUS_OFF2 = Line(OFF_STRUCT[2][0], (
    Piece.linear(0.0163369208824019, 9.60728342500946),
    Piece.linear(0.00057815013143711, 9.12532978737852),
    Piece.quadratic(-0.00138014496080937, 0.0129032231194319, 9.26044421717241),
    Piece.linear(-0.115418457071572, 11.5767003628679),
    Piece.linear(-0.155935658966606, 13.0492980657429)))
CEILING_MARGIN = 1e-6   # %
CEILING_ITER = 60


def previous_ceiling(lo: float):
    """Falling from the cold end of the read range: the least PREVIOUS_OFF2 reads from `lo` up
    to T (its value at `lo` below it)."""
    grid = np.arange(lo, FIT_T[1] + 1e-9, 0.01)
    run = np.minimum.accumulate([eval_line(PREVIOUS_OFF2, float(t)) for t in grid])
    return lambda t: float(np.interp(t, grid, run))


def fit_under(layout, ceiling):
    """fit_falling to the surrogate held under a ceiling: wherever the fitted pieces run above
    the ceiling inside the read range, the surrogate there is lowered by twice the excess and
    the line fitted again."""
    from dataclasses import replace
    lowered = {}
    sur = layout.surrogate
    rl, rh = layout.read_range
    dense = np.arange(rl, rh + 1e-9, 0.01)
    cd = np.array([ceiling(float(t)) for t in dense])

    def target(t, sur=sur):
        return min(sur(t), ceiling(t) - CEILING_MARGIN) - float(
            np.interp(t, dense, lowered.get("d", np.zeros_like(dense))))
    for it in range(CEILING_ITER):
        r = fit_falling(replace(layout, surrogate=target))
        over = np.array([eval_line(r.line, float(t)) for t in dense]) - cd
        if over.max() <= 0:
            return replace(r, layout=layout), it
        pos = np.maximum(over, 0.0)
        wide = np.array([pos[(dense >= t - 1.0) & (dense <= t + 1.0)].max() for t in dense])
        lowered["d"] = (lowered.get("d", np.zeros_like(dense)) + 2.0 * wide
                        + CEILING_MARGIN * (wide > 0))
    raise SystemExit("2000 ft line under its previous values did not converge")


def fit_all():
    guides = fit_guides()
    off_sur, on_sur = surrogates(guides)
    off, on = [], []
    pins = pins_stage1(off_sur)
    for k in range(2, 9):
        br, kinds = OFF_STRUCT[k]
        rr = ts.pa_line_read_range(k)
        layout = ts.LineLayout(f"kOff{k}", br, kinds, off_sur[k], FIT_T, rr,
                             pins=pins.get(k, []), direction=-1)
        off.append(fit_under(layout, previous_ceiling(rr[0]))[0] if k == 2
                   else fit_falling(layout))
    for k in range(3, 9):
        br, kinds = ON_STRUCT[k]
        on.append(fit_falling(ts.LineLayout(f"kOn{k}", br, kinds, on_sur[k], FIT_T,
                                     ts.pa_line_read_range(k), direction=-1)))
    return off, on, guides


def Chart(off, on, guides) -> GradientChart:
    return GradientChart([OFF1] + [r.line for r in off], [ON1, ON1] + [r.line for r in on],
                         [GUIDE1, GUIDE2] + [r.line for r in guides], REF_KNOTS, REF_WEIGHT)


RISE_WINDOW = 10.0            # deg C
RISE_WEIGHTS = (20000.0, 26000.0, 32000.0, 38000.0, 42200.0)


def largest_rise(values, temps) -> tuple:
    """The most a gradient rises from one temperature to a warmer one at most RISE_WINDOW
    higher: (rise, from, to)."""
    best = (0.0, None, None)
    for i in range(len(temps)):
        lo = int(np.searchsorted(temps, temps[i] - RISE_WINDOW - 1e-9))
        m = lo + int(np.argmin(values[lo:i + 1]))
        if values[i] - values[m] > best[0]:
            best = (float(values[i] - values[m]), float(temps[m]), float(temps[i]))
    return best


def temperature_rise(ch: GradientChart, pa_step: float = 100.0, t_step: float = 0.1) -> tuple:
    """Gradients never rise with temperature by more than a printed line does: at each weight,
    the most the gradient rises over RISE_WINDOW deg C anywhere in the takeoff screen's domain
    against the most it rises where only the printed lines are read (the sea-level line with
    anti-ice off, the sea-level and 2000 ft line with anti-ice on)."""
    def rise_at(w, ai, pa):
        lo, hi = ts.temp_limits(pa)
        temps = np.arange(np.ceil(lo / t_step) * t_step, hi + 1e-9, t_step)
        vals = np.array([ch.grad(w, ai, pa, float(t))[1] for t in temps])
        return largest_rise(vals, temps)
    out, bad = [f"Gradient rise with temperature over {RISE_WINDOW:g} deg C (pressure altitude by "
                f"{pa_step:g} ft, OAT by {t_step:g} deg C over the screen's domain), against the "
                "printed lines' own:"], 0
    for w in RISE_WEIGHTS:
        printed = max([rise_at(w, 0, 0.0)] + [rise_at(w, 1, float(pa))
                                              for pa in np.arange(0.0, 2000.0 + 1e-9, pa_step)],
                      key=lambda r: r[0])
        worst, where = (0.0, None, None), None
        for ai in (0, 1):
            for pa in np.arange(0.0, 14000.0 + 1e-9, pa_step):
                r = rise_at(w, ai, float(pa))
                if r[0] > worst[0]:
                    worst, where = r, (ai, float(pa))
        over = worst[0] - printed[0]
        bad += over > 1e-9
        at = (f" (anti-ice {'on' if where[0] else 'off'}, {where[1]:.0f} ft, {worst[1]:+.1f} to "
              f"{worst[2]:+.1f} deg C)" if where else "")
        out.append(f"  {w:7.0f} lb: printed lines rise at most {printed[0]:.5f} %; the chart at "
                   f"most {worst[0]:.5f} %{at}; excess {over:+.5f} %"
                   f"{'  PROBLEM' if over > 1e-9 else ''}")
    return out, bad


def checks(ch: GradientChart) -> tuple:
    out, bad = gradient_worked(ch, WORKED, decimals=6)
    on_corner = ON1.breaks[-1]
    counts = gradient_monotony(ch, t_from=lambda ai: on_corner if ai else 6.1, pa_from=4000)
    out.append(f"Gradient falling with weight (anti-ice off and on): {counts['weight']} violations")
    out.append("Gradient falling with temperature above the sea-level lines' hump (6.1 deg C off, "
               f"{on_corner:g} deg C on): {counts['temperature']} violations")
    out.append("Gradient falling with altitude from 4000 ft up (below it the given 4000 ft plateau "
               f"lies above the sea-level line): {counts['altitude']} violations")
    order, gcross, labels = ts.guide_order_check(ch.guides, REF_KNOTS, REF_WEIGHT)
    out += order
    nlab = sum(1 for d in labels if abs(d) > LABEL_TOL)
    out.append("")
    out.append("At the flaps-20 climb-limited weight (ClimbLimitWeightFlaps20: the given lines and "
               "tools/chartgen/climb20.py, as the table holds them), " + climb_grid_text() + ":")
    agree, nagree = climb_agreement(
        ch, climb_limit, given=lambda ai, pa: pa < (2000 if ai == 0 else 4000),
        flat=lambda ai, pa: ai != 0 and pa < 4000)
    out += agree
    out.append("  (Anti-ice on between 2000 and 4000 ft the given lines disagree with each other "
               "when hot: the given sea-level and 2000 ft line reads 1.9 % at 32000 lb at "
               "47.5 deg C, where the given limit at 2000 ft is a flat 45000 lb, so no 4000 ft "
               "line brings the gradient to 2.4 % at the limit weight between them.)")
    rise, nrise = temperature_rise(ch)
    out += [""] + rise
    out.append("The gradient chart reads no wind or slope: the wind and bank correction is "
               "tools/chartgen/secondsegwind.py's, so no relation above depends on wind or "
               "slope.")
    return out, bad + sum(counts.values()) + len(gcross) + nlab + nagree + nrise


def generate() -> dict:
    off, on, guides = fit_all()
    ch = Chart(off, on, guides)
    rep = ["Second-segment gradient, flaps 20: generator check report", "",
           f"Plateau: {PLATEAU_4000.c[0]:g} % at 4000 ft falling as exp(-{KAPPA} (PA - 4000)) "
           f"to {P14:.5f} % at "
           f"14000 ft; lapse s1 {S1_LOW:.5f} % per "
           f"deg C at 4000 and 6000 ft, {S1_TOP:.5f} at 12000 and 14000 ft; s2 {S2_SEA} to "
           f"{S2_TOP:.4f} % per deg C from 0 to 14000 ft",
           "Guide drag terms c_G (2 % given, then 4 to 10 %): "
           + ", ".join(f"{c:.5f}" for c in [C2] + [c_of(k) for k in range(3, 7)]),
           "Our altitude lines calibrated to the flaps-20 climb limit (2.4 % at the limit weight) "
           "below 45000 lb, the model above 52000 lb; worst fit is against that surrogate.", ""]
    rep += ts.REPORT_LEGEND + ts.fit_report_lines("Anti-ice-off lines (line 1 given in full; the "
                                                 "2000 ft line held at or under its previous "
                                                 "values)", off)
    rep += ts.fit_report_lines("Anti-ice-on lines (lines 1 and 2 the given line)", on)
    rep += ts.fit_report_lines("Guide lines (lines 1 and 2 given in full)", guides)
    return gradient_chart_files(GEN, OUT, "secondseg20", "altitude lines and guide lines.",
                                "flaps 20", off + on + guides,
                                {"kOff1": OFF1, "kOn1": ON1, "kGuide1": GUIDE1, "kGuide2": GUIDE2},
                                ch, WORKED, 209, rep, checks(ch), PRINTED)
