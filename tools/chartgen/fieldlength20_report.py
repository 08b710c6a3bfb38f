"""Flaps-20 dry-runway takeoff field length: the checks over the whole domain and against
flaps 10, the tables, probes and check report.

The printed data, the model and the fit are tools/chartgen/fieldlength20.py's; the flaps-10
comparison reads the flaps-10 fit (tools/chartgen/fieldlength10_fit.py).
"""

from __future__ import annotations

import math
from dataclasses import dataclass

import numpy as np

from .core.check import Problems, structure_lines
from .core.cpp import (DISTANCE_HEADER, cpp_corrections_section, cpp_distance_altitude_lines,
                       cpp_double, cpp_line_tables, generated_header)
from .core.lookup import Line, Piece, eval_line, eval_piece
from . import fieldlength10_fit as f10
from . import fieldlength_common as fc
from .core.domain import random_probe_rows
from .fieldlength_common import extrema_count, isa, largest_fall, t_max, t_min
# The printed data, the model and the fit.
from .fieldlength20 import (ALTITUDES, ANTI_ICE_FIRST, BOUNDARY_14000, CAL20, CONSTANT_BANDS,
                            CORR_HI, CORR_LO, EVEN_CLIMBS, FITTED_ALTITUDES, GENERATOR,
                            GIVEN_0TO2000, GIVEN_0_15, GIVEN_PIECES, H, K, KINDS, L, LOWER_14000,
                            OAT14000, OUT, PRINTED, PRINTED_CORRECTIONS, REFERENCE,
                            REFERENCE_500, REFERENCE_WEIGHT, SHAPE_T,
                            STRUCT_14000_LOWER, STRUCT_14000_UPPER, TABLE_A, TOTAL_PIECES, Tables,
                            UPHILL_EVEN_TO, UPHILL_SLOPE_CAP, UPPER_14000, W_MAX, W_MIN,
                            altitude_line, boundary14, build, climb_ends, d_floor, dry_tofl,
                            even_climb, heavy, line_t_range, parse_corr, uphill_14000_shape, view)

# --------------------------------------------------------------------------------------------
# Checks through the mirrored mechanism.


def _kind(p: Piece) -> str:
    return "KLQC"[p.degree]


def validate(tables: Tables, problems: Problems) -> list:
    """Checks the tables against every structural statement of the flight manual's data,
    noting in problems each breach; returns the list of what was checked for the report."""
    done = []
    total = 0
    for a in FITTED_ALTITUDES:
        rows = KINDS[a].split()
        problems.expect(len(rows) == len(TABLE_A[a][0]) == len(tables.chart[a]),
                        "temperature lines not as printed", a)
        for fl, kinds in zip(tables.chart[a], rows):
            problems.expect("".join(_kind(p) for p in fl.line.pieces) == kinds,
                            "piece kinds not as printed", (a, fl.t))
            problems.expect(all(round(b, 2) == b for b in fl.line.breaks),
                            "a break not to two decimals", (a, fl.t))
            problems.expect(kinds[0] == "L" or (a, fl.k) in ((3000, 7), (8000, 8)),
                            "a first piece not linear", (a, fl.t))
            total += len(kinds)
    lower = " ".join(_kind(x.pieces[0]) for x in LOWER_14000)
    upper = " ".join("".join(_kind(p) for p in x.pieces) for x in UPPER_14000)
    problems.expect(lower == STRUCT_14000_LOWER and upper == STRUCT_14000_UPPER,
                    "the 14000-ft piece kinds not as printed")
    total += len(LOWER_14000) + sum(len(x.pieces) for x in UPPER_14000)
    problems.expect(total == TOTAL_PIECES, "piece count not as printed", total)
    done.append(f"piece kinds of every temperature line as printed, {TOTAL_PIECES} pieces in all; "
                "breaks to two decimals")
    problems.expect(tables.chart[0][3].line == GIVEN_0_15,
                    "the sea-level 15 deg C line not as printed")
    for (a, k), (breaks, band, value) in CONSTANT_BANDS.items():
        line = tables.chart[a][k - 1].line
        problems.expect(line.pieces[band] == K(value), "a constant band not as printed", (a, k))
        problems.expect(list(line.breaks[:len(breaks)]) == breaks,
                        "the breaks before a constant band not as printed", (a, k))
    done.append("the sea-level 15 deg C line as printed; the three constant bands at their "
                "printed breaks")
    for a in ALTITUDES:
        d = altitude_line(tables, a, SHAPE_T, REFERENCE_WEIGHT)
        problems.expect(abs(d - REFERENCE[a]) < 0.005,
                        "a reference value at 15 deg C and 32000 lb not to its printed digits",
                        (a, d))
    d500 = dry_tofl(tables, 500.0, SHAPE_T, REFERENCE_WEIGHT)
    problems.expect(math.floor(100 * d500 + 0.5) / 100 == REFERENCE_500,
                    "the 500-ft reference value not as printed", d500)
    done.append("the reference values at 15 deg C and 32000 lb, to the printed digits; at 500 ft "
                f"the mean of the 0-ft and 1000-ft values, {d500:.4f}, prints as {REFERENCE_500:.2f}")
    for member, terms in tables.corrections.items():
        for term, ft in terms.items():
            kinds, breaks = parse_corr(member, term)
            problems.expect(list(ft.line.breaks) == breaks, "correction breaks not as printed",
                            (member, term))
            for i, (kd, p) in enumerate(zip(kinds, ft.line.pieces)):
                if kd == "I":
                    problems.expect(p == L(1.0, 0.0),
                                    "a band printed as unchanged changes the distance",
                                    (member, term))
                else:
                    problems.expect(_kind(p) == kd, "correction kinds not as printed",
                                    (member, term, i))
            for i, p in GIVEN_PIECES.get((member, term), {}).items():
                problems.expect(ft.line.pieces[i] == p, "a printed correction piece not kept",
                                (member, term, i))
            if term == "AntiIce" and member in ANTI_ICE_FIRST:
                problems.expect(ft.line.pieces[0] == ANTI_ICE_FIRST[member],
                                "the printed first anti-ice band not kept", member)
    done.append("correction members: breaks and kinds as printed, the printed pieces kept")
    return done


