"""Second-segment gradient charts and the climb limit, shared by the flaps-10 and flaps-20
gradient generators: the gradient chart (an instance of the two-stage mirror), the stage-1
value that puts the gradient at the climb-limited weight on its requirement, the calibration
of a stage-1 line to the climb limit, the fits of lines that must fall, the checks and the
three files of a gradient chart.
"""

from __future__ import annotations

import math
from dataclasses import replace
from typing import Callable, Sequence

import numpy as np

from .core.check import chart_files, count_extrema, probe_points, worked_problems
from .core.cpp import (TWO_STAGE_HEADER, cpp_line, cpp_line_array, cpp_printed_constants,
                       cpp_probe_rows, cpp_two_stage_tables, header_text)
from .core.fit import _stretches, fit_layout
from .core.knots import PA_KNOTS
from .core.lookup import Line, Piece, eval_line, eval_piece, interpolate_knots
from .core.printed import read_chart
from .core.shapes import smooth_max, smooth_min, smoothstep
from .twostage import TwoStageChart


CLIMB_GRADIENT = 2.4          # %: the second-segment gradient at the climb-limited weight
CLIMB_GRADIENT_TOL = 0.15     # %: 2.25 % at least, and no more than 2.55 % where it sets the limit
MTOW = 42200.0                # lb
CLIMB_WEIGHTS = (20000.0, MTOW)      # lb: where the climb-limited weight is compared
# The grid of that comparison (ft, deg C): fine enough to see a dip between knots where the
# lines turn sharply (one 150 ft by 0.4 deg C wide lay between the 250 ft by 0.5 deg C points).
CLIMB_PA_STEP, CLIMB_T_STEP = 50.0, 0.1
# lb: the climb-limit charts' top (a limit set by other requirements), as both flap settings'
# charts print it: their anti-ice-on 0-ft line
CLIMB_TOP = read_chart("climb10").line("On0").pieces[0].c[0]
assert CLIMB_TOP == read_chart("climb20").line("On0").pieces[0].c[0]
CLIMB_BLEND = (45000.0, 52000.0)     # lb: from the climb limit (below) to the own model (above)
CLIMB_TOP_RISE = 1.4e-5       # % per lb: the stage-1 value's gentle rise with the limit above the
                              # top (about 0.005 % per deg C, the flat-rated thrust's own lapse)


class GradientChart(TwoStageChart):
    """A second-segment gradient chart, a two-stage chart without corrections: eight altitude
    lines per anti-ice set (0 to 14000 ft) read at the reference weight, carried to the weight
    along the guide lines."""

    def __init__(self, off, on, guides, ref_knots, ref_weight):
        super().__init__(off, on, guides, PA_KNOTS, list(ref_knots), float(ref_weight))
        # The lines the tables are written from are the lines the chart reads.
        self.off, self.on = self.off_set.lines, self.on_set.lines

    def grad(self, w, ai, pa, t) -> tuple:
        """(stage 1, gradient) at the weight, anti-ice code, pressure altitude and OAT."""
        return self.read(w, ai, pa, t)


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


def climb_grid_text() -> str:
    """Where and on which grid climb_agreement compares, for a report."""
    return (f"where it lies within {CLIMB_WEIGHTS[0]:.0f} lb and MTOW ({CLIMB_WEIGHTS[1]:.0f} lb), "
            f"pressure altitude by {CLIMB_PA_STEP:g} ft, OAT by {CLIMB_T_STEP:g} deg C")


