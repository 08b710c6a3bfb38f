"""Second-segment climb gradient, flaps 10: the tables of SecondSegGradFlaps10.

Model. With one engine out at V2 the gradient is thrust over weight less drag over weight:
gamma = F / W - c, and with V2 scheduled on the square root of the weight the lift coefficient,
and so c = D / W, stays the same at every weight. The flat-rated engine gives F = S(PA) P(T):
S falls as delta^n with the pressure ratio delta; P keeps a gentle slope mu below the corner
temperature and lapses at the rate lambda(PA) above it. The corners are the lines' last breaks
with anti-ice off (36 deg C at sea level, given, down to 9.7 deg C at 14000 ft); with anti-ice
on the bleed takes a share kappa of the thrust and the corner comes lower (7.38 deg C at sea
level, given), rounded over the lines' quadratic pieces. c = 9.655 % is the given 2 % guide
line's (it meets -0.817 % at 42200 lb); mu = 0.00028 per deg C and lambda = 0.0085 per deg C
come from the given sea-level line; n and the growth of lambda with altitude are solved from
the worked rows at 5000 ft / 30 deg C and 10000 ft / 25 deg C, kappa and the anti-ice lapse from
the anti-ice-on rows at sea level / 15 deg C and 10000 ft / 25 deg C.

Stage 2: guide(W; G) = (G + c_G) 32000 / W - c_G, each guide's c_G set by the worked rows at
42200 lb, which fix every guide there in a chain from the given 2 % line up. The rows at
32000.5 lb is met by lifting the 10 and 11 % lines by 0.00003 % at 32000 lb (the labels allow
0.00005 %) at their model slopes; the row at 25000 lb gives one equation for the pair, split
between the two by least squares.

Calibration to the climb limit. The climb-limited weight is the weight at which this chart
reads 2.4 %, and the flaps-10 climb-limit chart is given in full (tools/chartgen/printed/
climb10.txt). So each stage-1 line is, where the climb-limit line of its altitude and
anti-ice setting lies under 45000 lb, the stage-1 value that the fitted guide lines carry to
2.4 % at that line's weight; above 52000 lb, where the second segment does not set the limit
within the charts, it is the model above; in between a smooth blend. The anti-ice-on limit is
flat at 45000 lb up to 4000 ft (another requirement sets it): there the lines are the model
held no lower than the value that gives 2.4 % at 45000 lb, so the gradient may read more. The
worked rows stay pinned; the 5000 ft row is met by the 4000 ft line alone, which is read at
30 deg C only where the limit lies above 42000 lb, so the 6000 ft line keeps to the limit. The
check report scans the gradient at the climb-limited weight over the domain.
"""

from __future__ import annotations

from .core.knots import PA_KNOTS
from .core.lookup import eval_line, limit_weight
from .core.printed import read_chart
from .gradient import (MTOW, GradientChart, altitude_ordered, climb_agreement,
                       climb_calibrated, climb_grid_text, fit_top_down, gradient_chart_files,
                       gradient_monotony, gradient_worked, pin_mean)
from . import twostage as ts

GEN = "tools/chartgen/secondseg10.py"
OUT = "src/charts/flaps10/generated/"
# ---- Printed: tools/chartgen/printed/secondseg10.txt -----------------------------------------
# The reference weight and guide labels, the anti-ice-off 0 ft line and the 2 % guide line in
# full, and the breaks and piece kinds of every other line (anti-ice on, lines 1 and 2 are one).
PRINTED = read_chart("secondseg10")
# The guide labels are the knots of the chart's lookup (tools/chartgen/printed/lookups.txt).
REF_KNOTS = read_chart("lookups").knot_values("SecondSegByGradFlaps10")
REF_WEIGHT = PRINTED.value("ReferenceWeight")
LABEL_TOL = PRINTED.value("LabelTolerance")  # %, a guide line at its label at 32000 lb
OFF1 = PRINTED.line("Off0")
GUIDE1 = PRINTED.line("Guide2")
OFF_STRUCT = {k: PRINTED.layout(f"Off{PA_KNOTS[k - 1]}") for k in range(2, 9)}
ON_STRUCT = {k: PRINTED.layout(f"On{PA_KNOTS[k - 1]}") for k in (1, 3, 4, 5, 6, 7, 8)}
GUIDE_STRUCT = {k: PRINTED.layout(f"Guide{REF_KNOTS[k - 1]:g}") for k in range(2, 7)}

