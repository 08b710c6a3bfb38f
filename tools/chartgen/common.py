"""Shared machinery of the chart-data generators.

The flight manual's charts are built into the program as chains of fitted polynomial pieces
(src/charts/lookup/fitted_line.h) read through linear lookups (src/charts/lookup/lookups.h).
Where the fitted coefficients are ours to supply, each chart family's generator builds a
smooth physical surrogate of the chart, anchored on every value the flight manual gives, and
fits each line's pieces to it with this module:

- a mirror of the C++ chart mechanism (piece evaluation, band tests, lookups), operation for
  operation, so that every check the generator makes runs through the same arithmetic as the
  program (tests prove the two agree to the bit on probe points the generator writes out);
- one constrained least-squares band fitter: the pieces of a line at the degrees its structure
  demands, equality constraints for continuity at every break, for given values ("pins") and
  for pieces given in full, solved in a centred and scaled basis per band and converted to raw
  coefficients in the chart variable at the end; a loop adds zero-slope constraints where a
  piece would turn against the direction the chart must run;
- writers for the C++ tables (marked as generated) and the probe tables.

Everything is deterministic: the same inputs give the same files, byte for byte.
"""

from __future__ import annotations

import math
from dataclasses import dataclass, field
from pathlib import Path
from typing import Callable, Iterable, Sequence

import numpy as np

REPO = Path(__file__).resolve().parents[2]

# --------------------------------------------------------------------------------------------
# The chart mechanism, mirrored from the C++.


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


# Knot sets of the shared lookups.
PA_KNOTS = [0, 2000, 4000, 6000, 8000, 10000, 12000, 14000]

# --------------------------------------------------------------------------------------------
# The band fitter.


@dataclass
class Band:
    degree: int
    fixed: Piece | None = None  # a piece given in full: kept exactly as given


@dataclass
class FitResult:
    line: Line
    max_error: float
    rms_error: float
    max_join_gap: float
    slope_constraints: int


def _powers(u: np.ndarray, degree: int) -> np.ndarray:
    return np.vstack([u ** k for k in range(degree + 1)]).T


def _dpowers(u: np.ndarray, degree: int) -> np.ndarray:
    cols = [np.zeros_like(u)] + [k * u ** (k - 1) for k in range(1, degree + 1)]
    return np.vstack(cols).T


def _scaled_to_raw(a: np.ndarray, center: float, scale: float) -> list:
    """p(x) = sum a_k ((x - center)/scale)^k  ->  raw coefficients of x^k."""
    deg = len(a) - 1
    raw = [0.0] * (deg + 1)
    for k in range(deg + 1):
        ak = a[k] / scale ** k
        for j in range(k + 1):
            raw[j] += ak * math.comb(k, j) * (-center) ** (k - j)
    return raw


def _raw_to_scaled(raw: Sequence[float], center: float, scale: float) -> np.ndarray:
    """Inverse of _scaled_to_raw: raw x^k coefficients -> coefficients in u."""
    deg = len(raw) - 1
    a = np.zeros(deg + 1)
    # x = center + scale u
    for j in range(deg + 1):
        for k in range(j + 1):
            a[k] += raw[j] * math.comb(j, k) * center ** (j - k) * scale ** k
    return a


def round_sig(v: float, digits: int = 15) -> float:
    if v == 0 or not math.isfinite(v):
        return 0.0 if v == 0 else v
    return float(f"{v:.{digits - 1}e}")


def band_spans(breaks: Sequence[float], nb: int, lo: float, hi: float) -> list:
    """Each band's span for centring and scaling its basis: its breaks, or beyond the ends out
    to the data range lo..hi (at least one unit past the end break)."""
    spans = []
    for i in range(nb):
        a = breaks[i - 1] if i > 0 else min(lo, breaks[0] - 1.0) if breaks else lo
        b = breaks[i] if i < len(breaks) else max(hi, breaks[-1] + 1.0) if breaks else hi
        if b <= a:
            b = a + 1.0
        spans.append((a, b))
    return spans


