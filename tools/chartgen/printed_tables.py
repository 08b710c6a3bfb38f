"""The C++ tables of the printed charts, written from the printed chart files.

Every chart the flight manual prints in full (breaks, piece kinds and coefficients) has one
file in tools/chartgen/printed/ (format: its README, reader: core/printed.py). This family
turns those files into the C++ tables the chart procedures read, each number written as the
text printed, so that a printed value is typed once. Nothing is fitted here.

OUTPUTS below is the one place that says which file each chart's tables go to. The family's
check report (REPORT) reads the worked values typed with these charts' lines (the printed
files' `worked` rows) off the lines as printed: a value off its printed digits is a problem
naming the printed file and line, and fails the run.
"""

from __future__ import annotations

from .core.check import Problems, printed_worked
from .core.cpp import (LIMIT_WEIGHT_HEADER, TWO_STAGE_HEADER, cpp_limit_weight_tables,
                       cpp_printed_constants, cpp_two_stage_tables)
from .core.printed import PrintedChart, PrintedChartError, read_chart

GEN = "tools/chartgen/printed_tables.py"
DATA = "tools/chartgen/printed/"
REPORT = "src/charts/common/generated/printed_tables_report.txt"


# Header output: a header of inline constexpr tables in its own namespace (every line as a
# named PiecewiseLine, then the arrays; "layouts" names the generator that fits the chart's
# layouts and writes their tables, else a layout is refused; "two_stage" gives the arrays of a
# two-stage chart, its altitude lines and, where it has them, its correction factors, and the
# header ends with the chart's tables as the two-stage procedure reads them; "limit_weight"
# likewise names the anti-ice-off and anti-ice-on line arrays of a limit-weight chart). Source
# output: the definitions of the tables a hand-written header declares extern (lines that sit
# in an array are written into it).
OUTPUTS = {
    "src/charts/lookup/generated/lookup_knots.h": {
        "charts": ["lookups"], "style": "header", "namespace": "tarvex::lookup_knots",
        "about": [
            "The knots of the sixteen chart lookups: knot j is the input at which ChartLine(j)",
            "holds exactly; between knots the lookups interpolate linearly and beyond the first",
            "and last knots they extrapolate along the end bands (charts/lookup/lookups.cpp)."]},
    "src/charts/lookup/generated/wind_correction_tables.h": {
        "charts": ["windcorr", "secondsegwind"], "style": "wind_correction",
        "namespace": "tarvex::wind_correction",
        "about": [
            "The wind-correction lookup of the climb gradients (LookupWindCorrByGrad): the zero-",
            "wind gradients of its fifteen lines (line k at knot k), the band widths the lookup",
            "holds as printed (index k-1 for band k; index 0 unused), and the wind factor P(V)",
            "of both corrections (1 at 125 kt, about 1.25 at 100 kt and 0.89 at 140 kt)."]},
    "src/charts/common/generated/dry_v1mini_tables.h": {
        "charts": ["dry_v1mini"], "style": "header",
        "two_stage": {"altitude_lines": "kAltLines"}, "namespace": "tarvex::v1mini",
        "about": [
            "The dry-runway V1mini chart's lines (both flap settings): eight pressure-altitude",
            "lines of V1mini at the reference weight in the outside air temperature (deg C), and",
            "five guide lines in the weight (lb) labelled by their V1mini at the reference weight",
            "(99 to 103 kt). Every line tests its breaks \"x < break\" from the bottom, so a value",
            "on a break takes the piece above it. Neighbouring pieces meet only to within",
            "0.001 kt, as printed; nothing blends them. kReferenceWeight is compared exactly.",
            "ChartLine(k) is altitude line k (2000 x (k - 1) ft), then guide line k."]},
    "src/charts/wet/generated/wet_v1mini_tables.h": {
        "charts": ["wet_v1mini"], "style": "header",
        "two_stage": {"altitude_lines": "kAltLines"}, "namespace": "tarvex::wet_v1mini",
        "about": [
            "The wet-runway V1mini chart's lines (both flap settings, wet and contaminated",
            "runways): eight pressure-altitude lines of V1mini at the reference weight in the",
            "outside air temperature (deg C), and five guide lines in the weight (lb) labelled by",
            "their V1mini at the reference weight (99 to 103 kt). Every line tests its breaks",
            "\"x < break\" from the bottom, so a value on a break takes the piece above it.",
            "Neighbouring pieces meet only to within 0.001 kt, as printed; nothing blends them.",
            "kReferenceWeight is compared exactly. Altitude lines in ChartLine order (0 to",
            "14000 ft), guide lines in label order."]},
    "src/charts/wet/generated/wet_vmbe_tables.h": {
        "charts": ["wet_vmbe"], "style": "header",
        "two_stage": {"altitude_lines": "kAltLines", "factors": ("kDownhillFactor", "kUphillFactor", "kTailwindFactor", "kHeadwindFactor")}, "namespace": "tarvex::wet_vmbe",
        "about": [
            "The wet-runway Vmbe chart's lines (both flap settings): eight pressure-altitude lines",
            "of Vmbe at the reference weight in the outside air temperature (deg C), five guide",
            "lines in the weight (lb) labelled by their Vmbe at the reference weight",
            "(kGuideLabels, the knots of LookupWetVmbeByRef), and the four correction factors in",
            "the running Vmbe (kt). The altitude and guide lines with breaks test them from the",
            "top down, \"x > break\" (a value on a break takes the piece below it); the correction",
            "factors test \"V < break\" from the bottom (a value on a break takes the piece above",
            "it). Neighbouring pieces meet only to within 0.001 kt, as printed; nothing blends",
            "them. kReferenceWeight is compared exactly. Altitude lines in ChartLine order (0 to",
            "14000 ft), guide lines in label order."]},
    "src/charts/flaps10/generated/climb10_tables.h": {
        "charts": ["climb10"], "style": "header", "namespace": "tarvex::climb10",
        "limit_weight": ("kAntiIceOffLines", "kAntiIceOnLines"),
        "about": [
            "The flaps-10 climb-limited takeoff weight's lines: eight pressure-altitude lines",
            "(0 to 14000 ft by 2000) per anti-ice set, each in the outside air temperature, in",
            "ChartLine order. Breaks are tested \"T < break\" from the bottom. The pieces of a line",
            "meet at their breaks only to within a few pounds (the anti-ice-on 14000 ft line",
            "steps by about 41 lb at -2.57 deg C), as the flight manual's fits do."]},
    "src/charts/flaps20/generated/climb20_printed_tables.h": {
        "charts": ["climb20"], "style": "header", "namespace": "tarvex::climb20",
        "layouts": "tools/chartgen/climb20.py",
        "about": [
            "The flaps-20 climb-limited takeoff weight's printed lines: the anti-ice-off set",
            "(eight pressure-altitude lines, 0 to 14000 ft by 2000, in ChartLine order) and the",
            "anti-ice-on lines of 0 and 2000 ft (kOn0) and 14000 ft (kOn14000), each in the",
            "outside air temperature, breaks tested \"OAT < break\" from the bottom. The",
            "anti-ice-on lines of 4000 to 12000 ft are fitted (climb20_tables.h). The pieces of",
            "a line meet at their breaks only to within a few pounds, as the flight manual's",
            "fits do; nothing blends them."]},
    "src/charts/flaps10/generated/speeds10_tables.h": {
        "charts": ["speeds10"], "style": "header", "namespace": "tarvex::speeds10",
        "about": [
            "Takeoff safety speed V2 and rotation speed VR with flaps 10: piecewise linear in the",
            "weight, breaks tested \"W < break\" from the bottom. The pieces meet only",
            "approximately at their breaks (steps up to about 0.07 kt), as the flight manual's",
            "fits do; nothing blends them."]},
    "src/charts/flaps20/generated/speeds20_tables.h": {
        "charts": ["speeds20"], "style": "header", "namespace": "tarvex::speeds20",
        "about": [
            "Takeoff safety speed V2 and rotation speed VR with flaps 20: each a chain of pieces",
            "in the weight, breaks tested \"W < break\" from the bottom. Below its first break",
            "each speed is constant; above its last it rises linearly without limit. Neighbouring",
            "pieces meet only to within 0.002 kt at their breaks, as the flight manual's fits do;",
            "nothing blends them."]},
    "src/charts/common/generated/attitude_tables.h": {
        "charts": ["attitude"], "style": "header", "namespace": "tarvex::attitude",
        "about": [
            "Recommended takeoff attitude (pitch, deg) for both flap settings: weight lines, each",
            "linear in the initial second-segment gradient (%) in one or more pieces with breaks",
            "tested \"G < break\" from the bottom, in ChartLine order, the weight knots (lb) of",
            "their lookups, and the flaps-10 attitude limit (deg)."]},
    "src/charts/common/generated/segments_tables.h": {
        "charts": ["segments"], "style": "header", "namespace": "tarvex::segments",
        "about": [
            "En-route climb speed Venr over the weight, and the second- and acceleration-segment",
            "distances over the second-segment gradient, each flap setting its own line. Venr and",
            "the acceleration-segment lines test \"x < break\" from the bottom (a value on a break",
            "takes the piece above it); the second-segment lines test \"G > break\" from the top (a",
            "value on a break takes the piece below it), the flaps-20 line's first break lying one",
            "unit in the last place below 10 so that G = 10 takes the piece above it."]},
    "src/charts/flaps10/generated/obstacle_gradient10_tables.h": {
        "charts": ["obstacle_gradient10"], "style": "header", "namespace": "tarvex::obstacle10",
        "about": [
            "The flaps-10 required-obstacle-gradient charts: for the chart beyond the close-in",
            "area (Far) and the close-in chart (Near), the boundary distance over the obstacle",
            "height (breaks tested \"h < break\" from the bottom; the far one is the",
            "second-segment reach) and the two sets of gradient lines, each line the distance",
            "(ft) in the height, from the 2.4 % line on."]},
    "src/charts/flaps20/generated/obstacle_gradient20_tables.h": {
        "charts": ["obstacle_gradient20"], "style": "header", "namespace": "tarvex::obstacle20",
        "about": [
            "The flaps-20 required-obstacle-gradient charts: for the chart beyond the close-in",
            "area (Far) and the close-in chart (Near), the boundary distance over the obstacle",
            "height (breaks tested \"h < break\" from the bottom; the far one is the",
            "second-segment reach) and the short- and long-range sets of gradient lines, each",
            "line the distance (ft) in the height, from the 2.4 % line on."]},
    "src/charts/wet/generated/equiv_wet_length_tables.h": {
        "charts": ["equiv_wet_length"], "style": "header", "namespace": "tarvex::equiv_wet_length",
        "about": [
            "The wet runway length equivalent to a contaminated runway: straight pieces in the",
            "runway length (ft), breaks tested \"L < break\" from the bottom, one line per",
            "contaminated runway condition and use of the thrust reversers (one for ice). The",
            "arrays are indexed by the runway condition; elements 0 and 1 are empty."]},
    "src/takeoff/generated/flight_path_tables.h": {
        "charts": ["flight_path"], "style": "header", "namespace": "tarvex::flight_path",
        "about": [
            "The takeoff flight path's level-off fits (second-segment height hg and distance to",
            "the level-off point) and the standard flight path's second-segment height, each",
            "flap setting against the second-segment gradient (%), breaks tested \"G < break\"",
            "from the bottom."]},
    "src/weight_balance/generated/wb_fits_tables.h": {
        "charts": ["weight_balance"], "style": "header", "namespace": "tarvex::wb",
        "about": [
            "The weight-and-balance fits: the fuel moment (thousands of lb x in) over the fuel on",
            "board (lb), and the forward and aft CG limits (% MAC) over the aircraft weight (lb).",
            "Breaks are tested \"x < break\" from the bottom, so a value on a break takes the",
            "band that begins there. Neighbouring pieces meet only to within 0.05, as printed."]},
    "src/charts/landing/generated/landing_tables.cpp": {
        "charts": ["landing_distance", "landing_contamination", "landing_vref",
                   "landing_climb_limit", "landing_brake_limit", "landing_climb_gradient",
                   "approach_climb_gradient"],
        "style": "source", "include": "charts/landing/landing_tables.h",
        "namespace": "tarvex::landing_tables", "extra": "contamination",
        "about": [
            "Constant tables of the landing charts (declared in landing_tables.h). Every curve is",
            "a chain of pieces read by the shared piecewise evaluator with ascending strict break",
            "tests (a value on a break takes the piece above it). A row printed as \"a2 a1 a0\" is",
            "a Quadratic(a2, a1, a0) even when a2 is 0, so that each piece can be checked against",
            "its printed row. Line arrays are indexed like ChartLine: element k is line k",
            "(pressure altitude 2000 x (k - 1) ft, or guide line k); element 0, and the lines a",
            "chart does not have, are empty and never read."]},
}


