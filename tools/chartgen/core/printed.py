"""Reader of the printed chart files in tools/chartgen/printed/.

A printed chart file holds the values of one flight-manual chart exactly as the manual prints
them: its lines (breaks, piece kinds and coefficients), the single numbers and knot tables its
procedure reads, and the order in which the procedure reads its lines. The generators read
them from here, and the tables of the printed charts are written from here (printed_tables.py),
so that a printed value lives in one place. The format is described in
tools/chartgen/printed/README.md; in short:

    # a comment (whole lines only)
    chart dry_v1mini                      the chart's name: the file's name without .txt
    value ReferenceWeight 32000.0         one printed number (decimal; a hexadecimal literal
                                          such as 0x1.3ffffffffffffp+3 where a break must lie
                                          one unit in the last place off the printed one)
    knots GuideLabels 127.5 135 142.5     a knot table: strictly ascending numbers
    numbers VrefCoefWithTR 0.015 0.012    a list of printed numbers in a fixed order
    line Alt0                             a line, then its fields:
      axis V1mini (kt) at 32000 lb against OAT (deg C)
      test ascending                      or descending (see fitted_line.h)
      breaks -30.2141 -10.1606 29.0669    strictly ascending; no breaks: the line is one piece
      piece Linear -0.008933 102.56       kind, then its coefficients from the highest power
      ...                                 down, as printed; one piece more than breaks
      piece Quadratic                     a kind alone: the coefficients are fitted (the
                                          line is then a layout for the chart's generator)
    pieces FarFirstSet                    lines of one piece each, in the procedure's order:
      axis distance (ft) against height   an axis, then one "piece" a line (no test, no breaks)
      piece Linear 67.0751217 86.7
    array AltLines Alt0 Alt2000 ... -     lines in the order the procedure reads them; "-" is
                                          an empty place (a line the chart does not have)
    worked Alt0 15 173.125                a worked value: a line printed in full at an input
                                          gives this value, to the digits printed
    joins 0.001                           how near the pieces of the chart's lines meet at
    joins 0.01 CornerOff CornerOn         their breaks (the C++ tests' tolerance), for the
                                          chart or the lines named; "none" for lines that step
    step On14000 -2.57 -41.3 0.1          a printed step: at that break of the line the piece
                                          above less the piece below is -41.3, within 0.1

Every number is kept as the text printed: the C++ literal written for it is that text, and its
value is the double that text reads as. A malformed file stops with an error that names the
file and the line.

The reader notes which module of the generators asked for which chart (`reads`): the driver
(tools/generate_charts.py) proves its record of the printed files each family reads with it.
"""

from __future__ import annotations

import re
import sys
from dataclasses import dataclass, field
from pathlib import Path

from .lookup import Line, Piece

PRINTED_DIR = Path(__file__).resolve().parents[1] / "printed"

# Piece kinds and their number of coefficients (the degree plus one).
KINDS = {"Constant": 1, "Linear": 2, "Quadratic": 3, "Cubic": 4, "Quartic": 5}

_NUMBER = re.compile(r"[+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?")
# A hexadecimal floating literal (C++ and float.fromhex), for the rare break that must be one
# unit in the last place off its printed value to give the printed inclusive test.
_HEX = re.compile(r"[+-]?0[xX][0-9a-fA-F]+(?:\.[0-9a-fA-F]*)?[pP][+-]?\d+")
_NAME = re.compile(r"[A-Za-z][A-Za-z0-9_]*")


def number(text: str) -> float:
    """The double a number of a printed chart file reads as (decimal or hexadecimal)."""
    return float.fromhex(text) if _HEX.fullmatch(text) else float(text)


class PrintedChartError(ValueError):
    """A printed chart file that does not follow the format; the message names file and line."""


@dataclass(frozen=True)
class PrintedPiece:
    kind: str
    coeffs: tuple  # printed texts, highest power first; empty: only the kind is printed
    where: str = field(default="", compare=False)  # file:line of its "piece" directive

    @property
    def printed(self) -> bool:
        return bool(self.coeffs)

    @property
    def piece(self) -> Piece:
        c = tuple(number(v) for v in reversed(self.coeffs))
        return Piece(len(c) - 1, c)


