"""Flaps-20 wet-runway takeoff distance at one altitude line, and its corrections: the printed
data and the model (the family's modules: see wetdist20.py).

Model. The sea-level altitude line is printed in full, both weight sets of all nine
temperature lines, and gives the chart its weight shape. Each sea-level line is normalised to
the regime weight e0(T) of its own temperature and to the light line's value there, the knee
distance K0(T):
    sL_T(u) = L_T(u e0(T)) / K0(T),   sH_T(u) = H_T(u e0(T)) / K0(T),   u = W / e.
At altitude a and temperature T the distance of set s is
    D(a, T, W, s) = K0(Tm) * (sigma(a, T) / sigma(0, Tm))^-x * s_Tm(W / e(a, T)) * r(a, T)
- Tm = T - ISA(a) + 15: the sea-level temperature of the same ISA deviation. The engines are
  flat-rated, so the temperature effect of the printed sea-level lines (knee distances rising
  about 15 ft per deg C, faster when hot) is carried to altitude by ISA deviation; the weight
  shape is interpolated linearly in Tm between the printed lines (their end shapes beyond).
- sigma: the density ratio of the standard atmosphere at the altitude line and temperature;
  the ground run goes with the inverse of the density to the power x, calibrated by least
  squares on the logarithms of the anchor points below (x = 1.35).
- e(a, T): the printed regime weight of the altitude line, so that every line's light branch
  ends and its heavy branch starts where the printed regime weight puts them; the heavy
  branch steepens with altitude by itself, because e falls with altitude and temperature.
- r(a, T): the anchor ratio, printed value / model, straight in T between the anchored
  temperatures of an altitude line and held beyond them (all within 2.6 % of 1).
Anchors: the worked values (2000 ft 15 C 40000 lb; 10000 ft -10, -5 and 30 C, 12000 ft and
14000 ft 0 C), the printed pieces (4000 ft -20 C light line; 4000 ft 35 C, 6000 ft -40 C and
14000 ft 25 C heavy lines; the 2000-ft 25 C constant band and the 8000-ft 40 C constant band).

Corrections: the 4000-ft member is printed in full. The other members' slope and wind factors
follow the 4000-ft factors stretched along the distance axis by 4 % per 1000 ft (the same
features sit at longer distances higher up) and scaled so that each reaches its printed
constant last band, the scale interpolated in altitude for the terms without one; the printed
first anti-ice bands and last constant bands are fixed pieces. The anti-ice terms add the
4000-ft increment, starting at the member's first break and growing by 10 % per 1000 ft.
"""

from __future__ import annotations

import math
import re
from dataclasses import dataclass

import numpy as np

from .core.check import WorkedRow
from .core.domain import isa
from .core.lookup import Line, Piece, eval_line, eval_piece
from .core.printed import read_chart
from .core.shapes import pchip
from .fieldlength_common import atmosphere
from .wetdist_common_mirror import W_MAX, W_MIN


# --------------------------------------------------------------------------------------------
# Data printed in the flight manual (tools/chartgen/printed/wetdist20.txt and
# wetdist20_corrections.txt, read as printed).

PRINTED = read_chart("wetdist20")
ALTITUDES = [int(a) for a in PRINTED.knots["Altitudes"]]
OAT_KNOTS = {a: [int(t) for t in PRINTED.knots[f"Temperatures{a}"]] for a in ALTITUDES}
LOOKUP_NAME = {0: "LookupByOAT0", 2000: "LookupByOAT2000", 4000: "LookupByOAT4000",
               6000: "LookupByOAT5000", 8000: "LookupByOAT8000", 10000: "LookupByOATWet10000",
               12000: "LookupByOAT12000", 14000: "LookupByOAT14000"}
SETS = ("light", "heavy")


def _worked(name: str) -> WorkedRow:
    a, t, w, v = PRINTED.number_values(name)
    return WorkedRow((int(a), t, w, v), PRINTED.places[name], PRINTED.numbers[name][-1:])


# Worked values printed with the chart (ft, to the tenth): (altitude line, OAT, weight, value).
# The regime weight at the point chooses the set.
WORKED = [_worked(n) for n in ("Worked2000", "Worked14000", "Worked12000", "Worked10000Minus10",
                               "Worked10000Minus5", "Worked10000At30")]

