"""Flaps-10 dry-runway takeoff field length: the checks over the whole domain and against
flaps 20, and the tables, probes and check report written from the fit.

The printed data and the model are tools/chartgen/fieldlength10.py's, the fitted lines and
corrections tools/chartgen/fieldlength10_fit.py's.
"""

from __future__ import annotations

import numpy as np

from .core.check import Problems, structure_lines
from .core.check import neighbour_margins as set_neighbour_margins
from .core.cpp import (DISTANCE_HEADER, cpp_corrections_section, cpp_distance_altitude_lines,
                       cpp_line_tables, cpp_set_lines, generated_header)
from .core.domain import random_probe_rows
from .core.lookup import Piece, eval_piece, piece_index
from . import fieldlength_common as fc
from . import fieldlength20 as f20
from .fieldlength_common import extrema_count, largest_fall
# The printed data and the model.
from .fieldlength10 import (ALTITUDES, ANTI_ICE_FIRST, ANTI_ICE_START, BAND_LIMITS, BOUNDARY, CAL,
                            CONST_10000_M40_LOWER, CONST_2000_0, CORR_COUNTS, CORR_STRUCT,
                            GENERATOR, GIVEN_0_15, GIVEN_4000_15_LOWER, GIVEN_4000_15_UPPER, K, L,
                            LOWER_BREAKS_BELOW, OUT, PRINTED, PRINTED_CORRECTIONS, STRUCT_0,
                            STRUCT_4000_LOWER,
                            STRUCT_4000_UPPER, TABLE_A, TERMS, TWO_SETS, UPPER_BREAKS_ABOVE,
                            boundary)
# The fit.
from .fieldlength10_fit import (CORR_HI, CORR_LO, FACTOR_REACH, HELD_LAST_LINE, HELD_SHARE,
                                LIFT_SHARE, LIFTS, SHARE_OF_FLAPS10, Tables, build, dry_tofl,
                                flaps20_side_report, held_last_line, lift_shape, parts_of,
                                printed_factors, view)


# --------------------------------------------------------------------------------------------
# Checks through the mirrored mechanism.

# Set switches: at a knot the heavy set may lie at most this far below the light one at the
# boundary weight (the printed flaps-20 14000-ft line's own 3.48 ft), and crossing the boundary
# between knots may make the distance fall with rising temperature by at most the printed line's
# 12.53 ft; a fall with weight anywhere at most the knots' tolerance.
SET_BELOW_AT_KNOTS = 3.5
SET_FALL_WITH_TEMPERATURE = 12.5


def neighbour_margins(tables: Tables):
    """Smallest gap between neighbouring temperature lines of one set where both are read
    (negative: they cross)."""
    return set_neighbour_margins(tables.chart)


def cause(pa, t, pa2, t2, switched):
    return "set switch" if switched else "smooth"


# The cases the whole-domain scan runs: (anti-ice, slope %, headwind kt).
SCAN_CASES = [(0, 0.0, 0.0), (1, 2.5, -10.0), (1, -2.5, 50.0), (0, 2.5, 50.0), (0, -2.5, -10.0)]


def checks(tables: Tables, problems: Problems) -> dict:
    """The cross-chart and whole-domain checks, noting in problems each that fails."""
    v = view(tables)
    out = {"switches": fc.set_switches(v)}
    for a, d in out["switches"].items():
        problems.expect(-min(j for _, j in d["knots"]) <= SET_BELOW_AT_KNOTS,
                        f"{a} ft: the heavy set below the light one at a knot", d["knots"])
        problems.expect(d["fall"] <= SET_FALL_WITH_TEMPERATURE and d["below"] <= SET_BELOW_AT_KNOTS,
                        f"{a} ft: a set switch falls too far between knots", d)
    out["scan"] = fc.monotonicity(v, cause, SCAN_CASES, all_knots=range(-40, 55, 5))
    for case, res in out["scan"].items():
        for var, causes in res.items():
            problems.expect(causes.get("smooth", fc.Fall()).count == 0,
                            f"{case}: the field length falls with {var} away from a set switch",
                            causes.get("smooth", fc.Fall()).text())
            problems.expect(causes.get("set switch", fc.Fall()).worst <= SET_FALL_WITH_TEMPERATURE,
                            f"{case}: the field length falls with {var} at a set switch")
    # The set switches as the corrections carry them, over the screen's whole range: no fall with
    # temperature or weight deeper than the printed flaps-20 14000-ft line's own.
    out["switches_corrected"] = fc.corrected_set_switches(v, fc.SCREEN_CASES)
    for case, d in out["switches_corrected"].items():
        problems.expect(d["fall"][0] <= SET_FALL_WITH_TEMPERATURE
                        and d["below"][0] <= SET_FALL_WITH_TEMPERATURE,
                        f"{case}: a corrected set switch falls too far", d)
    out["reach"] = fc.term_reach(v)
    problems.expect(all(r <= FACTOR_REACH for terms in out["reach"].values() for r in terms.values()),
                    f"a correction term reads beyond {FACTOR_REACH:g} ft")
    out["factors"] = fc.factor_shares(tables.corrections, printed_factors(), out["reach"], problems)
    return out