def neighbour_margins(tables: Tables):
    """Smallest gap between neighbouring temperature lines of one altitude line where both
    are read (negative: they cross)."""
    out = {}
    for a in FITTED_ALTITUDES:
        fl = tables.chart[a]
        tlo, thi = line_t_range(a)
        knots = TABLE_A[a][0]
        worst = math.inf
        for j in range(len(fl) - 1):
            # lines j and j+1 are read together between their knots, or beyond the ends
            lo = knots[j] if j > 0 else -math.inf
            hi = knots[j + 1] if j + 1 < len(fl) - 1 else math.inf
            if hi < tlo or lo > thi:
                continue
            for w in np.linspace(W_MIN, W_MAX, 223):
                worst = min(worst, eval_line(fl[j + 1].line, float(w)) - eval_line(fl[j].line, float(w)))
        out[a] = worst
    return out


def cause(pa, t, pa2, t2, switched):
    """Why the chart may fall between two points: the 14000-ft line's own data is read (its
    light-weight quadratics turn inside the weights, its sets switch at the boundary weight, and
    its -5 and 0 deg C heavy lines cross), the printed sea-level 15 deg C line is read (it dips
    between 20000 and 27500 lb), or the lines we supply."""
    if max(pa, pa2) > 12000.0:
        return "14000-ft line"
    if min(pa, pa2) < 1000.0 and all(0.0 < x < 30.0 for x in (t, t2)):
        return "sea-level 15 C line"
    return "supplied"


# The cases the whole-domain scan runs: (anti-ice, slope %, headwind kt).
SCAN_CASES = [(0, 0.0, 0.0), (1, 2.5, -10.0), (1, -2.5, 50.0), (0, 2.5, 50.0), (0, -2.5, -10.0)]
SHARE_OF_FLAPS10 = 1.02


def against_flaps10_reason(pa: float, t: float, w: float):
    """Where flaps 20 may need more runway than flaps 10: above 12000 ft the printed 14000-ft
    line is read; below, where the light-weight floor, drawn through the printed constant bands,
    still holds the distance at the light end of the compared weights."""
    if pa > 12000.0:
        return "printed 14000-ft line read (above 12000 ft)"
    lo, hi, _ = fc.altitude_span(pa)
    if all(a not in TABLE_A or d_floor(int(a), t) >= heavy(int(a), t, w) - 10.0 for a in (lo, hi)):
        return "light-weight floor through the printed constant bands"
    return None


# The corrected comparison: anti-ice off, each slope and wind at the screen's limits and both
# together.
CORRECTED_CASES = [(0, 2.5, 0.0), (0, -2.5, 0.0), (0, 0.0, -10.0), (0, 0.0, 50.0), (0, 2.5, -10.0),
                   (0, 2.5, 50.0), (0, -2.5, -10.0), (0, -2.5, 50.0)]
SIDE_SLACK = 1.0  # ft per % or per kt a flaps-10 factor may lie on the flaps-20 side (its fit)


def corrected_reason(f10v: fc.ChartView, v: fc.ChartView, case):
    """Where flaps 20 needs more runway than flaps 10 with slope and wind: the level reasons,
    the printed factors read below 4000 ft (the flaps-10 0-3000-ft members; the flaps-20
    0-2000-ft member, which the flaps-20 3000-ft line cannot undercut without its corrected
    distance falling with altitude), or a flaps-10 factor held short of the flaps-20 one by the
    allowance of the printed factors (a last piece that must also climb on within that allowance,
    tools/chartgen/fieldlength10.py HELD_LAST_LINE)."""
    _, slope, wind = case
    names = ([("Uphill" if slope > 0 else "Downhill")] if slope else []) + \
            ([("Headwind" if wind > 0 else "Tailwind")] if wind else [])

    def reason(pa: float, t: float, w: float):
        level = against_flaps10_reason(pa, t, w)
        if level is not None and v.distance(pa, t, w) > SHARE_OF_FLAPS10 * f10v.distance(pa, t, w):
            return level
        if pa > 12000.0:
            return "printed 14000-ft line read (above 12000 ft)"
        if pa <= 2000.0:
            return "printed factors of both flap settings (0-2000 ft)"
        if pa < 4000.0:
            return ("flaps-10 3000-ft factors printed, flaps-20 3000-4000-ft ones the printed "
                    "sea-level ones (the uphill one moved out a little)")
        lo, hi, _ = fc.altitude_span(pa)
        for a in (lo, hi):
            if a not in f10v.knots:
                continue
            x = f10v.altitude_line(a, t, w)
            t10 = f10v.corrections[f10v.member[int(a)]]
            t20 = v.corrections[v.member[int(a)]]
            for k, term in enumerate(names):
                side = {"Uphill": +1, "Downhill": -1, "Tailwind": -1, "Headwind": +1}[term]
                if side * (eval_line(t20[term], x) - eval_line(t10[term], x)) > SIDE_SLACK:
                    return f"flaps-10 {int(a)}-ft {term.lower()} factor held within the printed factors' allowance"
                if k == 0:  # the wind term reads the distance after the slope
                    x = x + slope * eval_line(t10[term], x)
        return None
    return reason


