"""Flaps-10 wet-runway takeoff distance, the checks of its own (the model: wetdist10_model.py,
the fit: wetdist10_fit.py): the tables against every structural statement of the printed chart,
the wet distance against the dry flaps-10 field length and its growth with altitude against the
flaps-20 wet lines, and the corrected distance against the floor chart
(wetdist10_before.json).
"""

from __future__ import annotations

import math

import numpy as np

from . import fieldlength10_fit as dry
from . import wetdist_common_mirror as wmirror
from .core.domain import isa
from .core.check import Problems
from .core.lookup import Piece, eval_line
from .wetdist_common_mirror import WetChart, line_t_range
from .wetdist10_fit import BEFORE_CASES, PARTS, Tables, _read_mask, chart_before, chart_of, \
    member_terms
from .wetdist10_model import (ALTITUDES, ANTI_ICE_FIRST, CORR_CONSTANTS, CORR_PINS, CORR_STRUCT,
                              GIVEN_4000, GIVEN_MEMBER, HEAVY0, LIGHT0, MEMBERS, STRUCT, TABLE, K,
                              L, _wet20_ratio, level, structure)


def _kind(p: Piece) -> str:
    return "KLQC"[p.degree]


# --------------------------------------------------------------------------------------------
# Checks through the mirrored mechanism.


def wet_dry_growth(tables: Tables):
    """Per altitude line: the mean ratio of the wet distance to the dry flaps-10 field length
    (both uncorrected) over ISA - 15 to ISA + 20 deg C and 30000 to 42200 lb, and the least of
    the level factor over the flaps-20 wet model's own altitude ratio (at least 1: the flaps-10
    wet distance grows with altitude at least as the flaps-20 one does)."""
    dry_tables = dry.build()
    out = {}
    for a in ALTITUDES:
        ts = np.arange(isa(a) - 15.0, isa(a) + 20.0 + 1e-9, 2.5)
        rs = [chart_of(tables).distance(a, float(t), float(w))
              / dry.dry_tofl(dry_tables, a, float(t), float(w))
              for t in ts for w in np.arange(30000.0, 42200.0 + 1e-9, 1000.0)]
        tlo, thi = line_t_range(a)
        least = min(level(a, float(t)) / _wet20_ratio(a, float(t))
                    for t in np.arange(math.ceil(tlo), thi, 0.5))
        out[a] = (float(np.mean(rs)), min(rs), max(rs), least)
    return out


def wet_over_dry(tables: Tables, problems: Problems):
    """The wet distance over the dry flaps-10 field length (both uncorrected) over the domain:
    the least ratio from 2000 ft up and below it, and how many grid points lie below 1 (noted
    in problems up to ISA + 20 deg C)."""
    dry_tables = dry.build()
    out = {"to ISA + 20": [math.inf, None, 0, 0], "from 2000 ft": [math.inf, None, 0, 0],
           "below 2000 ft": [math.inf, None, 0, 0]}
    for pa, ts, ws in wmirror.domain_grid(1000.0, 1.5, 1100.0):
        for t in ts:
            keys = ["from 2000 ft" if pa >= 2000 else "below 2000 ft"]
            if t <= isa(pa) + 20:
                keys.append("to ISA + 20")
            for w in ws:
                r = chart_of(tables).distance(pa, t, w) / dry.dry_tofl(dry_tables, pa, t, w)
                for key in keys:
                    rec = out[key]
                    rec[3] += 1
                    if r < 1:
                        rec[2] += 1
                    if r < rec[0]:
                        rec[0], rec[1] = r, (pa, round(t, 1), w)
    problems.expect(out["to ISA + 20"][2] == 0,
                    "the wet distance below the dry one up to ISA + 20 deg C", out["to ISA + 20"])
    return out


# --------------------------------------------------------------------------------------------
# Checks of the structure against the printed tables.


