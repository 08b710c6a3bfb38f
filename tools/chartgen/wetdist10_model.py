"""Flaps-10 wet-runway takeoff distance, one altitude line, and its corrections: the printed
data and the model (the family's modules: see wetdist10.py).
Model. The 0-ft altitude line is printed in full (both weight sets); every other altitude
line a follows it, moved in weight so that the regime weights coincide and scaled in distance
by the dry flaps-10 field length (fieldlength10's model: density and pressure ratios of the
standard atmosphere, a flat-rated thrust lapsing above ISA + 17 deg C, a heavy branch that
steepens with altitude):
    W0 = W * e(0, T) / e(a, T)                        the 0-ft weight standing where W stands
    f(a, T) = max(Dry(a, T, e(a, T)) / Dry(0, T, e(0, T)),
                  Wet20(a, T, e20(a, T)) / Wet20(0, T, e20(0, T)))
                                                       the larger of the dry flaps-10 ratio and
                                                       the flaps-20 wet ratio, each at its own
                                                       regime weights, never falling with
                                                       temperature
    light set:  D = f * D0light(T, W0)
    heavy set:  D = f * D0heavy(T, W0) * [Dry(a, T, W) / Dry(a, T, e(a, T))]
                                       / [Dry(0, T, W0) / Dry(0, T, e(0, T))] + (f - 1) * g0(T)
- e(a, T), the flight manual's regime weight, is where the heavy branch begins;
- D0(T, W), the printed 0-ft lines of the set, interpolated linearly in temperature;
- the heavy set grows with weight as the dry field length does at that altitude, relative to
  how it grows at 0 ft, so the printed 0-ft growth is kept and steepened with altitude;
- g0(T), the printed step between the 0-ft sets at the regime weight: the step stays the same
  number of feet at altitude instead of growing with f.
- Wet20, e20: the flaps-20 wet distance's model and regime weight (wetdist20), anchored on the
  flaps-20 values printed at altitude. The wet runway costs more where the air is thin: the
  printed flaps-20 lines make the wet distance's ratio to the dry one grow with altitude (about
  8 % from sea level to 14000 ft), and the sea-level charts, both printed, put flaps 20 at no
  more than 1.05 times the wet runway of flaps 10 at the heavy weights. Following the dry ratio
  alone kept the flaps-10 wet distance's ratio to the dry one level with altitude and put flaps
  20 up to 1.17 times beyond flaps 10 at 14000 ft; following the flaps-20 wet lines where they
  rise faster keeps the printed sea-level share at every altitude (the longer distance, the safe
  side).
So the wet distance keeps at least the 0-ft ratio to the dry field length at the regime weight
at every altitude: longer than the dry distance up to ISA + 20 deg C, and (as the printed 0-ft
lines) shorter at the hottest temperatures, where the takeoff computation keeps the dry distance.
A heavy line whose last printed piece is linear follows the secant of the model beyond its
last break (a straight piece cannot follow the model's upward bend there).

The corrections: the 4000-ft member is printed in full and every printed piece (the first
anti-ice bands, the constant end pieces) is kept. The other members' slope and wind factors
follow the 4000-ft factor moved along the distance axis and scaled: the member's first break
lands on the 4000-ft factor's first break, and where the member prints a constant end piece
its break lands on the 4000-ft constant break and the scale ends the factor at the printed
constant; where nothing fixes it the scale is interpolated in altitude between the members
that print one (beyond them it changes by FACTOR_GROWTH per 1000 ft); the 0-ft uphill and
tailwind factors are scaled through, and pinned at, the printed worked values. The anti-ice
terms continue the member's printed first band with the 4000-ft increment's growth beyond its
first band, growing with altitude, and lengthen the distance by no smaller share than the
flaps-20 term of the same altitude line does at the flaps-20 distance standing where it stands
(wet20_anti_ice_share), so that anti-ice on keeps flaps 20 within the printed sea-level share
of flaps 10's wet runway.
"""

from __future__ import annotations

import math
from functools import lru_cache

import numpy as np

