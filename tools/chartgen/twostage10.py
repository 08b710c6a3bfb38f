"""Shared tools of the two-stage chart generators (V1, Vmbe, second- and final-segment
gradients): the line declarations, a band fitter with the extras these charts need, smooth
surrogate building blocks, the checks and the C++ writers.

This module has no generate() of its own; the chart modules v1_10, vmbe10, secondseg10 and
finalseg use it.

The fitter extends common.fit_line (same centred and scaled basis, same rounding of the raw
coefficients to 15 significant digits) with what the two-stage charts' structure asks for:
- pins on a named band (a value the piece below a break must give at that break);
- steps: a break where the piece above starts a stated amount above the piece below;
- slope continuity wherever two fitted curved pieces meet, so that the
  lines have no kinks that the flight manual's curves do not have;
- bands given in full or shared with another line (fixed pieces).
"""

from __future__ import annotations

from dataclasses import dataclass, field
from typing import Callable, Iterable, Sequence

import numpy as np

from .common import (PA_KNOTS, Line, Piece, _raw_to_scaled, _scaled_to_raw, band_spans,
                     cpp_line_tables, cpp_probe_table, eval_line, eval_piece, interpolate_knots,
                     piece_index, round_sig)

# --------------------------------------------------------------------------------------------
# Smooth building blocks for the surrogates.


def smoothstep(x: float, a: float, b: float) -> float:
    """0 at and below a, 1 at and above b, C1 cubic in between."""
    if x <= a:
        return 0.0
    if x >= b:
        return 1.0
    u = (x - a) / (b - a)
    return u * u * (3 - 2 * u)


def ramp(u: float, width: float) -> float:
    """0 for u <= 0, a quadratic onset over `width`, then slope 1: the thrust lapse of a
    flat-rated engine past its corner temperature, rounded off as the charts draw it."""
    if u <= 0:
        return 0.0
    if u <= width:
        return u * u / (2 * width)
    return u - width / 2


def hermite(xs: Sequence[float], ys: Sequence[float], slopes: Sequence[float]) -> Callable:
    """Piecewise cubic Hermite curve through (xs, ys) with the given slopes; linear beyond the
    end points along the end slopes."""
    xs = list(map(float, xs))
    ys = list(map(float, ys))
    ms = list(map(float, slopes))

    def f(x: float) -> float:
        if x <= xs[0]:
            return ys[0] + ms[0] * (x - xs[0])
        if x >= xs[-1]:
            return ys[-1] + ms[-1] * (x - xs[-1])
        i = max(k for k in range(len(xs) - 1) if xs[k] <= x)
        h = xs[i + 1] - xs[i]
        t = (x - xs[i]) / h
        h00 = 2 * t ** 3 - 3 * t ** 2 + 1
        h10 = t ** 3 - 2 * t ** 2 + t
        h01 = -2 * t ** 3 + 3 * t ** 2
        h11 = t ** 3 - t ** 2
        return h00 * ys[i] + h10 * h * ms[i] + h01 * ys[i + 1] + h11 * h * ms[i + 1]

    return f


def monotone_slopes(xs: Sequence[float], ys: Sequence[float]) -> list:
    """Fritsch-Carlson slopes for a monotone Hermite curve through the points."""
    n = len(xs)
    d = [(ys[k + 1] - ys[k]) / (xs[k + 1] - xs[k]) for k in range(n - 1)]
    m = [d[0]] + [0.0] * (n - 2) + [d[-1]]
    for k in range(1, n - 1):
        if d[k - 1] * d[k] <= 0:
            m[k] = 0.0
        else:
            w1 = 2 * (xs[k + 1] - xs[k]) + (xs[k] - xs[k - 1])
            w2 = (xs[k + 1] - xs[k]) + 2 * (xs[k] - xs[k - 1])
            m[k] = (w1 + w2) / (w1 / d[k - 1] + w2 / d[k])
    return m


# --------------------------------------------------------------------------------------------
# Line declarations and the fitter.