def validate(tables: Tables, problems: Problems) -> list:
    """Checks the tables against every structural statement of the flight manual's data, noting
    in problems each breach; returns what was checked for the report."""
    done = []
    for a in ALTITUDES:
        problems.expect([t for (aa, t) in STRUCT if aa == a] == TABLE[a][0],
                        f"{a} ft: temperature knots not as printed")
        for part in PARTS:
            fl = tables.chart[(a, part)]
            problems.expect(len(fl) == len(TABLE[a][0]), "temperature lines not as printed",
                            (a, part))
            for x in fl:
                kinds, breaks = structure(a, x.t, part)
                problems.expect([_kind(p) for p in x.line.pieces] == kinds,
                                "piece kinds not as printed", (a, part, x.t))
                problems.expect(list(x.line.breaks) == breaks, "breaks not as printed",
                                (a, part, x.t))
                if a == 0:
                    problems.expect(x.line == (LIGHT0 if part == "light" else HEAVY0)[int(x.t)],
                                    "a sea-level line not as printed", (part, x.t))
    done.append("every temperature line of both sets has the printed kinds at the printed breaks; "
                "the 0-ft lines are the printed ones")
    for member in MEMBERS:
        problems.expect(set(member_terms(member)) == set(tables.corrections[member]),
                        "correction terms not as printed", member)
        for term, ft in tables.corrections[member].items():
            kinds, breaks = CORR_STRUCT[member][term]
            problems.expect(list(ft.line.breaks) == breaks, "correction breaks not as printed",
                            (member, term))
            for i, (kd, p) in enumerate(zip(kinds, ft.line.pieces)):
                if kd == "I":
                    problems.expect(p == L(1, 0),
                                    "a band printed as unchanged changes the distance",
                                    (member, term))
                else:
                    problems.expect(_kind(p) == kd, "correction kinds not as printed",
                                    (member, term, i))
            if term == "AntiIce":
                problems.expect(ft.line.pieces[0] == ANTI_ICE_FIRST[member],
                                "the printed first anti-ice band not kept", member)
            if (member, term) in CORR_CONSTANTS:
                problems.expect(ft.line.pieces[-1] == K(CORR_CONSTANTS[(member, term)]),
                                "a printed constant end piece not kept", (member, term))
        if member == GIVEN_MEMBER:
            problems.expect(all(tables.corrections[member][t].line == GIVEN_4000[t]
                                for t in GIVEN_4000), "the 4000-ft member not as printed")
    cubic = [(m, t) for m, ts in tables.corrections.items() for t, ft in ts.items()
             for j, p in enumerate(ft.line.pieces) if p.degree == 3 and
             not (ft.line.breaks[j] - ft.line.breaks[j - 1] == 1500.0)]
    problems.expect(not cubic, "a cubic on a band not 1500 ft wide", cubic)
    done.append("correction members: terms, breaks and kinds as printed, the printed first "
                "anti-ice bands and constant end pieces, every cubic on a band 1500 ft wide, "
                "the 4000-ft member as printed")
    for (m_, t_), pins in CORR_PINS.items():
        for x, y in pins:
            problems.expect(abs(eval_line(tables.corrections[m_][t_].line, x) - y) < 1e-6,
                            "a factor of the 0-ft member off its printed worked value",
                            (m_, t_, x))
    done.append("the 0-ft member's factors pass through its printed worked values")
    return done


# --------------------------------------------------------------------------------------------
# Never shorter than the floor chart, corrected (how the lines are held so: wetdist10_fit.py).


def shorter_than_before(chart: WetChart, before: wmirror.Grid | None = None) -> dict:
    """Per altitude line, corrected, on the fine grid (0.5 deg C, 100 lb) of the temperatures
    it is read at, for every anti-ice setting, slope and wind of BEFORE_CASES: (points shorter
    than the floor chart gives, most feet shorter, (OAT, weight, case) there, the slopes where
    any is). Between altitude lines the lookup blends two of them, so no wet distance anywhere
    is shorter than the floor chart's where no altitude line is."""
    before = before or wmirror.Grid(chart_before())
    now = wmirror.Grid(chart)
    out = {}
    for a in ALTITUDES:
        m = _read_mask(a)
        n, worst, where, slopes = 0, 0.0, None, set()
        for case in BEFORE_CASES:
            short = (before.corrected(a, case) - now.corrected(a, case))[m]
            k = int(np.count_nonzero(short > 1e-9))
            n += k
            if k:
                slopes.add(case[1])
            i = int(np.argmax(short))
            if short.flat[i] > worst:
                ti, wi = np.unravel_index(i, short.shape)
                worst, where = float(short.flat[i]), (float(wmirror.T_GRID[m][ti]),
                                                     float(wmirror.W_GRID[wi]), case)
        out[a] = (n, worst, where, sorted(slopes))
    return out