from . import fieldlength10 as dry
from . import wetdist_common_fit as wfit
from . import wetdist20_model as wet20
from .core.lookup import Piece, eval_line, eval_piece, interpolate_knots
from .core.printed import read_chart
from .fieldlength_common import W_FIT_HI, W_FIT_LO
from .wetdist_common_mirror import line_t_range


K, L, Q, C = Piece.constant, Piece.linear, Piece.quadratic, Piece.cubic


# --------------------------------------------------------------------------------------------
# Data printed in the flight manual (tools/chartgen/printed/wetdist10.txt, read as printed).

PRINTED = read_chart("wetdist10")
ALTITUDES = [int(a) for a in PRINTED.knots["Altitudes"]]
_KNOTS = {a: [int(t) for t in PRINTED.knots[f"Temperatures{a}"]] for a in ALTITUDES}

OAT0 = _KNOTS[0]
OAT2000 = _KNOTS[2000]
OAT4000 = _KNOTS[4000]
OAT5000 = _KNOTS[6000]
OAT8000 = _KNOTS[8000]
OATWET10000 = _KNOTS[10000]
OAT12000 = _KNOTS[12000]
OAT14000 = _KNOTS[14000]

# Altitude line: its temperature knots, lookup and correction member.
TABLE = {
    0: (OAT0, "LookupByOAT0", "Alt0"),
    2000: (OAT2000, "LookupByOAT2000", "Alt2000"),
    4000: (OAT4000, "LookupByOAT4000", "Alt4000"),
    6000: (OAT5000, "LookupByOAT5000", "Alt6000"),
    8000: (OAT8000, "LookupByOAT8000", "Alt8000"),
    10000: (OATWET10000, "LookupByOATWet10000", "Alt10000"),
    12000: (OAT12000, "LookupByOAT12000", "Alt12000"),
    14000: (OAT14000, "LookupByOAT14000", "Alt14000"),
}

# The regime weight e(OAT) (lb) of each altitude line.
REGIME = {a: PRINTED.line(f"Regime{a}") for a in ALTITUDES}

# The 0-ft altitude line in full: light-weight set (CalcWeight < e) and heavy-weight set.
LIGHT0 = {t: PRINTED.line(f"Light0_{k}") for k, t in enumerate(OAT0, start=1)}
HEAVY0 = {t: PRINTED.line(f"Heavy0_{k}") for k, t in enumerate(OAT0, start=1)}


def _structure(a: int, k: int, s: str) -> tuple:
    """(kinds, breaks) of line k of set s at altitude a, as printed (in full at 0 ft)."""
    return PRINTED.structure(f"{s.capitalize()}{a}_{k}")


# Kinds and breaks of every temperature line: (light-weight set, heavy-weight set), each
# (kinds, breaks).
STRUCT = {(a, t): (_structure(a, k, "Light"), _structure(a, k, "Heavy"))
          for a in ALTITUDES for k, t in enumerate(TABLE[a][0], start=1)}

# --------------------------------------------------------------------------------------------
# Corrections: the printed structure of every member and the coefficients printed in full.

MEMBERS = ["Alt0", "Alt2000", "Alt4000", "Alt6000", "Alt8000", "Alt10000", "Alt12000", "Alt14000"]
MEMBER_ALT = {m: int(m[3:]) for m in MEMBERS}
TERMS = ["AntiIce", "Downhill", "Uphill", "Tailwind", "Headwind"]

# Printed in tools/chartgen/printed/wetdist10_corrections.txt: the breaks and kinds of every
# term ("I" the unchanged distance), (kinds, breaks).
PRINTED_CORRECTIONS = read_chart("wetdist10_corrections")
CORR_STRUCT = {member: {term: PRINTED_CORRECTIONS.structure(f"Member{member[3:]}{term}")
                        for term in TERMS
                        if f"Member{member[3:]}{term}" in PRINTED_CORRECTIONS.lines}
               for member in MEMBERS}

