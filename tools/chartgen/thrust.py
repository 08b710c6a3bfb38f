"""Thrust setting charts: takeoff N1, takeoff N1 with APR and maximum-continuous N1.

Model. Each chart gives the fan speed N1 (% N1) to set, as altitude lines in temperature
T (deg C). Every line follows one engine picture, the smaller of three limits, joined by a
smooth minimum (0.1 % N1 wide):

- the flat-rated side: the thrust is held, so N1 follows the sea-level line's shape in T
  (about 0.15 % N1 per deg C, the square root of the absolute temperature) raised by an
  altitude term a(h) = 1.2 k + 0.004 k^2 (k = altitude in 1000 ft), the corrected fan speed
  needed for the same thrust in thinner air;
- the temperature-limited side above the flat-rating corner: N1 falls with temperature along
  the sea-level line's hot branch (-0.15 % N1 per deg C, steeper above 48 deg C), lowered by
  g(h), a monotone cubic through the takeoff values at 5000, 10000, 12000 and 14000 ft; the
  APR rating has its own, higher hot branch and its own g(h);
- the fan-speed limit at high altitude: 101.2 % N1 at -20 deg C, falling 0.022 % N1 per deg C
  (this is what holds the knees near -18 to -21 deg C from 10000 ft up and gives the flat
  stretches of the high lines);
- engine anti-ice takes bleed air: its flat side follows the anti-ice-on sea-level line and
  its limited side lies 0.6 % N1 lower, so its corner comes a few degrees colder; its lines
  above 8 deg C continue their top band;
- the maximum-continuous chart follows the same picture on its own sea-level lines, with a
  fan-speed limit 0.5 % N1 lower; its g(h) turns back above 14000 ft (2.6 % N1 at 20000 ft),
  which keeps the flat stretches its 20000 ft bands call for.

Anchors: the six sea-level lines given in full (the surrogate's shapes are taken from them),
and every value the flight manual states at other altitudes (pinned exactly).

Data. The chart is read to a tenth: each line's N1 is tabulated every 2 deg C as multiples of
0.1 % N1 and every closed band's piece runs through the values of its band (the long quartic
bands are least-squares fits that stay within the stated distance of them). The values are
chosen by a dynamic programme over each line's bands: nearest to the surrogate, every band's
piece of its given degree, monotone in the direction the surrogate runs, the stated values
exact. Below the takeoff knee, where the envelope reads them, the APR lines take the takeoff
lines' tenths (APR bands that those tenths would break are laid on the takeoff line as further
constraints); elsewhere the APR lines stay no more than 0.025 % N1 below the takeoff lines (the
automatic reserve is never less thrust than takeoff beyond the given sea-level lines' own dip of
0.031 % N1, where their different pieces run through the same tenths), and
the maximum-continuous lines at least 0.2 % N1 below the takeoff line of their altitude. Open
end bands run through the value at their break and the next tabulated value(s) beyond it; the
anti-ice-on top bands (above 8 deg C) continue at +0.15 % N1 per deg C while the line's corner
lies well above 8 deg C and at -0.15 % N1 per deg C once it has passed it, and the takeoff
chart's anti-ice-on bottom bands follow the line's mean slope down to -52 deg C.

Where the lookup blends a line that still rises with one that already falls (anti-ice off,
from 9000 ft up, where the knees move fastest with altitude), a few tabulated values are chosen
(SHAPED) so that the falling line falls evenly or holds its top and then falls ever faster:
a reading between the two then has one corner, where the lines' nearest tenths made two peaks.
Where a reading between two lines still showed a figure that dips and comes back (a reading on
x.x5 over a stretch, or a valley of a few thousandths across a rounding edge), a few tenths are
raised after the choice (RAISED), never lowered, each band keeping its degree and direction.
Between the knees of two neighbouring lines a reading blends a line that already falls with one
that still rises; it has one corner at every altitude between them only while the falling line
falls ever faster against the rising one's rise. Where the tenths bent a line up there, a few
tenths are lifted once every line is built (LIFTED: no line's choice sees them, so no other
tenth moves), never lowered, each band keeping its degree and direction.

Checks (written to the report beside the tables): the stated values through the mirrored
procedures; per line the tenths rule, joins, split, distance to the surrogate and extrema where
the envelope reads it; over the envelope the range, the rise to the knee and fall beyond, the
rise with altitude below the knee, one corner along temperature at every foot of pressure
altitude (no valley deeper than 0.032 % N1, and no shown figure dipping and coming back), APR
against takeoff (never lower than the given sea-level lines dip), maximum continuous against
takeoff (each line at least 0.2 % N1 below), and no reading lower than the lines built before
the lifted tenths went in.
"""

from __future__ import annotations

import itertools
import math
from dataclasses import dataclass, field

import numpy as np

from .core.cpp import cpp_double, cpp_line_tables, cpp_probe_table, generated_header
from .core.fit import Band, fit_line
from .core.lookup import (Line, Piece, eval_line, eval_piece, interpolate_knots,
                          knot_widths)

GENERATOR = "tools/chartgen/thrust.py"
OUT_DIR = "src/charts/thrust/generated"

# --------------------------------------------------------------------------------------------
# The data given in full, transcribed as printed: each chart's structure (altitude line, breaks
# warmest first, piece degrees warmest first; a split chart lists its warm half, then its cold
# half) and its 0 ft lines (band, piece, coefficients from the highest power down).

TO_OFF_STRUCTURE = """
| 0 ft | 48, 44, 40, 36, 32, 30, 26, 22, 18, 14, 10, 6, 2 | 1 1 1 1 2 1 1 2 1 2 1 2 1 1 | -2, -6, -10, -14, -18, -28, -38, -46, -52 | 1 2 2 2 2 4 4 4 3 1 |
| 1000 ft | 48, 44, 40, 36, 32, 28, 26, 22, 18, 14, 10, 6, 2 | 1 2 1 1 2 2 1 2 1 2 1 2 2 1 | -2, -6, -10, -14, -18, -28, -38, -46, -52 | 1 2 1 2 2 4 4 4 3 1 |
| 2000 ft | 48, 44, 40, 36, 32, 28, 24, 20, 16, 12, 8, 2 | 1 1 2 1 1 2 2 2 2 2 1 3 1 | -2, -6, -10, -14, -18, -28, -38, -46, -52 | 1 2 2 2 2 4 4 4 3 1 |
| 3000 ft | 46, 40, 36, 32, 28, 24, 20, 18, 16, 12, 8, 2 | 1 1 1 2 2 2 1 1 0 2 2 3 1 | -2, -6, -10, -14, -18, -24, -30, -36, -42, -48 | 1 2 2 2 1 3 3 3 1 3 1 |
| 4000 ft | 44, 38, 34, 30, 26, 22, 18, 14, 10, 6, 2 | 1 1 1 2 1 1 1 1 2 2 2 1 | -2, -6, -10, -14, -18, -24, -30, -36, -42, -48, -52 | 1 2 2 1 2 3 3 3 3 1 1 1 |
| 5000 ft | 42, 36, 32, 28, 24, 20, 16, 12, 8, 4, 2 | 1 3 2 2 1 2 2 1 2 2 1 1 | -2, -6, -10, -14, -18, -24, -30, -36, -42, -48, -52 | 1 2 2 2 2 3 1 3 3 1 1 1 |
| 6000 ft | 40, 36, 32, 28, 24, 20, 16, 12, 8, 4, 2 | 1 2 1 2 2 2 1 2 1 1 1 1 | -2, -6, -10, -14, -18, -22, -26, -30, -34, -38, -42, -46, -50 | 1 1 2 2 1 2 1 2 1 2 1 1 1 1 |
| 7000 ft | 38, 34, 30, 26, 22, 18, 14, 10, 6, 2 | 1 1 1 1 2 1 1 2 1 2 1 | -2, -4, -8, -12, -16, -20, -24, -28, -34, -40, -46, -52 | 1 1 1 1 2 1 2 1 1 1 1 1 1 |
| 8000 ft | 36, 32, 28, 24, 20, 16, 12, 8, 4 | 1 1 2 2 1 1 1 2 1 1 | -2, -6, -8, -10, -14, -18, -22, -28, -34, -40, -46, -52 | 1 1 1 1 2 1 1 1 3 1 3 1 1 |
| 9000 ft | 34, 30, 26, 22, 18, 14, 10, 6, 2 | 1 2 1 1 2 2 1 1 2 1 | -2, -6, -10, -14, -18, -22, -26, -30, -36, -42, -48, -52 | 1 2 1 2 1 2 1 1 3 1 1 2 1 |
| 10000 ft | 32, 28, 24, 20, 16, 12, 8, 4, 2 | 1 2 1 1 2 2 2 2 1 1 | -2, -6, -10, -14, -16, -20, -24, -30, -36, -42, -48 | 1 2 1 2 1 2 1 1 3 1 3 1 |
| 12000 ft | 26, 22, 18, 14, 10, 6, 2 | 1 1 2 1 2 2 2 1 | -2, -6, -10, -14, -18, -20, -24, -28, -34, -42, -48, -52 | 1 2 2 1 2 1 1 1 1 4 1 2 1 |
| 14000 ft | 22, 18, 14, 10, 6, 2 | 1 1 2 2 2 2 1 | -2, -6, -10, -14, -18, -22, -28, -34, -40, -46, -52 | 1 2 2 2 1 2 1 1 3 1 3 1 |
"""

TO_ON_STRUCTURE = """
| 0 ft | 8, 4, 0, -4, -8, -12, -16, -20, -24, -28 | 1 2 2 2 1 2 2 2 2 2 1 |
| 1000 ft | 8, 4, 0, -4, -8, -12, -16, -20, -24, -28 | 1 1 2 2 2 2 2 2 2 2 1 |
| 2000 ft | 8, 4, 0, -4, -8, -12, -16, -20, -24, -28 | 1 2 2 2 2 2 2 2 2 2 1 |
| 3000 ft | 8, 4, 0, -4, -8, -12, -16, -20, -24, -28 | 1 2 2 2 2 2 2 2 2 1 1 |
| 4000 ft | 8, 4, 0, -4, -8, -12, -16, -20, -24, -28 | 1 2 2 2 2 2 2 2 1 2 1 |
| 5000 ft | 8, 4, 0, -4, -8, -12, -16, -20, -24, -28 | 1 2 2 2 2 2 1 2 2 1 1 |
| 6000 ft | 8, 4, 0, -4, -8, -12, -16, -20, -24, -28 | 1 1 1 2 2 2 1 2 1 2 1 |
| 7000 ft | 8, 4, 0, -4, -6, -10, -14, -18, -22, -28 | 1 2 2 1 1 2 1 2 1 3 1 |
| 8000 ft | 8, 4, 0, -4, -8, -12, -16, -20, -24, -28 | 1 2 1 2 2 2 2 1 1 2 1 |
| 9000 ft | 8, 4, 0, -4, -8, -12, -16, -20, -24 | 1 1 2 2 1 2 2 1 2 1 |
| 10000 ft | 8, 4, 0, -4, -8, -12, -16, -20, -24 | 1 1 1 1 2 2 2 2 1 1 |
| 12000 ft | 8, 4, 0, -4, -8, -12, -16, -20, -24, -28 | 1 2 2 1 1 1 1 1 2 1 1 |
| 14000 ft | 8, 4, 0, -4, -8, -12, -16, -20, -24 | 1 1 2 2 2 2 2 1 2 1 |
"""

TO_OFF_0FT = """
| above 48 | linear |  |  |  | -0.199999999999818 | 103.4 |
| 44 to 48 | linear |  |  |  | -0.149999999999636 | 101 |
| 40 to 44 | linear |  |  |  | -0.150000000000091 | 101 |
| 36 to 40 | linear |  |  |  | -0.149999999999864 | 101 |
| 32 to 36 | quadratic |  |  | -0.0125000000128921 | 0.675000000876958 | 87.5 |
| 30 to 32 | linear |  |  |  | -0.0999999999999091 | 99.5 |
| 26 to 30 | linear |  |  |  | 0.149999999999977 | 92 |
| 22 to 26 | quadratic |  |  | -0.0124999999997272 | 0.774999999986858 | 84.2 |
| 18 to 22 | linear |  |  |  | 0.149999999999977 | 91.9 |
| 14 to 18 | quadratic |  |  | -0.0124999999998636 | 0.574999999995705 | 88.3 |
| 10 to 14 | linear |  |  |  | 0.150000000000034 | 91.8 |
| 6 to 10 | quadratic |  |  | 0.0124999999998209 | -0.0249999999970672 | 92.3 |
| 2 to 6 | linear |  |  |  | 0.150000000000006 | 91.7 |
| 0 to 2 | linear |  |  |  | 0.200000000000003 | 91.6 |
| -2 to 0 | linear |  |  |  | 0.149999999999991 | 91.6 |
| -6 to -2 | quadratic |  |  | 0.0124999999999888 | 0.274999999999893 | 91.8 |
| -10 to -6 | quadratic |  |  | -0.012500000000162 | -0.0250000000026379 | 90.9 |
| -14 to -10 | quadratic |  |  | -0.0124999999998124 | -0.124999999995543 | 89.9 |
| -18 to -14 | quadratic |  |  | -0.0124999999984993 | -0.224999999951913 | 88.5 |
| -28 to -18 | quartic | 0.000260416656426643 | 0.0230324064642052 | 0.753819412143166 | 10.9902111528759 | 149.073 |
| -38 to -28 | quartic | -3.90625200943053e-11 | 0.00046295780406415 | 0.0458330788969451 | 1.68028545150611 | 108.075 |
| -46 to -38 | quartic | 0.000781266572728328 | 0.13229445129303 | 8.38455016360354 | 235.900722188955 | 2572.151 |
| -52 to -46 | cubic |  | -0.0020833334275135 | -0.312500013847061 | -15.4166673445267 | -167.2 |
| -52 and below | linear |  |  |  | 0.149999999999636 | 90.2 |
"""