@dataclass
class LineSpec:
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
    layout: LineSpec
    line: Line
    max_error: float
    max_join_gap: float
    slope_constraints: int
    extrema: int
    surrogate_extrema: int
    direction_violations: int


def count_extrema(f: Callable[[float], float], lo: float, hi: float, samples: int = 2001,
                  tol: float = 1e-9) -> int:
    """Sign changes of the slope of f on [lo, hi] (flat stretches are skipped)."""
    xs = np.linspace(lo, hi, samples)
    ys = np.array([f(float(x)) for x in xs])
    d = np.diff(ys)
    s = np.sign(np.where(np.abs(d) <= tol * max(1.0, float(np.max(np.abs(ys)))), 0.0, d))
    s = s[s != 0]
    return int(np.sum(s[1:] != s[:-1]))


def _stretches(layout: LineSpec) -> list:
    if isinstance(layout.direction, (list, tuple)):
        return list(layout.direction)
    if layout.direction:
        return [(layout.read_range[0], layout.read_range[1], layout.direction)]
    return []


def fit(layout: LineSpec, digits: int = 15, max_slope_iter: int = 40) -> FitReport:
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

    centers = [(a + b) / 2 for a, b in spans]
    scales = [(b - a) / 2 for a, b in spans]
    offsets = np.cumsum([0] + [d + 1 for d in degrees])
    n = int(offsets[-1])

    def band_of(x):
        return piece_index(breaks, x, layout.descending)

    def row_value(i, x):
        r = np.zeros(n)
        u = (x - centers[i]) / scales[i]
        r[offsets[i]:offsets[i + 1]] = [u ** k for k in range(degrees[i] + 1)]
        return r

    def row_slope(i, x):
        r = np.zeros(n)
        u = (x - centers[i]) / scales[i]
        r[offsets[i]:offsets[i + 1]] = [0.0] + [k * u ** (k - 1) / scales[i]
                                                for k in range(1, degrees[i] + 1)]
        return r

    C, d = [], []
    for i in range(nb):
        if fixed[i] is not None:
            a = _raw_to_scaled([fixed[i].coeff(k) for k in range(degrees[i] + 1)],
                               centers[i], scales[i])
            for k in range(degrees[i] + 1):
                r = np.zeros(n)
                r[offsets[i] + k] = 1.0
                C.append(r)
                d.append(a[k])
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

    A = np.zeros((len(xs), n))
    for r, x in enumerate(xs):
        A[r] = row_value(band_of(float(x)), float(x))
    sw = np.sqrt(w)
    Aw = A * sw[:, None]
    H = 2 * Aw.T @ Aw + 1e-12 * np.eye(n)
    g = 2 * Aw.T @ (ys * sw)

    def solve(active):
        rows = C + [s_rows[k] for k in active]
        Cm = np.array(rows) if rows else np.zeros((0, n))
        dm = np.array(d + [0.0] * len(active))
        m = Cm.shape[0]
        K = np.zeros((n + m, n + m))
        K[:n, :n] = H
        K[:n, n:] = Cm.T
        K[n:, :n] = Cm
        sol = np.linalg.lstsq(K, np.concatenate([g, dm]), rcond=None)[0]
        return sol[:n], sol[n + len(C):]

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

    pieces = []
    for i in range(nb):
        if fixed[i] is not None:
            pieces.append(fixed[i])
            continue
        raw = _scaled_to_raw(coef[offsets[i]:offsets[i + 1]], centers[i], scales[i])
        pieces.append(Piece(degrees[i], tuple(round_sig(v, digits) for v in raw)))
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


REPORT_LEGEND = [
    "Columns: read range = where the line is read in the takeoff screen's domain; worst fit =",
    "largest |table - model| there; worst join = largest gap between pieces at a break (less a",
    "printed step); extrema = slope sign changes over the read range, of the table and of the",
    "model; slope cons = active slope constraints of the fit; dir viol = places where the",
    "table runs against its direction.",
    "",
]


