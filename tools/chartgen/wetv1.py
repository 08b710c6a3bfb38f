"""Shared model of the wet-runway V1 charts (flaps 10 and flaps 20); the chart modules wetv1_10
and wetv1_20 hold each flap setting's printed data and call build() and files() from here.

Model. On a wet runway the stopping allowance is shorter, so V1 sits well below the dry V1 of
the same case (13 kt at sea level, 15 deg C, 32000 lb with flaps 10). Stage 1 is V1 at 32000 lb
against temperature for each pressure altitude, in two line sets split at a corner temperature
that falls with altitude (the engine's flat-rating corner, lower with anti-ice on):

- Below the corner V1 varies little with temperature (the anti-ice-off below set is given in
  full). With anti-ice on the given 0/2000 ft line sits on the mean of the anti-ice-off 0 and
  2000 ft lines (within a few hundredths of a knot); the other anti-ice-on lines below the corner
  follow the same rule: the 4000/6000 ft line is the mean of the anti-ice-off 4000 and 6000 ft
  lines, the lines from 8000 ft up are the anti-ice-off lines of their altitude, each plus that
  mean offset.
- Above the corner the lapsing thrust makes V1 rise with temperature. Each above line starts at
  its own corner a step above the below line (the given sea-level step, e.g. 0.0175 kt with
  flaps 10) and runs straight through the corners of the neighbouring altitudes with the slope
  that keeps the switch between the sets smooth for every altitude in between (the corners
  are piecewise linear with breaks at the altitude lines, so a straight line through the corner
  region leaves steps of a few hundredths of a knot only). From the onset its structure shows
  (the first curved piece) the line steepens to a hot-side slope: the given sea-level rate,
  rising with altitude, but never so much that the line comes nearer than a set margin to the
  dry V1 line of its altitude, or crosses the line of the altitude below where both are read.
  Where the given sea-level line above the corner is curved all through (flaps 20: one
  quadratic), every above line keeps that line's curvature relative to its below line instead,
  its relative slope at its own corner falling by the curvature times the fall of the corner
  from the altitude below: that too leaves no step at the corner between the lines.

Stage 2 carries V1 from 32000 lb to the weight along guide lines shaped on the given guide
line: guide(W; L) = L + f(L) (G1(W) - G1(32000)), f rising gently with the label, each line
passing through its label at 32000 lb unless a printed value asks for a small offset.

Corrections (the given factors smoothed by a least-squares quadratic, held at its vertex so that
it only rises, or only falls, with speed): the uphill factor follows the smoothed given downhill
factor times 1.452 (the ratio
of the two constant top pieces of the flaps-20 wet chart, 4.8083 / 3.31155 kt per %); the
headwind factor follows the smoothed given tailwind factor scaled to the given top value (flaps
10: 0.09883 kt per kt) or, where no top value is given, by the same ratio as flaps 10.
"""

from __future__ import annotations

from dataclasses import dataclass
from typing import Callable

import numpy as np

from .core.knots import PA_KNOTS
from .core.lookup import Line, eval_line
from .core.printed import read_chart
from . import twostage as ts

# Both flap settings' charts print the reference weight (each chart module checks its own) and
# the uphill ratio comes from the flaps-20 chart's printed top pieces.
_F20 = read_chart("wetv1_20")
REF_WEIGHT = _F20.value("ReferenceWeight")
OUT = "src/charts/wet/generated/"
UPHILL_RATIO = _F20.layout("Uphill")[1][-1].c[0] / _F20.line("Downhill").pieces[-1].c[0]
FIT_T = (-45.0, 56.0)


def ramp(u: float, width: float) -> float:
    if width <= 0:
        return max(u, 0.0)
    return ts.ramp(u, width)


@dataclass
class AboveLayout:
    """An above line to synthesize: its structure and where its rise steepens."""
    breaks: tuple
    kinds: tuple
    onset: float       # where the steepening starts
    end: float         # where the line is straight again
    hot_target: float | None  # wanted hot-side slope (kt per deg C); None: straight, no rise


@dataclass(frozen=True)
class AtBreak:
    """A temperature that is one of the line's printed breaks, by its index."""
    index: int


def above_layout(structure: tuple, onset, end, hot_target) -> AboveLayout:
    """An above line of a printed layout (breaks, kinds); onset and end are temperatures of
    ours or AtBreak(i), the line's break i."""
    breaks, kinds = structure
    at = lambda v: breaks[v.index] if isinstance(v, AtBreak) else v
    return AboveLayout(breaks, kinds, at(onset), at(end), hot_target)


