"""Flaps-20 wet-runway takeoff distance at one altitude line, and its corrections.

The family's modules, by role: wetdist20_model.py the printed data, the model (what it is
anchored to) and the corrections' model; wetdist20_fit.py the temperature lines and corrections
fitted to it, with the limits they are held to; wetdist20_checks.py the checks of its own; this
module the C++ tables, probe points and report it writes. Each imports only those before it.

The check report (wetdist20_report.txt) gives the fit errors, joins, turning points, the
neighbouring lines' margins, and the checks of wetdist_common_checks.py across the chart and
against the dry flaps-20 field length: signed set-switch steps at every temperature, the
corrected distance against the distance entering the corrections, the factors against the
printed ones, falls with weight, temperature and altitude on the fine grid for every slope and
wind, and where the wet distance falls while the dry one rises; and a table of distances over
the domain.
"""

from __future__ import annotations

from . import wetdist_common_checks as wchecks
from . import wetdist_common_fit as wfit
from . import wetdist_common_report as wreport
from .core.check import Problems, neighbour_margins, printed_worked, structure_lines
from .core.cpp import (DISTANCE_HEADER, cpp_corrections_section, cpp_distance_altitude_lines,
                       cpp_line_tables, cpp_probe_table, cpp_set_lines, generated_header,
                       inline_tables)
from .core.domain import isa, random_probe_rows, t_max, t_min
from .core.lookup import eval_line
from .fieldlength_common import extrema_count, largest_fall
from .wetdist20_checks import _dry_mirror, corrected_scan, validate
from .wetdist20_fit import (KNEE_HELD, SET_SWITCH_TOLERANCE, SWITCH_LO, WORKED_BETWEEN, Tables,
                            _printed_limits, build, chart_of, knee_slope, line_limits)
from .wetdist20_model import (ALTITUDES, CAL, CORR_HI, CORR_LO, GIVEN, LOOKUP_NAME, OAT_KNOTS,
                              PRINTED, PRINTED_CORRECTIONS, REGIME, RESIDUAL, SEA_LINES, SEA_T,
                              SETS, WORKED, downhill_turns, given_line, regime_weight)


GENERATOR = "tools/generate_charts.py wetdist20"
OUT = "src/charts/wet/generated/"


# --------------------------------------------------------------------------------------------
# Output.


def _set_name(a: int, s: str) -> str:
    return f"kAlt{a}" + ("Light" if s == "light" else "Heavy")


def tables_header(tables: Tables) -> str:
    out = [generated_header(GENERATOR, "Flaps-20 wet-runway takeoff distance: temperature lines "
                            "of both weight sets, regime weights and corrections."),
           "// Values printed in the flight manual are kept as printed; the rest are synthesized",
           "// from the model in the generator's docstring. Not for flight planning.",
           "#pragma once\n",
           "#include <array>",
           "#include <span>\n",
           f'#include "{DISTANCE_HEADER}"',
           '#include "charts/lookup/fitted_line.h"',
           '#include "charts/wet/wet.h"\n',
           "namespace tarvex::wetdist20 {\n"]
    for (a, s), fl in tables.chart.items():
        label = ("light-weight set (below the regime weight)" if s == "light"
                 else "heavy-weight set (at or above the regime weight)")
        out.append(f"// ---- {a} ft, {label}: distance (ft) over CalcWeight (lb)")
        out += cpp_set_lines(_set_name(a, s), fl, lambda x: {
            "": "", "full": " (as printed)", "part": " (printed pieces kept)"}[x.given])
    out.append("// ---- Regime weight (lb) between the light and heavy sets, over OAT (deg C), as printed")
    for a in ALTITUDES:
        out.append(cpp_line_tables(f"kRegime{a}", REGIME[a]))
    out.append("// ---- Corrections: anti-ice gives the new distance (ft), slope factors ft per %,")
    out.append("// wind factors ft per kt, all over the running distance (ft).")
    for a, terms in tables.corrections.items():
        for term, ft in terms.items():
            src = "as printed" if ft.given else "synthesized; printed pieces kept"
            out.append(f"// {a} ft {term} ({src})")
            out.append(cpp_line_tables(f"kAlt{a}{term}", ft.line))
    out += cpp_corrections_section([(f"kAlt{a}", "AntiIce" in terms)
                                    for a, terms in tables.corrections.items()], "constexpr")
    out += cpp_distance_altitude_lines(
        [(a, LOOKUP_NAME[a], f"{_set_name(a, 'light')}Lines", f"{_set_name(a, 'heavy')}Lines",
          f"kRegime{a}", f"kAlt{a}Corrections") for a in ALTITUDES], "constexpr")
    rows = []
    for (a, s), fl in tables.chart.items():
        for x in fl:
            rows.append((f"{_set_name(a, s)}Line{x.k}",
                         PRINTED.join_tolerance() if x.given else 1e-6))
    for a in ALTITUDES:
        rows.append((f"kRegime{a}", PRINTED.join_tolerance(f"Regime{a}")))
    for a, terms in tables.corrections.items():
        for term, ft in terms.items():
            tol = PRINTED_CORRECTIONS.join_tolerance(f"Member{a}{term}") if ft.given else 1e-6
            rows.append((f"kAlt{a}{term}", tol))
    out.append("// Every line with the largest gap allowed where its pieces meet: 1e-6 where we fit,")
    out.append("// the printed lines' own gaps where they are printed (as the flight manual states them).")
    out += wreport.cpp_join_checks(rows)
    out.append("}  // namespace tarvex::wetdist20\n")
    # Tables of one header included by several sources: inline variables.
    return inline_tables("\n".join(out))