@dataclass(frozen=True)
class PrintedLine:
    name: str
    axis: str
    descending: bool
    breaks: tuple   # printed texts
    pieces: tuple   # PrintedPiece
    where: str      # file:line of its "line" directive

    @property
    def fitted(self) -> bool:
        """True when some piece has only its kind printed (its coefficients are fitted)."""
        return not all(p.printed for p in self.pieces)

    @property
    def line(self) -> Line:
        if self.fitted:
            raise PrintedChartError(f"{self.where}: line {self.name} prints only the kind of "
                                    "some pieces; its coefficients come from a fit")
        return Line(tuple(number(b) for b in self.breaks), tuple(p.piece for p in self.pieces),
                    self.descending)

    @property
    def layout(self) -> tuple:
        """(breaks, kinds) for a fit: per piece its degree, or the Piece when printed in full."""
        return (tuple(number(b) for b in self.breaks),
                tuple(p.piece if p.printed else KINDS[p.kind] - 1 for p in self.pieces))

    def structure(self, unchanged: str = "I") -> tuple:
        """([kind letters], [breaks]) as the manual's structure tables print a line: K, L, Q, C
        or T by degree, and `unchanged` (the chart's letter) for a piece printed as the distance
        itself (Linear 1 0); breaks empty where only the kinds are printed."""
        def letter(p):
            if p.printed and p.piece == Piece(1, (0.0, 1.0)):
                return unchanged
            return "KLQCT"[KINDS[p.kind] - 1]
        return [letter(p) for p in self.pieces], [float(b) for b in self.breaks]


@dataclass(frozen=True)
class PrintedPieceSet:
    """A set of chart lines of one piece each, in the order the procedure reads them."""
    name: str
    axis: str
    pieces: tuple   # PrintedPiece
    where: str      # file:line of its "pieces" directive

    @property
    def piece_list(self) -> list:
        return [p.piece for p in self.pieces]


@dataclass(frozen=True)
class PrintedWorked:
    """A worked value of a line printed in full: the line at x gives value, to the value's
    printed digits."""
    line: str
    x: str        # printed texts
    value: str
    where: str    # file:line of its "worked" directive


@dataclass(frozen=True)
class PrintedJoins:
    """How near the pieces of a line meet at its breaks: the largest difference allowed (the
    tolerance the chart's C++ tests hold its tables to), or "none" for lines whose pieces the
    manual prints as steps."""
    tolerance: str  # printed text, or "none"
    where: str      # file:line of its "joins" directive

    @property
    def value(self) -> float | None:
        return None if self.tolerance == "none" else number(self.tolerance)


@dataclass(frozen=True)
class PrintedStep:
    """A step the manual prints at one break of a line: the piece above less the piece below
    is `size` there, within `tolerance`."""
    line: str
    at: str         # printed texts
    size: str
    tolerance: str
    where: str      # file:line of its "step" directive


