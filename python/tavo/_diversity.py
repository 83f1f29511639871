"""Hill-number diversity with bootstrap intervals, as pandas DataFrames."""

from __future__ import annotations

from functools import cached_property
from typing import Any, Optional, Sequence

import numpy as np
import pandas as pd

from . import _tavo
from ._data import as_data_set

# Blocks handed to pandas as they are cost half of what a dict of columns
# does; make_block is pandas' interface for libraries that build frames so.
# Without it, the columns one by one.
try:
    from pandas.core.internals import BlockManager
    from pandas.core.internals.api import make_block
except ImportError:
    make_block = None
_NO_TABLE = pd.DataFrame()

_PER_SAMPLE_INCIDENCE = ("per_sample takes every sample as abundance data; it cannot be "
                         "combined with datatype=\"incidence\".")
_SEED = "Random Seed must be a whole number from 0 to 4294967295."
_THREADS = "threads must be a whole number of at least 1."
_DATATYPE = "datatype must be \"abundance\" or \"incidence\"."


def refusal(line: str) -> str:
    """A line of tavo's log as an exception says it: without "Error: "."""
    return line[len("Error: "):] if line.startswith("Error: ") else line


def csv_frame(text: str, text_columns: Sequence[str] = (),
              blanks_missing: bool = False) -> pd.DataFrame:
    """One of tavo's CSV tables as a DataFrame, its numbers as the file prints them.

    Columns are int64, float64 or text (object), typed as pandas.read_csv
    types them; the extension splits and reads the text in one pass and
    hands over each type's columns as one block.
    """
    names, rows, blocks = _tavo.csv_blocks(text, list(text_columns), blanks_missing)
    if not names:
        return _NO_TABLE.copy()
    arrays = [(places, values if isinstance(values, np.ndarray)
               else np.array(values, dtype=object).reshape(len(places), rows))
              for places, values in blocks]
    columns = pd.Index(np.array(names, dtype=object), dtype=object, copy=False)
    if make_block is None:
        by_place = {}
        for places, values in arrays:
            by_place.update((places[j], values[j]) for j in range(len(places)))
        return pd.DataFrame({names[c]: by_place[c] for c in range(len(names))}, copy=False)
    made = [make_block(values, placement=places, ndim=2) for places, values in arrays]
    return pd.DataFrame(BlockManager(made, [columns, pd.RangeIndex(rows)]))


def _frame(text: str, per_sample: bool) -> pd.DataFrame:
    # The frames hold the numbers as the CSV files print them, so that a
    # frame written back with to_csv(float_format="%.15g", na_rep="NA")
    # is tavo-cli's file, byte for byte.
    return csv_frame(text, ("assemblage",) if per_sample else ())


class DiversityResult:
    """The result of tavo.diversity().

    Attributes
    ----------
    curves, asymptotic, coverage : pandas.DataFrame
        The tables of tavo-cli diversity's _curves.csv, _asymptotic.csv and
        _coverage.csv (coverage is empty without coverage_levels); with
        per_sample they start with the column "assemblage".
    n, observed, sample_coverage : int, int, float
        Pooled: the individuals (or sampling units), the observed species
        and the sample coverage of the reference sample.
    samples : pandas.DataFrame
        Per sample: assemblage, n, observed, coverage and the seed of its
        bootstrap replicates.
    common_coverage, common_coverage_sample : float or None, str or None
        Per sample with common_coverage=True: the common level and the
        sample that sets it.
    messages : list of str
        What tavo logged besides the result (samples left out).
    summary : str
        The summary tavo-cli prints.
    """

    def __init__(self, raw: dict, datatype: str, per_sample: bool,
                 orders: Sequence[int]) -> None:
        self.datatype = datatype
        self.per_sample = per_sample
        self.orders = tuple(orders)
        self.messages = [refusal(line) for line in raw["messages"]]
        self.summary: str = raw["summary"]
        self._texts = {name: raw[name] for name in ("curves", "asymptotic", "coverage")}
        self._compute_seconds: float = raw["compute_seconds"]
        if per_sample:
            self._sample_rows = raw["samples"]
            self.common_coverage: Optional[float] = raw["common_coverage"]
            self.common_coverage_sample: Optional[str] = raw["common_coverage_sample"]
        else:
            self.n: int = raw["n"]
            self.observed: int = raw["observed"]
            self.sample_coverage: float = raw["sample_coverage"]

    def csv(self, table: str) -> str:
        """The text of one table ("curves", "asymptotic" or "coverage"), as tavo-cli writes it."""
        return self._texts[table]

    @cached_property
    def curves(self) -> pd.DataFrame:
        return _frame(self._texts["curves"], self.per_sample)

    @cached_property
    def asymptotic(self) -> pd.DataFrame:
        return _frame(self._texts["asymptotic"], self.per_sample)

    @cached_property
    def coverage(self) -> pd.DataFrame:
        return _frame(self._texts["coverage"], self.per_sample)

    @cached_property
    def samples(self) -> pd.DataFrame:
        if not self.per_sample:
            raise AttributeError("samples: only a per-sample analysis has them")
        return pd.DataFrame(self._sample_rows,
                            columns=["assemblage", "n", "observed", "coverage", "seed"])

    def plot(self, kind: str = "size", order: Optional[int] = None, ax: Any = None) -> Any:
        """Draw the curves with matplotlib, as tavo-cli diversity --plot does.

        kind is "size" (diversity by sample size), "coverage" (diversity by
        sample coverage) or "completeness" (coverage by sample size); order
        chooses the order drawn of a per-sample result (the first analysed by
        default). Returns the matplotlib Axes.
        """
        from ._plot import plot_diversity
        return plot_diversity(self, kind, order, ax)

    def __repr__(self) -> str:
        if self.per_sample:
            return f"<tavo.DiversityResult per sample: {len(self._sample_rows)} assemblages>"
        return (f"<tavo.DiversityResult n={self.n} observed={self.observed} "
                f"coverage={self.sample_coverage:.6g}>")


