"""The report sections the flaps-10 and flaps-20 wet distance generators write from the
shared checks (wetdist_common_checks.py), and the join-check table of their tables."""

from __future__ import annotations

import numpy as np

from .core.cpp import cpp_double
from .core.lookup import eval_line
from .wetdist_common_checks import (ALTITUDE_RISE_MIN, against_dry, altitude_rises,
                                    corrected_switch, corrections_rise, factor_steepness,
                                    scan_all, switch_summary, worst_fall)
from .wetdist_common_fit import (LEVEL, SWITCH_DOWN, light_falls, regime_bend, switch_step,
                                 switch_steps)
from .wetdist_common_mirror import (ALTITUDES, CASES, FACTOR_STEEPNESS, HEADWIND_MAX,
                                    SET_SWITCH_LIMIT, SLOPE_MAX, TAILWIND_MAX, W_GRID, Grid,
                                    WetChart, vec_correct, vec_line)


# --------------------------------------------------------------------------------------------
# The report both generators write.


def scan_lines(results: dict) -> list:
    """Report lines of scan_all: per case, the falls by variable and cause."""
    out = []
    for (ai, sl, wd), res in results.items():
        cells = []
        for var, causes in res.items():
            parts = [f"{c} {f.count} ({f.worst:.2f})" for c, f in causes.items() if f.count]
            cells.append(f"{var}: " + (", ".join(parts) if parts else "none"))
        out.append(f"  anti-ice {ai} slope {sl:4.1f} wind {wd:5.1f}:  " + "; ".join(cells))
    return out


def bend_lines(chart: WetChart, a: int, band: tuple, ks: float, printed: tuple = (),
               cases=CASES) -> tuple:
    """The step heavy - light at the regime weight where the printed regime weight bends most
    between the two knots of band (t0, t1), split exactly: with f the lookup's fraction, e0, e1
    the knots' regime weights and s0, s1 each knot's heavy line's rise over its light line's per
    lb between its knee and the weight read (secants),
        step = (1 - f) g0 + f g1 + f (e - e1) s1 - (1 - f)(e0 - e) s0,
    g0, g1 the knots' own steps. ks: the chart's knee slope (ft per lb) the bend is said to
    force with; printed: (name, slope) of a heavy line printed at that altitude, whose slope
    from its knee the report sets beside it. Returns (report lines, figures)."""
    t0, t1 = band
    knots = list(chart.knots[a])
    k0, k1 = knots.index(t0), knots.index(t1)
    ts = np.arange(t0 + 0.01, t1 - 0.005, 0.01)
    t = float(ts[int(np.argmax([abs(regime_bend(chart, a, float(x))) for x in ts]))])
    e = eval_line(chart.regime[a], t)
    e0, e1 = eval_line(chart.regime[a], float(t0)), eval_line(chart.regime[a], float(t1))
    f = (t - t0) / (t1 - t0)

    def secant(k, ek):
        h, lt = chart.lines[(a, "heavy")][k], chart.lines[(a, "light")][k]
        return ((eval_line(h, e) - eval_line(h, ek)) - (eval_line(lt, e) - eval_line(lt, ek))) \
            / (e - ek)
    s0, s1 = secant(k0, e0), secant(k1, e1)
    g0, g1 = switch_step(chart, a, float(t0)), switch_step(chart, a, float(t1))
    knots_part = (1.0 - f) * g0 + f * g1
    bend_part = f * (e - e1) * s1 - (1.0 - f) * (e0 - e) * s0
    step = switch_step(chart, a, t)
    assert abs(knots_part + bend_part - step) < 1e-6, (a, t, knots_part, bend_part, step)
    bend = regime_bend(chart, a, t)
    forced = ks * bend
    dl, dh = chart.uncorrected(a, t, e, "light"), chart.uncorrected(a, t, e, "heavy")
    corr, case = max((float(vec_correct(chart.corrections[a], np.array([dh]), *c)[0]
                            - vec_correct(chart.corrections[a], np.array([dl]), *c)[0]), c)
                     for c in cases)
    gain = corr / step
    text = (f"At {a} ft between the {t0:g} and {t1:g} C knots the printed regime weight runs "
            f"{bend:.1f} lb above the straight line between them at {t:.2f} C: the lookup reads "
            f"the {t0:g} C lines {e0 - e:.0f} lb below their knee and the {t1:g} C lines "
            f"{e - e1:.0f} lb above it. The step there is exactly the knots' steps interpolated "
            f"({knots_part:+.2f} ft) plus f (e - e1) s1 - (1 - f)(e0 - e) s0 = {bend_part:+.2f} "
            "ft, s the heavy line's rise over the light line's per lb between the knee and the "
            f"weight read ({t0:g} C {s0:.4f}, {t1:g} C {s1:.4f}): {step:+.2f} ft uncorrected. "
            f"The bend times the chart's knee slope ({ks:.4f} ft per lb, the model's lesser of "
            f"the two knots') forces {forced:+.2f} ft of it; once corrected (gain {gain:.2f} "
            f"with {case}) the step is {corr:.2f} ft.")
    if printed:
        name, slope = printed
        text += (f" The printed {name} heavy line rises {slope:.4f} ft per lb from its knee "
                 "(warmer lines rise faster, as the printed sea-level ones do): that slope alone "
                 f"makes the bend force {slope * bend:+.2f} ft, which even with the knots "
                 f"{SWITCH_DOWN:g} ft down once corrected leaves about "
                 f"{gain * slope * bend - SWITCH_DOWN:.1f} ft once corrected, whatever the "
                 "synthesized lines.")
    out, line = [], "  "
    for word in text.split():
        if len(line) + len(word) > 98:
            out.append(line.rstrip())
            line = "  "
        line += word + " "
    out.append(line.rstrip())
    return out, {"t": t, "bend": bend, "knots": knots_part, "bend_part": bend_part,
                 "step": step, "forced": forced, "corrected": corr, "s": (s0, s1)}