@dataclass
class WetV1Data:
    flaps: int
    gen: str
    stem: str
    namespace: str
    corner_off: Line
    corner_on: Line
    off_below: list            # 8 Lines, given
    off_above1: Line           # given
    on12: Line                 # given, the 0 and 2000 ft anti-ice-on line of both sets
    off_above: dict            # k (2..8) -> AboveLayout
    on_below: dict             # k -> (breaks, kinds): lines to synthesize below the corner
    on_above: dict             # k -> AboveLayout
    on_shared34: tuple | None  # (breaks, kinds, onset, end, hot slope): one 4000/6000 ft line for both sets
    ref_knots: list
    guide1: Line
    guide_struct: dict         # k (2..8) -> (breaks, kinds)
    guide_spread: float        # f(L) = 1 + spread (L - L1) / L1
    guide_pins: dict           # k -> [(W, value)] printed values the guide must give
    guide_offsets: dict        # k -> shift of the whole line (kt)
    factor_struct: dict        # name -> (breaks, kinds)
    down: Line
    tail: Line
    head_top: float | None     # given constant top of the headwind factor, or None
    head_top_from: float       # where the headwind factor's top piece starts
    up_top: float | None       # given constant top of the uphill factor
    up_top_from: float
    head_ratio: float | None   # headwind/tailwind ratio when no top value is given
    worked: list               # (W, AI, PA, OAT, slope, wind, printed V1)
    dry: Callable | None       # dry V1 line k at T (stage 1), for the margin
    dry_v1: Callable | None    # dry V1 (w, ai, pa, t) for the check
    dry_name: str = ""
    margin: float = 4.5        # kt kept below the dry stage-1 lines
    factor_smooth: tuple = (85.0, 135.0)  # speeds over which the given factors are smoothed
    curved_off: bool = False   # anti-ice-off above lines share the given 0 ft line's curvature
    report_notes: tuple = ()   # lines added to the check report
    step: float = 0.0          # step of the above line over the below line at its corner
    printed: object = None     # the printed chart (its reference weight and guide labels)


def corner(d: WetV1Data, ai: int, pa: float) -> float:
    return eval_line(d.corner_on if ai != 0 else d.corner_off, pa)


def temp_hot(pa: float) -> float:
    return 54 - 0.0023571 * pa


def temp_cold(pa: float) -> float:
    return -0.00198 * pa


def band_pas(k: int, lo: bool) -> np.ndarray:
    """Altitudes of the band below (lo) or above line k (1-based)."""
    pa = PA_KNOTS[k - 1]
    if lo:
        return np.linspace(pa - 2000, pa, 41)
    return np.linspace(pa, pa + 2000, 41)


def above_read_range(d: WetV1Data, ai: int, k: int) -> tuple:
    """Temperatures at which above line k is read: from the lowest corner of the altitudes that
    read it up to the screen's hot limit."""
    pas = [p for p in np.linspace(PA_KNOTS[k - 1] - 2000, PA_KNOTS[k - 1] + 2000, 81)
           if 0 <= p <= 14000]
    return (min(corner(d, ai, float(p)) for p in pas), max(temp_hot(float(p)) for p in pas))


def below_read_range(d: WetV1Data, ai: int, k: int) -> tuple:
    pas = [p for p in np.linspace(PA_KNOTS[k - 1] - 2000, PA_KNOTS[k - 1] + 2000, 81)
           if 0 <= p <= 14000]
    return (min(temp_cold(float(p)) for p in pas), max(corner(d, ai, float(p)) for p in pas))


def straight_above(v: float, c: float, a: float, b: float, layout: AboveLayout):
    return lambda t: v + a * (t - c) + b * ramp(t - layout.onset, layout.end - layout.onset)


def corner_steps(d: WetV1Data, ai: int, k: int, above_prev, below_prev, above_k, below_k,
                 n: int = 41) -> float:
    """Largest |step| of stage 1 at the corner over the altitudes between line k-1 and k."""
    worst = 0.0
    p0 = PA_KNOTS[k - 2]
    for pa in np.linspace(p0, p0 + 2000, n):
        f = (pa - p0) / 2000
        c = corner(d, ai, float(pa))
        s = (1 - f) * (above_prev(c) - below_prev(c)) + f * (above_k(c) - below_k(c))
        worst = max(worst, abs(s))
    return worst


