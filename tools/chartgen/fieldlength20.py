"""Flaps-20 dry-runway takeoff field length and its altitude-band corrections.

Model. Per altitude line a, temperature T and weight W the field length follows
    D(a, T, W) = smax(Dfloor(a, T), H(a) * Theta(a, T) / Theta(a, 15) * s_a(W / kappa(a, T)))
- Dfloor(a, T) = F0 * sigma^-xf * delta^-yf: the light-weight floor (the flat first bands of
  the manual's lines), with the density ratio sigma and pressure ratio delta of the standard
  atmosphere. Calibrated by least squares in logs on the three constant bands the manual
  prints (3000 ft 35 deg C 3903.615 ft, 6000 ft 10 deg C 4065 ft, 8000 ft 20 deg C 4516 ft)
  and the sea-level 15 deg C line's flat bottom; in cold air below 14000 ft held, by a smooth
  minimum, under 1.016 of the flaps-10 model at 30000 lb, the lightest weight the two flap
  settings are compared at (the printed 6000-ft band lies at 1.015 of it).
- s_a(W), the heavy-branch weight shape at 15 deg C, normalised to 1 at 32000 lb: in logs a
  blend, by a / 14000, of the given sea-level 15 deg C line (its rising part from 31580.64 lb,
  continued straight below) and the given 14000-ft 15 deg C line (heavy set, continued
  straight below its boundary weight). The heavy branch thus steepens with altitude as the
  given 14000-ft line does.
- kappa(a, T), the knee weight relative to its 15 deg C value: at 14000 ft the manual's
  boundary weight e(T) / e(15); at sea level the flaps-10 sea-level knee weights (the turn of
  its given structure) relative to theirs at 15 deg C; linear in altitude between. Warmer air
  moves the heavy branch to lighter weights.
- Theta(a, T) = sigma^-x * delta^-y * F(a, T): the flaps-10 family's density exponents and
  flat-rated thrust lapsing above ISA + 17 deg C (tools/chartgen/fieldlength10.py).
- H(a): set so that the line passes through the manual's reference value at 15 deg C and
  32000 lb exactly (0 ft 3456.85 ... 12000 ft 7055.88).
- smax: a smooth maximum a few feet wide.
With more flap the field length is shorter at heavy weights: below 14000 ft the heavy branch is
held, by a smooth minimum 20 ft wide, under 0.98 of the flaps-10 model at the same altitude,
temperature and weight (from 4000 ft up, where the printed reference value lies at 0.987 of
it, under 0.991). Each altitude line lies at least 45 ft above the one below it, so that the
lines' fits keep the chart rising with altitude where the 4000-ft line is held close to
flaps 10. Where printed values say otherwise the chart follows them: the sea-level 15 deg C
line lies above the flaps-10 one at light weights and dips by about 76 ft between 20000 and
27500 lb (that dip is the manual's own; the other lines are not given it); and the printed
14000-ft heavy branch is longer than flaps 10's, so that between 12000 and 14000 ft the heavy
weights run longer (the check report counts it). A blend that keeps the sea-level shape longer with
altitude (a / 14000 squared) would lift the 12000-ft line above the printed 14000-ft line at
cold heavy weights.

Every given value is used exactly: the sea-level 15 deg C line and the 14000-ft line (both
weight sets and the boundary weight) are transcribed as printed; the three constant bands are
fixed pieces at their printed breaks; the other lines get the printed piece kinds per line,
breaks laid out from where the heavy branch leaves the floor up to 42400 lb (where a line fits
the model worse than 25 ft a few other first breaks, spacings and last breaks are tried and
the best kept), and the 15 deg C line of every other altitude is pinned to its reference value
at 32000 lb (the 1000-ft line to 3554.6975 ft, which prints as 3554.70, so that the 500-ft mean
prints as the printed 3505.77). Every fitted line is held non-decreasing in weight.

The corrections: the 0-2000-ft member is printed in full. The other members' slope and wind
factors follow the 0-2000-ft factors, scaled up and stretched along the distance axis with
the member's altitude (true airspeed grows with altitude, and the same features sit at longer
distances; the 3000-4000-ft member keeps the printed sea-level downhill and wind factors, as
the printed flaps-10 3000-ft ones lie close to them), and run smoothly into the constant bands the manual prints (the 10000-12000-ft
and 14000-ft downhill, uphill, tailwind and headwind plateaus). The uphill factor's steep climb
moves out a little less than the light-weight field length grows between the members' lines
(so that no corrected distance falls with altitude). Where a printed plateau ends a climb at
high altitude (the 10000-12000-ft and 14000-ft tailwind factors, the 14000-ft uphill factor) the
climb is spread evenly between the printed levels (EVEN_CLIMBS), the least steepness they force,
since each term carries the printed 14000-ft line's small falls by 1 + s f'(d). The
check report compares the two flap settings with slope and wind as well (the flaps-10 factors
are held on the flaps-20 side, tools/chartgen/fieldlength10.py). The anti-ice terms keep their
printed first bands (unchanged below 3000 or 3500 ft, or the printed linear pieces) and add
above them the shape of the 0-2000-ft increment, growing with altitude. The downhill factors
are fitted so that their slope stays below 0.38 ft per % per ft: with a downhill slope of up to
2.5 % the corrected distance still grows with the chart's (the printed 0-2000-ft factor keeps
below that too).

This module holds the printed data, the model and the fit; the checks, the tables and the
report are tools/chartgen/fieldlength20_report.py's.
"""

