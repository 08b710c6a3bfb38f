"""Flaps-10 wet-runway takeoff distance, one altitude line, and its corrections.

The family's modules, by role: wetdist10_model.py the printed data and the model (what it is
anchored to), the corrections' model too; wetdist10_fit.py the temperature lines and corrections
fitted to it, with the limits they are held to, held at or above the floor chart
(wetdist10_before.json, which it loads); wetdist10_checks.py the checks of its own; this module
the C++ tables, probe points and report it writes. Each imports only those before it.
"""

from __future__ import annotations

import numpy as np

from . import fieldlength10_fit as dry
from . import wetdist_common_checks as wchecks
from . import wetdist_common_fit as wfit
from . import wetdist_common_mirror as wmirror
from . import wetdist_common_report as wreport
from .core.check import Problems, neighbour_margins, structure_lines
from .core.cpp import (DISTANCE_HEADER, cpp_corrections_section, cpp_distance_altitude_lines,
                       cpp_line_tables, cpp_probe_table, cpp_set_lines, generated_header)
from .core.domain import isa, t_max, t_min
from .fieldlength_common import W_MAX, W_MIN, extrema_count
from .wetdist_common_mirror import line_t_range
from .wetdist10_checks import shorter_than_before, validate, wet_dry_growth, wet_over_dry
from .wetdist10_fit import (KNEE_HELD, LIMITS, PARTS, PRINTED_FALL, SET_SWITCH_TOLERANCE,
                            SHORT_4000_MAX, SWITCH_LO, Tables, _CACHE, _printed_limits, build,
                            chart_of, knee_slope)
from .wetdist10_model import (ALTITUDES, LIGHT0, OAT0, PRINTED, PRINTED_CORRECTIONS, REGIME, TABLE,
                              regime)


GENERATOR = "tools/generate_charts.py wetdist10"
OUT = "src/charts/wet/generated/"


# --------------------------------------------------------------------------------------------
# Output.

def _set_name(a: int, part: str) -> str:
    return f"kAlt{a}" + ("Light" if part == "light" else "Heavy")


def join_rows(tables: Tables):
    """Every line with the largest gap allowed where its pieces meet: 1e-6 where we fit, the
    printed lines' own gaps where they are printed, as the printed files' joins rows give them
    (within a fraction of a foot for the 0-ft lines, 0.2 lb for the regime weights, 1.2 ft for
    the anti-ice term and 0.005 for the factors of the 4000-ft member)."""
    rows = []
    for (a, part), fl in tables.chart.items():
        for x in fl:
            rows.append((f"{_set_name(a, part)}Line{x.k}",
                         PRINTED.join_tolerance() if x.given else 1e-6))
    for a in ALTITUDES:
        rows.append((f"kRegime{a}", PRINTED.join_tolerance(f"Regime{a}")))
    for member, terms in tables.corrections.items():
        for term, ft in terms.items():
            tol = (PRINTED_CORRECTIONS.join_tolerance(f"Member{member[3:]}{term}") if ft.given
                   else 1e-6)
            rows.append((f"k{member}{term}", tol))
    return rows