def _wrap(items, indent: str, width: int = 100) -> list:
    """items joined by ", " in rows no wider than width (the first row after the opening)."""
    rows, row = [], ""
    for it in items:
        cand = f"{row}, {it}" if row else it
        if row and len(indent) + len(cand) + 1 > width:
            rows.append(row + ",")
            row = it
        else:
            row = cand
    rows.append(row)
    return [indent + r for r in rows]


def _piece(p) -> str:
    return f"{p.kind}({', '.join(p.coeffs)})"


def _line_tables(ln, decl: str) -> list:
    """The Breaks and Pieces arrays of a line (no Breaks array for a line of one piece)."""
    if ln.fitted:
        raise PrintedChartError(f"{ln.where}: line {ln.name} prints only the kind of some "
                                "pieces: its table comes from its chart's generator")
    out = []
    if ln.breaks:
        out.append(f"{decl} std::array<double, {len(ln.breaks)}> k{ln.name}Breaks{{"
                   f"{', '.join(ln.breaks)}}};")
    out.append(f"{decl} std::array<Piece, {len(ln.pieces)}> k{ln.name}Pieces{{")
    body = [f"    {_piece(p)}," for p in ln.pieces]
    body[-1] = body[-1][:-1] + "};"
    return out + body


def _line_value(ln) -> str:
    breaks = f"k{ln.name}Breaks" if ln.breaks else "std::span<const double>{}"
    test = ", BreakTest::Descending" if ln.descending else ""
    return f"PiecewiseLine{{{breaks}, k{ln.name}Pieces{test}}}"