def slope_at(fn, t: float, h: float = 0.01) -> float:
    return (fn(t + h) - fn(t - h)) / (2 * h)


def design_above(d: WetV1Data, ai: int, k: int, layout: AboveLayout, above_prev, below_prev,
                 below_k, dry_k) -> tuple:
    """Slope through the corner and the hot-side rise of above line k: the rise is the largest
    up to the wanted hot slope for which the line keeps the margin below the dry line and stays
    on its side of the line below; the slope is the one whose corner steps over the altitudes
    between line k-1 and line k come nearest (least squares) to the step at the lines
    themselves; where the corner does not move between the two altitudes any slope gives the
    same steps, and the line keeps the slope relative to its below line that line k-1 has."""
    ck = corner(d, ai, PA_KNOTS[k - 1])
    c_prev = corner(d, ai, PA_KNOTS[k - 2])
    v = below_k(ck) + d.step
    a_nat = (slope_at(above_prev, c_prev) - slope_at(below_prev, c_prev)
             + slope_at(below_k, ck))
    lo, hi = above_read_range(d, ai, k)
    prev_rr = above_read_range(d, ai, k - 1)
    both = (max(lo, prev_rr[0]), min(hi, prev_rr[1]))
    ts_read = np.linspace(lo, hi, 200)
    ts_both = np.linspace(both[0], both[1], 200)
    p0 = PA_KNOTS[k - 2]
    fs = np.linspace(0, 1, 41)
    cs = [corner(d, ai, float(p0 + 2000 * f)) for f in fs]
    lam = 0.04

    def best_slope(b):
        m0 = straight_above(v, ck, 0.0, b, layout)
        s0 = np.array([(1 - f) * (above_prev(c) - below_prev(c)) + f * (m0(c) - below_k(c))
                       for f, c in zip(fs, cs)])
        g = np.array([f * (c - ck) for f, c in zip(fs, cs)])
        return float((np.sum(g * (d.step - s0)) + lam * a_nat) / (np.sum(g * g) + lam))

    def ok(m):
        if dry_k is not None and any(m(float(t)) > dry_k(float(t)) - d.margin for t in ts_read):
            return False
        diffs = [m(float(t)) - above_prev(float(t)) for t in ts_both]
        return min(diffs) > 0 or max(diffs) < 0

    a = best_slope(0.0)
    b_max = 0.0 if layout.hot_target is None else max(layout.hot_target - a, 0.0)
    chosen = None
    for b in np.arange(round(b_max, 2), -0.0001, -0.01):
        b = max(float(b), 0.0)
        a_b = best_slope(b)
        if ok(straight_above(v, ck, a_b, b, layout)):
            chosen = (a_b, b)
            break
    if chosen is None:
        chosen = (a, 0.0)
    a, b = chosen
    return straight_above(v, ck, a, b, layout), a, b


def smooth_poly(line: Line, lo: float, hi: float, rising: bool):
    """A least-squares quadratic through the given factor over lo..hi, held at its vertex where
    the vertex falls inside that range, so that it only rises (or only falls) with speed."""
    xs = np.linspace(lo, hi, 400)
    ys = [eval_line(line, float(x)) for x in xs]
    c = np.polyfit(xs, ys, 2)
    vtx = -c[1] / (2 * c[0])
    if lo < vtx < hi:
        if rising:
            return lambda v: float(np.polyval(c, max(v, vtx)))
        return lambda v: float(np.polyval(c, min(v, vtx)))
    return lambda v: float(np.polyval(c, v))


class Chart(ts.TwoStageChart):
    """The chart on the fitted tables, read as the program reads it (the two-stage chart with
    a corner temperature per anti-ice setting)."""

    def __init__(self, d: WetV1Data, off_below, off_above, on_below, on_above, guides, factors):
        self.d = d
        self.off_below, self.off_above = off_below, off_above
        self.on_below, self.on_above = on_below, on_above
        super().__init__(ts.LineSet(off_below, off_above, d.corner_off),
                         ts.LineSet(on_below, on_above, d.corner_on), guides, PA_KNOTS,
                         d.ref_knots, REF_WEIGHT, factors)

    def v1(self, w, ai, pa, t, slope=0.0, wind=0.0):
        return self.read(w, ai, pa, t, slope, wind)