from __future__ import annotations

import math
from dataclasses import dataclass
from functools import lru_cache

import numpy as np

from .core.fit import Band, fit_line, round_sig
from .core.lookup import Line, Piece, eval_line, eval_piece, piece_index
from . import fieldlength10 as f10
from .fieldlength10 import CAL, KNEE0, thrust_factor
from . import fieldlength_common as fc
from .core.printed import read_chart
from .fieldlength_common import EXACT_FIT, atmosphere, smooth_min
from .core.shapes import smoothstep

GENERATOR = "tools/generate_charts.py fieldlength"
OUT = "src/charts/flaps20/generated/"

K, L, Q, C = Piece.constant, Piece.linear, Piece.quadratic, Piece.cubic
DEGREE = {"K": 0, "L": 1, "Q": 2, "C": 3}

# --------------------------------------------------------------------------------------------
# Data printed in the flight manual (used exactly as printed).

# The altitude lines and the temperature knots of their lookups, the same for both flap settings.
from .fieldlength_common import (ALTITUDES, OAT0, OAT2000, OAT4000, OAT5000, OAT8000,  # noqa: E402
                                 OAT10000, OAT12000, OAT14000)
FITTED_ALTITUDES = ALTITUDES[:-1]

# Altitude lines: temperature knots and correction member of each.
TABLE_A = {
    0: (OAT0, "Alt0to2000"),
    1000: (OAT0, "Alt0to2000"),
    2000: (OAT2000, "Alt0to2000"),
    3000: (OAT2000, "Alt3000to4000"),
    4000: (OAT4000, "Alt3000to4000"),
    5000: (OAT5000, "Alt5000"),
    6000: (OAT5000, "Alt6000to8000"),
    8000: (OAT8000, "Alt6000to8000"),
    10000: (OAT10000, "Alt10000to12000"),
    12000: (OAT12000, "Alt10000to12000"),
    14000: (OAT14000, "Alt14000"),
}

# The chart's printed values (tools/chartgen/printed/fieldlength20.txt).
PRINTED = read_chart("fieldlength20")


def _lowest_kind(line: Line) -> Line:
    """A printed line with each row printed with a zero leading coefficient (Quadratic 0 b c) as
    the piece of the lower kind (Linear b c): the same value, and the kind the tables hold."""
    def lower(p: Piece) -> Piece:
        return Piece(p.degree - 1, p.c[:-1]) if p.degree > 0 and p.c[-1] == 0.0 else p
    return Line(line.breaks, tuple(lower(p) for p in line.pieces), line.descending)


# Piece kinds of every temperature line, coldest first (one word of kind letters per line).
def _kinds(a: int, k: int) -> str:
    if (a, TABLE_A[a][0][k - 1]) == (0, 15):
        return "".join("KLQC"[p.degree] for p in _lowest_kind(PRINTED.line("Given0_15")).pieces)
    return "".join(PRINTED.structure(f"Kinds{a}_{k}")[0])


KINDS = {a: " ".join(_kinds(a, k) for k in range(1, len(TABLE_A[a][0]) + 1))
         for a in FITTED_ALTITUDES}
TOTAL_PIECES = int(PRINTED.values["TotalPieces"])


def _constant_band(a: int):
    """The printed constant piece of altitude line a: (line, (breaks that bound it, its band
    index, value))."""
    k, *breaks, value = PRINTED.number_values(f"Constant{a}")
    k = int(k)
    return (a, k), (breaks, KINDS[a].split()[k - 1].index("K"), value)


# The three constant bands: (altitude, line) -> (breaks that bound them, band index, value).
CONSTANT_BANDS = dict(_constant_band(int(n[len("Constant"):])) for n in PRINTED.numbers
                      if n.startswith("Constant"))

# The lines printed in full: the sea-level 15 deg C line, and the 14000-ft line: its boundary
# weight over OAT, the lower and upper sets over weight.
GIVEN_0_15 = _lowest_kind(PRINTED.line("Given0_15"))
BOUNDARY_14000 = _lowest_kind(PRINTED.line("Boundary14000"))
LOWER_14000 = [_lowest_kind(x) for x in PRINTED.array("Lower14000")]
UPPER_14000 = [_lowest_kind(x) for x in PRINTED.array("Upper14000")]
STRUCT_14000_LOWER = " ".join("KLQC"[x.pieces[0].degree] for x in LOWER_14000)
STRUCT_14000_UPPER = " ".join("".join("KLQC"[p.degree] for p in x.pieces) for x in UPPER_14000)

# Reference values at 15 deg C and 32000 lb, level runway, no wind, anti-ice off.
REFERENCE = dict(zip(ALTITUDES, PRINTED.number_values("ReferenceDistances")))
REFERENCE_WEIGHT = PRINTED.value("ReferenceWeight")
# The values the lines are pinned to: the printed ones, except that the 1000-ft line sits a
# little under its printed 3554.70 (still printing as 3554.70) so that at 500 ft the mean of
# the 0-ft and 1000-ft lines prints as the printed 3505.77 as well.
REFERENCE_PIN = dict(REFERENCE)
REFERENCE_PIN[1000] = 3554.6975
REFERENCE_500 = PRINTED.value("Reference500")