# The printed 14000-ft line's own falls, level and as the corrections carry them. A term moves a
# fall of the distance entering it by its carry, 1 + s f'(d) (s the slope or wind); what the
# printed data force is the least carry: for the slope and wind factors that climb to a printed
# plateau (EVEN_CLIMBS), the climb spread evenly between the printed levels (even_climb) where
# the term reads a distance inside the climb, else none; the anti-ice term is allowed the carry
# of the steepest printed linear anti-ice piece (the sea-level member's 4000-5000-ft band,
# 1.019568: the printed increments grow with distance), the downhill term the steepest fall of a
# printed linear downhill piece (the sea-level factor's 3000-4000-ft and 9000-9500-ft bands,
# 0.011765 per ft, a carry of 1.029 at 2.5 %), the headwind term none above 1 (the printed headwind factors fall
# with distance, which shrinks a fall). A corrected fall may be at most the printed line's own
# fall times that least carry, both where the light set's quadratics turn inside the weights and
# at the set boundary between the knots (signed steps).
LIGHT_FALL_CASES = [(0, 0.0, 0.0), (0, 2.5, 0.0), (0, 2.5, -10.0), (1, 2.5, -10.0), (0, 0.0, -10.0),
                    (1, -2.5, 50.0)]
# Every corner of the screen's range (fc.SCREEN_CASES: headwinds to 50 kt, tailwinds to 10 kt,
# slopes to 2.5 %, anti-ice off and on), and a 1 % uphill slope, where the uphill term reads the
# falls inside its even climb.
CARRY_CASES = sorted(set(LIGHT_FALL_CASES) | set(SCAN_CASES) | set(fc.SCREEN_CASES) |
                     {(0, 1.0, -10.0), (1, 1.0, -10.0)})
CARRY_SLACK = 1e-6  # ft: the corrected fall's rounding against its bound


def forced_slope(member: str, term: str, x: np.ndarray) -> np.ndarray:
    """The least steepness the printed levels force a factor to climb at distances x."""
    if (member, term) not in EVEN_CLIMBS:
        return np.zeros(len(x))
    (x0, _), (x1, _) = climb_ends(member, term)
    return np.where((x >= x0) & (x < x1), even_climb(member, term), 0.0)


def anti_ice_carry() -> float:
    """The steepest printed linear anti-ice piece (new distance per ft of distance)."""
    pieces = [p for p in GIVEN_0TO2000["AntiIce"].pieces[1:] if p.degree == 1]
    return max(p.c[1] for p in pieces + list(ANTI_ICE_FIRST.values()))


def downhill_carry_slope() -> float:
    """The steepest fall of a printed linear downhill piece (ft per % per ft of distance): the
    printed sea-level downhill factor falls along its 3000-4000-ft and 9000-9500-ft bands, so a
    downhill slope of s % carries a fall of the distance by up to 1 + s times that."""
    return max(-p.c[1] for p in GIVEN_0TO2000["Downhill"].pieces if p.degree == 1)


def least_carry(terms: dict, member: str, case, d: np.ndarray) -> np.ndarray:
    """The least carry the printed data force on a fall of the distance d entering the
    correction, each term at the distance it reads (after the terms before it)."""
    anti_ice, slope, wind = case
    x = fc.vec_line(terms["AntiIce"], d) if anti_ice else np.array(d, float)
    carry = np.full(len(x), anti_ice_carry() if anti_ice else 1.0)
    for s, name in ((slope, "Uphill" if slope > 0 else "Downhill"),
                    (wind, "Headwind" if wind > 0 else "Tailwind")):
        if s:
            forced = forced_slope(member, name, x)
            if name == "Downhill":
                forced = np.maximum(forced, downhill_carry_slope())
            carry *= 1.0 + abs(s) * forced
            x = x + s * fc.vec_line(terms[name], x)
    return carry


@dataclass
class CarriedFall:
    """Deepest corrected fall of one case against its bound: the worst ratio to the bound and
    where, the deepest corrected fall and the printed one there."""
    ratio: float = 0.0
    fall: float = 0.0
    printed: float = 0.0
    bound: float = 0.0
    t: float = math.nan
    w: float = math.nan
    signed: float = 0.0  # corrected step heavy - light (set boundary)
    printed_signed: float = 0.0
    reach: float = 0.0   # ft: the longest distance a fall enters the slope term at

    def note(self, ratio, fall, printed, bound, t, w, signed=0.0, printed_signed=0.0, x=0.0):
        self.reach = max(self.reach, x)
        if fall > self.fall:
            self.fall, self.printed, self.bound, self.t, self.w = fall, printed, bound, t, w
            self.signed, self.printed_signed = signed, printed_signed
        self.ratio = max(self.ratio, ratio)


def light_set_falls(v: fc.ChartView, cases=CARRY_CASES, t_step: float = 0.05) -> dict:
    """Per case, falls of the 14000-ft line with weight where its light set is read (OAT by
    t_step, weight by 100 lb), against the printed fall times the least carry."""
    terms = v.corrections["Alt14000"]
    out = {case: CarriedFall() for case in cases}
    ws = fc.W_GRID
    for t in fc.temperatures(14000.0, t_step):
        d = fc.vec_uncorrected(v, 14000, t, ws)
        light = ws[1:] < boundary14(t)
        printed = (d[:-1] - d[1:])
        for case in cases:
            if case[0] and t > fc.ANTI_ICE_T_MAX:
                continue
            c = fc.vec_correct(terms, d, *case)
            fall = (c[:-1] - c[1:])
            carry = np.maximum(least_carry(terms, "Alt14000", case, d[:-1]),
                               least_carry(terms, "Alt14000", case, d[1:]))
            bound = np.maximum(printed, 0.0) * carry
            x = fc.vec_line(terms["AntiIce"], d[:-1]) if case[0] else d[:-1]
            for i in np.flatnonzero(light & (fall > 1e-9)):
                r = fall[i] / bound[i] if bound[i] > 0 else math.inf
                out[case].note(r, fall[i], printed[i], bound[i], t, float(ws[i + 1]), x=float(x[i]))
    return out


