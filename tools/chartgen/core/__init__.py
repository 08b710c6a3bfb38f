"""The generators' core: the mirror of the C++ chart mechanism (lookup), the band fitter
(fit), the checks and the check report (check), the takeoff screen's domain (domain), smooth
surrogate building blocks (shapes) and the C++ table writers (cpp).

Nothing here knows a chart family: the core imports only numpy and itself
(tools/generate_charts.py --check-imports proves it).
"""