def printed_light_fall(lines) -> float:
    """The steepest fall per 100 lb of the printed light lines (ft), over the screen's weights."""
    ws = W_GRID
    return max(float(np.max(vec_line(x, ws[:-1]) - vec_line(x, ws[1:]))) for x in lines)


def relation_report(chart: WetChart, flaps: int, dry_tofl, limits: dict, light_fall: float,
                    switch_lo: float, given_alts=(4000,)):
    """The checks across the chart and against the dry field length, as report lines.
    Returns (lines, summary) with summary the figures the generator asserts on."""
    grid = Grid(chart)
    out, summary = [], {}
    out.append(f"Set switch, heavy - light at the regime weight through the lookup (ft, signed; "
               f"allowed {switch_lo:g} to")
    out.append(f"{SET_SWITCH_LIMIT:g}), at the knots read and highest and lowest over the line's "
               "temperatures every 0.05 C:")
    sw = switch_summary(chart)
    for a, (k, (hi, thi), (lo, tlo)) in sw.items():
        out.append(f"  {a:5d} ft  knots {k:7.2f}  highest {hi:7.2f} (at {thi:6.2f} C)"
                   f"  lowest {lo:7.2f} (at {tlo:6.2f} C)")
    summary["switch"] = (min(v[2][0] for v in sw.values()), max(v[1][0] for v in sw.values()))
    out.append("")
    out.append("Corrected distance against the distance entering the corrections, per member (anti-ice")
    out.append("off and on, slope -2.5, 0, 2.5 %, wind -10, 0, 50 kt; every 5 ft over the distances the")
    out.append("altitude line gives, 500 ft either side): falls and deepest (ft). The synthesized")
    out.append("factors' slopes are bounded so that none may fall; the printed 4000-ft downhill factor")
    out.append("climbs faster than 0.4 ft per ft in places, which a 2.5 % downhill slope turns into a fall:")
    rise = corrections_rise(chart, grid)
    for a, (n, worst) in rise.items():
        out.append(f"  {a:5d} ft  {n} ({worst:.2e})")
    summary["rise"] = {a: v for a, v in rise.items() if a not in given_alts}
    out.append("")
    out.append("Synthesized slope and wind factors: largest size over the distances each is read at,")
    out.append(f"against {FACTOR_STEEPNESS:g} x the largest the flight manual prints of its kind (the "
               "printed member within its")
    out.append("distances and the printed constant end pieces: " +
               ", ".join(f"{t} {v:.1f}" for t, v in limits.items()) + "):")
    steep = factor_steepness(grid, limits, given_alts)
    for a in ALTITUDES:
        cells = [f"{t} {v:7.1f} at {d:6.0f}" + (" OVER" if v > lim else "")
                 for (aa, t), (v, d, lim) in steep.items() if aa == a]
        if cells:
            out.append(f"  {a:5d} ft  " + "  ".join(cells))
    summary["steep"] = max(v / lim for v, d, lim in steep.values())
    summary["over"] = [key for key, (v, d, lim) in steep.items() if v > lim]
    out.append("")
    out.append("The wet distance at pressure altitude through the mechanism on the fine grid (PA by")
    out.append("250 ft, OAT by 0.5 C, weight by 100 lb) for every case (anti-ice, slope %, wind kt):")
    out.append("falls as weight, temperature and altitude rise, count and deepest (ft), by cause. The")
    out.append("light sets fall with weight as the printed light lines do (at most "
               f"{light_fall:.2f} ft per 100 lb")
    out.append("printed, times what the corrections make of it); nothing else may fall but where the")
    out.append("printed 4000-ft downhill factor turns the distance:")
    scans = scan_all(grid)
    out += scan_lines(scans)
    summary["scans"] = scans
    out.append("Worst of each over all cases: " + "; ".join(
        f"{v} {c} {worst_fall(scans, v, c).worst:.2f} at {worst_fall(scans, v, c).where}"
        for v in ("weight", "temperature", "altitude") for c in ("smooth", "set switch")))
    out.append("")
    out.append("Altitude: the corrected distance of each altitude line against the one below, the least")
    out.append("rise over the temperatures read between them, every weight by 100 lb and every case (the")
    out.append("wet distance at pressure altitude interpolates the two, so it rises with altitude where")
    out.append(f"this is positive; at least {ALTITUDE_RISE_MIN:g} ft allowed):")
    rises = altitude_rises(grid)
    for a, (v, case, t, w) in rises.items():
        out.append(f"  {a:5d} -> {a + 2000:5d} ft  {v:8.2f} ft at {t:5.1f} C, {w:7.0f} lb, {case}")
    summary["altitude"] = rises
    out.append("")
    out.append(f"Against the dry flaps-{flaps} field length (its generator's mirror of the chart, the same")
    out.append("corrections applied): where the wet distance falls as a variable rises (the worst 300")
    out.append("falls of each case and variable on the fine grid, cases anti-ice 0/1, slope -2.5/0/2.5,")
    out.append("wind -10/0/50), how many points the dry distance rises at instead:")
    dcases = [(ai, sl, wd) for ai in (0, 1) for sl in (-SLOPE_MAX, 0.0, SLOPE_MAX)
              for wd in (-TAILWIND_MAX, 0.0, HEADWIND_MAX)]
    ad = against_dry(grid, dry_tofl, dcases)
    for var, (n, up, worst, where) in ad.items():
        out.append(f"  {var:12s} looked at {n}, dry rising at {up}, worst wet fall there {worst:.2f}"
                   + (f" ({where})" if where else ""))
    summary["dry"] = ad
    return out, summary


