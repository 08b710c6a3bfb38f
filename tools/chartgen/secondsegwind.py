"""Generates the wind-correction lines of the second-segment climb gradient (both flap settings).

Model. A headwind steepens the climb gradient measured over the ground and a tailwind flattens
it: the gradient over the ground is the still-air gradient times airspeed / groundspeed, so the
correction is close to proportional to the gradient itself. The chart has fifteen lines, one
for each still-air gradient g(k) from 0.9785 % to 14.9589 % (the knots of LookupWindCorrByGrad):
the corrected gradient as a function of the wind term X = P(V2) x wind (kt; a tailwind counts
twice), each line with its own fixed breaks and piece kinds. The final-segment wind correction
is the same kind of chart with the same knots, breaks and kinds, so this module takes its
model (tools/chartgen/windcorr.py): each line is g(k) times a shape n(X) interpolated in the
gradient between the shapes L(X) / g of the lines known in full, held at the end anchors
beyond them. The anchors are line 4 of this chart (given in full here) and lines 5 and 14 of
the final-segment chart (given in full there).

Every line but line 4 is fitted to that surrogate with the line's own structure, exact
continuity at every break, its still-air gradient exactly at X = 0, and rising with X over
the whole range the takeoff screen can reach (winds from a 10-kt tailwind to a 50-kt
headwind, V2 from about 105 to 145 kt, with margin). Line 4 is used exactly as given.

Checks: joins within 0.0007 %, each line within 0.0004 % of its gradient at X = 0, every line
rising with no extremum, neighbouring lines apart everywhere, the worked values of line 4
(V2 = 120 kt; 10-kt headwind, 5 and 10-kt tailwinds). The probe table replays the whole
correction (wind and bank) through the C++ procedure to the bit.

Run: /usr/bin/python3 tools/generate_charts.py secondsegwind (writes
src/charts/common/generated/secondsegwind_tables.h, secondsegwind_probes.h and
secondsegwind_report.txt; rerunning gives identical files).
"""

from __future__ import annotations

import numpy as np

from .core.check import Problems, extrema_inside
from .core.cpp import (cpp_line_tables, cpp_printed_constants, cpp_probe_table, generated_header,
                       inline_tables)
from .core.fit import Band, fit_line
from .core.lookup import eval_line, eval_piece, interpolate_knots
from .core.printed import read_chart
from . import windcorr

GEN = "tools/chartgen/secondsegwind.py"
OUT = "src/charts/common/generated/"

# ---- Printed: tools/chartgen/printed/secondsegwind.txt --------------------------------------
# The reference gradients, the wind factor, each line's breaks and piece kinds, line 4 in full
# and the bank decrements. The knots, breaks and kinds are the final-segment chart's word for
# word (the model rests on that, so it is checked here); the lookup's band widths are that
# chart's.
PRINTED = read_chart("secondsegwind")
KNOTS = PRINTED.knot_values("ReferenceGradients")
assert KNOTS == windcorr.KNOTS
WIDTHS = windcorr.WIDTHS


STRUCTURE = windcorr.line_structures(PRINTED)  # (breaks of X, kinds)
assert STRUCTURE == windcorr.STRUCTURE

# Line 4 (still-air gradient 3.9403 %), given in full.
LINE4 = PRINTED.line("Line4")

# P(V2), the wind factor.
WIND_FACTOR = PRINTED.line("WindFactor").pieces[0]

# Bank decrements (%): {bank angle: (flaps 10, flaps 20)}.
BANK = {int(a): (f10, f20) for a, f10, f20 in zip(PRINTED.number_values("BankAngles"),
                                                  PRINTED.number_values("BankDecrementFlaps10"),
                                                  PRINTED.number_values("BankDecrementFlaps20"))}

# Worked values: V2 = 120 kt (P = 1.041910), gradient 3.9403 %.
WORKED_V2 = PRINTED.value("WorkedV2")
WORKED_P = PRINTED.value("WorkedWindFactor")
# (HeadwindKt, X, corrected gradient), the gradient to correct being line 4's
WORKED = [tuple(PRINTED.number_values(n)) for n in PRINTED.numbers if n.startswith("Worked")]
WORKED_PLACES = [PRINTED.places[n] for n in PRINTED.numbers if n.startswith("Worked")]

# Limits this chart states.
JOIN_LIMIT = PRINTED.value("JoinLimit")           # %, neighbouring pieces at their break
ZERO_WIND_LIMIT = PRINTED.value("ZeroWindLimit")  # %, each line at X = 0 against its gradient