def fit_line(breaks: Sequence[float], bands: Sequence[Band],
             xs: Sequence[float], ys: Sequence[float], weights: Sequence[float] | None = None,
             *, pins: Iterable[tuple] = (), join: bool = True, join_slope: Sequence[int] = (),
             direction: int = 0, direction_range: tuple | None = None,
             descending: bool = False, ridge: float = 1e-12, max_slope_iter: int = 12,
             digits: int = 15, direction_spans: Sequence[tuple] = (),
             exact_direction: bool = False) -> FitResult:
    """Fits the pieces of one line by least squares with equality constraints.

    breaks, bands: the structure (len(bands) == len(breaks) + 1), each band's degree or fixed
      piece.
    xs, ys, weights: samples of the surrogate along the line.
    pins: (x, y) pairs the line must pass through exactly (the band is the one the line's
      break tests choose for x).
    join: continuity of value at every break (a band given in full joins its fitted
      neighbours; two adjacent given bands are left as given).
    join_slope: indices of breaks where the slope must be continuous too.
    direction: +1 the line must not fall, -1 must not rise, 0 free; checked on
      direction_range (default: the sample range) and enforced with zero-slope constraints.
    direction_spans: (direction, lo, hi) triples for a line that must rise over some spans and
      fall over others, used instead of direction and direction_range.
    exact_direction: test the slope on a dense grid (2001 points a span) and on both sides of
      every break inside a span (where a piece of degree two or less falls fastest) instead of
      on 400 points; with a max_slope_iter large enough the loop runs until no wrong-way slope
      is left.
    digits: significant digits the raw coefficients are rounded to.
    """
    breaks = [float(b) for b in breaks]
    nb = len(bands)
    assert nb == len(breaks) + 1
    xs = np.asarray(xs, float)
    ys = np.asarray(ys, float)
    w = np.ones_like(xs) if weights is None else np.asarray(weights, float)
    lo_all = float(xs.min()) if len(xs) else breaks[0] - 1
    hi_all = float(xs.max()) if len(xs) else breaks[-1] + 1

    spans = band_spans(breaks, nb, lo_all, hi_all)
    centers = [(a + b) / 2 for a, b in spans]
    scales = [(b - a) / 2 for a, b in spans]
    offsets = np.cumsum([0] + [bd.degree + 1 for bd in bands])
    n = int(offsets[-1])

    def band_of(x):
        return piece_index(breaks, x, descending)

    def row_value(i, x):
        r = np.zeros(n)
        u = (x - centers[i]) / scales[i]
        r[offsets[i]:offsets[i + 1]] = [u ** k for k in range(bands[i].degree + 1)]
        return r

    def row_slope(i, x):
        r = np.zeros(n)
        u = (x - centers[i]) / scales[i]
        r[offsets[i]:offsets[i + 1]] = [0.0] + [k * u ** (k - 1) / scales[i]
                                                for k in range(1, bands[i].degree + 1)]
        return r

    C_rows, d_vals = [], []
    for i, bd in enumerate(bands):  # given pieces
        if bd.fixed is not None:
            a = _raw_to_scaled([bd.fixed.coeff(k) for k in range(bd.degree + 1)],
                               centers[i], scales[i])
            for k in range(bd.degree + 1):
                r = np.zeros(n)
                r[offsets[i] + k] = 1.0
                C_rows.append(r)
                d_vals.append(a[k])
    if join:
        for j, b in enumerate(breaks):
            if bands[j].fixed is not None and bands[j + 1].fixed is not None:
                continue
            C_rows.append(row_value(j, b) - row_value(j + 1, b))
            d_vals.append(0.0)
    for j in join_slope:
        b = breaks[j]
        C_rows.append(row_slope(j, b) - row_slope(j + 1, b))
        d_vals.append(0.0)
    for x, y in pins:
        C_rows.append(row_value(band_of(x), x))
        d_vals.append(float(y))

    # Design matrix.
    A = np.zeros((len(xs), n))
    for r, x in enumerate(xs):
        A[r] = row_value(band_of(float(x)), float(x))

    rng = direction_range or (lo_all, hi_all)
    slope_rows: list = []

    def solve():
        Cm = np.array(C_rows + [s[0] for s in slope_rows]) if (C_rows or slope_rows) else np.zeros((0, n))
        dm = np.array(d_vals + [s[1] for s in slope_rows])
        sw = np.sqrt(w)
        Aw = A * sw[:, None]
        H = 2 * Aw.T @ Aw + ridge * np.eye(n)
        g = 2 * Aw.T @ (ys * sw)
        m = Cm.shape[0]
        K = np.zeros((n + m, n + m))
        K[:n, :n] = H
        K[:n, n:] = Cm.T
        K[n:, :n] = Cm
        rhs = np.concatenate([g, dm])
        sol = np.linalg.lstsq(K, rhs, rcond=None)[0]
        return sol[:n]

    coef = solve()
    iters = 0
    checks = list(direction_spans) or ([(direction, rng[0], rng[1])] if direction else [])
    if checks:
        grid = []
        for sd, a0, a1 in checks:
            if exact_direction:
                pts = list(np.linspace(a0, a1, 2001))
                for b in breaks:
                    if a0 < b < a1:
                        pts += [b, float(np.nextafter(b, -math.inf))]
                pts = sorted(pts)
            else:
                pts = np.linspace(a0, a1, 400)
            grid += [(sd, float(x)) for x in pts]
        while iters < max_slope_iter:
            bad = None
            worst = 0.0
            for sd, x in grid:
                i = band_of(x)
                s = float(row_slope(i, x) @ coef) * sd
                if s < worst:
                    worst, bad = s, (i, x)
            if bad is None:
                break
            slope_rows.append((row_slope(bad[0], bad[1]), 0.0))
            coef = solve()
            iters += 1

    pieces = []
    for i, bd in enumerate(bands):
        if bd.fixed is not None:
            pieces.append(bd.fixed)
            continue
        raw = _scaled_to_raw(coef[offsets[i]:offsets[i + 1]], centers[i], scales[i])
        raw = [round_sig(v, digits) for v in raw]
        pieces.append(Piece(bd.degree, tuple(raw)))
    line = Line(tuple(breaks), tuple(pieces), descending)

    errs = np.array([eval_line(line, float(x)) - y for x, y in zip(xs, ys)]) if len(xs) else np.zeros(1)
    gaps = [abs(eval_piece(line.pieces[j], b) - eval_piece(line.pieces[j + 1], b))
            for j, b in enumerate(breaks)]
    return FitResult(line, float(np.max(np.abs(errs))), float(np.sqrt(np.mean(errs ** 2))),
                     max(gaps) if gaps else 0.0, len(slope_rows))