def climb_agreement(ch: GradientChart, climb: Callable, given: Callable, flat: Callable,
                    pa_step: float = CLIMB_PA_STEP, t_step: float = CLIMB_T_STEP) -> tuple:
    """The gradient chart read at the climb-limited weight (signed difference from
    CLIMB_GRADIENT) wherever that weight lies within CLIMB_WEIGHTS, over the takeoff screen's
    domain: pressure altitude by pa_step, temperature by t_step from ISA - 15 to the limit.
    climb(ai, pa, t): the limit weight as the program computes it (capped at MTOW). Where it is
    held at MTOW the limit lies above it and the gradient, falling with weight, reads at least
    what it reads at the limit: only too low a gradient counts there.
    given(ai, pa): the pressure-altitude band reads a gradient line given in full, so the given
    lines decide there (reported, not counted). flat(ai, pa): the band reads a flat climb-limit
    line (set by another requirement): the gradient may read more there.
    Returns (report lines, problems)."""
    out, problems = [], 0
    where = lambda r: f"{r[0]:+.3f} at {r[1]:.0f} ft, {r[2]:+.1f} deg C, {r[3]:.0f} lb"
    least = CLIMB_GRADIENT - CLIMB_GRADIENT_TOL
    for ai in (0, 1):
        rows = {"fitted": [], "given": []}
        held = {"fitted": [], "given": []}
        for pa in np.arange(0.0, 14000.0 + 1e-9, pa_step):
            lo, hi = 15 - 0.00198 * pa - 15, 54 - 0.0023571 * pa
            for i in range(math.ceil(lo / t_step - 1e-9), math.floor(hi / t_step + 1e-9) + 1):
                t = i * t_step
                w = climb(ai, float(pa), t)
                if w < CLIMB_WEIGHTS[0]:
                    continue
                d = ch.grad(w, ai, float(pa), t)[1] - CLIMB_GRADIENT
                kind = "given" if given(ai, pa) else "fitted"
                (rows if w < CLIMB_WEIGHTS[1] else held)[kind].append(
                    (d, float(pa), t, w, flat(ai, pa)))
        name = "off" if ai == 0 else "on"
        for kind, rs in rows.items():
            if not rs and not held[kind]:
                continue
            low = [r for r in rs if r[0] < -CLIMB_GRADIENT_TOL]
            high = [r for r in rs if r[0] > CLIMB_GRADIENT_TOL and not r[4]]
            high_flat = [r for r in rs if r[0] > CLIMB_GRADIENT_TOL and r[4]]
            bands = ("bands between fitted lines" if kind == "fitted"
                     else "bands that read a line given in full (the given lines decide)")
            out.append(f"  anti-ice {name}, {bands}: {len(rs)} points"
                       + (f"; gradient less {CLIMB_GRADIENT} % from {where(min(rs))} to "
                          f"{where(max(rs))}" if rs else ""))
            out.append(f"    below {least:.2f} %: {len(low)}; above "
                       f"{CLIMB_GRADIENT + CLIMB_GRADIENT_TOL:.2f} %: {len(high)}, and "
                       f"{len(high_flat)} more where a flat limit line (another requirement) "
                       "is read")
            hs = held[kind]
            held_low = [r for r in hs if r[0] < -CLIMB_GRADIENT_TOL]
            out.append(f"    held at MTOW (the limit above it): {len(hs)} points"
                       + (f", the least {where(min(hs))}" if hs else "")
                       + f"; below {least:.2f} %: {len(held_low)}")
            if kind == "fitted":
                problems += len(low) + len(high) + len(held_low)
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
    out, bad, failed = ["Worked values (printed digits):"], 0, []
    for row in worked:
        w, ai, pa, t, p1, pv = row
        r1, r = ch.grad(float(w), ai, float(pa), float(t))
        ok = match(r1, p1) and match(r, pv)
        bad += not ok
        out.append(f"  W {w:>{9 if decimals == 6 else 8}} AI {ai} PA {pa:>5} OAT {t:>3}: stage 1 "
                   f"{r1:.{decimals}f} gradient {r:.{decimals}f} printed {pv}  "
                   f"{'ok' if ok else 'MISMATCH'}")
        if not ok:
            failed.append((row, f"stage 1 {r1:.{decimals}f} and gradient {r:.{decimals}f}"))
    return out + worked_problems(failed), bad


