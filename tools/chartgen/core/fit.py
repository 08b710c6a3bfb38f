"""The band fitter: the pieces of one chart line by constrained least squares.

The pieces of a line at the degrees its structure demands, equality constraints for continuity
at every break, for given values ("pins") and for pieces given in full, solved in a centred and
scaled basis per band and converted to raw coefficients in the chart variable at the end,
rounded to 15 significant digits (a cubic band keeps about 13 digits that way).

One basis and one solver (`BandBasis`, `solve_constrained`; the thrust charts' choice of
tabulated values uses the solver too), two ways of declaring a line:
- `fit_line`: breaks, band degrees and samples given by the caller; a loop adds zero-slope
  constraints where a piece would turn against the direction the line must run (the distance,
  thrust and correction charts);
- `fit_layout`: a `LineLayout` (the two-stage and gradient charts): the samples are drawn from its
  surrogate, breaks may carry printed steps, curved pieces join with continuous slope, pins may
  name their band, and the direction is kept by an active-set loop that also releases slope
  constraints whose multipliers pull the wrong way.
The two keep a line's direction differently (fit_line: the worst point of a 400- or 2001-point
grid, constraints only ever added; fit_layout: 300 points a stretch and both ends of every band,
fixed and constant bands skipped, a relative tolerance, signed constraint rows), and put their
joins in a different sign and order; the solver's last bits, and so the rounded coefficients,
depend on all of these. Writing one in terms of the other would therefore risk moving fitted
coefficients, so both stay, on one basis and one solver, and every table comes out as before.

This module imports only the core's mirror of the chart mechanism and its checks.
"""

from __future__ import annotations

import math
from dataclasses import dataclass, field
from typing import Callable, Iterable, Sequence

import numpy as np

from .check import count_extrema
from .lookup import Line, Piece, eval_line, eval_piece, piece_index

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


def solve_constrained(H: np.ndarray, g: np.ndarray, C: np.ndarray, d: np.ndarray) -> np.ndarray:
    """The stationary point of c'Hc/2 - g'c under the equality constraints C c = d: the KKT
    system, solved by least squares; the coefficients, then the constraints' multipliers. g and
    d may hold several right-hand sides, one per column (a linear map to the coefficients)."""
    n, m = H.shape[0], C.shape[0]
    K = np.zeros((n + m, n + m))
    K[:n, :n] = H
    K[:n, n:] = C.T
    K[n:, :n] = C
    return np.linalg.lstsq(K, np.concatenate([g, d]), rcond=None)[0]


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


