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