def probe_rows(tables: Tables):
    rows = random_probe_rows(20261215)
    for a in ALTITUDES:  # knots, breaks and regime weights exactly
        for t in OAT_KNOTS[a]:
            for s in SETS:
                for fl in tables.chart[(a, s)]:
                    for b in fl.line.breaks[:2]:
                        rows.append([float(a), float(t), float(b), 0, 0.0, 0.0])
            rows.append([float(a), float(t), regime_weight(a, float(t)), 1, -1.0, -5.0])
            rows.append([float(a), float(t), regime_weight(a, float(t)), 1, 1.5, 12.0])
    for r in rows:
        r.append(chart_of(tables).distance(r[0], r[1], r[2], r[3], r[4], r[5]))
    return rows


def printed_checks(problems: Problems) -> list:
    """The worked values of the lines printed in full (the 0-ft line, the regime weights and
    the specimens: the printed file's `worked` rows), each read off its printed line; the
    report's section, noting in problems each value off its printed digits."""
    return printed_worked([PRINTED, PRINTED_CORRECTIONS], problems)


def report(tables: Tables) -> str:
    lines = [f"Generated by {GENERATOR} -- do not edit.",
             "Flaps-20 wet-runway takeoff distance: check report of the synthesized tables.",
             "", f"Calibration: density-ratio exponent x = {CAL.x:.6g}",
             "Anchor ratios printed / model by altitude line (OAT: ratio):"]
    for a in ALTITUDES:
        lines.append(f"  {a:5d} ft  " + "  ".join(f"{t:g}: {r:.4f}" for t, r in RESIDUAL[a]))
    lines.append("")
    problems = Problems()
    done = validate(tables, problems)
    lines += structure_lines(done, not problems.found)
    lines.append("")
    lines.append("Temperature lines: weight range read (lb), worst fit error to the model (ft),")
    lines.append("worst join gap (ft), turning points, deepest fall (heavy set; ft), zero-slope constraints.")
    worst_err = worst_gap = worst_fall = 0.0
    for (a, s), fl in tables.chart.items():
        for x in fl:
            turns = extrema_count(x.line, x.read_lo, x.read_hi)
            fall = largest_fall(x.line, x.read_lo, x.read_hi) if s == "heavy" else 0.0
            if not x.given:
                worst_err = max(worst_err, x.max_error)
                worst_gap = max(worst_gap, x.max_join_gap)
            worst_fall = max(worst_fall, fall)
            src = {"": "", "full": " (printed)", "part": " (printed pieces)"}[x.given]
            lines.append(f"  {a:5d} ft {s:5s} {x.t:5.0f} C  {x.read_lo:7.0f}-{x.read_hi:7.0f}"
                         f"  err {x.max_error:7.2f}  gap {x.max_join_gap:8.1e}  turns {turns}"
                         f"  fall {fall:8.1e}  slope rows {x.slope_constraints}{src}")
    lines.append(f"Worst fit error of a fitted line {worst_err:.2f} ft, worst join gap of a fitted "
                 f"line {worst_gap:.1e} ft, deepest fall of a heavy line {worst_fall:.1e} ft.")
    lines.append("The fitter stops adding zero-slope constraints at 40; the light lines reach that on")
    lines.append("wrong-way steps of rounding size (below 1e-11 ft over 1.3 lb) that its exact check counts.")
    lines.append("A light line turns at most once (falling to its low point, rising beyond it), as the")
    lines.append("printed sea-level lines do; the errors above 100 ft are heavy lines next to the printed")
    lines.append("straight 4000-ft 35 C, 6000-ft and 14000-ft 25 C lines, and the printed lines themselves;")
    lines.append("the 6000-ft 0 and 10 C heavy lines rise from their knee no faster than the knee slope the")
    lines.append("regime weight's bend there is measured with (below), and their straight first pieces")
    lines.append("cannot follow the model's steepening beyond it.")
    lines.append("")
    lines.append("Neighbouring temperature lines of one set, smallest gap where both are read (ft):")
    for (a, s), m in neighbour_margins(tables.chart).items():
        lines.append(f"  {a:5d} ft {s:5s} {m:8.2f}")
        problems.expect(m > 0.0, f"{a} ft {s}: neighbouring lines meet or cross where read", m)
    lines.append("")
    lines.append("Corrections: worst fit error to the model, worst join gap, turning points between")
    lines.append(f"{CORR_LO:g} and {CORR_HI:g} ft (the printed 4000-ft downhill factor turns at "
                 + " and ".join(f"{t:g}" for t in downhill_turns()[0]) + " ft):")
    for a, terms in tables.corrections.items():
        for term, ft in terms.items():
            src = "printed" if ft.given else f"err {ft.max_error:7.2f}"
            turns = extrema_count(ft.line, CORR_LO, CORR_HI)
            lines.append(f"  {a:5d} ft {term:9s} {src:12s} gap {ft.max_join_gap:8.1e}  turns {turns}")
    lines.append("")
    lines.append("Set switch repairs: lines pinned at the regime weight between knots or at their own")
    lines.append("knot, where a line read beyond its own regime weight made the step leave its range")
    lines.append("(the 14000-ft heavy lines start as steeply as the printed straight 25 C line, 0.944 ft")
    lines.append("per lb, so that the step between the knots stays within 29 ft; they depart from the")
    lines.append("sea-level shape by the errors shown above), with the number of pins:")
    pinned = [f"{a} ft {s} {x.t:g} C ({x.switch_pins})" for (a, s), fl in tables.chart.items()
              for x in fl if x.switch_pins]
    lines.append("  " + (", ".join(pinned) if pinned else "none"))
    rel, summary = wreport.relation_report(chart_of(tables), 20, _dry_mirror(), _printed_limits(),
                                           wreport.printed_light_fall(
                                               [SEA_LINES[(t, "light")] for t in SEA_T]),
                                           SWITCH_LO)
    wchecks.expect_corrections_hold(problems, summary, SWITCH_LO, SET_SWITCH_TOLERANCE)
    lines += rel
    lines.append("")
    limits, printed_falls, rise = line_limits()
    chart = chart_of(tables)
    rel, summary = wreport.limits_report(chart, printed_falls, rise, limits,
                                         exempt=[a for (a, t, s) in GIVEN if s == "light" and a and
                                                 given_line(a, t, s) is not None])
    lines += rel
    # The printed sea-level lines' own step where their regime weight rises, corrected: the
    # corrections add no more than the printed step again.
    v, r, _, _ = summary["printed_rise"]
    problems.expect(v - r <= r + 1e-9,
                    "the corrections add more than the printed step where the regime weight rises",
                    summary["printed_rise"])
    for a, band in KNEE_HELD.items():
        cold = given_line(a, -40.0, "heavy")
        printed = (f"{a}-ft -40 C", cold.pieces[0].c[1]) if cold is not None else ()
        rel, bend = wreport.bend_lines(chart, a, band, knee_slope(a)(0.5 * (band[0] + band[1])),
                                       printed)
        lines += rel
        # The heavy lines there rise from their knee at the knee slope: the step between the
        # knots is the knots' steps and what the bend forces, no more.
        problems.expect(bend["bend_part"] <= bend["forced"] + 0.05,
                        f"{a} ft: the step between the knots beyond what the bend forces", bend)
    problems.expect(summary["light"] <= 1.0 + 1e-9,
                    "a light set falls steeper than the printed light lines", summary["light"])
    problems.expect(all(v <= 1e-6 for a, v in summary["levels"]),
                    "the lines' pieces leave the set switch's range", summary["levels"])
    problems.expect(all(cs["lo"][0] >= -wfit.SWITCH_DOWN for a, cs in summary["switch"]),
                    f"a corrected set switch below {-wfit.SWITCH_DOWN:g} ft", summary["switch"])
    lines.append("")
    lines.append("Corrections acting the other way (PA by 1000 ft, OAT by 4 C, weight by 1100 lb; headwind")
    lines.append("10 kt, tailwind 5 kt, uphill 1 %, anti-ice shortening by more than 15 ft): " +
                 ", ".join(f"{k} {v}" for k, v in corrected_scan(tables).items()))
    lines.append("")
    lines.append("Wet distance (ft, no corrections) at ISA - 15, ISA, ISA + 20 and the temperature limit,")
    lines.append("for 22000, 32000 and 42200 lb:")
    for pa in (0, 2000, 4000, 6000, 8000, 10000, 12000, 14000):
        cells = []
        for t in (t_min(pa), isa(pa), isa(pa) + 20, t_max(pa)):
            vals = "/".join(f"{chart_of(tables).distance(pa, t, w):.0f}"
                            for w in (22000, 32000, 42200))
            cells.append(f"{t:5.1f} C {vals:>17s}")
        lines.append(f"  {pa:5d} ft  " + "  ".join(cells))
    lines.append("")
    lines.append("Against the flaps-20 dry field length (its printed values; the takeoff computation keeps")
    lines.append("the larger of the two distances on a wet runway):")
    dry_ref = [(0, 3456.85), (2000, 3664.97), (4000, 4128.03), (6000, 4496.81), (8000, 5153.41),
               (10000, 5934.17), (12000, 7055.88), (14000, 8730.75)]
    cells = [f"{a} ft {chart_of(tables).distance(a, 15.0, 32000.0) - d:+.0f}" for a, d in dry_ref]
    lines.append("  wet - dry at 15 C and 32000 lb (the dry chart's printed reference values): " +
                 ", ".join(cells))
    wet25 = eval_line(given_line(14000, 25.0, "heavy"), 42200.0)
    lines.append(f"  at 14000 ft and 42200 lb the printed wet 25 C heavy line gives {wet25:.0f} ft, below the")
    lines.append("  printed dry 15 C and 25 C lines (1.21093078927231 W - 30155.791 = "
                 f"{1.21093078927231 * 42200 - 30155.791:.0f} ft, 1.25153652011057 W - 28282.559 = "
                 f"{1.25153652011057 * 42200 - 28282.559:.0f} ft):")
    lines.append("  the printed wet heavy lines climb less steeply with weight than the dry ones, so at")
    lines.append("  heavy weights, high and hot, the dry field length is the longer; the wet lines follow")
    lines.append("  the printed ones there rather than the dry chart.")
    lines.append("")
    lines.append("Worked values: " + "; ".join(
        f"{a} ft {t:g} C {w:g} lb {chart_of(tables).altitude_line(a, t, w):.2f}"
        for a, t, w, v in WORKED))
    lines.append("Between two of them: " + "; ".join(
        f"{a} ft {t:g} C {w:g} lb {chart_of(tables).altitude_line(a, t, w):.9f}, printed {v:g}"
        for a, t, w, v, _ in WORKED_BETWEEN))
    lines += printed_checks(problems)
    lines += problems.lines()
    return "\n".join(lines) + "\n"


def generate():
    tables = build()
    probes = (generated_header(GENERATOR, "Probe points of the flaps-20 wet distance: PressAlt, OAT, "
                               "CalcWeight, AntiIce, RwySlope, HeadwindKt and the WetTOFL that the "
                               "generator's mirror of the chart computes.") +
              "#pragma once\n\n#include <array>\n\nnamespace tarvex::wetdist20 {\n\n" +
              "inline " + cpp_probe_table("kProbes", probe_rows(tables)) +
              "\n}  // namespace tarvex::wetdist20\n")
    return {OUT + "wetdist20_tables.h": tables_header(tables),
            OUT + "wetdist20_probes.h": probes,
            OUT + "wetdist20_report.txt": report(tables)}