TO_ON_0FT = """
| above 8 | linear |  | 0.149999999999977 | 91.8 |
| 4 to 8 | quadratic | 0.0124999999999883 | 0.0250000000001521 | 92 |
| 0 to 4 | quadratic | -0.0125000000000099 | 0.225000000000051 | 91.6 |
| -4 to 0 | quadratic | -0.0125000000000099 | 0.124999999999943 | 91.6 |
| -8 to -4 | linear |  | 0.150000000000006 | 91.5 |
| -12 to -8 | quadratic | 0.0124999999989747 | 0.424999999979392 | 92.9 |
| -16 to -12 | quadratic | 0.0125000000008356 | 0.525000000023465 | 94.1 |
| -20 to -16 | quadratic | -0.012500000000631 | -0.275000000022766 | 87.7 |
| -24 to -20 | quadratic | -0.0124999999982094 | -0.374999999921153 | 85.7 |
| -28 to -24 | quadratic | -0.0125000000021146 | -0.475000000110117 | 83.3 |
| -28 and below | linear |  | 0.199999999999818 | 92.4 |
"""

APR_OFF_STRUCTURE = """
| 0 ft | 48, 44, 40, 38, 36, 32, 26, 22, 18, 16, 10, 6, 2 | 1 2 1 1 0 2 1 2 1 1 3 2 1 1 | -2, -6, -10, -14, -24, -34, -42, -52 | 1 2 2 2 4 4 3 4 1 |
| 1000 ft | 48, 42, 36, 32, 28, 24, 20, 16, 12, 8, 2 | 1 3 3 2 2 1 2 1 2 2 3 1 | -2, -6, -10, -14, -24, -34, -42, -52 | 1 2 1 2 4 4 4 4 1 |
| 2000 ft | 48, 42, 38, 34, 30, 26, 22, 18, 14, 8, 2 | 1 3 2 2 1 2 2 2 1 3 3 1 | -2, -6, -10, -14, -24, -34, -42, -52 | 1 2 2 2 4 4 4 4 1 |
| 3000 ft | 46, 42, 38, 34, 30, 26, 22, 18, 14, 10, 6, 2 | 1 2 1 2 2 1 2 2 2 2 1 2 1 | -2, -6, -10, -14, -18, -22, -26, -32, -38, -46, -52 | 1 2 2 2 1 2 2 3 3 4 1 1 |
| 4000 ft | 44, 40, 36, 32, 28, 24, 22, 18, 14, 10, 6, 2 | 1 1 1 2 1 1 1 2 2 1 2 2 1 | -2, -6, -10, -14, -18, -22, -26, -32, -38, -46, -52 | 1 2 2 1 2 2 2 3 1 4 1 1 |
| 5000 ft | 42, 38, 34, 30, 26, 22, 18, 14, 10, 6, 2 | 1 1 2 2 1 2 1 1 2 2 2 1 | -2, -6, -10, -14, -18, -22, -26, -32, -38, -46, -52 | 1 2 2 2 2 1 2 3 1 4 1 1 |
| 6000 ft | 40, 36, 32, 28, 24, 20, 16, 12, 8, 4, 2 | 1 1 1 1 1 1 1 1 1 2 1 1 | -2, -6, -10, -14, -18, -22, -26, -32, -38, -46 | 1 1 2 2 1 2 1 3 3 1 1 |
| 7000 ft | 38, 34, 30, 26, 22, 18, 14, 10, 6, 2 | 1 1 1 2 2 1 2 2 1 2 1 | -2, -6, -10, -14, -18, -22, -26, -32, -38, -46, -52 | 1 1 2 1 2 1 2 1 1 1 1 1 |
| 8000 ft | 36, 32, 28, 24, 20, 16, 12, 8, 4, 2 | 1 1 1 1 1 1 2 2 1 1 1 | -2, -6, -10, -14, -18, -22, -26, -32, -38, -46, -52 | 1 2 1 2 1 1 1 3 1 4 1 1 |
| 9000 ft | 34, 30, 26, 22, 18, 14, 10, 6, 2 | 1 2 2 2 2 1 2 2 2 1 | -2, -6, -10, -14, -18, -22, -26, -30, -34, -38, -42, -46, -50 | 1 2 2 1 1 2 1 1 1 2 1 1 2 1 |
| 10000 ft | 32, 28, 24, 20, 16, 12, 8, 4, 2 | 1 1 2 1 1 1 2 2 1 1 | -4, -8, -12, -16, -20, -24, -28, -32, -36, -40, -44, -48 | 0 1 2 2 1 1 1 1 2 1 1 2 1 |
| 12000 ft | 26, 22, 18, 14, 10, 6, 2 | 1 2 1 2 2 2 1 1 | -2, -6, -10, -14, -18, -22, -26, -30, -34, -40, -46, -52 | 0 1 2 2 2 1 1 1 1 1 3 3 1 |
| 14000 ft | 22, 18, 14, 10, 6, 2 | 1 2 1 2 2 2 1 | -2, -6, -8, -14, -16, -18, -24, -30, -36, -42, -52 | 1 2 1 3 1 0 1 1 1 3 4 1 |
"""

APR_ON_STRUCTURE = """
| 0 ft | 8, 4, 0, -2, -6, -10, -14, -18, -22 | 1 2 2 1 2 2 2 1 2 1 | -26, -30, -34, -38, -42, -46, -52 | 1 1 2 2 2 2 1 1 |
| 1000 ft | 8, 4, 0, -2, -6, -10, -14, -18, -22 | 1 1 2 1 1 2 2 2 2 1 | -26, -30, -34, -38, -42, -46, -52 | 1 1 2 2 1 2 3 1 |
| 2000 ft | 8, 4, 0, -2, -6, -10, -14, -18, -22 | 1 2 2 1 2 2 2 2 1 1 | -26, -30, -34, -38, -42, -46, -52 | 1 2 2 1 2 1 3 1 |
| 3000 ft | 8, 4, 0, -2, -6, -10, -14, -18, -22 | 1 2 2 1 2 2 2 1 2 1 | -26, -30, -34, -38, -42, -46, -52 | 1 2 1 2 1 2 1 1 |
| 4000 ft | 8, 4, 0, -2, -6, -10, -14, -18, -22 | 1 2 2 1 2 2 1 2 2 1 | -26, -30, -34, -38, -42, -46, -52 | 1 1 2 1 2 1 1 1 |
| 5000 ft | 8, 4, 0, -2, -6, -10, -14, -18, -22 | 1 2 2 1 2 2 2 2 1 1 | -26, -30, -34, -38, -42, -46, -52 | 1 2 1 2 1 1 1 1 |
| 6000 ft | 8, 4, 0, -2, -6, -10, -14, -18, -22 | 1 2 2 1 1 2 2 1 2 1 | -26, -30, -34, -38, -42, -46 | 1 2 1 2 1 1 1 |
| 7000 ft | 8, 4, 0, -2, -6, -10, -14, -18, -22 | 1 2 2 1 1 2 1 2 1 1 | -26, -30, -34, -38, -42, -46, -52 | 1 1 1 1 1 1 1 1 |
| 8000 ft | 8, 4, 0, -2, -6, -10, -14, -18, -22 | 1 1 2 1 2 1 2 1 1 1 | -26, -30, -34, -38, -42, -46, -52 | 1 2 1 1 1 2 1 1 |
| 9000 ft | 8, 4, 0, -2, -6, -10, -14, -18, -22 | 1 2 2 1 1 2 2 1 2 1 | -26, -30, -34, -38, -42, -46, -52 | 1 1 2 1 1 1 3 1 |
| 10000 ft | 8, 4, 0, -4, -8, -12, -16, -22 | 1 2 1 0 1 1 2 3 1 | -26, -30, -34, -38, -42, -46, -52 | 1 1 2 1 1 1 3 1 |
| 12000 ft | 8, 4, 0, -2, -6, -10, -14, -18, -22 | 1 2 2 0 2 2 1 2 1 1 | -26, -30, -34, -38, -42, -46, -52 | 1 1 1 1 2 1 3 1 |
| 14000 ft | 8, 4, 0, -4, -8, -12, -16, -22 | 1 2 2 2 0 1 1 3 1 | -26, -30, -34, -38, -42, -46, -52 | 1 1 1 2 1 1 3 1 |
"""

APR_OFF_0FT = """
| above 48 | linear |  |  |  | -0.149999999999636 | 103.2 |
| 44 to 48 | quadratic |  |  | 0.0124999999908596 | -1.27499999915885 | 128.4 |
| 40 to 44 | linear |  |  |  | -0.149999999999636 | 103.1 |
| 38 to 40 | linear |  |  |  | -0.199999999999818 | 105.1 |
| 36 to 38 | constant |  |  |  |  | 97.5 |
| 32 to 36 | quadratic |  |  | -0.0125000000060709 | 1.02500000041302 | 76.8 |
| 26 to 32 | linear |  |  |  | 0.150000000000091 | 92 |
| 22 to 26 | quadratic |  |  | -0.0124999999997272 | 0.774999999986858 | 84.2 |
| 18 to 22 | linear |  |  |  | 0.149999999999977 | 91.9 |
| 16 to 18 | linear |  |  |  | 0.150000000000091 | 91.9 |
| 10 to 16 | cubic |  | 0.00208333333659367 | -0.0750000001275284 | 1.04166666830273 | 88.3 |
| 6 to 10 | quadratic |  |  | 0.0124999999998209 | -0.0249999999970672 | 92.3 |
| 2 to 6 | linear |  |  |  | 0.150000000000006 | 91.7 |
| 0 to 2 | linear |  |  |  | 0.200000000000003 | 91.6 |
| -2 to 0 | linear |  |  |  | 0.149999999999991 | 91.6 |
| -6 to -2 | quadratic |  |  | 0.0124999999999888 | 0.274999999999893 | 91.8 |
| -10 to -6 | quadratic |  |  | -0.012500000000162 | -0.0250000000026379 | 90.9 |
| -14 to -10 | quadratic |  |  | -0.0124999999998124 | -0.124999999995543 | 89.9 |
| -24 to -14 | quartic | -0.000390625001697308 | -0.0293402779075664 | -0.816145837009089 | -9.79365083931977 | 46.551 |
| -34 to -24 | quartic | -2.36677243059292e-11 | 0.000462960215974811 | 0.0402776588594584 | 1.33584428533758 | 102.757 |
| -42 to -34 | cubic |  | -0.00208333335027688 | -0.237500001932132 | -8.81666673987879 | -21.4 |
| -52 to -42 | quartic | -2.38214305679615e-10 | 0.000694399645814176 | 0.0979135138169705 | 4.77509999714394 | 163.585 |
| -52 and below | linear |  |  |  | 0.149999999999636 | 90.2 |
"""

APR_ON_0FT = """
| above 8 | linear |  | 0.149999999999977 | 91.8 |
| 4 to 8 | quadratic | 0.0124999999999883 | 0.0250000000001521 | 92 |
| 0 to 4 | quadratic | -0.0125000000000099 | 0.225000000000051 | 91.6 |
| -2 to 0 | linear |  | 0.149999999999991 | 91.6 |
| -6 to -2 | quadratic | 0.0124999999999888 | 0.274999999999893 | 91.8 |
| -10 to -6 | quadratic | -0.012500000000162 | -0.0250000000026379 | 90.9 |
| -14 to -10 | quadratic | -0.0124999999998124 | -0.124999999995543 | 89.9 |
| -18 to -14 | linear |  | 0.150000000000091 | 91.3 |
| -22 to -18 | quadratic | 0.012500000000648 | 0.675000000025994 | 96.7 |
| -24 to -22 | linear |  | 0.200000000000045 | 92.3 |
| -26 to -24 | linear |  | 0.149999999999636 | 91.1 |
| -30 to -26 | linear |  | 0.199999999999818 | 92.4 |
| -34 to -30 | quadratic | -0.0125000000032742 | -0.625000000209616 | 78.9 |
| -38 to -34 | quadratic | -0.0125000000114596 | -0.725000000825184 | 75.5 |
| -42 to -38 | quadratic | 0.0124999999967258 | 1.17499999973807 | 111.6 |
| -46 to -42 | quadratic | 0.0124999999849933 | 1.27499999867919 | 115.8 |
| -52 to -46 | linear |  | 0.2 | 92.8 |
| -52 and below | linear |  | 0.149999999999636 | 90.2 |
"""

MCT_OFF_STRUCTURE = """
| 0 ft | 54, 50, 46, 42, 38, 34, 30, 22, 18, 14, 12 | 1 1 2 2 1 2 1 1 2 1 1 1 | 8, 4, 0, -4, -10, -20, -30, -40 | 1 2 1 2 3 4 4 4 3 |
| 2000 ft | 50, 46, 42, 38, 34, 30, 26, 22, 18, 14, 12 | 1 1 2 1 1 1 2 2 1 2 1 1 | 8, 4, 0, -4, -10, -20, -30, -40 | 1 1 2 2 3 4 4 4 4 |
| 4000 ft | 48, 44, 40, 36, 32, 28, 24, 20, 16, 12 | 1 2 2 2 2 2 2 1 1 1 1 | 8, 4, 0, -4, -10, -20, -30, -40 | 1 2 2 2 3 4 4 4 1 |
| 6000 ft | 44, 40, 36, 32, 28, 24, 20, 16 | 1 2 2 2 1 1 2 1 1 | 8, 4, 0, -4, -10, -20, -30, -40 | 1 2 2 2 3 4 4 4 1 |
| 8000 ft | 40, 36, 32, 28, 24, 20, 16, 12 | 1 2 2 1 2 2 1 1 1 | 8, 4, 0, -4, -10, -20, -30, -40 | 1 1 2 2 3 4 1 1 1 |
| 10000 ft | 36, 32, 28, 20, 16, 12 | 1 1 2 1 2 2 1 | 8, 4, 0, -4, -10, -20, -30, -40 | 1 2 1 1 3 4 4 1 4 |
| 15000 ft | 26, 22, 18, 14, 12 | 1 1 2 2 1 1 | 8, 4, 0, -4, -10, -20, -30, -40 | 1 2 2 2 3 4 4 4 4 |
| 20000 ft | 16, 12 | 1 1 1 | 8, 4, 0, -4, -10, -20, -30, -40 | 1 1 2 2 3 4 4 4 4 |
"""