def boundary_steps(v: fc.ChartView, cases=CARRY_CASES, t_step: float = 0.05) -> dict:
    """Per case, the signed step heavy - light at the 14000-ft boundary weight (OAT by t_step
    over the temperatures the line is read, and every knot), corrected against printed: a step
    below zero is a fall with weight, one above zero a fall with temperature where the boundary
    weight rises with it (below -20 deg C). The corrected fall, either way, may be at most the
    printed one times the least carry."""
    terms = v.corrections["Alt14000"]
    tlo, thi = line_t_range(14000)
    ts = sorted(set(float(t) for t in np.arange(tlo, thi + 1e-9, t_step)) |
                {float(k) for k in OAT14000 if tlo <= k <= thi})
    rows = []
    for t in ts:
        b = np.array([boundary14(t)])
        rows.append((t, float(b[0]), float(fc.vec_uncorrected(v, 14000, t, b, "lower")[0]),
                     float(fc.vec_uncorrected(v, 14000, t, b, "upper")[0])))
    t_arr = np.array([r[0] for r in rows])
    w_arr = np.array([r[1] for r in rows])
    lo = np.array([r[2] for r in rows])
    hi = np.array([r[3] for r in rows])
    rising = np.array([boundary14(t + 0.01) > boundary14(t - 0.01) for t in t_arr])
    out = {}
    for case in cases:
        res = CarriedFall()
        cold = t_arr <= fc.ANTI_ICE_T_MAX if case[0] else np.ones(len(t_arr), bool)
        c_lo, c_hi = fc.vec_correct(terms, lo, *case), fc.vec_correct(terms, hi, *case)
        carry = np.maximum(least_carry(terms, "Alt14000", case, lo),
                           least_carry(terms, "Alt14000", case, hi))
        step, cstep = hi - lo, c_hi - c_lo
        x = np.maximum(lo, hi)
        if case[0]:
            x = fc.vec_line(terms["AntiIce"], x)
        wfall = np.where(step < 0, -step, 0.0)      # falls with weight
        tfall = np.where(rising & (step > 0), step, 0.0)  # falls with temperature
        for i in np.flatnonzero(cold):
            printed = max(wfall[i], tfall[i])
            fall = max(-cstep[i], 0.0) if step[i] < 0 or not rising[i] else max(cstep[i], 0.0)
            if fall <= 1e-9:
                continue
            bound = printed * carry[i]
            r = fall / bound if bound > 0 else math.inf
            res.note(r, fall, printed, bound, float(t_arr[i]), float(w_arr[i]), float(cstep[i]),
                     float(step[i]), float(x[i]))
        out[case] = res
    return out


def step_at(v: fc.ChartView, t: float, case) -> tuple:
    """(printed, corrected) step heavy - light at the 14000-ft boundary weight at OAT t."""
    terms = v.corrections["Alt14000"]
    b = np.array([boundary14(t)])
    lo = fc.vec_uncorrected(v, 14000, t, b, "lower")
    hi = fc.vec_uncorrected(v, 14000, t, b, "upper")
    return (float(hi[0] - lo[0]),
            float(fc.vec_correct(terms, hi, *case)[0] - fc.vec_correct(terms, lo, *case)[0]))


def checks(tables: Tables, problems: Problems) -> dict:
    """The cross-chart and whole-domain checks, noting in problems each the lines we supply
    fail."""
    v = view(tables)
    out = {"switches": fc.set_switches(v)}
    out["scan"] = fc.monotonicity(v, cause, SCAN_CASES, all_knots=range(-40, 55, 5))
    for case, res in out["scan"].items():
        for var, causes in res.items():
            problems.expect(causes.get("supplied", fc.Fall()).count == 0,
                            f"{case}: a supplied line makes the field length fall with {var}",
                            causes.get("supplied", fc.Fall()).text())
    out["reach"] = fc.term_reach(v)
    out["factors"] = fc.factor_shares(tables.corrections, f10.printed_factors(), out["reach"],
                                      problems)
    out["flaps10"] = fc.flaps_comparison(f10.view(f10.build()), v, against_flaps10_reason,
                                         margin=SHARE_OF_FLAPS10)
    problems.expect("supplied" not in out["flaps10"], f"a supplied line makes flaps 20 need "
                    f"more than {SHARE_OF_FLAPS10:g} times the flaps-10 runway", out["flaps10"])
    # No corrected distance falls with altitude, the 12000-14000-ft span included.
    for case, res in out["scan"].items():
        problems.expect(all(f.count == 0 for f in res["altitude"].values()),
                        f"{case}: the field length falls with altitude", res["altitude"])
    out["light_falls"] = light_set_falls(v)
    out["boundary_steps"] = boundary_steps(v)
    out["climbs"] = climbs(tables, out["reach"], problems)
    # The 14000-ft uphill factor climbs along one line where the printed line's falls are read.
    out["fall_reach"] = max(r.reach for kind in ("light_falls", "boundary_steps")
                            for r in out[kind].values())
    problems.expect(out["fall_reach"] <= UPHILL_EVEN_TO,
                    f"the printed 14000-ft line's falls are read beyond {UPHILL_EVEN_TO:g} ft",
                    out["fall_reach"])
    for kind in ("light_falls", "boundary_steps"):
        for case, r in out[kind].items():
            problems.expect(r.fall <= r.bound + CARRY_SLACK
                            and r.ratio <= 1.0 + CARRY_SLACK / max(r.bound, 1.0),
                            f"{kind} {case}: a corrected fall beyond its bound", vars(r))
    f10v = f10.view(f10.build())
    out["flaps10_corrected"] = {}
    for case in CORRECTED_CASES:
        r = fc.flaps_comparison(f10v, v, corrected_reason(f10v, v, case), margin=SHARE_OF_FLAPS10,
                                case=case)
        problems.expect("supplied" not in r, f"{case}: a supplied line makes flaps 20 need more "
                        f"than {SHARE_OF_FLAPS10:g} times the flaps-10 runway", r)
        out["flaps10_corrected"][case] = r
    return out


