"""Final-segment climb gradient (both flap settings): the tables of FinalSegGradChart.

Model. As for the second segment, the gross gradient is thrust over weight less drag over
weight, gamma = F / W - c, the drag ratio c staying put because the final-segment speed goes
with the square root of the weight; here c = 7.25 %, the value the given 4 % guide line implies
at 25000 and 38000 lb. Stage 1 is the gradient at 32000 lb against temperature for the
pressure altitudes 0 to 20000 ft: F = S(A) P(T - Tc(A)), P falling at the relative rate
mu = 0.0002 per deg C below the flat-rating corner Tc and lambda above it, rounded over +-4 deg C
(the given sea-level line: corner 27.41 deg C, lambda = 0.00984 per deg C from its value at
44.04 deg C). The corner keeps its place relative to ISA, 1.98 deg C lower per 1000 ft. S(A) is
the monotone curve through the values the worked row at 12 deg C gives for each altitude line
(11.3065, 9.9666, 6.5516, 3.6313, 0.7625 %); the given end piece of the 20000 ft line is used
as it stands. With anti-ice on (no worked values) the bleed takes 5 % of the thrust and the
corner sits at 3 deg C at sea level, 1.1 deg C lower per 1000 ft, rounded over +-5 deg C, which
puts it where the anti-ice-on lines' structure rounds their corners.

Stage 2: guide(W; G) = (G + c_G) 32000 / W - c_G, c_G set by the worked values at 38000 lb
(the 4 % line is given in full); the row at 25000 lb gives one equation for the 10 and 12 %
pair, split between the two by least squares.
"""

from __future__ import annotations

import math

import numpy as np

from .core.lookup import eval_line, interpolate_knots
from .core.printed import read_chart
from . import twostage as ts

GEN = "tools/chartgen/finalseg.py"
OUT = "src/charts/common/generated/"
# The chart's printed values (tools/chartgen/printed/finalseg.txt).
PRINTED = read_chart("finalseg")
ALT_KNOTS = [int(v) for v in PRINTED.knots["Altitudes"]]
GRAD_KNOTS = [int(v) for v in PRINTED.knots["GradientLabels"]]
REF_WEIGHT = PRINTED.value("ReferenceWeight")

# Given in full: anti-ice-off line 1 (0 ft) and guide line 2 (4 %).
OFF1 = PRINTED.line("Off1")
GUIDE2 = PRINTED.line("Guide2")

L, Q = 1, 2

# The other lines' breaks and kinds (degrees), as printed; the anti-ice-off 20000-ft line's end
# piece is printed in full.
OFF_STRUCT = {k: PRINTED.layout(f"Off{k}") for k in (2, 3, 4, 5)}
ON_STRUCT = {k: PRINTED.layout(f"On{k}") for k in range(1, 6)}
GUIDE_STRUCT = {k: PRINTED.layout(f"Guide{k}") for k in (1, 3, 4, 5, 6)}
OFF5_END = OFF_STRUCT[5][1][-1]

AT_12 = dict(enumerate(PRINTED.number_values("At12"), start=1))
AT_38000 = dict(enumerate(PRINTED.number_values("At38000"), start=1))


# The worked values: the temperature (deg C) of the altitude lines' printed values AT_12, the
# altitude (ft) of the printed stage-1 gradient, the weights (lb) of the guide lines' printed
# values AT_38000 and of the second printed result.
T_WORKED, ALT_WORKED = PRINTED.value("WorkedTemperature"), PRINTED.value("WorkedAltitude")
W_38000, W_25000 = PRINTED.value("WorkedGuideWeight"), PRINTED.value("WorkedSecondWeight")
RESULT_25000 = PRINTED.value("WorkedResultAtSecondWeight")
_STAGE1 = PRINTED.values["WorkedStage1"]
_END_ALT, _END_T, _END_RESULT = PRINTED.numbers["WorkedEndPiece"]