# First anti-ice bands as printed (the 8000-ft member keeps the distance unchanged there).
ANTI_ICE_FIRST = {member: PRINTED_CORRECTIONS.layout(f"Member{member[3:]}AntiIce")[1][0]
                  for member in MEMBERS if "AntiIce" in CORR_STRUCT[member]}

# The 4000-ft member in full.
GIVEN_MEMBER = "Alt4000"
GIVEN_4000 = {term: PRINTED_CORRECTIONS.line(f"Member4000{term}") for term in TERMS}


def _last_constant(member: str, term: str):
    """The constant end piece printed for a term (from the member's last break), or None."""
    if term not in CORR_STRUCT[member]:
        return None
    p = PRINTED_CORRECTIONS.layout(f"Member{member[3:]}{term}")[1][-1]
    return None if isinstance(p, int) or p.degree != 0 else p.c[0]


# Constant end pieces as printed: (member, term) -> value, from the member's last break.
CORR_CONSTANTS = {(member, term): _last_constant(member, term) for member in MEMBERS
                  for term in TERMS if _last_constant(member, term) is not None}

# Worked values of the 0-ft member that its synthesized factors must give: (term, d, factor).
# 6000 ft with a 1 % uphill slope gives 6378.0825 ft, and that with a 5 kt tailwind 7149.2625 ft
# (the uphill factor to the digits the distances print).
_D0, _UPHILL, _TAILWIND, _D1, _D2 = PRINTED_CORRECTIONS.number_values("WorkedAlt0")
CORR_PINS = {("Alt0", "Uphill"): [(_D0, round((_D1 - _D0) / _UPHILL, 6))],
             ("Alt0", "Tailwind"): [(_D1, (_D2 - _D1) / -_TAILWIND)]}


# --------------------------------------------------------------------------------------------
# The takeoff screen's domain and where each line is read.


def regime(a: int, t: float) -> float:
    return eval_line(REGIME[a], t)


def line_read_t(a: int, k: int):
    """Temperature interval over which line k (1-based) of altitude line a is read inside the
    takeoff screen's domain (possibly empty)."""
    ts = TABLE[a][0]
    n = len(ts)
    lo = ts[k - 2] if k >= 3 else -math.inf
    hi = ts[k] if k <= n - 2 else math.inf
    tlo, thi = line_t_range(a)
    return max(lo, tlo), min(hi, thi)


SET_READ_MARGIN = 300.0  # lb each set is read beyond the regime weight (between knots)


def read_weights(a: int, part: str, k: int):
    """Weight span over which a line of a set is read."""
    ts = TABLE[a][0]
    tlo, thi = line_read_t(a, k)
    if tlo > thi:  # not read inside the domain: its own neighbourhood
        tlo, thi = ts[k - 1] - 2.0, ts[k - 1] + 2.0
    es = [regime(a, float(t)) for t in np.linspace(tlo, thi, 81)]
    if part == "light":
        return W_FIT_LO, min(max(es) + SET_READ_MARGIN, W_FIT_HI)
    return max(min(es) - SET_READ_MARGIN, W_FIT_LO), W_FIT_HI


# --------------------------------------------------------------------------------------------
# The surrogate.

def d0(part: str, t: float, w: float) -> float:
    """The printed 0-ft lines of a set, interpolated linearly in temperature."""
    lines = LIGHT0 if part == "light" else HEAVY0
    return interpolate_knots(OAT0, [eval_line(lines[k], w) for k in OAT0], t)


def dry_distance(a: float, t: float, w: float) -> float:
    """The dry flaps-10 field length of fieldlength10's model (one smooth weight shape)."""
    return dry.surrogate(a, t, w, "full")


def mapped_weight(a: int, t: float, w: float) -> float:
    """The 0-ft weight that stands where w stands at altitude line a: the regime weights
    coincide."""
    return w * regime(0, t) / regime(a, t)


def gap0(t: float) -> float:
    """The printed step between the 0-ft sets at the regime weight, light minus heavy."""
    e0 = regime(0, t)
    return d0("light", t, e0) - d0("heavy", t, e0)


def _dry_ratio(a: int, t: float) -> float:
    return dry_distance(a, t, regime(a, t)) / dry_distance(0, t, regime(0, t))


