"""The chart mechanism of src/charts/lookup and src/charts/kinds, mirrored operation for operation.

Every check a generator makes runs through this arithmetic: piece evaluation and band tests
(fitted_line.h), the knot lookups (lookups.h), the two-stage procedure of the V1, Vmbe and
gradient charts (charts/kinds/two_stage_chart.cpp), and the correction step
(charts/kinds/correction_step.cpp). The probe tables the generators write prove the
mirror and the C++ agree to the bit.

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


# The same procedure under the name the gradient charts use.
two_stage_value = two_stage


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