def build(d: WetV1Data) -> tuple:
    reports = {"off": [], "on": [], "guides": [], "factors": []}
    notes = []
    ob = [lambda t, ln=ln: eval_line(ln, t) for ln in d.off_below]
    dry = ((lambda ai, k: (lambda t: d.dry(ai, k, t))) if d.dry else (lambda ai, k: None))

    # ---- anti-ice off, above the corner ----------------------------------------------------
    off_above = [d.off_above1]
    prev = lambda t: eval_line(d.off_above1, t)
    c1 = corner(d, 0, 0.0)
    rel1 = lambda t: eval_line(d.off_above1, t) - ob[0](t)
    r_rel = slope_at(rel1, c1)
    q_rel = (rel1(c1 + 1) - 2 * rel1(c1) + rel1(c1 - 1)) / 2
    if d.curved_off:
        notes.append(f"  off above: relative slope {r_rel:.5f} kt/deg C and relative curvature "
                     f"{q_rel:.7f} kt/deg C^2 at the sea-level corner, from the given 0 ft lines")
    for k in range(2, 9):
        layout = d.off_above[k]
        if d.curved_off:
            # Every above line keeps the given sea-level line's curvature relative to its below
            # line; its relative slope at its own corner falls by that curvature times the
            # corner's fall from the altitude below, which leaves no step at the corner for
            # any altitude in between. Straight from the break where its last linear piece
            # starts.
            ck, cp = corner(d, 0, PA_KNOTS[k - 1]), corner(d, 0, PA_KNOTS[k - 2])
            r_rel = r_rel - q_rel * (cp - ck)
            e = lambda t, ck=ck, r=r_rel: d.step + r * (t - ck) + q_rel * (t - ck) ** 2
            end = layout.end
            model = (lambda t, e=e, end=end, ck=ck, r=r_rel, bk=ob[k - 1]:
                     bk(t) + (e(t) if t <= end else
                              e(end) + (r + 2 * q_rel * (end - ck)) * (t - end)))
            a, b = r_rel + slope_at(ob[k - 1], ck), 0.0
            hot_slope = slope_at(model, min(end, above_read_range(d, 0, k)[1]) - 0.5)
        else:
            model, a, b = design_above(d, 0, k, layout, prev, ob[k - 2], ob[k - 1], dry(0, k))
        rr = above_read_range(d, 0, k)
        # Where the set switches the line must follow its model closely.
        hi_corner = corner(d, 0, PA_KNOTS[k - 2])
        weight = (lambda t, lo=rr[0], hi=hi_corner: 50.0 if lo - 1 <= t <= hi + 1 else 1.0)
        r = ts.fit(ts.LineLayout(f"kOffAbove{k}", layout.breaks, layout.kinds, model, FIT_T,
                               (round(rr[0], 2), round(rr[1], 2)), direction=+1 if a >= 0 else 0,
                               extra_weight=weight if d.curved_off else None))
        reports["off"].append(r)
        if d.curved_off:
            notes.append(f"  off above {PA_KNOTS[k-1]:>5} ft: slope at its corner {a:.4f}, "
                         f"{hot_slope:.4f} kt/deg C where hottest read or straight")
        else:
            notes.append(f"  off above {PA_KNOTS[k-1]:>5} ft: slope through the corner {a:.4f}, "
                         f"hot-side slope {a + b:.4f} kt/deg C (wanted {layout.hot_target:.3f})")
        off_above.append(r.line)
        prev = lambda t, ln=r.line: eval_line(ln, t)

    # ---- anti-ice on ---------------------------------------------------------------------------
    on12 = lambda t: eval_line(d.on12, t)
    ts_cold = np.linspace(-30.0, min(corner(d, 1, 0.0), 5.0), 300)
    eps = float(np.mean([on12(float(t)) - 0.5 * (ob[0](float(t)) + ob[1](float(t)))
                         for t in ts_cold]))
    notes.append(f"  anti-ice-on offset over the mean of the anti-ice-off lines: {eps:+.4f} kt")
    mean34 = lambda t: 0.5 * (ob[2](t) + ob[3](t)) + eps
    on_below_lines = {1: d.on12, 2: d.on12}
    on_above_lines = {1: d.on12, 2: d.on12}
    below_models = {1: on12, 2: on12}
    if d.on_shared34 is not None:
        br, kinds, onset, end, hot = d.on_shared34
        model = lambda t: mean34(min(t, onset)) + hot * ramp(t - onset, end - onset)
        rr = (round(min(below_read_range(d, 1, 3)[0], below_read_range(d, 1, 4)[0]), 2),
              round(max(above_read_range(d, 1, 3)[1], above_read_range(d, 1, 4)[1]), 2))
        r = ts.fit(ts.LineLayout("kOn34", br, kinds, model, FIT_T, rr,
                               direction=[(rr[0], onset, -1), (onset, rr[1], +1)]))
        reports["on"].append(r)
        for k in (3, 4):
            on_below_lines[k] = on_above_lines[k] = r.line
            below_models[k] = lambda t, ln=r.line: eval_line(ln, t)
    for k, (br, kinds) in sorted(d.on_below.items()):
        # key 3 stands for one line serving 4000 and 6000 ft
        model = (lambda t: mean34(t)) if k == 3 else (lambda t, k=k: ob[k - 1](t) + eps)
        rr = below_read_range(d, 1, k)
        if k == 3:
            r4 = below_read_range(d, 1, 4)
            rr = (min(rr[0], r4[0]), max(rr[1], r4[1]))
        name = "kOnBelow34" if k == 3 else f"kOnBelow{k}"
        # Read over a few degrees only: fitted there, not over the whole temperature range.
        r = ts.fit(ts.LineLayout(name, br, kinds, model, (rr[0] - 5, rr[1] + 5),
                               (round(rr[0], 2), round(rr[1], 2)), direction=-1))
        reports["on"].append(r)
        for kk in ((3, 4) if k == 3 else (k,)):
            on_below_lines[kk] = r.line
            below_models[kk] = lambda t, ln=r.line: eval_line(ln, t)
    above_models = {k: below_models[k] for k in on_above_lines}
    prev_k = max(on_above_lines)
    for k, layout in sorted(d.on_above.items()):
        # key 3 stands for one line serving 4000 and 6000 ft
        model, a, b = design_above(d, 1, k, layout, above_models[prev_k], below_models[prev_k],
                                   below_models[k], dry(1, k))
        rr = above_read_range(d, 1, k)
        if k == 3:
            r4 = above_read_range(d, 1, 4)
            rr = (min(rr[0], r4[0]), max(rr[1], r4[1]))
        name = "kOnAbove34" if k == 3 else f"kOnAbove{k}"
        r = ts.fit(ts.LineLayout(name, layout.breaks, layout.kinds, model, FIT_T,
                               (round(rr[0], 2), round(rr[1], 2)), direction=+1 if a >= 0 else 0))
        reports["on"].append(r)
        notes.append(f"  on above {PA_KNOTS[k-1]:>5} ft: slope through the corner {a:.4f}, "
                     f"hot-side slope {a + b:.4f} kt/deg C")
        for kk in ((3, 4) if k == 3 else (k,)):
            on_above_lines[kk] = r.line
            above_models[kk] = lambda t, ln=r.line: eval_line(ln, t)
        prev_k = 4 if k == 3 else k
    on_below = [on_below_lines[k] for k in range(1, 9)]
    on_above = [on_above_lines[k] for k in range(1, 9)]

    # ---- guide lines ---------------------------------------------------------------------------
    l1 = d.ref_knots[0]
    g1_ref = eval_line(d.guide1, REF_WEIGHT)
    guides = [d.guide1]
    for k in range(2, 9):
        label = d.ref_knots[k - 1]
        f = 1 + d.guide_spread * (label - l1) / l1
        off = d.guide_offsets.get(k, 0.0)
        model = lambda w, label=label, f=f, off=off: (label + off
                                                      + f * (eval_line(d.guide1, w) - g1_ref))
        pins = list(d.guide_pins.get(k, [(REF_WEIGHT, label + off)]))
        br, kinds = d.guide_struct[k]
        r = ts.fit(ts.LineLayout(f"kGuide{k}", br, kinds, model, ts.W_FIT, ts.W_READ, pins=pins,
                               direction=+1, smooth=False))
        reports["guides"].append(r)
        guides.append(r.line)

    # ---- correction factors --------------------------------------------------------------------
    down_s = smooth_poly(d.down, *d.factor_smooth, rising=True)
    tail_s = smooth_poly(d.tail, *d.factor_smooth, rising=False)
    up_top = d.up_top
    if up_top is not None:
        up_model = lambda v: up_top * down_s(min(v, d.up_top_from)) / down_s(d.up_top_from)
    else:
        up_model = lambda v: UPHILL_RATIO * down_s(v)
    if d.head_top is not None:
        ratio = d.head_top / tail_s(d.head_top_from)
    else:
        ratio = d.head_ratio
    head_model = lambda v: ratio * tail_s(min(v, d.head_top_from))
    factors = {"Downhill": d.down, "Tailwind": d.tail}
    for name, model in (("Uphill", up_model), ("Headwind", head_model)):
        br, kinds = d.factor_struct[name]
        r = ts.fit(ts.LineLayout(f"k{name}", br, kinds, model, (50.0, 220.0), (70.0, 150.0),
                               direction=+1 if name == "Uphill" else -1))
        reports["factors"].append(r)
        factors[name] = r.line
    notes.append(f"  headwind factor over smoothed tailwind factor: {ratio:.5f}")
    ch = Chart(d, list(d.off_below), off_above, on_below, on_above, guides,
               (factors["Downhill"], factors["Uphill"], factors["Tailwind"], factors["Headwind"]))
    return ch, reports, notes