def extrema_inside(line: Line, lo: float, hi: float, samples: int = 2000) -> int:
    """How many times the line's slope changes sign between lo and hi."""
    xs = np.linspace(lo, hi, samples)
    ys = [eval_line(line, float(x)) for x in xs]
    d = np.sign(np.diff(ys))
    d = d[d != 0]
    return int(np.sum(d[1:] != d[:-1]))


# --------------------------------------------------------------------------------------------
# C++ writers.


def cpp_double(v: float) -> str:
    """Shortest text that reads back as the same double."""
    v = float(v)
    if v == 0:
        return "0"
    s = repr(v)
    if "e" in s or "E" in s:
        mant, exp = s.split("e")
        return f"{mant}E{int(exp):+03d}".replace("E+", "E+")
    return s[:-2] if s.endswith(".0") else s


def cpp_piece(p: Piece) -> str:
    names = {0: "Constant", 1: "Linear", 2: "Quadratic", 3: "Cubic", 4: "Quartic"}
    args = ", ".join(cpp_double(p.coeff(k)) for k in range(p.degree, -1, -1))
    return f"{names[p.degree]}({args})"


def cpp_line_tables(name: str, line: Line, indent: str = "", specifier: str = "constexpr") -> str:
    """constexpr break and piece arrays and a PiecewiseLine named `name` (specifier "inline
    constexpr" for tables in a header read by several files)."""
    br = ", ".join(cpp_double(b) for b in line.breaks)
    ps = (",\n" + indent + "    ").join(cpp_piece(p) for p in line.pieces)
    test = ", BreakTest::Descending" if line.descending else ""
    nb = len(line.breaks)
    if nb:
        breaks_decl = f"{indent}{specifier} std::array<double, {nb}> {name}Breaks{{{br}}};\n"
        breaks_ref = f"{name}Breaks"
    else:
        breaks_decl = ""
        breaks_ref = "std::span<const double>{}"
    return (breaks_decl +
            f"{indent}{specifier} std::array<Piece, {len(line.pieces)}> {name}Pieces{{\n"
            f"{indent}    {ps}}};\n"
            f"{indent}{specifier} PiecewiseLine {name}{{{breaks_ref}, {name}Pieces{test}}};\n")


def generated_header(generator: str, what: str) -> str:
    return (f"// Generated by {generator} -- do not edit; run the generator instead.\n"
            f"// {what}\n")


def write_if_changed(path: Path, text: str) -> bool:
    """Writes text to path (LF line ends); returns True when the file changed."""
    path.parent.mkdir(parents=True, exist_ok=True)
    old = path.read_text() if path.exists() else None
    if old == text:
        return False
    path.write_text(text)
    return True


def cpp_probe_table(name: str, rows: Sequence[Sequence[float]],
                    specifier: str = "constexpr") -> str:
    """A constexpr table of probe rows (inputs then the expected result, all doubles) that a
    C++ test replays through the real mechanism and compares to the bit."""
    width = len(rows[0])
    body = ",\n    ".join("{" + ", ".join(cpp_double(v) for v in r) + "}" for r in rows)
    return (f"{specifier} std::array<std::array<double, {width}>, {len(rows)}> {name}{{{{\n"
            f"    {body}}}}};\n")