# --------------------------------------------------------------------------------------------
# Corrections: the printed structure of every member and the values printed.

MEMBERS = ["Alt0to2000", "Alt3000to4000", "Alt5000", "Alt6000to8000", "Alt10000to12000",
           "Alt14000"]
TERMS = ["AntiIce", "Downhill", "Uphill", "Tailwind", "Headwind"]

# Printed in tools/chartgen/printed/fieldlength20_corrections.txt: the breaks and kinds of every
# term (I unchanged, L, Q, C cubic, K constant), the first anti-ice bands printed as linear
# pieces, and the pieces printed for the other members.
PRINTED_CORRECTIONS = read_chart("fieldlength20_corrections")
CORR_STRUCT = {member: {term: PRINTED_CORRECTIONS.structure(f"Member{member[3:]}{term}")
                        for term in TERMS}
               for member in MEMBERS}
ANTI_ICE_FIRST = {member: PRINTED_CORRECTIONS.layout(f"Member{member[3:]}AntiIce")[1][0]
                  for member in MEMBERS if CORR_STRUCT[member]["AntiIce"][0][0] != "I"}


def _given_pieces(member: str, term: str) -> dict:
    """{band index: piece} printed for a slope or wind term of a member not printed in full (its
    constant bands, and the bands before a constant printed with a tiny d coefficient)."""
    if member == "Alt0to2000":
        return {}
    return {i: p for i, p in enumerate(PRINTED_CORRECTIONS.layout(f"Member{member[3:]}{term}")[1])
            if not isinstance(p, int)}


GIVEN_PIECES = {(member, term): _given_pieces(member, term)
                for member in MEMBERS for term in TERMS[1:] if _given_pieces(member, term)}

# The 0-2000-ft member in full.
GIVEN_0TO2000 = {term: PRINTED_CORRECTIONS.line(f"Member0to2000{term}")
                 for term in ("AntiIce", "Downhill", "Uphill", "Tailwind", "Headwind")}

# --------------------------------------------------------------------------------------------
# The takeoff screen's domain.

W_MIN, W_MAX, W_FIT_LO, W_FIT_HI = fc.W_MIN, fc.W_MAX, fc.W_FIT_LO, fc.W_FIT_HI
W_TOP = 42400.0  # last break of the layout


def neighbours(a: int):
    return fc.neighbours(ALTITUDES, a)


def line_t_range(a: int):
    """Temperatures at which altitude line a is read (between its neighbouring lines)."""
    return fc.line_t_range(ALTITUDES, a)


# --------------------------------------------------------------------------------------------
# The surrogate.

SMAX_WIDTH = 8.0       # ft
G0_RISE = GIVEN_0_15.breaks[3]  # the sea-level 15 deg C line's heavy branch starts at this break
SHAPE_T = 15.0


def smax(p: float, q: float) -> float:
    return 0.5 * (p + q + math.sqrt((p - q) ** 2 + SMAX_WIDTH ** 2))


def smax_inverse(p: float, r: float) -> float:
    """q with smax(p, q) = r (r above p)."""
    # (p - q)^2 + w^2 = (2r - p - q)^2  ->  q = r - w^2 / (4 (r - p))
    return r - SMAX_WIDTH ** 2 / (4.0 * (r - p))


def _g0_heavy(w: float) -> float:
    if w >= G0_RISE:
        return eval_line(GIVEN_0_15, w)
    p = GIVEN_0_15.pieces[piece_index(GIVEN_0_15.breaks, G0_RISE)]
    slope = 2 * p.coeff(2) * G0_RISE + p.coeff(1)
    return eval_line(GIVEN_0_15, G0_RISE) + slope * (w - G0_RISE)


def boundary14(t: float) -> float:
    return eval_line(BOUNDARY_14000, t)


E15 = boundary14(SHAPE_T)  # 27018 lb


def _g14_heavy(w: float) -> float:
    line = UPPER_14000[7]  # 15 deg C
    if w >= E15:
        return eval_line(line, w)
    p = line.pieces[0]
    return eval_piece(p, E15) + p.coeff(1) * (w - E15)


S0_REF = _g0_heavy(REFERENCE_WEIGHT)
S14_REF = _g14_heavy(REFERENCE_WEIGHT)


def phi(a: float) -> float:
    return a / 14000.0


def shape(a: float, w: float) -> float:
    """Heavy-branch weight shape at 15 deg C, 1 at 32000 lb."""
    f = phi(a)
    return math.exp((1 - f) * math.log(_g0_heavy(w) / S0_REF) + f * math.log(_g14_heavy(w) / S14_REF))


KNEE0_15 = KNEE0(SHAPE_T)


@lru_cache(maxsize=None)
def kappa(a: float, t: float) -> float:
    """Knee weight at t relative to the knee weight at 15 deg C."""
    k0 = KNEE0(t) / KNEE0_15
    k14 = boundary14(t) / E15
    return k0 + (k14 - k0) * phi(a)


def theta(a: float, t: float) -> float:
    sigma, delta = atmosphere(a, t)
    return sigma ** -CAL.x * delta ** -CAL.y * thrust_factor(a, t)


@dataclass
class Calibration:
    f0: float = 3300.0
    xf: float = 1.0
    yf: float = 0.0