# --------------------------------------------------------------------------------------------
# Checks, probes, files.


def checks(ch: Chart) -> tuple:
    d = ch.d
    out, problems = [], 0
    out.append("Worked values (printed digits):")
    failed = []
    for row in d.worked:
        w, ai, pa, t, s, wd, pv = row
        r = ch.v1(float(w), ai, float(pa), float(t), float(s), float(wd))[1]
        ok = ts.digits_match(r, pv)
        problems += not ok
        out.append(f"  W {w:>8} AI {ai} PA {pa:>5} OAT {t:>6} slope {s:>2} wind {wd:>3}: "
                   f"V1 {r:.6f} printed {pv}  {'ok' if ok else 'MISMATCH'}")
        if not ok:
            failed.append((row, f"V1 {r:.6f}"))
    out += ts.worked_problems(failed)
    # corners
    worst_step = 0.0
    for ai in (0, 1):
        for pa in np.arange(0, 14001, 50):
            c = corner(d, ai, float(pa))
            below = ch.stage1(ai, float(pa), float(np.nextafter(c, -np.inf)))
            above = ch.stage1(ai, float(pa), c)
            worst_step = max(worst_step, abs(above - below))
    out.append(f"Largest step of stage 1 at the corner temperature (0-14000 ft by 50 ft, both "
               f"anti-ice settings): {worst_step:.4f} kt")
    # V1 rises with weight
    viol = 0
    for ai in (0, 1):
        for pa in np.arange(0, 14001, 1000):
            for t in np.linspace(temp_cold(pa), temp_hot(pa), 13):
                prev = None
                for w in np.arange(20000, 42201, 200):
                    v = ch.v1(float(w), ai, float(pa), float(t))[1]
                    if prev is not None and v < prev - 1e-9:
                        viol += 1
                    prev = v
    problems += viol
    out.append(f"V1 rising with weight (0-14000 ft by 1000, 13 temperatures, 20000-42200 lb by "
               f"200, anti-ice off/on): {viol} violations")
    # above lines rise with temperature from the onset of their steepening
    # neighbours in order where read together
    cross, same_as_given = [], []
    for name, lines, ai, above in (("off above", ch.off_above, 0, True),
                                   ("on below", ch.on_below, 1, False),
                                   ("on above", ch.on_above, 1, True)):
        for k in range(1, 8):
            if lines[k - 1] is lines[k]:
                continue
            rng = above_read_range if above else below_read_range
            a, b = rng(d, ai, k), rng(d, ai, k + 1)
            lo, hi = max(a[0], b[0]), min(a[1], b[1])
            if lo >= hi:
                continue
            diffs = [eval_line(lines[k], float(t)) - eval_line(lines[k - 1], float(t))
                     for t in np.linspace(lo, hi, 300)]
            if not (min(diffs) > 0 or max(diffs) < 0):
                given = [eval_line(d.off_below[k], float(t)) - eval_line(d.off_below[k - 1], float(t))
                         for t in np.linspace(lo, hi, 300)]
                if name == "on below" and not (min(given) > 0 or max(given) < 0):
                    same_as_given.append(f"{name} {PA_KNOTS[k-1]}/{PA_KNOTS[k]} ft "
                                         f"({lo:.2f} to {hi:.2f} deg C)")
                else:
                    cross.append(f"{name} {PA_KNOTS[k-1]}/{PA_KNOTS[k]} ft")
    problems += len(cross)
    out.append("Neighbouring altitude lines of a set keep their order where read together: "
               f"{'yes' if not cross else 'crossing ' + ', '.join(cross)}")
    if same_as_given:
        out.append("  crossing as the given anti-ice-off lines of the same altitudes do over the "
                   "same temperatures: " + ", ".join(same_as_given))
    lines, gcross, labels = ts.guide_order_check(ch.guides, d.ref_knots, REF_WEIGHT)
    out += lines
    problems += len(gcross)
    neg = []
    for name, line in (("downhill", ch.down), ("uphill", ch.up), ("tailwind", ch.tail),
                       ("headwind", ch.head)):
        m = min(eval_line(line, float(v)) for v in np.linspace(60, 160, 1001))
        out.append(f"  {name} factor: least value over 60-160 kt {m:.5f}")
        if m <= 0:
            neg.append(name)
    out.append(f"Correction factors positive over 60-160 kt (wet V1 is read from about 70 to "
               f"145 kt): {'yes' if not neg else neg}")
    problems += len(neg)
    r0 = ch.v1(REF_WEIGHT, 0, 0.0, 15.0)[1]
    r1 = ch.v1(REF_WEIGHT + 0.5, 0, 0.0, 15.0)[1]
    out.append(f"0 ft, 15 deg C, anti-ice off: {r1:.6f} kt at 32000.5 lb against {r0:.6f} kt at "
               f"32000 lb (stage 2 run: {r1 - r0:+.4f} kt)")
    # wet below dry
    if d.dry_v1 is not None:
        worst, count, n = -1e9, 0, 0
        for ai in (0, 1):
            for pa in np.arange(0, 14001, 1000):
                for t in np.linspace(temp_cold(pa), temp_hot(pa), 11):
                    for w in np.arange(20000, 42201, 1110):
                        for s, wd in ((0, 0), (-2, -10), (2, 20), (-2, 20), (2, -10)):
                            wet = ch.v1(float(w), ai, float(pa), float(t), s, wd)[1]
                            dry_v = d.dry_v1(float(w), ai, float(pa), float(t), s, wd)
                            n += 1
                            worst = max(worst, wet - dry_v)
                            count += wet >= dry_v
        problems += count
        out.append(f"Wet V1 below {d.dry_name} at the same case ({n} cases: 0-14000 ft, the "
                   f"screen's temperatures, 20000-42200 lb, slopes and winds): {count} "
                   f"exceptions, wet - dry at most {worst:+.3f} kt")
    return out, problems


