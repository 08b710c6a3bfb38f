"""Generates the altitude lines of the deep-contaminant takeoff limit-weight charts.

Two charts, each with an engine-anti-ice-off and an anti-ice-on set of eight lines (pressure
altitudes 0 to 14000 ft by 2000 ft), the limit weight (lb) as a piecewise function of the
temperature T (deg C): deep dry snow (0.25 to 0.5 in) and deep standing water, slush or wet
snow (0.25 to 0.35 in). The structure of every line (breaks and piece kinds) is fixed; some
lines are given in full. The program caps the interpolated weight at 44800 lb.

Surrogate: the limit weight comes from the acceleration left on the contaminated runway. At
cold temperatures the weight lies near or above the top of the chart and changes little (dry
snow) or falls steadily (slush); above a knee the weight falls faster as the thrust lapses with
temperature. Each line not given is modelled from its own structure: a straight line up to
the first break T1 (level P at T1, slope p), a slope changing evenly from p to q across the
band of curved pieces up to T2 (the start of the hot straight pieces), and slope q beyond.
The levels and slopes are chosen so that the lines continue the given ones: weights fall
with altitude and with temperature wherever the chart is read below its cap, with the
spacing between lines of the given ones.

The takeoff puts the deep-contaminant weight in place of the climb-limited weight (a
contaminated runway is flown with flaps 20), so a deep contaminant must never allow more than
the flaps-20 climb limit of the same altitude, temperature and anti-ice setting. Each supplied
line is therefore held under the climb-limit line of its altitude wherever the takeoff reads
it (ClimbLimitWeightFlaps20 as the program holds it: the printed lines and those of
tools/chartgen/climb20.py), and under the line below it. A few printed lines lie above the
climb limit of their altitude (deep dry snow when hot at 4000 and 6000 ft, anti-ice off, and
at 4000 ft, anti-ice on); the lookup carries that excess into the neighbouring bands, and the
check report shows how much of it the printed lines force.

Each line is fitted with its own breaks and kinds: continuity at every break (in slope too
where two curved pieces meet), never rising with temperature; where the fitted pieces run
above the ceiling the target is lowered there and the line fitted again. Lines given in full
are kept as given. The climb-limit table runs lower than its fitted lines in places
(climb20.LOWERED); a line that held under it would rise elsewhere is also held under the line
as fitted under the climb-limit lines as fitted, so that it only comes lower.

Run: /usr/bin/python3 tools/generate_charts.py contaminant (writes
src/charts/wet/generated/contaminant_tables.h and its check report
src/charts/wet/generated/contaminant_report.txt; rerunning gives identical files)
"""

from __future__ import annotations

import math
from dataclasses import dataclass

import numpy as np

from .core.check import Problems
from .core.cpp import (LIMIT_WEIGHT_HEADER, REPO, cpp_limit_weight_tables, cpp_line_tables,
                       generated_header, inline_tables)
from .core.knots import PA_KNOTS
from .core.lookup import Line, eval_line, eval_piece, limit_weight
from .core.printed import read_chart
from . import climb20
from . import twostage as ts

GENERATOR = "tools/chartgen/contaminant.py"
OUT_HEADER = REPO / "src/charts/wet/generated/contaminant_tables.h"
OUT_REPORT = REPO / "src/charts/wet/generated/contaminant_report.txt"

L, Q = 1, 2
PRINTED = read_chart("contaminant")
CAP = PRINTED.value("Cap")
T_LO, T_HI = -45.0, 55.0  # where the lines are read (the screen's temperatures and beyond)

# ---- Printed structure and lines (tools/chartgen/printed/contaminant.txt) -----------------
KEYS = [("DrySnow", "Off"), ("DrySnow", "On"), ("Slush", "Off"), ("Slush", "On")]


def _given(key) -> dict:
    """Line k -> its pieces, for the lines printed in full."""
    return {k: list(line.pieces)
            for k, line in enumerate(PRINTED.array(f"{key[0]}{key[1]}Given"), start=1)
            if line is not None}


