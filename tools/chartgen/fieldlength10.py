"""Flaps-10 dry-runway takeoff field length and its altitude-band corrections.

Model. Per altitude line a, temperature T and weight W the field length follows
    D(a, T, W) = smax(Dfloor(a, T), Dknee(a, T) * s_a(W / k(a, T)))
- k(a, T), the knee weight where the heavy branch begins: the flight manual's boundary weight
  B(a, T) on the lines with two weight sets; on the 0-ft line the knee breaks of its given
  structure (smoothly interpolated in T); in between interpolated linearly in altitude.
- s_a(u), the weight shape normalised to 1 at the knee: on the 0-ft line the given 15 deg C
  line, on the 4000-ft line the two given 15 deg C lines (light set below the knee, heavy set
  above it), blended linearly in altitude between them; above 4000 ft the heavy branch
  steepens with weight, more so at altitude. Light weights are nearly flat; the heavy set
  continues straight below the knee and the light set straight above it (they are read
  there between temperature knots).
- Dknee(a, T) = C * sigma^-x * delta^-y * F(a, T): density ratio sigma and pressure ratio
  delta of the standard atmosphere, and a flat-rated thrust that lapses (F rising by ct per
  deg C, smoothed over a few degrees) above a corner temperature ISA + 17 deg C.
- Dfloor(a, T) = F0 * sigma^-xf * delta^-yf: a light-weight floor (the constant first bands
  of the manual's lines).
- smax: a smooth maximum (a few feet wide).
Calibration, in closed form: C from the given 0-ft 15 deg C line at its knee; x + y from the
given 4000-ft 15 deg C line at its boundary weight; the split of x and y from the 10000-ft
-40 deg C line, whose light set is 4000 ft at every weight, so that its heavy set meets it at
the boundary weight; F0, xf, yf from the three given floors (4000 ft 15 deg C 3567 ft, 2000 ft
0 deg C 3223.711 ft, 10000 ft -40 deg C 4000 ft).

Every given value is used exactly: the three lines given in full are fixed pieces, the 2000-ft
0 deg C line's two constant bands and the 10000-ft -40 deg C light line are fixed constants,
the boundary weights are transcribed, and the 0-ft and 4000-ft lines keep their given
breaks and kinds. Other lines get breaks laid out around their knee within the given limits
(light-set breaks below 27900 lb, heavy-set breaks above 26500 lb) and the band counts and
kinds of the manual's fits.

The two sets of an altitude line meet at the boundary weight at the temperature knots: the
light line passes through the light set's model there and the heavy line 1.5 ft above it (at
4000 ft the printed lines lie 9 ft apart). Between knots the boundary is curved while the
temperature lookup interpolates straight, so each set is read a little beyond its own side of
the boundary; there the two sets are kept alike, so that crossing the boundary steps the field
length by a few feet only (never down by more than the printed flaps-20 14000-ft line's own
12.5 ft with rising temperature, nor the heavy set more than 3.5 ft below the light one):
above 4000 ft the heavy set runs on below its knee as the light set's straight continuation
and turns smoothly into the heavy branch over 1500 lb above it; on the hot lines high up,
whose knee lies below the lightest weight the heavy set may break at, the heavy set runs
straight through its knee, and the coldest of them turns its light set up past its knee into
the heavy branch, so that it agrees with both neighbours. The check report gives the signed
steps at and between the knots.

With more flap the field length is shorter at heavy weights: between 12000 and 14000 ft the
printed flaps-20 14000-ft heavy set, longer and steeper than the model, is read against this
chart's 14000-ft line, so the 14000-ft heavy lines are lengthened, each by the least quadratic
lift its own pieces take exactly, where flaps 20 would otherwise need more than 1.02 times the
flaps-10 runway at the weights both can take off at (lifted_14000). The lift leaves no line
shorter anywhere and is flat beyond the weights compared.

The corrections: the 3000-ft member (and the 0-2000-ft member, its slope and wind terms) are
given in full. The other members' slope and wind factors follow the 3000-ft factors stretched
along the distance axis and scaled up with altitude (true airspeed grows with altitude, and
the same features sit at longer distances), held on the side of the flaps-20 factor of the
same altitude line that keeps flaps 10 the longer with slope and wind (FLAPS20_SIDE), and
within 95 % of what the printed factors of their kind allow (1.1 times the largest printed
within the distances printed, flaps 10 or flaps 20, or the printed pieces continued beyond
them) out to the longest distance each term reads on the screen (about 48800 ft for the
14000-ft tailwind factor), fitted to each member's printed breaks and kinds. The downhill
factors rise no faster than 0.37 ft per % per ft, so that with a downhill slope the corrected
distance still grows. The anti-ice terms add an increment that starts at the member's given start
distance and follows the shape of the 3000-ft increment, growing with altitude; the two first
pieces given in full (6000 ft, 10000-12000 ft) are kept.

The mechanism's mirror and the checks over the whole domain and across the two flap settings
are tools/chartgen/fieldlength_common.py's. This module holds the printed data and the model;
the fit is tools/chartgen/fieldlength10_fit.py's, the checks, the tables and the report
tools/chartgen/fieldlength10_report.py's.
"""