def probes(ch: Chart, seed: int) -> list:
    rows = []
    for w, ai, pa, t, s, wd, _ in ch.d.worked:
        rows.append([w, ai, pa, t, s, wd, ch.v1(float(w), ai, float(pa), float(t), float(s),
                                                 float(wd))[1]])
    pts = ts.probe_points(seed, 400, {"w": (18000.0, 45000.0), "ai": [0, 1, 2],
                                      "pa": (-500.0, 15000.0), "t": (-45.0, 56.0),
                                      "s": [-2.0, -1.0, -0.5, 0.0, 0.0, 0.5, 1.0, 2.0],
                                      "wd": [-10.0, -5.0, 0.0, 0.0, 5.0, 20.0]})
    for p in pts:
        rows.append([p["w"], p["ai"], p["pa"], p["t"], p["s"], p["wd"],
                     ch.v1(p["w"], p["ai"], p["pa"], p["t"], p["s"], p["wd"])[1]])
    for ai in (0, 1):
        for pa in np.arange(0, 14001, 500):
            c = corner(ch.d, ai, float(pa))
            for t in (c, float(np.nextafter(c, -np.inf))):
                rows.append([32000.0, ai, float(pa), t, 0.0, 0.0,
                             ch.v1(32000.0, ai, float(pa), t)[1]])
    for sets, ai in (((ch.off_below, ch.off_above), 0), ((ch.on_below, ch.on_above), 1)):
        for lines in sets:
            for k, ln in enumerate(lines):
                for b in ln.breaks:
                    rows.append([32000.0, ai, float(PA_KNOTS[k]), b, 0.0, 0.0,
                                 ch.v1(32000.0, ai, float(PA_KNOTS[k]), b)[1]])
    for g in ch.guides:
        for b in g.breaks:
            rows.append([b, 0, 0.0, 15.0, 0.0, 0.0, ch.v1(b, 0, 0.0, 15.0)[1]])
    return rows