class BandBasis:
    """The unknowns of one line: per band the coefficients of its piece in u = (x - centre) /
    scale over the band's span, and the rows that constrain them."""

    def __init__(self, breaks: Sequence[float], degrees: Sequence[int], spans: Sequence[tuple],
                 descending: bool = False):
        self.breaks = breaks
        self.degrees = list(degrees)
        self.descending = descending
        self.centers = [(a + b) / 2 for a, b in spans]
        self.scales = [(b - a) / 2 for a, b in spans]
        self.offsets = np.cumsum([0] + [d + 1 for d in self.degrees])
        self.n = int(self.offsets[-1])

    def band_of(self, x):
        return piece_index(self.breaks, x, self.descending)

    def row_value(self, i, x):
        r = np.zeros(self.n)
        u = (x - self.centers[i]) / self.scales[i]
        r[self.offsets[i]:self.offsets[i + 1]] = [u ** k for k in range(self.degrees[i] + 1)]
        return r

    def row_slope(self, i, x):
        r = np.zeros(self.n)
        u = (x - self.centers[i]) / self.scales[i]
        r[self.offsets[i]:self.offsets[i + 1]] = [0.0] + [k * u ** (k - 1) / self.scales[i]
                                                          for k in range(1, self.degrees[i] + 1)]
        return r

    def fixed_rows(self, i, piece: Piece) -> list:
        """(row, value) pairs that hold band i to a piece given in full."""
        a = _raw_to_scaled([piece.coeff(k) for k in range(self.degrees[i] + 1)],
                           self.centers[i], self.scales[i])
        out = []
        for k in range(self.degrees[i] + 1):
            r = np.zeros(self.n)
            r[self.offsets[i] + k] = 1.0
            out.append((r, a[k]))
        return out

    def design(self, xs) -> np.ndarray:
        A = np.zeros((len(xs), self.n))
        for r, x in enumerate(xs):
            A[r] = self.row_value(self.band_of(float(x)), float(x))
        return A

    def normal(self, A: np.ndarray, ys: np.ndarray, w: np.ndarray, ridge: float) -> tuple:
        """The weighted least-squares objective as (H, g): minimise c'Hc/2 - g'c."""
        sw = np.sqrt(w)
        Aw = A * sw[:, None]
        H = 2 * Aw.T @ Aw + ridge * np.eye(self.n)
        g = 2 * Aw.T @ (ys * sw)
        return H, g

    def solve(self, H: np.ndarray, g: np.ndarray, rows: list, values: list) -> np.ndarray:
        """The stationary point of the objective under the equality constraints rows . c =
        values (solve_constrained): the coefficients, then the constraints' multipliers."""
        Cm = np.array(rows) if rows else np.zeros((0, self.n))
        return solve_constrained(H, g, Cm, np.array(values))

    def piece(self, coef: np.ndarray, i: int, digits: int) -> Piece:
        """Band i's piece in raw coefficients of the chart variable, rounded to `digits`."""
        raw = _scaled_to_raw(coef[self.offsets[i]:self.offsets[i + 1]], self.centers[i],
                             self.scales[i])
        raw = [round_sig(v, digits) for v in raw]
        return Piece(self.degrees[i], tuple(raw))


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
    basis = BandBasis(breaks, [bd.degree for bd in bands], spans, descending)
    band_of, row_value, row_slope = basis.band_of, basis.row_value, basis.row_slope

    C_rows, d_vals = [], []
    for i, bd in enumerate(bands):  # given pieces
        if bd.fixed is not None:
            for r, v in basis.fixed_rows(i, bd.fixed):
                C_rows.append(r)
                d_vals.append(v)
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

    A = basis.design(xs)
    H, g = basis.normal(A, ys, w, ridge)
    rng = direction_range or (lo_all, hi_all)
    slope_rows: list = []

    def solve():
        return basis.solve(H, g, C_rows + [s[0] for s in slope_rows],
                           d_vals + [s[1] for s in slope_rows])[:basis.n]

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

    pieces = [bd.fixed if bd.fixed is not None else basis.piece(coef, i, digits)
              for i, bd in enumerate(bands)]
    line = Line(tuple(breaks), tuple(pieces), descending)

    errs = np.array([eval_line(line, float(x)) - y for x, y in zip(xs, ys)]) if len(xs) else np.zeros(1)
    gaps = [abs(eval_piece(line.pieces[j], b) - eval_piece(line.pieces[j + 1], b))
            for j, b in enumerate(breaks)]
    return FitResult(line, float(np.max(np.abs(errs))), float(np.sqrt(np.mean(errs ** 2))),
                     max(gaps) if gaps else 0.0, len(slope_rows))


# --------------------------------------------------------------------------------------------
# Lines declared with their surrogate (the two-stage and gradient charts).


@dataclass
class LineLayout:
    """One chart line: its structure as printed, its surrogate and what the fit must keep.

    kinds: per band a degree (0 to 4) or a Piece given in full (kept exactly).
    pins: (x, y) the line must give at x (the band its break tests choose).
    band_pins: (band, x, y) the named band must give y at x (e.g. the piece below a step).
    steps: {break index: amount} the piece above starts `amount` above the piece below.
    no_join: break indices left unjoined, where the pins on both sides already fix the pieces
      (the report still gives the gap there).
    fit_range: where the surrogate is sampled; read_range: where the line is read (checks).
    direction: +1 must not fall, -1 must not rise over read_range, 0 free; or a list of
      (lo, hi, direction) stretches.
    """

    name: str
    breaks: Sequence[float]
    kinds: Sequence
    surrogate: Callable[[float], float]
    fit_range: tuple
    read_range: tuple
    descending: bool = False
    pins: Sequence[tuple] = ()
    band_pins: Sequence[tuple] = ()
    steps: dict = field(default_factory=dict)
    no_join: tuple = ()
    direction: object = 0
    smooth: bool = True
    samples: int = 240
    extra_weight: Callable[[float], float] | None = None


@dataclass
class FitReport:
    layout: LineLayout
    line: Line
    max_error: float
    max_join_gap: float
    slope_constraints: int
    extrema: int
    surrogate_extrema: int
    direction_violations: int


def _stretches(layout: LineLayout) -> list:
    if isinstance(layout.direction, (list, tuple)):
        return list(layout.direction)
    if layout.direction:
        return [(layout.read_range[0], layout.read_range[1], layout.direction)]
    return []


