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

from .core.lookup import Line, Piece, eval_line
from . import v1_10
from . import wetv1 as wv

GEN = "tools/chartgen/wetv1_10.py"
L, Q = 1, 2
Lin, Quad, Const = Piece.linear, Piece.quadratic, Piece.constant

# ---- Given in full ---------------------------------------------------------------------------
CORNER_OFF = Line((2000, 4000, 6000, 8000, 10000, 12000), (
    Lin(-0.00465, 33.3), Lin(-0.0055, 35), Lin(-0.00475, 32), Lin(-0.00625, 41),
    Lin(-0.00425, 25), Lin(0.001, -27.5), Lin(-0.00125, -0.5)))
CORNER_ON = Line((2000, 4000, 6000, 8000, 10000, 12000), (
    Const(10), Lin(-0.007, 24), Const(-4), Lin(-0.006, 32), Lin(-0.0005, -12),
    Lin(-0.0015, -2), Const(-20)))
OFF_BELOW = [
    Line((15.1613,), (Quad(9.346e-05, -0.018546, 96.63), Lin(-0.004429, 96.438))),
    Line((-16.2903, 15), (Lin(-0.029023, 94.979), Quad(0.00046312, -0.019837, 95.005),
                          Lin(0.026084, 94.421))),
    Line((-22.9032, 0), (Lin(-0.034895, 93.573), Quad(0.00038098, -0.022685, 93.653),
                         Lin(-0.006049, 93.653))),
    Line((), (Quad(0.00016495, -0.026552, 92.546),)),
    Line((), (Quad(-0.00026743, -0.061645, 90.951),)),
    Line((), (Lin(-0.046611, 91.133),)),
    Line((), (Lin(-0.032887, 93.608),)),
    Line((), (Lin(-0.030342, 94.929),)),
]
OFF_ABOVE1 = Line((42.0968,), (Lin(0.234269, 88.507), Lin(0.262969, 87.299)))
ON12 = Line((-25.3226, -9.6774, 0, 5.1613), (
    Lin(-0.024302, 95.875), Quad(0.00023685, -0.017252, 95.902),
    Quad(0.00137313, -0.011491, 95.851), Const(95.851), Lin(0.025634, 95.719)))
GUIDE1 = Line((31478.47, 35401.09, 40127.52, 42603.27), (
    Lin(0.00258216641592331, 7.287),
    Quad(-1.04791692926387e-08, 0.00325270807622357, -3.437),
    Quad(-1.69744619422337e-08, 0.00368979443371274, -10.77),
    Lin(0.00234676360698747, 15.79),
    Lin(0.00232177988658863, 16.855)))
DOWN = Line((92.5, 97.5, 102.5, 107.5, 112.5, 117.5, 122.5, 127.5, 130), (
    Lin(0.0148600000000079, 1.05235),
    Lin(0.0325000000000091, -0.57935),
    Quad(0.00176399999837618, -0.324709999675233, 17.4796),
    Quad(-0.00175999999941742, 0.406519999877667, -20.44745),
    Quad(-0.00352799999820227, 0.808659999604508, -43.24605),
    Quad(-0.00352799999631634, 0.852759999152754, -48.2073),
    Quad(0.00529199998347012, -1.24198999603282, 76.1547),
    Quad(-0.00529199998364501, 1.34226999591125, -81.591),
    Lin(0.0148800000000483, 1.62315),
    Lin(0.0148600000000079, 1.62575)))
TAIL = Line((92.5, 97.5, 102.5, 107.5, 112.5, 117.5, 122.5, 127.5, 130), (
    Lin(-0.00937600000000202, 1.33943),
    Quad(0.000705599999350034, -0.139911999876505, 7.37672),
    Quad(-0.00035200000012621, 0.0654320000252453, -2.59051),
    Quad(-0.000705599999483184, 0.145855999891469, -7.11896),
    Quad(-0.00105839999930772, 0.2296459998477, -12.04934),
    Quad(-0.0010583999993361, 0.240229999847304, -13.24004),
    Quad(0.000352799999073863, -0.0896379997777289, 6.03607),
    Quad(-0.000706399997645453, 0.170749999411361, -9.96684),
    Lin(-0.00584800000000087, 1.06599),
    Lin(-0.00937600000000202, 1.52463)))
HEAD_TOP = Lin(-1.13686837721616e-15, 0.09883)

# ---- Structure as printed --------------------------------------------------------------------
OFF_HOT = 0.262969  # the given sea-level line's slope past 42.0968 deg C


def hot(k: int) -> float:
    return OFF_HOT + (0.55 - OFF_HOT) * (k - 1) / 7


OFF_ABOVE = {
    2: wv.AboveSpec((36.7742,), (L, L), 36.7742, 36.7742, hot(2)),
    3: wv.AboveSpec((21.6129, 42.0968), (L, Q, L), 21.6129, 42.0968, hot(3)),
    4: wv.AboveSpec((23.2258,), (L, L), 23.2258, 23.2258, hot(4)),
    5: wv.AboveSpec((-3.7097, 6.6129, 13.5484, 22.4194, 31.9355), (L, Q, Q, Q, Q, L),
                    -3.7097, 31.9355, hot(5)),
    6: wv.AboveSpec((-7.9032, 6.6129, 21.9355, 27.7419), (L, Q, L, L, L), -7.9032, 6.6129, hot(6)),
    7: wv.AboveSpec((-8.3871, 4.6774, 18.871, 24.6774), (L, Q, Q, L, L), -8.3871, 18.871, hot(7)),
    8: wv.AboveSpec((-6.9355, -0.1613, 12.0968, 18.0645, 21.2903), (L, Q, Q, Q, L, L),
                    -6.9355, 18.0645, hot(8)),
}
ON_SHARED34 = ((-28.3871, -13.0645, -7.4194, -2.4194, 5.1613), (L, Q, Q, Q, Q, L),
               -2.4194, 5.1613, 0.04)