def files(ch: Chart, reports: dict, notes: list, title: str, seed: int) -> dict:
    d = ch.d
    body = ["// The reference weight (lb; compared exactly) and the guide lines' reference speeds "
            "(kt), the\n// knots of the stage-2 lookup; as printed.\n"
            + ts.cpp_printed_constants(d.printed, ("ReferenceWeight", "GuideLabels"))]
    body.append("// Corner temperature (deg C) against pressure altitude, anti-ice off and on; "
                "given in full.\n" + ts.cpp_line("kCornerOff", d.corner_off)
                + ts.cpp_line("kCornerOn", d.corner_on))
    body.append("// Anti-ice off, below the corner: given in full (0 to 14000 ft).\n"
                + "".join(ts.cpp_line(f"kOffBelow{k}", ln) for k, ln in enumerate(d.off_below, 1)))
    body.append("// Given in full: the anti-ice-off 0 ft line above the corner, the anti-ice-on "
                "0 and 2000 ft line\n// of both sets, the first guide line and the downhill "
                "and tailwind factors.\n"
                + ts.cpp_line("kOffAbove1", d.off_above1) + ts.cpp_line("kOn12", d.on12)
                + ts.cpp_line("kGuide1", d.guide1) + ts.cpp_line("kDownhill", d.down)
                + ts.cpp_line("kTailwind", d.tail))
    for group in ("off", "on", "guides", "factors"):
        for r in reports[group]:
            body.append(ts.cpp_line(r.layout.name, r.line))
    on_b = ["kOn12", "kOn12"] + ([("kOn34" if d.on_shared34 else "kOnBelow34")] * 2) + \
        [f"kOnBelow{k}" for k in range(5, 9)]
    on_a = ["kOn12", "kOn12"] + ([("kOn34" if d.on_shared34 else "kOnAbove34")] * 2) + \
        [f"kOnAbove{k}" for k in range(5, 9)]
    body.append("// Lines 1 to 8 of each set (0 to 14000 ft), guide lines 1 to 8 "
                f"({d.ref_knots[0]:g} to {d.ref_knots[-1]:g} kt).\n"
                + ts.cpp_line_array("kOffBelowLines", [f"kOffBelow{k}" for k in range(1, 9)])
                + ts.cpp_line_array("kOffAboveLines", [f"kOffAbove{k}" for k in range(1, 9)])
                + ts.cpp_line_array("kOnBelowLines", on_b)
                + ts.cpp_line_array("kOnAboveLines", on_a)
                + ts.cpp_line_array("kGuides", [f"kGuide{k}" for k in range(1, 9)]))
    body.append(ts.cpp_two_stage_tables(("kOffBelowLines", "kOffAboveLines", "kCornerOff"),
                                        ("kOnBelowLines", "kOnAboveLines", "kCornerOn"),
                                        factors=ts.CPP_FACTORS))
    tables = ts.header_text(d.gen, f"{title}: corner temperatures, stage-1 lines, guide lines "
                            "and correction factors.", d.namespace, "\n".join(body),
                            [ts.TWO_STAGE_HEADER])
    rows = probes(ch, seed)
    probe = ts.header_text(d.gen, f"Probe points of {title}: CalcWeight, AntiIce, PressAlt, OAT, "
                           "RwySlope, HeadwindKt, V1 computed by the generator's mirror.",
                           d.namespace, ts.cpp_probe_rows("kProbes", rows))
    rep = [f"{title}: generator check report", ""]
    rep += ts.REPORT_LEGEND
    rep += ts.fit_report_lines("Anti-ice-off lines above the corner (0 ft line given)",
                               reports["off"])
    rep += ts.fit_report_lines("Anti-ice-on lines (0/2000 ft line given)", reports["on"])
    rep += ts.fit_report_lines("Guide lines (line 1 given)", reports["guides"])
    rep += ts.fit_report_lines("Correction factors (downhill and tailwind given)",
                               reports["factors"])
    rep += ["", "Model parameters:"] + notes + list(d.report_notes)
    return ts.chart_files(OUT, d.stem, tables, probe, rep, checks(ch))
