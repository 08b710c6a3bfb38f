"""Generates the wind-correction lines of the final-segment climb gradient.

The correction chart has fifteen lines, one for each zero-wind gradient from about 1 % to
about 15 %: the corrected gradient as a function of the wind term W (kt, the signed wind
times the speed factor P(Venr); a tailwind counts twice). Each line's breaks and piece kinds
are fixed; lines 5 and 14 are given in full; line 4 is taken in full from the same wind
correction of the second-segment gradient, whose lines have the same zero-wind gradients,
breaks and kinds. The worked example fixes line 6 at two points (30000 lb, a 20-kt headwind
and a 5-kt tailwind).

Surrogate: the correction is close to proportional to the gradient (a headwind scales the
gradient along the ground by the ratio of airspeed to groundspeed), so each line is its
zero-wind gradient times a shape n(W) interpolated, in the gradient, between the shapes of the
lines known in full (L(W) / g at lines 4, 5 and 14), held at the end anchors beyond them.
Each line is then fitted to its surrogate with the line's own structure, exact continuity at
every break, its zero-wind gradient exactly at W = 0, the worked-value pins of line 6, and
rising with W everywhere it is read.

Run: /usr/bin/python3 tools/generate_charts.py windcorr (writes
src/charts/common/generated/windcorr_tables.h and the check report
src/charts/common/generated/windcorr_report.txt; rerunning gives identical files)
"""

from __future__ import annotations


import numpy as np

from .core.check import Problems, extrema_inside
from .core.cpp import REPO, cpp_line_tables, generated_header, inline_tables
from .core.fit import Band, fit_line
from .core.lookup import Line, eval_line, eval_piece, interpolate_knots
from .core.printed import read_chart

GENERATOR = "tools/chartgen/windcorr.py"
OUT_HEADER = REPO / "src/charts/common/generated/windcorr_tables.h"
OUT_REPORT = REPO / "src/charts/common/generated/windcorr_report.txt"
# What a generated header tells its reader to run (as the other generated chart tables do).
RUN = "tools/generate_charts.py"

# ---- Printed: tools/chartgen/printed/windcorr.txt -------------------------------------------
# The zero-wind gradients (the lookup's knots) and band widths, the wind factor, each line's
# breaks and piece kinds, and lines 5 and 14 in full; line 4 in full is the second-segment wind
# correction's (tools/chartgen/printed/secondsegwind.txt), a chart of the same structure.
PRINTED = read_chart("windcorr")
KNOTS = PRINTED.knot_values("ZeroWindGradients")
WIDTHS = [0] + PRINTED.number_values("BandWidths")  # element 0 is never read
WIND_FACTOR = PRINTED.line("WindFactor").pieces[0]
JOIN_TOL = PRINTED.join_tolerance()            # %, neighbouring pieces at their break
ZERO_TOL = PRINTED.value("ZeroWindTolerance")    # %, each line at W = 0 against its gradient


def line_structures(chart) -> list:
    """(breaks, kinds) of the fifteen lines Line1 to Line15 of a wind-correction chart, whether
    printed in full or as a layout (breaks and kinds)."""
    out = []
    for k in range(1, 16):
        ln = chart.lines[f"Line{k}"]
        if ln.fitted:
            breaks, kinds = chart.layout(ln.name)
        else:
            breaks, kinds = ln.line.breaks, [p.degree for p in ln.line.pieces]
        out.append((list(breaks), list(kinds)))
    return out


STRUCTURE = line_structures(PRINTED)  # (breaks of W, kinds)

# Lines given in full (line number -> pieces, lowest band first).
GIVEN = {k: list(PRINTED.line(f"Line{k}").pieces) for k in (5, 14)}
GIVEN[4] = list(read_chart("secondsegwind").line("Line4").pieces)

# The worked example: 30000 lb (Venr 153.0005 kt), gradient 5 %.
WORKED_WEIGHT = PRINTED.value("WorkedWeight")
WORKED_GRADIENT = PRINTED.value("WorkedGradient")
WORKED = [tuple(PRINTED.number_values(n)) for n in ("Worked1", "Worked2")]  # (HeadwindKt, result)
# lines 5 and 6 at the 20-kt headwind term
WORKED_LINE5_HEADWIND, WORKED_LINE6_HEADWIND = PRINTED.number_values("HeadwindLines5and6")

# Where the lines are read: winds up to 50 kt of headwind and 25 kt of tailwind (counted
# twice), speed factors 0.7 to 1.25.
W_LO, W_HI = -65.0, 70.0


# The Venr chart of both flap settings, as printed (tools/chartgen/printed/segments.txt).
VENR = read_chart("segments").line("Venr")


def venr(weight: float) -> float:
    """The Venr chart (mirrored for the worked example)."""
    return eval_line(VENR, weight)


def wind_factor(v: float) -> float:
    return eval_piece(WIND_FACTOR, v)


def wind_term(headwind: float, weight: float) -> float:
    signed = headwind if headwind > 0 else 2 * headwind
    return signed * wind_factor(venr(weight))


def given_line(k: int) -> Line:
    return Line(tuple(float(b) for b in STRUCTURE[k - 1][0]), tuple(GIVEN[k]))


ANCHORS = sorted(GIVEN)  # 4, 5, 14


def surrogate(k: int, w: float) -> float:
    """Zero-wind gradient times the shape interpolated between the anchor lines."""
    g = KNOTS[k - 1]
    shapes = {a: eval_line(given_line(a), w) / KNOTS[a - 1] for a in ANCHORS}
    ga = [KNOTS[a - 1] for a in ANCHORS]
    if g <= ga[0]:
        n = shapes[ANCHORS[0]]
    elif g >= ga[-1]:
        n = shapes[ANCHORS[-1]]
    else:
        for i in range(len(ANCHORS) - 1):
            if ga[i] <= g <= ga[i + 1]:
                t = (g - ga[i]) / (ga[i + 1] - ga[i])
                n = (1 - t) * shapes[ANCHORS[i]] + t * shapes[ANCHORS[i + 1]]
                break
    return g * n