# --------------------------------------------------------------------------------------------
# Second-segment gradient charts and the climb limit, shared by the flaps-10 and flaps-20
# gradient generators: the two-stage chart mirror, the stage-1 value that puts the gradient at
# the climb-limited weight on its requirement, the calibration of a stage-1 line to the climb
# limit, the checks and the three files of a gradient chart.

import re as _re

CLIMB_GRADIENT = 2.4          # %: the second-segment gradient at the climb-limited weight
CLIMB_GRADIENT_TOL = 0.15     # %: 2.25 % at least, and no more than 2.55 % where it sets the limit
CLIMB_WEIGHTS = (20000.0, 42000.0)   # lb: where the climb-limited weight is compared
CLIMB_TOP = 45000.0           # lb: the climb-limit charts' top (a limit set by other requirements)
CLIMB_BLEND = (45000.0, 52000.0)     # lb: from the climb limit (below) to the own model (above)
CLIMB_TOP_RISE = 1.4e-5       # % per lb: the stage-1 value's gentle rise with the limit above the
                              # top (about 0.005 % per deg C, the flat-rated thrust's own lapse)

_CPP_PIECE = _re.compile(r"(Constant|Linear|Quadratic|Cubic|Quartic)\(([^()]*)\)")


def cpp_source_lines(rel_path: str, order_name: str) -> list:
    """The lines of a chart written out by hand in a C++ source: its <name>Breaks and
    <name>Pieces tables in the order the array `order_name` lists them (kNoBreaks: one piece)."""
    text = (REPO / rel_path).read_text()

    def array(name):
        m = _re.search(r"constexpr std::array<\w+, \d+> " + name + r"\{(.*?)\};", text, _re.S)
        return m.group(1)

    def pieces(name):
        out = []
        for kind, args in _CPP_PIECE.findall(array(name)):
            c = [float(v) for v in args.split(",")]
            assert kind == ("Constant", "Linear", "Quadratic", "Cubic", "Quartic")[len(c) - 1]
            out.append(Piece(len(c) - 1, tuple(reversed(c))))
        return tuple(out)

    order = _re.search(order_name + r"\{(.*?)\};", text, _re.S).group(1)
    lines = []
    for breaks_name, pieces_name in _re.findall(r"PiecewiseLine\{(\w+), (\w+)\}", order):
        br = () if breaks_name == "kNoBreaks" else tuple(
            float(v) for v in array(breaks_name).split(","))
        lines.append(Line(br, pieces(pieces_name)))
    return lines


def two_stage_value(first_lines, first_knots, first_x, t, guides, guide_knots, weight,
                    ref_weight) -> tuple:
    """A two-stage chart exactly as its procedure runs: (stage 1, result)."""
    r1 = interpolate_knots(first_knots, [eval_line(ln, t) for ln in first_lines], first_x)
    if weight == ref_weight:
        return r1, r1
    return r1, interpolate_knots(guide_knots, [eval_line(g, weight) for g in guides], r1)


class GradientChart:
    """A second-segment gradient chart: eight altitude lines per anti-ice set (0 to 14000 ft)
    read at the reference weight, carried to the weight along the guide lines."""

    def __init__(self, off, on, guides, ref_knots, ref_weight=32000.0):
        self.off, self.on, self.guides = list(off), list(on), list(guides)
        self.ref_knots, self.ref_weight = list(ref_knots), float(ref_weight)

    def grad(self, w, ai, pa, t) -> tuple:
        lines = self.off if ai == 0 else self.on
        return two_stage_value(lines, PA_KNOTS, pa, t, self.guides, self.ref_knots, w,
                               self.ref_weight)


def stage1_for_gradient(guides, ref_knots, weight: float, target: float = CLIMB_GRADIENT,
                        lo: float = -30.0, hi: float = 40.0) -> float:
    """The stage-1 value (the gradient at the reference weight) that the guide lines carry to
    `target` at `weight`: the lookup rises with the stage-1 value, so bisection finds it."""
    g = [eval_line(ln, weight) for ln in guides]
    f = lambda x: interpolate_knots(ref_knots, g, x) - target
    assert f(lo) < 0 < f(hi), weight
    for _ in range(80):
        mid = 0.5 * (lo + hi)
        if f(mid) < 0:
            lo = mid
        else:
            hi = mid
    return 0.5 * (lo + hi)


def smooth_max(a: float, b: float, width: float) -> float:
    return 0.5 * (a + b + math.sqrt((a - b) ** 2 + width * width))