# (CalcWeight, AntiIce, ChartPA, ChartOAT, stage 1 printed, SecondSegGrad printed)
WORKED = ts.worked_rows(PRINTED)
# The worked rows by (CalcWeight, AntiIce, ChartPA, ChartOAT): (stage 1, SecondSegGrad).
ROW = {r[:4]: (float(r[4]), float(r[5])) for r in WORKED}
X_SEA = ROW[32000, 0, 0, 15][0]          # anti-ice off, 0 ft, 15 deg C
X_SEA_ON = ROW[32000, 1, 0, 15][0]       # the same, anti-ice on
X_5000 = ROW[32000, 0, 5000, 30][0]      # 5000 ft, 30 deg C: the mean of 4000 and 6000 ft
X_10000 = ROW[42200, 0, 10000, 25][0]    # 10000 ft, 25 deg C
X_10000_ON = ROW[42200, 2, 10000, 25][0]  # the same, anti-ice on

# ---- Stage 1 model ---------------------------------------------------------------------------
C_DRAG = 9.655
MU = 0.00028
LAMBDA0 = 0.0085
# The anti-ice-off corners are the lines' last breaks; the anti-ice-on sea-level corner is its
# line's last break, the others the middle (and half the width) of their rounding quadratics.
CORNER_OFF = {1: OFF1.breaks[-1], **{k: OFF_STRUCT[k][0][-1] for k in range(2, 9)}}
CORNER_ON = {1: (ON_STRUCT[1][0][-1], 0.0), 3: (4.56, 2.65), 4: (2.88, 4.86), 5: (-4.01, 4.68),
             6: (-2.77, 7.68), 7: (-4.355, 8.565), 8: (-4.8, 6.36)}
S0 = (X_SEA + C_DRAG) / (1 + MU * (CORNER_OFF[1] - 15))


def delta(pa: float) -> float:
    return (1 - 6.8756e-6 * pa) ** 5.2559


def lapse(u: float, lam: float, half: float) -> float:
    """P: slope -mu below the corner (u < 0), -lam above it, rounded over +-half."""
    if half <= 0:
        return 1 - MU * u if u < 0 else 1 - lam * u
    return 1 - MU * u - (lam - MU) * ts.ramp(u + half, 2 * half)


def off_value(pa, t, corner, n, beta):
    lam = LAMBDA0 + beta * pa * pa
    return S0 * delta(pa) ** n * lapse(t - corner, lam, 0.0) - C_DRAG


def solve_off() -> tuple:
    """n and beta from the 5000 ft / 30 deg C and 10000 ft / 25 deg C rows."""
    def f(n, beta):
        m = (off_value(4000, 30, CORNER_OFF[3], n, beta) + off_value(6000, 30, CORNER_OFF[4], n, beta)) / 2
        return (m - X_5000, off_value(10000, 25, CORNER_OFF[6], n, beta) - X_10000)
    n, beta = 0.6, 0.0
    for _ in range(50):
        f0 = f(n, beta)
        h1, h2 = 1e-6, 1e-14
        fa = f(n + h1, beta)
        fb = f(n, beta + h2)
        j = [[(fa[0] - f0[0]) / h1, (fb[0] - f0[0]) / h2], [(fa[1] - f0[1]) / h1, (fb[1] - f0[1]) / h2]]
        det = j[0][0] * j[1][1] - j[0][1] * j[1][0]
        n -= (f0[0] * j[1][1] - f0[1] * j[0][1]) / det
        beta -= (j[0][0] * f0[1] - j[1][0] * f0[0]) / det
    return n, beta


N_EXP, BETA = solve_off()


def on_value(pa, t, k, kappa, m):
    lam = (LAMBDA0 + BETA * pa * pa) * m
    corner, half = CORNER_ON[k]
    return kappa * S0 * delta(pa) ** N_EXP * lapse(t - corner, lam, half) - C_DRAG


def solve_on() -> tuple:
    def f(kappa, m):
        return (on_value(0, 15, 1, kappa, m) - X_SEA_ON,
                on_value(10000, 25, 6, kappa, m) - X_10000_ON)
    kappa, m = 0.98, 1.0
    for _ in range(50):
        f0 = f(kappa, m)
        h = 1e-7
        fa, fb = f(kappa + h, m), f(kappa, m + h)
        j = [[(fa[0] - f0[0]) / h, (fb[0] - f0[0]) / h], [(fa[1] - f0[1]) / h, (fb[1] - f0[1]) / h]]
        det = j[0][0] * j[1][1] - j[0][1] * j[1][0]
        kappa -= (f0[0] * j[1][1] - f0[1] * j[0][1]) / det
        m -= (j[0][0] * f0[1] - j[1][0] * f0[0]) / det
    return kappa, m


KAPPA, M_ON = solve_on()


def off_model(k):
    pa = PA_KNOTS[k - 1]
    return lambda t: off_value(pa, t, CORNER_OFF[k], N_EXP, BETA)


def on_model(k):
    pa = PA_KNOTS[k - 1]
    return lambda t: on_value(pa, t, k, KAPPA, M_ON)


# ---- Stage 2 model ---------------------------------------------------------------------------