def gradient_probes(ch: GradientChart, worked, seed: int) -> list:
    """Probe rows (weight, anti-ice, PA, OAT, gradient): the worked rows, 400 points spread
    over and beyond the domain, every altitude line's breaks at the reference weight and every
    guide line's breaks at 0 ft, 15 deg C."""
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
                         report: list, check: tuple, printed) -> dict:
    """The three files of a gradient chart: tables (the printed reference weight, the fitted
    lines, the lines given in full, the line arrays in ChartLine order and the chart's tables
    as the two-stage procedure reads them), probes and the check report."""
    body = ["// The reference weight (lb), compared exactly; as printed.\n"
            + cpp_printed_constants(printed, ("ReferenceWeight",))]
    body += [cpp_line(r.layout.name, r.line) for r in fitted]
    body.append("// Given in full.\n" + "".join(cpp_line(n, ln) for n, ln in given.items()))
    names = {id(r.line): r.layout.name for r in fitted}
    names.update({id(ln): n for n, ln in given.items()})
    labels = f"{ch.ref_knots[0]:g} to {ch.ref_knots[-1]:g} %"
    body.append(f"// Lines 1 to 8 of each set (0 to 14000 ft), guide lines 1 to 6 ({labels}).\n"
                + cpp_line_array("kOffLines", [names[id(ln)] for ln in ch.off])
                + cpp_line_array("kOnLines", [names[id(ln)] for ln in ch.on])
                + cpp_line_array("kGuides", [names[id(ln)] for ln in ch.guides]))
    body.append(cpp_two_stage_tables("kOffLines", "kOnLines"))
    tables = header_text(gen, f"Second-segment gradient, {flaps}: {title}", stem,
                         "\n".join(body), [TWO_STAGE_HEADER])
    probe = header_text(gen, f"Probe points of SecondSegGrad{flaps.capitalize().replace(' ', '')}"
                           ": CalcWeight, AntiIce, ChartPA, ChartOAT, SecondSegGrad computed by "
                           "the generator's mirror.", stem,
                           cpp_probe_rows("kProbes", gradient_probes(ch, worked, seed)))
    return chart_files(out_dir, stem, tables, probe, report, check)


FALL_TILT = 0.001   # % per deg C: the least fall of a fitted gradient line where it must fall


def fit_falling(layout, tilt: float = FALL_TILT):
    """Fits a line that must fall (fit_layout with direction -1) so that it falls by at
    least `tilt` per unit wherever its fit would only hold level: the fit is made to the
    surrogate plus tilt x (pins and pieces given in full alike) and the tilt taken off every
    piece afterwards. A level stretch would read the same to the last bit between neighbouring
    temperatures only by the rounding of its coefficients, and so could rise by 1e-13. Lines
    with a constant piece of their own are fitted as they are."""
    kinds = list(layout.kinds)
    if any((k.degree if isinstance(k, Piece) else int(k)) == 0 for k in kinds):
        return fit_layout(layout)

    def tilted(p: Piece, sign: float) -> Piece:
        c = list(p.c)
        c[1] += sign * tilt
        return Piece(p.degree, tuple(c))
    tilted_layout = replace(layout,
                   surrogate=lambda t, f=layout.surrogate: f(t) + tilt * t,
                   kinds=[tilted(k, 1.0) if isinstance(k, Piece) else k for k in kinds],
                   pins=[(x, y + tilt * x) for x, y in layout.pins],
                   band_pins=[(i, x, y + tilt * x) for i, x, y in layout.band_pins])
    r = fit_layout(tilted_layout)
    pieces = tuple(k if isinstance(k, Piece) else tilted(p, -1.0)
                   for k, p in zip(kinds, r.line.pieces))
    line = Line(r.line.breaks, pieces, r.line.descending)
    rl, rh = layout.read_range
    err = max(abs(eval_line(line, float(x)) - layout.surrogate(float(x)))
              for x in np.linspace(rl, rh, 1500))
    gaps = [abs(eval_piece(pieces[j + 1], b) - eval_piece(pieces[j], b))
            for j, b in enumerate(line.breaks)]
    viol = 0
    for a, b, dr in _stretches(layout):
        ys = [eval_line(line, float(x)) for x in np.linspace(a, b, 800)]
        viol += sum(1 for u, v in zip(ys, ys[1:]) if (v - u) * dr < -1e-9)
    return replace(r, layout=layout, line=line, max_error=float(err),
                   max_join_gap=max(gaps) if gaps else 0.0,
                   extrema=count_extrema(lambda x: eval_line(line, x), rl, rh),
                   direction_violations=viol)


def fit_top_down(layouts: dict, order: Sequence[int], margin: float = 0.02) -> dict:
    """Fits altitude lines (fit_falling) from the highest down, each surrogate lifted to at
    least `margin` over the line fitted above it (a smooth maximum), so that fitted lines keep
    their altitude order where a line's pieces cannot follow its surrogate closely."""
    out, above = {}, None
    for k in order:
        layout = layouts[k]
        if above is not None:
            layout = replace(layout, surrogate=lambda t, f=layout.surrogate, ln=above:
                             smooth_max(f(t), eval_line(ln, t) + margin, margin))
        out[k] = fit_falling(layout)
        above = out[k].line
    return out