CAL20 = Calibration()
FLOOR_ANCHORS = [(a, float(TABLE_A[a][0][k - 1]), value)  # the printed constant bands
                 for (a, k), (_, _, value) in CONSTANT_BANDS.items()]
FLOOR_SEA_LEVEL = 3325.0  # a little under the sea-level 15 deg C line's lowest point (3333 ft)
H = {}


def d_floor_printed(a: float, t: float) -> float:
    """The floor through the printed constant bands alone."""
    sigma, delta = atmosphere(a, t)
    return CAL20.f0 * sigma ** -CAL20.xf * delta ** -CAL20.yf


# In cold air at 3000 to 10000 ft the floor through the printed constant bands lies up to 3 %
# above the flaps-10 field length at 30000 lb, the lightest weight the two flap settings are
# compared at: there it is held, by a smooth minimum FLOOR_CAP_WIDTH ft wide, under
# FLOOR_CAP_SHARE of the flaps-10 model at 30000 lb. The share leaves the printed 6000-ft
# 10 deg C band (4065 ft, 1.015 of flaps 10 there) as it is; the warm floors lie far below the cap.
FLOOR_CAP_SHARE = 1.016
FLOOR_CAP_WIDTH = 12.0   # ft
FLOOR_CAP_WEIGHT = 30000.0


@lru_cache(maxsize=None)
def d_floor(a: float, t: float) -> float:
    own = d_floor_printed(a, t)
    if a >= 14000:
        return own
    cap = FLOOR_CAP_SHARE * f10.chart_surrogate(a, t, FLOOR_CAP_WEIGHT)
    return smooth_min(own, cap, FLOOR_CAP_WIDTH)


# More flap shortens the field length at heavy weights: below 14000 ft the heavy branch is held
# under a share of the flaps-10 model (a smooth minimum SMIN_WIDTH ft wide): F10_SHARE, or
# from where a printed reference value lies closer to the flaps-10 model (4000 ft, at 0.987) up,
# a little above that reference's share.
F10_SHARE = 0.98
F10_SHARE_ABOVE_REFERENCE = 0.004
SMIN_WIDTH = 20.0  # ft


@lru_cache(maxsize=None)
def f10_share(a: float) -> float:
    """The share at altitude line a: never less than at a lower line, so that the held branch
    still rises with altitude."""
    shares = [F10_SHARE]
    for b in FITTED_ALTITUDES:
        if b <= a:
            ref = REFERENCE_PIN[b] / f10.chart_surrogate(b, SHAPE_T, REFERENCE_WEIGHT)
            shares.append(ref + F10_SHARE_ABOVE_REFERENCE)
    return max(shares)


def heavy_cap(a: float, t: float, w: float) -> float:
    return f10_share(a) * f10.chart_surrogate(a, t, w) if a < 14000 else math.inf


def smin_inverse(c: float, r: float) -> float:
    """p with smooth_min(p, c) = r (r below c)."""
    if c == math.inf:
        return r
    return r + SMIN_WIDTH ** 2 / (4.0 * (c - r))


def heavy(a: float, t: float, w: float) -> float:
    own = H[a] * theta(a, t) / theta(a, SHAPE_T) * shape(a, w / kappa(a, t))
    cap = heavy_cap(a, t, w)
    return own if cap == math.inf else smooth_min(own, cap, SMIN_WIDTH)


# Each altitude line lies at least ALT_RISE ft above the one below it (a smooth maximum): where
# the 4000-ft line is held close to the flaps-10 chart its neighbour above would otherwise come
# within the lines' fit of it.
ALT_RISE = 45.0  # ft


@lru_cache(maxsize=None)
def surrogate(a: float, t: float, w: float) -> float:
    own = smax(d_floor(a, t), heavy(a, t, w))
    i = ALTITUDES.index(a)
    if i == 0:
        return own
    return smax(own, surrogate(ALTITUDES[i - 1], t, w) + ALT_RISE)


def calibrate():
    rows, rhs = [], []
    for a, t, d in FLOOR_ANCHORS + [(0, SHAPE_T, FLOOR_SEA_LEVEL)]:
        sigma, delta = atmosphere(a, t)
        rows.append([1.0, -math.log(sigma), -math.log(delta)])
        rhs.append(math.log(d))
    sol = np.linalg.lstsq(np.array(rows), np.array(rhs), rcond=None)[0]
    CAL20.f0, CAL20.xf, CAL20.yf = math.exp(sol[0]), float(sol[1]), float(sol[2])
    for a in ALTITUDES:
        H[a] = smin_inverse(heavy_cap(a, SHAPE_T, REFERENCE_WEIGHT),
                            smax_inverse(d_floor(a, SHAPE_T), REFERENCE_PIN[a]))


calibrate()

# --------------------------------------------------------------------------------------------
# Band layout and fitting.


def _r(breaks):
    return [round(float(b), 2) for b in breaks]


@lru_cache(maxsize=None)
def floor_crossing(a: int, t: float) -> float:
    """Lightest weight at which the heavy branch rises above the floor."""
    fl = d_floor(a, t)
    for w in np.arange(W_FIT_LO, 42000.0, 25.0):
        if heavy(a, t, float(w)) > fl:
            return float(w)
    return 42000.0