from __future__ import annotations

import math
from dataclasses import dataclass
from functools import lru_cache

import numpy as np

from .core.lookup import Piece, eval_line
from . import fieldlength_common as fc
from .core.printed import read_chart
# The shared atmosphere and smooth helpers.
from .fieldlength_common import atmosphere, isa, softplus
from .core.shapes import pchip

GENERATOR = "tools/generate_charts.py fieldlength"
OUT = "src/charts/flaps10/generated/"

# --------------------------------------------------------------------------------------------
# Data printed in the flight manual (used exactly as printed).

# The altitude lines and the temperature knots of their lookups, the same for both flap settings.
from .fieldlength_common import (ALTITUDES, OAT0, OAT2000, OAT4000, OAT5000, OAT8000,  # noqa: E402
                                 OAT10000, OAT12000, OAT14000)

# Altitude lines: temperature knots, lookup and correction of each.
TABLE_A = {
    0: (OAT0, "LookupByOAT0", "Alt0to2000"),
    1000: (OAT0, "LookupByOAT0", "Alt0to2000"),
    2000: (OAT2000, "LookupByOAT2000", "Alt0to2000"),
    3000: (OAT2000, "LookupByOAT2000", "Alt3000"),
    4000: (OAT4000, "LookupByOAT4000", "Alt4000"),
    5000: (OAT5000, "LookupByOAT5000", "Alt5000"),
    6000: (OAT5000, "LookupByOAT5000", "Alt6000"),
    8000: (OAT8000, "LookupByOAT8000", "Alt8000"),
    10000: (OAT10000, "LookupByOAT10000", "Alt10000to12000"),
    12000: (OAT12000, "LookupByOAT12000", "Alt10000to12000"),
    14000: (OAT14000, "LookupByOAT14000", "Alt14000"),
}
PRINTED = read_chart("fieldlength10")
# The altitude lines with two weight sets: those with a printed boundary weight.
TWO_SETS = [a for a in ALTITUDES if f"Boundary{a}" in PRINTED.lines]

K, L, Q, C = Piece.constant, Piece.linear, Piece.quadratic, Piece.cubic

# The chart's printed values (tools/chartgen/printed/fieldlength10.txt): the boundary weight B
# (lb) between the light and heavy sets as a function of OAT, the three lines printed in full,
# the printed constants, and the kinds and breaks of the 0-ft and 4000-ft lines.
BOUNDARY = {a: PRINTED.line(f"Boundary{a}") for a in TWO_SETS}
GIVEN_0_15 = PRINTED.line("Given0_15")
GIVEN_4000_15_LOWER = PRINTED.line("Given4000_15Lower")
GIVEN_4000_15_UPPER = PRINTED.line("Given4000_15Upper")
# The first two bands of the 2000-ft 0 deg C line; the 10000-ft -40 deg C light line, at every
# weight.
CONST_2000_0 = PRINTED.value("Const2000_0")
CONST_10000_M40_LOWER = PRINTED.value("Const10000Minus40Lower")

# Kinds and breaks of the 0-ft and 4000-ft lines, as printed: (kinds, breaks) per line, coldest
# first (the 15 deg C lines are printed in full).
STRUCT_0 = [PRINTED.structure("Given0_15" if t == 15 else f"Alt0Line{k}")
            for k, t in enumerate(OAT0, start=1)]
STRUCT_4000_LOWER = [PRINTED.structure("Given4000_15Lower" if t == 15 else f"Alt4000LowerLine{k}")
                     for k, t in enumerate(OAT4000, start=1)]
STRUCT_4000_UPPER = [PRINTED.structure("Given4000_15Upper" if t == 15 else f"Alt4000UpperLine{k}")
                     for k, t in enumerate(OAT4000, start=1)]

