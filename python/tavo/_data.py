"""Every form of survey data tavo takes, turned into tavo's data set.

A table is samples x species: a 2-D numpy array, a pandas DataFrame (index =
sample names, columns = species names), a scipy.sparse matrix, a biom.Table
(observations x samples, turned round) or a path to a file tavo reads. A 1-D
array or a pandas Series is one assemblage: a table of one sample.
"""

from __future__ import annotations

import errno
import os
from typing import Any, Sequence

import numpy as np
import pandas as pd

from . import _tavo

_COUNT_LIMIT = 2.0**40
NOT_WHOLE = "A count is not a whole number."
NOT_A_TABLE = "The counts must be a table (samples x species) or one assemblage (a 1-D array)."
VECTOR_FILE = ("A vector file (.vec) holds sample sizes and relative abundances, "
               "not a table of counts.")


def _whole_counts(values: Any) -> np.ndarray:
    """The counts as int64, refusing fractions, NaN and non-numbers."""
    array = np.asarray(values)
    if array.dtype == np.bool_:
        return array.astype(np.int64)
    if array.dtype.kind in "iu":
        return np.ascontiguousarray(array, dtype=np.int64)
    if array.dtype.kind != "f":
        raise ValueError(NOT_WHOLE)
    with np.errstate(invalid="ignore"):
        if not np.all(np.isfinite(array)) or np.any(array != np.floor(array)):
            raise ValueError(NOT_WHOLE)
    # Past any count tavo takes, yet within int64: tavo refuses it in its
    # own words.
    return np.clip(array, -_COUNT_LIMIT, _COUNT_LIMIT).astype(np.int64)


def _names(labels: Any) -> list[str]:
    return [str(label) for label in labels]


def _from_table(counts: Any, samples: Sequence[str] = (), species: Sequence[str] = (),
                title: str = "") -> _tavo.DataSet:
    cells = _whole_counts(counts)
    if cells.ndim == 1:
        cells = cells.reshape(1, -1)
    if cells.ndim != 2:
        raise ValueError(NOT_A_TABLE)
    return _tavo.from_counts(cells, list(samples), list(species), title)


def _labels(axis: pd.Index) -> list[str]:
    # A plain numbered axis names nothing: tavo then numbers the samples (or
    # species) from 1, as for a matrix file.
    return [] if isinstance(axis, pd.RangeIndex) else _names(axis)


def _from_frame(frame: pd.DataFrame) -> _tavo.DataSet:
    return _from_table(frame.to_numpy(), _labels(frame.index), _labels(frame.columns))


def _from_series(series: pd.Series) -> _tavo.DataSet:
    samples = [] if series.name is None else [str(series.name)]
    return _from_table(series.to_numpy(), samples, _names(series.index))


def _is_biom_table(data: Any) -> bool:
    kind = type(data)
    return kind.__name__ == "Table" and kind.__module__.startswith("biom")


def _from_biom(table: Any) -> _tavo.DataSet:
    counts = table.matrix_data.T  # biom keeps observations in rows
    return _from_table(counts.toarray(), _names(table.ids(axis="sample")),
                       _names(table.ids(axis="observation")))


def load_file(path: "os.PathLike[str] | str", species_in_rows: bool = False,
              na_as_zero: bool = False, write_quadrat_file: bool = False) -> _tavo.DataSet:
    """The data set of a file tavo reads; OSError when it cannot be read."""
    name = os.fspath(path)
    try:
        return _tavo.load(name, bool(species_in_rows), bool(na_as_zero), write_quadrat_file)
    except ValueError as refusal:
        if not os.path.isfile(name):
            raise FileNotFoundError(errno.ENOENT, str(refusal), name) from None
        if not os.access(name, os.R_OK):
            raise PermissionError(errno.EACCES, str(refusal), name) from None
        raise


def as_data_set(data: Any, species_in_rows: bool = False,
                na_as_zero: bool = False) -> _tavo.DataSet:
    """tavo's data set of any form of survey data the package takes."""
    if isinstance(data, _tavo.DataSet):
        return data
    if isinstance(data, (str, os.PathLike)):
        return load_file(data, species_in_rows, na_as_zero)
    if isinstance(data, pd.DataFrame):
        return _from_frame(data)
    if isinstance(data, pd.Series):
        return _from_series(data)
    if _is_biom_table(data):
        return _from_biom(data)
    if hasattr(data, "toarray"):  # scipy.sparse
        return _from_table(data.toarray())
    return _from_table(data)


def frame_of(data: _tavo.DataSet) -> pd.DataFrame:
    """The table of a data set, named as tavo names it."""
    if data.is_vector:
        raise ValueError(VECTOR_FILE)
    # Names only where the file gives them: a frame with tavo's numbers as
    # names would analyse differently from the file (per-sample labels).
    samples = data.sample_names() if data.has_sample_names() else None
    species = data.species_names() if data.has_species_names() else None
    return pd.DataFrame(data.counts(), index=samples, columns=species)


def read_table(path: "os.PathLike[str] | str", species_in_rows: bool = False,
               na_as_zero: bool = False) -> pd.DataFrame:
    """Read a survey file as a DataFrame: samples in rows, species in columns.

    Parameters
    ----------
    path : str or os.PathLike
        A matrix file (.prn) or a community table (.csv, .tsv, .txt).
    species_in_rows : bool
        The table's rows are species (a community table only).
    na_as_zero : bool
        Read a missing count (empty, NA, NaN) as 0 instead of refusing it.

    Returns
    -------
    pandas.DataFrame
        Counts (int64); the index holds the sample names and the columns the
        species names, where the file gives them (else they are numbered
        from 0, and tavo numbers them from 1 as it does for the file).

    Raises
    ------
    OSError
        The file cannot be opened.
    ValueError
        The file holds no table of counts tavo reads; the message is tavo's,
        with the line and column of a bad entry.

    Example
    -------
    >>> table = tavo.read_table("meadow_survey.prn")
    >>> table.sum(axis=1)        # individuals per sample
    """
    return frame_of(load_file(path, species_in_rows, na_as_zero))