DEGREE = {"K": 0, "L": 1, "Q": 2, "C": 3}
K, L, Q, C = Piece.constant, Piece.linear, Piece.quadratic, Piece.cubic

# The regime weight of each altitude line against OAT.
REGIME = {a: PRINTED.line(f"Regime{a}") for a in ALTITUDES}


def regime_weight(a: int, t: float) -> float:
    return eval_line(REGIME[a], t)


_GIVEN_NAME = re.compile(r"(Light|Heavy)(\d+)_(\d+)(?:Piece(\d+))?")


def _key(a: int, k: int, s: str) -> tuple:
    return a, float(OAT_KNOTS[a][k - 1]), s


def structures():
    """(altitude, OAT, set) -> (kinds, breaks) of every temperature line, as printed."""
    return {_key(a, k, s): PRINTED.structure(f"{s.capitalize()}{a}_{k}")
            for a in ALTITUDES for k in range(1, len(OAT_KNOTS[a]) + 1) for s in SETS}


STRUCT = structures()


def given_pieces():
    """(altitude, OAT, set) -> {band index: piece} of every piece printed in full (the sea-level
    lines and the specimens, in the order printed)."""
    out = {}
    for name, printed in PRINTED.lines.items():
        m = _GIVEN_NAME.fullmatch(name)
        if m is None or printed.fitted:
            continue
        key = _key(int(m.group(2)), int(m.group(3)), m.group(1).lower())
        if m.group(4) is None:
            out[key] = dict(enumerate(printed.line.pieces))
        else:
            out.setdefault(key, {})[int(m.group(4)) - 1] = printed.line.pieces[0]
    return out


GIVEN = given_pieces()


def given_line(a: int, t: float, s: str) -> Line | None:
    kinds, breaks = STRUCT[(a, t, s)]
    g = GIVEN.get((a, t, s), {})
    if len(g) != len(kinds):
        return None
    return Line(tuple(breaks), tuple(g[i] for i in range(len(kinds))))


# --------------------------------------------------------------------------------------------
# The takeoff screen's domain.

W_FIT_LO, W_FIT_HI = 19500.0, 42700.0  # fitted a little beyond the screen's weights


# --------------------------------------------------------------------------------------------
# The surrogate.
#
# The sea-level chart is printed in full: its nine light-weight and nine heavy-weight lines
# give the weight shape of the chart, normalised to the regime weight e0(T) of their own
# temperature and to the light line's value there (the knee distance K0(T)):
#     sL_T(u) = L_T(u e0(T)) / K0(T),   sH_T(u) = H_T(u e0(T)) / K0(T).

SEA_T = OAT_KNOTS[0]
SEA_LINES = {(t, s): given_line(0, float(t), s) for t in SEA_T for s in SETS}
SEA_E = {t: regime_weight(0, float(t)) for t in SEA_T}
SEA_K = {t: eval_line(SEA_LINES[(t, "light")], SEA_E[t]) for t in SEA_T}
SEA_KNEE = pchip(SEA_T, [SEA_K[t] for t in SEA_T])


def sea_knee(tm: float) -> float:
    """Knee distance of the sea-level chart at temperature tm (monotone interpolation of the
    printed lines' values at their regime weights, straight on beyond -40 and 50 deg C)."""
    return SEA_KNEE(tm)


def sea_shape(tm: float, u: float, s: str) -> float:
    """Weight shape of set s at sea-level temperature tm, linear in tm between the printed
    lines (the end lines' shapes beyond -40 and 50 deg C)."""
    tm = min(max(tm, SEA_T[0]), SEA_T[-1])
    i = len(SEA_T) - 2
    for j in range(len(SEA_T) - 1):
        if tm < SEA_T[j + 1]:
            i = j
            break
    ta, tb = SEA_T[i], SEA_T[i + 1]
    f = (tm - ta) / (tb - ta)
    va = eval_line(SEA_LINES[(ta, s)], u * SEA_E[ta]) / SEA_K[ta]
    vb = eval_line(SEA_LINES[(tb, s)], u * SEA_E[tb]) / SEA_K[tb]
    return va + f * (vb - va)


@dataclass
class Calibration:
    x: float = 1.0   # exponent of the density ratio


CAL = Calibration()


