"""Shared species and similarity of assemblages, as pandas DataFrames."""

from __future__ import annotations

import errno
import os
from functools import cached_property
from typing import Any, Optional, Sequence, Union

import pandas as pd

from . import _tavo
from ._data import as_data_set
from ._diversity import _check_arguments, csv_frame, refusal

_BOOTSTRAP = "the number of bootstrap replicates must be a whole number of 0 or more."
_ASSEMBLAGE_BY = "metadata and assemblage_by go together: the table of the samples and its column."


def _measures_message() -> str:
    return f"measures takes \"all\" or names from: {', '.join(_tavo.measure_names())}."


def _measure_list(measures: Union[None, str, Sequence[str]]) -> list:
    if measures is None:
        return ["morisita_horn"]
    if isinstance(measures, str):
        measures = _tavo.measure_names() if measures == "all" else [measures]
    chosen = list(measures)
    known = set(_tavo.measure_names())
    if not all(isinstance(m, str) and m in known for m in chosen):
        raise ValueError(_measures_message())
    return chosen


def _metadata_source(metadata: Any) -> tuple:
    """(path, text) of the metadata: a file, or a DataFrame as the text of one."""
    if isinstance(metadata, (str, os.PathLike)):
        return os.fspath(metadata), None
    if isinstance(metadata, pd.DataFrame):
        frame = metadata.astype(str)
        return None, frame.to_csv(sep="\t", index_label="sample-id", lineterminator="\n")
    raise ValueError("metadata must be a file name or a DataFrame (index = sample names).")


class CompareResult:
    """The result of tavo.compare().

    Attributes
    ----------
    table : pandas.DataFrame
        The tidy table of tavo-cli compare's _beta.csv: assemblage_1,
        assemblage_2, measure, order, observed, estimate, se, lower, upper;
        the rows of all assemblages together have the ids "*".
    matrices : dict of str to pandas.DataFrame
        Per asked similarity, the square matrix of distances (1 - the
        estimate, or the observed value with observed=True) of
        _MEASURE.dist.tsv, rows and columns named by the assemblages.
    names : list of str
        The assemblages, in input order.
    replicates : int
        The bootstrap replicates drawn.
    messages : list of str
        What tavo logged besides the result (the bootstrap turned off for
        many assemblages, metadata rows ignored, samples left out).
    summary : str
        The summary tavo-cli prints.
    """

    def __init__(self, raw: dict) -> None:
        self.messages = [refusal(line) for line in raw["messages"]]
        self.summary: str = raw["summary"]
        self.names: list = raw["names"]
        self.replicates: int = raw["replicates"]
        self._text: str = raw["table"]
        self._arrays: dict = raw["matrices"]

    def csv(self) -> str:
        """The tidy table as tavo-cli writes it."""
        return self._text

    @cached_property
    def table(self) -> pd.DataFrame:
        # Numbers as the CSV prints them; an empty field (no interval
        # without replicates) and "nan" (undefined) are both NaN.
        return csv_frame(self._text, ("assemblage_1", "assemblage_2"), blanks_missing=True)

    @cached_property
    def matrices(self) -> dict:
        return {measure: pd.DataFrame(array, index=self.names, columns=self.names)
                for measure, array in self._arrays.items()}

    def distance_matrix(self, measure: Optional[str] = None) -> Any:
        """The distances of one measure as a scikit-bio DistanceMatrix.

        measure defaults to the only (or first) one asked for. scikit-bio
        refuses a matrix holding undefined (NaN) distances.
        """
        from skbio import DistanceMatrix
        if measure is None:
            if not self._arrays:
                raise ValueError("no distance matrix: no similarity was asked for.")
            measure = next(iter(self._arrays))
        if measure not in self._arrays:
            raise ValueError(f"no distance matrix of {measure}; there are: "
                             f"{', '.join(self._arrays) or 'none'}.")
        return DistanceMatrix(self._arrays[measure], ids=self.names)

    def __repr__(self) -> str:
        return (f"<tavo.CompareResult {len(self.names)} assemblages, "
                f"{self.replicates} replicates, matrices: {', '.join(self._arrays) or 'none'}>")