START_OFFSETS = (-300.0, -1500.0, 1000.0, -3000.0, 2500.0)  # first break against the floor crossing (lb)
SPACINGS = (1.0, 0.7, 1.4, 0.5, 2.0)                        # power of the break spacing after the first
ENDS = (W_TOP, 41000.0)                     # last break
LAYOUT_SEARCH_ABOVE = 25.0                  # ft: a line fitted worse than this tries the others


def layout(a: int, k: int, variant=(0, 0, 0)):
    """(kinds, breaks, fixed pieces by band) of temperature line k (1-based) at altitude a. The
    breaks not printed run from where the heavy branch leaves the floor (or from the last
    printed break) to the last break, spaced by a power law; `variant` picks the first-break
    offset, the spacing and the last break."""
    kinds = list(KINDS[a].split()[k - 1])
    n = len(kinds)
    t = float(TABLE_A[a][0][k - 1])
    if a == 0 and t == 15:
        return kinds, list(GIVEN_0_15.breaks), dict(enumerate(GIVEN_0_15.pieces))
    off, power, end = START_OFFSETS[variant[0]], SPACINGS[variant[1]], ENDS[variant[2]]
    fixed = {}
    given = []
    if (a, k) in CONSTANT_BANDS:
        given, band, value = CONSTANT_BANDS[(a, k)]
        fixed[band] = K(value)
        start = given[-1]
        m = n - 1 - len(given)
        head = list(given)
    else:
        start = min(max(floor_crossing(a, t) + off, 20300.0), 38000.0)
        m = n - 2
        head = _r([start])
    rest = [start + (end - start) * (j / m) ** power for j in range(1, m + 1)] if m > 0 else []
    return kinds, head + _r(rest), fixed


def _samples(a: int, t: float, breaks):
    f_lo = min(W_FIT_LO, breaks[0] - 1000.0)
    f_hi = max(W_FIT_HI, breaks[-1] + 1500.0)
    xs = np.arange(f_lo, f_hi + 1e-9, 50.0)
    return f_lo, f_hi, xs, np.array([surrogate(a, t, float(w)) for w in xs])


def _read_error(line: Line, xs, ys) -> float:
    return max(abs(eval_line(line, float(w)) - y) for w, y in zip(xs, ys) if W_MIN <= w <= W_MAX)


def choose_layout(a: int, k: int):
    """The default layout, or where it fits the model worse than LAYOUT_SEARCH_ABOVE over the
    weights read, the variant that fits best (judged on fits without the direction loop)."""
    t = float(TABLE_A[a][0][k - 1])
    pins = [(REFERENCE_WEIGHT, REFERENCE_PIN[a])] if t == SHAPE_T else []
    best = None
    variants = [(i, j, e) for i in range(len(START_OFFSETS)) for j in range(len(SPACINGS))
                for e in range(len(ENDS))]
    for v in variants:
        kinds, breaks, fixed = layout(a, k, v)
        if len(fixed) == len(kinds):
            return kinds, breaks, fixed
        if len(set(breaks)) != len(breaks) or any(b1 <= b0 for b0, b1 in zip(breaks, breaks[1:])):
            continue
        _, _, xs, ys = _samples(a, t, breaks)
        bands = [Band(DEGREE[kd], fixed.get(i)) for i, kd in enumerate(kinds)]
        err = _read_error(fit_line(breaks, bands, xs, ys, pins=pins).line, xs, ys)
        if best is None or err < best[0] - 1e-9:
            best = (err, (kinds, breaks, fixed))
        if v == (0, 0, 0) and err <= LAYOUT_SEARCH_ABOVE:
            break
    return best[1]


@dataclass
class FittedLine:
    a: int
    k: int
    t: float
    line: Line
    max_error: float
    max_join_gap: float
    slope_constraints: int
    given: bool


def fit_chart():
    out = {}
    for a in FITTED_ALTITUDES:
        ts = TABLE_A[a][0]
        fitted = []
        for k in range(1, len(ts) + 1):
            t = float(ts[k - 1])
            kinds, breaks, fixed = choose_layout(a, k)
            f_lo, f_hi, xs, ys = _samples(a, t, breaks)
            if len(fixed) == len(kinds):
                line = Line(tuple(float(b) for b in breaks), tuple(fixed[i] for i in range(len(kinds))))
                errs = [abs(eval_line(line, float(w)) - y) for w, y in zip(xs, ys)]
                gaps = [abs(eval_piece(line.pieces[j], b) - eval_piece(line.pieces[j + 1], b))
                        for j, b in enumerate(line.breaks)]
                fitted.append(FittedLine(a, k, t, line, max(errs), max(gaps), 0, True))
                continue
            bands = [Band(DEGREE[kd], fixed.get(i)) for i, kd in enumerate(kinds)]
            pins = [(REFERENCE_WEIGHT, REFERENCE_PIN[a])] if t == SHAPE_T else []
            res = fit_line(breaks, bands, xs, ys, pins=pins, direction=+1,
                           direction_range=(f_lo, f_hi), **EXACT_FIT)
            fitted.append(FittedLine(a, k, t, res.line, res.max_error, res.max_join_gap,
                                     res.slope_constraints, False))
        out[a] = fitted
    return out


# --------------------------------------------------------------------------------------------
# The corrections.