# --------------------------------------------------------------------------------------------
# Output.


def _name(a: int, part: str) -> str:
    return f"kAlt{a}" + {"": "", "lower": "Lower", "upper": "Upper"}[part]


def tables_header(tables: Tables) -> str:
    out = [generated_header(GENERATOR, "Flaps-10 dry-runway takeoff field length: temperature "
                            "lines, boundary weights and corrections."),
           "// Values printed in the flight manual's structure are kept as printed; the rest are",
           "// synthesized from the model in the generator's docstring. Not for flight planning.",
           "#pragma once\n",
           "#include <array>",
           "#include <span>\n",
           f'#include "{DISTANCE_HEADER}"',
           '#include "charts/lookup/fitted_line.h"\n',
           "namespace tarvex::fieldlength10 {\n"]
    for (a, part), fl in tables.chart.items():
        label = {"": "", "lower": ", light set (below the boundary weight)",
                 "upper": ", heavy set (at or above the boundary weight)"}[part]
        out.append(f"// ---- {a} ft{label}: field length (ft) over CalcWeight (lb)")
        out += cpp_set_lines(_name(a, part), fl)
    out.append("// ---- Boundary weight (lb) between the light and heavy sets, over OAT (deg C)")
    for a in TWO_SETS:
        out.append(cpp_line_tables(f"kBoundary{a}", BOUNDARY[a]))
    out.append("// ---- Corrections: anti-ice gives the new distance (ft), slope factors ft per %,")
    out.append("// wind factors ft per kt, all over the running distance (ft).")
    for member, terms in tables.corrections.items():
        for term, ft in terms.items():
            src = "as printed" if ft.given else "synthesized"
            out.append(f"// {member} {term} ({src})")
            out.append(cpp_line_tables(f"k{member}{term}", ft.line))
    out += cpp_corrections_section([(f"k{m}", "AntiIce" in terms)
                                    for m, terms in tables.corrections.items()], "constexpr")
    out += cpp_distance_altitude_lines(
        [(a, TABLE_A[a][1], f"{_name(a, parts_of(a)[0])}Lines",
          f"{_name(a, 'upper')}Lines" if a in TWO_SETS else None,
          f"kBoundary{a}" if a in TWO_SETS else None, f"k{TABLE_A[a][2]}Corrections")
         for a in ALTITUDES], "constexpr")
    # Join checks: every line with the largest join gap it is allowed (where printed pieces
    # meet, the printed files' joins tolerances).
    rows = []
    for (a, part), fl in tables.chart.items():
        for x in fl:
            rows.append((f"{_name(a, part)}Line{x.k}",
                         PRINTED.join_tolerance() if _has_given(a, x.t, part) else 1e-6))
    for a in TWO_SETS:
        rows.append((f"kBoundary{a}", PRINTED.join_tolerance(f"Boundary{a}")))
    for member, terms in tables.corrections.items():
        for term, ft in terms.items():
            rows.append((f"k{member}{term}", PRINTED_CORRECTIONS.join_tolerance() if ft.given
                         else 1e-6))
    out += fc.join_checks_cpp(rows)
    out.append("}  // namespace tarvex::fieldlength10\n")
    return "\n".join(out)