def _structure(key) -> list:
    """(breaks, kinds) of each of the eight lines: the printed structure, or that of the line
    printed in full."""
    out = []
    for k, line in enumerate(PRINTED.array(f"{key[0]}{key[1]}Given"), start=1):
        if line is not None:
            out.append((list(line.breaks), [p.degree for p in line.pieces]))
        else:
            breaks, kinds = PRINTED.layout(f"{key[0]}{key[1]}{k}")
            out.append((list(breaks), list(kinds)))
    return out


# chart -> set -> list of 8 entries: (breaks, kinds).
STRUCTURE = {key: _structure(key) for key in KEYS}
# chart -> set -> line -> pieces of the lines given in full (weight in lb, T in deg C).
GIVEN = {key: _given(key) for key in KEYS}

# ---- Surrogate of the lines to be fitted --------------------------------------------------


@dataclass(frozen=True)
class Shape:
    level: float       # P: weight at T1 (lb)
    cold_slope: float  # p: slope below T1 (lb per deg C)
    hot_slope: float   # q: slope beyond T2 (lb per deg C)
    t2_break: int      # index of the break where the hot straight pieces start


# The dry-snow lines keep the near-level cold branch of the given 8000-ft line (anti-ice on a
# little steeper) and fall faster beyond the knee the higher the line. The slush lines fall
# steeply on the cold side (above the cap) and, below the cap, a little steeper (anti-ice
# off) or flatter (anti-ice on, as the given 4000-ft line) towards the hot end.
SHAPES = {
    ("DrySnow", "Off"): {
        6: Shape(44700, -46.2, -430, 5),
        7: Shape(44500, -46.2, -450, 7),
        8: Shape(44200, -46.2, -470, 6),
    },
    ("DrySnow", "On"): {
        4: Shape(44800, -60, -480, 3),
        5: Shape(44700, -60, -500, 5),
        6: Shape(44600, -60, -520, 6),
        7: Shape(44400, -60, -540, 6),
        8: Shape(44100, -60, -560, 9),
    },
    ("Slush", "Off"): {
        2: Shape(44000, -1000, -1100, 4),
        3: Shape(44000, -900, -1000, 3),
        4: Shape(44000, -800, -850, 5),
        5: Shape(44000, -700, -750, 5),
        6: Shape(44000, -400, -600, 7),
        7: Shape(44000, -250, -450, 9),
        8: Shape(43500, -300, -450, 5),
    },
    ("Slush", "On"): {
        4: Shape(44000, -700, -340, 3),
        5: Shape(44000, -500, -360, 4),
        6: Shape(44000, -400, -380, 5),
        7: Shape(43900, -350, -400, 8),
        8: Shape(43200, -380, -420, 6),
    },
}


def surrogate(breaks: list, shape: Shape, t: float) -> float:
    t1, t2 = breaks[0], breaks[shape.t2_break - 1] if shape.t2_break > 0 else breaks[0]
    p, q, level = shape.cold_slope, shape.hot_slope, shape.level
    if t <= t1:
        return level + p * (t - t1)
    span = t2 - t1
    u = min(t, t2) - t1
    w = level + p * u + (q - p) * u * u / (2 * span)
    if t > t2:
        w += q * (t - t2)
    return w


def climb_lines(key, climb_on: list) -> list:
    """The flaps-20 climb-limit lines (uncapped) of the chart's anti-ice setting: the takeoff
    puts the deep-contaminant weight in place of the climb-limited weight, so no supplied line
    may lie above the climb-limit line of its altitude (a contaminated runway is flown with
    flaps 20)."""
    return climb20.OFF if key[1] == "Off" else climb_on


def read_range(k: int) -> tuple:
    """Temperatures at which the lookup reads line k inside the takeoff screen's domain."""
    return ts.pa_line_read_range(k)