def smooth_min(a: float, b: float, width: float) -> float:
    return 0.5 * (a + b - math.sqrt((a - b) ** 2 + width * width))


def climb_calibrated(model: Callable[[float], float], climb: Callable[[float], float],
                     guides, ref_knots, flat: bool = False) -> Callable[[float], float]:
    """A stage-1 line's surrogate calibrated to the climb-limit line of the same altitude and
    anti-ice setting (uncapped). Up to the charts' top (CLIMB_TOP) the line is the stage-1
    value x(W) that the guide lines carry to CLIMB_GRADIENT at the limit weight W. Above the
    top the second segment does not set the limit within the charts, and the line is its own
    model where that lies higher, but never lower than x(CLIMB_TOP) (the limit there says the
    aircraft climbs at least that well), which rises on gently with the limit (CLIMB_TOP_RISE)
    so that the line keeps falling with temperature; the model's share grows smoothly over
    CLIMB_BLEND. A
    flat limit line (at the top at every temperature) bounds the model from below only: the
    gradient may read more where another requirement sets the limit."""
    from .twostage10 import smoothstep
    x_top = stage1_for_gradient(guides, ref_knots, CLIMB_TOP)

    def f(t: float) -> float:
        if flat:
            return smooth_max(model(t), x_top, 0.3)
        w = climb(t)
        x = stage1_for_gradient(guides, ref_knots, min(w, CLIMB_TOP))
        x += CLIMB_TOP_RISE * max(0.0, w - CLIMB_TOP)
        share = smoothstep(w, *CLIMB_BLEND)
        return x + share * (smooth_max(model(t), x, 0.3) - x) if share > 0 else x
    return f


def altitude_ordered(lines: dict, first: Callable[[float], float] | None = None,
                     width: float = 0.1) -> dict:
    """Surrogates of altitude lines k (1 to 8) put in altitude order, each at or under the one
    below: a higher line lifts the lines below it (where their models lie too low for the
    limit above), then each line is held under the one below, from `first` (a line given in
    full, line 1) up."""
    ks = sorted(lines)
    out = dict(lines)
    for hi, lo in zip(ks[::-1], ks[::-1][1:]):
        out[lo] = (lambda f, g: lambda t: smooth_max(f(t), g(t), width))(out[lo], out[hi])
    prev = first
    for k in ks:
        if prev is not None:
            out[k] = (lambda f, g: lambda t: smooth_min(f(t), g(t), width))(out[k], prev)
        prev = out[k]
    return out


def pin_mean(values: tuple, target: float, share: float = 0.5) -> tuple:
    """Two values moved so that their mean is target, the first taking `share` of the move
    and the second the rest (0.5: the smallest change in the least-squares sense)."""
    d = 2 * (target - (values[0] + values[1]) / 2)
    return values[0] + share * d, values[1] + (1 - share) * d


def pin_extrapolated(upper: float, lower: float, target: float) -> tuple:
    """The 14000 and 12000 ft values moved least so that 2 upper - lower = target (the lookup
    extrapolated to 16000 ft)."""
    d = target - (2 * upper - lower)
    return upper + 2 * d / 5, lower - d / 5


def climb_agreement(ch: GradientChart, climb: Callable, given: Callable, flat: Callable,
                    pa_step: float = 250.0, t_step: float = 0.5) -> tuple:
    """The gradient chart read at the climb-limited weight (signed difference from
    CLIMB_GRADIENT) wherever that weight lies within CLIMB_WEIGHTS, over the takeoff screen's
    domain: pressure altitude by pa_step, temperature by t_step from ISA - 15 to the limit.
    climb(ai, pa, t): the limit weight as the program computes it (capped at MTOW).
    given(ai, pa): the pressure-altitude band reads a gradient line given in full, so the given
    lines decide there (reported, not counted). flat(ai, pa): the band reads a flat climb-limit
    line (set by another requirement): the gradient may read more there.
    Returns (report lines, problems)."""
    out, problems = [], 0
    for ai in (0, 1):
        rows = {"fitted": [], "given": []}
        for pa in np.arange(0.0, 14000.0 + 1e-9, pa_step):
            lo, hi = 15 - 0.00198 * pa - 15, 54 - 0.0023571 * pa
            for t in np.arange(math.ceil(lo / t_step) * t_step, hi + 1e-9, t_step):
                w = climb(ai, float(pa), float(t))
                if not CLIMB_WEIGHTS[0] <= w <= CLIMB_WEIGHTS[1]:
                    continue
                d = ch.grad(w, ai, float(pa), float(t))[1] - CLIMB_GRADIENT
                rows["given" if given(ai, pa) else "fitted"].append(
                    (d, float(pa), float(t), w, flat(ai, pa)))
        name = "off" if ai == 0 else "on"
        for kind, rs in rows.items():
            if not rs:
                continue
            low = [r for r in rs if r[0] < -CLIMB_GRADIENT_TOL]
            high = [r for r in rs if r[0] > CLIMB_GRADIENT_TOL and not r[4]]
            high_flat = [r for r in rs if r[0] > CLIMB_GRADIENT_TOL and r[4]]
            lo_r, hi_r = min(rs), max(rs)
            where = lambda r: f"{r[0]:+.3f} at {r[1]:.0f} ft, {r[2]:+.1f} deg C, {r[3]:.0f} lb"
            bands = ("bands between fitted lines" if kind == "fitted"
                     else "bands that read a line given in full (the given lines decide)")
            out.append(f"  anti-ice {name}, {bands}: {len(rs)} points; gradient less "
                       f"{CLIMB_GRADIENT} % from {where(lo_r)} to {where(hi_r)}")
            out.append(f"    below {CLIMB_GRADIENT - CLIMB_GRADIENT_TOL:.2f} %: {len(low)}; above "
                       f"{CLIMB_GRADIENT + CLIMB_GRADIENT_TOL:.2f} %: {len(high)}, and "
                       f"{len(high_flat)} more where a flat limit line (another requirement) "
                       "is read")
            if kind == "fitted":
                problems += len(low) + len(high)
    return out, problems