def _check_names(charts) -> None:
    seen = {}
    for ch in charts:
        for kind in ("values", "knots", "numbers", "lines", "arrays", "piece_sets"):
            for n in getattr(ch, kind):
                if n in seen:
                    raise PrintedChartError(f"{ch.path}: the name {n} is given in {seen[n]} too, "
                                            "and both go to one C++ file")
                seen[n] = ch.path


def _scalars(ch: PrintedChart, decl: str) -> list:
    """The chart's single values, then its knot tables."""
    return cpp_printed_constants(ch, [*ch.values, *ch.knots], decl).splitlines()


def _piece_set(st, decl: str) -> list:
    """A set of one-piece lines: an array of pieces in the procedure's order."""
    out = [f"// k{st.name}: {st.axis}.", f"{decl} std::array<Piece, {len(st.pieces)}> k{st.name}{{"]
    body = [f"    {_piece(p)}," for p in st.pieces]
    body[-1] = body[-1][:-1] + "};"
    return out + body


def _header(path: str, entry: dict) -> str:
    charts = [read_chart(n) for n in entry["charts"]]
    _check_names(charts)
    out = [f"// Generated by {GEN} from " + ", ".join(f"{DATA}{ch.name}.txt" for ch in charts) +
           " --", "// do not edit; change the printed chart file and run the generator instead.",
           "//"]
    out += [f"// {t}" for t in entry["about"]]
    two_stage = entry.get("two_stage")
    limit_weight = entry.get("limit_weight")
    kind = ([f'#include "{LIMIT_WEIGHT_HEADER}"'] if limit_weight else []) + \
        ([f'#include "{TWO_STAGE_HEADER}"'] if two_stage else [])
    out += ["#pragma once", "", "#include <array>", "#include <span>", "", *kind,
            '#include "charts/lookup/fitted_line.h"', "", f"namespace {entry['namespace']} {{",
            ""]
    for ch in charts:
        sc = _scalars(ch, "inline constexpr")
        if sc:
            out += sc + [""]
        if ch.lines or ch.piece_sets:
            out += ["// clang-format off", ""]
            for ln in ch.lines.values():
                if ln.fitted and entry.get("layouts"):
                    continue  # its table is written by the generator that fits it
                out.append(f"// k{ln.name}: {ln.axis}.")
                out += _line_tables(ln, "inline constexpr")
                out.append(f"inline constexpr PiecewiseLine k{ln.name}{_line_value(ln)[13:]};")
                out.append("")
            for st in ch.piece_sets.values():
                out += _piece_set(st, "inline constexpr") + [""]
            out.append("// clang-format on")
            out.append("")
        for n, members in ch.arrays.items():
            items = ["PiecewiseLine{}" if m is None else f"k{m}" for m in members]
            head = f"inline constexpr std::array<PiecewiseLine, {len(items)}> k{n}{{"
            rows = _wrap(items, "    ")
            out += [head] + rows[:-1] + [rows[-1] + "};"]
        if out[-1]:
            out.append("")
    if two_stage:
        out += _two_stage_tables(two_stage)
    if limit_weight:
        out += cpp_limit_weight_tables(*limit_weight).splitlines() + [""]
    out.append(f"}}  // namespace {entry['namespace']}")
    return "\n".join(out) + "\n"


