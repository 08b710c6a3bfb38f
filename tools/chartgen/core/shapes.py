"""Smooth building blocks of the generators' surrogates (no chart knowledge)."""

from __future__ import annotations

import math
from typing import Callable, Sequence


def smoothstep(x: float, a: float = 0.0, b: float = 1.0) -> float:
    """0 at and below a, 1 at and above b, C1 cubic in between."""
    if x <= a:
        return 0.0
    if x >= b:
        return 1.0
    u = (x - a) / (b - a)
    return u * u * (3 - 2 * u)


def ramp(u: float, width: float) -> float:
    """0 for u <= 0, a quadratic onset over `width`, then slope 1: the thrust lapse of a
    flat-rated engine past its corner temperature, rounded off as the charts draw it."""
    if u <= 0:
        return 0.0
    if u <= width:
        return u * u / (2 * width)
    return u - width / 2


def hermite(xs: Sequence[float], ys: Sequence[float], slopes: Sequence[float]) -> Callable:
    """Piecewise cubic Hermite curve through (xs, ys) with the given slopes; linear beyond the
    end points along the end slopes."""
    xs = list(map(float, xs))
    ys = list(map(float, ys))
    ms = list(map(float, slopes))

    def f(x: float) -> float:
        if x <= xs[0]:
            return ys[0] + ms[0] * (x - xs[0])
        if x >= xs[-1]:
            return ys[-1] + ms[-1] * (x - xs[-1])
        i = max(k for k in range(len(xs) - 1) if xs[k] <= x)
        h = xs[i + 1] - xs[i]
        t = (x - xs[i]) / h
        h00 = 2 * t ** 3 - 3 * t ** 2 + 1
        h10 = t ** 3 - 2 * t ** 2 + t
        h01 = -2 * t ** 3 + 3 * t ** 2
        h11 = t ** 3 - t ** 2
        return h00 * ys[i] + h10 * h * ms[i] + h01 * ys[i + 1] + h11 * h * ms[i + 1]

    return f


def monotone_slopes(xs: Sequence[float], ys: Sequence[float]) -> list:
    """Fritsch-Carlson slopes for a monotone Hermite curve through the points."""
    n = len(xs)
    d = [(ys[k + 1] - ys[k]) / (xs[k + 1] - xs[k]) for k in range(n - 1)]
    m = [d[0]] + [0.0] * (n - 2) + [d[-1]]
    for k in range(1, n - 1):
        if d[k - 1] * d[k] <= 0:
            m[k] = 0.0
        else:
            w1 = 2 * (xs[k + 1] - xs[k]) + (xs[k] - xs[k - 1])
            w2 = (xs[k + 1] - xs[k]) + 2 * (xs[k] - xs[k - 1])
            m[k] = (w1 + w2) / (w1 / d[k - 1] + w2 / d[k])
    return m


def pchip(xs: Sequence[float], ys: Sequence[float]) -> Callable:
    """Monotone cubic Hermite curve through the points (Fritsch-Carlson slopes), continued
    linearly past the end points along the end segments' slopes."""
    xs = [float(x) for x in xs]
    ys = [float(y) for y in ys]
    return hermite(xs, ys, monotone_slopes(xs, ys))


def smooth_max(a: float, b: float, width: float) -> float:
    return 0.5 * (a + b + math.sqrt((a - b) ** 2 + width * width))


def smooth_min(a: float, b: float, width: float) -> float:
    return 0.5 * (a + b - math.sqrt((a - b) ** 2 + width * width))