def ceiling(climb: Line, below: Line | None, k: int, sur, before: Line | None = None):
    """The highest a supplied line k may run at T: under the climb-limit line of its altitude
    wherever the takeoff reads it (and, since the line never rises with temperature, under the
    lowest the climb line reaches from the cold end of that range up to T), there also under
    its own surrogate (so that holding it under the climb limit raises it nowhere), under
    the line below it wherever that one is under the cap, and under `before` (if given)
    everywhere."""
    lo = read_range(k)[0]
    grid = np.arange(lo, T_HI + 1e-9, 0.01)
    run = np.minimum.accumulate([min(eval_line(climb, float(t)), sur(float(t))) for t in grid])

    def f(t: float) -> float:
        c = float(np.interp(t, grid, run)) if t >= lo else math.inf
        if below is not None and eval_line(below, t) < CAP:
            c = min(c, eval_line(below, t))
        if before is not None:
            c = min(c, eval_line(before, t))
        return c
    return f


CLIMB_MARGIN = 0.5   # lb a supplied line is held under its ceiling
CLIMB_ITER = 200
CLIMB_STEP = 4.0
CLIMB_SLACK = 0.05   # lb the check of a fit keeps from its ceiling
# The most a supplied line may depart from its target where it is read under the cap (lb).
# Where its ceiling turns a corner the line's pieces cannot follow, the refits sink the target
# there while the line stays near the ceiling, so a sound fit departs by up to 6976 lb (the
# slush anti-ice-on 6000-ft line); about half as much again says the fit has lost its target.
DEPARTURE_MAX = 10000.0


def fit_under(breaks, kinds, sur, ceil, lo: float):
    """A supplied line fitted to its surrogate held under its ceiling (pieces meeting in value,
    and in slope where two curved pieces meet; never rising with temperature): the target is the
    lower of the two (below the read range, where only the line below bounds it, the target
    continues at the slope it has at the cold end of the range), and wherever the fitted
    pieces still run above the ceiling the target there is lowered by a multiple of the excess
    and the line fitted again."""
    grid = np.union1d(np.arange(T_LO, T_HI + 1e-9, 0.05), [lo])
    held = lambda t: min(sur(t), ceil(t) - CLIMB_MARGIN)
    cold = min(0.0, (held(lo + 2.0) - held(lo)) / 2.0)
    target = np.array([held(float(x)) if x >= lo else
                       min(held(lo) + cold * (float(x) - lo), ceil(float(x)) - CLIMB_MARGIN)
                       for x in grid])
    dense = np.union1d(np.arange(T_LO, lo, 0.01), lo + 0.005 * np.arange(
        int((T_HI - lo) / 0.005) + 1))
    cd = np.array([ceil(float(t)) for t in dense]) - CLIMB_SLACK
    for it in range(CLIMB_ITER):
        wanted = ts.LineLayout("line", breaks, kinds, lambda t, y=target: float(np.interp(t, grid, y)),
                           (T_LO, T_HI), (T_LO, T_HI), direction=-1, samples=401)
        res = ts.fit(wanted)
        vals = np.array([eval_line(res.line, float(t)) for t in dense])
        over = vals - cd
        if over.max() <= 0 and res.direction_violations == 0:
            return res, target, grid, it
        pos = np.maximum(over, 0.0)
        at = np.array([pos[(dense >= x - 1.0) & (dense <= x + 1.0)].max(initial=0.0)
                       for x in grid])
        target = target - CLIMB_STEP * at - (at > 0) * CLIMB_MARGIN
    raise SystemExit(f"line under its climb-limit ceiling did not converge ({breaks})")