MCT_ON_STRUCTURE = """
| 0 ft | 8, 4, 0, -4, -8, -12, -16 | 1 2 1 2 2 2 1 1 | -20, -24, -28, -32, -36, -40, -44, -48 | 1 2 2 2 1 2 2 2 1 |
| 2000 ft | 8, 4, 0, -4, -8, -12, -16 | 1 2 2 2 2 2 2 1 | -20, -24, -28, -32, -36, -40, -44, -48 | 1 2 1 2 2 1 2 1 1 |
| 4000 ft | 8, 4, 0, -4, -8, -12, -16 | 1 2 1 2 2 2 2 1 | -20, -24, -28, -32, -36, -40, -44, -48 | 1 1 2 2 1 2 1 1 1 |
| 6000 ft | 8, 4, 0, -4, -8, -12, -16 | 1 1 2 2 2 2 2 1 | -20, -24, -28, -32, -36, -40, -44 | 1 2 1 2 1 2 1 1 |
| 8000 ft | 8, 4, 0, -4, -8, -12, -16 | 1 2 2 1 1 1 2 1 | -20, -24, -28, -32, -48 | 1 1 2 1 1 1 |
| 10000 ft | 8, 4, 0, -4, -8, -12, -16 | 1 2 1 2 2 2 2 1 | -20, -24, -28, -32, -36, -40, -44, -48 | 1 1 1 2 2 1 1 2 1 |
| 15000 ft | 8, 4, 0, -4, -8, -12, -16 | 1 2 2 2 1 1 2 1 | -20, -24, -28, -32, -36, -40, -44, -48 | 1 2 2 2 1 1 1 2 1 |
| 20000 ft | 8, 4, 0, -4, -8, -12, -16 | 1 2 2 1 2 1 2 1 | -20, -24, -30, -32, -34, -38, -42, -48 | 1 2 0 1 0 1 2 3 1 |
"""

MCT_OFF_0FT = """
| above 54 | linear |  |  |  | -0.199999999999818 | 102.6 |
| 50 to 54 | linear |  |  |  | -0.200000000000045 | 102.6 |
| 46 to 50 | quadratic |  |  | -0.0124999999901775 | 1.02499999905708 | 72.6 |
| 42 to 46 | quadratic |  |  | 0.0124999999986358 | -1.22499999987999 | 123.2 |
| 38 to 42 | linear |  |  |  | -0.149999999999636 | 100.1 |
| 34 to 38 | quadratic |  |  | 0.0125000000046384 | -1.07500000033419 | 117.2 |
| 30 to 34 | linear |  |  |  | -0.200000000000045 | 101.9 |
| 22 to 30 | linear |  |  |  | 0.149999999999864 | 91.4 |
| 18 to 22 | quadratic |  |  | 0.0125000000026944 | -0.325000000107826 | 95.8 |
| 14 to 18 | linear |  |  |  | 0.149999999999977 | 91.3 |
| 12 to 14 | linear |  |  |  | 0.200000000000045 | 90.6 |
| 10 to 12 | linear |  |  |  | 0.150000000000091 | 91.2 |
| 8 to 10 | linear |  |  |  | 0.149999999999977 | 91.2 |
| 4 to 8 | quadratic |  |  | -0.0124999999999883 | 0.324999999999871 | 90.6 |
| 0 to 4 | linear |  |  |  | 0.149999999999991 | 91.1 |
| -4 to 0 | quadratic |  |  | 0.0125000000000099 | 0.225000000000051 | 91.1 |
| -10 to -4 | cubic |  | -0.00416666666684919 | -0.0875000000038466 | -0.408333333358854 | 89.9 |
| -20 to -10 | quartic | 0.000390624998724911 | 0.0237847221455264 | 0.532812498304635 | 5.36468252338139 | 109.645 |
| -30 to -20 | quartic | 3.17253081446881e-12 | 0.000462963280319536 | 0.0347222340408784 | 1.0358467550169 | 98.229 |
| -40 to -30 | quartic | -0.00013020878760046 | -0.0181134895548257 | -0.943579718733121 | -21.6366512331401 | -97.57 |
| -40 and below | cubic |  | -0.00208333335309484 | -0.275000002610468 | -11.8916667813444 | -84.9 |
"""

MCT_ON_0FT = """
| above 8 | linear |  | 0.149999999999977 | 91.2 |
| 4 to 8 | quadratic | -0.0124999999999883 | 0.324999999999871 | 90.6 |
| 0 to 4 | linear |  | 0.149999999999991 | 91.1 |
| -4 to 0 | quadratic | 0.0125000000000099 | 0.225000000000051 | 91.1 |
| -8 to -4 | quadratic | -0.0125000000002441 | 0.0249999999970541 | 90.7 |
| -12 to -8 | quadratic | -0.0124999999999979 | -0.0749999999999467 | 89.9 |
| -16 to -12 | linear |  | 0.149999999999977 | 90.8 |
| -18 to -16 | linear |  | 0.200000000000045 | 91.6 |
| -20 to -18 | linear |  | 0.149999999999864 | 90.7 |
| -24 to -20 | quadratic | 0.0124999999992326 | 0.724999999966195 | 97.2 |
| -28 to -24 | quadratic | 0.012499999999045 | 0.824999999950296 | 99.6 |
| -32 to -28 | quadratic | 0.0125000000004775 | 0.92500000002849 | 102.4 |
| -36 to -32 | linear |  | 0.200000000000045 | 92 |
| -40 to -36 | quadratic | -0.0124999999911324 | -0.774999999325928 | 73.1 |
| -44 to -40 | quadratic | -0.012500000013506 | -0.875000001134822 | 69.1 |
| -48 to -44 | quadratic | 0.012499999999045 | 1.3249999999121 | 117.5 |
| -48 and below | linear |  | 0.199999999999818 | 92.3 |
"""

# --------------------------------------------------------------------------------------------
# Parsing of the transcribed tables.

_DEGREE = {"constant": 0, "linear": 1, "quadratic": 2, "cubic": 3, "quartic": 4}


def _cells(row: str) -> list:
    return [c.strip() for c in row.strip().strip("|").split("|")]


def _parse_structure(text: str) -> dict:
    """{altitude: [(breaks warmest first, degrees warmest first), ...]}: one chain, or the
    warm half then the cold half."""
    out = {}
    for row in text.strip().splitlines():
        c = _cells(row)
        alt = int(c[0].split()[0])
        chains = []
        for k in range(1, len(c), 2):
            breaks = [float(x) for x in c[k].split(",")]
            degrees = [int(x) for x in c[k + 1].split()]
            assert len(degrees) == len(breaks) + 1, (alt, breaks, degrees)
            chains.append((breaks, degrees))
        out[alt] = chains
    return out


def _parse_line(text: str) -> list:
    """Pieces of a line given in full, warmest band first."""
    pieces = []
    for row in text.strip().splitlines():
        c = _cells(row)
        degree = _DEGREE[c[1]]
        coeffs = [float(x) for x in c[2:] if x]  # highest power first
        assert len(coeffs) == degree + 1, row
        pieces.append(Piece(degree, tuple(reversed(coeffs))))
    return pieces


# --------------------------------------------------------------------------------------------
# The six charts.

TO_KNOTS = [0, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000, 12000, 14000]
MCT_KNOTS = [0, 2000, 4000, 6000, 8000, 10000, 15000, 20000]


@dataclass
class ChartSet:
    key: str            # C++ name stem
    chart: str          # "TO", "APR" or "MCT"
    anti_ice: int
    knots: list
    split: float | None
    structure: dict     # altitude -> chains (warm half first)
    given: list         # the 0 ft line's pieces per chain, warmest first
    lsq: set            # (altitude, lo, hi) of the long quartic bands fitted by least squares
    lsq_tol: float      # their distance to the tabulated values
    join_tol: float
    pins: dict = field(default_factory=dict)  # altitude -> [(T, N1)] stated values
    lines: dict = field(default_factory=dict)  # altitude -> [Line per chain]
    grids: dict = field(default_factory=dict)  # altitude -> (temperatures, tenths)


def _split_given(pieces: list, structure0: list) -> list:
    out, k = [], 0
    for breaks, degrees in structure0:
        n = len(degrees)
        chunk = pieces[k:k + n]
        assert [p.degree for p in chunk] == degrees, "given line matches its structure"
        out.append(chunk)
        k += n
    assert k == len(pieces)
    return out


def _line_from(breaks_desc: list, pieces_desc: list) -> Line:
    return Line(tuple(sorted(breaks_desc)), tuple(reversed(pieces_desc)), True)


def _make_sets() -> dict:
    def make(key, chart, ai, knots, split, struct_text, line_text, lsq, lsq_tol, join_tol,
             pins=None):
        st = _parse_structure(struct_text)
        assert sorted(st) == knots
        given = _split_given(_parse_line(line_text), st[0])
        s = ChartSet(key, chart, ai, knots, split, st, given, lsq, lsq_tol, join_tol,
                     pins or {})
        s.lines[0] = [_line_from(b, p) for (b, _), p in zip(st[0], given)]
        return s

    to_lsq = {(a, lo, hi) for a in (0, 1000, 2000) for lo, hi in ((-38, -28), (-28, -18))}
    apr_lsq = {(a, lo, hi) for a in (0, 1000, 2000)
               for lo, hi in ((-24, -14), (-34, -24), (-52, -42))} | {(14000, -52, -42)}
    mct_st = _parse_structure(MCT_OFF_STRUCTURE)
    mct_lsq = set()
    for a, chains in mct_st.items():
        breaks, degrees = chains[1]
        for i in range(1, len(breaks)):
            lo, hi = breaks[i], breaks[i - 1]
            if degrees[i] == 4 and (lo, hi) in ((-40, -30), (-30, -20), (-20, -10)):
                mct_lsq.add((a, lo, hi))
    sets = [
        make("TakeoffN1Off", "TO", 0, TO_KNOTS, 0.0, TO_OFF_STRUCTURE, TO_OFF_0FT, to_lsq,
             0.033, 0.006,
             {1000: [(15, 95.3125)], 5000: [(30, 95.4)], 10000: [(5, 97.4875)],
              12000: [(5, 97.3625), (-20, 101.2)], 14000: [(-20, 101.0)]}),
        make("TakeoffN1On", "TO", 1, TO_KNOTS, None, TO_ON_STRUCTURE, TO_ON_0FT, set(), 0.033,
             0.006),
        make("TakeoffN1APROff", "APR", 0, TO_KNOTS, 0.0, APR_OFF_STRUCTURE, APR_OFF_0FT,
             apr_lsq, 0.033, 0.006,
             {5000: [(30, 97.5)], 10000: [(-4, 100.8), (-2, 100.8), (0, 100.8)]}),
        make("TakeoffN1APROn", "APR", 1, TO_KNOTS, -24.0, APR_ON_STRUCTURE, APR_ON_0FT, set(),
             0.033, 0.006),
        make("MCTN1Off", "MCT", 0, MCT_KNOTS, 10.0, MCT_OFF_STRUCTURE, MCT_OFF_0FT, mct_lsq,
             0.05, 0.01),
        make("MCTN1On", "MCT", 1, MCT_KNOTS, -18.0, MCT_ON_STRUCTURE, MCT_ON_0FT, set(), 0.05,
             0.01),
    ]
    return {s.key: s for s in sets}


def line_value(s: ChartSet, alt: int, t: float) -> float:
    """One altitude line at T, with the set's split test (T above the split: warm half)."""
    chains = s.lines[alt]
    if s.split is None or t > s.split:
        return eval_line(chains[0], t)
    return eval_line(chains[1], t)


def chart_value(s: ChartSet, pa: float, t: float) -> float:
    """The chart procedure: every line at T, then the lookup over pressure altitude."""
    vals = [line_value(s, a, t) for a in s.knots]
    return interpolate_knots(s.knots, vals, pa)


# --------------------------------------------------------------------------------------------
# The surrogate.


def _pchip(xs, ys):
    """Monotone cubic Hermite interpolant (Fritsch-Carlson), continued linearly past the ends
    with the end segments' slopes."""
    xs = [float(x) for x in xs]
    ys = [float(y) for y in ys]
    n = len(xs)
    h = [xs[i + 1] - xs[i] for i in range(n - 1)]
    d = [(ys[i + 1] - ys[i]) / h[i] for i in range(n - 1)]
    m = [d[0]] + [0.0] * (n - 2) + [d[-1]]
    for i in range(1, n - 1):
        if d[i - 1] * d[i] > 0:
            w1, w2 = 2 * h[i] + h[i - 1], h[i] + 2 * h[i - 1]
            m[i] = (w1 + w2) / (w1 / d[i - 1] + w2 / d[i])

    def f(x):
        if x <= xs[0]:
            return ys[0] + d[0] * (x - xs[0])
        if x >= xs[-1]:
            return ys[-1] + d[-1] * (x - xs[-1])
        i = max(k for k in range(n - 1) if xs[k] <= x)
        t = (x - xs[i]) / h[i]
        h00, h10 = 2 * t ** 3 - 3 * t ** 2 + 1, t ** 3 - 2 * t ** 2 + t
        h01, h11 = -2 * t ** 3 + 3 * t ** 2, t ** 3 - t ** 2
        return h00 * ys[i] + h10 * h[i] * m[i] + h01 * ys[i + 1] + h11 * h[i] * m[i + 1]
    return f