def margin_below_14000(tables: Tables):
    """Smallest distance by which the 12000-ft line lies below the 14000-ft line where the two
    are read together."""
    worst, at = math.inf, None
    for t in np.arange(t_min(14000.0), t_max(12000.0) + 1e-9, 0.5):
        for w in np.arange(W_MIN, W_MAX + 1e-9, 100.0):
            d = altitude_line(tables, 14000, float(t), float(w)) - altitude_line(tables, 12000, float(t), float(w))
            if d < worst:
                worst, at = d, (float(t), float(w))
    return worst, at


# --------------------------------------------------------------------------------------------
# Output.


DECL_SPECIFIER = "inline constexpr"  # the tables are read by the chart, its corrections and the tests


def tables_header(tables: Tables) -> str:
    out = [generated_header(GENERATOR, "Flaps-20 dry-runway takeoff field length: temperature "
                            "lines, the 14000-ft boundary weight and the corrections."),
           "// Values printed in the flight manual are kept as printed; the rest are synthesized",
           "// from the model in the generator's docstring. Not for flight planning.",
           "#pragma once\n",
           "#include <array>",
           "#include <span>\n",
           f'#include "{DISTANCE_HEADER}"',
           '#include "charts/lookup/fitted_line.h"\n',
           "namespace tarvex::fieldlength20 {\n"]
    for a, fl in tables.chart.items():
        out.append(f"// ---- {a} ft: field length (ft) over CalcWeight (lb)")
        names = []
        for x in fl:
            nm = f"kAlt{a}Line{x.k}"
            names.append(nm)
            out.append(f"// line {x.k}: {cpp_double(x.t)} deg C" + (" (as printed)" if x.given else ""))
            out.append(cpp_line_tables(nm, x.line, specifier=DECL_SPECIFIER))
        out.append(f"inline constexpr std::array<PiecewiseLine, {len(names)}> kAlt{a}Lines{{\n"
                   f"    {', '.join(names)}}};\n")
    for part, lines in (("Lower", LOWER_14000), ("Upper", UPPER_14000)):
        label = "below the boundary weight" if part == "Lower" else "at or above the boundary weight"
        out.append(f"// ---- 14000 ft, {label} (as printed): field length (ft) over CalcWeight (lb)")
        names = []
        for k, line in enumerate(lines, 1):
            nm = f"kAlt14000{part}Line{k}"
            names.append(nm)
            out.append(f"// line {k}: {OAT14000[k - 1]} deg C")
            out.append(cpp_line_tables(nm, line, specifier=DECL_SPECIFIER))
        out.append(f"inline constexpr std::array<PiecewiseLine, {len(names)}> kAlt14000{part}Lines{{\n"
                   f"    {', '.join(names)}}};\n")
    out.append("// ---- 14000 ft: boundary weight (lb) between the two sets, over OAT (deg C), as printed")
    out.append(cpp_line_tables("kBoundary14000", BOUNDARY_14000, specifier=DECL_SPECIFIER))
    out.append("// ---- Corrections: anti-ice gives the new distance (ft), slope factors ft per %,")
    out.append("// wind factors ft per kt, all over the running distance (ft).")
    for member, terms in tables.corrections.items():
        for term, ft in terms.items():
            src = "as printed" if ft.given else "synthesized around the printed pieces"
            out.append(f"// {member} {term} ({src})")
            out.append(cpp_line_tables(f"k{member}{term}", ft.line, specifier=DECL_SPECIFIER))
    out += cpp_corrections_section([(f"k{m}", "AntiIce" in terms)
                                    for m, terms in tables.corrections.items()], DECL_SPECIFIER)
    # The lookups are the flaps-10 chart's: both charts print the same temperature knots.
    out += cpp_distance_altitude_lines(
        [(a, f10.TABLE_A[a][1], "kAlt14000LowerLines" if a == 14000 else f"kAlt{a}Lines",
          "kAlt14000UpperLines" if a == 14000 else None,
          "kBoundary14000" if a == 14000 else None, f"k{TABLE_A[a][1]}Corrections")
         for a in ALTITUDES], DECL_SPECIFIER)
    rows = []
    for a, fl in tables.chart.items():
        for x in fl:
            rows.append((f"kAlt{a}Line{x.k}", PRINTED.join_tolerance() if x.given else 1e-6))
    for part, lines in (("Lower", LOWER_14000), ("Upper", UPPER_14000)):
        for k, line in enumerate(lines, 1):
            gaps = [abs(eval_piece(line.pieces[j], b) - eval_piece(line.pieces[j + 1], b))
                    for j, b in enumerate(line.breaks)]
            rows.append((f"kAlt14000{part}Line{k}", max(gaps + [0.0]) * 1.01 + 1e-9))
    rows.append(("kBoundary14000", PRINTED.join_tolerance("Boundary14000")))
    for member, terms in tables.corrections.items():
        for term, ft in terms.items():
            tol = (PRINTED_CORRECTIONS.join_tolerance(f"Member{member[3:]}{term}") if ft.given
                   else 1e-6)
            rows.append((f"k{member}{term}", tol))
    out += fc.join_checks_cpp(rows, DECL_SPECIFIER)
    out.append("}  // namespace tarvex::fieldlength20\n")
    return "\n".join(out)