@dataclass
class PrintedChart:
    name: str
    path: Path
    values: dict = field(default_factory=dict)    # name -> printed text
    knots: dict = field(default_factory=dict)     # name -> tuple of printed texts
    numbers: dict = field(default_factory=dict)   # name -> tuple of printed texts
    lines: dict = field(default_factory=dict)     # name -> PrintedLine, in file order
    arrays: dict = field(default_factory=dict)    # name -> tuple of line names (None: empty)
    piece_sets: dict = field(default_factory=dict)  # name -> PrintedPieceSet, in file order
    worked: list = field(default_factory=list)    # PrintedWorked, in file order
    joins: dict = field(default_factory=dict)     # line name, None for the chart -> PrintedJoins
    steps: list = field(default_factory=list)     # PrintedStep, in file order
    places: dict = field(default_factory=dict)    # name -> file:line where it is given

    def line(self, name: str) -> Line:
        return self.lines[name].line

    def layout(self, name: str) -> tuple:
        """(breaks, kinds) of a line to be fitted (see PrintedLine.layout)."""
        return self.lines[name].layout

    def structure(self, name: str, unchanged: str = "I") -> tuple:
        """(kind letters, breaks) of a line or layout (see PrintedLine.structure)."""
        return self.lines[name].structure(unchanged)

    def array(self, name: str) -> list:
        """The lines of an array as chart lines (an empty place is None)."""
        return [None if n is None else self.lines[n].line for n in self.arrays[name]]

    def value(self, name: str) -> float:
        return number(self.values[name])

    def knot_values(self, name: str) -> list:
        return [number(v) for v in self.knots[name]]

    def number_values(self, name: str) -> list:
        return [number(v) for v in self.numbers[name]]

    def joins_of(self, name: str | None = None) -> PrintedJoins | None:
        """How near the pieces of a line meet: its own `joins` row, else the chart's; None
        where neither is given (name None: the chart's)."""
        return self.joins.get(name) or self.joins.get(None)

    def join_tolerance(self, name: str | None = None) -> float:
        """The tolerance of joins_of(name) (a number, not "none")."""
        joins = self.joins_of(name)
        if joins is None or joins.value is None:
            raise PrintedChartError(f"{self.path}: no joins tolerance for "
                                    f"{'line ' + name if name else 'the chart'}")
        return joins.value


def _numbers(words, where, what):
    for w in words:
        if not (_NUMBER.fullmatch(w) or _HEX.fullmatch(w)):
            raise PrintedChartError(f"{where}: {what}: '{w}' is not a number")
    return tuple(words)


def _ascending(texts, where, what):
    vals = [number(v) for v in texts]
    for a, b, ta, tb in zip(vals, vals[1:], texts, texts[1:]):
        if not a < b:
            raise PrintedChartError(f"{where}: {what} not strictly ascending ({ta} then {tb})")