def _base_terms(a: float, t: float, w: float, s: str):
    """(log of the sea-level part, log of the density ratio to sea level) at a point."""
    tm = t - isa(a) + 15.0
    sig_a, _ = atmosphere(a, t)
    sig_0, _ = atmosphere(0.0, tm)
    e = regime_weight(int(a), t)
    return math.log(sea_knee(tm) * sea_shape(tm, w / e, s)), math.log(sig_a / sig_0)


def base_model(a: float, t: float, w: float, s: str) -> float:
    l0, ls = _base_terms(a, t, w, s)
    return math.exp(l0 - CAL.x * ls)


def anchor_points():
    """Points of the printed lines and worked values the model is calibrated on:
    (altitude, OAT, weight, set, distance)."""
    pts = []
    for a, t, w, v in WORKED:
        s = "light" if w < regime_weight(a, t) else "heavy"
        pts.append((a, t, w, s, v))
    for (a, t, s), pieces in GIVEN.items():
        if a == 0:
            continue
        kinds, breaks = STRUCT[(a, t, s)]
        e = regime_weight(a, t)
        line = given_line(a, t, s)
        if line is not None:
            w = min(e - 3000.0, 34000.0) if s == "light" else e
            pts.append((a, t, w, s, eval_line(line, w)))
        else:
            for i, p in pieces.items():  # one printed constant band: its middle
                lo = breaks[i - 1] if i > 0 else W_MIN
                hi = breaks[i] if i < len(breaks) else W_MAX
                w = 0.5 * (lo + hi)
                pts.append((a, t, w, s, eval_piece(p, w)))
    return pts


def calibrate():
    """x by least squares on the logarithms of the anchor points (the model is linear in it
    there)."""
    num = den = 0.0
    for a, t, w, s, v in anchor_points():
        l0, ls = _base_terms(a, t, w, s)
        num += ls * (l0 - math.log(v))
        den += ls * ls
    CAL.x = num / den


calibrate()


def _residuals():
    """Per altitude line: the anchor ratios printed / model, by temperature."""
    out = {0: [(0.0, 1.0)]}
    for a, t, w, s, v in anchor_points():
        out.setdefault(a, []).append((t, v / base_model(a, t, w, s)))
    res = {}
    for a, pts in out.items():
        by_t = {}
        for t, r in pts:
            by_t.setdefault(t, []).append(r)
        res[a] = sorted((t, float(np.mean(r))) for t, r in by_t.items())
    return res


RESIDUAL = _residuals()


def residual(a: int, t: float) -> float:
    """The anchor ratio of altitude line a at temperature t: straight between anchored
    temperatures, held beyond them."""
    pts = RESIDUAL[a]
    if t <= pts[0][0]:
        return pts[0][1]
    if t >= pts[-1][0]:
        return pts[-1][1]
    for (t0, r0), (t1, r1) in zip(pts, pts[1:]):
        if t < t1:
            return r0 + (r1 - r0) * (t - t0) / (t1 - t0)
    return pts[-1][1]


def surrogate(a: int, t: float, w: float, s: str) -> float:
    return base_model(a, t, w, s) * residual(a, t)


# --------------------------------------------------------------------------------------------
# The corrections: the printed structure, the coefficients printed in full and the model.


TERMS = ["AntiIce", "Downhill", "Uphill", "Tailwind", "Headwind"]

PRINTED_CORRECTIONS = read_chart("wetdist20_corrections")


def corr_structures():
    """member altitude -> {term: (kinds, breaks)}, the terms each member has."""
    return {a: {term: PRINTED_CORRECTIONS.structure(f"Member{a}{term}") for term in TERMS
                if f"Member{a}{term}" in PRINTED_CORRECTIONS.lines}
            for a in ALTITUDES}


CORR_STRUCT = corr_structures()

# First anti-ice bands printed for the members whose first band is not "unchanged".
ANTI_ICE_FIRST = {a: PRINTED_CORRECTIONS.layout(f"Member{a}AntiIce")[1][0] for a in ALTITUDES
                  if "AntiIce" in CORR_STRUCT[a] and CORR_STRUCT[a]["AntiIce"][0][0] != "I"}


def _last_band(a: int, term: str):
    """(piece, from) of a factor's last band printed in full (the members not printed in full),
    or None."""
    if a == 4000 or term not in CORR_STRUCT[a]:
        return None
    p = PRINTED_CORRECTIONS.layout(f"Member{a}{term}")[1][-1]
    return None if isinstance(p, int) else (p, CORR_STRUCT[a][term][1][-1])