def probe_rows(tables: Tables):
    rows = random_probe_rows(20261220)
    for a in ALTITUDES:  # every knot, at breaks of the lines
        for t in TABLE_A[a][0]:
            if a == 14000:
                rows.append([float(a), float(t), boundary14(float(t)), 1, -1.0, -5.0])
                continue
            for fl in tables.chart[a]:
                for b in fl.line.breaks[:2]:
                    rows.append([float(a), float(t), float(b), 0, 0.0, 0.0])
    return rows


CLIMB_TERMS = ("Uphill", "Tailwind")


def steepest_climb(line: Line, lo: float, hi: float):
    """Steepest rise of a factor's magnitude between lo and hi (per ft of distance), and where."""
    xs = np.linspace(lo, hi, 4001)
    ys = np.abs(fc.vec_line(line, xs))
    dy = np.diff(ys) / np.diff(xs)
    i = int(np.argmax(dy))
    return float(dy[i]), float(0.5 * (xs[i] + xs[i + 1]))


def climbs(tables: Tables, reach: dict, problems: Problems) -> dict:
    """{term: (printed steepest, {member: (steepest, at)})} for the uphill and tailwind factors,
    each read from 2000 ft to the longest distance it reads; notes in problems each climb that
    runs to a printed plateau steeper than both the printed factors' own steepest climb and the
    even climb the printed levels force, and each uphill climb steeper than UPHILL_SLOPE_CAP."""
    out = {}
    for term in CLIMB_TERMS:
        printed = steepest_climb(GIVEN_0TO2000[term], fc.FACTOR_LO, GIVEN_0TO2000[term].breaks[-1])[0]
        rows = {}
        for member, terms in tables.corrections.items():
            if member == "Alt0to2000":
                continue
            rows[member] = steepest_climb(terms[term].line, fc.FACTOR_LO, reach[member][term])
            if term == "Uphill":
                problems.expect(rows[member][0] <= UPHILL_SLOPE_CAP * (1.0 + 1e-6),
                                f"{member}: the uphill factor climbs steeper than "
                                f"{UPHILL_SLOPE_CAP:g} ft per % per ft", rows[member])
            elif (member, term) in EVEN_CLIMBS:
                allowed = max(printed, even_climb(member, term))
                problems.expect(rows[member][0] <= allowed * (1.0 + 1e-6),
                                f"{member} {term}: the factor climbs steeper than the printed "
                                f"ones and the even climb ({allowed:.4f})", rows[member])
        out[term] = (printed, rows)
    return out