def tables_header(tables: Tables) -> str:
    out = [generated_header(GENERATOR, "Flaps-10 wet-runway takeoff distance: temperature "
                            "lines of both weight sets, regime weights and corrections."),
           "// Values printed in the flight manual are kept as printed; the rest are synthesized",
           "// from the model in the generator's docstring. Not for flight planning.",
           "#pragma once\n",
           "#include <array>",
           "#include <span>\n",
           f'#include "{DISTANCE_HEADER}"',
           '#include "charts/lookup/fitted_line.h"',
           '#include "charts/wet/wet.h"\n',
           "namespace tarvex::wetdist10 {\n"]
    for (a, part), fl in tables.chart.items():
        label = ("light-weight set (CalcWeight below the regime weight)" if part == "light"
                 else "heavy-weight set (CalcWeight at or above the regime weight)")
        src = "as printed" if a == 0 else "synthesized"
        out.append(f"// ---- {a} ft, {label}, {src}: distance (ft) over CalcWeight (lb)")
        out += cpp_set_lines(_set_name(a, part), fl)
    out.append("// ---- Regime weight e (lb) over OAT (deg C), as printed")
    for a in ALTITUDES:
        out.append(cpp_line_tables(f"kRegime{a}", REGIME[a]))
    out.append("// ---- Corrections over the running distance d (ft): anti-ice gives the new distance,")
    out.append("// slope factors are ft per %, wind factors ft per kt.")
    for member, terms in tables.corrections.items():
        for term, ft in terms.items():
            src = "as printed" if ft.given else "synthesized around the printed pieces"
            out.append(f"// {member} {term} ({src})")
            out.append(cpp_line_tables(f"k{member}{term}", ft.line))
    out += cpp_corrections_section([(f"k{m}", "AntiIce" in terms)
                                    for m, terms in tables.corrections.items()], "constexpr")
    out += cpp_distance_altitude_lines(
        [(a, TABLE[a][1], f"{_set_name(a, 'light')}Lines", f"{_set_name(a, 'heavy')}Lines",
          f"kRegime{a}", f"k{TABLE[a][2]}Corrections") for a in ALTITUDES], "constexpr")
    rows = join_rows(tables)
    out.append("// Every line with the largest gap allowed where its pieces meet: 1e-6 where we fit,")
    out.append("// the printed lines' own gaps where they are printed.")
    out += wreport.cpp_join_checks(rows)
    out.append("}  // namespace tarvex::wetdist10\n")
    return "\n".join(out)


def probe_rows(tables: Tables):
    """Altitude line, OAT, CalcWeight, AntiIce, RwySlope, HeadwindKt and the ChartResult the
    mirror computes."""
    rng = np.random.default_rng(20261214)
    rows = []
    for _ in range(600):
        a = float(ALTITUDES[int(rng.integers(0, len(ALTITUDES)))])
        tlo, thi = line_t_range(int(a))
        t = float(np.round(rng.uniform(tlo, thi), 2))
        w = float(np.round(rng.uniform(W_MIN, W_MAX), 1))
        ai = int(rng.integers(0, 2))
        slope = float(np.round(rng.choice([0.0, rng.uniform(-2.5, 2.5)]), 2))
        wind = float(np.round(rng.choice([0.0, rng.uniform(-10, 50)]), 1))
        rows.append([a, t, w, ai, slope, wind])
    for a in ALTITUDES:  # the temperature knots at breaks and at the regime weight exactly
        for t in TABLE[a][0]:
            for part in PARTS:
                for fl in tables.chart[(a, part)]:
                    for b in fl.line.breaks[:2]:
                        rows.append([float(a), float(t), float(b), 0, 0.0, 0.0])
            rows.append([float(a), float(t), regime(a, float(t)), 1, -1.0, -5.0])
        for b in REGIME[a].breaks:  # a temperature on a regime-weight band limit
            rows.append([float(a), float(b), 33000.0, 1, 1.5, 12.0])
    for r in rows:
        r.append(chart_of(tables).altitude_line(r[0], r[1], r[2], r[3], r[4], r[5]))
    return rows