def _has_given(a, t, part):
    return (a == 0 and t == 15) or (a == 4000 and t == 15) or (a == 2000 and t == 0)


def probe_rows(tables: Tables):
    rows = random_probe_rows(20261214)
    # knots, breaks and boundary weights exactly
    for a in ALTITUDES:
        for t in TABLE_A[a][0]:
            for part in parts_of(a):
                for fl in tables.chart[(a, part)]:
                    for b in fl.line.breaks[:2]:
                        rows.append([float(a), float(t), float(b), 0, 0.0, 0.0])
            if a in TWO_SETS:
                rows.append([float(a), float(t), boundary(a, float(t)), 1, -1.0, -5.0])
    return rows


def report(tables: Tables) -> str:
    lines = [f"Generated by {GENERATOR} -- do not edit.",
             "Flaps-10 dry-runway takeoff field length: check report of the synthesized tables.",
             "", "Calibration: " + ", ".join(f"{k} = {v:.6g}" for k, v in vars(CAL).items()), ""]
    problems = Problems()
    done = validate(tables, problems)
    lines += structure_lines(done, not problems.found)
    lines.append("")
    lines.append("Temperature lines: weight range read (lb), worst fit error to the model (ft),")
    lines.append("worst join gap (ft), turning points, deepest fall (ft), zero-slope constraints.")
    worst_err = worst_gap = worst_fall = 0.0
    turns = 0
    for (a, part), fl in tables.chart.items():
        for x in fl:
            fall = largest_fall(x.line, x.read_lo, x.read_hi)
            ext = extrema_count(x.line, x.read_lo, x.read_hi)
            worst_err, worst_gap = max(worst_err, x.max_error), max(worst_gap, x.max_join_gap)
            worst_fall, turns = max(worst_fall, fall), turns + ext
            given = " (given)" if _has_given(a, x.t, part) else ""
            lines.append(f"  {a:5d} ft {part or 'one set':7s} {x.t:5.0f} C  {x.read_lo:7.0f}-{x.read_hi:7.0f}"
                         f"  err {x.max_error:6.2f}  gap {x.max_join_gap:8.1e}  turns {ext}"
                         f"  fall {fall:8.1e}  slope rows {x.slope_constraints}{given}")
    lines.append(f"Worst fit error {worst_err:.2f} ft, worst join gap {worst_gap:.1e} ft, "
                 f"turning points {turns}, deepest fall {worst_fall:.1e} ft.")
    lines.append("")
    lines.append("Neighbouring temperature lines of one set, smallest gap where both are read (ft):")
    for (a, part), m in neighbour_margins(tables).items():
        lines.append(f"  {a:5d} ft {part or 'one set':7s} {m:8.2f}")
        problems.expect(m > 0.0, f"{a} ft {part or 'one set'}: neighbouring lines meet or cross "
                        "where read", m)
    lines.append("")
    ck = checks(tables, problems)
    lines.append("Set switches at the boundary weight, heavy - light (ft, signed): lowest at the temperature")
    lines.append("knots; between knots the deepest fall with rising temperature that crossing the boundary")
    lines.append(f"brings (at most {SET_FALL_WITH_TEMPERATURE:g} ft) and the deepest the heavy set lies below the light one")
    lines.append(f"(a fall with weight, at most {SET_BELOW_AT_KNOTS:g} ft), over the temperatures where the line is read:")
    for a, d in ck["switches"].items():
        kt, kj = d["lowest_knot"]
        ft = f"{d['fall']:5.2f} (at {d['fall_t']:.2f} C)" if d["fall_t"] is not None else " 0.00"
        bt = f"{d['below']:5.2f} (at {d['below_t']:.2f} C)" if d["below_t"] is not None else " 0.00"
        lines.append(f"  {a:5d} ft  knots from {kj:+6.2f} (at {kt:g} C)  fall with temperature {ft}"
                     f"  below {bt}")
    lines.append("The same steps as the corrections carry them, for every corner of the screen's range (anti-ice")
    lines.append("off and on up to 10 C; slope -2.5, 0, +2.5 %; headwind -10, 0, +50 kt; each term is linear in its")
    lines.append("slope or wind, so these bound the cases between): the deepest fall with rising temperature and")
    lines.append("the deepest the heavy set lies below the light one, each with the uncorrected step there. The")
    lines.append("flaps-10 members are ours above 3000 ft; those of 4000 ft up are held on the flaps-20 side, whose")
    lines.append("uphill and tailwind factors must climb to printed plateaus: that carry is what grows a step. Every")
    lines.append(f"case stays within the printed flaps-20 14000-ft line's own fall ({SET_FALL_WITH_TEMPERATURE:g} ft):")
    for case, d in ck["switches_corrected"].items():
        cells = []
        for key in ("fall", "below"):
            f, a, t, j0 = d[key]
            cells.append(f"{key} {f:5.2f}" + (f" ({a} ft, {t:6.2f} C, step {j0:+6.2f})" if a is not None else " " * 35))
        lines.append(f"  {str(case):18s} " + "  ".join(cells))
    lines.append("")
    lines += lift_report(tables)
    lines.append("Corrections: worst fit error to the model, worst join gap, and turning points")
    lines.append(f"between {CORR_LO:g} and {CORR_HI:g} ft (the printed downhill factor turns once, at 8000 ft);")
    lines += fc.factor_report_head()
    for member, terms in tables.corrections.items():
        for term, ft in terms.items():
            src = "printed" if ft.given else f"err {ft.max_error:7.2f}"
            turns = extrema_count(ft.line, CORR_LO, CORR_HI)
            share = fc.factor_share_text(ck["factors"], (member, term), ck["reach"])
            lines.append(f"  {member:16s} {term:9s} {src:12s} gap {ft.max_join_gap:8.1e}  turns {turns}{share}")
    lines.append("")
    lines.append("Against the flaps-20 factor of the member serving the same altitude line: how far each")
    lines.append("synthesized factor lies on the flaps-20 side (ft per % or per kt; at most 0 keeps flaps 10 the")
    lines.append("longer), between 2000 ft and the longest distance the term reads, and where:")
    for (member, term), (x, at) in flaps20_side_report(tables, ck["reach"]).items():
        lines.append(f"  {member:16s} {term:9s} {x:8.2f} at {at:6.0f} ft")
    for member, term in sorted(HELD_LAST_LINE):
        b, level, rise = held_last_line(member, term)
        lines.append(f"The {member[3:]}-ft {term.lower()} factor's last piece, a line from {b:.0f} ft, starts at the "
                     f"flaps-20 factor's level")
        lines.append(f"there ({level:.1f} ft per %) and climbs {rise:.4f} ft per % per ft, to {HELD_SHARE:g} of what "
                     "the printed factors")
        lines.append("allow where that allowance is flat (1.1 times 1907 ft per % up to 7675 ft); it must climb")
        lines.append("about that fast, or the corrected field length falls between the 3000-ft and 4000-ft lines at")
        lines.append("hot, heavy weights.")
    lines.append("")
    lines += fc.scan_report(ck["scan"])
    lines.append("Conditioning: worst effect on a line's value of one unit in the last place of each raw")
    lines.append(f"coefficient, over the weights read: {rounding_sensitivity(tables):.1e} ft.")
    lines.append("")
    lines += fc.field_length_table(view(tables))
    lines.append("Printed values: 0 ft 15 C 35000 lb %.2f; 4000 ft 15 C 35000 lb %.2f, 25000 lb %.2f." % (
        dry_tofl(tables, 0, 15, 35000), dry_tofl(tables, 4000, 15, 35000), dry_tofl(tables, 4000, 15, 25000)))
    lines += problems.lines()
    return "\n".join(lines) + "\n"