# Last bands printed as constants (ft per % or per kt): (member altitude, term) -> (piece, from).
LAST_BAND = {(a, term): _last_band(a, term) for a in ALTITUDES for term in TERMS[1:]
             if _last_band(a, term) is not None}

GIVEN_4000 = {term: PRINTED_CORRECTIONS.line(f"Member4000{term}") for term in TERMS}

# A worked value printed for the 0-ft member: 5000 ft with a 1 % downhill slope and a 10 kt
# headwind gives 5178.675 ft, then 4832.7784 ft. The factors pass through those values (the
# downhill factor to the digits the distances print).
_D0, _DOWNHILL, _HEADWIND, _D1, _D2 = PRINTED_CORRECTIONS.number_values("WorkedAlt0")
CORR_PINS = {(0, "Downhill"): [(_D0, round((_D1 - _D0) / -_DOWNHILL, 6))],
             (0, "Headwind"): [(_D1, (_D2 - _D1) / _HEADWIND)]}


CORR_LO, CORR_HI = 3000.0, 16000.0  # running distances over which the terms are fitted (ft)
FACTOR_STRETCH = 0.04   # the factors' features move to longer distances by this share per 1000 ft
ANTI_ICE_GROWTH = 0.1   # the anti-ice increment grows by this share per 1000 ft above 4000 ft
TERM_DIRECTION = {"AntiIce": +1, "Uphill": +1, "Tailwind": -1, "Headwind": -1}


def stretch(a: int) -> float:
    return 1.0 + FACTOR_STRETCH * (a - 4000) / 1000.0


def _f4000(term: str, x: float, a: int) -> float:
    return eval_line(GIVEN_4000[term], x / stretch(a))


def factor_scale(a: int, term: str) -> float:
    """How much larger than the 4000-ft factor a member's factor is: set by its printed last
    band where there is one, interpolated in altitude between those where not (the 4000-ft
    member counting 1)."""
    known = {4000: 1.0}
    for (ma, mt), (p, frm) in LAST_BAND.items():
        if mt == term:
            known[ma] = eval_piece(p, frm) / _f4000(term, float(frm), ma)
    if a in known:
        return known[a]
    alts = sorted(known)
    if a < alts[0]:
        return known[alts[0]]
    if a > alts[-1]:
        return known[alts[-1]]
    lo = max(x for x in alts if x < a)
    hi = min(x for x in alts if x > a)
    return known[lo] + (known[hi] - known[lo]) * (a - lo) / (hi - lo)


def _e4000(x: float) -> float:
    """The 4000-ft anti-ice increment (ft), from 5500 ft."""
    return eval_line(GIVEN_4000["AntiIce"], x) - x


def correction_surrogate(a: int, term: str, x: float) -> float:
    if term == "AntiIce":
        m = 1.0 + ANTI_ICE_GROWTH * (a - 4000) / 1000.0
        kinds, breaks = CORR_STRUCT[a]["AntiIce"]
        b = breaks[0]
        if a in ANTI_ICE_FIRST:
            first = ANTI_ICE_FIRST[a]
            if x < b:
                return eval_piece(first, x)
            return eval_piece(first, b) + (x - b) + m * _e4000((x - b) / stretch(a) + 5500.0)
        return x + m * _e4000((x - b) / stretch(a) + 5500.0)
    return factor_scale(a, term) * _f4000(term, x, a)


def downhill_turns():
    """Where the 4000-ft downhill factor turns between 3000 and 12000 ft (its printed shape)."""
    xs = np.arange(3000.0, 12000.0, 5.0)
    ys = np.array([eval_line(GIVEN_4000["Downhill"], float(x)) for x in xs])
    d = np.sign(np.diff(ys))
    turns = [float(xs[i + 1]) for i in range(len(d) - 1)
             if d[i] != 0 and d[i + 1] != 0 and d[i] != d[i + 1]]
    # A dip of a few feet per % over 45 ft where two printed pieces meet at 7500 ft is no
    # feature of the chart: turns closer than 200 ft together are dropped in pairs.
    out = []
    for t in turns:
        if out and t - out[-1] < 200.0:
            out.pop()
        else:
            out.append(t)
    first = int(d[0])
    return out, first