def fit_layout(layout: LineLayout, digits: int = 15, max_slope_iter: int = 40) -> FitReport:
    breaks = [float(b) for b in layout.breaks]
    kinds = list(layout.kinds)
    nb = len(kinds)
    assert nb == len(breaks) + 1, layout.name
    degrees = [k.degree if isinstance(k, Piece) else int(k) for k in kinds]
    fixed = [k if isinstance(k, Piece) else None for k in kinds]
    lo, hi = layout.fit_range
    xs = np.linspace(lo, hi, layout.samples)
    # Always sample inside every band, so that bands outside the fit range stay tame.
    spans = band_spans(breaks, nb, lo, hi)
    extra = []
    for a, b in spans:
        extra.extend(np.linspace(a, b, 12)[1:-1])
    xs = np.unique(np.concatenate([xs, np.array(extra)]))
    ys = np.array([layout.surrogate(float(x)) for x in xs])
    w = np.ones_like(xs)
    rl, rh = layout.read_range
    w[(xs < rl) | (xs > rh)] = 0.05
    if layout.extra_weight:
        w = w * np.array([layout.extra_weight(float(x)) for x in xs])

    basis = BandBasis(breaks, degrees, spans, layout.descending)
    band_of, row_value, row_slope = basis.band_of, basis.row_value, basis.row_slope

    C, d = [], []
    for i in range(nb):
        if fixed[i] is not None:
            for r, v in basis.fixed_rows(i, fixed[i]):
                C.append(r)
                d.append(v)
    for j, b in enumerate(breaks):
        if (fixed[j] is not None and fixed[j + 1] is not None) or j in layout.no_join:
            continue
        C.append(row_value(j + 1, b) - row_value(j, b))
        d.append(float(layout.steps.get(j, 0.0)))
        if (layout.smooth and j not in layout.steps and fixed[j] is None and fixed[j + 1] is None
                and min(degrees[j], degrees[j + 1]) >= 2):
            C.append(row_slope(j, b) - row_slope(j + 1, b))
            d.append(0.0)
    for x, y in layout.pins:
        C.append(row_value(band_of(x), x))
        d.append(float(y))
    for i, x, y in layout.band_pins:
        C.append(row_value(i, x))
        d.append(float(y))

    H, g = basis.normal(basis.design(xs), ys, w, 1e-12)

    def solve(active):
        sol = basis.solve(H, g, C + [s_rows[k] for k in active], d + [0.0] * len(active))
        return sol[:basis.n], sol[basis.n + len(C):]

    # The direction stretches as inequalities (slope x direction >= 0 on a grid), solved by
    # an active-set loop: add the worst violated point, drop a point whose multiplier says it
    # pulls the wrong way.
    stretches = _stretches(layout)
    s_rows, s_pts = [], []
    for a_, b_, dr in stretches:
        for x in np.linspace(a_, b_, 300):
            i = band_of(float(x))
            if fixed[i] is not None or degrees[i] == 0:
                continue
            s_rows.append(row_slope(i, float(x)) * dr)
            s_pts.append(float(x))
        # Each band's ends inside the stretch: for pieces up to quadratic the slope is linear
        # within the band, so its sign at both ends holds all through.
        for i in range(nb):
            lo_i, hi_i = max(a_, spans[i][0]), min(b_, spans[i][1])
            if i == 0:
                lo_i = a_
            if i == nb - 1:
                hi_i = b_
            if lo_i >= hi_i or fixed[i] is not None or degrees[i] == 0:
                continue
            for x in (lo_i, hi_i):
                s_rows.append(row_slope(i, float(x)) * dr)
                s_pts.append(float(x))
    active: list = []
    coef, mult = solve(active)
    n_iter = 0
    if s_rows:
        S = np.array(s_rows)
        for n_iter in range(1, 400):
            if active and np.max(mult) > 1e-12:
                active.pop(int(np.argmax(mult)))
                coef, mult = solve(active)
                continue
            viol = S @ coef
            scale = max(1e-12, float(np.max(np.abs(viol))))
            k = int(np.argmin(viol))
            if viol[k] >= -1e-10 * scale or k in active:
                break
            active.append(k)
            coef, mult = solve(active)
    slope_rows = active

    pieces = [fixed[i] if fixed[i] is not None else basis.piece(coef, i, digits)
              for i in range(nb)]
    line = Line(tuple(breaks), tuple(pieces), layout.descending)

    fx = np.linspace(rl, rh, 1500)
    err = max(abs(eval_line(line, float(x)) - layout.surrogate(float(x))) for x in fx)
    gaps = [abs(eval_piece(pieces[j + 1], b) - eval_piece(pieces[j], b) - layout.steps.get(j, 0.0))
            for j, b in enumerate(breaks)
            if not (fixed[j] is not None and fixed[j + 1] is not None)]
    ext = count_extrema(lambda x: eval_line(line, x), rl, rh)
    sext = count_extrema(layout.surrogate, rl, rh)
    viol = 0
    for a, b, dr in stretches:
        ys2 = [eval_line(line, float(x)) for x in np.linspace(a, b, 800)]
        viol += sum(1 for u, v in zip(ys2, ys2[1:]) if (v - u) * dr < -1e-9)
    return FitReport(layout, line, float(err), max(gaps) if gaps else 0.0, len(slope_rows), ext,
                     sext, viol)