def fit_chart(key, climb_on: list, before: list | None = None) -> tuple[list, list, dict]:
    """The chart's lines, each supplied one fitted under its ceiling, the report's notes on
    them and {line: worst departure from its target} of the supplied ones. before: the lines as
    fitted under the climb-limit lines as fitted (climb20.LOWERED lowers some in the table):
    a line that would run above its `before` line anywhere is fitted again under it as well,
    so that the lowered limit lowers the line and raises it nowhere."""
    lines, notes, departures = [], [], {}
    climb = climb_lines(key, climb_on)
    for k in range(1, 9):
        breaks, kinds = STRUCTURE[key][k - 1]
        if k in GIVEN[key]:
            lines.append(Line(tuple(float(b) for b in breaks), tuple(GIVEN[key][k])))
            notes.append(f"{key[0]} anti-ice {key[1]}, line {k}: given in full")
            continue
        shape = SHAPES[key][k]
        sur = lambda t, b=breaks, sh=shape: surrogate(b, sh, t)
        ceil = ceiling(climb[k - 1], lines[-1], k, sur)
        rl, rh = read_range(k)
        res, target, grid, iters = fit_under(breaks, kinds, sur, ceil, rl)
        held = ""
        if before is not None and max(
                eval_line(res.line, float(t)) - eval_line(before[k - 1], float(t))
                for t in np.arange(T_LO, T_HI + 1e-9, 0.01)) > 0:
            ceil = ceiling(climb[k - 1], lines[-1], k, sur, before[k - 1])
            res, target, grid, iters = fit_under(breaks, kinds, sur, ceil, rl)
            held = " and under its fit against the climb-limit lines as fitted"
        lines.append(res.line)
        # Figures where the line is read and under the cap (above it the line only has to
        # stay under the climb-limit line and keep falling).
        inside = [(float(x), y) for x, y in zip(grid, target) if rl <= x <= rh and y < CAP]
        lowered = max(min(sur(x), CAP) - eval_line(res.line, x) for x, _ in inside)
        fit_err = max(abs(eval_line(res.line, x) - y) for x, y in inside)
        departures[k] = fit_err
        notes.append(f"{key[0]} anti-ice {key[1]}, line {k}: worst departure from the surrogate "
                     f"held under the climb limit{held} {fit_err:.1f} lb where read "
                     f"({rl:.2f}..{rh:.2f} deg C) under the cap, most lowered from the surrogate "
                     f"there {lowered:.1f} lb ({iters} refits), worst join gap "
                     f"{res.max_join_gap:.1e} lb, active slope constraints "
                     f"{res.slope_constraints}")
    return lines, notes, departures


def limit(lines: list, pressure_altitude: float, t: float) -> float:
    """Mirror of the deep-contaminant limit on one anti-ice setting's lines (held at CAP)."""
    return limit_weight(lines, PA_KNOTS, pressure_altitude, t, CAP)


def check_chart(key, lines: list, problems: Problems) -> list:
    report = []
    name = f"{key[0]} anti-ice {key[1]}"
    temps = np.linspace(T_LO, T_HI, 1001)
    for k, line in enumerate(lines, start=1):
        gaps = [abs(eval_piece(line.pieces[j], b) - eval_piece(line.pieces[j + 1], b))
                for j, b in enumerate(line.breaks)]
        vals = [eval_line(line, float(t)) for t in temps]
        rises = max(b - a for a, b in zip(vals, vals[1:]))
        gap = max(gaps) if gaps else 0.0
        report.append(f"{key[0]} anti-ice {key[1]}, line {k}: worst join {gap:.2e} lb, "
                      f"largest rise between neighbouring temperatures {rises:.2e} lb")
        problems.expect(gap <= 30 and rises <= 1e-6, f"{name}, line {k}: a join or a rise")
    # Below the cap, a higher line never gives a heavier weight.
    worst = -np.inf
    for t in temps:
        capped = [min(eval_line(line, float(t)), CAP) for line in lines]
        worst = max(worst, max(b - a for a, b in zip(capped, capped[1:])))
    report.append(f"{key[0]} anti-ice {key[1]}: largest rise of the capped weight from one "
                  f"altitude line to the next {worst:.2e} lb")
    problems.expect(worst <= 1e-6, f"{name}: a higher line gives a heavier weight")
    # Through the lookup: the limit never rises with altitude or temperature.
    pas = np.arange(0, 14001, 250)
    rise_pa = rise_t = -np.inf
    for t in temps[::10]:
        ws = [limit(lines, float(pa), float(t)) for pa in pas]
        rise_pa = max(rise_pa, max(b - a for a, b in zip(ws, ws[1:])))
    for pa in pas:
        ws = [limit(lines, float(pa), float(t)) for t in temps]
        rise_t = max(rise_t, max(b - a for a, b in zip(ws, ws[1:])))
    report.append(f"{key[0]} anti-ice {key[1]}: through the lookup, largest rise with altitude "
                  f"{rise_pa:.2e} lb, with temperature {rise_t:.2e} lb")
    problems.expect(rise_pa <= 1e-6 and rise_t <= 1e-6,
                    f"{name}: the limit rises with altitude or temperature")
    return report


