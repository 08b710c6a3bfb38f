"""Flaps-20 wet-runway takeoff distance, the checks of its own (the model: wetdist20_model.py,
the fit: wetdist20_fit.py): the tables against every structural statement of the printed chart
and its worked values, the corrections' direction over the domain, and the dry flaps-20 field
length the shared checks (wetdist_common_checks.py) set the wet distance beside.
"""

from __future__ import annotations

import math

from . import fieldlength20 as dry
from . import wetdist_common_mirror as wmirror
from .core.check import Problems
from .core.lookup import Piece, eval_piece
from .wetdist20_fit import WORKED_BETWEEN, Tables, chart_of, correct
from .wetdist20_model import (ANTI_ICE_FIRST, CORR_STRUCT, GIVEN, LAST_BAND, OAT_KNOTS, REGIME,
                              STRUCT, WORKED, L)


def round_tenth(x: float) -> float:
    """The screens' rounding to the tenth, half up."""
    return math.floor(10.0 * x + 0.5) / 10.0


# --------------------------------------------------------------------------------------------
# Checks through the mirrored mechanism.


def corrected_scan(tables: Tables):
    """The corrections act the documented way over the domain: anti-ice on, an uphill slope
    and a tailwind never shorten the distance by more than the printed factors' own
    short-distance signs allow; a headwind always shortens it. Returns counts of points
    where the corrected distance moves the other way, by term."""
    out = {"anti-ice": 0, "uphill": 0, "tailwind": 0, "headwind": 0}
    for pa, ts, ws in wmirror.domain_grid(pa_step=1000.0, t_step=4.0, w_step=1100.0):
        for t in ts:
            for w in ws:
                d0 = chart_of(tables).distance(pa, t, w)
                if chart_of(tables).distance(pa, t, w, wind=10.0) > d0:
                    out["headwind"] += 1
                if chart_of(tables).distance(pa, t, w, wind=-5.0) < d0:
                    out["tailwind"] += 1
                if chart_of(tables).distance(pa, t, w, slope=1.0) < d0:
                    out["uphill"] += 1
                if chart_of(tables).distance(pa, t, w, anti_ice=1) < d0 - 15.0:
                    out["anti-ice"] += 1
    return out


# --------------------------------------------------------------------------------------------
# Checks of the structure against the printed tables.


def _kind(p: Piece) -> str:
    return "KLQC"[p.degree]


def validate(tables: Tables, problems: Problems) -> list:
    """Checks the tables against every structural statement of the flight manual's data and its
    worked values, noting in problems each breach; returns what was checked for the report."""
    done = []
    for (a, s), fl in tables.chart.items():
        problems.expect(len(fl) == len(OAT_KNOTS[a]), "temperature lines not as printed", (a, s))
        for x in fl:
            kinds, breaks = STRUCT[(a, x.t, s)]
            problems.expect(list(x.line.breaks) == breaks, "breaks not as printed", (a, s, x.t))
            problems.expect([_kind(p) for p in x.line.pieces] == kinds,
                            "piece kinds not as printed", (a, s, x.t))
            for i, p in GIVEN.get((a, x.t, s), {}).items():
                problems.expect(x.line.pieces[i] == p, "a printed piece not kept", (a, s, x.t, i))
    done.append("every temperature line with its printed breaks and kinds; every printed piece "
                "kept as printed (the sea-level line in full and the specimens)")
    for a, line in REGIME.items():
        gaps = [abs(eval_piece(line.pieces[j], b) - eval_piece(line.pieces[j + 1], b))
                for j, b in enumerate(line.breaks)]
        problems.expect(max(gaps) < 0.5, "a regime weight jumps by half a pound or more",
                        (a, gaps))
    done.append("regime weights continuous to within half a pound at their band limits")
    for a, terms in tables.corrections.items():
        problems.expect(("AntiIce" in terms) == (a >= 4000),
                        "an anti-ice term where none is printed, or none where one is", a)
        for term, ft in terms.items():
            kinds, breaks = CORR_STRUCT[a][term]
            problems.expect(list(ft.line.breaks) == breaks, "correction breaks not as printed",
                            (a, term))
            for i, (kd, p) in enumerate(zip(kinds, ft.line.pieces)):
                if kd == "I":
                    problems.expect(p == L(1, 0),
                                    "a band printed as unchanged changes the distance", (a, term))
                elif (a, term) in LAST_BAND and i == len(kinds) - 1:
                    problems.expect(p == LAST_BAND[(a, term)][0]
                                    and breaks[-1] == LAST_BAND[(a, term)][1],
                                    "the printed constant last band not kept", (a, term))
                elif term == "AntiIce" and i == 0 and a in ANTI_ICE_FIRST:
                    problems.expect(p == ANTI_ICE_FIRST[a],
                                    "the printed first anti-ice band not kept", a)
                else:
                    problems.expect(_kind(p) == kd, "correction kinds not as printed",
                                    (a, term, i))
            if term != "AntiIce" and kinds.count("C"):
                for i, kd in enumerate(kinds):
                    if kd == "C":
                        problems.expect(breaks[i] - breaks[i - 1] == 1500.0,
                                        "a cubic on a band not 1500 ft wide", (a, term))
    done.append("correction members: breaks and kinds as printed, the printed first anti-ice "
                "bands and constant last bands, every cubic on a band 1500 ft wide, no "
                "anti-ice term at 0 and 2000 ft")
    for row in WORKED:
        a, t, w, v = row
        d = chart_of(tables).altitude_line(a, t, w)
        problems.expect(abs(d - v) < 1e-6, f"{row.where}: a worked value off at its altitude line",
                        (a, t, w, d, v))
    done.append("the printed worked values at their altitude lines (to 1e-6 ft)")
    for row in WORKED_BETWEEN:
        a, t, w, v, lines = row
        d = chart_of(tables).altitude_line(a, t, w)
        problems.expect(round_tenth(d) == v and d - (v - 0.05) < 1e-6,
                        f"{row.where}: a worked value between two lines off its printed digits",
                        (a, t, w, d, v))
        for tl in lines:
            at = next(x for x in WORKED if tuple(x[:3]) == (a, tl, w))
            problems.expect(round_tenth(chart_of(tables).altitude_line(a, tl, w)) == round_tenth(
                at[3]), f"{at.where}: a worked value at its altitude line off its printed digits",
                (a, tl, w))
    done.append("the worked values printed between two such lines at their printed digits "
                "(rounded half up to the tenth, as the screens round): " + ", ".join(
                    f"{a} ft {t:g} C {w:g} lb {v:g}" for a, t, w, v, _ in WORKED_BETWEEN))
    d1 = correct(tables, 0, 5000.0, 1, -1.0, 0.0)
    d2 = correct(tables, 0, 5000.0, 1, -1.0, 10.0)
    problems.expect(abs(d1 - 5178.675) < 5e-4 and abs(d2 - 4832.7784) < 5e-5,
                    "the printed 0-ft correction off", (d1, d2))
    done.append("the printed 0-ft correction: 5000 ft, anti-ice on (no term), 1 % downhill, "
                "10 kt headwind: 5178.675 then 4832.7784 ft")
    return done


def _dry_mirror():
    """The dry flaps-20 field length through its generator's mirror of the chart."""
    dry_tables = dry.build()
    return lambda pa, t, w, ai, slope, wind: dry.dry_tofl(dry_tables, pa, t, w, ai, slope, wind)