def parse_chart(text: str, path: Path) -> PrintedChart:
    """Reads one printed chart file's text; path names it in errors."""
    chart = None
    current = None      # the line being read: dict of its fields
    names = {}          # every name of the file -> where it was given

    def finish():
        nonlocal current
        if current is None:
            return
        where = current["where"]
        if current["set"]:
            if "axis" not in current:
                raise PrintedChartError(f"{where}: pieces {current['name']} has no 'axis'")
            if not current["pieces"]:
                raise PrintedChartError(f"{where}: pieces {current['name']} has no piece")
            if not all(p.printed for p in current["pieces"]):
                raise PrintedChartError(f"{where}: pieces {current['name']} prints only the "
                                        "kind of a piece (a set's lines are printed in full)")
            chart.piece_sets[current["name"]] = PrintedPieceSet(
                current["name"], current["axis"], tuple(current["pieces"]), where)
            current = None
            return
        for key in ("axis", "test"):
            if key not in current:
                raise PrintedChartError(f"{where}: line {current['name']} has no '{key}'")
        breaks, pieces = current.get("breaks", ()), current["pieces"]
        # A layout whose kinds alone are printed (no breaks, every piece kind-only): the fit
        # places its breaks.
        kinds_only = "breaks" not in current and pieces and not any(p.printed for p in pieces)
        if len(pieces) != len(breaks) + 1 and not kinds_only:
            raise PrintedChartError(
                f"{where}: line {current['name']} has {len(breaks)} breaks and {len(pieces)} "
                f"pieces (one piece more than breaks is needed)")
        chart.lines[current["name"]] = PrintedLine(
            current["name"], current["axis"], current["test"] == "descending", breaks,
            tuple(pieces), where)
        current = None

    def new_name(word, where):
        if not _NAME.fullmatch(word):
            raise PrintedChartError(f"{where}: '{word}' is not a name (letters, digits, _)")
        if word in names:
            raise PrintedChartError(f"{where}: the name {word} is given twice (first at "
                                    f"{names[word]})")
        names[word] = where
        chart.places[word] = where

    for lineno, raw in enumerate(text.splitlines(), 1):
        where = f"{path}:{lineno}"
        s = raw.strip()
        if not s or s.startswith("#"):
            continue
        words = s.split()
        key, args = words[0], words[1:]
        if chart is None:
            if key != "chart" or len(args) != 1:
                raise PrintedChartError(f"{where}: the file must begin with 'chart <name>'")
            if args[0] != path.stem:
                raise PrintedChartError(f"{where}: chart {args[0]} in a file named {path.name}")
            chart = PrintedChart(args[0], path)
            continue
        if key in ("axis", "test", "breaks", "piece"):
            if current is None:
                raise PrintedChartError(f"{where}: '{key}' outside a line")
            if key in ("axis", "test", "breaks") and key in current:
                raise PrintedChartError(f"{where}: line {current['name']} has a second '{key}'")
            if current["set"] and key in ("test", "breaks"):
                raise PrintedChartError(f"{where}: '{key}' in pieces {current['name']} (each "
                                        "piece is a whole line)")
            if current["pieces"] and key != "piece":
                raise PrintedChartError(f"{where}: '{key}' after the pieces of line "
                                        f"{current['name']}")
            if key == "axis":
                if not args:
                    raise PrintedChartError(f"{where}: 'axis' without a text")
                current["axis"] = " ".join(args)
            elif key == "test":
                if args not in (["ascending"], ["descending"]):
                    raise PrintedChartError(f"{where}: test must be 'ascending' or 'descending'")
                current["test"] = args[0]
            elif key == "breaks":
                current["breaks"] = _numbers(args, where, "breaks")
                _ascending(current["breaks"], where, "breaks")
            else:
                if not args or args[0] not in KINDS:
                    raise PrintedChartError(f"{where}: unknown piece kind "
                                            f"'{args[0] if args else ''}' (one of "
                                            f"{', '.join(KINDS)})")
                kind, coeffs = args[0], _numbers(args[1:], where, "coefficients")
                if coeffs and len(coeffs) != KINDS[kind]:
                    raise PrintedChartError(f"{where}: a {kind} piece has {KINDS[kind]} "
                                            f"coefficients, not {len(coeffs)}")
                current["pieces"].append(PrintedPiece(kind, coeffs, where))
            continue
        finish()
        if key == "chart":
            raise PrintedChartError(f"{where}: a second 'chart'")
        if key in ("line", "pieces"):
            if len(args) != 1:
                raise PrintedChartError(f"{where}: '{key} <name>'")
            new_name(args[0], where)
            current = {"name": args[0], "where": where, "pieces": [], "set": key == "pieces"}
        elif key == "value":
            if len(args) != 2:
                raise PrintedChartError(f"{where}: 'value <name> <number>'")
            new_name(args[0], where)
            chart.values[args[0]] = _numbers(args[1:], where, "value")[0]
        elif key in ("knots", "numbers"):
            if len(args) < 2:
                raise PrintedChartError(f"{where}: '{key} <name> <number> ...'")
            new_name(args[0], where)
            vals = _numbers(args[1:], where, key)
            if key == "knots":
                _ascending(vals, where, "knots")
                chart.knots[args[0]] = vals
            else:
                chart.numbers[args[0]] = vals
        elif key == "worked":
            if len(args) != 3:
                raise PrintedChartError(f"{where}: 'worked <line> <input> <value>'")
            x, value = _numbers(args[1:], where, "worked value")
            chart.worked.append(PrintedWorked(args[0], x, value, where))
        elif key == "joins":
            if not args:
                raise PrintedChartError(f"{where}: 'joins <tolerance> [<line> ...]'")
            if args[0] != "none":
                _numbers(args[:1], where, "joins")
                if number(args[0]) < 0:
                    raise PrintedChartError(f"{where}: a joins tolerance below zero")
            for name in args[1:] or [None]:
                if name in chart.joins:
                    raise PrintedChartError(
                        f"{where}: the joins of {'line ' + name if name else 'the chart'} are "
                        f"given twice (first at {chart.joins[name].where})")
                chart.joins[name] = PrintedJoins(args[0], where)
        elif key == "step":
            if len(args) != 4:
                raise PrintedChartError(f"{where}: 'step <line> <break> <size> <tolerance>'")
            _numbers(args[1:], where, "step")
            chart.steps.append(PrintedStep(*args, where))
        elif key == "array":
            if len(args) < 2:
                raise PrintedChartError(f"{where}: 'array <name> <line> ...'")
            new_name(args[0], where)
            chart.arrays[args[0]] = (args[0], where, args[1:])
        else:
            raise PrintedChartError(f"{where}: unknown directive '{key}'")
    if chart is None:
        raise PrintedChartError(f"{path}: empty file (it must begin with 'chart <name>')")
    finish()
    for name, (_, where, members) in list(chart.arrays.items()):
        for m in members:
            if m != "-" and m not in chart.lines:
                raise PrintedChartError(f"{where}: array {name} names {m}, which is no line of "
                                        "this chart")
        chart.arrays[name] = tuple(None if m == "-" else m for m in members)
    for w in chart.worked:
        if w.line not in chart.lines:
            raise PrintedChartError(f"{w.where}: a worked value of {w.line}, which is no line of "
                                    "this chart")
        if chart.lines[w.line].fitted:
            raise PrintedChartError(f"{w.where}: a worked value of line {w.line}, which is not "
                                    "printed in full")
    for name, joins in chart.joins.items():
        if name is not None and name not in chart.lines:
            raise PrintedChartError(f"{joins.where}: joins of {name}, which is no line of this "
                                    "chart")
    at = {}
    for s in chart.steps:
        line = chart.lines.get(s.line)
        if line is None:
            raise PrintedChartError(f"{s.where}: a step of {s.line}, which is no line of this "
                                    "chart")
        j = next((j for j, b in enumerate(line.breaks) if number(b) == number(s.at)), None)
        if j is None:
            raise PrintedChartError(f"{s.where}: line {s.line} has no break {s.at}")
        if not (line.pieces[j].printed and line.pieces[j + 1].printed):
            raise PrintedChartError(f"{s.where}: a step of line {s.line} at {s.at}, where a "
                                    "piece is not printed in full")
        if (s.line, j) in at:
            raise PrintedChartError(f"{s.where}: the step of line {s.line} at {s.at} is given "
                                    f"twice (first at {at[(s.line, j)]})")
        at[(s.line, j)] = s.where
    return chart