def lift_report(tables: Tables) -> list:
    """The 14000-ft heavy lines' lift and flaps 20 against flaps 10 in the compared window."""
    lines = ["Flaps 20 against flaps 10: the 14000-ft heavy lines lengthened where flaps 20 would need more",
             f"than {SHARE_OF_FLAPS10:g} times the flaps-10 runway between 12000 and 14000 ft (aimed at "
             f"{LIFT_SHARE:g}): c (W - s)^2",
             "from s to e lb, c (e - s)^2 beyond; the deepest deficit it covers, and the lift (ft) at 32000,",
             "36000 and 40000 lb:"]
    for t, (s, e, c, d, at) in LIFTS.items():
        lift = c * lift_shape(s, e, np.array([32000.0, 36000.0, 40000.0]))
        lines.append(f"  {t:5.0f} C  s {s:8.2f}  e {e:8.2f}  c {c:.4e}  deficit {d:6.1f} at {at:5.0f} lb"
                     f"  lift {lift[0]:6.1f} {lift[1]:6.1f} {lift[2]:6.1f}")
    lines.append("The other lines need nothing.")
    cmp = fc.flaps_comparison(view(tables), f20.view(f20.build()), lambda pa, t, w: None,
                              pa_step=100.0, margin=SHARE_OF_FLAPS10)
    n, r, at = cmp["all"]
    lines.append("Level and calm, anti-ice off, from 30000 lb up to the lower of the flaps-10 climb limit, 2000 lb")
    lines.append(f"below the flaps-20 one and MTOW, PA 0-14000 ft by 100 ft, OAT by 0.5 C, weight by 100 lb: {n} points")
    lines.append(f"over {SHARE_OF_FLAPS10:g}, worst share {r:.4f} at {at[0]:g} ft, {at[1]:.2f} C, {at[2]:.0f} lb "
                 "(before the lift: 1553 over, worst 1.0369")
    lines.append("at 13100 ft, 3.56 C, 35100 lb).")
    by_span = fc.flaps_comparison(view(tables), f20.view(f20.build()),
                                  lambda pa, t, w: "above" if pa > 12000 else "below",
                                  pa_step=100.0, margin=0.0)
    _, r, at = by_span["above"]
    lines.append(f"Above 12000 ft the worst share is {r:.4f} at {at[0]:g} ft, {at[1]:.2f} C, {at[2]:.0f} lb.")
    lines.append("")
    return lines