# The fits' band limits: (fewest, most) bands per line and the kinds used, per altitude line and set
# ("" one set, "lower", "upper").
# The kinds of band the manual's summary names for each altitude line and set (in words there).
_KINDS_USED = {
    (0, ""): "KLQC", (1000, ""): "LQ", (2000, ""): "KLQ", (3000, ""): "KLQ", (4000, "lower"): "KLQ",
    (4000, "upper"): "LQ", (5000, ""): "KLQ", (6000, "lower"): "KLQ", (6000, "upper"): "LQ",
    (8000, "lower"): "KLQ", (8000, "upper"): "LQ", (10000, "lower"): "KLQ", (10000, "upper"): "LQ",
    (12000, "lower"): "L", (12000, "upper"): "LQ", (14000, "lower"): "L", (14000, "upper"): "LQ",
}


def _band_limits(a: int, part: str):
    lo, hi = PRINTED.numbers[f"BandCountsAlt{a}{part.capitalize()}"]
    return int(lo), int(hi), _KINDS_USED[(a, part)]


BAND_LIMITS = {(a, part): _band_limits(a, part) for a in ALTITUDES
               for part in (("lower", "upper") if a in TWO_SETS else ("",))}
LOWER_BREAKS_BELOW = PRINTED.value("LowerBreaksBelow")
UPPER_BREAKS_ABOVE = PRINTED.value("UpperBreaksAbove")

# --------------------------------------------------------------------------------------------
# Corrections: the printed structure of every member, and the coefficients printed in full.

MEMBERS = ["Alt0to2000", "Alt3000", "Alt4000", "Alt5000", "Alt6000", "Alt8000",
           "Alt10000to12000", "Alt14000"]
TERMS = ["AntiIce", "Downhill", "Uphill", "Tailwind", "Headwind"]

# Printed in tools/chartgen/printed/fieldlength10_corrections.txt: the structure of every term,
# (kinds, breaks), kinds by the printed letters (U unchanged, K, P, L, Q, C). The one band the
# manual prints as proportional (a1 x) is a linear layout piece there.
PRINTED_CORRECTIONS = read_chart("fieldlength10_corrections")
_PROPORTIONAL_FIRST = {("Alt10000to12000", "Headwind")}


def _corr_struct(member: str, term: str):
    kinds, breaks = PRINTED_CORRECTIONS.structure(f"Member{member[3:]}{term}", unchanged="U")
    if (member, term) in _PROPORTIONAL_FIRST:
        kinds[0] = "P"
    return kinds, breaks


CORR_STRUCT = {member: {term: _corr_struct(member, term) for term in TERMS}
               for member in MEMBERS if member != "Alt0to2000"}
# Piece counts per term (anti-ice / downhill / uphill / tailwind / headwind) of each member; the
# 0-2000-ft member has no anti-ice term.
CORR_COUNTS = {member: tuple(int(n) for n in ((("0",) if member == "Alt0to2000" else ()) +
                                              PRINTED_CORRECTIONS.numbers[f"Pieces{member[3:]}"]))
               for member in MEMBERS}
# Anti-ice start distances ("from D ft"); None = acts at every distance.
ANTI_ICE_START = {member: (PRINTED_CORRECTIONS.value(f"AntiIceFrom{member[3:]}")
                           if f"AntiIceFrom{member[3:]}" in PRINTED_CORRECTIONS.values else None)
                  for member in MEMBERS if member != "Alt0to2000"}
# First anti-ice pieces given in full for the members that act at every distance.
ANTI_ICE_FIRST = {member: PRINTED_CORRECTIONS.layout(f"Member{member[3:]}AntiIce")[1][0]
                  for member in MEMBERS if member not in ("Alt0to2000", "Alt3000")
                  and ANTI_ICE_START[member] is None}

# The 3000-ft member in full (its slope and wind terms are also the 0-2000-ft member's).
GIVEN_3000 = {term: PRINTED_CORRECTIONS.line(f"Member3000{term}")
              for term in ("AntiIce", "Downhill", "Uphill", "Tailwind", "Headwind")}

# --------------------------------------------------------------------------------------------
# The takeoff screen's domain.

def neighbours(a: int):
    """Pressure altitudes between which altitude line a is read (its interpolation span)."""
    return fc.neighbours(ALTITUDES, a)


def line_t_range(a: int):
    return fc.line_t_range(ALTITUDES, a)


# --------------------------------------------------------------------------------------------
# The surrogate.


CORNER_ISA_DEV = 17.0  # flat-rating corner, deg C above ISA
CORNER_WIDTH = 3.0     # deg C over which the corner is smoothed
THRUST_LAPSE = 0.012   # distance growth per deg C above the corner
STEEPEN = 0.35         # heavy-branch steepening per 10000 ft above 4000 ft
SMAX_WIDTH = 8.0       # ft