def line6_pins() -> list:
    w_head = wind_term(20.0, WORKED_WEIGHT)
    w_tail = wind_term(-5.0, WORKED_WEIGHT)
    # The tailwind result fixes line 6 through the lookup between lines 5 and 6.
    f = (KNOTS[5] - WORKED_GRADIENT) / WIDTHS[5]
    l5 = eval_line(given_line(5), w_tail)
    l6_tail = (WORKED[1][1] - f * l5) / (1 - f)
    return [(w_head, WORKED_LINE6_HEADWIND), (w_tail, l6_tail)]


def fit_all() -> tuple[list, list]:
    lines, notes = [], []
    xs = np.linspace(W_LO, W_HI, 271)
    for k in range(1, 16):
        breaks, kinds = STRUCTURE[k - 1]
        if k in GIVEN:
            lines.append(given_line(k))
            notes.append(f"line {k:2d}: given in full")
            continue
        ys = [surrogate(k, float(x)) for x in xs]
        pins = [(0.0, KNOTS[k - 1])]
        if k == 6:
            pins += line6_pins()
        res = fit_line(breaks, [Band(d) for d in kinds], xs, ys, pins=pins, direction=+1,
                       direction_range=(W_LO, W_HI))
        lines.append(res.line)
        notes.append(f"line {k:2d}: worst departure from the surrogate {res.max_error:.5f} %, "
                     f"rms {res.rms_error:.5f} %, worst join gap {res.max_join_gap:.2e} %, "
                     f"slope constraints {res.slope_constraints}")
    return lines, notes


def lookup(lines: list, w: float, gradient: float) -> float:
    values = [eval_line(line, w) for line in lines]
    return interpolate_knots(KNOTS, values, gradient, WIDTHS)


def checks(lines: list) -> list:
    """The check lines of the report, ending in the problems found."""
    report = []
    problems = Problems()
    grid = np.linspace(W_LO, W_HI, 2701)
    for k, line in enumerate(lines, start=1):
        gaps = [abs(eval_piece(line.pieces[j], b) - eval_piece(line.pieces[j + 1], b))
                for j, b in enumerate(line.breaks)]
        zero = abs(eval_line(line, 0.0) - KNOTS[k - 1])
        vals = [eval_line(line, float(x)) for x in grid]
        rising = all(b >= a for a, b in zip(vals, vals[1:]))
        ext = extrema_inside(line, W_LO, W_HI)
        report.append(f"line {k:2d}: worst join {max(gaps):.2e} %, at W = 0 off by {zero:.1e} %, "
                      f"rising {rising}, extrema {ext}")
        problems.expect(max(gaps) <= JOIN_TOL and zero <= ZERO_TOL and rising and ext == 0,
                        f"line {k}: a join, its value at W = 0, its rise or its extrema")
    worst_gap = np.inf
    for x in grid:
        vals = [eval_line(line, float(x)) for line in lines]
        worst_gap = min(worst_gap, min(b - a for a, b in zip(vals, vals[1:])))
    report.append(f"smallest distance between neighbouring lines over W {W_LO} to {W_HI}: "
                  f"{worst_gap:.4f} %")
    problems.expect(worst_gap > 0, "neighbouring lines meet or cross")
    for headwind, expected in WORKED:
        w = wind_term(headwind, WORKED_WEIGHT)
        got = lookup(lines, w, WORKED_GRADIENT)
        report.append(f"worked value, {headwind:+.0f} kt (W = {w:.4f}): {got:.6f} %, "
                      f"printed {expected}")
        problems.expect(abs(got - expected) <= 0.00005, f"worked value, {headwind:+.0f} kt")
    w = wind_term(20.0, WORKED_WEIGHT)
    for k, expected in ((5, WORKED_LINE5_HEADWIND), (6, WORKED_LINE6_HEADWIND)):
        got = eval_line(lines[k - 1], w)
        report.append(f"line {k} at W = {w:.4f}: {got:.6f} %, printed {expected}")
        problems.expect(abs(got - expected) <= 0.00005, f"line {k} at W = {w:.4f}")
    return report + problems.lines()


def generate() -> dict:
    """{path relative to the repository: text} of the generated table and its check report."""
    lines, notes = fit_all()
    report = checks(lines)
    body = [generated_header(GENERATOR, "Wind-correction lines of the final-segment climb "
                                        "gradient: the corrected gradient (%) of each",
                              run=RUN),
            "// zero-wind gradient as a function of the wind term W (kt); strict tests "
            "W < break, ascending.\n",
            "#pragma once\n\n#include <array>\n#include <span>\n\n"
            "#include \"charts/lookup/fitted_line.h\"\n\n"
            "namespace tarvex::final_seg_wind {\n\n"]
    for k, line in enumerate(lines, start=1):
        body.append(f"// Line {k}: zero-wind gradient {KNOTS[k - 1]} %.\n")
        body.append(cpp_line_tables(f"kLine{k}", line) + "\n")
    names = ", ".join(f"kLine{k}" for k in range(1, 16))
    body.append(f"inline constexpr std::array<PiecewiseLine, 15> kLines{{{names}}};\n\n"
                "}  // namespace tarvex::final_seg_wind\n")
    return {
        str(OUT_HEADER.relative_to(REPO)): inline_tables("".join(body)),
        str(OUT_REPORT.relative_to(REPO)): f"Check report of {GENERATOR} for "
        "windcorr_tables.h\n\n" + "\n".join(notes + [""] + report) + "\n",
    }