MTOW = climb20.MTOW
TOL = 0.01   # lb


def climb_relation(key, lines: list, climb_on: list, problems: Problems, pa_step: float = 100.0,
                   t_step: float = 0.5) -> list:
    """The deep-contaminant limit against the climb-limited weight of the same altitude,
    temperature and anti-ice setting, both as the takeoff uses them (each through its lookup,
    the contaminant capped at 44800 lb, both at MTOW), over the takeoff screen's domain. Where
    a printed contaminant line lies above the climb limit of its altitude, the excess it forces
    is what the lookup gives with every supplied line at the climb-limit line of its altitude
    (the highest a supplied line may run); elsewhere the limit must not exceed the climb
    limit."""
    off = key[1] == "Off"
    climb = climb_lines(key, climb_on)
    given = GIVEN[key]
    star = [line if k in given else climb[k - 1] for k, line in enumerate(lines, start=1)]
    name = f"{key[0]} anti-ice {key[1]}"
    out = []
    # Each supplied line against the climb-limit line of its altitude where it is read.
    for k, line in enumerate(lines, start=1):
        if k in given:
            continue
        lo, hi = read_range(k)
        temps = np.arange(lo, hi + 1e-9, 0.01)
        d = [eval_line(line, float(t)) - eval_line(climb[k - 1], float(t)) for t in temps]
        i = int(np.argmax(d))
        out.append(f"{name}, line {k} ({PA_KNOTS[k - 1]} ft) less the climb-limit line over "
                   f"{lo:.2f}..{hi:.2f} deg C: at most {d[i]:+.2f} lb at {temps[i]:+.2f} deg C")
        problems.expect(d[i] <= 0, f"{name}, line {k}: above the climb-limit line")
    n = n_forced = n_over = 0
    worst = worst_free = worst_over = (-math.inf, None)
    for pa in np.arange(0.0, 14000.0 + 1e-9, pa_step):
        lo, hi = ts.temp_limits(float(pa))
        for t in np.arange(math.ceil(lo / t_step) * t_step, hi + 1e-9, t_step):
            pa_, t_ = float(pa), float(t)
            climb_w = climb20.climb_limit(off, pa_, t_, climb_on)
            d = min(limit(lines, pa_, t_), MTOW) - climb_w
            forced = min(limit(star, pa_, t_), MTOW) - climb_w
            n += 1
            where = (d, pa_, t_)
            worst = max(worst, where, key=lambda r: r[0])
            if forced > TOL:
                n_forced += 1
            else:
                worst_free = max(worst_free, where, key=lambda r: r[0])
            if d > max(forced, 0.0) + TOL:
                n_over += 1
                worst_over = max(worst_over, (d - max(forced, 0.0), pa_, t_),
                                 key=lambda r: r[0])
    fmt = lambda r: f"{r[0]:+.2f} lb at {r[1]:.0f} ft, {r[2]:+.1f} deg C" if r[1] is not None \
        else "none"
    out.append(f"{name}: the limit (at most MTOW) less the climb-limited weight, pressure "
               f"altitude by {pa_step:.0f} ft, OAT by {t_step} deg C over the screen's domain, "
               f"{n} points: highest {fmt(worst)}")
    out.append(f"    where no printed line forces an excess: highest {fmt(worst_free)}; points "
               f"where a printed line above the climb limit of its altitude forces one: "
               f"{n_forced}; above what the printed lines force: {n_over} "
               f"(worst {fmt(worst_over)})")
    problems.expect(n_over == 0, f"{name}: the limit above what the printed lines force")
    return out