# (CalcWeight, AntiIce, temperature, altitude, stage 1 printed, gradient printed)
WORKED = [
    (int(REF_WEIGHT), 0, int(T_WORKED), int(ALT_WORKED), _STAGE1, _STAGE1),
    (int(W_38000), 0, int(T_WORKED), int(ALT_WORKED), _STAGE1,
     PRINTED.values["WorkedResultAtGuideWeight"]),
    (int(W_25000), 0, int(T_WORKED), int(ALT_WORKED), _STAGE1,
     PRINTED.values["WorkedResultAtSecondWeight"]),
    (int(REF_WEIGHT), 0, int(_END_T), int(_END_ALT), _END_RESULT, _END_RESULT),
]
# Where each worked row's printed result is typed (finalseg.txt), for the problems naming it.
WORKED_PLACES = [PRINTED.places[n] for n in ("WorkedStage1", "WorkedResultAtGuideWeight",
                                             "WorkedResultAtSecondWeight", "WorkedEndPiece")]

# ---- Stage 1 model ---------------------------------------------------------------------------
C_DRAG = 7.25
MU = 0.0002
CORNER0 = 27.4081
HALF = 4.0
LAMBDA = 0.00984
KAPPA_ON = 0.95
CORNER0_ON, CORNER_LAPSE_ON, HALF_ON = 3.0, 1.1, 5.0


def lapse(u: float, half: float) -> float:
    """P: falling at the relative rate mu below the corner and lambda above it, the change of
    rate rounded over +-half (a sharp corner for half = 0)."""
    if half <= 0:
        return math.exp(-MU * u - (LAMBDA - MU) * max(u, 0.0))
    return math.exp(-MU * u - (LAMBDA - MU) * ts.ramp(u + half, 2 * half))


def corner(alt: float) -> float:
    return CORNER0 - 1.98 * alt / 1000


def corner_on(alt: float) -> float:
    return CORNER0_ON - CORNER_LAPSE_ON * alt / 1000


def thrust_values() -> list:
    vals = []
    for k, alt in enumerate(ALT_KNOTS, start=1):
        half = 0.0 if k == 1 else HALF
        vals.append((AT_12[k] + C_DRAG) / lapse(12 - corner(alt), half))
    return vals


S_VALUES = thrust_values()
S_CURVE = ts.hermite(ALT_KNOTS, S_VALUES, ts.monotone_slopes(ALT_KNOTS, S_VALUES))


def off_model(k: int):
    alt = ALT_KNOTS[k - 1]
    s = S_VALUES[k - 1]

    def plain(t):
        return s * lapse(t - corner(alt), HALF) - C_DRAG

    if k != 5:
        return plain
    # The 20000 ft line's given end piece from -4.3946 deg C up; the model below is shifted by
    # the small gap so that it meets the piece.
    b = OFF_STRUCT[5][0][-1]
    gap = OFF5_END.c[0] + OFF5_END.c[1] * b - plain(b)

    def f(t):
        if t >= b:
            return OFF5_END.c[0] + OFF5_END.c[1] * t
        return plain(t) + gap
    return f


def on_model(k: int):
    alt = ALT_KNOTS[k - 1]
    s = S_VALUES[k - 1] * KAPPA_ON
    return lambda t: s * lapse(t - corner_on(alt), HALF_ON) - C_DRAG


# ---- Stage 2 model ---------------------------------------------------------------------------
R38000 = REF_WEIGHT / W_38000


def drag_of(k: int) -> float:
    return (GRAD_KNOTS[k - 1] * R38000 - AT_38000[k]) / (1 - R38000)


def guide_model(k: int):
    label, c = GRAD_KNOTS[k - 1], drag_of(k)
    return lambda w: (label + c) * REF_WEIGHT / w - c


def split_pair(w: float, x: float, result: float) -> tuple:
    """Values of the 10 and 12 % guides at w giving `result` at stage-1 value x."""
    return ts.split_pair(guide_model(5)(w), guide_model(6)(w), (12 - x) / 2.0, result)


def stage1_at_1500() -> float:
    return interpolate_knots(ALT_KNOTS, [AT_12[k] for k in range(1, 6)], ALT_WORKED)