def _wet20_ratio(a: int, t: float) -> float:
    """How much longer the flaps-20 wet distance is at altitude line a than at 0 ft, each at
    its own altitude's regime weight (wetdist20's model, anchored on the printed flaps-20
    values at altitude)."""
    return (wet20.surrogate(a, t, wet20.regime_weight(a, t), "light")
            / wet20.surrogate(0, t, wet20.regime_weight(0, t), "light"))


@lru_cache(maxsize=None)
def _raw_level(a: int, t: float) -> float:
    return max(_dry_ratio(a, t), _wet20_ratio(a, t))


@lru_cache(maxsize=None)
def level(a: int, t: float) -> float:
    """How much longer the distance at the regime weight is at altitude line a than at 0 ft:
    the larger of the dry field length's ratio and the flaps-20 wet distance's, each read at
    its own altitude's regime weight, never falling with temperature (the highest ratio at or
    below t, on a 0.5 deg C grid from -40 deg C). The dry ratio alone kept the wet distance's
    ratio to the dry one level with altitude, while the flaps-20 wet lines printed at
    altitude make theirs grow (the wet runway costs more where the air is thin), and put flaps
    20 up to 17 % beyond flaps 10 at 14000 ft; following the flaps-20 wet lines where they
    rise faster keeps flaps 20 at the printed sea-level share of flaps 10's wet runway."""
    return max(_raw_level(a, float(x)) for x in list(np.arange(-40.0, t, 0.5)) + [t])


def surrogate(a: int, t: float, w: float, part: str) -> float:
    if a == 0:
        return d0(part, t, w)
    wm = mapped_weight(a, t, w)
    f = level(a, t)
    if part == "light":
        return f * d0(part, t, wm)
    e, e0 = regime(a, t), regime(0, t)
    growth = (dry_distance(a, t, w) / dry_distance(a, t, e)) / (
        dry_distance(0, t, wm) / dry_distance(0, t, e0))
    if a in LIMITS:
        # The heavy set starts the chosen step above the light one at the regime weight.
        return f * d0(part, t, wm) * growth + f * gap0(t) + switch_target(a, t)
    return f * d0(part, t, wm) * growth + (f - 1.0) * gap0(t)


# What the synthesized altitude lines are held to once the corrections are known
# (wetdist10_fit.line_limits):
# altitude -> (steepest light fall per lb, switch bounds lo(t), hi(t), and widened by the bend
# of the printed regime weight).
LIMITS: dict = {}
PASS_CORRECTIONS: dict = {}  # altitude -> {term: Line} of the first fit's corrections


def switch_target(a: int, t: float) -> float:
    """The step heavy - light at the regime weight a knot's lines are fitted to: the middle of
    what keeps the corrected step within its limits."""
    _, lo, hi, _, _, forced = LIMITS[a]
    return wfit.knot_target(lo, hi, TABLE[a][0], t, forced)


def structure(a: int, t: float, part: str):
    return STRUCT[(a, int(t))][0 if part == "light" else 1]


def line_surrogate(a: int, t: float, w: float, part: str, kinds, breaks) -> float:
    """The surrogate as one temperature line follows it: a heavy line whose last piece is
    linear runs straight from its last break to the heaviest weight fitted (the secant of the
    surrogate, which bends up there: a straight piece cannot follow that bend)."""
    if a == 0 or part != "heavy" or kinds[-1] != "L" or w <= breaks[-1]:
        return surrogate(a, t, w, part)
    b = breaks[-1]
    yb, yt = surrogate(a, t, b, part), surrogate(a, t, W_FIT_HI, part)
    return yb + (yt - yb) * (w - b) / (W_FIT_HI - b)


# --------------------------------------------------------------------------------------------
# The corrections.

FACTOR_GROWTH = 0.03   # a factor grows by this share per 1000 ft where nothing printed fixes it
ANTI_ICE_GROWTH = 0.1  # the anti-ice increment grows by this share per 1000 ft above 4000 ft