MEMBER_ALT = {"Alt3000to4000": 3500, "Alt5000": 5000, "Alt6000to8000": 7000,
              "Alt10000to12000": 11000, "Alt14000": 14000}
CORR_LO, CORR_HI = 2000.0, 13000.0
# Slope and wind factors grow by these shares per 1000 ft above 1000 ft: the downhill and
# tailwind factors towards the plateaus printed for 10000 ft and up (about 1.8 times the
# sea-level ones); the uphill and headwind plateaus printed there are the sea-level values.
FACTOR_GROWTH = {"Downhill": 0.08, "Uphill": 0.0, "Tailwind": 0.06, "Headwind": 0.0}
FACTOR_STRETCH = 0.025  # ... and their features move to longer distances by this share
ANTI_ICE_GROWTH = 0.12  # the anti-ice increment grows by this share per 1000 ft
BLEND_SPAN = 2000.0     # ft over which a factor runs into a printed constant band


def parse_corr(member: str, term: str):
    kinds, breaks = CORR_STRUCT[member][term]
    return list(kinds), list(breaks)


def _e0(x: float) -> float:
    """Anti-ice increment of the 0-2000-ft member (ft)."""
    return eval_line(GIVEN_0TO2000["AntiIce"], x) - x


# The uphill factors' steep climb (the printed sea-level factor's, from about 4000 to 6000 ft)
# moves to longer distances with altitude, a little less than the light-weight field length
# grows between the members' altitude lines: further, and a higher altitude line would read a
# smaller factor than a lower one, so that a corrected distance would fall with altitude. At
# 14000 ft the printed light set, whose quadratics turn inside the weights, is read at 4900 to
# 5600 ft, and a steep factor there multiplies its small falls with weight.
UPHILL_STRETCH = {"Alt3000to4000": 1.03, "Alt5000": 1.035, "Alt6000to8000": 1.08,
                  "Alt10000to12000": 1.10}
# Where the manual prints a high-altitude factor's constant plateau, the factor must climb to it
# from its short-distance level, and each foot of distance over that climb multiplies a fall the
# printed 14000-ft line carries into the correction (the carry 1 + s f'(d) of a term). The climbs
# are therefore spread evenly between the printed levels: the least steepness those levels force.
# Each climb runs from (start distance, start level) to (end distance, the printed plateau):
# - 10000-12000 ft tailwind: from its printed -93.025 ft per kt below 4500 ft to its printed
#   -312.644 from 8000 ft, one straight line;
# - 14000 ft tailwind: its first band (linear below 5000 ft) is ours, so the climb starts at the
#   shortest distance a correction reads, 2000 ft, from the printed sea-level factor there, and
#   runs straight to the printed -311.975 at 8000 ft;
# - 14000 ft uphill: from the printed sea-level factor at 2000 ft to the printed 1901.43 ft per %
#   at 7000 ft. The printed 14000-ft line's falls (its light set's, at 5000 to 5500 ft, and its
#   set boundary's, at 5100 to 6260 ft) are read below UPHILL_EVEN_TO, so the factor climbs there
#   along one line, and its last quadratic band (6000-7000 ft) climbs the rest above them, no
#   steeper than the printed sea-level factor (UPHILL_SLOPE_CAP): it carries those falls less than
#   the even climb would.
EVEN_CLIMB_START = 2000.0  # ft: the shortest distance a correction reads
EVEN_CLIMBS = {("Alt10000to12000", "Tailwind"): (4500.0, 8000.0),
               ("Alt14000", "Tailwind"): (EVEN_CLIMB_START, 8000.0),
               ("Alt14000", "Uphill"): (EVEN_CLIMB_START, 7000.0)}
UPHILL_EVEN_TO = 6260.0    # ft: beyond the longest distance the printed 14000-ft line falls at
# The printed sea-level uphill factor climbs 1.34 ft per % per ft over its steepest 100 ft (1.408
# at 5000 ft, where its steepest band begins): no supplied uphill factor climbs steeper.
UPHILL_SLOPE_CAP = 1.34


def climb_ends(member: str, term: str):
    """((x0, y0), (x1, y1)): the printed levels a high-altitude factor climbs between."""
    x0, x1 = EVEN_CLIMBS[(member, term)]
    kinds, breaks = parse_corr(member, term)
    given = GIVEN_PIECES[(member, term)]
    top = given[len(breaks)].c[0]
    if 0 in given:  # printed below its first break
        y0 = given[0].c[0]
    else:           # the printed sea-level factor at the climb's start
        y0 = eval_line(GIVEN_0TO2000[term], x0)
    return (x0, y0), (x1, top)


def even_climb(member: str, term: str) -> float:
    """Steepness of the even climb between the printed levels (ft per % or per kt, per ft)."""
    (x0, y0), (x1, y1) = climb_ends(member, term)
    return abs(y1 - y0) / (x1 - x0)