def report(tables: Tables) -> str:
    lines = [f"Generated by {GENERATOR} -- do not edit.",
             "Flaps-10 wet-runway takeoff distance: check report of the synthesized tables.", ""]
    problems = Problems()
    done = validate(tables, problems)
    lines += structure_lines(done, not problems.found)
    lines.append("")
    lines.append("Temperature lines: weight range read (lb), worst fit error to the model (ft), worst")
    lines.append("join gap (ft), turning points where read (light lines fall to a least value and rise")
    lines.append("again, as the printed ones; two turns where the printed -40 deg C line has two), and")
    lines.append("zero-slope constraints added.")
    worst_err = worst_gap = 0.0
    for (a, part), fl in tables.chart.items():
        for x in fl:
            ext = extrema_count(x.line, x.read_lo, x.read_hi)
            if not x.given:
                worst_err, worst_gap = max(worst_err, x.max_error), max(worst_gap, x.max_join_gap)
            given = " (printed)" if x.given else ""
            lines.append(f"  {a:5d} ft {part:5s} {x.t:5.0f} C  {x.read_lo:7.0f}-{x.read_hi:7.0f}"
                         f"  err {x.max_error:6.2f}  gap {x.max_join_gap:8.1e}  turns {ext}"
                         f"  slope rows {x.slope_constraints}{given}")
    lines.append(f"Synthesized lines: worst fit error {worst_err:.2f} ft, worst join gap {worst_gap:.1e} ft.")
    lines.append("")
    lines.append("Neighbouring temperature lines of one set, smallest gap where both are read (ft):")
    for (a, part), mg in neighbour_margins(tables.chart).items():
        lines.append(f"  {a:5d} ft {part:5s} {mg:8.2f}")
        problems.expect(mg > 0.0, f"{a} ft {part}: neighbouring lines meet or cross where read",
                        mg)
    lines.append("")
    lines.append("Corrections: distances fitted over (ft), worst fit error to the model, worst join gap,")
    lines.append("turning points over that range (the printed 4000-ft factors: downhill 1, tailwind 2):")
    for member, terms in tables.corrections.items():
        for term, ft in terms.items():
            src = "printed" if ft.given else f"err {ft.max_error:7.2f}"
            lines.append(f"  {member:9s} {term:9s} {ft.lo:6.0f}-{ft.hi:6.0f}  {src:12s}"
                         f" gap {ft.max_join_gap:8.1e}  turns {extrema_count(ft.line, ft.lo, ft.hi)}")
    lines.append("")
    lines.append("Set switch repairs: lines pinned at the regime weight between knots, where a line")
    lines.append("read beyond its own regime weight made the step leave its range:")
    pinned = [f"{a} ft {p} {x.t:g} C ({x.switch_pins})" for (a, p), fl in tables.chart.items()
              for x in fl if x.switch_pins]
    lines.append("  " + (", ".join(pinned) if pinned else "none"))
    dry_tables = dry.build()
    rel, summary = wreport.relation_report(
        chart_of(tables), 10,
        lambda pa, t, w, ai, sl, wd: dry.dry_tofl(dry_tables, pa, t, w, ai, sl, wd),
        _printed_limits(), wreport.printed_light_fall([LIGHT0[t] for t in OAT0]),
        SWITCH_LO)
    wchecks.expect_corrections_hold(problems, summary, SWITCH_LO, SET_SWITCH_TOLERANCE)
    lines += rel
    lines.append("")
    printed_falls, rise = _CACHE["printed"]
    rel, summary = wreport.limits_report(chart_of(tables), printed_falls, rise, LIMITS)
    lines += rel
    # The printed sea-level lines' own step where their regime weight rises, corrected: the
    # corrections add no more than the printed step again.
    v, r, _, _ = summary["printed_rise"]
    problems.expect(v - r <= r + 1e-9,
                    "the corrections add more than the printed step where the regime weight rises",
                    summary["printed_rise"])
    for a, band in KNEE_HELD.items():
        rel, bend = wreport.bend_lines(chart_of(tables), a, band,
                                       knee_slope(a)(0.5 * (band[0] + band[1])))
        lines += rel
        # The heavy lines there rise from their knee at the knee slope: the step between the
        # knots is the knots' steps and what the bend forces, no more.
        problems.expect(bend["bend_part"] <= bend["forced"] + 0.05,
                        f"{a} ft: the step between the knots beyond what the bend forces", bend)
    problems.expect(summary["light"] <= 1.0 + 1e-9,
                    "a light set falls steeper than the printed light lines", summary["light"])
    problems.expect(max(v for _, v in summary["levels"]) <= 1e-6,
                    "the lines' pieces leave the set switch's range", summary["levels"])
    problems.expect(min(cs["lo"][0] for _, cs in summary["switch"]) >= -wfit.SWITCH_DOWN,
                    f"a corrected set switch below {-wfit.SWITCH_DOWN:g} ft", summary["switch"])
    lines.append("")
    lines.append("Wet distance over the dry flaps-10 field length (fieldlength10's tables), both")
    lines.append("uncorrected (PA by 1000 ft, OAT by 1.5 C, weight by 1100 lb): least ratio, where, and")
    lines.append("points below 1 (none allowed up to ISA + 20 deg C). The printed 0-ft wet lines lie")
    lines.append("below the dry field length at the hottest temperatures; the altitude lines carry the")
    lines.append("0-ft ratio up, so the same holds there (the takeoff computation keeps the larger of")
    lines.append("the two distances).")
    for key, (r, where, below, n) in wet_over_dry(tables, problems).items():
        lines.append(f"  {key:13s} least {r:.3f} at {where}, below 1 at {below} of {n} points")
    lines.append("")
    lines.append("The wet distance over the dry one grows with altitude as the printed flaps-20 wet lines make")
    lines.append("theirs grow: per altitude line, the mean ratio (range) over ISA - 15 to ISA + 20 deg C and")
    lines.append("30000 to 42200 lb, both uncorrected, and the least of the level factor over the flaps-20 wet")
    lines.append("model's ratio to sea level (at least 1). Through both charts' C++ tables the flaps-20 wet")
    lines.append("distance needs at most 1.05 times this one's from 30000 lb up to the lower climb limit,")
    lines.append("level and calm, anti-ice off and on (tests/charts/wet/wet_flaps20_against_flaps10_test.cpp;")
    lines.append("it needed up to 1.173 times when this chart followed the dry ratio alone).")
    growth = wet_dry_growth(tables)
    for a, (mean, lo, hi, least) in growth.items():
        lines.append(f"  {a:5d} ft  mean {mean:.3f} ({lo:.3f}-{hi:.3f})  level over flaps-20 ratio "
                     f"{least:.4f}")
        problems.expect(least >= 1.0 - 1e-12,
                        f"{a} ft: grows with altitude less than the flaps-20 wet lines", least)
    lines.append("")
    lines.append("Against the chart before the altitude lines followed the flaps-20 wet lines")
    lines.append("(wetdist10_before), corrected, per altitude line on 0.5 deg C x 100 lb where it is read,")
    lines.append("anti-ice off and on, slopes -2.5, -1, 0, 1, 2.5 %, winds -10, 0, 10, 20, 50 kt: points")
    lines.append("shorter than before, most feet shorter and where (OAT, weight, (anti-ice, slope, wind)).")
    lines.append("Between altitude lines the lookup blends two of them, so no distance is shorter than")
    lines.append("before where neither line is. The 4000-ft line is held where the printed downhill factor")
    lines.append("makes the corrected distance fall on a 2.5 % downhill slope (see PRINTED_FALL): at")
    lines.append(f"most {SHORT_4000_MAX} ft there, nowhere else.")
    lifts = _CACHE.get("lifts", {})
    lines.append("  lines lengthened for it: " + (", ".join(
        f"{a} ft {t:g} C +{v:g} ft" for (a, t), v in sorted(lifts.items())) or "none"))
    for a, (n, worst, where, slopes) in shorter_than_before(chart_of(tables)).items():
        lines.append(f"  {a:5d} ft  {n:6d} points shorter" +
                     (f", most {worst:.2f} ft at {where}, slopes {slopes}" if n else ""))
        if a in PRINTED_FALL:
            problems.expect(worst <= SHORT_4000_MAX
                            and all(sl <= -wmirror.SLOPE_MAX for sl in slopes),
                            f"{a} ft: shorter than wetdist10_before by more than "
                            f"{SHORT_4000_MAX} ft, or off the steepest downhill slope",
                            (worst, slopes))
        else:
            problems.expect(n == 0, f"{a} ft: shorter than wetdist10_before", (n, worst, where))
    lines.append("")
    lines.append("Wet distance (ft, no corrections) at ISA - 15, ISA, ISA + 20 and the temperature limit,")
    lines.append("for 22000, 32000 and 42200 lb:")
    for pa in ALTITUDES:
        cells = []
        for t in (t_min(pa), isa(pa), isa(pa) + 20, t_max(pa)):
            vals = "/".join(f"{chart_of(tables).distance(pa, t, w):.0f}"
                            for w in (22000, 32000, 42200))
            cells.append(f"{t:5.1f} C {vals:>17s}")
        lines.append(f"  {pa:5d} ft  " + "  ".join(cells))
    lines += problems.lines()
    return "\n".join(lines) + "\n"


def generate():
    tables = build()
    probes = (generated_header(GENERATOR, "Probe points of the flaps-10 wet distance at one altitude "
                               "line: altitude line, OAT, CalcWeight, AntiIce, RwySlope, HeadwindKt "
                               "and the ChartResult that the generator's mirror computes.") +
              "#pragma once\n\n#include <array>\n\nnamespace tarvex::wetdist10 {\n\n" +
              cpp_probe_table("kProbes", probe_rows(tables)) +
              "\n}  // namespace tarvex::wetdist10\n")
    return {OUT + "wetdist10_tables.h": tables_header(tables),
            OUT + "wetdist10_probes.h": probes,
            OUT + "wetdist10_report.txt": report(tables)}