def gradient_monotony(ch: GradientChart, t_from: Callable | None = None, pa_from: float = 0.0,
                      ) -> dict:
    """Rises of the gradient against its directions over the takeoff screen's domain: with
    weight (PA by 500 ft, 21 temperatures, weight by 100 lb), with temperature (weights by
    1110 lb, PA by 250 ft, 80 temperatures from t_from(ai, lo) up) and with altitude (PA by
    100 ft from pa_from, temperatures by 1.5 deg C)."""
    def rises(values):
        n, prev = 0, None
        for v in values:
            if prev is not None and v > prev:
                n += 1
            prev = v
        return n

    def limits(pa):
        return 15 - 0.00198 * pa - 15, 54 - 0.0023571 * pa
    counts = {"weight": 0, "temperature": 0, "altitude": 0}
    for ai in (0, 1):
        for pa in np.arange(0, 14001, 500):
            lo, hi = limits(pa)
            for t in np.linspace(lo, hi, 21):
                counts["weight"] += rises(ch.grad(float(w), ai, float(pa), float(t))[1]
                                          for w in np.arange(20000, 42201, 100))
        for w in np.arange(20000, 42201, 1110):
            for pa in np.arange(0, 14001, 250):
                lo, hi = limits(pa)
                if t_from is not None:
                    lo = max(lo, t_from(ai))
                counts["temperature"] += rises(ch.grad(float(w), ai, float(pa), float(t))[1]
                                               for t in np.linspace(lo, hi, 80))
            for t in np.arange(-27, 54.1, 1.5):
                pas = [pa for pa in np.arange(pa_from, 14001, 100)
                       if limits(pa)[0] <= t <= limits(pa)[1]]
                counts["altitude"] += rises(ch.grad(float(w), ai, float(pa), float(t))[1]
                                            for pa in pas)
    return counts


def gradient_worked(ch: GradientChart, worked, decimals: int = 8) -> tuple:
    """The worked rows (weight, anti-ice, PA, OAT, stage 1 printed, result printed) to their
    printed digits. Returns (report lines, mismatches)."""
    def match(value, printed):
        dec = len(printed.split(".")[1]) if "." in printed else 0
        return f"{value:.{dec}f}" == f"{float(printed):.{dec}f}"
    out, bad = ["Worked values (printed digits):"], 0
    for w, ai, pa, t, p1, pv in worked:
        r1, r = ch.grad(float(w), ai, float(pa), float(t))
        ok = match(r1, p1) and match(r, pv)
        bad += not ok
        out.append(f"  W {w:>{9 if decimals == 6 else 8}} AI {ai} PA {pa:>5} OAT {t:>3}: stage 1 "
                   f"{r1:.{decimals}f} gradient {r:.{decimals}f} printed {pv}  "
                   f"{'ok' if ok else 'MISMATCH'}")
    return out, bad