def uphill_14000_shape():
    """(slope up to 6000 ft, slope at 6000 ft, slope at 7000 ft) of the 14000-ft uphill factor:
    one straight line from its start to 6000 ft, then a quadratic to the printed plateau whose
    slope rises from the least it can at 6000 ft to at most UPHILL_SLOPE_CAP at 7000 ft, and is
    the line's at UPHILL_EVEN_TO (the least slope the line can have)."""
    (x0, y0), (x1, y1) = climb_ends("Alt14000", "Uphill")
    q0 = 6000.0
    phi = (UPHILL_EVEN_TO - q0) / (x1 - q0)
    # rise y1 - y0 = m (q0 - x0) + (x1 - q0) (r + b) / 2, slope at UPHILL_EVEN_TO r + phi (b - r) = m
    m = (y1 - y0) / ((q0 - x0) + (x1 - q0) / (2.0 * phi))  # from level: r = 0, b = m / phi
    if m / phi <= UPHILL_SLOPE_CAP:
        return m, 0.0, m / phi
    b = UPHILL_SLOPE_CAP  # r = (m - phi b) / (1 - phi)
    m = (y1 - y0 - (x1 - q0) * (b - phi * b / (1.0 - phi)) / 2.0) / \
        ((q0 - x0) + (x1 - q0) / (2.0 * (1.0 - phi)))
    return m, (m - phi * b) / (1.0 - phi), b


def uphill_14000(x: float) -> float:
    (x0, y0), (x1, top) = climb_ends("Alt14000", "Uphill")
    if x >= x1:
        return top
    m, r, b = uphill_14000_shape()
    q0 = 6000.0
    if x < q0:
        own = y0 + m * (x - x0)
    else:
        own = y0 + m * (q0 - x0) + r * (x - q0) + (b - r) / (2.0 * (x1 - q0)) * (x - q0) ** 2
    # Where the 10000-12000-ft factor, moved out by UPHILL_SHIFT_14000, lies higher it follows that
    # one (else a corrected distance would fall between the 12000-ft and 14000-ft lines).
    below = correction_surrogate("Alt10000to12000", "Uphill", x / UPHILL_SHIFT_14000)
    return max(own, below)


UPHILL_SHIFT_14000 = 1.12


def even_tailwind(member: str, x: float) -> float:
    (x0, y0), (x1, y1) = climb_ends(member, "Tailwind")
    if x >= x1:
        return y1
    if x < x0 and 0 in GIVEN_PIECES[(member, "Tailwind")]:
        return y0
    return y0 + (y1 - y0) * (x - x0) / (x1 - x0)


# The 3000-4000-ft member's downhill and wind factors are the printed sea-level ones: the
# flaps-10 3000-ft factors are printed and lie close to them, so that flaps 20 keeps to flaps 10
# there with slope and wind (grown and moved out with altitude they made flaps 20 up to 5 % the
# longer). Its uphill factor moves out a little as the others' do (UPHILL_STRETCH).
SEA_LEVEL_MEMBER = "Alt3000to4000"
SEA_LEVEL_TERMS = ("Downhill", "Tailwind", "Headwind")


def factor_stretch(member: str, term: str) -> float:
    if term == "Uphill":
        return UPHILL_STRETCH[member]
    if member == SEA_LEVEL_MEMBER and term in SEA_LEVEL_TERMS:
        return 1.0
    return 1.0 + FACTOR_STRETCH * (MEMBER_ALT[member] - 1000) / 1000.0


def base_factor(member: str, term: str, x: float) -> float:
    m = 1.0 + FACTOR_GROWTH[term] * (MEMBER_ALT[member] - 1000) / 1000.0
    if member == SEA_LEVEL_MEMBER and term in SEA_LEVEL_TERMS:
        m = 1.0
    return m * eval_line(GIVEN_0TO2000[term], x / factor_stretch(member, term))


def correction_surrogate(member: str, term: str, x: float) -> float:
    kinds, breaks = parse_corr(member, term)
    if term == "AntiIce":
        m = 1.0 + ANTI_ICE_GROWTH * (MEMBER_ALT[member] - 1000) / 1000.0
        b = breaks[0]
        if member in ANTI_ICE_FIRST:
            first = ANTI_ICE_FIRST[member]
            if x < b:
                return eval_piece(first, x)
            return eval_piece(first, b) + (x - b) + m * _e0(x - b + 3000.0)
        return x + m * _e0(x - b + 3000.0)
    if (member, term) == ("Alt14000", "Uphill"):
        return uphill_14000(x)
    if (member, term) in EVEN_CLIMBS:
        return even_tailwind(member, x)
    y = base_factor(member, term, x)
    given = GIVEN_PIECES.get((member, term), {})
    for band, piece in given.items():
        lo = breaks[band - 1] if band > 0 else -math.inf
        hi = breaks[band] if band < len(breaks) else math.inf
        c = eval_piece(piece, lo if band > 0 else hi)
        if band == 0:  # a constant open below: run from it into the base factor
            if x < hi:
                return c
            z = smoothstep((x - hi) / BLEND_SPAN)
            y = c + (y - c) * z
        elif hi == math.inf or band == len(breaks):
            if x >= lo:
                return c
            z = smoothstep((lo - x) / BLEND_SPAN)
            y = c + (y - c) * z
    # Constant plateaus that span several bands (the 10000-12000-ft downhill factor).
    if (member, term) == ("Alt10000to12000", "Downhill"):
        lo = breaks[5]
        c = 804.135
        if x >= lo:
            return c
        z = smoothstep((lo - x) / BLEND_SPAN)
        y = c + (base_factor(member, term, x) - c) * z
    return y


# The steepest the downhill factor may rise (ft per % per ft of distance): with a downhill
# slope of up to 2.5 % the corrected distance, d + slope x D(d), must still grow with d.
DOWNHILL_SLOPE_CAP = 0.38


