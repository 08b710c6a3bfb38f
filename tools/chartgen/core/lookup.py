"""The chart mechanism of src/charts/lookup and src/charts/kinds, mirrored operation for operation.

Every check a generator makes runs through this arithmetic: piece evaluation and band tests
(fitted_line.h), the knot lookups (lookups.h), the two-stage procedure of the V1, Vmbe and
gradient charts (charts/kinds/two_stage_chart.cpp), the correction step
(charts/kinds/correction_step.cpp) and the distance charts' procedure (the dry field length and
the wet distance, charts/kinds/distance_chart.cpp). The probe tables the generators write prove
the mirror and the C++ agree to the bit.

This module imports nothing of the generators.
"""

from __future__ import annotations

import math
from dataclasses import dataclass
from typing import Sequence

@dataclass(frozen=True)
class Piece:
    """A polynomial piece; c[k] multiplies x**k (c has degree + 1 entries)."""

    degree: int
    c: tuple

    @staticmethod
    def constant(c0: float) -> "Piece":
        return Piece(0, (float(c0),))

    @staticmethod
    def linear(c1: float, c0: float) -> "Piece":
        return Piece(1, (float(c0), float(c1)))

    @staticmethod
    def quadratic(c2: float, c1: float, c0: float) -> "Piece":
        return Piece(2, (float(c0), float(c1), float(c2)))

    @staticmethod
    def cubic(c3: float, c2: float, c1: float, c0: float) -> "Piece":
        return Piece(3, (float(c0), float(c1), float(c2), float(c3)))

    def coeff(self, k: int) -> float:
        return self.c[k] if k <= self.degree else 0.0


def eval_piece(p: Piece, x: float) -> float:
    """Exactly the arithmetic of EvaluatePiece in fitted_line.h."""
    c = p.c
    if p.degree == 0:
        return c[0]
    if p.degree == 1:
        return c[1] * x + c[0]
    if p.degree == 2:
        return c[2] * (x * x) + c[1] * x + c[0]
    if p.degree == 3:
        return c[3] * math.pow(x, 3) + c[2] * (x * x) + c[1] * x + c[0]
    return c[4] * math.pow(x, 4) + c[3] * math.pow(x, 3) + c[2] * (x * x) + c[1] * x + c[0]


@dataclass(frozen=True)
class Line:
    breaks: tuple
    pieces: tuple
    descending: bool = False

    def __post_init__(self):
        assert len(self.pieces) == len(self.breaks) + 1, "one more piece than breaks"
        assert all(a < b for a, b in zip(self.breaks, self.breaks[1:])), "ascending breaks"


def piece_index(breaks: Sequence[float], x: float, descending: bool = False) -> int:
    """Exactly the band tests of PieceIndex in fitted_line.h."""
    m = len(breaks)
    if not descending:
        for k in range(m):
            if x < breaks[k]:
                return k
        return m
    for k in range(m, 0, -1):
        if x > breaks[k - 1]:
            return k
    return 0


def eval_line(line: Line, x: float) -> float:
    return eval_piece(line.pieces[piece_index(line.breaks, x, line.descending)], x)


def knot_widths(knots: Sequence[float]) -> list:
    return [0.0] + [knots[k] - knots[k - 1] for k in range(1, len(knots))]


def interpolate_knots(knots: Sequence[float], lines: Sequence[float], x: float,
                      widths: Sequence[float] | None = None) -> float:
    """Exactly InterpolateKnots in lookups.h; lines[0] is line 1 (zero-based here)."""
    n = len(knots)
    if widths is None:
        widths = knot_widths(knots)
    k = n  # one-based band
    for j in range(2, n):
        if x < knots[j - 1]:
            k = j
            break
    t = (knots[k - 1] - x) / widths[k - 1]
    d = lines[k - 1] - lines[k - 2]
    return lines[k - 1] - t * d


# --------------------------------------------------------------------------------------------
# The limit-weight chart: the climb-limited and deep-contaminant takeoff weights, the landing
# limit weights.


def limit_weight(lines: Sequence[Line], knots: Sequence[float], pa: float, t: float,
                 limit: float = math.inf) -> float:
    """Exactly the limit-weight procedure (limit_weight_chart.cpp) on the altitude lines of one
    anti-ice setting: the lines at temperature t, interpolated at pa over the altitude knots,
    held at most at limit (none by default)."""
    r = interpolate_knots(knots, [eval_line(ln, t) for ln in lines], pa)
    return limit if r > limit else r


