"""Wet-runway V1, flaps 10: the tables of WetV1Flaps10.

Model: see tools/chartgen/wetv1.py. Anchored on the printed lines (the anti-ice-off below set,
the anti-ice-off 0 ft line above the corner, the anti-ice-on 0/2000 ft line, the 90 kt guide
line, the downhill and tailwind factors and the top of the headwind factor) and the worked
values; kept at least 4.5 kt below the dry-runway flaps-10 V1 lines (tools/chartgen/v1_10.py).
The hot-side slope wanted for the anti-ice-off lines rises from the given sea-level 0.263 to
0.55 kt per deg C at 14000 ft; the anti-ice-on lines rise gently, as the given 0/2000 ft line
does (0.0256 kt per deg C).
"""

from __future__ import annotations

from .core.knots import PA_KNOTS
from .core.lookup import eval_line
from .core.printed import read_chart
from . import twostage as ts
from . import v1_10
from . import wetv1 as wv

GEN = "tools/chartgen/wetv1_10.py"

# ---- Printed: tools/chartgen/printed/wetv1_10.txt ---------------------------------------------
# The corner temperatures, the lines and factors given in full, and the breaks and piece kinds
# of every other line (the headwind factor's top piece printed in full).
PRINTED = read_chart("wetv1_10")
assert PRINTED.value("ReferenceWeight") == wv.REF_WEIGHT
REF_KNOTS = PRINTED.knot_values("GuideLabels")
CORNER_OFF = PRINTED.line("CornerOff")
CORNER_ON = PRINTED.line("CornerOn")
OFF_BELOW = [PRINTED.line(f"OffBelow{pa}") for pa in PA_KNOTS]
OFF_ABOVE1 = PRINTED.line("OffAbove0")
ON12 = PRINTED.line("On0")
GUIDE1 = PRINTED.line("Guide1")
DOWN = PRINTED.line("Downhill")
TAIL = PRINTED.line("Tailwind")


def _struct(name: str) -> tuple:
    return PRINTED.layout(name)


# ---- Our model on the printed layouts ---------------------------------------------------------
OFF_HOT = OFF_ABOVE1.pieces[-1].c[1]  # the given sea-level line's slope past its last break
HOT_MOST = PRINTED.value("AboveCornerSlopeMost")  # the 14000 ft line's, as the chart says


def hot(k: int) -> float:
    return OFF_HOT + (HOT_MOST - OFF_HOT) * (k - 1) / 7


# Each above line steepens from one break to another (AtBreak(i): its break i).
B = wv.AtBreak
OFF_ABOVE = {k: wv.above_layout(_struct(f"OffAbove{PA_KNOTS[k - 1]}"), B(i), B(j), hot(k))
             for k, (i, j) in {2: (0, 0), 3: (0, 1), 4: (0, 0), 5: (0, 4), 6: (0, 1), 7: (0, 2),
                               8: (0, 3)}.items()}
_ON34 = _struct("On4000")  # one 4000/6000 ft line for both sets
ON_SHARED34 = (_ON34[0], _ON34[1], _ON34[0][3], _ON34[0][4], 0.04)
ON_BELOW = {k: _struct(f"OnBelow{PA_KNOTS[k - 1]}") for k in (5, 6, 7, 8)}
ON_ABOVE = {k: wv.above_layout(_struct(f"OnAbove{PA_KNOTS[k - 1]}"), B(0), B(j), hot_k)
            for k, (j, hot_k) in {5: (1, 0.05), 6: (3, 0.06), 7: (2, 0.07), 8: (4, 0.08)}.items()}
GUIDE_STRUCT = {k: _struct(f"Guide{k}") for k in range(2, 9)}
FACTOR_STRUCT = {name: _struct(name) for name in ("Uphill", "Headwind")}
HEAD_TOP = FACTOR_STRUCT["Headwind"][1][-1]  # printed in full: in effect a constant

# ---- Worked values: (CalcWeight, AntiIce, PressAlt, OAT, RwySlope, HeadwindKt, V1 printed) --
WORKED = ts.worked_rows(PRINTED, results=1)


def dry_chart():
    off, on, guides, factors = v1_10.fit_all()
    return v1_10.Chart(off, on, guides, factors)


def data() -> wv.WetV1Data:
    dry = dry_chart()
    c0 = CORNER_OFF.pieces[0].c[0]  # the anti-ice-off corner at sea level
    step = eval_line(OFF_ABOVE1, c0) - eval_line(OFF_BELOW[0], c0)
    return wv.WetV1Data(
        flaps=10, gen=GEN, stem="wetv1_10", namespace="wetv1_10",
        printed=PRINTED,
        corner_off=CORNER_OFF, corner_on=CORNER_ON, off_below=OFF_BELOW, off_above1=OFF_ABOVE1,
        on12=ON12, off_above=OFF_ABOVE, on_below=ON_BELOW, on_above=ON_ABOVE,
        on_shared34=ON_SHARED34, ref_knots=REF_KNOTS, guide1=GUIDE1,
        guide_struct=GUIDE_STRUCT, guide_spread=0.0, guide_pins={}, guide_offsets={},
        factor_struct=FACTOR_STRUCT, down=DOWN, tail=TAIL, head_top=HEAD_TOP.c[0],
        head_top_from=FACTOR_STRUCT["Headwind"][0][-1], up_top=None, up_top_from=0.0,
        head_ratio=None, worked=WORKED,
        dry=lambda ai, k, t: eval_line((dry.off if ai == 0 else dry.on)[k - 1], t),
        dry_v1=lambda w, ai, pa, t, s, wd: dry.v1(w, ai, pa, t, s, wd)[1],
        dry_name="the dry-runway flaps-10 V1", step=step,
        report_notes=("", "The anti-ice-on lines from 4000 ft up have one low each, as the given "
                      "0/2000 ft line has:", "they fall gently through the corners of their "
                      "neighbouring altitudes and rise past the onset."))


def generate() -> dict:
    ch, reports, notes = wv.build(data())
    return wv.files(ch, reports, notes, "Wet-runway V1, flaps 10", 6103)