def thrust_factor(a: float, t: float) -> float:
    tc = isa(a) + CORNER_ISA_DEV
    return 1.0 + THRUST_LAPSE * CORNER_WIDTH * softplus((t - tc) / CORNER_WIDTH)


def smax(p: float, q: float) -> float:
    return 0.5 * (p + q + math.sqrt((p - q) ** 2 + SMAX_WIDTH ** 2))


# Knee weights of the 0-ft line: where its given structure turns from the light branch to the
# heavy one (the printed break at which each line's heavy branch begins).
KNEE0_T = OAT0
KNEE0_W = [breaks[i] for (_, breaks), i in zip(STRUCT_0, (2, 2, 1, 1, 2, 2, 2, 2, 2))]
KNEE0 = pchip(KNEE0_T, KNEE0_W)  # the knee weight of the 0-ft line at any temperature


def boundary(a: int, t: float) -> float:
    return eval_line(BOUNDARY[a], t)


@lru_cache(maxsize=None)
def knee(a: float, t: float) -> float:
    k0 = KNEE0(t)
    if a <= 0:
        return k0
    if a < 4000:
        return k0 + (boundary(4000, t) - k0) * a / 4000.0
    if a in BOUNDARY:
        return boundary(int(a), t)
    lo = max(b for b in BOUNDARY if b < a)
    hi = min(b for b in BOUNDARY if b > a)
    return boundary(lo, t) + (boundary(hi, t) - boundary(lo, t)) * (a - lo) / (hi - lo)


K0_15 = KNEE0_W[OAT0.index(15)]
D0_15 = eval_line(GIVEN_0_15, K0_15)
K4_15 = eval_line(BOUNDARY[4000], 15.0)  # 29627 lb
D4_15 = eval_line(GIVEN_4000_15_LOWER, K4_15)


def _s0(u: float) -> float:
    return eval_line(GIVEN_0_15, u * K0_15) / D0_15


def _s4_lower(u: float) -> float:
    return eval_line(GIVEN_4000_15_LOWER, u * K4_15) / D4_15


def _s4_upper(u: float) -> float:
    return eval_line(GIVEN_4000_15_UPPER, u * K4_15) / D4_15


def shape(a: float, u: float, part: str) -> float:
    """Weight shape at altitude a: part 'full' (one set), 'lower' or 'upper'."""
    # Above 4000 ft the heavy branch starts where the light one ends (at 4000 ft the printed
    # heavy line lies 9 ft above the light one at the boundary weight).
    top = _s4_upper(1.0) if a > 4000 else 1.0
    if part == "lower":
        s4 = _s4_lower(u)
    elif part == "upper":
        s4 = _s4_upper(u) / top
    else:
        s4 = _s4_lower(u) if u < 1.0 else _s4_upper(u) / top
    if a < 4000:
        return _s0(u) + (s4 - _s0(u)) * a / 4000.0
    if part != "lower" and u > 1.0:
        s4 *= 1.0 + STEEPEN * (a - 4000) / 10000.0 * (u - 1.0) ** 2
    return s4


@dataclass
class Calibration:
    c: float = 1.0
    x: float = 0.7
    y: float = 0.26
    f0: float = 3000.0
    xf: float = 0.5
    yf: float = 0.5


CAL = Calibration()


@lru_cache(maxsize=None)
def d_knee(a: float, t: float) -> float:
    sigma, delta = atmosphere(a, t)
    return CAL.c * sigma ** -CAL.x * delta ** -CAL.y * thrust_factor(a, t)


@lru_cache(maxsize=None)
def d_floor(a: float, t: float) -> float:
    sigma, delta = atmosphere(a, t)
    return CAL.f0 * sigma ** -CAL.xf * delta ** -CAL.yf


# Above 4000 ft the heavy set leaves the light one gently: below the boundary weight it runs on
# as the light set's straight continuation, and over KNEE_ROUND lb above it turns smoothly into
# the heavy branch. Between temperature knots the boundary weight is curved while the lookup
# interpolates straight, so each set is read a little beyond its own side of the boundary; with
# the two sets alike there, crossing the boundary steps the field length by a few feet only.
KNEE_ROUND = 1500.0  # lb
STEEP_KNEE_BELOW = 26000.0  # lb: knees lighter than this turn too far below the heavy set's first break
SET_LEAD = 1.5       # ft: the heavy set's lead over the light set at the boundary weight, at knots