def guide_pins() -> dict:
    pins = {k: [(REF_WEIGHT, float(GRAD_KNOTS[k - 1])), (W_38000, AT_38000[k])] for k in (1, 3, 4, 5, 6)}
    g5, g6 = split_pair(W_25000, stage1_at_1500(), RESULT_25000)
    pins[5].append((W_25000, g5))
    pins[6].append((W_25000, g6))
    return pins


# ---- Where the lines are read ----------------------------------------------------------------
ALT_DOMAIN = (1500.0, 20000.0)


def temp_limits_alt(alt: float) -> tuple:
    """Temperatures at which the chart is read at an altitude: the takeoff screen's range at
    the field, 3 deg C off, cooling 2 deg C per 1000 ft of climb."""
    return (-0.00198 * alt - 0.03, 54.54 - 0.0023571 * alt)


def line_read_range(k: int) -> tuple:
    alt = ALT_KNOTS[k - 1]
    lo_a, hi_a = max(alt - 5000, ALT_DOMAIN[0]), min(alt + 5000, ALT_DOMAIN[1])
    return (round(temp_limits_alt(hi_a)[0] - 3, 2), round(temp_limits_alt(lo_a)[1], 2))


FIT_T = (-55.0, 56.0)


def fit_all():
    off, on, guides = [], [], []
    for k in range(2, 6):
        br, kinds = OFF_STRUCT[k]
        off.append(ts.fit(ts.LineLayout(f"kOff{k}", br, kinds, off_model(k), FIT_T, line_read_range(k),
                                      pins=[(T_WORKED, AT_12[k])] if k < 5 else [], direction=-1)))
    for k in range(1, 6):
        br, kinds = ON_STRUCT[k]
        on.append(ts.fit(ts.LineLayout(f"kOn{k}", br, kinds, on_model(k), FIT_T, line_read_range(k),
                                     direction=-1)))
    gp = guide_pins()
    for k in (1, 3, 4, 5, 6):
        br, kinds = GUIDE_STRUCT[k]
        guides.append(ts.fit(ts.LineLayout(f"kGuide{k}", br, kinds, guide_model(k), ts.W_FIT,
                                         ts.W_READ, pins=gp[k], direction=-1)))
    return off, on, guides


class Chart(ts.TwoStageChart):
    """The chart on the fitted tables, read as the program reads it (the two-stage chart at the
    temperature and altitude given, no corrections)."""

    def __init__(self, off, on, guides):
        self.off = [OFF1] + [r.line for r in off]
        self.on = [r.line for r in on]
        g = {int(r.layout.name[6:]): r.line for r in guides}
        g[2] = GUIDE2
        super().__init__(self.off, self.on, [g[k] for k in range(1, 7)], ALT_KNOTS, GRAD_KNOTS,
                         REF_WEIGHT)

    def grad(self, w, ai, t, alt):
        return self.read(w, ai, alt, t)


OFF_NAMES = [f"Off{k}" for k in range(1, 6)]
ON_NAMES = [f"On{k}" for k in range(1, 6)]
GUIDE_NAMES = [f"Guide{k}" for k in range(1, 7)]


def worked_problem(place: str, w, ai, t, alt, r1: float, r: float, p1: str, pv: str) -> str:
    """A worked row off its printed digits, naming where it and the printed lines it reads are
    typed (with the piece each reads)."""
    read = ts.where_read(PRINTED, OFF_NAMES if ai == 0 else ON_NAMES, ALT_KNOTS, alt, t)
    if w != REF_WEIGHT:
        read += "; " + ts.where_read(PRINTED, GUIDE_NAMES, GRAD_KNOTS, r1, w)
    return (f"{place}: the chart at {w} lb, anti-ice {ai}, {t} deg C, {alt} ft gives "
            f"{r1:.6f} at stage 1 and {r:.6f}, not the printed {p1} and {pv} ({read})")


def lines_problem(row: str, x: float, values: list, names: list) -> str:
    """Printed values of lines at x (the row `row` of finalseg.txt) that the lines do not give,
    naming where the row and each line off it are typed (with the piece it reads)."""
    off = [f"line {n} ({PRINTED.lines[n].where}) gives {v:.6f}, not {p} (its piece at "
           f"{ts.piece_read(PRINTED.lines[n], x)})"
           for n, v, p in zip(names, values, PRINTED.numbers[row])
           if not ts.digits_match(v, f"{float(p):.4f}")]
    return f"{PRINTED.places[row]}: at {x:g}: " + "; ".join(off)