def fit_report_lines(title: str, reports: Sequence[FitReport]) -> list:
    out = [title,
           f"  {'line':<22}{'read range':>20}{'worst fit':>12}{'worst join':>12}"
           f"{'extrema':>9}{'(model)':>8}{'slope cons':>11}{'dir viol':>9}"]
    for r in reports:
        rr = f"{r.layout.read_range[0]:g}..{r.layout.read_range[1]:g}"
        out.append(f"  {r.layout.name:<22}{rr:>20}{r.max_error:>12.2e}{r.max_join_gap:>12.2e}"
                   f"{r.extrema:>9}{r.surrogate_extrema:>8}{r.slope_constraints:>11}"
                   f"{r.direction_violations:>9}")
    return out


# --------------------------------------------------------------------------------------------
# Mirror of the two-stage procedures.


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


def correct(value: float, amount: float, below: Line, above: Line) -> float:
    """One correction step: a negative amount takes the `below` factor, a positive the `above`
    factor, each evaluated at the running value; the product is formed first, then added."""
    if amount < 0:
        value = value + amount * eval_line(below, value)
    if amount > 0:
        value = value + amount * eval_line(above, value)
    return value


def solve_guide(result: float, x: float, knots: Sequence[float], known: float,
                known_is_lower: bool) -> float:
    """The value a guide line must give so that the lookup over `knots` at x, with the other
    line of its band at `known`, gives `result`."""
    n = len(knots)
    k = n
    for j in range(2, n):
        if x < knots[j - 1]:
            k = j
            break
    t = (knots[k - 1] - x) / (knots[k - 1] - knots[k - 2])
    if known_is_lower:
        return (result - t * known) / (1 - t)
    return (result - (1 - t) * known) / t


def digits_match(value: float, printed: str) -> bool:
    """True when value rounds to the printed text (same number of decimals)."""
    dec = len(printed.split(".")[1]) if "." in printed else 0
    return f"{value:.{dec}f}" == f"{float(printed):.{dec}f}"


def split_pair(lower: float, upper: float, t: float, result: float) -> tuple:
    """Values of two neighbouring guide lines, nearest to `lower` and `upper` in the
    least-squares sense, for which the lookup between them gives `result`, where the stage-1
    value lies the fraction t of the band below the upper line's label."""
    a, b = 1 - t, t      # result = a upper + b lower
    r = result - (a * upper + b * lower)
    s = a * a + b * b
    return lower + r * b / s, upper + r * a / s


# --------------------------------------------------------------------------------------------
# Checks shared by the chart reports.


def count_rises(values: Iterable[float], tol: float) -> int:
    """How many times a run of values steps up by more than tol."""
    n, prev = 0, None
    for v in values:
        if prev is not None and v > prev + tol:
            n += 1
        prev = v
    return n


def guide_order_check(guides: Sequence[Line], knots: Sequence[float], ref_weight: float) -> tuple:
    """Guide lines in label order over the weights read, and their values at the reference
    weight less their labels. Returns (report lines, crossing pairs, label offsets)."""
    crossings = []
    for k in range(1, len(guides)):
        m = min(eval_line(guides[k], float(w)) - eval_line(guides[k - 1], float(w))
                for w in np.arange(20000, 42201, 50))
        if m <= 0:
            crossings.append(f"{k}/{k+1} {m:.4f}")
    labels = [eval_line(g, ref_weight) - knots[k] for k, g in enumerate(guides)]
    lines = [f"Guide lines in label order 20000-42200 lb: {'yes' if not crossings else crossings}",
             f"Guide lines at {ref_weight:.0f} lb minus their labels: "
             + ", ".join(f"{d:+.7f}" for d in labels)]
    return lines, crossings, labels


def factor_sign_check(down: Line, up: Line, tail: Line, head: Line) -> tuple:
    """Least value of each correction factor over 50-220 kt. Returns (report lines, the names
    of the factors that reach zero or below)."""
    lines, negative = [], []
    for name, line in (("downhill", down), ("uphill", up), ("tailwind", tail), ("headwind", head)):
        m = min(eval_line(line, float(v)) for v in np.linspace(50, 220, 1701))
        lines.append(f"  {name} factor: least value over 50-220 kt {m:.5f}")
        if m <= 0:
            negative.append(name)
    lines.append("Correction factors positive over 50-220 kt: "
                 f"{'yes' if not negative else negative}")
    return lines, negative