def _worked(key, name: str, tol) -> tuple:
    pa, t, expected = PRINTED.numbers[name]
    return key, int(pa), int(t), float(expected), tol, PRINTED.places[name]


WORKED = [  # (chart key, pressure altitude, OAT, expected, tolerance, where it is printed)
    _worked(("DrySnow", "Off"), "WorkedDrySnowOffAt15", 0.0001),
    _worked(("DrySnow", "Off"), "WorkedDrySnowOffAt0", 0),
    _worked(("Slush", "Off"), "WorkedSlushOffAt46", 0.01),
    _worked(("Slush", "Off"), "WorkedSlushOffAt40", 0),
]


def generate() -> dict:
    """{path relative to the repository: text} of the generated table and its check report."""
    body = [generated_header(GENERATOR, "Altitude lines of the deep-contaminant takeoff "
                                        "limit-weight charts: limit weight (lb) as a"),
            "// function of the temperature T (deg C), strict tests T < break, ascending; "
            "line k is the\n// pressure altitude 2000 (k - 1) ft.\n",
            "#pragma once\n\n#include <array>\n#include <span>\n\n"
            f"#include \"{LIMIT_WEIGHT_HEADER}\"\n"
            "#include \"charts/lookup/fitted_line.h\"\n\n"
            "namespace tarvex::deep_contaminant {\n\n"]
    all_notes, all_report, problems = [], [], Problems()
    charts = {}
    fitted = climb20.fit_lines()
    climb_on = climb20.on_lines(climb20.table_lines(fitted))
    relation = ["", "Against the flaps-20 climb-limited weight (ClimbLimitWeightFlaps20: the "
                "printed lines and tools/chartgen/climb20.py):"]
    for key in STRUCTURE:
        before = (fit_chart(key, climb20.on_lines(fitted))[0]
                  if key[1] == "On" and climb20.LOWERED else None)
        lines, notes, departures = fit_chart(key, climb_on, before)
        for k, d in departures.items():
            problems.expect(d <= DEPARTURE_MAX, f"{key[0]} anti-ice {key[1]}, line {k}: departs "
                            f"{d:.1f} lb from its target, more than {DEPARTURE_MAX:g} lb")
        all_report += check_chart(key, lines, problems)
        relation += climb_relation(key, lines, climb_on, problems)
        charts[key] = lines
        all_notes += notes
        name = f"k{key[0]}AntiIce{key[1]}"
        for k, line in enumerate(lines, start=1):
            body.append(cpp_line_tables(f"{name}Line{k}", line) + "\n")
        names = ", ".join(f"{name}Line{k}" for k in range(1, 9))
        body.append(f"inline constexpr std::array<PiecewiseLine, 8> {name}{{{names}}};\n\n")
    for chart in dict.fromkeys(key[0] for key in STRUCTURE):
        body.append(cpp_limit_weight_tables(f"k{chart}AntiIceOff", f"k{chart}AntiIceOn",
                                            f"k{chart}Tables", specifier="constexpr") + "\n")
    body.append("}  // namespace tarvex::deep_contaminant\n")
    for key, pa, t, expected, tol, where in WORKED:
        got = limit(charts[key], pa, t)
        all_report.append(f"worked value, {key[0]} anti-ice {key[1]}, {pa} ft, {t} deg C: "
                          f"{got:.5f} lb, printed {expected}")
        problems.expect(abs(got - expected) <= tol,
                        f"{where}: worked value, {key[0]} anti-ice {key[1]}, {pa} ft, {t} deg C")
    all_report += relation
    all_report.append("")
    all_report.append("The chart reads neither wind nor runway slope: no relation here depends on "
                      "them.")
    all_report += problems.lines()
    return {
        str(OUT_HEADER.relative_to(REPO)): inline_tables("".join(body)),
        str(OUT_REPORT.relative_to(REPO)): f"Check report of {GENERATOR} for "
        "contaminant_tables.h\n\n" + "\n".join(all_notes + [""] + all_report) + "\n",
    }