def _heavy_branch(a: float, t: float, w: float) -> float:
    """The heavy branch with its corner at the knee: straight on below it; where the floor lies
    above its knee value it is lifted to meet the light set."""
    dk = d_knee(a, t)
    return dk * shape(a, w / knee(a, t), "upper") + max(0.0, d_floor(a, t) - dk * shape(a, 1.0, "upper"))


@lru_cache(maxsize=None)
def light_at_knee(a: float, t: float):
    """Value and slope (ft per lb) of the light set's surrogate at the knee weight."""
    kn = knee(a, t)
    v = surrogate(a, t, kn, "lower")
    s = (surrogate(a, t, kn + 1.0, "lower") - surrogate(a, t, kn - 1.0, "lower")) / 2.0
    return kn, v, s


@lru_cache(maxsize=None)
def steep_knee(a: float, t: float) -> bool:
    """Lines whose knee lies below the lightest weight the heavy set may break at (the hot lines
    high up): their heavy set cannot turn at the knee and runs straight through it. The
    boundary weight is straight in temperature there, so the straight heavy set and the light
    set read past its knee step only by the lines' own fit between knots."""
    return a > 4000 and knee(a, t) < STEEP_KNEE_BELOW


def first_steep_knee(a: float, t: float) -> bool:
    """The coldest line of an altitude line with a steep knee. Between it and the line below it
    (whose heavy set below the knee runs on as its light set) its light set, read past its knee,
    turns up into the heavy branch there, so that these two sets also agree around the boundary
    weight."""
    knots = TABLE_A[int(a)][0]
    if not steep_knee(a, t) or t not in knots or knots.index(t) == 0:
        return False
    return not steep_knee(a, float(knots[knots.index(t) - 1]))


def surrogate(a: float, t: float, w: float, part: str = "full") -> float:
    if part == "lower" and first_steep_knee(a, t):
        kn = knee(a, t)
        if w > kn:
            light = smax(d_floor(a, t), d_knee(a, t) * shape(a, 1.0, part))
            return light + _heavy_branch(a, t, w) - _heavy_branch(a, t, kn)
    if part == "upper":
        if a <= 4000 or steep_knee(a, t):
            return _heavy_branch(a, t, w)
        kn, v, s = light_at_knee(a, t)
        ext = v + s * (w - kn)
        if w <= kn:
            return ext
        z = min((w - kn) / KNEE_ROUND, 1.0)
        return ext + (_heavy_branch(a, t, w) - ext) * z * z * (3.0 - 2.0 * z)
    return smax(d_floor(a, t), d_knee(a, t) * shape(a, w / knee(a, t), part))


def chart_surrogate(a: float, t: float, w: float) -> float:
    """The surrogate of the set the chart reads at (a, t, w)."""
    if a in BOUNDARY:
        return surrogate(a, t, w, "lower" if w < boundary(int(a), t) else "upper")
    return surrogate(a, t, w, "full")


def calibrate():
    """Closed-form calibration on the given lines (see the module docstring)."""
    # Floor through three given floors: ln D = ln F0 + xf ln(1/sigma) + yf ln(1/delta).
    rows, rhs = [], []
    for a, t, d in ((4000, 15.0, GIVEN_4000_15_LOWER.pieces[0].c[0]), (2000, 0.0, CONST_2000_0),
                    (10000, -40.0, CONST_10000_M40_LOWER)):
        sigma, delta = atmosphere(a, t)
        rows.append([1.0, -math.log(sigma), -math.log(delta)])
        rhs.append(math.log(d))
    lf0, CAL.xf, CAL.yf = np.linalg.solve(np.array(rows), np.array(rhs))
    CAL.f0 = math.exp(lf0)
    # Knee distance: C at (0, 15), x + y at (4000, 15), the split at (10000, -40).
    CAL.c = D0_15 / thrust_factor(0, 15.0)
    s4, d4 = atmosphere(4000, 15.0)
    xy = (math.log(D4_15 / thrust_factor(4000, 15.0)) - math.log(CAL.c)) / -math.log(s4)
    # Heavy set at the 10000-ft -40 deg C boundary weight equal to the 4000-ft light line.
    target = CONST_10000_M40_LOWER / (shape(10000, 1.0, "upper") * thrust_factor(10000, -40.0))
    sg, dl = atmosphere(10000, -40.0)
    # ln target = ln C - x ln sg - (xy - x) ln dl
    CAL.x = (math.log(target) - math.log(CAL.c) + xy * math.log(dl)) / (math.log(dl) - math.log(sg))
    CAL.y = xy - CAL.x


calibrate()