def guide_at_42200() -> dict:
    g = {1: eval_line(GUIDE1, 42200.0)}
    # the rows at 42200 lb, from the lowest stage-1 value up: each fixes the next guide there
    for (x, res), k in zip((ROW[42200, 2, 10000, 25], ROW[42200, 0, 10000, 25],
                            ROW[42200, 0, 5000, 30], ROW[42200, 1, 0, 15], ROW[42200, 0, 0, 15]),
                           range(2, 7)):
        g[k] = ts.solve_guide(res, x, REF_KNOTS, g[k - 1], True)
    return g


G42200 = guide_at_42200()
R42200 = REF_WEIGHT / 42200.0


def drag_of(k: int) -> float:
    label = REF_KNOTS[k - 1]
    return (label * R42200 - G42200[k]) / (1 - R42200)


def guide_model(k: int):
    label, c = REF_KNOTS[k - 1], drag_of(k)
    return lambda w: (label + c) * REF_WEIGHT / w - c


def split_pair(w: float, x: float, result: float) -> tuple:
    """Values of the 10 and 11 % guides at w giving `result` at stage-1 value x, nearest to the
    model in the least-squares sense."""
    t = (REF_KNOTS[5] - x) / (REF_KNOTS[5] - REF_KNOTS[4])  # the band from 10 to 11 %
    return ts.split_pair(guide_model(5)(w), guide_model(6)(w), t, result)


def label_shift() -> float:
    """The row at 32000.5 lb is met by lifting the 10 and 11 % guides by the same small amount
    at 32000 lb (within the 0.00005 % the labels allow), keeping their model slopes there."""
    x = X_SEA
    t = (REF_KNOTS[5] - x) / (REF_KNOTS[5] - REF_KNOTS[4])
    g5, g6 = guide_model(5)(32000.5), guide_model(6)(32000.5)
    return ROW[32000.5, 0, 0, 15][1] - ((1 - t) * g6 + t * g5)


def guide_pins() -> dict:
    pins = {k: [(REF_WEIGHT, float(REF_KNOTS[k - 1])), (42200.0, G42200[k])] for k in range(2, 7)}
    e = label_shift()
    assert abs(e) < LABEL_TOL
    for k in (5, 6):
        pins[k][0] = (REF_WEIGHT, REF_KNOTS[k - 1] + e)
        pins[k].append((32000.5, guide_model(k)(32000.5) + e))
    g5, g6 = split_pair(25000.0, X_SEA, ROW[25000, 0, 0, 15][1])
    pins[5].append((25000.0, g5))
    pins[6].append((25000.0, g6))
    return pins


FIT_T = (-45.0, 56.0)

# ---- The flaps-10 climb limit, as printed ----------------------------------------------------
CLIMB_SOURCE = "tools/chartgen/printed/climb10.txt"
CLIMB_OFF = read_chart("climb10").array("AntiIceOffLines")
CLIMB_ON = read_chart("climb10").array("AntiIceOnLines")
FLAT_ON = (1, 2, 3)   # anti-ice-on climb-limit lines flat at the charts' top (45000 lb)
PIN_SHARE_4000 = 1.0  # share of the 5000 ft row's move taken by the 4000 ft line


def climb_limit(ai: int, pa: float, t: float) -> float:
    """Mirror of ClimbLimitWeightFlaps10 (capped at MTOW)."""
    return limit_weight(CLIMB_OFF if ai == 0 else CLIMB_ON, PA_KNOTS, pa, t, MTOW)


def fit_guides():
    gp = guide_pins()
    out = []
    for k in range(2, 7):
        br, kinds = GUIDE_STRUCT[k]
        out.append(ts.fit(ts.LineLayout(f"kGuide{k}", br, kinds, guide_model(k), ts.W_FIT,
                                      ts.W_READ, pins=gp[k], direction=-1)))
    return out


def surrogates(guides) -> tuple:
    """Each stage-1 line's surrogate: the model calibrated to the climb limit of its altitude."""
    glines = [GUIDE1] + [r.line for r in guides]

    def cal(model, line, flat=False):
        return climb_calibrated(model, lambda t: eval_line(line, t), glines, REF_KNOTS, flat)
    off = {k: cal(off_model(k), CLIMB_OFF[k - 1]) for k in range(2, 9)}
    on = {k: cal(on_model(k), CLIMB_ON[k - 1], k in FLAT_ON) for k in (1, 3, 4, 5, 6, 7, 8)}
    off, on = altitude_ordered(off, first=lambda t: eval_line(OFF1, t)), altitude_ordered(on)
    # The sea-level and 2000 ft anti-ice-on line is one straight piece from 7.38 deg C up,
    # through its worked value at 15 deg C: aim it just above the 4000 ft line where the
    # screen reads it hottest, so that it stays above that line all the way.
    t_hot = ts.pa_line_read_range(1)[1] + 0.5
    end = on[3](t_hot) + 0.05
    below = on[1]

    def sea_on(t, t0=ON_STRUCT[1][0][-1]):
        return below(t) if t < t0 else X_SEA_ON + (end - X_SEA_ON) * (t - 15.0) / (t_hot - 15.0)
    on[1] = sea_on
    return off, on