def carry_report(tables: Tables, ck: dict) -> list:
    v = view(tables)
    lines = ["The printed 14000-ft line's own falls as the corrections carry them. A term moves a fall of the",
             "distance entering it by its carry, 1 + s f'(d) (s the slope % or wind kt). Where the manual prints",
             "a factor's plateau at high altitude the factor must climb to it from its short-distance level;",
             "spread evenly between the printed levels, the climbs (the least steepness they force):"]
    for (member, term) in EVEN_CLIMBS:
        (x0, y0), (x1, y1) = climb_ends(member, term)
        lines.append(f"  {member:16s} {term:9s} {y0:9.3f} at {x0:5.0f} ft to {y1:9.3f} at {x1:5.0f} ft: "
                     f"{even_climb(member, term):.4f} per ft")
    m, r, b = uphill_14000_shape()
    lines.append("The supplied tailwind factors climb along those lines. The 14000-ft uphill factor climbs at")
    lines.append(f"{m:.4f} ft per % per ft up to 6000 ft, then from {r:.4f} at 6000 ft to {b:.4f} at 7000 ft, no steeper")
    lines.append(f"than {m:.4f} up to {UPHILL_EVEN_TO:.0f} ft (the printed 14000-ft line's falls enter the slope term at")
    lines.append(f"{ck['fall_reach']:.0f} ft at the longest): where they are read it carries less than the even climb, and it")
    lines.append(f"climbs the rest above them, no steeper than {UPHILL_SLOPE_CAP:g} ft per % per ft (the printed sea-level")
    lines.append("factor's steepest 100 ft).")
    lines.append("Steepest climb of each supplied uphill and tailwind factor (magnitude, per ft of distance) from")
    lines.append("2000 ft to the longest distance it reads, against the printed factors' own steepest climb:")
    for term, (printed, rows) in ck["climbs"].items():
        lines.append(f"  {term:9s} printed {printed:.4f}; " + ", ".join(
            f"{mb} {x:.4f} at {at:.0f} ft" for mb, (x, at) in rows.items()))
    lines.append("")
    lines.append("The least carry the printed data force on a fall: the even climb where a term reads a distance")
    lines.append("inside it, else none; anti-ice the steepest printed linear anti-ice piece "
                 f"({anti_ice_carry():.6f}); downhill")
    lines.append(f"1 + s times the steepest fall of a printed linear downhill piece ({downhill_carry_slope():.7f} per ft); headwind")
    lines.append("none above 1 (the printed headwind factors fall with distance, shrinking a fall). Every corner of")
    lines.append("the screen's range is swept (anti-ice off and on up to 10 C; slope -2.5, 0, +2.5 %; wind -10, 0,")
    lines.append("+50 kt; each term is linear in its slope or wind at a given distance, so the corners bound the")
    lines.append("cases between). A corrected fall may be at most the printed line's own fall times")
    lines.append("that least carry at the distances each term reads. Light set (14000 ft, OAT by 0.05 C, weight by")
    lines.append("100 lb) and set boundary (signed step heavy - light at the boundary weight, OAT by 0.05 C and")
    lines.append("every knot; below 0 a fall with weight, above 0 with temperature below -20 C), per case")
    lines.append("(anti-ice, slope %, headwind kt): the deepest corrected fall, the printed fall there and the")
    lines.append("bound, and the worst share of the bound anywhere:")
    for case in CARRY_CASES:
        lf, bs = ck["light_falls"][case], ck["boundary_steps"][case]
        lines.append(f"  {str(case):18s} light {lf.fall:5.2f} ft (printed {lf.printed:4.2f}, bound {lf.bound:5.2f}) "
                     f"at {lf.t:6.2f} C {lf.w:5.0f} lb, share {lf.ratio:.4f}")
        lines.append(f"  {'':18s} step  {bs.signed:+6.2f} ft (printed {bs.printed_signed:+6.2f}, bound {bs.bound:5.2f}) "
                     f"at {bs.t:6.2f} C, share {bs.ratio:.4f}")
    lines.append("Where the printed data force a corrected fall beyond the printed line's own: wherever an uphill")
    lines.append("slope or a tailwind is read inside its climb, by the even climb's carry; with anti-ice and a")
    lines.append("downhill slope, by the printed pieces' carries. Every other corrected fall stays within the")
    lines.append("printed line's own (the headwind cases to 50 kt included). At each case's deepest")
    lines.append("corrected fall, the printed fall, what the printed data force there and the excess (ft):")
    for case in CARRY_CASES:
        lf, bs = ck["light_falls"][case], ck["boundary_steps"][case]
        if lf.bound - lf.printed > 1e-6 or bs.bound - bs.printed > 1e-6:
            lines.append(f"  {str(case):18s} light set {lf.printed:.2f} -> {lf.bound:.2f} (+{lf.bound - lf.printed:.2f}), "
                         f"set boundary {bs.printed:.2f} -> {bs.bound:.2f} (+{bs.bound - bs.printed:.2f})")
    lines.append("At 18.5 C the printed step heavy - light and the corrected one (ft):")
    for case in ((0, 0.0, 0.0), (0, 1.0, -10.0), (0, 2.5, -10.0), (0, 2.5, 0.0), (0, 0.0, -10.0)):
        p, c = step_at(v, 18.5, case)
        lines.append(f"  {str(case):18s} {p:+.2f} -> {c:+.2f}")
    lines.append("")
    return lines


