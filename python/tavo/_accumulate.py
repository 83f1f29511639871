"""The randomized species-accumulation job of tavo-cli run, from Python."""

from __future__ import annotations

import os
from typing import Any, Optional

import pandas as pd

from . import _tavo
from ._data import as_data_set, load_file
from ._diversity import refusal

_SHUFFLES = ("retain", "iid", "patchy", "aggregated", "exchangeable")
_ACE_METHODS = {"simple": (False, False), "recalc-c": (True, False),
                "recalc-cv": (False, True), "recalc-both": (True, True)}
_SUMMARY_COLUMNS = ["Method", "RMean", "RVar", "RDev", "RPDev", "RPOver", "QPClose"]
_SHUFFLE_WORDS = ('shuffle_individuals must be None or one of "retain", "iid", "patchy", '
                  '"aggregated", "exchangeable".')
_ACE_WORDS = 'ace_method must be "simple", "recalc-c", "recalc-cv" or "recalc-both".'
_SEED = "Random Seed must be a whole number from 0 to 4294967295."
_THREADS = "threads must be a whole number of at least 1."


class AccumulationReport:
    """One output file of a job: the .out and .sum as DataFrames and texts."""

    def __init__(self, raw: dict) -> None:
        self.file: int = raw["file"]
        self.out_name: str = raw["out_name"]
        self.out_text: str = raw["out_text"]
        self.sum_name: str = raw["sum_name"]
        self.sum_text: str = raw["sum_text"]
        # Values that are not finite stay NaN here; the report prints -1.
        self.out = pd.DataFrame(raw["rows"], columns=raw["columns"])
        self.sum = pd.DataFrame(raw["summary"], columns=_SUMMARY_COLUMNS).set_index("Method")


class AccumulationResult:
    """The result of tavo.accumulate().

    Attributes
    ----------
    out : pandas.DataFrame
        The table of the .out report: one row per number of samples pooled,
        the report's columns (Qd, Sobs, Sobs_BV, ..., the estimators). With
        separate_files, every file's rows under a first column "file".
    sum : pandas.DataFrame
        The rows of the .sum report with all samples pooled, indexed by
        Method (Sobs, Boot, Chao1, ...): RMean, RVar, RDev, RPDev, RPOver,
        QPClose (NaN where the report prints nothing or NA).
    next_seed : int
        The generator's state after the job: a job with this seed continues
        the sequence (what tavo puts back in its seed box).
    reports : list of AccumulationReport
        Per output file: the tables and the texts of its .out and .sum.
    messages : list of str
        The lines tavo logged.
    """

    def __init__(self, raw: dict, separate_files: bool) -> None:
        self.reports = [AccumulationReport(report) for report in raw["reports"]]
        self.next_seed: int = raw["next_seed"]
        self.messages: list[str] = raw["messages"]
        if separate_files:
            self.out = pd.concat([r.out.assign(file=r.file) for r in self.reports])
            self.out = self.out[["file", *self.reports[0].out.columns]].reset_index(drop=True)
            self.sum = pd.concat([r.sum.assign(file=r.file) for r in self.reports])
        else:
            self.out = self.reports[0].out
            self.sum = self.reports[0].sum

    def __repr__(self) -> str:
        return (f"<tavo.AccumulationResult {len(self.reports)} file(s), "
                f"{len(self.out)} rows, next seed {self.next_seed}>")


def _settings(runs: int, seed: int, options: dict) -> Any:
    s = _tavo.RunSettings()
    s.Runs, s.Seed = runs, seed
    s.ShufSamples = bool(options["shuffle_samples"])
    method = options["shuffle_individuals"]
    if method is not None:
        if method not in _SHUFFLES:
            raise ValueError(_SHUFFLE_WORDS)
        s.ShufInds, s.ShuffleOption = True, getattr(_tavo.ShuffleMethod, method)
    if options["ace_method"] not in _ACE_METHODS:
        raise ValueError(_ACE_WORDS)
    s.RecalcC, s.RecalcCV = _ACE_METHODS[options["ace_method"]]
    s.NoReplace = not options["with_replacement"]
    s.Patchiness, s.AggregNB_k = options["patchiness"], options["nb_k"]
    s.RareInfreqCut, s.ForceInds = options["cutoff"], options["force_inds"]
    s.CalcF3F5F6, s.CalcMMFitted = options["f3f5f6"], options["mm_fitted"]
    s.Interpolate, s.SepOutfiles = options["interpolate"], options["separate_files"]
    s.SummaryFile, s.CurveCsv = options["summary"], options["curve_csv"]
    s.ShufOnlyPooled, s.ShufIncOnly = options["shuffle_only_pooled"], options["incidences_only"]
    s.SaveOtherFiles = options["save_other_files"]
    return s