def chart_files(out_dir: str, stem: str, tables: str, probes: str, report: list,
                check: tuple) -> dict:
    """A chart's three files: its tables, its probe points and its check report (the report
    lines, then the check lines and the count of problems the checks found)."""
    lines, problems = check
    text = "\n".join(report + [""] + lines + [f"Problems found: {problems}"]) + "\n"
    return {out_dir + stem + "_tables.h": tables, out_dir + stem + "_probes.h": probes,
            out_dir + stem + "_report.txt": text}


# --------------------------------------------------------------------------------------------
# C++ writers.


def cpp_line(name: str, line: Line) -> str:
    """A line's tables as inline variables: the headers are read by several files."""
    return cpp_line_tables(name, line, specifier="inline constexpr")


def cpp_line_array(name: str, members: Sequence[str]) -> str:
    return (f"inline constexpr std::array<PiecewiseLine, {len(members)}> {name}{{\n    "
            + ", ".join(members) + "};\n")


def cpp_probe_rows(name: str, rows: Sequence[Sequence[float]]) -> str:
    return cpp_probe_table(name, rows, specifier="inline constexpr")


def header_text(generator: str, what: str, namespace: str, body: str) -> str:
    return (f"// Generated by {generator} -- do not edit; run tools/generate_charts.py instead.\n"
            f"// {what}\n"
            "#pragma once\n\n#include <array>\n#include <span>\n\n"
            "#include \"charts/lookup/fitted_line.h\"\n\n"
            f"namespace tarvex::{namespace} {{\n\n{body}\n}}  // namespace tarvex::{namespace}\n")


def probe_points(seed: int, count: int, ranges: dict) -> list:
    """Deterministic pseudo-random probe inputs: a dict of name -> (lo, hi) or list of
    choices; returns a list of dicts."""
    rng = np.random.default_rng(seed)
    out = []
    for _ in range(count):
        p = {}
        for k, v in ranges.items():
            if isinstance(v, tuple):
                p[k] = round(float(rng.uniform(v[0], v[1])), 4)
            else:
                p[k] = v[int(rng.integers(0, len(v)))]
        out.append(p)
    return out


def temp_limits(pa: float) -> tuple:
    """The takeoff screen's temperature range at a pressure altitude: from ISA - 15 up to
    54 - 0.0023571 x PA."""
    return (15 - 0.00198 * pa - 15, 54 - 0.0023571 * pa)


def pa_line_read_range(k: int) -> tuple:
    """Temperatures at which pressure-altitude line k (0 to 14000 ft by 2000 ft) is read: the
    takeoff screen's range over the altitudes from the line below to the line above."""
    pa = PA_KNOTS[k - 1]
    lo_pa, hi_pa = max(pa - 2000, 0), min(pa + 2000, 14000)
    return (round(temp_limits(hi_pa)[0], 2), round(temp_limits(lo_pa)[1], 2))


# Weights at which the guide lines are read (the takeoff screen's range), and the wider range
# their surrogates are sampled over for the fit.
W_READ = (20000.0, 42200.0)
W_FIT = (18000.0, 45000.0)


# --------------------------------------------------------------------------------------------
# The dry-runway Vmbe charts of both flap settings: one reading, one set of checks and probes.


class VmbeChart:
    """A Vmbe chart as the C++ reads it: the altitude lines (line 1 given in full) at the
    temperature, the guide lines at the weight, then the slope and wind corrections."""

    def __init__(self, line1: Line, lines: Sequence[Line], guide1: Line, guides: Sequence[Line],
                 guide7: Line, factors: tuple, pa_knots: Sequence[float],
                 ref_knots: Sequence[float], ref_weight: float):
        self.lines = [line1] + list(lines)
        self.guides = [guide1] + list(guides) + [guide7]
        self.down, self.up, self.tail, self.head = factors
        self.pa_knots, self.ref_knots, self.ref_weight = pa_knots, ref_knots, ref_weight

    def vmbe(self, w, pa, t, slope=0.0, wind=0.0):
        r1, r = two_stage(self.lines, self.pa_knots, pa, t, self.guides, self.ref_knots, w,
                          self.ref_weight)
        r = correct(r, slope, self.down, self.up)
        r = correct(r, wind, self.tail, self.head)
        return r1, r