def report(tables: Tables) -> str:
    lines = [f"Generated by {GENERATOR} -- do not edit.",
             "Flaps-20 dry-runway takeoff field length: check report of the synthesized tables.",
             "", "Calibration of the floor: " + ", ".join(f"{k} = {v:.6g}" for k, v in vars(CAL20).items()),
             "Heavy-branch level H(a) at 15 deg C: " + ", ".join(f"{a}: {h:.2f}" for a, h in H.items()),
             ""]
    problems = Problems()
    done = validate(tables, problems)
    lines += structure_lines(done, not problems.found)
    lines.append("")
    lines.append("Temperature lines: worst fit error to the model over 19500-42700 lb (ft), worst join")
    lines.append("gap (ft), turning points and deepest fall between 20000 and 42200 lb, zero-slope rows.")
    worst_err = worst_gap = 0.0
    for a, fl in tables.chart.items():
        for x in fl:
            fall = largest_fall(x.line, W_MIN, W_MAX)
            ext = extrema_count(x.line, W_MIN, W_MAX)
            if not x.given:
                worst_err, worst_gap = max(worst_err, x.max_error), max(worst_gap, x.max_join_gap)
            note = " (printed: its own dip between 20000 and 27500 lb)" if x.given else ""
            lines.append(f"  {a:5d} ft {x.t:5.0f} C  {len(x.line.pieces):2d} pieces  err {x.max_error:6.2f}"
                         f"  gap {x.max_join_gap:8.1e}  turns {ext}  fall {fall:8.2e}"
                         f"  slope rows {x.slope_constraints}{note}")
    lines.append(f"Worst fit error {worst_err:.2f} ft, worst join gap {worst_gap:.1e} ft (fitted lines).")
    lines.append("")
    lines.append("Neighbouring temperature lines, smallest gap where both are read (ft):")
    for a, m in neighbour_margins(tables).items():
        lines.append(f"  {a:5d} ft {m:8.2f}")
        problems.expect(m > 0.0, f"{a} ft: neighbouring lines meet or cross where read", m)
    m, at = margin_below_14000(tables)
    lines.append(f"The 12000-ft line below the printed 14000-ft line where both are read: smallest margin "
                 f"{m:.2f} ft (at {at[0]:.1f} C, {at[1]:.0f} lb).")
    problems.expect(m > 0.0, "the 12000-ft line meets or crosses the printed 14000-ft line", at)
    lines.append("")
    ck = checks(tables, problems)
    lines.append("Corrections: worst fit error to the model and worst join gap between "
                 f"{CORR_LO:g} and {CORR_HI:g} ft;")
    lines += fc.factor_report_head()
    for member, terms in tables.corrections.items():
        for term, ft in terms.items():
            src = "printed" if ft.given else f"err {ft.max_error:7.2f}"
            share = fc.factor_share_text(ck["factors"], (member, term), ck["reach"])
            lines.append(f"  {member:16s} {term:9s} {src:12s} gap {ft.max_join_gap:8.1e}{share}")
    lines.append("")
    d = ck["switches"][14000]
    kt, kj = d["lowest_knot"]
    lines.append("The printed 14000-ft line's set switch, heavy - light at the boundary weight (ft, signed):")
    lines.append(f"  lowest at the knots {kj:+.2f} (at {kt:g} C); between knots the deepest fall with rising")
    lines.append(f"  temperature {d['fall']:.2f} ft (at {d['fall_t']:.2f} C) and the deepest the heavy set lies")
    lines.append(f"  below the light one {d['below']:.2f} ft (at {d['below_t']:.2f} C): the tolerances the flaps-10")
    lines.append("  chart keeps to.")
    lines.append("")
    lines += fc.scan_report(ck["scan"], fc.SCAN_HEAD[:1] + [
        "0.5 C and every knot, weight by 100 lb): signed falls found, count and deepest, by cause",
        "(the printed lines' own falls, as the corrections carry them), for each case (anti-ice,",
        "slope %, headwind kt):"])
    lines += carry_report(tables, ck)
    lines.append("Against flaps 10, level and calm, anti-ice off, from 30000 lb up to the lower of the")
    lines.append("flaps-10 climb limit, 2000 lb below the flaps-20 one and MTOW (PA by 250 ft, OAT by 0.5 C,")
    lines.append(f"weight by 100 lb): points where flaps 20 needs more than {SHARE_OF_FLAPS10:g} times the flaps-10")
    lines.append("runway, by what forces them, with the worst share:")
    for k, (n, r, at) in ck["flaps10"].items():
        where = f" at {at[0]:g} ft, {at[1]:.2f} C, {at[2]:.0f} lb" if at else ""
        if k == "all":
            lines.append(f"  all points: {n} over, worst share {r:.4f}{where}")
        else:
            lines.append(f"  {k}: {n} points, worst {r:.4f}{where}")
    worst = ck["flaps10"].get("printed 14000-ft line read (above 12000 ft)")
    if worst:
        pa, t, w = worst[2]
        t10 = f10.build()
        a20, a10 = altitude_line(tables, 14000, t, w), f10.altitude_line(t10, 14000, t, w)
        lines.append(f"  there the printed 14000-ft line gives {a20:.0f} ft against the flaps-10 14000-ft line's "
                     f"{a10:.0f} ft ({a20 / a10:.4f});")
        lines.append(f"  the 12000-ft lines {altitude_line(tables, 12000, t, w):.0f} and "
                     f"{f10.altitude_line(t10, 12000, t, w):.0f} ft (flaps 20, flaps 10).")
    lines.append("")
    lines.append("The same with the corrections (anti-ice off; slope %, headwind kt), flaps 20 against flaps 10 on")
    lines.append("the same runway: points where flaps 20 needs more than "
                 f"{SHARE_OF_FLAPS10:g} times the flaps-10 runway, by what")
    lines.append("forces them. Up to 2000 ft both flap settings' factors are printed: the flaps-20 uphill factor")
    lines.append("climbs from 4000 to 6000 ft of distance (156 to 1512 ft per %), the flaps-10 one from 5500 to")
    lines.append("7000 ft (279 to 1447), and the flaps-20 downhill factor lengthens short distances more (-68")
    lines.append("against -20 ft per % at 4000 ft). Between 2000 and 4000 ft the flaps-10 3000-ft factors are")
    lines.append("printed too, and the flaps-20 3000-4000-ft factors are the printed sea-level ones (the uphill")
    lines.append("one moved out by 3 %; it cannot lie lower without the corrected distance falling with")
    lines.append("altitude). From 4000 ft up each flaps-10 slope and wind factor is held on the flaps-20")
    lines.append("factor's side:")
    for case, res in ck["flaps10_corrected"].items():
        n, r, at = res["all"]
        where = f" at {at[0]:g} ft, {at[1]:.2f} C, {at[2]:.0f} lb" if at else ""
        lines.append(f"  {case}: {n} over, worst share {r:.4f}{where}")
        for k, (n, r, at) in res.items():
            if k != "all":
                lines.append(f"      {k}: {n} points, worst {r:.4f} at {at[0]:g} ft, {at[1]:.2f} C, {at[2]:.0f} lb")
    ex = (10000.0, -19.0, 35000.0, 0, 2.5, -10.0)
    d20 = dry_tofl(tables, *ex)
    d10 = f10.dry_tofl(f10.build(), *ex)
    lines.append(f"  e.g. 10000 ft, -19 C, 35000 lb, +2.5 %, 10 kt tailwind: flaps 20 {d20:.0f} ft, flaps 10 {d10:.0f} ft.")
    lines.append("")
    lines += fc.field_length_table(view(tables))
    lines.append("Share of the flaps-10 field length at ISA and ISA + 20, for 22000, 32000 and 42200 lb:")
    t10 = f10.build()
    for pa in (0, 4000, 8000, 12000):
        cells = ["/".join(f"{dry_tofl(tables, pa, t, w) / f10.dry_tofl(t10, pa, t, w):.3f}"
                          for w in (22000, 32000, 42200)) for t in (isa(pa), isa(pa) + 20)]
        lines.append(f"  {pa:5d} ft  " + "   ".join(cells))
    lines += problems.lines()
    return "\n".join(lines) + "\n"


def generate():
    tables = build()
    return {OUT + "fieldlength20_tables.h": tables_header(tables),
            OUT + "fieldlength20_probes.h": fc.probes_file(GENERATOR, "20", "fieldlength20", view(tables),
                                                          probe_rows(tables)),
            OUT + "fieldlength20_report.txt": report(tables)}