def rounding_sensitivity(tables: Tables) -> float:
    """Sum over a piece's raw coefficients of |c_k| x^k times one unit in the last place, at the
    ends of the weights over which the piece is read: what the 15-digit coefficients cost."""
    worst = 0.0
    for fl in tables.chart.values():
        for x in fl:
            ends = [x.read_lo] + [b for b in x.line.breaks if x.read_lo < b < x.read_hi] + [x.read_hi]
            for w in ends:
                for j in (piece_index(x.line.breaks, w), piece_index(x.line.breaks, np.nextafter(w, 0))):
                    p = x.line.pieces[j]
                    worst = max(worst, sum(abs(p.coeff(k)) * w ** k * 2.0 ** -52 for k in range(p.degree + 1)))
    return worst


def _kind(p: Piece) -> str:
    return "KLQC"[p.degree]


def validate(tables: Tables, problems: Problems) -> list:
    """Checks the tables against every structural statement of the flight manual's data,
    noting in problems each breach; returns the list of what was checked for the report."""
    done = []
    # The lines printed in full agree with their printed structure.
    for given, struct in ((GIVEN_0_15, STRUCT_0[3]), (GIVEN_4000_15_LOWER, STRUCT_4000_LOWER[3]),
                          (GIVEN_4000_15_UPPER, STRUCT_4000_UPPER[3])):
        kinds, breaks = struct
        problems.expect(list(given.breaks) == breaks and [_kind(p) for p in given.pieces] == kinds,
                        "a line given in full differs from its structure row", struct)
    done.append("the three lines given in full match their structure rows")
    cubics = []
    for (a, part), fl in tables.chart.items():
        lo, hi, allowed = BAND_LIMITS[(a, part)]
        for x in fl:
            kinds = [_kind(p) for p in x.line.pieces]
            problems.expect(lo <= len(kinds) <= hi, "band count outside the fit's limits",
                            (a, part, x.t, len(kinds)))
            problems.expect(set(kinds) <= set(allowed), "band kinds outside the fit's limits",
                            (a, part, x.t, kinds))
            if part == "lower":
                problems.expect(all(b < LOWER_BREAKS_BELOW for b in x.line.breaks),
                                f"a light-set break at or above {LOWER_BREAKS_BELOW:g} lb",
                                (a, x.t))
            if part == "upper":
                problems.expect(all(b > UPPER_BREAKS_ABOVE for b in x.line.breaks),
                                f"a heavy-set break at or below {UPPER_BREAKS_ABOVE:g} lb",
                                (a, x.t))
            if a in (0, 4000):
                struct = {"": STRUCT_0, "lower": STRUCT_4000_LOWER,
                          "upper": STRUCT_4000_UPPER}[part][x.k - 1]
                problems.expect((kinds, list(x.line.breaks)) == struct,
                                "kinds or breaks not as printed", (a, part, x.t))
            cubics += [(a, x.t, i) for i, kd in enumerate(kinds) if kd == "C"]
        problems.expect(len(fl) == len(TABLE_A[a][0]), "temperature lines not as printed",
                        (a, part))
    problems.expect(cubics == [(0, 0.0, 4)], "cubic bands other than the 0-ft 0 deg C line's",
                    cubics)
    line = tables.chart[(2000, "")][2].line
    problems.expect(line.pieces[0] == line.pieces[1] == K(CONST_2000_0),
                    "the 2000-ft 0 deg C constant bands not as printed")
    problems.expect(tables.chart[(10000, "lower")][0].line.pieces == (K(CONST_10000_M40_LOWER),),
                    "the 10000-ft -40 deg C light line not as printed")
    done.append("band counts and kinds of every line within the fits' limits; light-set breaks "
                "below 27900 lb, heavy-set breaks above 26500 lb; the 0-ft and 4000-ft lines "
                "with the printed kinds and breaks; one cubic band, in the 0-ft 0 deg C line; "
                "the 2000-ft 0 deg C constant bands; the 10000-ft -40 deg C light line")
    for a, bl in BOUNDARY.items():
        gaps = [abs(eval_piece(bl.pieces[j], b) - eval_piece(bl.pieces[j + 1], b))
                for j, b in enumerate(bl.breaks)]
        problems.expect(max(gaps) < 0.5, "a boundary weight jumps by half a pound or more",
                        (a, gaps))
    done.append("boundary weights continuous to within half a pound")
    for member, terms in tables.corrections.items():
        counts = CORR_COUNTS[member]
        for i, term in enumerate(TERMS):
            if term not in terms:
                problems.expect(counts[i] == 0, "a printed correction term missing",
                                (member, term))
                continue
            ft = terms[term]
            kinds, breaks = CORR_STRUCT["Alt3000" if member == "Alt0to2000" else member][term]
            problems.expect(len(ft.line.pieces) == counts[i] == len(kinds),
                            "correction piece count not as printed", (member, term))
            problems.expect(list(ft.line.breaks) == breaks, "correction breaks not as printed",
                            (member, term))
            for kd, p in zip(kinds, ft.line.pieces):
                if kd == "U":
                    problems.expect(p == L(1.0, 0.0),
                                    "a band printed as unchanged changes the distance",
                                    (member, term))
                elif kd == "P":
                    problems.expect(p.degree == 1 and p.c[0] == 0.0,
                                    "a band printed as proportional has a constant term",
                                    (member, term))
                elif not (member in ANTI_ICE_FIRST and p == ANTI_ICE_FIRST[member]):
                    problems.expect(_kind(p) == kd, "correction kinds not as printed",
                                    (member, term, kd))
        if member in ANTI_ICE_START:
            start = ANTI_ICE_START[member]
            if start is not None:
                problems.expect(terms["AntiIce"].line.breaks[0] == start,
                                "anti-ice start distance not as printed", member)
    for term in TERMS[1:]:
        problems.expect(tables.corrections["Alt0to2000"][term].line == tables.corrections["Alt3000"][term].line,
                        "0-2000-ft slope or wind term differs from the 3000-ft one")
    done.append("correction members: piece counts, breaks and kinds as printed, anti-ice start "
                "distances, the 0-2000-ft slope and wind terms equal to the 3000-ft ones")
    return done


def generate():
    tables = build()
    return {OUT + "fieldlength10_tables.h": tables_header(tables),
            OUT + "fieldlength10_probes.h": fc.probes_file(GENERATOR, "10", "fieldlength10", view(tables),
                                                          probe_rows(tables)),
            OUT + "fieldlength10_report.txt": report(tables)}
