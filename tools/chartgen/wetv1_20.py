"""Wet-runway V1, flaps 20: the tables of WetV1Flaps20 (also the base V1 of a contaminated
runway).

Model: see tools/chartgen/wetv1.py. Anchored on the printed lines (the anti-ice-off below set,
the anti-ice-off 0 ft line above the corner, the anti-ice-on 0/2000 ft line, the 87.5 kt guide
line, the downhill and tailwind factors, the top of the uphill factor) and the worked values;
kept at least 4.5 kt below the dry-runway flaps-20 V1 lines (tools/chartgen/v1_20.py). The
hot-side slope wanted for the anti-ice-off lines rises from the given sea-level line's 0.33 kt
per deg C at 54 deg C to 0.55 kt per deg C at 14000 ft. With anti-ice on the given 0/2000 ft
line falls gently with temperature all through, so the other anti-ice-on lines above their
corner are straight, with the slope through the corner that keeps the switch smooth. The 90 and 92.5 kt guide lines sit a few thousandths of a knot
above their labels so that 32000.5 lb gives the printed 91.553 kt at 0 ft and 15 deg C.
"""

from __future__ import annotations

from .core.knots import PA_KNOTS
from .core.lookup import eval_line
from .core.printed import read_chart
from . import twostage as ts
from . import v1_20
from . import wetv1 as wv

GEN = "tools/chartgen/wetv1_20.py"

# ---- Printed: tools/chartgen/printed/wetv1_20.txt ---------------------------------------------
# The corner temperatures, the lines and factors given in full, and the breaks and piece kinds
# of every other line (the uphill factor's top constant printed in full).
PRINTED = read_chart("wetv1_20")
assert PRINTED.value("ReferenceWeight") == wv.REF_WEIGHT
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
_ABOVE0 = OFF_ABOVE1.pieces[0]
OFF_HOT = 2 * _ABOVE0.c[2] * 54 + _ABOVE0.c[1]  # the given sea-level line's slope at 54 deg C
# The 14000 ft line's, as the flaps-10 chart says of its lines (this one prints no figure).
HOT_MOST = read_chart("wetv1_10").value("AboveCornerSlopeMost")


def hot(k: int) -> float:
    return OFF_HOT + (HOT_MOST - OFF_HOT) * (k - 1) / 7


# Each above line steepens from a temperature of ours or from one of its breaks (AtBreak(i):
# its break i) to another. Lines whose first piece is curved steepen from the lowest corner at
# which they are read.
B = wv.AtBreak
OFF_ABOVE = {k: wv.above_layout(_struct(f"OffAbove{PA_KNOTS[k - 1]}"), onset, end, hot(k))
             for k, (onset, end) in {2: (13.0, B(0)), 3: (4.0, B(0)), 4: (-7.0, B(0)),
                                     5: (-17.5, B(0)), 6: (-18.0, B(0)), 7: (B(0), B(5)),
                                     8: (B(0), B(6))}.items()}
# key 3: one line for 4000 and 6000 ft
ON_BELOW = {k: _struct(f"OnBelow{PA_KNOTS[k - 1]}") for k in (3, 5, 6, 7, 8)}
ON_ABOVE = {k: wv.above_layout(_struct(f"OnAbove{PA_KNOTS[k - 1]}"), onset, end, None)
            for k, (onset, end) in {3: (100.0, 100.0), 5: (B(0), B(2)), 6: (B(0), B(3)),
                                    7: (B(0), B(4)), 8: (-20.0, B(0))}.items()}
GUIDE_STRUCT = {k: _struct(f"Guide{k}") for k in range(2, 9)}
FACTOR_STRUCT = {name: _struct(name) for name in ("Uphill", "Headwind")}
UP_TOP = FACTOR_STRUCT["Uphill"][1][-1]  # printed in full: the constant top piece
REF_KNOTS = PRINTED.knot_values("GuideLabels")
GUIDE_SPREAD = 0.0

# ---- Worked values: (CalcWeight, AntiIce, PressAlt, OAT, RwySlope, HeadwindKt, V1 printed) --
WORKED = ts.worked_rows(PRINTED, results=1)
# The row just above the reference weight: the guide lines must give its printed V1.
JUST_ABOVE, JUST_ABOVE_V1 = next((float(r[0]), float(r[6])) for r in WORKED
                                 if r[0] != wv.REF_WEIGHT)


def guide_shifts() -> dict:
    """The 90 and 92.5 kt guide lines at 32000.5 lb, nearest to the family's shape, for which
    the weight lookup at the 0 ft, 15 deg C stage-1 value gives the printed 91.553 kt."""
    x = eval_line(OFF_BELOW[0], 15.0)
    g1 = lambda w: eval_line(GUIDE1, w) - eval_line(GUIDE1, wv.REF_WEIGHT)
    nat = {k: REF_KNOTS[k - 1] + (1 + GUIDE_SPREAD * (REF_KNOTS[k - 1] - REF_KNOTS[0]) /
                                  REF_KNOTS[0]) * g1(JUST_ABOVE) for k in (2, 3)}
    t = (REF_KNOTS[2] - x) / (REF_KNOTS[2] - REF_KNOTS[1])
    lo, hi = ts.split_pair(nat[2], nat[3], t, JUST_ABOVE_V1)
    return {2: (lo, lo - nat[2]), 3: (hi, hi - nat[3])}


def data() -> wv.WetV1Data:
    off, on, guides = v1_20.fit_all()
    dry = v1_20.Chart(off, on, guides)
    c0 = CORNER_OFF.pieces[0].c[0]  # the anti-ice-off corner at sea level
    step = eval_line(OFF_ABOVE1, c0) - eval_line(OFF_BELOW[0], c0)
    shifts = guide_shifts()
    return wv.WetV1Data(
        flaps=20, gen=GEN, stem="wetv1_20", namespace="wetv1_20",
        printed=PRINTED,
        corner_off=CORNER_OFF, corner_on=CORNER_ON, off_below=OFF_BELOW, off_above1=OFF_ABOVE1,
        on12=ON12, off_above=OFF_ABOVE, on_below=ON_BELOW, on_above=ON_ABOVE,
        on_shared34=None, ref_knots=REF_KNOTS, guide1=GUIDE1,
        guide_struct=GUIDE_STRUCT, guide_spread=GUIDE_SPREAD,
        guide_pins={k: [(JUST_ABOVE, v)] for k, (v, _) in shifts.items()},
        guide_offsets={k: off_ for k, (_, off_) in shifts.items()},
        factor_struct=FACTOR_STRUCT, down=DOWN, tail=TAIL, head_top=None,
        # the headwind factor follows the tailwind factor up to where its top piece starts
        head_top_from=TAIL.breaks[-1], up_top=UP_TOP.c[0],
        up_top_from=FACTOR_STRUCT["Uphill"][0][-1], head_ratio=0.29998,
        worked=WORKED,
        dry=lambda ai, k, t: eval_line((dry.off if ai == 0 else dry.on)[k - 1], t),
        dry_v1=lambda w, ai, pa, t, s, wd: dry.v1(w, ai, pa, t, s, wd)[1],
        dry_name="the dry-runway flaps-20 V1", step=step, factor_smooth=(85.0, 117.5),
        curved_off=True)


def generate() -> dict:
    ch, reports, notes = wv.build(data())
    return wv.files(ch, reports, notes, "Wet-runway V1, flaps 20", 6104)