_CACHE: dict = {}

# The generators' package (chartgen), whose modules' reads are noted.
_PACKAGE = __name__.rsplit(".", 2)[0] + "."
# (reading module, chart) for every read_chart call in this process: the reading module is the
# innermost module of the package on the caller's stack other than this one, named within the
# package ("climb20", "core.knots"), or "" for a caller outside the package. A module's top
# level runs once per process, so its reads are noted once, whichever family imported it.
_READS: set = set()


def _reading_module() -> str:
    frame = sys._getframe(2)
    while frame is not None:
        module = frame.f_globals.get("__name__", "")
        if module != __name__ and module.startswith(_PACKAGE):
            return module[len(_PACKAGE):]
        frame = frame.f_back
    return ""


def reads() -> set:
    """Every (reading module, chart name) read through read_chart in this process so far."""
    return set(_READS)


def read_chart(name: str) -> PrintedChart:
    """The printed chart tools/chartgen/printed/<name>.txt (read once per process)."""
    _READS.add((_reading_module(), name))
    if name not in _CACHE:
        path = PRINTED_DIR / f"{name}.txt"
        try:
            text = path.read_text(encoding="utf-8")
        except OSError as e:
            raise PrintedChartError(f"{path}: cannot be read ({e.strerror})") from None
        except UnicodeDecodeError:
            raise PrintedChartError(f"{path}: not UTF-8 text") from None
        _CACHE[name] = parse_chart(text, path.relative_to(PRINTED_DIR.parents[2]))
    return _CACHE[name]


def printed_charts() -> list:
    """The names of every printed chart file, sorted."""
    return sorted(p.stem for p in PRINTED_DIR.glob("*.txt"))