def gradient_probes(ch: GradientChart, worked, seed: int) -> list:
    """Probe rows (weight, anti-ice, PA, OAT, gradient): the worked rows, 400 points spread
    over and beyond the domain, every altitude line's breaks at the reference weight and every
    guide line's breaks at 0 ft, 15 deg C."""
    from .twostage10 import probe_points
    rows = [[w, ai, pa, t, ch.grad(float(w), ai, float(pa), float(t))[1]]
            for w, ai, pa, t, _, _ in worked]
    for p in probe_points(seed, 400, {"w": (18000.0, 45000.0), "ai": [0, 1, 3],
                                      "pa": (-500.0, 15000.0), "t": (-45.0, 56.0)}):
        rows.append([p["w"], p["ai"], p["pa"], p["t"],
                     ch.grad(p["w"], p["ai"], p["pa"], p["t"])[1]])
    for ai, lines in ((0, ch.off), (1, ch.on)):
        for k, ln in enumerate(lines):
            for b in ln.breaks:
                rows.append([ch.ref_weight, ai, PA_KNOTS[k], b,
                             ch.grad(ch.ref_weight, ai, float(PA_KNOTS[k]), b)[1]])
    for g in ch.guides:
        for b in g.breaks:
            rows.append([b, 0, 0.0, 15.0, ch.grad(b, 0, 0.0, 15.0)[1]])
    return rows


def gradient_chart_files(gen: str, out_dir: str, stem: str, title: str, flaps: str,
                         fitted: list, given: dict, ch: GradientChart, worked, seed: int,
                         report: list, check: tuple) -> dict:
    """The three files of a gradient chart: tables (the fitted lines, the lines given in full,
    the line arrays in ChartLine order), probes and the check report."""
    from . import twostage10 as ts
    body = [ts.cpp_line(r.layout.name, r.line) for r in fitted]
    body.append("// Given in full.\n" + "".join(ts.cpp_line(n, ln) for n, ln in given.items()))
    names = {id(r.line): r.layout.name for r in fitted}
    names.update({id(ln): n for n, ln in given.items()})
    labels = f"{ch.ref_knots[0]:g} to {ch.ref_knots[-1]:g} %"
    body.append(f"// Lines 1 to 8 of each set (0 to 14000 ft), guide lines 1 to 6 ({labels}).\n"
                + ts.cpp_line_array("kOffLines", [names[id(ln)] for ln in ch.off])
                + ts.cpp_line_array("kOnLines", [names[id(ln)] for ln in ch.on])
                + ts.cpp_line_array("kGuides", [names[id(ln)] for ln in ch.guides]))
    tables = ts.header_text(gen, f"Second-segment gradient, {flaps}: {title}", stem,
                            "\n".join(body))
    probe = ts.header_text(gen, f"Probe points of SecondSegGrad{flaps.capitalize().replace(' ', '')}"
                           ": CalcWeight, AntiIce, ChartPA, ChartOAT, SecondSegGrad computed by "
                           "the generator's mirror.", stem,
                           ts.cpp_probe_rows("kProbes", gradient_probes(ch, worked, seed)))
    return ts.chart_files(out_dir, stem, tables, probe, report, check)


FALL_TILT = 0.001   # % per deg C: the least fall of a fitted gradient line where it must fall


def fit_falling(layout, tilt: float = FALL_TILT):
    """Fits a line that must fall (twostage10.fit with direction -1) so that it falls by at
    least `tilt` per unit wherever its fit would only hold level: the fit is made to the
    surrogate plus tilt x (pins and pieces given in full alike) and the tilt taken off every
    piece afterwards. A level stretch would read the same to the last bit between neighbouring
    temperatures only by the rounding of its coefficients, and so could rise by 1e-13. Lines
    with a constant piece of their own are fitted as they are."""
    from . import twostage10 as ts
    from dataclasses import replace
    kinds = list(layout.kinds)
    if any((k.degree if isinstance(k, Piece) else int(k)) == 0 for k in kinds):
        return ts.fit(layout)

    def tilted(p: Piece, sign: float) -> Piece:
        c = list(p.c)
        c[1] += sign * tilt
        return Piece(p.degree, tuple(c))
    tilted_layout = replace(layout,
                   surrogate=lambda t, f=layout.surrogate: f(t) + tilt * t,
                   kinds=[tilted(k, 1.0) if isinstance(k, Piece) else k for k in kinds],
                   pins=[(x, y + tilt * x) for x, y in layout.pins],
                   band_pins=[(i, x, y + tilt * x) for i, x, y in layout.band_pins])
    r = ts.fit(tilted_layout)
    pieces = tuple(k if isinstance(k, Piece) else tilted(p, -1.0)
                   for k, p in zip(kinds, r.line.pieces))
    line = Line(r.line.breaks, pieces, r.line.descending)
    rl, rh = layout.read_range
    err = max(abs(eval_line(line, float(x)) - layout.surrogate(float(x)))
              for x in np.linspace(rl, rh, 1500))
    gaps = [abs(eval_piece(pieces[j + 1], b) - eval_piece(pieces[j], b))
            for j, b in enumerate(line.breaks)]
    viol = 0
    for a, b, dr in ts._stretches(layout):
        ys = [eval_line(line, float(x)) for x in np.linspace(a, b, 800)]
        viol += sum(1 for u, v in zip(ys, ys[1:]) if (v - u) * dr < -1e-9)
    return replace(r, layout=layout, line=line, max_error=float(err),
                   max_join_gap=max(gaps) if gaps else 0.0,
                   extrema=ts.count_extrema(lambda x: eval_line(line, x), rl, rh),
                   direction_violations=viol)


