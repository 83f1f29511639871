"""The diversity picture of tavo-cli diversity --plot, drawn with matplotlib.

One trace per order (or per sample of a per-sample result): the rarefied
part solid, the extrapolated part dashed (both through the reference
sample, so that they meet), the reference sample as a dot and the bootstrap
interval as a band. The colours are tavo's: bright curves on dark blue.
"""

from __future__ import annotations

from typing import Any, Optional

import pandas as pd

_BACKGROUND = "#000040"
_INK = "#c0c0ff"
_ORDER_COLOURS = ["#ffc800", "#00c8ff", "#ff6eaa"]
_SAMPLE_COLOURS = ["#ffc800", "#00c8ff", "#ff6eaa", "#78ff78", "#ff8c3c", "#be96ff",
                   "#ffffff", "#ff5050", "#00ffc8", "#c8ff00", "#ffb4ff", "#a0c8ff"]
_ORDER_LABELS = {0: "Richness (q = 0)", 1: "Shannon (q = 1)", 2: "Simpson (q = 2)"}
_TITLES = {"size": "Diversity by sample size", "coverage": "Diversity by sample coverage",
           "completeness": "Sample completeness"}
KINDS = tuple(_TITLES)


def _traces(result: Any, kind: str, order: Optional[int]) -> list[tuple[str, str, pd.DataFrame]]:
    """(name, colour, points with x, y, lower, upper, method) of every trace."""
    curves = result.curves
    if result.per_sample:
        order = result.orders[0] if order is None else order
        groups = list(curves[curves["order"] == order].groupby("assemblage", sort=False))
        named = [(str(name), _SAMPLE_COLOURS[i], rows)
                 for i, (name, rows) in enumerate(groups[:len(_SAMPLE_COLOURS)])]
    else:
        named = [(_ORDER_LABELS[q], _ORDER_COLOURS[q], curves[curves["order"] == q])
                 for q in sorted(set(curves["order"]))]
    if kind == "completeness":
        # Every order shares the coverage of its sizes: one trace per sample.
        named = named if result.per_sample else named[:1]
        named = [(name if result.per_sample else "Sample coverage", colour, rows)
                 for name, colour, rows in named]
    return [(name, colour, _points(rows, kind)) for name, colour, rows in named]


def _points(rows: pd.DataFrame, kind: str) -> pd.DataFrame:
    if kind == "completeness":
        y, lower, upper = "coverage", "coverage_lower", "coverage_upper"
    else:
        y, lower, upper = "estimate", "lower", "upper"
    x = rows["coverage"] if kind == "coverage" else rows["m"]
    return pd.DataFrame({"x": x.to_numpy(), "y": rows[y].to_numpy(),
                         "lower": rows[lower].to_numpy(), "upper": rows[upper].to_numpy(),
                         "method": rows["method"].to_numpy()})


def _draw_trace(ax: Any, name: str, colour: str, p: pd.DataFrame) -> None:
    solid = p[p["method"] != "extrapolation"]
    dashed = p[p["method"] != "rarefaction"]
    observed = p[p["method"] == "observed"]
    band = p.dropna(subset=["lower", "upper"])
    if len(band) >= 2:
        ax.fill_between(band["x"], band["lower"], band["upper"], color=colour, alpha=0.25,
                        linewidth=0)
    ax.plot(solid["x"], solid["y"], color=colour, linewidth=2, label=name)
    if len(dashed) >= 2:
        ax.plot(dashed["x"], dashed["y"], color=colour, linewidth=2, linestyle="--")
    ax.plot(observed["x"], observed["y"], "o", color=colour)


def _dress(ax: Any, result: Any, kind: str, order: Optional[int]) -> None:
    ax.set_facecolor(_BACKGROUND)
    size_title = ("Number of sampling units" if result.datatype == "incidence"
                  else "Number of individuals")
    ax.set_xlabel("Sample coverage" if kind == "coverage" else size_title)
    ax.set_ylabel("Sample coverage" if kind == "completeness" else "Species diversity")
    title = _TITLES[kind]
    if result.per_sample and kind != "completeness":
        shown = result.orders[0] if order is None else order
        title += ", " + _ORDER_LABELS[shown]
    ax.set_title(title)
    ax.set_xlim(left=0)
    ax.set_ylim(bottom=0)
    legend = ax.legend(loc="lower right" if kind == "completeness" else "upper left",
                       facecolor=_BACKGROUND, edgecolor=_INK)
    for text in legend.get_texts():
        text.set_color(_INK)


def plot_diversity(result: Any, kind: str, order: Optional[int], ax: Any) -> Any:
    if kind not in _TITLES:
        raise ValueError('kind must be "size", "coverage" or "completeness".')
    if order is not None and order not in result.orders:
        raise ValueError("order must be one of the orders analysed.")
    if ax is None:
        import matplotlib.pyplot as plt
        _, ax = plt.subplots(figsize=(8, 5.5))
    for name, colour, points in _traces(result, kind, order):
        _draw_trace(ax, name, colour, points)
    _dress(ax, result, kind, order)
    return ax