def _ends(member: str, term: str):
    breaks = CORR_STRUCT[member][term][1]
    return breaks[0], breaks[-1]


def distance_map(member: str, term: str, x: float) -> float:
    """The distance of the 4000-ft factor that stands where x stands in the member's: the
    member's first break lands on the 4000-ft factor's; where the member prints a constant end
    piece, its break lands on the 4000-ft factor's constant break too (and the distances
    between are stretched evenly), elsewhere the factor is moved without stretching."""
    f4, l4 = _ends(GIVEN_MEMBER, term)
    fm, lm = _ends(member, term)
    if (member, term) not in CORR_CONSTANTS:
        return x - fm + f4
    return f4 + (x - fm) * (l4 - f4) / (lm - fm)


def _known_scales(term: str) -> dict:
    """Altitude -> scale of the 4000-ft factor, where the flight manual fixes it: a printed
    constant end piece, or a printed worked value of the 0-ft member."""
    known = {4000: 1.0}
    for (m, tm), c in CORR_CONSTANTS.items():
        if tm == term and m != GIVEN_MEMBER:
            known[MEMBER_ALT[m]] = c / CORR_CONSTANTS[(GIVEN_MEMBER, term)]
    for (m, tm), pins in CORR_PINS.items():
        if tm == term:
            x, y = pins[0]
            known[MEMBER_ALT[m]] = y / eval_line(GIVEN_4000[term], distance_map(m, term, x))
    return known


def factor_scale(member: str, term: str) -> float:
    """The member's factor over the 4000-ft factor at the same place: where the flight manual
    fixes it, that; between such members interpolated in altitude; beyond them changing by
    FACTOR_GROWTH per 1000 ft."""
    known = _known_scales(term)
    a = MEMBER_ALT[member]
    alts = sorted(known)
    if a in known:
        return known[a]
    if a < alts[0] or a > alts[-1]:
        ref = alts[0] if a < alts[0] else alts[-1]
        return known[ref] * (1.0 + FACTOR_GROWTH * (a - ref) / 1000.0)
    lo = max(x for x in alts if x < a)
    hi = min(x for x in alts if x > a)
    return known[lo] + (a - lo) / (hi - lo) * (known[hi] - known[lo])


# The flaps-20 wet distance is at most this much longer than the flaps-10 one at the same
# weight from 30000 lb up (the printed sea-level share).
FLAPS20_SHARE = 1.05


def wet20_anti_ice_share(a: int, x: float) -> float:
    """How much longer engine anti-ice makes the flaps-20 wet distance at altitude line a, as a
    share, read at the flaps-20 distance that stands where the flaps-10 distance x stands (at
    most FLAPS20_SHARE longer): beyond its printed first band the flaps-10 anti-ice term
    lengthens the distance by no smaller share. Grown from the 4000-ft increment alone, it
    lengthened it later than the flaps-20 term (by 0.9 % against 3.3 % at 7000 ft, 8000 ft
    altitude line), and with anti-ice on flaps 20 came out up to 6 % beyond flaps 10 on the
    same wet runway."""
    y = FLAPS20_SHARE * x
    return wet20.correction_surrogate(a, "AntiIce", y) / y


def _increment_4000(x: float) -> float:
    return eval_line(GIVEN_4000["AntiIce"], x) - x


def correction_surrogate(member: str, term: str, x: float) -> float:
    if term == "AntiIce":
        first = ANTI_ICE_FIRST[member]
        b = CORR_STRUCT[member]["AntiIce"][1][0]
        if x < b:
            return eval_piece(first, x)
        b4 = GIVEN_4000["AntiIce"].breaks[0]
        g = 1.0 + ANTI_ICE_GROWTH * (MEMBER_ALT[member] - 4000) / 1000.0
        own = x + (eval_piece(first, b) - b) + g * (_increment_4000(x - b + b4) -
                                                    _increment_4000(b4))
        return max(own, x * wet20_anti_ice_share(MEMBER_ALT[member], x))
    return factor_scale(member, term) * eval_line(GIVEN_4000[term], distance_map(member, term, x))