# Where the lines are read: a 10-kt tailwind (counted twice) to a 50-kt headwind, P from about
# 0.85 to 1.25, with margin; the fit covers the final-segment chart's range.
X_LO, X_HI = -65.0, 70.0


def wind_factor(v2: float) -> float:
    return eval_piece(WIND_FACTOR, v2)


def wind_term(v2: float, headwind: float) -> float:
    """X as CorrectSecondSegGrad forms it: P times the factored wind."""
    factored = headwind if headwind > 0 else 2 * headwind
    return wind_factor(v2) * factored


def fit_all() -> tuple[list, list]:
    lines, notes = [], []
    xs = np.linspace(X_LO, X_HI, 271)
    for k in range(1, 16):
        breaks, kinds = STRUCTURE[k - 1]
        if k == 4:
            lines.append(LINE4)
            notes.append(f"line {k:2d}: given in full")
            continue
        ys = [windcorr.surrogate(k, float(x)) for x in xs]
        res = fit_line(breaks, [Band(d) for d in kinds], xs, ys, pins=[(0.0, KNOTS[k - 1])],
                       direction=+1, direction_range=(X_LO, X_HI))
        lines.append(res.line)
        notes.append(f"line {k:2d}: worst departure from the surrogate {res.max_error:.5f} %, "
                     f"rms {res.rms_error:.5f} %, slope constraints {res.slope_constraints}")
    return lines, notes


def correct(lines: list, v2: float, headwind: float, gradient: float, bank: int,
            flaps: int) -> float:
    """Mirror of CorrectSecondSegGrad, operation for operation."""
    x = wind_term(v2, headwind)
    result = gradient
    if x != 0:
        values = [eval_line(line, x) for line in lines]
        result = interpolate_knots(KNOTS, values, result, WIDTHS)
    if bank in BANK:
        result = result - BANK[bank][0 if flaps == 1 else 1]
    return result


def checks(lines: list) -> list:
    """The check lines of the report, ending in the problems found."""
    report, problems = [], Problems()
    grid = np.linspace(X_LO, X_HI, 2701)
    report.append(f"{'line':>6} {'g (%)':>8} {'worst join':>11} {'off at X=0':>11} "
                  f"{'rising':>7} {'extrema':>8}")
    for k, line in enumerate(lines, start=1):
        gaps = [abs(eval_piece(line.pieces[j], b) - eval_piece(line.pieces[j + 1], b))
                for j, b in enumerate(line.breaks)]
        zero = abs(eval_line(line, 0.0) - KNOTS[k - 1])
        vals = [eval_line(line, float(x)) for x in grid]
        rising = all(b > a for a, b in zip(vals, vals[1:]))
        ext = extrema_inside(line, X_LO, X_HI)
        report.append(f"{k:>6} {KNOTS[k - 1]:>8} {max(gaps):>11.2e} {zero:>11.1e} "
                      f"{str(rising):>7} {ext:>8}")
        problems.expect(max(gaps) <= JOIN_LIMIT and zero <= ZERO_WIND_LIMIT and rising
                        and ext == 0, f"line {k}: a join, its value at X = 0, its rise or its "
                        "extrema")
    closest = min(min(eval_line(b, float(x)) - eval_line(a, float(x))
                      for a, b in zip(lines, lines[1:])) for x in grid)
    report.append(f"smallest distance between neighbouring lines over X {X_LO} to {X_HI}: "
                  f"{closest:.4f} %")
    problems.expect(closest > 0, "neighbouring lines meet or cross")
    p = wind_factor(WORKED_V2)
    report.append(f"P({WORKED_V2:g} kt) = {p:.6f}, printed {WORKED_P}")
    problems.expect(abs(p - WORKED_P) <= 5e-7,
                    f"{PRINTED.places['WorkedWindFactor']}: P({WORKED_V2:g} kt)")
    for (headwind, x_printed, expected), where in zip(WORKED, WORKED_PLACES):
        x = wind_term(WORKED_V2, headwind)
        got = correct(lines, WORKED_V2, headwind, KNOTS[3], 0, 2)
        report.append(f"worked value, wind {headwind:+.0f} kt: X = {x:.4f} (printed {x_printed}), "
                      f"{got:.6f} %, printed {expected}")
        problems.expect(abs(x - x_printed) <= 5e-5 and abs(got - expected) <= 5e-5,
                        f"{where}: worked value, wind {headwind:+.0f} kt")
    return report + problems.lines()


