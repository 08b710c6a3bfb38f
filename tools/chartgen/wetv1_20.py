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

from .core.lookup import Line, Piece, eval_line
from . import twostage as ts
from . import v1_20
from . import wetv1 as wv

GEN = "tools/chartgen/wetv1_20.py"
L, Q, C3, C4 = 1, 2, 3, 4
Lin, Quad, Cub, Const = Piece.linear, Piece.quadratic, Piece.cubic, Piece.constant

# ---- Given in full ---------------------------------------------------------------------------
CORNER_OFF = Line((2000, 4000, 6000, 8000, 10000, 12000), (
    Lin(-0.005875, 34.5), Lin(-0.004875, 32.5), Lin(-0.0045, 31), Lin(-0.0055, 37),
    Lin(-0.00525, 35), Lin(-0.00025, -15), Lin(-0.001, -6)))
CORNER_ON = Line((2000, 4000, 6000, 8000, 10000, 12000), (
    Const(10), Lin(-0.005, 20), Const(0), Lin(-0.00925, 55.5), Lin(0.001, -26.5),
    Lin(-0.00175, 1), Const(-20)))
OFF_BELOW = [
    Line((), (Cub(2.977e-07, -1.233e-05, 2.3e-05, 91.549),)),
    Line((), (Cub(1.8326e-06, 0.00020495, -0.016458, 89.92),)),
    Line((-29.162, -0.8805), (Lin(-0.037073, 88.262), Quad(0.00016503, -0.019722, 88.628),
                              Lin(-0.010396, 88.636))),
    Line((), (Quad(0.00019979, -0.01725, 87.601),)),
    Line((), (Quad(8.343e-05, -0.028121, 86.618),)),
    Line((), (Lin(-0.033931, 86.524),)),
    Line((), (Quad(0.00043922, -0.007128, 88.769),)),
    Line((), (Lin(-0.043546, 89.726),)),
]
OFF_ABOVE1 = Line((), (Quad(0.00296297, 0.011509, 87.661),))
ON12 = Line((), (Cub(-1.8455e-06, -8.549e-05, -0.0089, 91.006),))
GUIDE1 = Line((32796.95, 37991.86, 42684.99), (
    Lin(0.00254835847382462, 5.911),
    Quad(-2.45743407880769e-08, 0.00417210401491854, -20.909),
    Lin(0.00232474465832238, 13.804),
    Lin(0.0022911020081304, 15.241)))
DOWN = Line((90, 95, 100, 105, 110, 112.5), (
    Lin(-0.0352200000000084, 5.62575),
    Lin(0.0155200000000059, 1.05915),
    Quad(0.00176399999780428, -0.31524999957183, 16.5622),
    Quad(-0.00176399999898736, 0.399149999792414, -19.5978),
    Quad(0.00352399999760587, -0.689289999485258, 36.3882),
    Lin(0.0419399999999951, -1.4067),
    Lin(3.63797880709171e-14, 3.31155)))
TAIL = Line((90, 95, 100, 105, 110, 115, 120), (
    Lin(-0.019380000000001, 2.19575),
    Quad(0.000352799999804415, -0.0718539999638177, 4.06073),
    Quad(0.0003527999997596, -0.0753819999531229, 4.39589),
    Lin(-0.00394399999999905, 0.78009),
    Quad(-0.000351999999791698, 0.0726159999552167, -3.37791),
    Quad(-0.000704799999436701, 0.156397999873257, -8.32505),
    Lin(-0.00394400000000132, 0.7933),
    Lin(-4.54747350886464e-15, 0.32002)))
UP_TOP = Const(4.8083)

# ---- Structure as printed --------------------------------------------------------------------
OFF_HOT = 2 * 0.00296297 * 54 + 0.011509  # the given sea-level line's slope at 54 deg C


def hot(k: int) -> float:
    return OFF_HOT + (0.55 - OFF_HOT) * (k - 1) / 7