# --------------------------------------------------------------------------------------------
# The two-stage procedure and the correction step.


def two_stage(first_lines: Sequence[Line], first_knots: Sequence[float], first_x: float,
              t: float, guides: Sequence[Line], guide_knots: Sequence[float], weight: float,
              ref_weight: float) -> tuple:
    """Stage 1 and stage 2 exactly as the chart procedures run them; returns (stage 1, result)."""
    cl = [eval_line(ln, t) for ln in first_lines]
    r1 = interpolate_knots(first_knots, cl, first_x)
    if weight == ref_weight:
        return r1, r1
    gl = [eval_line(g, weight) for g in guides]
    return r1, interpolate_knots(guide_knots, gl, r1)


def correct(terms: dict, x, anti_ice: int, slope: float, wind: float, line=eval_line):
    """The correction step (correction_step.cpp) in order, on the running value: the terms
    are {"AntiIce" (where the chart has one), "Downhill", "Uphill", "Tailwind", "Headwind":
    Line}; line(term, x) reads a term (eval_line for one value, a vectorised reader for an
    array of them)."""
    if anti_ice == 1 and "AntiIce" in terms:
        x = line(terms["AntiIce"], x)
    if slope < 0:
        x = x + slope * line(terms["Downhill"], x)
    elif slope > 0:
        x = x + slope * line(terms["Uphill"], x)
    if wind < 0:
        x = x + wind * line(terms["Tailwind"], x)
    elif wind > 0:
        x = x + wind * line(terms["Headwind"], x)
    return x


# --------------------------------------------------------------------------------------------
# The distance chart: the dry field length and the wet distance.


def altitude_span(pa: float, spacing: tuple) -> tuple:
    """(lower line, upper line, step) of the altitude lines around pa, with spacing (fine step,
    the altitude below which the fine step holds, coarse step)."""
    fine, fine_below, coarse = spacing
    step = fine if pa < fine_below else coarse
    lo = math.floor(pa / step) * step
    return lo, lo + step, step


class DistanceChart:
    """A distance chart as the distance procedure reads it (distance_chart.cpp). A chart gives
    its tables as `knots` {altitude: temperature knots}, `lines` {(altitude, set): [Line]},
    `boundary` {altitude: boundary weight over OAT} on the altitude lines of two sets, and
    terms(altitude), the altitude line's correction terms (see correct); the class names its
    sets (ONE for a line of one set, LIGHT below the boundary weight, HEAVY at or above it) and
    the spacing of its altitude lines (SPACING, as altitude_span takes it)."""

    ONE, LIGHT, HEAVY = "", "light", "heavy"
    SPACING = (2000.0, 0.0, 2000.0)

    def terms(self, a: int) -> dict:
        raise NotImplementedError

    def part(self, a: int, t: float, w: float) -> str:
        """The set altitude line a reads at OAT t and weight w."""
        if a not in self.boundary:
            return self.ONE
        return self.LIGHT if w < eval_line(self.boundary[a], t) else self.HEAVY

    def uncorrected(self, a: int, t: float, w: float, part: str | None = None) -> float:
        """Altitude line a before its corrections (part None: the set it reads)."""
        part = self.part(a, t, w) if part is None else part
        return interpolate_knots(self.knots[a], [eval_line(x, w) for x in self.lines[(a, part)]],
                                 t)

    def altitude_line(self, a: float, t: float, w: float, anti_ice: int = 0,
                      slope: float = 0.0, wind: float = 0.0, part: str | None = None) -> float:
        """The corrected distance of altitude line a; 0 at an altitude with no line."""
        if a not in self.knots:
            return 0.0
        a = int(a)
        return correct(self.terms(a), self.uncorrected(a, t, w, part), anti_ice, slope, wind)

    def distance(self, pa: float, t: float, w: float, anti_ice: int = 0, slope: float = 0.0,
                 wind: float = 0.0) -> float:
        """The distance at pressure altitude pa: the corrected altitude lines around it,
        interpolated."""
        lo, hi, step = altitude_span(pa, self.SPACING)
        y_lo = self.altitude_line(lo, t, w, anti_ice, slope, wind)
        y_hi = self.altitude_line(hi, t, w, anti_ice, slope, wind)
        f = ((pa - hi) + step) / step
        return y_lo + f * (y_hi - y_lo)