def _raise_refusal(raw: dict, metadata_path: Optional[str]) -> None:
    message = "\n".join(refusal(line) for line in raw["messages"] if line.startswith("Error"))
    if raw["status"] == "bad_metadata" and metadata_path is not None:
        if not os.path.isfile(metadata_path):
            raise FileNotFoundError(errno.ENOENT, message, metadata_path)
    raise ValueError(message)


def compare(data: Any, datatype: str = "abundance",
            measures: Union[None, str, Sequence[str]] = None, bootstrap: Optional[int] = None,
            level: float = 0.95, seed: int = 0, observed: bool = False,
            threads: Optional[int] = None, metadata: Any = None,
            assemblage_by: Optional[str] = None) -> CompareResult:
    """Shared species and similarity of assemblages, allowing for unseen species.

    Every pair of assemblages gets the shared species (with an analytic
    interval), observed and estimated Sorensen and Jaccard, Chao's
    abundance-based Jaccard and Sorensen, Horn, Morisita-Horn, regional
    overlap and Bray-Curtis; three or more also the measures of all of them
    together. The numbers are those of ``tavo-cli compare`` with the same
    options, to the last digit of its files.

    Parameters
    ----------
    data : array-like, DataFrame, scipy.sparse matrix, biom.Table or path
        Counts, samples x species, as tavo.diversity takes them.
    datatype : {"abundance", "incidence"}
        Abundance: every sample (or group) an assemblage, a group's counts
        pooled. Incidence: a group's samples are its sampling units.
    measures : "all", a name or a list of names, optional
        The measures whose distance matrices are made (default
        "morisita_horn"); tavo.measure_names() lists them. The table holds
        every measure, or above 100 assemblages these only.
    bootstrap : int, optional
        Bootstrap replicates (default 200, and 0 above 100 assemblages);
        0 gives no intervals.
    level : float
        Confidence level of the intervals.
    seed : int
        Seed of the replicates, 0 to 4294967295.
    observed : bool
        Matrices of the observed values instead of the estimates.
    threads : int, optional
        Threads to compute with (default one per core). The numbers do not
        depend on it.
    metadata : path or DataFrame, optional
        A sample metadata table (index or first column the sample names).
    assemblage_by : str, optional
        With metadata: the column whose values group the samples, each
        value one assemblage.

    Returns
    -------
    CompareResult
        The tidy ``table``, the distance ``matrices`` (DataFrames) and
        ``distance_matrix(measure)`` for scikit-bio.

    Raises
    ------
    ValueError
        With tavo's message, when an option, the metadata or the data
        cannot be used.
    OSError
        When a file cannot be read.
    KeyboardInterrupt
        On Ctrl+C, which stops the comparison at its next block of pairs.

    Example
    -------
    >>> import pandas as pd, tavo
    >>> table = pd.DataFrame({"oak": [12, 3, 0], "ash": [0, 5, 4], "elm": [1, 1, 9]},
    ...                      index=["plot1", "plot2", "plot3"])
    >>> result = tavo.compare(table, measures=["sorensen", "morisita_horn"], seed=1)
    >>> result.table[["assemblage_1", "assemblage_2", "measure", "estimate"]]
    >>> result.matrices["morisita_horn"]
    >>> result.distance_matrix("morisita_horn")     # needs scikit-bio
    """
    _check_arguments(datatype, seed, threads, False)
    chosen = _measure_list(measures)
    if bootstrap is not None and (isinstance(bootstrap, bool) or not isinstance(bootstrap, int)
                                  or bootstrap < 0):
        raise ValueError(_BOOTSTRAP)
    if (metadata is None) != (assemblage_by is None):
        raise ValueError(_ASSEMBLAGE_BY)
    path, text = _metadata_source(metadata) if metadata is not None else (None, None)
    raw = _tavo.compare(as_data_set(data), datatype, chosen, bootstrap, level, seed,
                        bool(observed), threads or 0, path, text,
                        None if assemblage_by is None else str(assemblage_by))
    if raw["status"] != "ok":
        _raise_refusal(raw, path)
    return CompareResult(raw)


def measure_names() -> list:
    """The names of the measures tavo.compare reports, in the table's order."""
    return _tavo.measure_names()
