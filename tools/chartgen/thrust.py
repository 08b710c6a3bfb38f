"""Thrust setting charts: takeoff N1, takeoff N1 with APR and maximum-continuous N1.

The family's modules, by role: thrust_model.py the printed data, the chart sets, the surrogate
(the model and what it is anchored to) and where the envelope reads each line; thrust_fit.py the
tabulated values chosen for every line and the pieces fitted through them; thrust_checks.py the
checks of the report; this module the C++ tables, probe points and report it writes.
"""

from __future__ import annotations

import numpy as np

from .core.check import summary_line
from .core.cpp import cpp_double, cpp_line_tables, cpp_probe_table, generated_header
from .thrust_checks import agreement, check, notes_on_descriptions
from .thrust_fit import Builder
from .thrust_model import ChartSet, chart_value, printed_chart

GENERATOR = "tools/chartgen/thrust.py"
OUT_DIR = "src/charts/thrust/generated"

CHART_CODE = {"TO": 0, "APR": 1, "MCT": 2}


def _line_name(s: ChartSet, alt: int, ci: int) -> str:
    half = "" if s.split is None else ("Warm" if ci == 0 else "Cold")
    return f"k{s.key}{alt}{half}"


def tables_header(sets: dict) -> str:
    out = [generated_header(GENERATOR, "Thrust setting charts: the altitude lines of the takeoff"
                            " N1, takeoff N1 with APR and maximum-continuous N1 charts."),
           "// Every line is read with descending break tests (a temperature equal to a break"
           " takes\n// the colder band). Split charts keep a warm half (ChartOAT above the split)"
           " and a cold\n// half for every line.\n",
           "#pragma once\n", "#include <array>\n#include <span>\n",
           '#include "charts/lookup/fitted_line.h"\n',
           "namespace tarvex::thrust_tables {\n"]
    knots = [(name, printed_chart(chart).knots["Altitudes"]) for name, chart in
             (("TakeoffAltitudes", "TO"), ("MCTAltitudes", "MCT"))]
    out.append("// The altitude lookups (ft), as printed: the takeoff and APR lines, and the maximum-"
               "\n// continuous lines.")
    out.append("\n".join(f"constexpr std::array<double, {len(k)}> k{name}{{{', '.join(k)}}};"
                          for name, k in knots) + "\n")
    for s in sets.values():
        out.append(f"// ---- {s.key} (anti-ice {'on' if s.anti_ice else 'off'})"
                   + ("" if s.split is None else f", split at {cpp_double(s.split)} deg C")
                   + "\n")
        if s.split is not None:
            out.append(f"constexpr double k{s.key}Split = {cpp_double(s.split)};\n")
        for alt in s.knots:
            for ci, line in enumerate(s.lines[alt]):
                out.append(cpp_line_tables(_line_name(s, alt, ci), line))
        n = len(s.knots)
        halves = [""] if s.split is None else ["Warm", "Cold"]
        for ci, half in enumerate(halves):
            names = ", ".join(_line_name(s, a, ci) for a in s.knots)
            out.append(f"constexpr std::array<PiecewiseLine, {n}> k{s.key}{half}Lines{{"
                       f"{names}}};\n")
        out.append("")
    rows = []
    for s in sets.values():
        for alt, lo, hi in sorted(s.lsq):
            rows.append(f"{{{CHART_CODE[s.chart]}, {s.anti_ice}, {alt}, {cpp_double(lo)}, "
                        f"{cpp_double(hi)}, {cpp_double(s.lsq_tol)}}}")
    out.append("// The long quartic bands fitted by least squares to the chart's tenths, and how"
               " far\n// they may stay from them: {chart (0 takeoff, 1 APR, 2 maximum continuous),"
               " anti-ice,\n// altitude, band from, band to, distance}.\n")
    out.append(f"constexpr std::array<std::array<double, 6>, {len(rows)}> kLongQuartics{{{{\n"
               "    " + ",\n    ".join(rows) + "}};\n")
    out.append("}  // namespace tarvex::thrust_tables\n")
    return "\n".join(out)


def probes(sets: dict) -> list:
    """Inputs and the mirror's result: random points over and beyond the charts, every knot at
    every break and split temperature."""
    rng = np.random.default_rng(20240807)
    rows = []
    for s in sets.values():
        code = CHART_CODE[s.chart]
        top = 25000.0 if s.chart == "MCT" else 16000.0
        for _ in range(150):
            pa = float(np.round(rng.uniform(-1000.0, top), 3))
            t = float(np.round(rng.uniform(-62.0, 62.0), 4))
            ai = int(rng.integers(1, 4)) if s.anti_ice else 0
            rows.append([code, ai, pa, t, chart_value(s, pa, t)])
        for alt in s.knots:
            temps = sorted({b for ch in s.structure[alt] for b in ch[0]} |
                           ({s.split} if s.split is not None else set()))
            for t in temps:
                ai = 1 if s.anti_ice else 0
                rows.append([code, ai, float(alt), t, chart_value(s, float(alt), t)])
    return rows


def probe_header(rows: list) -> str:
    return (generated_header(GENERATOR, "Probe points of the thrust setting charts: {chart (0"
                             " takeoff, 1 APR, 2 maximum continuous), AntiIce, ChartPA, ChartOAT,"
                             " N1 from the\n// generator's mirror of the chart procedures}.")
            + "#pragma once\n\n#include <array>\n\nnamespace tarvex::thrust_tables {\n\n"
            + cpp_probe_table("kProbes", rows) + "\n}  // namespace tarvex::thrust_tables\n")


def generate() -> dict:
    builder = Builder()
    sets = builder.build()
    rep = check(sets, builder.sur, builder.notes, builder.before)
    rep.add("")
    rep.add("Takeoff and APR below the knee:")
    agreement(sets, rep)
    rep.add("")
    rep.add("Figures described in words:")
    notes_on_descriptions(sets, rep)
    rep.add("")
    rep.add(summary_line(len(rep.failures)))
    return {
        f"{OUT_DIR}/thrust_tables.h": tables_header(sets),
        f"{OUT_DIR}/thrust_probes.h": probe_header(probes(sets)),
        f"{OUT_DIR}/thrust_report.txt": "\n".join(rep.lines) + "\n",
    }