def checks(ch: Chart) -> tuple:
    out = ["Worked values (printed digits):"]
    bad = 0
    problems = []
    for (w, ai, t, alt, p1, pv), place in zip(WORKED, WORKED_PLACES):
        r1, r = ch.grad(float(w), ai, float(t), float(alt))
        ok = ts.digits_match(r1, p1) and ts.digits_match(r, pv)
        bad += not ok
        out.append(f"  W {w:>6} AI {ai} T {t:>3} altitude {alt:>5}: stage 1 {r1:.6f} gradient "
                   f"{r:.6f} printed {pv}  {'ok' if ok else 'MISMATCH'}")
        if not ok:
            problems.append(worked_problem(place, w, ai, t, alt, r1, r, p1, pv))
    lines12 = [eval_line(x, T_WORKED) for x in ch.off]
    g38 = [eval_line(g, W_38000) for g in ch.guides]
    ok12 = all(ts.digits_match(v, f"{AT_12[k + 1]:.4f}") for k, v in enumerate(lines12))
    ok38 = all(ts.digits_match(v, f"{AT_38000[k + 1]:.4f}") for k, v in enumerate(g38))
    bad += (not ok12) + (not ok38)
    if not ok12:
        problems.append(lines_problem("At12", T_WORKED, lines12, OFF_NAMES))
    if not ok38:
        problems.append(lines_problem("At38000", W_38000, g38, GUIDE_NAMES))
    out.append("Altitude lines at 12 deg C: " + ", ".join(f"{v:.6f}" for v in lines12)
               + f"  {'ok' if ok12 else 'MISMATCH'}")
    out.append("Guide lines at 38000 lb: " + ", ".join(f"{v:.6f}" for v in g38)
               + f"  {'ok' if ok38 else 'MISMATCH'}")
    counts = {"weight": 0, "altitude": 0, "temperature above the corner": 0}
    for ai in (0, 1):
        for alt in np.arange(1500, 20001, 500):
            lo, hi = temp_limits_alt(alt)
            for t in np.linspace(lo - 3, hi, 21):
                counts["weight"] += ts.count_rises(
                    (ch.grad(float(w), ai, float(t), float(alt))[1]
                     for w in np.arange(20000, 42201, 100)), 1e-12)
        for w in np.arange(20000, 42201, 1110):
            for t in np.arange(-45, 54.1, 1.5):
                alts = [alt for alt in np.arange(1500, 20001, 100)
                        if temp_limits_alt(alt)[0] - 3 <= t <= temp_limits_alt(alt)[1]]
                counts["altitude"] += ts.count_rises(
                    (ch.grad(float(w), ai, float(t), float(alt))[1] for alt in alts), 1e-12)
            for alt in np.arange(1500, 20001, 250):
                lo, hi = temp_limits_alt(alt)
                tc = (corner(alt) if ai == 0 else corner_on(alt)) + (HALF if ai == 0 else HALF_ON)
                counts["temperature above the corner"] += ts.count_rises(
                    (ch.grad(float(w), ai, float(t), float(alt))[1]
                     for t in np.linspace(max(lo - 3, tc), hi, 60)), 1e-12)
    for k, v in counts.items():
        out.append(f"Gradient falling with {k} (anti-ice off and on): {v} violations")
    order, gcross, labels = ts.guide_order_check(ch.guides, GRAD_KNOTS, REF_WEIGHT)
    out += order
    nlab = sum(1 for d in labels if abs(d) > 0.0005)
    lcross = []
    for name, lines in (("off", ch.off), ("on", ch.on)):
        for k in range(1, 5):
            lo = max(line_read_range(k)[0], line_read_range(k + 1)[0])
            hi = min(line_read_range(k)[1], line_read_range(k + 1)[1])
            m = min(eval_line(lines[k - 1], float(t)) - eval_line(lines[k], float(t))
                    for t in np.linspace(lo, hi, 400))
            if m <= 0:
                lcross.append(f"{name} {k}/{k+1}")
    out.append(f"Altitude lines in order where read: {'yes' if not lcross else lcross}")
    out += handover_check()
    return (out + [f"Problem: {p}" for p in problems],
            bad + sum(counts.values()) + len(gcross) + nlab + len(lcross))