# The 10000-12000-ft uphill factor, the sea-level factor moved out and run into its printed 1907 ft
# per % plateau, would climb up to 1.7 ft per % per ft where it meets the plateau: it is fitted
# no steeper than the printed sea-level factor climbs (UPHILL_SLOPE_CAP).
UPHILL_CAPPED = {("Alt10000to12000", "Uphill")}


def _shift_slope(p: Piece, cap: float, sign: float) -> Piece:
    """cap x + sign p(x) as a piece of at least degree one."""
    deg = max(p.degree, 1)
    c = [sign * p.coeff(k) for k in range(deg + 1)]
    c[1] += cap
    return Piece(deg, tuple(c))


def fit_capped(breaks, bands, xs, ys, cap: float) -> Line:
    """Fits a factor whose slope must stay below cap: fits g(x) = cap x - f(x) with g never
    falling, then turns g's pieces back into f's (the printed pieces are kept as printed)."""
    g_bands = [Band(max(b.degree, 1), None if b.fixed is None else _shift_slope(b.fixed, cap, -1.0))
               for b in bands]
    g_ys = np.array([cap * x - y for x, y in zip(xs, ys)])
    res = fit_line(breaks, g_bands, xs, g_ys, direction_spans=[(+1, CORR_LO, 2.0 * CORR_HI)],
                   **EXACT_FIT)
    pieces = []
    for b, gp in zip(bands, res.line.pieces):
        if b.fixed is not None:
            pieces.append(b.fixed)
            continue
        c = [-gp.coeff(k) for k in range(b.degree + 1)]
        c[1] += cap
        pieces.append(Piece(b.degree, tuple(round_sig(v) for v in c)))
    return Line(tuple(breaks), tuple(pieces))


FittedTerm = fc.FittedTerm


def fit_corrections():
    out = {}
    for member in MEMBERS:
        terms = {}
        for term in TERMS:
            if member == "Alt0to2000":
                terms[term] = fc.printed_term(member, term, GIVEN_0TO2000[term])
                continue
            kinds, breaks = parse_corr(member, term)
            given = dict(GIVEN_PIECES.get((member, term), {}))
            if term == "AntiIce":
                given[0] = ANTI_ICE_FIRST.get(member, L(1.0, 0.0))
            bands = []
            for i, kd in enumerate(kinds):
                deg = {"I": 1, "K": 0, "L": 1, "Q": 2, "C": 3}[kd]
                bands.append(Band(deg if i not in given else given[i].degree, given.get(i)))
            xs = np.arange(CORR_LO, CORR_HI + 1e-9, 25.0)
            ys = np.array([correction_surrogate(member, term, float(x)) for x in xs])
            if term == "Downhill" or (member, term) in UPHILL_CAPPED:
                cap = DOWNHILL_SLOPE_CAP if term == "Downhill" else UPHILL_SLOPE_CAP
                line = fit_capped(breaks, bands, xs, ys, cap)
                errs = [abs(eval_line(line, float(x)) - y) for x, y in zip(xs, ys)]
                gaps = [abs(eval_piece(line.pieces[j], b) - eval_piece(line.pieces[j + 1], b))
                        for j, b in enumerate(line.breaks)]
                terms[term] = FittedTerm(member, term, line, False, max(errs), max(gaps))
                continue
            spans = [(+1, CORR_LO, CORR_HI)] if term == "AntiIce" else []
            res = fit_line(breaks, bands, xs, ys, direction_spans=spans, **EXACT_FIT)
            terms[term] = FittedTerm(member, term, res.line, False, res.max_error, res.max_join_gap)
        out[member] = terms
    return out


# --------------------------------------------------------------------------------------------
# The whole chart, as the distance procedure reads it (charts/kinds/distance_chart.cpp,
# mirrored by fieldlength_common.ChartView).

@dataclass
class Tables:
    chart: dict        # altitude -> [FittedLine] (0 to 12000 ft)
    corrections: dict  # member -> {term: FittedTerm}


def view(tables: Tables) -> fc.ChartView:
    """The chart as its procedures read it (for the shared mirror and checks)."""
    if "view" not in tables.__dict__:
        lines = {(a, ""): [x.line for x in fl] for a, fl in tables.chart.items()}
        lines[(14000, "lower")] = list(LOWER_14000)
        lines[(14000, "upper")] = list(UPPER_14000)
        tables.__dict__["view"] = fc.ChartView(
            ALTITUDES, {a: v[0] for a, v in TABLE_A.items()}, {a: v[1] for a, v in TABLE_A.items()},
            lines, {14000: BOUNDARY_14000},
            {m: {term: ft.line for term, ft in terms.items()} for m, terms in tables.corrections.items()})
    return tables.__dict__["view"]


# One altitude line and the field length at a pressure altitude, through the chart's view.
def altitude_line(tables: Tables, *args, **kwargs) -> float:
    return view(tables).altitude_line(*args, **kwargs)


def dry_tofl(tables: Tables, *args, **kwargs) -> float:
    return view(tables).distance(*args, **kwargs)


_CACHE = {}


def build() -> Tables:
    if "t" not in _CACHE:
        _CACHE["t"] = Tables(fit_chart(), fit_corrections())
    return _CACHE["t"]