def _smin(x, y, eps=0.1):
    return 0.5 * (x + y - math.sqrt((x - y) ** 2 + eps * eps))


def altitude_rise(h):
    k = h / 1000.0
    return 1.2 * k + 0.004 * k * k


# Drop of the temperature-limited side with altitude: takeoff (from the stated takeoff values at
# 5000 ft 30 deg C, 10000 and 12000 ft 5 deg C, 14000 ft -20 deg C) and APR (5000 ft 30 deg C,
# and the flat 100.8 % N1 stretch of the 10000 ft line that the fan-speed limit must reach).
HOT_DROP = _pchip([0, 5, 10, 12, 14], [0, 1.1, 2.7625, 2.8875, 3.0])
HOT_DROP_APR = _pchip([0, 5, 10, 12, 14], [0, 0.9, 1.9, 1.95, 2.0])
# The maximum-continuous chart's lines reach 20000 ft: its drop turns back above 14000 ft so that
# the 20000 ft anti-ice-on line keeps the flat stretch to -24 deg C its bands call for.
HOT_DROP_MCT = _pchip([0, 5, 10, 12, 14, 20], [0, 1.1, 2.7625, 2.8875, 3.0, 2.6])
ANTI_ICE_DROP = 0.6


# Tabulated values chosen where the lookup blends a line that still rises with one that already
# falls (anti-ice off, from 9000 ft up, where the knees move fastest with altitude): the falling
# line falls evenly, or holds its top and then falls ever faster, so that every reading between
# the two lines has one corner. The 10000 ft APR line, which must run straight from -20 to
# -16 deg C on or above the takeoff line's sharp knee (100.9 at -18 deg C) and so reaches 101.6,
# falls evenly from there to 101.0 at -8 deg C while the 9000 ft line still rises (nearest
# tenths had it drop to 101.0 by -12 deg C and hold, which blended into two peaks); the 12000 ft
# APR line keeps its 101.4 top to -22 deg C before it falls while the 10000 ft line rises. Every
# chosen value lies at or above the one the nearest tenths gave: no N1 is lowered.
SHAPED = {
    ("TakeoffN1APROff", 10000): {-14: 101.4, -12: 101.2, -10: 101.1, -8: 101.0},
    ("TakeoffN1APROff", 12000): {-24: 101.4, -22: 101.4, -20: 101.3, -18: 101.2, -16: 101.1},
}

# Tenths raised after the choice (never lowered), where a reading between two lines showed a
# figure that dips and comes back along temperature (pressure altitude every 100 ft, temperature
# every 0.1 deg C): either the reading lay on x.x5 over a stretch, two flat or opposite lines
# blended halfway, where the last bit of rounding flips the tenth, or a valley of a few
# thousandths crossed a rounding edge. Each band keeps its degree and direction, and the raised
# values of a band together never put its piece lower anywhere; the maximum-continuous lines stay
# 0.2 % N1 under takeoff. (set, altitude) -> {T: N1}.
RAISED = {
    # 13500 ft, -24 deg C: flat at 101.35; the 12000 ft line now holds 101.4 down to -24 deg C.
    ("TakeoffN1Off", 12000): {-26: 101.4, -24: 101.4, -22: 101.3},
    # 3500 ft above 8 deg C: a rising and a falling top band blended to 97.35 (the APR line
    # shares these tenths, which also lifts the 4500 ft APR reading off 98.75).
    ("TakeoffN1On", 4000): {6: 97.6, 8: 98.2, 10: 97.9},
    # 7500 ft, -8 deg C: a valley of 0.0013 on 99.15.
    ("TakeoffN1On", 8000): {-10: 99.7, -8: 99.5, -6: 99.2},
    # 6500 ft, 6 to 8 deg C: flat at 100.25.
    ("TakeoffN1APROff", 7000): {8: 100.4, 10: 100.2, 12: 99.8},
    # 8800 ft, -7 deg C: a valley of 0.01 across 100.75; the 9000 ft line now rises to its top
    # at -6 deg C instead of falling there and holding.
    ("TakeoffN1APROff", 9000): {-8: 101.0, -6: 101.1, -4: 101.0, -2: 100.9},
    # 6500 ft, 4 deg C: a valley of 0.011 on 99.95.
    ("TakeoffN1APROn", 7000): {2: 100.6, 4: 100.4, 6: 100.1},
    # 9800 ft, -15 deg C: a valley of 0.02 across 100.95; the 10000 ft line holds its top.
    ("TakeoffN1APROn", 10000): {-14: 101.2, -12: 101.2, -10: 101.2, -8: 101.2, -6: 100.9},
    # 13000 ft, -8 deg C: flat at 100.85; the 12000 ft line holds the 10000 ft line's top
    # (101.2) from -18 to -10 deg C, so that no two flat stretches blend to x.x5 between them,
    # and then falls evenly.
    ("TakeoffN1APROn", 12000): {-24: 101.4, -22: 101.4, -20: 101.3, -18: 101.2, -16: 101.2,
                                -14: 101.2, -12: 101.2, -10: 101.2, -8: 101.1, -6: 101.0,
                                -4: 100.9, -2: 100.6, 0: 100.6, 2: 100.2},
    # 3100 ft, 16 deg C: a valley of 0.016 across 96.65.
    ("MCTN1Off", 2000): {16: 96.2},
    # 5000 ft, 6 to 10 deg C: flat at 97.55 with valleys of 0.006.
    ("MCTN1Off", 4000): {6: 97.1, 8: 97.4, 10: 97.7},
    # 7000 ft, -6 to -2 deg C: flat at 98.25 with valleys of 0.007.
    ("MCTN1Off", 6000): {-8: 97.1, -6: 97.5, -4: 97.8, -2: 98.1},
    # 7000 ft, -6 to 0 deg C: flat at 97.95; the whole warm side one tenth up (raising its top
    # alone made a valley of 0.076 at 5100 ft).
    ("MCTN1On", 6000): {-6: 97.5, -4: 97.8, -2: 98.1, 0: 98.4, 2: 98.2, 4: 97.9, 6: 97.6,
                        8: 97.3, 10: 97.0},
}


# Tenths lifted once every line is built (never lowered, each band keeping its degree and
# direction, no line's choice seeing them), so that every reading between two lines rises to one
# corner and then falls at any pressure altitude, not only every 100 ft. Between the knees of
# two neighbouring lines the lookup blends a line that already falls with one that still rises:
# the blend has one corner for every altitude between them only while the falling line falls
# ever faster compared with the rising one's rise (both lines bent down, never up, across the
# stretch between their knees). Where the tenths bent a line up there (a quadratic band ending
# steeper than the straight band after it, a rise of 0.3, 0.4, 0.3 % N1 per 2 deg C), the
# lifted tenths bend it down; where two flat stretches blended to x.x5 they are made one. Each
# entry names what the readings next to the line had before (pressure altitude every 10 ft): the
# deepest valley and where, and how many altitudes showed a figure dipping and coming back.
# (set, altitude) -> {T: N1}.
LIFTED = {
    # 2000-4000 ft: valley 0.0027 at 3160 ft, 14 deg C
    ("MCTN1Off", 2000): {14: 95.9, 16: 96.3},
    # 2000-4000 ft: valley 0.0027 at 3160 ft, 14 deg C; 4000-6000 ft: valley 0.0271 at 5180 ft, 4
    # deg C, shown figure dipping at 3 altitudes
    ("MCTN1Off", 4000): {-2: 95.7, 0: 96.1, 4: 96.7, 8: 97.5},
    # 8000-10000 ft: valley 0.0168 at 9080 ft, -13.2 deg C; 10000-15000 ft: valley 0.0022 at 13130
    # ft, -20 deg C
    ("MCTN1Off", 10000): {-28: 98.8, -26: 99.1, -22: 99.8, -20: 100.3, -16: 100.1, -14: 99.8,
                          -12: 99.6, -10: 99.2, -8: 98.9, -6: 98.7},
    # 2000-4000 ft: valley 0.0000 at 3000 ft, 8.95 deg C, shown figure dipping at 1 altitude;
    # 4000-6000 ft: valley 0.0485 at 5140 ft, 4.95 deg C, shown figure dipping at 7 altitudes
    ("MCTN1On", 4000): {2: 96.4, 4: 96.8, 6: 97.2, 8: 97.6, 10: 97.3},
    # 4000-6000 ft: valley 0.0485 at 5140 ft, 4.95 deg C, shown figure dipping at 7 altitudes;
    # 6000-8000 ft: valley 0.0099 at 6980 ft, -4 deg C
    ("MCTN1On", 6000): {-6: 97.6, -4: 98.0, -2: 98.2, 2: 98.3, 4: 98.1, 6: 97.7},
    # 6000-8000 ft: valley 0.0099 at 6980 ft, -4 deg C; 8000-10000 ft: valley 0.0300 at 9100 ft, -16
    # deg C, shown figure dipping at 3 altitudes
    ("MCTN1On", 8000): {-18: 98.0, -16: 98.4, -14: 98.7},
    # 0-1000 ft: valley 0.0061 at 580 ft, 33.75 deg C; 1000-2000 ft: valley 0.0097 at 1380 ft, 30
    # deg C
    ("TakeoffN1APROff", 1000): {26: 97.3, 28: 97.9, 30: 97.9, 34: 97.7},
    # 5000-6000 ft: valley 0.0025 at 5800 ft, 9 deg C
    ("TakeoffN1APROff", 5000): {4: 98.5, 8: 99.1, 10: 99.5, 12: 99.8},
    # 7000-8000 ft: valley 0.0160 at 7840 ft, 2 deg C
    ("TakeoffN1APROff", 8000): {2: 100.8},
    # 9000-10000 ft: valley 0.0400 at 9640 ft, -12 deg C, shown figure dipping at 1 altitude
    ("TakeoffN1APROff", 9000): {-20: 99.4, -18: 100.1, -16: 100.3, -14: 100.5, -12: 100.7},
    # 9000-10000 ft: valley 0.0400 at 9640 ft, -12 deg C, shown figure dipping at 1 altitude;
    # 10000-12000 ft: valley 0.0240 at 11620 ft, -20 deg C, shown figure dipping at 3 altitudes
    ("TakeoffN1APROff", 10000): {-14: 101.5, -12: 101.4, -10: 101.3, -8: 101.2, -6: 101.0},
    # 10000-12000 ft: valley 0.0240 at 11620 ft, -20 deg C, shown figure dipping at 3 altitudes
    ("TakeoffN1APROff", 12000): {-20: 101.4, -18: 101.4, -16: 101.2},
    # 6000-7000 ft: valley 0.0167 at 6500 ft, 4 deg C, shown figure dipping at 1 altitude
    ("TakeoffN1APROn", 7000): {2: 100.7, 4: 100.7, 6: 100.2},
    # 10000-12000 ft: valley 0.0330 at 11670 ft, -18 deg C
    ("TakeoffN1APROn", 10000): {-24: 100.1, -22: 100.3, -20: 101.0, -18: 101.3, -16: 101.4,
                                -14: 101.4, -12: 101.4, -10: 101.3},
    # 10000-12000 ft: valley 0.0330 at 11670 ft, -18 deg C
    ("TakeoffN1APROn", 12000): {-20: 101.4, -18: 101.4, -16: 101.3},
    # a flat stretch blended with the lifted neighbouring line's flat top to x.x5
    ("TakeoffN1APROn", 14000): {-24: 101.4, -22: 101.4, -20: 101.4, -18: 101.4, -16: 101.4,
                                -14: 101.2},
    # 1000-2000 ft: valley 0.0016 at 1350 ft, 24 deg C
    ("TakeoffN1Off", 2000): {22: 97.4, 24: 97.3, 26: 96.8},
    # 3000-4000 ft: valley 0.0154 at 3470 ft, 14 deg C, shown figure dipping at 3 altitudes;
    # 4000-5000 ft: valley 0.0049 at 4570 ft, 8.95 deg C
    ("TakeoffN1Off", 4000): {12: 98.4, 14: 98.2, 16: 97.8},
    # 4000-5000 ft: valley 0.0049 at 4570 ft, 8.95 deg C
    ("TakeoffN1Off", 5000): {4: 98.5, 8: 98.8, 10: 98.5},
    # 6000-7000 ft: valley 0.0250 at 6450 ft, 0 deg C, shown figure dipping at 6 altitudes
    ("TakeoffN1Off", 7000): {0: 99.3},
    # 8000-9000 ft: valley 0.0120 at 8480 ft, -10 deg C; 9000-10000 ft: valley 0.0235 at 9460 ft,
    # -16 deg C, shown figure dipping at 1 altitude
    ("TakeoffN1Off", 9000): {-20: 99.4, -18: 100.1, -16: 100.3, -14: 100.5, -12: 100.3, -10: 100.1,
                             -8: 99.7},
    # 8000-9000 ft: valley 0.0084 at 8570 ft, -12 deg C
    ("TakeoffN1On", 9000): {-14: 100.0, -12: 99.8, -10: 99.4},
    # 10000-12000 ft: valley 0.0048 at 11010 ft, -20.9 deg C
    ("TakeoffN1On", 10000): {-24: 100.1, -22: 100.3},
    # 10000-12000 ft: valley 0.0048 at 11010 ft, -20.9 deg C
    ("TakeoffN1On", 12000): {-22: 100.9},
}


def fan_limit(t):
    return 101.2 - 0.022 * (t + 20.0)