ON_BELOW = {
    5: ((-29.5161, -16.2903, -11.129), (L, Q, L, L)),
    6: ((-26.129,), (L, L)),
    7: ((-26.4516,), (L, L)),
    8: ((-25.9677,), (L, L)),
}
ON_ABOVE = {
    5: wv.AboveSpec((-3.2258, 3.2258, 7.2581), (L, Q, L, L), -3.2258, 3.2258, 0.05),
    6: wv.AboveSpec((-10.9677, -4.8387, 2.2581, 8.0645), (L, Q, Q, Q, L), -10.9677, 8.0645, 0.06),
    7: wv.AboveSpec((-14.3548, -4.0323, 3.3871, 7.2581), (L, Q, Q, L, L), -14.3548, 3.3871, 0.07),
    8: wv.AboveSpec((-14.3548, -5, -0.8065, 2.0968, 6.9355), (L, Q, Q, Q, Q, L),
                    -14.3548, 6.9355, 0.08),
}
GUIDE_STRUCT = {
    2: ((30449.59, 34340.05, 39388.01, 41799.45), (L, Q, Q, L, L)),
    3: ((29774.39, 33793.46, 39741.69, 42571.12), (L, Q, Q, L, L)),
    4: ((29002.72, 32443.05, 38326.98, 43310.63), (L, Q, L, Q, L)),
    5: ((27909.54, 31703.54, 34661.58, 40577.66, 43374.93), (L, Q, L, Q, Q, L)),
    6: ((25819.62, 28616.89, 32025.07, 37169.48, 41381.47), (L, Q, Q, Q, Q, L)),
    7: ((25658.86, 29195.64, 32635.97, 36847.96, 38905.72, 39934.61), (L, Q, Q, Q, Q, L, L)),
    8: ((25465.94, 27845.23, 31446.32, 33439.78, 34500.82), (L, Q, L, Q, L, L)),
}
FACTOR_STRUCT = {
    "Uphill": ((87.5, 92.5, 97.5, 102.5, 107.5, 112.5, 117.5), (L, Q, L, Q, L, Q, Q, L)),
    "Headwind": ((87.5, 92.5, 97.5, 102.5, 107.5, 112.5, 117.5, 122.5, 125),
                 (L, Q, L, Q, Q, Q, Q, Q, L, HEAD_TOP)),
}

# ---- Worked values: (CalcWeight, AntiIce, PressAlt, OAT, RwySlope, HeadwindKt, V1 printed) --
WORKED = [
    (32000, 0, 0, 15, 0, 0, "96.373"),
    (32000, 0, 0, 15, -1, 0, "93.820"),
    (32000, 0, 0, 15, 0, -10, "91.909"),
    (32000, 0, 0, 15, -1, -10, "89.210"),
    (32000, 0, 0, 33.29, 0, 0, "96.291"),
    (32000, 0, 0, 33.3, 0, 0, "96.308"),
    (32000, 0, 5000, 5, 0, 0, "93.020"),
    (32000, 1, 0, 0, 0, 0, "95.851"),
    (32000, 1, 1000, 3, 0, 0, "95.851"),
    (32000, 1, 2000, 5.1613, 0, 0, "95.851"),
    (32000, 2, 1500, 2, 0, 0, "95.851"),
]


def dry_chart():
    off, on, guides, factors = v1_10.fit_all()
    return v1_10.Chart(off, on, guides, factors)


def data() -> wv.WetV1Data:
    dry = dry_chart()
    step = eval_line(OFF_ABOVE1, 33.3) - eval_line(OFF_BELOW[0], 33.3)
    return wv.WetV1Data(
        flaps=10, gen=GEN, stem="wetv1_10", namespace="wetv1_10",
        corner_off=CORNER_OFF, corner_on=CORNER_ON, off_below=OFF_BELOW, off_above1=OFF_ABOVE1,
        on12=ON12, off_above=OFF_ABOVE, on_below=ON_BELOW, on_above=ON_ABOVE,
        on_shared34=ON_SHARED34, ref_knots=[87.5 + 2.5 * j for j in range(1, 9)], guide1=GUIDE1,
        guide_struct=GUIDE_STRUCT, guide_spread=0.0, guide_pins={}, guide_offsets={},
        factor_struct=FACTOR_STRUCT, down=DOWN, tail=TAIL, head_top=0.09883,
        head_top_from=125.0, up_top=None, up_top_from=0.0, head_ratio=None, worked=WORKED,
        dry=lambda ai, k, t: eval_line((dry.off if ai == 0 else dry.on)[k - 1], t),
        dry_v1=lambda w, ai, pa, t, s, wd: dry.v1(w, ai, pa, t, s, wd)[1],
        dry_name="the dry-runway flaps-10 V1", step=step,
        report_notes=("", "The anti-ice-on lines from 4000 ft up have one low each, as the given "
                      "0/2000 ft line has:", "they fall gently through the corners of their "
                      "neighbouring altitudes and rise past the onset."))


def generate() -> dict:
    ch, reports, notes = wv.build(data())
    return wv.files(ch, reports, notes, "Wet-runway V1, flaps 10", 6103)