def _two_stage_tables(two_stage: dict) -> list:
    """The chart's tables as the two-stage procedure reads them (its altitude lines for both
    anti-ice settings: anti-ice plays no part in a printed two-stage chart)."""
    return cpp_two_stage_tables(two_stage["altitude_lines"],
                                factors=two_stage.get("factors")).splitlines() + [""]


def _contamination(ch: PrintedChart) -> list:
    """kContamFactor: per runway condition 2 to 7, the factor lines with and without reversers
    (inches, mm), then the Vref-increment coefficients with and without reversers."""
    arrays = [ch.arrays[n] for n in ("FactorWithTRUS", "FactorWithTREU", "FactorWithoutTRUS",
                                      "FactorWithoutTREU")]
    with_tr, without_tr = ch.numbers["VrefCoefWithTR"], ch.numbers["VrefCoefWithoutTR"]
    count = len(with_tr)
    if any(len(a) != count for a in arrays) or len(without_tr) != count:
        raise PrintedChartError(f"{ch.path}: the factor arrays and coefficient lists must have "
                                "one place per runway condition each")
    out = ["// Per runway condition 2 to 7: the factor lines with and without reversers (inches,",
           "// mm), then the Vref-increment coefficient k (V = 1 + k x VrefIncrement) with and",
           "// without reversers.",
           f"const std::array<ContamFactorEntry, {count}> kContamFactor{{{{"]
    for i in range(count):
        us, eu, us_no, eu_no = (_line_value(ch.lines[a[i]]) for a in arrays)
        out += [f"    {{{{{us},", f"      {eu}}},", f"     {{{us_no},", f"      {eu_no}}},",
                f"     {with_tr[i]},", f"     {without_tr[i]}}},"]
    out[-1] = out[-1][:-1]
    out.append("}};")
    return out