def _list_or_empty(values: Optional[Sequence[Any]]) -> list:
    return [] if values is None else list(values)


def _check_arguments(datatype: str, seed: int, threads: Optional[int], per_sample: bool) -> None:
    if datatype not in ("abundance", "incidence"):
        raise ValueError(_DATATYPE)
    if isinstance(seed, bool) or not isinstance(seed, int) or not 0 <= seed <= 0xFFFFFFFF:
        raise ValueError(_SEED)
    if threads is not None and (not isinstance(threads, int) or threads < 1):
        raise ValueError(_THREADS)
    if per_sample and datatype == "incidence":
        raise ValueError(_PER_SAMPLE_INCIDENCE)


def _raise_refusal(raw: dict) -> None:
    if raw["status"] == "bad_options":
        raise ValueError(raw["problems"][0])
    raise ValueError("\n".join(refusal(line) for line in raw["messages"]))


def diversity(data: Any, datatype: str = "abundance", orders: Sequence[int] = (0, 1, 2),
              knots: int = 40, sizes: Optional[Sequence[int]] = None,
              endpoint: Optional[int] = None, coverage_levels: Optional[Sequence[float]] = None,
              bootstrap: int = 200, level: float = 0.95, seed: int = 0,
              per_sample: bool = False, common_coverage: bool = False,
              threads: Optional[int] = None) -> DiversityResult:
    """Hill numbers by rarefaction and extrapolation, with bootstrap intervals.

    The numbers are those of ``tavo-cli diversity`` with the same options,
    to the last digit of its CSV files.

    Parameters
    ----------
    data : array-like, DataFrame, scipy.sparse matrix, biom.Table or path
        Counts, samples x species (a biom.Table is turned round); a 1-D
        array or a Series is one assemblage; a path is read as tavo reads it.
    datatype : {"abundance", "incidence"}
        Pool the individuals of all samples, or count in how many samples
        each species occurs.
    orders : sequence of int
        Orders q of the Hill numbers, from 0, 1 and 2.
    knots : int
        Number of sample sizes along each curve.
    sizes : sequence of int, optional
        These sample sizes instead of the knots.
    endpoint : int, optional
        Largest sample size (default twice the reference sample).
    coverage_levels : sequence of float, optional
        Coverages in (0, 1) for the coverage-based table.
    bootstrap : int
        Bootstrap replicates; 0 gives no intervals.
    level : float
        Confidence level of the intervals.
    seed : int
        Seed of the replicates, 0 to 4294967295.
    per_sample : bool
        Every sample its own assemblage (abundance data); the tables gain
        the first column "assemblage".
    common_coverage : bool
        With per_sample: evaluate every sample at the least of their
        coverages at twice their size.
    threads : int, optional
        Threads for the bootstrap (default one per core). The numbers do
        not depend on it.

    Returns
    -------
    DiversityResult
        DataFrames ``curves``, ``asymptotic`` and ``coverage`` and the
        summary figures.

    Raises
    ------
    ValueError
        With tavo's message, when an option or the data cannot be used.
    OSError
        When a path cannot be read.
    KeyboardInterrupt
        Ctrl+C stops a pooled analysis between bootstrap replicates and a
        per-sample one between samples.

    Example
    -------
    >>> import pandas as pd, tavo
    >>> table = pd.DataFrame({"oak": [12, 3], "ash": [0, 5], "elm": [1, 1]},
    ...                      index=["plot1", "plot2"])
    >>> result = tavo.diversity(table, bootstrap=50, seed=1)
    >>> result.asymptotic[["order", "estimate", "lower", "upper"]]
    >>> result.plot(kind="size")
    """
    _check_arguments(datatype, seed, threads, per_sample)
    raw = _tavo.diversity(as_data_set(data), datatype, list(orders), knots, _list_or_empty(sizes),
                          endpoint, _list_or_empty(coverage_levels), bootstrap, level, seed,
                          per_sample, common_coverage, threads or 0)
    if raw["status"] != "ok":
        _raise_refusal(raw)
    return DiversityResult(raw, datatype, per_sample, orders)