def accumulate(data: Any, runs: int = 1, seed: int = 0, shuffle_samples: bool = False,
               shuffle_individuals: Optional[str] = None, with_replacement: bool = True,
               patchiness: float = 0.0, nb_k: float = 1.0, cutoff: int = 10,
               ace_method: str = "recalc-both", f3f5f6: bool = True, mm_fitted: bool = True,
               interpolate: bool = True, separate_files: bool = False, summary: bool = True,
               curve_csv: bool = False, shuffle_only_pooled: bool = False,
               incidences_only: bool = False, force_inds: int = 0,
               save_other_files: bool = False, threads: Optional[int] = None,
               write_reports: Optional["os.PathLike[str] | str"] = None) -> AccumulationResult:
    """Species-accumulation curves with richness estimators over randomized runs.

    The job of ``tavo-cli run``: every run shuffles the data under the null
    model asked for, walks the accumulation curve sample by sample and
    computes the estimators; the statistics over the runs make the .out
    table and the .sum summary, the same numbers for the same seed.

    Parameters
    ----------
    data : array-like, DataFrame, scipy.sparse matrix, biom.Table or path
        As for tavo.diversity; a path may also be a vector file (.vec).
    runs : int
        Number of runs (below 1 makes one run).
    seed : int
        Random seed, 0 to 4294967295.
    shuffle_samples : bool
        Shuffle the order of the samples in every run (--shuffle-samples).
    shuffle_individuals : {None, "retain", "iid", "patchy", "aggregated", "exchangeable"}
        Reassign the individuals to samples by this null model.
    with_replacement : bool
        Resample individuals with replacement (False: --without-replacement).
    patchiness, nb_k : float
        Parameters of the "patchy" and "aggregated" models.
    cutoff : int
        Rare/infrequent cutoff of ACE and ICE, at least 5.
    ace_method : {"simple", "recalc-c", "recalc-cv", "recalc-both"}
        Which of coverage and coefficient of variation ACE/ICE recalculate.
    f3f5f6, mm_fitted, interpolate : bool
        The F3/F5/F6 fits, the fitted Michaelis-Menten estimator, and the
        interpolation between jackknife orders (the --no-... flags).
    separate_files : bool
        A separate output file for each run.
    summary : bool
        Make the .sum report (False: --no-summary).
    curve_csv : bool
        Also write the tidy curve table (with write_reports).
    shuffle_only_pooled, incidences_only : bool
        Shuffle only the pooled samples; shuffle incidences only.
    force_inds : int
        Force the number of individuals (0: the data set's own).
    save_other_files : bool
        With write_reports: also the quadrat file and shuf.prn.
    threads : int, optional
        Threads of the runs (default one per core); the numbers do not
        depend on it.
    write_reports : str or os.PathLike, optional
        Also write the reports under this base name (PREFIX0.out,
        PREFIX0.sum...), byte for byte as ``tavo-cli run --out PREFIX``.

    Returns
    -------
    AccumulationResult
        ``out`` and ``sum`` DataFrames, ``next_seed`` and the report texts.

    Raises
    ------
    ValueError
        With tavo's message, when a setting breaks a rule or the data
        cannot be used.
    OSError
        When a path cannot be read or a report cannot be written.
    KeyboardInterrupt
        Ctrl+C stops the job between runs.

    Example
    -------
    >>> result = tavo.accumulate("meadow_survey.prn", runs=50, seed=7,
    ...                          shuffle_samples=True)
    >>> result.out[["Qd", "Sobs", "Chao1", "Jack1"]].tail()
    >>> result.sum.loc["Chao1", "RMean"], result.next_seed
    """
    options = dict(locals())
    if isinstance(seed, bool) or not isinstance(seed, int) or not 0 <= seed <= 0xFFFFFFFF:
        raise ValueError(_SEED)
    if threads is not None and (not isinstance(threads, int) or threads < 1):
        raise ValueError(_THREADS)
    settings = _settings(runs, seed, options)
    if write_reports is not None:
        settings.OutputName = os.fspath(write_reports)
    if isinstance(data, (str, os.PathLike)):
        # As tavo-cli loads it: the quadrat file beside it when asked for.
        data_set = load_file(data, write_quadrat_file=bool(save_other_files
                                                           and write_reports is not None))
    else:
        data_set = as_data_set(data)
    raw = _tavo.accumulate(data_set, settings, threads or 0, write_reports is not None)
    if raw["status"] == "refused":
        raise ValueError(refusal(raw["problem"]))
    if raw["status"] == "write_failed":
        raise OSError("\n".join(raw["messages"][-1:]))
    if raw["status"] != "ok":
        raise MemoryError("\n".join(raw["messages"][-1:]))
    return AccumulationResult(raw, separate_files)