def vmbe_checks(ch: VmbeChart, worked: Sequence, widths: tuple, decimals: int,
                weight_step: float, label_tol: float) -> tuple:
    """The worked rows to their printed digits, Vmbe never rising with weight, temperature or
    altitude over the takeoff screen's domain, the guide lines in order and at their labels,
    the correction factors positive. `widths` are the report's column widths of weight and
    temperature."""
    out = ["Worked values (printed digits):"]
    bad = 0
    ww, tw = widths
    for w, pa, t, s, wd, p1, pv in worked:
        r1, r = ch.vmbe(float(w), float(pa), float(t), float(s), float(wd))
        ok = digits_match(r1, p1) and digits_match(r, pv)
        bad += not ok
        out.append(f"  W {w:>{ww}} PA {pa:>5} OAT {t:>{tw}} slope {s:>2} wind {wd:>3}: stage 1 "
                   f"{r1:.{decimals}f} Vmbe {r:.{decimals}f} printed {pv}  "
                   f"{'ok' if ok else 'MISMATCH'}")
    counts = {"weight": 0, "temperature": 0, "altitude": 0}
    for pa in np.arange(0, 14001, 500):
        lo, hi = temp_limits(pa)
        for t in np.linspace(lo, hi, 21):
            counts["weight"] += count_rises(
                (ch.vmbe(float(w), float(pa), float(t))[1] for w in np.arange(20000, 42201, 100)),
                1e-9)
    for w in np.arange(20000, 42201, weight_step):
        for pa in np.arange(0, 14001, 500):
            lo, hi = temp_limits(pa)
            counts["temperature"] += count_rises(
                (ch.vmbe(float(w), float(pa), float(t))[1] for t in np.linspace(lo, hi, 60)), 1e-9)
        for t in np.linspace(-27.7, 54, 60):
            pas = [pa for pa in np.arange(0, 14001, 100)
                   if temp_limits(pa)[0] <= t <= temp_limits(pa)[1]]
            counts["altitude"] += count_rises(
                (ch.vmbe(float(w), float(pa), float(t))[1] for pa in pas), 1e-9)
    for k, v in counts.items():
        out.append(f"Vmbe falling with {k} across the domain: {v} violations")
    order, gcross, labels = guide_order_check(ch.guides, ch.ref_knots, ch.ref_weight)
    out += order
    nlab = sum(1 for d in labels if abs(d) > label_tol)
    signs, neg = factor_sign_check(ch.down, ch.up, ch.tail, ch.head)
    out += signs
    return out, bad + sum(counts.values()) + len(gcross) + nlab + len(neg)


def vmbe_probes(ch: VmbeChart, worked: Sequence, seed: int) -> list:
    """Probe rows (weight, PA, OAT, slope, wind, Vmbe): the worked rows, random points over a
    domain wider than the screen's, and every break of the altitude and guide lines."""
    rows = []
    for w, pa, t, s, wd, _, _ in worked:
        rows.append([w, pa, t, s, wd, ch.vmbe(float(w), float(pa), float(t), float(s), float(wd))[1]])
    pts = probe_points(seed, 400, {"w": (18000.0, 45000.0), "pa": (-500.0, 15000.0),
                                   "t": (-45.0, 56.0),
                                   "s": [-2.0, -1.0, -0.5, 0.0, 0.0, 0.5, 1.0, 2.0],
                                   "wd": [-10.0, -5.0, 0.0, 0.0, 5.0, 20.0]})
    for p in pts:
        rows.append([p["w"], p["pa"], p["t"], p["s"], p["wd"],
                     ch.vmbe(p["w"], p["pa"], p["t"], p["s"], p["wd"])[1]])
    for k, ln in enumerate(ch.lines):
        for b in ln.breaks:
            rows.append([ch.ref_weight, ch.pa_knots[k], b, 0.0, 0.0,
                         ch.vmbe(ch.ref_weight, float(ch.pa_knots[k]), b)[1]])
    for g in ch.guides:
        for b in g.breaks:
            rows.append([b, 0.0, 15.0, 0.0, 0.0, ch.vmbe(b, 0.0, 15.0)[1]])
    return rows


