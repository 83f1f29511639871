"""Types of the extension tavo._tavo, the binding of tavo's C++ API."""

from typing import Any, Optional, Sequence

from enum import Enum

import numpy as np
import numpy.typing as npt

version: str

class DataSet:
    title: str
    path: str
    is_vector: bool
    samples: int
    species: int
    individuals: int
    sample_sizes: list[int]
    relative_abundances: list[float]
    def counts(self) -> npt.NDArray[np.int64]: ...
    def sample_names(self) -> list[str]: ...
    def species_names(self) -> list[str]: ...
    def has_sample_names(self) -> bool: ...
    def has_species_names(self) -> bool: ...

def from_counts(counts: npt.ArrayLike, sample_names: Sequence[str],
                species_names: Sequence[str], title: str) -> DataSet: ...
def load(path: str, species_in_rows: bool, na_as_zero: bool,
         write_quadrat_file: bool) -> DataSet: ...
def diversity(data: DataSet, kind: str, orders: Sequence[int], knots: int,
              sizes: Sequence[int], endpoint: Optional[int], coverage_levels: Sequence[float],
              bootstrap: int, level: float, seed: int, per_sample: bool,
              common_coverage: bool, threads: int) -> dict: ...
def compare(data: DataSet, kind: str, measures: Sequence[str], bootstrap: Optional[int],
            level: float, seed: int, observed: bool, threads: int,
            metadata_path: Optional[str], metadata_text: Optional[str],
            assemblage_by: Optional[str]) -> dict: ...
def measure_names() -> list[str]: ...
def csv_blocks(csv: str, text_columns: Sequence[str],
               blanks_missing: bool) -> tuple[list[str], int, list[tuple[list[int], Any]]]: ...

class ShuffleMethod(Enum):
    retain: int
    iid: int
    patchy: int
    aggregated: int
    exchangeable: int

class RunSettings:
    ShufInds: bool
    NoReplace: bool
    ShufSamples: bool
    RareInfreqCut: int
    Runs: int
    ShuffleOption: ShuffleMethod
    Patchiness: float
    AggregNB_k: float
    CalcF3F5F6: bool
    CalcMMFitted: bool
    RecalcC: bool
    RecalcCV: bool
    Interpolate: bool
    SepOutfiles: bool
    SummaryFile: bool
    ShufOnlyPooled: bool
    ShufIncOnly: bool
    ForceInds: int
    Seed: int
    OutputName: str
    SaveOtherFiles: bool
    CurveCsv: bool
    def __init__(self) -> None: ...

def accumulate(data: DataSet, settings: RunSettings, threads: int, write_files: bool) -> dict: ...