def fit_all():
    guides = fit_guides()
    off_sur, on_sur = surrogates(guides)
    off, on = [], []
    off_pins = {6: [(25.0, X_10000)]}
    m3, m4 = pin_mean((off_sur[3](30.0), off_sur[4](30.0)), X_5000, PIN_SHARE_4000)
    off_pins[3] = [(30.0, m3)]
    off_pins[4] = [(30.0, m4)]
    layouts = {k: ts.LineLayout(f"kOff{k}", *OFF_STRUCT[k], off_sur[k], FIT_T,
                              ts.pa_line_read_range(k), pins=off_pins.get(k, []), direction=-1)
               for k in range(2, 9)}
    fitted = fit_top_down(layouts, range(8, 1, -1))
    off = [fitted[k] for k in range(2, 9)]
    on_pins = {1: [(15.0, X_SEA_ON)], 6: [(25.0, X_10000_ON)]}
    layouts = {}
    for k in (1, 3, 4, 5, 6, 7, 8):
        rr = (ts.pa_line_read_range(k) if k != 1
              else (ts.pa_line_read_range(2)[0], ts.pa_line_read_range(1)[1]))
        layouts[k] = ts.LineLayout(f"kOn{k}", *ON_STRUCT[k], on_sur[k], FIT_T, rr,
                                 pins=on_pins.get(k, []), direction=-1)
    fitted = fit_top_down(layouts, (8, 7, 6, 5, 4, 3, 1))
    on = [fitted[k] for k in (1, 3, 4, 5, 6, 7, 8)]
    return off, on, guides


def Chart(off, on, guides) -> GradientChart:
    onl = {int(r.layout.name[3:]): r.line for r in on}
    return GradientChart([OFF1] + [r.line for r in off],
                         [onl[1], onl[1]] + [onl[k] for k in range(3, 9)],
                         [GUIDE1] + [r.line for r in guides], REF_KNOTS, REF_WEIGHT)


def checks(ch: GradientChart) -> tuple:
    out, bad = gradient_worked(ch, WORKED)
    counts = gradient_monotony(ch)
    for k, v in counts.items():
        out.append(f"Gradient falling with {k} across the domain (anti-ice off and on): {v} violations")
    order, gcross, labels = ts.guide_order_check(ch.guides, REF_KNOTS, REF_WEIGHT)
    out += order
    out.append("Guide lines at 42200 lb (fixed by the worked rows): "
               + ", ".join(f"{eval_line(g, 42200.0):.7f}" for g in ch.guides))
    nlab = sum(1 for d in labels if abs(d) > LABEL_TOL)
    out.append("")
    out.append(f"At the flaps-10 climb-limited weight (ClimbLimitWeightFlaps10, {CLIMB_SOURCE}), "
               + climb_grid_text() + ":")
    agree, nagree = climb_agreement(
        ch, climb_limit, given=lambda ai, pa: ai == 0 and pa < 2000,
        flat=lambda ai, pa: ai != 0 and pa < 2000 * max(FLAT_ON))
    out += agree
    return out, bad + sum(counts.values()) + len(gcross) + nlab + nagree


def generate() -> dict:
    off, on, guides = fit_all()
    ch = Chart(off, on, guides)
    rep = ["Second-segment gradient, flaps 10: generator check report", "",
           f"Model constants: c {C_DRAG} %, S0 {S0:.6f} %, n {N_EXP:.6f}, lambda = {LAMBDA0} + "
           f"{BETA:.6e} PA^2 per deg C, anti-ice kappa {KAPPA:.6f}, lapse x {M_ON:.6f}",
           "Guide drag terms c_G: " + ", ".join(f"{drag_of(k):.5f}" for k in range(2, 7)),
           "Stage-1 lines calibrated to the flaps-10 climb limit (2.4 % at the limit weight) "
           "below 45000 lb, the model above 52000 lb; worst fit is against that surrogate.", ""]
    rep += ts.REPORT_LEGEND + ts.fit_report_lines("Anti-ice-off lines (line 1 given in full)", off)
    rep += ts.fit_report_lines("Anti-ice-on lines (lines 1 and 2 one curve)", on)
    rep += ts.fit_report_lines("Guide lines (line 1 given in full)", guides)
    return gradient_chart_files(GEN, OUT, "secondseg10", "stage-1 lines and guide lines.",
                                "flaps 10", off + on + guides, {"kOff1": OFF1, "kGuide1": GUIDE1},
                                ch, WORKED, 109, rep, checks(ch), PRINTED)