# --------------------------------------------------------------------------------------------
# The dry-runway V1 charts of both flap settings: one reading and one set of probes.


class V1Chart:
    """A V1 chart as the C++ reads it: the anti-ice-off or -on altitude lines at the
    temperature, the guide lines at the weight, then the slope and wind corrections."""

    def __init__(self, off: Sequence[Line], on: Sequence[Line], guides: Sequence[Line],
                 factors: tuple, pa_knots: Sequence[float], ref_knots: Sequence[float],
                 ref_weight: float):
        self.off, self.on, self.guides = list(off), list(on), list(guides)
        self.down, self.up, self.tail, self.head = factors
        self.pa_knots, self.ref_knots, self.ref_weight = pa_knots, ref_knots, ref_weight

    def v1(self, w, ai, pa, t, slope=0.0, wind=0.0):
        lines = self.off if ai == 0 else self.on
        r1, r = two_stage(lines, self.pa_knots, pa, t, self.guides, self.ref_knots, w,
                          self.ref_weight)
        r = correct(r, slope, self.down, self.up)
        r = correct(r, wind, self.tail, self.head)
        return r1, r


def v1_probes(ch: V1Chart, worked: Sequence, seed: int) -> list:
    """Probe rows (weight, anti-ice, PA, OAT, slope, wind, V1): the worked rows, random points
    over a domain wider than the screen's, every break of every altitude line read at its
    altitude exactly at the break, and every break of the guide lines."""
    rows = []
    for w, ai, pa, t, s, wd, _, _ in worked:
        rows.append([w, ai, pa, t, s, wd, ch.v1(float(w), ai, float(pa), float(t), float(s), float(wd))[1]])
    pts = probe_points(seed, 400, {"w": (18000.0, 45000.0), "ai": [0, 1, 2], "pa": (-500.0, 15000.0),
                                   "t": (-45.0, 56.0), "s": [-2.0, -1.0, -0.5, 0.0, 0.0, 0.5, 1.0, 2.0],
                                   "wd": [-10.0, -5.0, 0.0, 0.0, 5.0, 20.0]})
    for p in pts:
        rows.append([p["w"], p["ai"], p["pa"], p["t"], p["s"], p["wd"],
                     ch.v1(p["w"], p["ai"], p["pa"], p["t"], p["s"], p["wd"])[1]])
    for ai, lines in ((0, ch.off), (1, ch.on)):
        for k, ln in enumerate(lines):
            for b in ln.breaks:
                rows.append([32000.0, ai, ch.pa_knots[k], b, 0.0, 0.0,
                             ch.v1(32000.0, ai, float(ch.pa_knots[k]), b)[1]])
    for g in ch.guides:
        for b in g.breaks:
            rows.append([b, 0, 0.0, 15.0, 0.0, 0.0, ch.v1(b, 0, 0.0, 15.0)[1]])
    return rows


def fit_vmbe_altitude_lines(structure: dict, model: Callable, pins: dict,
                            fit_range: tuple) -> list:
    """Vmbe altitude lines 2 to 8 (line 1 is given in full): each falls with temperature, with
    descending break tests, fitted over `fit_range` and judged where the line is read."""
    return [fit(LineSpec(f"kLine{k}", structure[k][0], structure[k][1], model(k), fit_range,
                         pa_line_read_range(k), descending=True, pins=pins.get(k, []),
                         direction=-1))
            for k in range(2, 9)]