def _source(path: str, entry: dict) -> str:
    charts = [read_chart(n) for n in entry["charts"]]
    _check_names(charts)
    out = [f"// Generated by {GEN} from the printed chart files"]
    out += [f"// {DATA}{ch.name}.txt" for ch in charts]
    out += ["// -- do not edit; change the printed chart file and run the generator instead.", "//"]
    out += [f"// {t}" for t in entry["about"]]
    out += [f'#include "{entry["include"]}"', "", f"namespace {entry['namespace']} {{", ""]
    for ch in charts:
        out.append(f"// ---- {ch.name} ".ljust(100, "-"))
        out += _scalars(ch, "const")
        out.append("// clang-format off")
        in_array = {m for members in ch.arrays.values() for m in members if m is not None}
        for ln in ch.lines.values():
            out.append(f"// k{ln.name}: {ln.axis}.")
            out += _line_tables(ln, "constexpr")
            if ln.name not in in_array:
                out.append(f"const PiecewiseLine k{ln.name}{_line_value(ln)[13:]};")
        out.append("// clang-format on")
        for n, members in ch.arrays.items():
            if entry.get("extra") == "contamination" and n.startswith("Factor"):
                continue
            out.append(f"const std::array<PiecewiseLine, {len(members)}> k{n}{{")
            out += [f"    {'PiecewiseLine{}' if m is None else _line_value(ch.lines[m])},"
                    for m in members]
            out.append("};")
        if entry.get("extra") == "contamination" and ch.name == "landing_contamination":
            out += _contamination(ch)
        out.append("")
    out.append(f"}}  // namespace {entry['namespace']}")
    return "\n".join(out) + "\n"