# --------------------------------------------------------------------------------------------
# Hand-over from the obstacle charts to the flight path (report only). Beyond the obstacle
# charts (70000 ft with flaps 10, 67000 ft with flaps 20) the takeoff computation's flight path
# takes over: the second segment to the level-off point, the level acceleration, then the net
# final segment of this chart, wind corrected and held at 19 %. The given figures (the
# long-range lines of the obstacle charts, the level-off height and distance, the acceleration
# distance: the printed files obstacle_gradient10, obstacle_gradient20, flight_path and
# segments) fix everything but the final-segment gradient; the check asks what net
# final-segment gradient would make the flight path clear an obstacle at the charts' end at the
# gradient the charts require there.

def _handover_lines(chart: str, long_range: str) -> tuple:
    """The long-range lines of an obstacle chart as (gradient %, a, b) of the distance a h + b:
    line 0 is the 2.4 % line, line k the (k + 2) % line."""
    pieces = read_chart(chart).piece_sets[long_range].piece_list
    return tuple((2.4 if k == 0 else k + 2, p.c[1], p.c[0]) for k, p in enumerate(pieces))


HANDOVER_LINES = {10: _handover_lines("obstacle_gradient10", "FarSecondSet"),
                  20: _handover_lines("obstacle_gradient20", "FarLongSet")}
HANDOVER_CHART_END = {10: 70000.0, 20: 67000.0}
_LEVEL_OFF_HEIGHT = {f: read_chart("flight_path").line(f"LevelOffHeight{f}") for f in (10, 20)}
_LEVEL_OFF_DIST = {f: read_chart("flight_path").line(f"LevelOffDist{f}") for f in (10, 20)}
_ACCEL = {f: read_chart("segments").line(f"AccelSegDistFlaps{f}") for f in (10, 20)}
HANDOVER_HEIGHTS = (500, 1000, 1500, 2000, 2500, 3000, 3500, 4000)


def handover_required_gradient(flaps: int, h: float) -> float:
    """The long-range chart's gradient at the charts' end, rounded as the search rounds it."""
    d = HANDOVER_CHART_END[flaps]
    lines = [(g, a * h + b) for g, a, b in HANDOVER_LINES[flaps]]
    k = next((k for k in range(1, len(lines) - 1) if d > lines[k][1]), len(lines) - 1)
    (g0, l0), (g1, l1) = lines[k - 1], lines[k]
    return math.floor(100 * (g0 + (g1 - g0) * (l0 - d) / (l0 - l1)) + 0.5) / 100


def handover_check() -> list:
    out = ["Hand-over from the obstacle charts to the flight path (given figures only):",
           "  the net final-segment gradient the flight path needs to clear an obstacle at the",
           "  charts' end with the second-segment gradient the charts require there"]
    forced = 0
    for flaps in (10, 20):
        end = HANDOVER_CHART_END[flaps]
        for h in HANDOVER_HEIGHTS:
            g = handover_required_gradient(flaps, float(h))
            hg = eval_line(_LEVEL_OFF_HEIGHT[flaps], g)
            dist = eval_line(_LEVEL_OFF_DIST[flaps], g)
            accel = eval_line(_ACCEL[flaps], g)
            start = dist + accel
            if hg >= h:
                need = "none (cleared at the level-off point)"
            elif start >= end:
                need = "unreachable (level-off point and acceleration end beyond the charts)"
                forced += 1
            else:
                v = (h - hg) * 100 / (end - start)
                need = f"{v:8.2f} %" + ("  above the 19 % the wind correction allows" if v > 19 else "")
                forced += v > 19
            out.append(f"  flaps {flaps} obstacle {h:>4} ft: charts ask {g:5.2f} %, net level-off "
                       f"height {hg:7.1f} ft, final segment from {start:8.1f} ft; needs {need}")
    out += ["  Where the need is above 19 % or unreachable, the given obstacle charts and the given",
            "  level-off and acceleration figures alone put the flight path below the charts at their",
            "  end, whatever this chart gives: the weight would step down where the obstacle leaves",
            "  the charts. The takeoff computation holds the SID/obstacle-limited weight beyond the",
            "  charts at no less than the charts give at their end while the final segment climbs.",
            f"  Heights where the given figures force the step: {forced} of {2 * len(HANDOVER_HEIGHTS)}"]
    return out


