"""The knots of the shared chart lookups, read from their printed file (printed/lookups.txt),
for the generators that run the lookups themselves."""

from __future__ import annotations

from .printed import read_chart

_LOOKUPS = read_chart("lookups")

# The altitude lines' knots (ft) of LookupByPA; whole numbers stay ints, as the reports print
# them.
PA_KNOTS = [int(k) if k.is_integer() else k for k in _LOOKUPS.knot_values("ByPA")]