def _wind_correction(path: str, entry: dict) -> str:
    """The wind-correction lookup's table: the knots and band widths the final-segment chart
    prints, and the wind factor the second-segment chart prints (both charts print the same
    knots; they must agree)."""
    final, second = (read_chart(n) for n in entry["charts"])
    knots, widths = final.knots["ZeroWindGradients"], final.numbers["BandWidths"]
    if tuple(knots) != tuple(second.knots["ReferenceGradients"]):
        raise PrintedChartError(f"{final.path}: the zero-wind gradients differ from "
                                f"{second.path}'s reference gradients")
    if len(widths) != len(knots) - 1:
        raise PrintedChartError(f"{final.path}: BandWidths needs one width per band "
                                f"({len(knots) - 1})")
    factor = second.lines["WindFactor"]
    if factor.breaks or len(factor.pieces) != 1 or factor.fitted:
        raise PrintedChartError(f"{factor.where}: the wind factor is one piece printed in full")
    out = [f"// Generated by {GEN} from " + ", ".join(f"{DATA}{ch.name}.txt"
                                                      for ch in (final, second)) + " --",
           "// do not edit; change the printed chart file and run the generator instead.", "//"]
    out += [f"// {t}" for t in entry["about"]]
    out += ["#pragma once", "", "#include <array>", "", '#include "charts/lookup/fitted_line.h"',
            "", f"namespace {entry['namespace']} {{", "",
            f"inline constexpr std::array<double, {len(knots)}> kKnots{{{', '.join(knots)}}};",
            f"inline constexpr std::array<double, {len(knots)}> kWidths{{0, {', '.join(widths)}}};",
            f"inline constexpr Piece kWindFactor = {_piece(factor.pieces[0])};", "",
            f"}}  // namespace {entry['namespace']}"]
    return "\n".join(out) + "\n"


_WRITERS = {"header": _header, "source": _source, "wind_correction": _wind_correction}


def report() -> str:
    """The family's check report: the worked values of the charts written here, each read off
    its printed line, and the charts that have none."""
    charts = [read_chart(n) for entry in OUTPUTS.values() for n in entry["charts"]]
    problems = Problems()
    out = [f"Generated by {GEN} -- do not edit.",
           "The printed charts' tables: check report. The tables are the printed files' numbers as",
           "printed; the worked values the manual gives of one line are read off that line.", ""]
    out += printed_worked(charts, problems)
    without = [ch.name for ch in charts if not ch.worked]
    out += ["", "Charts with no worked value read off one line:"]
    out += _wrap(without, "  ", 92) + [""]
    out += problems.lines()
    return "\n".join(out) + "\n"


def generate() -> dict:
    files = {path: _WRITERS[entry["style"]](path, entry) for path, entry in OUTPUTS.items()}
    files[REPORT] = report()
    return files