class Surrogate:
    def __init__(self, sets: dict):
        g = {k: s.lines[0] for k, s in sets.items()}

        def given(key, split):
            lines = g[key]
            if split is None:
                return lambda t: eval_line(lines[0], t)
            return lambda t: eval_line(lines[0] if t > split else lines[1], t)
        self.to_off0 = given("TakeoffN1Off", 0.0)
        self.apr_off0 = given("TakeoffN1APROff", 0.0)
        self.apr_on0 = given("TakeoffN1APROn", -24.0)
        self.mct_off0 = given("MCTN1Off", 10.0)
        self.mct_on0 = given("MCTN1On", -18.0)

    # Sea-level shapes.
    def flat_to(self, t):
        return self.to_off0(t) if t <= 26 else 0.15 * t + 92.0

    def hot_to(self, t):
        return self.to_off0(t) if t >= 36 else 95.6 + 0.15 * (36 - t)

    def hot_apr(self, t):
        if t > 38:
            return self.apr_off0(t)
        return 97.5 if t >= 36 else 97.5 + 0.15 * (36 - t)

    def flat_mct(self, t):
        return self.mct_off0(t) if t <= 28 else 0.15 * t + 91.4

    def hot_mct(self, t):
        if t >= 34:
            return self.mct_off0(t)
        return 95.1 + 0.2 * (34 - t) if t >= 30 else 95.9 + 0.15 * (30 - t)

    def value(self, chart: str, anti_ice: int, h: float, t: float) -> float:
        k = h / 1000.0
        a = altitude_rise(h)
        if chart == "MCT":
            flat = (self.mct_on0(t) if anti_ice else self.flat_mct(t)) + a
            cap = fan_limit(t) - 0.5
            hot = self.hot_mct(t) - HOT_DROP_MCT(k)
        else:
            flat = (self.apr_on0(t) if anti_ice else self.flat_to(t)) + a
            cap = fan_limit(t)
            if chart == "TO":
                hot = self.hot_to(t) - HOT_DROP(k)
            else:
                hot = self.hot_apr(t) - HOT_DROP_APR(k)
        if anti_ice:
            hot -= ANTI_ICE_DROP
        return _smin(_smin(flat, cap), hot)


# --------------------------------------------------------------------------------------------
# Choosing the tabulated values (tenths of % N1, every 2 deg C) of one line.


@dataclass
class GridBand:
    lo: float
    hi: float
    degree: int
    lsq: bool = False
    lsq_tol: float = 0.0
    open: bool = False
    direction: int = 0          # +1 must not fall, -1 must not rise, 0 free
    check_direction: bool = True
    pins: list = field(default_factory=list)  # (T, N1) inside the band, off the grid
    step_max: float | None = None              # most the band may rise end to end (tenths)
    step_min: float | None = None              # least it must rise end to end (tenths)
    floor: object = None   # function of T: the piece must stay at or above it (tenths)
    ceil: object = None    # function of T: the piece must stay at or below it (tenths)
    dip_tol: float | None = None  # a partner's band laid on a line: its piece through the
                                  # line's tenths may lie at most this far below the line's own
                                  # pieces (% N1)
    i0: int = 0
    i1: int = 0


def _band_operators(band: GridBand):
    """Linear maps from the band's tabulated values to its piece: evaluation at T, slope at
    samples inside the band, and (least-squares bands) the residual at the tabulated values."""
    n = band.i1 - band.i0 + 1
    u = np.arange(n, dtype=float)
    if band.lsq:
        deg = band.degree
        A = np.vstack([u ** m for m in range(deg + 1)]).T
        C = np.zeros((2, deg + 1))
        C[0] = [0.0 ** m for m in range(deg + 1)]
        C[1] = [u[-1] ** m for m in range(deg + 1)]
        K = np.zeros((deg + 3, deg + 3))
        K[:deg + 1, :deg + 1] = 2 * A.T @ A
        K[:deg + 1, deg + 1:] = C.T
        K[deg + 1:, :deg + 1] = C
        Rhs = np.zeros((deg + 3, n))
        Rhs[:deg + 1] = 2 * A.T
        Rhs[deg + 1, 0] = 1.0
        Rhs[deg + 2, n - 1] = 1.0
        L = np.linalg.solve(K, Rhs)[:deg + 1]
        m_deg = deg
    else:
        Vm = np.vstack([u ** m for m in range(n)]).T
        L = np.linalg.inv(Vm)
        m_deg = n - 1

    def at(uu):
        return np.array([uu ** m for m in range(m_deg + 1)]) @ L

    def slope(uu):
        return np.array([0.0] + [m * uu ** (m - 1) for m in range(1, m_deg + 1)]) @ L
    samples = np.linspace(0, n - 1, 4 * (n - 1) + 1)
    D = np.vstack([slope(x) for x in samples])
    resid = np.eye(n) - np.vstack([at(x) for x in u]) if band.lsq else None
    E = np.vstack([at(x) for x in samples])
    temps = band.lo + 2.0 * samples
    return at, D, resid, E, temps


def _band_candidates(b: GridBand, target: np.ndarray, window):
    """Candidate values of a band's points after its first: ("abs", values) independent of
    the start, or ("off", offsets from the start) for bands whose degree ties the values
    (Newton's forward differences, integers in tenths)."""
    n = b.i1 - b.i0 + 1
    k = n - 1
    if b.lsq or n <= b.degree + 1:
        r = 2 if (b.lsq or k >= 4) else 3
        wins = [window(b.i0 + j, r) for j in range(1, n)]
        return "abs", np.array(list(itertools.product(*wins)), dtype=float)
    diffs = [np.diff(target, m)[0] for m in range(1, b.degree + 1)]
    ranges = []
    for m, dv in enumerate(diffs, start=1):
        w = {1: 3, 2: 2}.get(m, 1)
        c = int(round(dv))
        ranges.append(range(c - w, c + w + 1))
    offs = []
    for ds in itertools.product(*ranges):
        offs.append([sum(math.comb(j, m) * ds[m - 1] for m in range(1, b.degree + 1))
                     for j in range(1, n)])
    if not offs:
        offs = [[0] * k]
    return "off", np.array(offs, dtype=float)


def band_holds(b: GridBand, ts, vals) -> bool:
    """Whether tabulated values (tenths) satisfy a band's degree and direction."""
    i0, i1 = ts.index(b.lo), ts.index(b.hi)
    b.i0, b.i1 = i0, i1
    sub = np.array(vals[i0:i1 + 1], dtype=float)
    at, D, resid, E, temps = _band_operators(b)
    if b.lsq and np.max(np.abs(resid @ sub)) > b.lsq_tol * 10.0:
        return False
    if not b.lsq and len(sub) > b.degree + 1 and np.any(np.diff(sub, n=b.degree + 1) != 0):
        return False
    if b.direction and np.any((D @ sub) * b.direction < -1e-9):
        return False
    return True


def choose_values(ts, target, bands, fixed=None, lower=None, upper=None, lam=0.2, extra=()):
    """Dynamic programme over a line's bands, coldest first: the tenths at ts nearest the
    targets such that every band's piece has its degree (or, long quartics, stays within its
    distance), runs in its direction, meets its stated values and the bounds. `extra` bands
    (another chart's, over the same tenths) bind too: bands they overlap are chosen together.
    None when no choice exists."""
    n = len(ts)
    fixed = fixed or {}
    lower = lower or {}
    upper = upper or {}
    index = {t: i for i, t in enumerate(ts)}
    target = np.asarray(target, float)
    for b in list(bands) + list(extra):
        b.i0, b.i1 = index[b.lo], index[b.hi]
    bands = sorted(bands, key=lambda b: b.i0)
    assert bands[0].i0 == 0 and bands[-1].i1 == n - 1
    assert all(x.i1 == y.i0 for x, y in zip(bands, bands[1:])), "bands tile the grid"
    blocks = []  # [p, q, own bands, extra bands]
    for b in bands:
        blocks.append([b.i0, b.i1, [b], []])
    for e in sorted(extra, key=lambda b: b.i0):
        hit = [blk for blk in blocks if blk[0] < e.i1 and e.i0 < blk[1]]
        merged = [min(h[0] for h in hit), max(h[1] for h in hit),
                  [b for h in hit for b in h[2]], [x for h in hit for x in h[3]] + [e]]
        blocks = [blk for blk in blocks if blk not in hit] + [merged]
        blocks.sort(key=lambda blk: blk[0])

    def window(i, r):
        if i in fixed:
            return np.array([fixed[i]], dtype=float)
        c = int(round(target[i]))
        w = np.arange(c - r, c + r + 1, dtype=float)
        if i in lower:
            w = w[w >= lower[i]]
        if i in upper:
            w = w[w <= upper[i]]
        if len(w) == 0:
            w = np.array([lower[i] if i in lower else upper[i]], dtype=float)
        return w

    def checks(b, V, p, own):
        sub = V[:, b.i0 - p:b.i1 - p + 1]
        at, D, resid, E, temps = _band_operators(b)
        nb = b.i1 - b.i0 + 1
        ok = np.ones(len(V), bool)
        if b.lsq:
            ok &= np.max(np.abs(sub @ resid.T), axis=1) <= b.lsq_tol * 10.0
        elif nb > b.degree + 1:
            ok &= np.all(np.diff(sub, n=b.degree + 1, axis=1) == 0, axis=1)
        if b.direction and b.check_direction:
            ok &= np.all((sub @ D.T) * b.direction >= -1e-9, axis=1)
        if not own:
            return ok
        for pt, val in b.pins:
            ok &= np.abs(sub @ at((pt - b.lo) / 2.0) - val * 10.0) < 1e-6
        if b.floor is not None:
            f = np.array([b.floor(t) for t in temps])
            ok &= np.all(sub @ E.T >= f - 1e-9, axis=1)
        if b.ceil is not None:
            c = np.array([b.ceil(t) for t in temps])
            ok &= np.all(sub @ E.T <= c + 1e-9, axis=1)
        if b.step_max is not None:
            ok &= sub[:, -1] - sub[:, 0] <= b.step_max
        if b.step_min is not None:
            ok &= sub[:, -1] - sub[:, 0] >= b.step_min
        return ok

    states = {float(v): (float((v - target[0]) ** 2), None) for v in window(0, 3)}
    history = []
    for p, q, own, ext in blocks:
        k = q - p
        if len(own) == 1 and not ext:
            mode, cand = _band_candidates(own[0], target[p:q + 1], window)
        else:
            r = 2 if k <= 6 else 1
            wins = [window(i, r) for i in range(p + 1, q + 1)]
            mode, cand = "abs", np.array(list(itertools.product(*wins)), dtype=float)
        starts = np.array(sorted(states))
        m = len(cand)
        V = np.empty((len(starts) * m, k + 1))
        V[:, 0] = np.repeat(starts, m)
        V[:, 1:] = np.tile(cand, (len(starts), 1))
        if mode == "off":
            V[:, 1:] += V[:, :1]
        ok = np.ones(len(V), bool)
        for j in range(1, k + 1):
            i = p + j
            if i in fixed:
                ok &= V[:, j] == fixed[i]
            if i in lower:
                ok &= V[:, j] >= lower[i]
            if i in upper:
                ok &= V[:, j] <= upper[i]
        for b in own:
            ok &= checks(b, V, p, True)
        for b in ext:
            ok &= checks(b, V, p, False)
            if b.dip_tol is not None:
                ok &= _dip_holds(b, own, V, p)
        tgt = target[p:q + 1]
        cost = np.array([states[v][0] for v in V[:, 0]])
        cost = cost + np.sum((V[:, 1:] - tgt[1:]) ** 2, axis=1)
        if k >= 2:
            cost = cost + lam * np.sum((np.diff(V, 2, axis=1) - np.diff(tgt, 2)) ** 2, axis=1)
        cost[~ok] = np.inf
        new = {}
        for j in np.argsort(cost, kind="stable"):
            if not np.isfinite(cost[j]):
                break
            end = float(V[j, -1])
            if end not in new:
                new[end] = (float(cost[j]), tuple(V[j]))
        if not new:
            return None
        history.append(new)
        states = new
    end = min(states, key=lambda v: states[v][0])
    values = [0.0] * n
    for (p, q, _, _), stage in zip(reversed(blocks), reversed(history)):
        row = stage[end][1]
        values[p:q + 1] = row
        end = row[0]
    return [int(round(v)) for v in values]


def _piece_rows(b: GridBand, temps) -> np.ndarray:
    """Rows mapping a band's tabulated values to its piece at the temperatures."""
    at = _band_operators(b)[0]
    return np.vstack([at((t - b.lo) / 2.0) for t in temps])


def _dip_holds(e: GridBand, own: list, V: np.ndarray, p: int) -> np.ndarray:
    """For each candidate row of tenths: the partner band e's piece stays no more than
    e.dip_tol below the pieces of the line's own bands where they overlap (every 0.25 deg C)."""
    ok = np.ones(len(V), bool)
    ve = V[:, e.i0 - p:e.i1 - p + 1]
    for o in own:
        lo, hi = max(e.lo, o.lo), min(e.hi, o.hi)
        if hi <= lo:
            continue
        temps = np.arange(lo, hi + 1e-9, 0.25)
        vo = V[:, o.i0 - p:o.i1 - p + 1]
        d = ve @ _piece_rows(e, temps).T - vo @ _piece_rows(o, temps).T
        ok &= np.all(d >= -10.0 * e.dip_tol - 1e-9, axis=1)
    return ok


def _dips_below(c: GridBand, ts, vals, line, tol: float) -> bool:
    """Whether a partner band's piece through a line's tenths falls more than tol below the
    line (a function of T) anywhere in the band."""
    i0, i1 = ts.index(c.lo), ts.index(c.hi)
    c.i0, c.i1 = i0, i1
    temps = np.arange(c.lo, c.hi + 1e-9, 0.25)
    piece = _piece_rows(c, temps) @ np.array(vals[i0:i1 + 1], dtype=float) / 10.0
    return bool(np.any(piece - np.array([line(t) for t in temps]) < -tol - 1e-9))