def limits_report(chart: WetChart, printed_falls: dict, rise: float, limits: dict,
                  exempt=()):
    """The synthesized altitude lines against the printed sea-level line: light-set falls with
    weight, level and corrected, against the printed light lines' in the same case; the set
    switch after the corrections, with what the printed regime weight's bend forces between
    knots. limits: {a: (fall per lb, lo, hi, lo widened, hi widened, forced(t))}; exempt: the
    altitude lines whose light falls come from a light line printed there. Returns (lines,
    summary)."""
    out, summary = [], {"light": 0.0, "switch": [], "levels": []}
    out.append("Light sets against the printed sea-level light lines (which fall by at most "
               f"{printed_falls[LEVEL]:.2f} ft per 100 lb")
    out.append(f"level and {max(printed_falls.values()):.2f} corrected where read): steepest fall "
               "per 100 lb, level and the worst over every")
    out.append("case as a share of the printed lines' fall in the same case, and the fall the "
               "synthesized lines are fitted to:")
    for a in ALTITUDES:
        if a not in limits:
            continue
        lf = light_falls(chart, a)
        ratio, case = max((lf[c] / printed_falls[c], c) for c in lf)
        note = " (a light line printed here)" if a in exempt else ""
        out.append(f"  {a:5d} ft  level {lf[LEVEL]:5.2f}  worst share {ratio:5.3f} at {case}"
                   f"  fitted to {100.0 * limits[a][0]:5.2f}{note}")
        if a not in exempt:
            summary["light"] = max(summary["light"], ratio)
    out.append("")
    out.append("Set switch after the corrections, heavy - light at the regime weight every 0.05 C, "
               "every case: lowest,")
    out.append("highest, and highest where the regime weight rises with temperature (a step there "
               "is a fall with rising")
    out.append(f"temperature; the printed sea-level line steps up to {rise:.2f} ft there). Allowed "
               f"{-SWITCH_DOWN:g} to {SET_SWITCH_LIMIT:g} ft, and the")
    out.append("printed figure where the regime weight rises, beyond which only what the printed "
               "regime weight's bend")
    out.append("forces between knots (its distance off the straight line between the knots times "
               "the heavy lines'")
    out.append("rise over the light ones at their knee, times the corrections' gain) may take the "
               "step:")
    for a in ALTITUDES:
        cs = corrected_switch(chart, a)
        cells = [f"lowest {cs['lo'][0]:6.2f} ({cs['lo'][1]:6.2f} C)",
                 f"highest {cs['hi'][0]:6.2f} ({cs['hi'][1]:6.2f} C)"]
        if cs["rise"]:
            cells.append(f"rising {cs['rise'][0]:6.2f} ({cs['rise'][1]:6.2f} C)")
        line = f"  {a:5d} ft  " + "  ".join(cells)
        if a in limits:
            _, lo, hi, lo_w, hi_w, forced = limits[a]
            ts, st = switch_steps(chart, a, 0.05)
            f = np.array([forced(float(t)) for t in ts])
            i = int(np.argmax(np.abs(f)))
            line += f"  bend forces {f[i]:+6.2f} ft level at {ts[i]:6.2f} C"
            excess = np.maximum(st - np.array([hi_w(float(t)) for t in ts]),
                                np.array([lo_w(float(t)) for t in ts]) - st)
            j = int(np.argmax(excess))
            if excess[j] > 1e-6:
                line += (f"; the lines' pieces leave it by {excess[j]:.2f} ft level at "
                         f"{ts[j]:.2f} C (within {SET_SWITCH_LIMIT:g} ft uncorrected)")
            summary["levels"].append((a, float(excess[j])))
            summary["switch"].append((a, cs))
            notes = []
            for key, limit, name in (("hi", SET_SWITCH_LIMIT, f"above {SET_SWITCH_LIMIT:g} ft"),
                                     ("rise", rise, f"above {rise:.2f} ft where it rises"),
                                     ("lo", -SWITCH_DOWN, f"below {-SWITCH_DOWN:g} ft")):
                v = cs[key]
                if v and (v[0] - limit) * (-1.0 if key == "lo" else 1.0) > 1e-9:
                    notes.append(f"{name} at {v[1]:.2f} C ({v[0]:.2f} ft, {v[2]}), where the "
                                 f"bend forces {forced(v[1]):+.2f} ft uncorrected")
            out.append(line)
            out += [f"           {n}" for n in notes]
            continue
        else:
            line += "  (printed lines)"
        out.append(line)
        if a not in limits and cs["rise"]:
            # The printed lines step up by `rise` where their regime weight rises (a fall with
            # rising temperature of their own); the synthesized corrections may add no more
            # than that again, on the steepest slopes and the strongest winds the screen admits.
            v, t, case = cs["rise"]
            out.append(f"           where the regime weight rises: the printed lines force "
                       f"{rise:.2f} ft of the {v:.2f} ft ({case}, {t:.2f} C); the corrections "
                       f"add {v - rise:.2f} ft, within the printed line's own {rise:.2f} ft")
            summary["printed_rise"] = (v, rise, t, case)
    return out, summary


# --------------------------------------------------------------------------------------------
# The join-check table both generators write.


def cpp_join_checks(rows) -> list:
    """The JoinCheck table: every line with the largest gap allowed where its pieces meet
    (rows of (name, tolerance))."""
    body = ",\n    ".join(f'JoinCheck{{"{n}", &{n}, {cpp_double(tol)}}}' for n, tol in rows)
    return ["struct JoinCheck {\n  const char* name;\n  const PiecewiseLine* line;\n"
            "  double tolerance;\n};",
            f"constexpr std::array<JoinCheck, {len(rows)}> kJoinChecks{{{{\n    {body}}}}};\n"]