# Lines whose first piece is curved steepen from the lowest corner at which they are read.
OFF_ABOVE = {
    2: wv.AboveSpec((39.1849,), (Q, L), 13.0, 39.1849, hot(2)),
    3: wv.AboveSpec((36.5336,), (Q, L), 4.0, 36.5336, hot(3)),
    4: wv.AboveSpec((25.7807,), (Q, L), -7.0, 25.7807, hot(4)),
    5: wv.AboveSpec((31.3781,), (C4, L), -17.5, 31.3781, hot(5)),
    6: wv.AboveSpec((29.3159,), (C4, L), -18.0, 29.3159, hot(6)),
    7: wv.AboveSpec((-12.8118, -4.2684, 0.7398, 8.252, 17.2373, 24.0131), (L, Q, Q, Q, Q, Q, L),
                    -12.8118, 24.0131, hot(7)),
    8: wv.AboveSpec((-16.7889, -6.036, -1.4697, 5.4534, 10.7561, 16.3535, 19.7414, 21.3617),
                    (L, Q, Q, Q, Q, Q, Q, L, L), -16.7889, 19.7414, hot(8)),
}
ON_BELOW = {
    3: ((), (Q,)),    # one line for 4000 and 6000 ft
    5: ((), (C3,)),
    6: ((), (Q,)),
    7: ((), (L,)),
    8: ((), (Q,)),
}
ON_ABOVE = {
    3: wv.AboveSpec((), (L,), 100.0, 100.0, None),  # one straight line for 4000 and 6000 ft
    5: wv.AboveSpec((-5.1522, 0.1506, 4.5696), (L, Q, Q, L), -5.1522, 4.5696, None),
    6: wv.AboveSpec((-12.8118, -1.1751, 1.6236, 6.9264), (L, Q, Q, Q, L), -12.8118, 6.9264, None),
    7: wv.AboveSpec((-16.347, -7.3617, -1.3224, 4.4223, 8.6939), (L, Q, Q, Q, Q, L),
                    -16.347, 8.6939, None),
    8: wv.AboveSpec((-2.6481,), (C3, C4), -20.0, -2.6481, None),
}
GUIDE_STRUCT = {
    2: ((32295.17, 38552.67, 43540.97), (L, Q, Q, L)),
    3: ((30937.4, 34951.65, 40766.41, 42950.64), (L, L, Q, L, L)),
    4: ((30140.46, 34656.49, 39083.97, 43068.7), (L, L, Q, Q, L)),
    5: ((29727.23, 34331.8, 39172.52, 42153.69), (L, Q, Q, Q, L)),
    6: ((29107.38, 32029.52, 36191.35, 37283.46), (L, Q, Q, L, L)),
    7: ((26480.41, 27188.8, 29373.03, 32029.52, 33564.38), (L, L, Q, L, Q, L)),
    8: ((26008.14, 28605.6, 30288.04), (L, Q, L, L)),
}
FACTOR_STRUCT = {
    "Uphill": ((87.5, 92.5, 97.5, 102.5, 107.5, 112.5, 117.5), (L, Q, Q, Q, Q, L, Q, UP_TOP)),
    "Headwind": ((87.5, 92.5, 97.5, 102.5, 107.5, 112.5, 117.5, 122.5),
                 (L, L, L, Q, Q, L, Q, Q, L)),
}
REF_KNOTS = [85 + 2.5 * j for j in range(1, 9)]
GUIDE_SPREAD = 0.0

# ---- Worked values: (CalcWeight, AntiIce, PressAlt, OAT, RwySlope, HeadwindKt, V1 printed) --
WORKED = [
    (32000, 0, 0, 15, 0, 0, "91.548"),
    (32000, 0, 0, 15, -1, 0, "89.068"),
    (32000, 0, 0, 15, 0, -10, "87.153"),
    (32000, 0, 0, 15, -1, -10, "84.371"),
    (32000, 0, 0, 34.49, 0, 0, "91.547"),
    (32000, 0, 0, 34.5, 0, 0, "91.585"),
    (32000, 0, 3000, 15, 0, 0, "89.103"),
    (32000, 1, 1000, 5, 0, 0, "90.959"),
    (32000, 1, 1000, 15, 0, 0, "90.847"),
    (32000, 3, 1000, 15, 0, 0, "90.847"),
    (32000.5, 0, 0, 15, 0, 0, "91.553"),
]
JUST_ABOVE = 32000.5
JUST_ABOVE_V1 = 91.553


def guide_shifts() -> dict:
    """The 90 and 92.5 kt guide lines at 32000.5 lb, nearest to the family's shape, for which
    the weight lookup at the 0 ft, 15 deg C stage-1 value gives the printed 91.553 kt."""
    x = eval_line(OFF_BELOW[0], 15.0)
    g1 = lambda w: eval_line(GUIDE1, w) - eval_line(GUIDE1, wv.REF_WEIGHT)
    nat = {k: REF_KNOTS[k - 1] + (1 + GUIDE_SPREAD * (REF_KNOTS[k - 1] - REF_KNOTS[0]) /
                                  REF_KNOTS[0]) * g1(JUST_ABOVE) for k in (2, 3)}
    t = (REF_KNOTS[2] - x) / 2.5
    lo, hi = ts.split_pair(nat[2], nat[3], t, JUST_ABOVE_V1)
    return {2: (lo, lo - nat[2]), 3: (hi, hi - nat[3])}


def data() -> wv.WetV1Data:
    off, on, guides = v1_20.fit_all()
    dry = v1_20.Chart(off, on, guides)
    step = eval_line(OFF_ABOVE1, 34.5) - eval_line(OFF_BELOW[0], 34.5)
    shifts = guide_shifts()
    return wv.WetV1Data(
        flaps=20, gen=GEN, stem="wetv1_20", namespace="wetv1_20",
        corner_off=CORNER_OFF, corner_on=CORNER_ON, off_below=OFF_BELOW, off_above1=OFF_ABOVE1,
        on12=ON12, off_above=OFF_ABOVE, on_below=ON_BELOW, on_above=ON_ABOVE,
        on_shared34=None, ref_knots=REF_KNOTS, guide1=GUIDE1,
        guide_struct=GUIDE_STRUCT, guide_spread=GUIDE_SPREAD,
        guide_pins={k: [(JUST_ABOVE, v)] for k, (v, _) in shifts.items()},
        guide_offsets={k: off_ for k, (_, off_) in shifts.items()},
        factor_struct=FACTOR_STRUCT, down=DOWN, tail=TAIL, head_top=None,
        head_top_from=120.0, up_top=4.8083, up_top_from=117.5, head_ratio=0.29998,
        worked=WORKED,
        dry=lambda ai, k, t: eval_line((dry.off if ai == 0 else dry.on)[k - 1], t),
        dry_v1=lambda w, ai, pa, t, s, wd: dry.v1(w, ai, pa, t, s, wd)[1],
        dry_name="the dry-runway flaps-20 V1", step=step, factor_smooth=(85.0, 117.5),
        curved_off=True)


def generate() -> dict:
    ch, reports, notes = wv.build(data())
    return wv.files(ch, reports, notes, "Wet-runway V1, flaps 20", 6104)