def _grid_bands(s: ChartSet, alt: int, lsq_tol: float) -> list:
    """The bands of one line over its tabulated range, coldest first: the closed bands, and
    the open end bands over the next value(s) beyond their break."""
    chains = s.structure[alt]
    out = []
    for ci, (breaks, degrees) in enumerate(chains):
        first, last = ci == 0, ci == len(chains) - 1
        for i, d in enumerate(degrees):
            hi = breaks[i - 1] if i > 0 else None
            lo = breaks[i] if i < len(breaks) else None
            is_open = False
            if hi is None:
                if first:
                    hi, is_open = lo + 2.0, True
                else:
                    hi = s.split
            if lo is None:
                if last:
                    lo, is_open = hi - 2.0 * max(1, d), True
                else:
                    lo = s.split
            lsq = (alt, lo, hi) in s.lsq
            out.append(GridBand(lo, hi, d, lsq=lsq, lsq_tol=lsq_tol, open=is_open))
    out.sort(key=lambda b: b.lo)
    return out


def _direction(sur, b: GridBand) -> int:
    xs = np.linspace(b.lo, b.hi, 4 * int(b.hi - b.lo) + 1)
    ys = np.array([sur(x) for x in xs])
    d = np.diff(ys)
    if np.all(d >= -1e-4):
        return 1
    if np.all(d <= 1e-4):
        return -1
    return 0


def _clip_band(b: GridBand, lo: float, hi: float) -> GridBand | None:
    """A partner chart's band as a constraint on the tabulated values between lo and hi."""
    clo, chi = max(b.lo, lo), min(b.hi, hi)
    if chi <= clo:
        return None
    n = int(round((chi - clo) / 2)) + 1
    whole = clo == b.lo and chi == b.hi
    if b.lsq and not whole:
        return None
    if not b.lsq and n <= b.degree + 1 and not whole:
        return None
    return GridBand(clo, chi, b.degree, lsq=b.lsq, lsq_tol=b.lsq_tol,
                    direction=b.direction if whole else 0)


class Builder:
    def __init__(self):
        self.sets = _make_sets()
        self.sur = Surrogate(self.sets)
        self.notes = []

    def surrogate(self, s: ChartSet, alt, t):
        return self.sur.value(s.chart, s.anti_ice, alt, t)

    def _setup(self, s: ChartSet, alt: int):
        bands = _grid_bands(s, alt, s.lsq_tol)
        lo, hi = bands[0].lo, bands[-1].hi
        ts = [float(t) for t in range(int(lo), int(hi) + 1, 2)]
        target = [10.0 * self.surrogate(s, alt, t) for t in ts]
        for b in bands:
            b.direction = _direction(lambda x: self.surrogate(s, alt, x), b)
        fixed = {}
        for t, v in list(s.pins.get(alt, [])) + list(SHAPED.get((s.key, alt), {}).items()):
            if float(t) in ts and t % 2 == 0:
                fixed[ts.index(float(t))] = int(round(v * 10))
            else:
                band = next(b for b in bands if b.lo < t <= b.hi)
                band.pins.append((t, v))
        # An open linear end band continues without limit: aim it along the surrogate's mean
        # slope over the stretch beyond its break where the envelope reads the line (the
        # anti-ice-on top bands follow their own rule below).
        read_lo, read_hi = line_read_range(s, alt)
        top, bottom = bands[-1], bands[0]
        if top.open and top.degree == 1 and read_hi > top.lo + 2 and not s.anti_ice:
            b = top.lo
            slope = (self.surrogate(s, alt, read_hi) - self.surrogate(s, alt, b)) / (read_hi - b)
            target[-1] = 10.0 * (self.surrogate(s, alt, b) + 2.0 * slope)
        if bottom.open and bottom.degree == 1 and read_lo < bottom.hi - 2:
            b = bottom.hi
            slope = (self.surrogate(s, alt, b) - self.surrogate(s, alt, read_lo)) / (b - read_lo)
            target[0] = 10.0 * (self.surrogate(s, alt, b) - 2.0 * slope)
        if s.chart == "TO" and s.anti_ice:
            # The takeoff chart's anti-ice-on lines end at their last break and continue their
            # bottom band: aim it along the mean slope of the line down to -52 deg C.
            last = bands[0].hi
            slope = (self.surrogate(s, alt, last) - self.surrogate(s, alt, -52.0)) / (last + 52)
            target[0] = 10.0 * (self.surrogate(s, alt, last) - 2.0 * slope)
        if s.anti_ice:
            # The anti-ice-on lines end at 8 deg C and their top band continues: up the
            # flat-rated side at the sea-level line's 0.15 % N1 per deg C while the corner lies
            # well above 8 deg C, down the limited side at 0.15 % N1 per deg C once the line
            # has reached its corner.
            top = max(bands, key=lambda b: b.hi)
            rises = self.rises_on(s, alt)
            top.step_min = top.step_max = 3 if rises else -3
            top.direction = 1 if rises else -1
        return bands, ts, target, fixed

    def knee(self, s: ChartSet, alt: int) -> float:
        ts = np.arange(-40.0, 30.0, 0.25)
        return float(ts[int(np.argmax([self.surrogate(s, alt, t) for t in ts]))])

    def rises_on(self, s: ChartSet, alt: int) -> bool:
        if s.chart == "MCT":
            to = self.sets["TakeoffN1On"]
            if alt not in to.knots or not self.rises_on(to, alt):
                return False
        return self.knee(s, alt) > 12.0

    def _run(self, s, alt, bands, ts, target, fixed, lower=None, upper=None):
        vals = choose_values(ts, target, bands, fixed, lower, upper)
        if vals is None:  # keep the stated values and bounds, let the directions go
            for b in bands:
                b.check_direction = False
            vals = choose_values(ts, target, bands, fixed, lower, upper)
            self.notes.append(f"{s.key} {alt} ft: direction constraints relaxed")
        assert vals is not None, (s.key, alt)
        return vals

    def _shared_range(self, primary: ChartSet, partner: ChartSet, alt: int, ts):
        """Tabulated temperatures where the two charts share their values: up to where the
        surrogates separate (the takeoff knee), from the primary's lowest break up."""
        low = min(b for ch in primary.structure[alt] for b in ch[0])
        shared = []
        for t in ts:
            if t < low:
                continue
            if abs(self.surrogate(primary, alt, t) - self.surrogate(partner, alt, t)) > 0.02:
                break
            shared.append(t)
        return shared

    def build_pair(self, primary: ChartSet, partner: ChartSet, tol: float = 0.025):
        """The takeoff lines, then the APR lines. Where both charts share their values (below
        the takeoff knee, where the domain reads the line) the APR line takes the takeoff
        tenths; the APR bands that those tenths would break are laid on the takeoff line as
        further constraints, and the shared stretch ends at an APR break when a band across
        its warm end cannot follow. Everywhere the domain reads it, the APR line stays no more
        than `tol` below the takeoff line, less than the given sea-level lines dip."""
        for alt in primary.knots:
            if alt == 0:
                continue
            pb, pts, ptarget, pfixed = self._setup(primary, alt)
            qb, qts, qtarget, qfixed = self._setup(partner, alt)
            shared = self._shared_range(primary, partner, alt, pts)
            read_lo = min(line_read_range(primary, alt)[0], line_read_range(partner, alt)[0])
            hard = [t for t in shared if t >= read_lo - 4.0]
            apr_breaks = sorted({b for ch in partner.structure[alt] for b in ch[0]})
            extras, qvals = [], None
            for _ in range(12):
                pvals = choose_values(pts, ptarget, pb, pfixed, extra=extras)
                if pvals is None:  # the added constraints are too many: none of them
                    extras = []
                    hard = []
                    pvals = self._run(primary, alt, pb, pts, ptarget, pfixed)
                pvals = self.raised(primary, alt, pb, pts, pvals)
                primary.grids[alt] = (pts, pvals)
                self.fit_line_of(primary, alt)
                same = dict(qfixed)
                for i, t in enumerate(qts):
                    if t in shared:
                        qtarget[i] = float(pvals[pts.index(t)])
                    if t in hard:
                        same.setdefault(i, pvals[pts.index(t)])
                self._floor_partner(primary, partner, alt, qb, tol)
                qvals = choose_values(qts, qtarget, qb, same)
                if qvals is not None or not hard:
                    break
                broken = []
                for b in qb:
                    c = None if b.open else _clip_band(b, hard[0], hard[-1])
                    if c is not None and not any((x.lo, x.hi) == (c.lo, c.hi) for x in extras) \
                            and not band_holds(c, pts, pvals):
                        broken.append(c)
                if not broken:
                    # APR bands whose pieces through the shared tenths would dip below the
                    # takeoff line: laid on the takeoff line with that dip bounded.
                    for b in qb:
                        c = None if b.open else _clip_band(b, hard[0], hard[-1])
                        if c is None or any((x.lo, x.hi) == (c.lo, c.hi) for x in extras):
                            continue
                        if _dips_below(c, pts, pvals, lambda t: line_value(primary, alt, t), tol):
                            c.dip_tol = tol
                            broken.append(c)
                if broken:
                    extras += broken
                else:  # end the shared stretch at the APR break below its warm end
                    below = [b for b in apr_breaks if b < hard[-1]]
                    hard = [t for t in hard if below and t <= below[-1]]
            if qvals is None:
                qvals = self._run(partner, alt, qb, qts, qtarget, qfixed)
            if hard:
                self.notes.append(f"{partner.key} {alt} ft: takeoff tenths shared from "
                                  f"{hard[0]:g} to {hard[-1]:g} deg C"
                                  f" ({len(extras)} APR bands laid on the takeoff line)")
            else:
                self.notes.append(f"{partner.key} {alt} ft: no tenths shared with takeoff")
            qvals = self.raised(partner, alt, qb, qts, qvals)
            partner.grids[alt] = (qts, qvals)
            self.fit_line_of(partner, alt)

    def _floor_partner(self, primary, partner, alt, qb, tol):
        lo = line_read_range(partner, alt)[0] - 0.5

        def floor(t, a=alt, lo=lo):
            return 10.0 * (line_value(primary, a, t) - tol) if t >= lo else -math.inf
        for b in qb:
            b.floor = floor

    def build_below(self, s: ChartSet, ref: ChartSet, margin: float = 0.2):
        """A chart held at least `margin` below a reference chart's line of the same altitude
        (where the reference has one)."""
        for alt in s.knots:
            if alt == 0:
                continue
            bands, ts, target, fixed = self._setup(s, alt)
            if alt in ref.knots:
                lo = line_read_range(ref, alt)[0] - 0.5

                def ceil(t, a=alt, lo=lo):
                    return 10.0 * (line_value(ref, a, t) - margin) if t >= lo else math.inf
                for b in bands:
                    b.ceil = ceil
            vals = self.raised(s, alt, bands, ts, self._run(s, alt, bands, ts, target, fixed))
            s.grids[alt] = (ts, vals)
            self.fit_line_of(s, alt)

    def raised(self, s: ChartSet, alt: int, bands: list, ts: list, vals: list,
               table: dict = RAISED) -> list:
        """The chosen tenths with the values of `table` (RAISED, or LIFTED) put in: each at
        least the value chosen, every band still of its degree and running its way (and, for
        the maximum-continuous chart, under its ceiling)."""
        up = table.get((s.key, alt))
        if not up:
            return vals
        vals = list(vals)
        for t, v in up.items():
            i = ts.index(float(t))
            assert int(round(v * 10)) >= vals[i], (s.key, alt, t)
            vals[i] = int(round(v * 10))
        for b in bands:
            assert band_holds(b, ts, vals), (s.key, alt, b.lo, b.hi)
            if b.step_min is not None:
                assert b.step_min <= vals[b.i1] - vals[b.i0] <= b.step_max, (s.key, alt, b.lo)
            if b.ceil is not None:
                at, _, _, E, temps = _band_operators(b)
                sub = np.array(vals[b.i0:b.i1 + 1], dtype=float)
                assert np.all(E @ sub <= np.array([b.ceil(t) for t in temps]) + 1e-9), \
                    (s.key, alt, b.lo, b.hi)
        return vals

    def fit_line_of(self, s: ChartSet, alt: int):
        """Each half's pieces through the line's tenths (least squares inside the long
        quartic bands)."""
        ts, vals = s.grids[alt]
        lines = []
        for ci, (breaks, degrees) in enumerate(s.structure[alt]):
            if s.split is None:
                lo, hi = ts[0], ts[-1]
            elif ci == 0:
                lo, hi = s.split, ts[-1]
            else:
                lo, hi = ts[0], s.split
            xs = [t for t in ts if lo <= t <= hi]
            ys = [vals[ts.index(t)] / 10.0 for t in xs]
            inner = set()
            for i, d in enumerate(degrees):
                bh = breaks[i - 1] if i > 0 else None
                bl = breaks[i] if i < len(breaks) else None
                if bh is not None and bl is not None and (alt, bl, bh) in s.lsq:
                    inner |= {t for t in xs if bl < t < bh}
            pins = [(x, y) for x, y in zip(xs, ys) if x not in inner]
            bands_asc = [Band(d) for d in reversed(degrees)]
            res = fit_line(sorted(breaks), bands_asc, xs, ys, pins=pins, descending=True)
            lines.append(res.line)
        s.lines[alt] = lines

    def lift(self):
        """The LIFTED tenths put in once every line is built (no line's choice sees them), each
        line's pieces fitted again through its tenths."""
        for (key, alt) in sorted(LIFTED):
            s = self.sets[key]
            bands, ts, _, _ = self._setup(s, alt)
            assert ts == s.grids[alt][0], (key, alt)
            assert not {float(t) for t, _ in s.pins.get(alt, [])} & \
                {float(t) for t in LIFTED[(key, alt)]}, ("a stated value stays", key, alt)
            vals = self.raised(s, alt, bands, ts, s.grids[alt][1], LIFTED)
            s.grids[alt] = (ts, vals)
            self.fit_line_of(s, alt)

    def build(self):
        S = self.sets
        self.build_pair(S["TakeoffN1Off"], S["TakeoffN1APROff"])
        self.build_pair(S["TakeoffN1On"], S["TakeoffN1APROn"])
        self.build_below(S["MCTN1Off"], S["TakeoffN1Off"])
        self.build_below(S["MCTN1On"], S["TakeoffN1On"])
        self.before = {k: dict(s.lines) for k, s in S.items()}
        self.lift()
        return S