def probe_rows(lines: list) -> list:
    """Inputs (V2, HeadwindKt, SecondSegGrad, TurnBankAngle, FlapsSel) and the mirror's result:
    the worked cases, the calm and knot cases, then random points over the reachable range."""
    rows = []
    g4, g5 = KNOTS[3], KNOTS[4]
    fixed = [(120.0, 10.0, g4, 0, 2), (120.0, -5.0, g4, 0, 2),
             (120.0, -10.0, g4, 0, 2), (125.0, 0.0, 5.0, 0, 1), (125.0, 0.0, 5.0, 15, 1),
             (125.0, 0.0, 5.0, 15, 2), (118.49, 20.0, g5, 10, 2), (135.87, 50.0, 16.0, 5, 1),
             (109.251, -10.0, 0.5, 5, 2), (141.4, 35.0, 2.4, 15, 1)]
    rng = np.random.default_rng(5107)
    points = list(fixed)
    for _ in range(390):
        v2 = round(float(rng.uniform(100.0, 150.0)), 4)
        wind = round(float(rng.uniform(-12.0, 52.0)), 3)
        grad = round(float(rng.uniform(-1.0, 17.0)), 4)
        bank = int(rng.choice([0, 5, 10, 15, 3]))
        flaps = int(rng.choice([1, 2]))
        points.append((v2, wind, grad, bank, flaps))
    for v2, wind, grad, bank, flaps in points:
        rows.append((v2, wind, grad, float(bank), float(flaps),
                     correct(lines, v2, wind, grad, bank, flaps)))
    return rows


def generate() -> dict:
    lines, notes = fit_all()
    report = checks(lines)
    tables = [generated_header(GEN, "Wind-correction lines of the second-segment climb "
                                    "gradient, both flap settings: the corrected",
                                run=windcorr.RUN),
              "// gradient (%) of each still-air gradient as a function of the wind term X "
              "(kt); strict tests\n// X < break, ascending.\n",
              "#pragma once\n\n#include <array>\n#include <span>\n\n"
              "#include \"charts/lookup/fitted_line.h\"\n\n"
              "namespace tarvex::second_seg_wind {\n\n"]
    tables.append("// Gradient lost in a turn (%) at each bank angle (deg) the chart prints, "
                  "flaps 10 and flaps 20;\n// as printed.\n"
                  + cpp_printed_constants(PRINTED, ("BankAngles", "BankDecrementFlaps10",
                                                    "BankDecrementFlaps20")) + "\n")
    for k, line in enumerate(lines, start=1):
        tables.append(f"// Line {k}: still-air gradient {KNOTS[k - 1]} %"
                      f"{' (given in full)' if k == 4 else ''}.\n")
        tables.append(inline_tables(cpp_line_tables(f"kLine{k}", line)) + "\n")
    names = ", ".join(f"kLine{k}" for k in range(1, 16))
    tables.append(f"inline constexpr std::array<PiecewiseLine, 15> kLines{{{names}}};\n\n"
                  "}  // namespace tarvex::second_seg_wind\n")
    probes = [generated_header(GEN, "Probe points of CorrectSecondSegGrad: V2, HeadwindKt, "
                                    "SecondSegGrad, TurnBankAngle,", run=windcorr.RUN),
              "// FlapsSel and the corrected SecondSegGrad computed by the generator's mirror.\n",
              "#pragma once\n\n#include <array>\n\n"
              "namespace tarvex::second_seg_wind {\n\n",
              inline_tables(cpp_probe_table("kProbes", probe_rows(lines))),
              "\n}  // namespace tarvex::second_seg_wind\n"]
    text = (f"Check report of {GEN} for secondsegwind_tables.h\n\n"
            "Fit of each line to the surrogate over X "
            f"{X_LO} to {X_HI} kt (the still-air gradient pinned at X = 0):\n" +
            "\n".join(notes) + "\n\nChecks over the same range (limits: joins "
            f"{JOIN_LIMIT} %, X = 0 within {ZERO_WIND_LIMIT} %):\n" + "\n".join(report) + "\n")
    return {OUT + "secondsegwind_tables.h": "".join(tables),
            OUT + "secondsegwind_probes.h": "".join(probes),
            OUT + "secondsegwind_report.txt": text}