def fit_top_down(layouts: dict, order: Sequence[int], margin: float = 0.02) -> dict:
    """Fits altitude lines (fit_falling) from the highest down, each surrogate lifted to at
    least `margin` over the line fitted above it (a smooth maximum), so that fitted lines keep
    their altitude order where a line's pieces cannot follow its surrogate closely."""
    from dataclasses import replace
    out, above = {}, None
    for k in order:
        layout = layouts[k]
        if above is not None:
            layout = replace(layout, surrogate=lambda t, f=layout.surrogate, ln=above:
                             smooth_max(f(t), eval_line(ln, t) + margin, margin))
        out[k] = fit_falling(layout)
        above = out[k].line
    return out


# --------------------------------------------------------------------------------------------
# The takeoff screen's domain and the C++ tables, as the dry and wet distance generators share
# them.

SCREEN_W_MIN, SCREEN_W_MAX = 20000.0, 42200.0  # lb, the screen's takeoff weights


def isa(pa: float) -> float:
    return 15.0 - 0.00198 * pa


def t_min(pa: float) -> float:
    return isa(pa) - 15.0


def t_max(pa: float) -> float:
    return 54.0 - 0.0023571 * pa


def random_probe_rows(seed: int) -> list:
    """600 takeoff cases over the screen's domain: PressAlt, OAT, CalcWeight, AntiIce, RwySlope,
    HeadwindKt."""
    rng = np.random.default_rng(seed)
    rows = []
    for _ in range(600):
        pa = float(np.round(rng.uniform(0, 14000)))
        t = float(np.round(rng.uniform(t_min(pa), t_max(pa)), 2))
        w = float(np.round(rng.uniform(SCREEN_W_MIN, SCREEN_W_MAX), 1))
        ai = int(rng.integers(0, 2))
        slope = float(np.round(rng.choice([0.0, rng.uniform(-2.5, 2.5)]), 2))
        wind = float(np.round(rng.choice([0.0, rng.uniform(-10, 50)]), 1))
        rows.append([pa, t, w, ai, slope, wind])
    return rows


def cpp_set_lines(prefix: str, fitted, note=lambda x: "") -> list:
    """The temperature lines of one set (fitted lines with .k, .t and .line) as C++ tables
    named prefix + "Line" + k, and their array prefix + "Lines"; note(x) follows each line's
    temperature in its comment."""
    out, names = [], []
    for x in fitted:
        nm = f"{prefix}Line{x.k}"
        names.append(nm)
        out.append(f"// line {x.k}: {cpp_double(x.t)} deg C{note(x)}")
        out.append(cpp_line_tables(nm, x.line))
    out.append(f"constexpr std::array<PiecewiseLine, {len(names)}> {prefix}Lines{{\n"
               f"    {', '.join(names)}}};\n")
    return out


# --------------------------------------------------------------------------------------------
# The distance charts' correction member and their temperature lines, as the dry and wet
# distance generators share them.


def correct(terms: dict, x, anti_ice: int, slope: float, wind: float, line=eval_line):
    """The correction member's steps in order, on the running distance; line(term, x) reads a
    term (eval_line for one distance, a vectorised reader for an array of them)."""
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


def neighbour_margins(chart: dict) -> dict:
    """Smallest gap between neighbouring temperature lines of one set where both are read
    (negative: they cross). chart: (altitude, set) -> fitted lines with .line, .read_lo and
    .read_hi, in knot order."""
    out = {}
    for key, fl in chart.items():
        worst = math.inf
        for lo_line, hi_line in zip(fl, fl[1:]):
            w0 = max(lo_line.read_lo, hi_line.read_lo, SCREEN_W_MIN)
            w1 = min(lo_line.read_hi, hi_line.read_hi, SCREEN_W_MAX)
            for w in np.linspace(w0, w1, 200):
                worst = min(worst, eval_line(hi_line.line, float(w)) - eval_line(lo_line.line, float(w)))
        out[key] = worst
    return out