# --------------------------------------------------------------------------------------------
# Checks, run through the mirrored mechanism.

ISA_LAPSE = 0.00198
HOT_LIMIT_LAPSE = 0.0023571
LEVEL_OFF_MAX = 4000.0  # the maximum-continuous chart is read up to this far above the airport


def domain(chart: str, pa: float):
    """Temperatures the takeoff screen lets through at a pressure altitude: from 15 deg C
    below ISA up to 54 - 0.0023571 x PA; the maximum-continuous chart is read at the level-off
    altitude, up to LEVEL_OFF_MAX above an airport whose temperature limits apply."""
    cold = 15 - ISA_LAPSE * pa - 15
    if chart == "MCT":
        return cold, 54 - HOT_LIMIT_LAPSE * max(0.0, pa - LEVEL_OFF_MAX)
    return cold, 54 - HOT_LIMIT_LAPSE * pa


def pa_range(chart: str):
    return (0.0, 18000.0) if chart == "MCT" else (0.0, 14000.0)


def line_read_range(s: ChartSet, alt: int):
    """Temperatures at which the lookup reads a line inside the domain (from the segments on
    both sides of its knot)."""
    i = s.knots.index(alt)
    lo_pa = s.knots[i - 1] if i > 0 else alt
    hi_pa = s.knots[i + 1] if i + 1 < len(s.knots) else alt
    top_pa = pa_range(s.chart)[1]
    hi_pa = min(hi_pa, top_pa)
    lo_pa = min(lo_pa, top_pa)
    return domain(s.chart, hi_pa)[0], domain(s.chart, lo_pa)[1]


WORKED = [
    # (set, ChartPA, ChartOAT, AntiIce, N1 as printed) stated by the flight manual
    ("TakeoffN1Off", 0, 15, 0, "94.1125"), ("TakeoffN1On", 0, 15, 1, "94.05"),
    ("TakeoffN1Off", 500, 15, 0, "94.7125"), ("TakeoffN1Off", -500, 15, 0, "93.5125"),
    ("TakeoffN1Off", 1000, 15, 0, "95.3125"), ("TakeoffN1Off", 11000, 5, 0, "97.425"),
    ("TakeoffN1Off", 10000, 5, 0, "97.4875"), ("TakeoffN1Off", 12000, 5, 0, "97.3625"),
    ("TakeoffN1Off", 14000, -20, 0, "101.0"), ("TakeoffN1Off", 15000, -20, 0, "100.9"),
    ("TakeoffN1Off", 0, -28, 0, "86.7972674882053"), ("TakeoffN1Off", 0, 0, 0, "91.6"),
    ("TakeoffN1Off", 0, 60, 0, "91.4"), ("TakeoffN1Off", 0, -60, 0, "81.2"),
    ("TakeoffN1On", 0, -40, 1, "84.4"),
    ("TakeoffN1APROff", 0, 15, 0, "94.08125"), ("TakeoffN1APROff", 0, 37, 0, "97.5"),
    ("TakeoffN1Off", 0, 37, 0, "95.45"), ("TakeoffN1APROff", 5000, 30, 0, "97.5"),
    ("TakeoffN1Off", 5000, 30, 0, "95.4"), ("TakeoffN1APROn", 0, -40, 1, "84.6"),
    ("TakeoffN1APROn", 0, -24, 1, "87.5"), ("TakeoffN1APROff", 0, -34, 0, "85.7000009216168"),
    ("TakeoffN1APROff", 10000, -4, 0, "100.8"), ("TakeoffN1APROff", 10000, -2, 0, "100.8"),
    ("TakeoffN1APROff", 10000, 0, 0, "100.8"), ("TakeoffN1APROff", 0, 60, 0, "94.2"),
    ("TakeoffN1APROff", 0, -60, 0, "81.2"), ("TakeoffN1APROn", 0, -60, 1, "81.2"),
    ("MCTN1Off", 0, 15, 0, "93.55"), ("MCTN1On", 0, 15, 1, "93.45"), ("MCTN1Off", 0, 10, 0, "92.7"),
    ("MCTN1On", 0, -18, 1, "88.0"), ("MCTN1Off", 0, -40, 0, "84.1000017"),
    ("MCTN1Off", 0, -10, 0, "89.4009524"), ("MCTN1Off", 0, -25, 0, "86.8004274"),
    ("MCTN1Off", 0, 60, 0, "90.6"), ("MCTN1Off", 0, -60, 0, "88.6"), ("MCTN1On", 0, 60, 1, "100.2"),
    ("MCTN1On", 0, -60, 1, "80.3"),
]


def printed_tolerance(text: str) -> float:
    """Half a unit of the last printed digit, but at least 1e-9 (the coefficients' own
    15 digits)."""
    decimals = len(text.split(".")[1]) if "." in text else 0
    return max(0.5 * 10.0 ** -decimals, 1e-9) if decimals < 9 else 1e-9


def _closed_bands(s: ChartSet, alt: int):
    """(chain index, lo, hi, piece index ascending, least-squares) of every closed band."""
    out = []
    for ci, (breaks, degrees) in enumerate(s.structure[alt]):
        asc = sorted(breaks)
        for j in range(len(asc) + 1):
            lo = asc[j - 1] if j > 0 else None
            hi = asc[j] if j < len(asc) else None
            if s.split is not None:
                if ci == 0 and lo is None:
                    lo = s.split
                if ci == 1 and hi is None:
                    hi = s.split
            if lo is None or hi is None:
                continue
            out.append((ci, lo, hi, j, (alt, lo, hi) in s.lsq))
    return out


class Report:
    def __init__(self):
        self.lines = []
        self.failures = []

    def add(self, text):
        self.lines.append(text)

    def fail(self, text):
        self.failures.append(text)
        self.lines.append("FAIL " + text)


def check(sets: dict, sur: Surrogate, notes: list, before: dict | None = None) -> Report:
    rep = Report()
    rep.add("Thrust setting charts: generator check report")
    rep.add("")
    rep.add("Stated values (mirror of the chart procedures):")
    for key, pa, t, ai, text in WORKED:
        got = chart_value(sets[key], pa, t)
        line = f"  {key:16s} PA {pa:6} T {t:4}  {got:.10f}  stated {text}"
        if abs(got - float(text)) > printed_tolerance(text):
            rep.fail(line)
        else:
            rep.add(line)
    rep.add("")
    rep.add("Per line: worst distance of a closed band's piece from a multiple of 0.1 % N1 at its"
            " even temperatures (long quartics apart), worst join gap, worst distance from the"
            " surrogate where the line is read, extrema where it is read:")
    for key, s in sets.items():
        for alt in s.knots:
            grid_err, lsq_err, gap = 0.0, 0.0, 0.0
            for ci, lo, hi, j, lsq in _closed_bands(s, alt):
                p = s.lines[alt][ci].pieces[j]
                for t in range(int(lo), int(hi) + 1, 2):
                    v = eval_piece(p, float(t))
                    e = abs(v - round(v * 10) / 10)
                    if lsq:
                        lsq_err = max(lsq_err, e)
                    else:
                        grid_err = max(grid_err, e)
            for line in s.lines[alt]:
                for j, b in enumerate(line.breaks):
                    gap = max(gap, abs(eval_piece(line.pieces[j], b) -
                                       eval_piece(line.pieces[j + 1], b)))
            split_gap = 0.0
            if s.split is not None:
                split_gap = abs(eval_line(s.lines[alt][0], s.split) -
                                eval_line(s.lines[alt][1], s.split))
            lo, hi = line_read_range(s, alt)
            if s.anti_ice:
                hi_fit = min(hi, 10.0)
            else:
                hi_fit = hi
            ts = np.linspace(lo, hi, 400)
            fit = max(abs(line_value(s, alt, t) - sur.value(s.chart, s.anti_ice, alt, t))
                      for t in np.linspace(lo, hi_fit, 200)) if hi_fit > lo else 0.0
            ys = np.array([line_value(s, alt, t) for t in ts])
            d = np.diff(ys)
            d = np.sign(d[np.abs(d) > 1e-9])
            extrema = int(np.sum(d[1:] != d[:-1]))
            text = (f"  {key:16s} {alt:5d} ft  grid {grid_err:.2e}  long quartics {lsq_err:.4f}"
                    f"  join {gap:.2e}  split {split_gap:.1e}  surrogate {fit:.3f}"
                    f"  read {lo:6.1f}..{hi:5.1f}  extrema {extrema}")
            bad = (grid_err > 0.001 or lsq_err > s.lsq_tol or gap > s.join_tol
                   or split_gap > 1e-9 or extrema > 1)
            if bad and alt != 0:
                rep.fail(text)
            else:
                rep.add(text + ("  (given line)" if alt == 0 else ""))
    rep.add("")
    rep.add("Over the domain (pressure altitude every 100 ft, temperature every 0.25 deg C):")
    scan(sets, rep)
    rep.add("")
    rep.add(f"One corner along temperature (pressure altitude every {CORNER_PA_STEP:g} ft,"
            f" temperature every {CORNER_T_STEP:g} deg C and at every break; a valley may be at"
            f" most {VALLEY_TOL} % N1 deep, the shown figure never dips and comes back):")
    corners(sets, rep)
    if before is not None:
        rep.add("")
        rep.add("Lifted tenths against the lines built before them (pressure altitude every 50 ft,"
                " temperature every 0.25 deg C and at every break):")
        never_lower(sets, before, rep)
    rep.add("")
    rep.add("Maximum continuous below takeoff, line by line:")
    mct_margin(sets, rep)
    rep.add("The thrust charts read no wind or runway slope: no relation here depends on them.")
    if notes:
        rep.add("")
        rep.add("Notes:")
        for n in notes:
            rep.add("  " + n)
    return rep


KNEE_FLAT = 0.01  # % N1: a line within this of its highest value is at its knee


def _knee(s: ChartSet, alt: int, lo: float, hi: float) -> tuple:
    """Where a line is at its highest where it is read (its flat-rating knee, or the flat top
    it keeps for a while): the first and last temperatures within KNEE_FLAT of its highest
    value; infinite while it still rises at the warm end of its range."""
    ts = np.linspace(lo, hi, int((hi - lo) / 0.05) + 1)
    ys = np.array([line_value(s, alt, t) for t in ts])
    near = np.where(ys >= ys.max() - KNEE_FLAT)[0]
    first = math.inf if near[0] == len(ts) - 1 else float(ts[near[0]])
    last = math.inf if near[-1] == len(ts) - 1 else float(ts[near[-1]])
    return first, last


KNEE_MARGIN = 0.3  # deg C either side of a knee left free (the scan's step is 0.25 deg C)


def scan(sets: dict, rep: Report):
    for key, s in sets.items():
        pa0, pa1 = pa_range(s.chart)
        worst_alt, worst_temp, lo_val, hi_val = 0.0, 0.0, 1e9, -1e9
        where_alt = where_temp = None
        knees = {a: _knee(s, a, *line_read_range(s, a)) for a in s.knots}
        for pa in np.arange(pa0, pa1 + 1, 100.0):
            t0, t1 = domain(s.chart, pa)
            ts = np.arange(math.ceil(t0 * 4) / 4, t1 + 1e-9, 0.25)
            ys = np.array([chart_value(s, pa, t) for t in ts])
            lo_val, hi_val = min(lo_val, ys.min()), max(hi_val, ys.max())
            # Rise up to the knee, fall beyond: where both lines of the segment rise, the
            # chart rises; where both fall, it falls (between the two knees the lookup blends
            # a rising and a falling line).
            i = max(k for k in range(len(s.knots) - 1) if s.knots[k] <= pa) \
                if pa < s.knots[-1] else len(s.knots) - 2
            k_lo = min(knees[s.knots[i]][0], knees[s.knots[i + 1]][0]) - KNEE_MARGIN
            k_hi = max(knees[s.knots[i]][1], knees[s.knots[i + 1]][1]) + KNEE_MARGIN
            d = np.diff(ys)
            mid = 0.5 * (ts[1:] + ts[:-1])
            wrong = np.concatenate([-d[mid < k_lo], d[mid > k_hi]])
            if len(wrong) and wrong.max() > worst_temp:
                worst_temp = float(wrong.max())
                tt = np.concatenate([mid[mid < k_lo], mid[mid > k_hi]])
                where_temp = (pa, float(tt[int(np.argmax(wrong))]))
            # Rise with altitude wherever the higher line of the segment has not passed its
            # knee.
            i = max(k for k in range(len(s.knots) - 1) if s.knots[k] <= pa) \
                if pa < s.knots[-1] else len(s.knots) - 2
            upper = s.knots[i + 1]
            for t in ts:
                if t <= knees[upper][0]:
                    lo_v = line_value(s, s.knots[i], t)
                    hi_v = line_value(s, upper, t)
                    if lo_v - hi_v > worst_alt:
                        worst_alt, where_alt = lo_v - hi_v, (pa, t)
        rep.add(f"  {key:16s} N1 {lo_val:.2f}..{hi_val:.2f}  worst turn against the knee "
                f"{worst_temp:.4f} {where_temp}  worst fall with altitude below the knee "
                f"{worst_alt:.4f} {where_alt}")
        if lo_val < 80 or hi_val > 105 or worst_temp > 1e-9 or worst_alt > 1e-9:
            if not (worst_temp <= 1e-9 and worst_alt <= 1e-9 and 80 <= lo_val and hi_val <= 105):
                rep.fail(f"  {key} domain properties")
        rep.add("    knees: " + ", ".join(f"{a}:{k[0]:.2f}" + ("" if k[1] == k[0] else
                                                               f" to {k[1]:.2f}")
                                     for a, k in knees.items()))
    for off, pair in ((0, ("TakeoffN1Off", "TakeoffN1APROff")), (1, ("TakeoffN1On",
                                                                      "TakeoffN1APROn"))):
        to, apr = sets[pair[0]], sets[pair[1]]
        worst, where = 0.0, None
        for pa in np.arange(0, 14001, 100.0):
            t0, t1 = domain("TO", pa)
            for t in np.arange(math.ceil(t0 * 4) / 4, t1 + 1e-9, 0.25):
                d = chart_value(apr, pa, t) - chart_value(to, pa, t)
                if d < worst:
                    worst, where = d, (pa, t)
        dip = printed_apr_dip(sets)
        text = (f"  APR minus takeoff, anti-ice {'on' if off else 'off'}: lowest {worst:+.4f}"
                f" at {where if worst < 0 else '-'} (PA, T); the given sea-level lines dip to"
                f" {-dip:+.4f}")
        if worst < -dip - 1e-9:
            rep.fail(text + ": APR below takeoff N1 by more than the given lines")
        else:
            rep.add(text)
    for pair in (("MCTN1Off", "TakeoffN1Off"), ("MCTN1On", "TakeoffN1On")):
        mct, to = sets[pair[0]], sets[pair[1]]
        worst = -1e9
        for pa in np.arange(0, 14001, 100.0):
            t0, t1 = domain("TO", pa)
            for t in np.arange(math.ceil(t0 * 4) / 4, t1 + 1e-9, 0.25):
                d = chart_value(mct, pa, t) - chart_value(to, pa, t)
                if d > worst:
                    worst, where = d, (pa, t)
        rep.add(f"  maximum continuous minus takeoff, {pair[0]}: highest {worst:.4f} at {where}")
        if worst > 0:
            rep.fail("maximum-continuous N1 above takeoff N1")