def probes(ch: Chart) -> list:
    rows = []
    for w, ai, t, alt, _, _ in WORKED:
        rows.append([w, ai, t, alt, ch.grad(float(w), ai, float(t), float(alt))[1]])
    pts = ts.probe_points(110, 400, {"w": (18000.0, 45000.0), "ai": [0, 1],
                                     "t": (-55.0, 56.0), "alt": (-500.0, 22000.0)})
    for p in pts:
        rows.append([p["w"], p["ai"], p["t"], p["alt"], ch.grad(p["w"], p["ai"], p["t"], p["alt"])[1]])
    for ai, lines in ((0, ch.off), (1, ch.on)):
        for k, ln in enumerate(lines):
            for b in ln.breaks:
                rows.append([REF_WEIGHT, ai, b, ALT_KNOTS[k], ch.grad(REF_WEIGHT, ai, b, float(ALT_KNOTS[k]))[1]])
    for g in ch.guides:
        for b in g.breaks:
            rows.append([b, 0, 12.0, 1500.0, ch.grad(b, 0, 12.0, 1500.0)[1]])
    return rows


def generate() -> dict:
    off, on, guides = fit_all()
    ch = Chart(off, on, guides)
    body = [ts.cpp_line(r.layout.name, r.line) for r in off + on + guides]
    body.insert(0, "// The reference weight (lb; compared exactly), the altitude lines' altitudes (ft) and the\n"
                "// guide lines' gradients at the reference weight (%), the knots of the two lookups; as\n"
                "// printed.\n"
                + ts.cpp_printed_constants(PRINTED, ("ReferenceWeight", "Altitudes",
                                                     "GradientLabels")))
    body.append("// Given in full.\n" + ts.cpp_line("kOff1", OFF1) + ts.cpp_line("kGuide2", GUIDE2))
    body.append("// Lines 1 to 5 of each set (0 to 20000 ft), guide lines 1 to 6 (2 to 12 %).\n"
                + ts.cpp_line_array("kOffLines", [f"kOff{k}" for k in range(1, 6)])
                + ts.cpp_line_array("kOnLines", [f"kOn{k}" for k in range(1, 6)])
                + ts.cpp_line_array("kGuides", [f"kGuide{k}" for k in range(1, 7)]))
    body.append(ts.cpp_two_stage_tables("kOffLines", "kOnLines"))
    tables = ts.header_text(GEN, "Final-segment gradient (both flap settings): altitude lines and "
                            "guide lines.", "finalseg", "\n".join(body), [ts.TWO_STAGE_HEADER])
    probe = ts.header_text(GEN, "Probe points of FinalSegGradChart: CalcWeight, AntiIce, "
                           "temperature, altitude, NetFinalSegGrad computed by the generator's "
                           "mirror.", "finalseg", ts.cpp_probe_rows("kProbes", probes(ch)))
    rep = ["Final-segment gradient: generator check report", "",
           f"Model constants: c {C_DRAG} %, mu {MU}, lambda {LAMBDA}, S at the altitude knots "
           + ", ".join(f"{v:.5f}" for v in S_VALUES) + " %",
           "Guide drag terms c_G: " + ", ".join(f"{k}: {drag_of(k):.5f}" for k in (1, 3, 4, 5, 6)),
           ""]
    rep += ts.REPORT_LEGEND + ts.fit_report_lines("Anti-ice-off lines (line 1 given in full, line 5's end piece given)", off)
    rep += ts.fit_report_lines("Anti-ice-on lines", on)
    rep += ts.fit_report_lines("Guide lines (line 2 given in full)", guides)
    return ts.chart_files(OUT, "finalseg", tables, probe, rep, checks(ch))
