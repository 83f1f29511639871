"""tavo: species richness and Hill-number diversity from Python.

Counts go in as numpy arrays, pandas DataFrames, scipy.sparse matrices,
biom tables or files; results come out as DataFrames with the numbers of
tavo-cli. The computation is tavo's C++ library: it runs without the GIL,
on as many threads as asked.

    >>> import tavo
    >>> table = tavo.read_table("meadow_survey.prn")
    >>> result = tavo.diversity(table, coverage_levels=[0.9])
    >>> result.asymptotic
"""

from . import _tavo
from ._accumulate import AccumulationReport, AccumulationResult, accumulate
from ._compare import CompareResult, compare, measure_names
from ._data import read_table
from ._diversity import DiversityResult, diversity

__version__ = _tavo.version
__all__ = ["AccumulationReport", "AccumulationResult", "CompareResult", "DiversityResult",
           "accumulate", "compare", "diversity", "measure_names", "read_table"]