VALLEY_TOL = 0.032  # % N1: the deepest valley a reading along temperature may have


def shown(n1: np.ndarray) -> np.ndarray:
    """The figure the takeoff screen shows: rounded half up to a tenth (RoundHalfUpTenth)."""
    return np.floor(10.0 * n1 + 0.5) / 10.0


def valley_depths(ys: np.ndarray) -> np.ndarray:
    """How far each value lies below the lower of the highest values on either side of it."""
    left = np.maximum.accumulate(ys)
    right = np.maximum.accumulate(ys[::-1])[::-1]
    return np.minimum(left, right) - ys


def chart_breaks(s: ChartSet) -> set:
    """Every break and split temperature of a set's lines."""
    out = {b for a in s.knots for ch in s.structure[a] for b in ch[0]}
    return out | ({s.split} if s.split is not None else set())


def temperature_grid(s: ChartSet, step: float, lo: float = -60.0, hi: float = 60.0):
    """Integer multiples of step from lo to hi (k x step, as the tests read them) and every
    break and split temperature of the set's lines between them, ascending."""
    ks = np.arange(math.ceil(lo / step), math.floor(hi / step) + 1)
    return np.array(sorted(set((ks * step).tolist())
                           | {b for b in chart_breaks(s) if lo <= b <= hi}))


def readings(s: ChartSet, pas, ts, lines: dict | None = None) -> np.ndarray:
    """Chart readings at every pressure altitude (rows) and temperature (columns): each line
    once per temperature, then the lookup over pressure altitude with InterpolateKnots' own
    arithmetic. `lines` (altitude -> line halves) reads other lines than the set's."""
    lines = s.lines if lines is None else lines
    knots, n = s.knots, len(s.knots)
    widths = knot_widths(knots)
    grid = np.empty((n, len(ts)))
    for r, a in enumerate(knots):
        halves = lines[a]
        for c, t in enumerate(ts):
            t = float(t)
            grid[r, c] = eval_line(halves[0] if s.split is None or t > s.split else halves[1], t)
    out = np.empty((len(pas), len(ts)))
    for r, x in enumerate(pas):
        x = float(x)
        k = n
        for j in range(2, n):
            if x < knots[j - 1]:
                k = j
                break
        t = (knots[k - 1] - x) / widths[k - 1]
        out[r] = grid[k - 1] - t * (grid[k - 1] - grid[k - 2])
    return out


def domain_mask(s: ChartSet, pas, ts) -> np.ndarray:
    """Which (pressure altitude, temperature) the screen lets through."""
    lim = np.array([domain(s.chart, float(p)) for p in pas])
    ts = np.asarray(ts)
    return (ts[None, :] >= lim[:, :1]) & (ts[None, :] <= lim[:, 1:] + 1e-9)


def valley_rows(ys: np.ndarray, mask: np.ndarray) -> np.ndarray:
    """valley_depths of each row's stretch inside the mask (the stretch is one interval)."""
    y = np.where(mask, ys, -1e6)
    left = np.maximum.accumulate(y, axis=1)
    right = np.maximum.accumulate(y[:, ::-1], axis=1)[:, ::-1]
    return np.where(mask, np.minimum(left, right) - y, 0.0)


CORNER_PA_STEP = 1.0    # ft
CORNER_T_STEP = 0.05    # deg C
NOISE = 1e-9            # % N1: rounding noise of the lookup's arithmetic


def corners(sets: dict, rep: Report):
    """An N1 reading along temperature at a fixed pressure altitude rises to one corner and then
    falls, as every printed line does: the deepest valley anywhere in the domain (pressure
    altitude every CORNER_PA_STEP, temperature every CORNER_T_STEP and at every break), the
    altitudes where a valley beyond rounding noise is left, and those where the shown figure
    dips and comes back."""
    for key, s in sets.items():
        pa0, pa1 = pa_range(s.chart)
        pas_all = np.arange(pa0, pa1 + 1e-9, CORNER_PA_STEP)
        ts = temperature_grid(s, CORNER_T_STEP)
        worst, left, dips = (-1.0, 0.0, 0.0), [], []
        for chunk in np.array_split(pas_all, max(1, len(pas_all) // 500)):
            ys = readings(s, chunk, ts)
            mask = domain_mask(s, chunk, ts)
            d = valley_rows(ys, mask)
            ds = valley_rows(shown(ys), mask)
            deep = d.max(axis=1)
            r, c = np.unravel_index(int(np.argmax(d)), d.shape)
            if d[r, c] > worst[0]:
                worst = (float(d[r, c]), float(chunk[r]), float(ts[c]))
            left += [f"{chunk[i]:.0f}" for i in np.where(deep > NOISE)[0]]
            dips += [f"{chunk[i]:.0f} ft at {ts[int(np.argmax(ds[i]))]:+.2f} deg C (valley"
                     f" {deep[i]:.4f})" for i in np.where(ds.max(axis=1) > 0)[0]]
        text = (f"  {key:16s} deepest valley along temperature {worst[0]:.4f} % N1 at"
                f" ({worst[1]:.0f}, {worst[2]:.2f}) (PA, T); a valley beyond {NOISE:g} at {len(left)}"
                f" altitudes" + (f" ({', '.join(left[:12])}{' ...' if len(left) > 12 else ''})"
                                 if left else "")
                + f"; shown figure dipping and coming back at {len(dips)} altitudes"
                + (": " + "; ".join(dips) if dips else ""))
        if worst[0] > VALLEY_TOL or dips:
            rep.fail(text)
        else:
            rep.add(text)


def never_lower(sets: dict, before: dict, rep: Report, pa_step: float = 50.0,
                t_step: float = 0.25):
    """No reading is lower than the lines built before the LIFTED tenths went in (pressure
    altitude every pa_step, temperature every t_step and at every break, over the domain): the
    lifted tenths never lower an N1. Reports the largest lift."""
    for key, s in sets.items():
        pa0, pa1 = pa_range(s.chart)
        pas = np.arange(pa0, pa1 + 1e-9, pa_step)
        ts = temperature_grid(s, t_step)
        mask = domain_mask(s, pas, ts)
        d = np.where(mask, readings(s, pas, ts) - readings(s, pas, ts, before[key]), 0.0)
        lo = np.unravel_index(int(np.argmin(d)), d.shape)
        hi = np.unravel_index(int(np.argmax(d)), d.shape)
        text = (f"  {key:16s} lowest change {round(d[lo], 4) + 0.0:+.4f} % N1, largest lift"
                f" {d[hi]:+.4f} % N1"
                + (f" at ({pas[hi[0]]:.0f}, {ts[hi[1]]:.2f}) (PA, T)" if d[hi] > 0 else ""))
        if d[lo] < -NOISE:
            rep.fail(text + f": lowered at ({pas[lo[0]]:.0f}, {ts[lo[1]]:.2f})")
        else:
            rep.add(text)
    lifted = [f"{k} {a} ft {{" + ", ".join(f"{t:g}: {v:.1f}" for t, v in up.items()) + "}"
              for (k, a), up in sorted(LIFTED.items())]
    rep.add("  lifted tenths: " + ("; ".join(lifted) if lifted else "none"))


def mct_margin(sets: dict, rep: Report, margin: float = 0.2):
    """Each maximum-continuous line at least `margin` below the takeoff line of its altitude
    where the takeoff line is read (every 0.05 deg C and at every break)."""
    for mk, tk in (("MCTN1Off", "TakeoffN1Off"), ("MCTN1On", "TakeoffN1On")):
        mct, to = sets[mk], sets[tk]
        worst, where = -1e9, None
        for alt in mct.knots:
            if alt not in to.knots:
                continue
            lo, hi = line_read_range(to, alt)
            for t in temperature_grid(to, 0.05, lo - 0.5, hi):
                d = line_value(mct, alt, float(t)) - line_value(to, alt, float(t))
                if d > worst:
                    worst, where = d, (alt, round(float(t), 2))
        text = (f"  {mk} lines against the takeoff line of their altitude: at most {worst:+.4f}"
                f" % N1 (line, T: {where})")
        if worst > -margin + 1e-9:
            rep.fail(text + f": less than {margin} below")
        else:
            rep.add(text)


def printed_apr_dip(sets: dict) -> float:
    """The most a given sea-level APR line lies below the given sea-level takeoff line of its
    anti-ice setting where the domain reads them (every 0.01 deg C): 0.031 % N1, anti-ice off
    near 15 deg C, where the two lines' different pieces run through the same tenths. No other
    line, and no reading between lines, may dip further."""
    dip = 0.0
    for k1, k2 in (("TakeoffN1Off", "TakeoffN1APROff"), ("TakeoffN1On", "TakeoffN1APROn")):
        to, apr = sets[k1], sets[k2]
        t0, t1 = line_read_range(to, 0)
        for t in np.arange(math.ceil(t0 * 100) / 100, t1 + 1e-9, 0.01):
            dip = max(dip, line_value(to, 0, t) - line_value(apr, 0, t))
    return dip


AGREE_BELOW_KNEE = 2.0  # deg C below the takeoff knee up to which APR and takeoff agree
AGREE_TOL = 0.07


def agreement(sets: dict, rep: Report):
    """APR and takeoff lines agree within AGREE_TOL up to a knee temperature: checked where the
    domain reads each line, from its coldest (anti-ice on: from the takeoff chart's last break)
    up to AGREE_BELOW_KNEE below the takeoff line's knee."""
    for k1, k2 in (("TakeoffN1Off", "TakeoffN1APROff"), ("TakeoffN1On", "TakeoffN1APROn")):
        to, apr = sets[k1], sets[k2]
        worst = (0.0, None)
        for alt in to.knots:
            lo, hi = line_read_range(to, alt)
            knee = _knee(to, alt, lo, hi)[0]
            lo = max(lo, min(to.structure[alt][-1][0]))
            for t in np.arange(lo, min(knee - AGREE_BELOW_KNEE, hi) + 1e-9, 0.05):
                d = abs(line_value(apr, alt, t) - line_value(to, alt, t))
                if d > worst[0]:
                    worst = (d, (alt, round(float(t), 2)))
        text = (f"  APR and takeoff lines, {k1}: differ by at most {worst[0]:.4f} % N1 up to"
                f" {AGREE_BELOW_KNEE:g} deg C below the takeoff knee (line, T: {worst[1]})")
        if worst[0] > AGREE_TOL:
            rep.fail(text)
        else:
            rep.add(text)


def notes_on_descriptions(sets: dict, rep: Report):
    """Figures the flight manual describes in words, as the synthesized data has them."""
    to, apr = sets["TakeoffN1Off"], sets["TakeoffN1APROff"]
    at52 = (0.0, None)
    for alt in to.knots:
        if line_read_range(to, alt)[1] >= 52.0:
            d = line_value(apr, alt, 52.0) - line_value(to, alt, 52.0)
            if d > at52[0]:
                at52 = (d, alt)
    rep.add(f"  APR above takeoff at 52 deg C (lines read there) by up to {at52[0]:.2f} % N1"
            f" (line {at52[1]})")
    to, apr = sets["TakeoffN1On"], sets["TakeoffN1APROn"]
    cold = (0.0, None)
    for alt in to.knots:
        last = min(b for b in to.structure[alt][0][0])
        for t in np.arange(-52.0, last, 0.25):
            d = abs(line_value(apr, alt, t) - line_value(to, alt, t))
            if d > cold[0]:
                cold = (d, (alt, float(t)))
    rep.add(f"  APR and takeoff lines, anti-ice on, below the takeoff chart's last break down to"
            f" -52 deg C: differ by up to {cold[0]:.2f} % N1 (line, T: {cold[1]})")


# --------------------------------------------------------------------------------------------
# Output.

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
    rep.add(f"{len(rep.failures)} failures")
    if rep.failures:
        raise SystemExit("thrust charts: checks failed:\n" + "\n".join(rep.failures))
    return {
        f"{OUT_DIR}/thrust_tables.h": tables_header(sets),
        f"{OUT_DIR}/thrust_probes.h": probe_header(probes(sets)),
        f"{OUT_DIR}/thrust_report.txt": "\n".join(rep.lines) + "\n",
    }
