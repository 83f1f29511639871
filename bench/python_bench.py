"""tavo.diversity against tavo-cli diversity, and the cost of a Python call.

1. The amplicon table of per_sample_bench (60 samples x 20,000 species,
   250,000 reads each, lognormal community with a lognormal wobble per
   sample), drawn here with numpy and written as a community table; every
   sample analysed on its own (orders 0-2, 40 knots, 200 replicates). Best
   wall time of REPEATS, tavo-cli as a process and tavo.diversity on the same
   file, interleaved so that both see the same load.
2. A survey of 50 samples x 225 species (about 21,000 individuals): the
   median time of a tavo.diversity call beyond the computation it asks of
   the library (which the binding times around the API call), with a
   DataFrame in and with the DataFrames built.

Usage: PYTHONPATH=build/python /usr/bin/python3 bench/python_bench.py [BUILD] [REPEATS]
"""

import os
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

import numpy as np
import pandas as pd

import tavo


def amplicon_table(rng: np.random.Generator) -> pd.DataFrame:
    community = 2.5 * rng.standard_normal(20000)
    rows = []
    for _ in range(60):
        shares = np.exp(community + 1.5 * rng.standard_normal(community.size))
        rows.append(rng.multinomial(250000, shares / shares.sum()))
    return pd.DataFrame(np.array(rows), index=[f"s{q + 1}" for q in range(60)],
                        columns=[f"otu{s + 1}" for s in range(community.size)])


def survey_50_by_225(rng: np.random.Generator) -> pd.DataFrame:
    abundances = rng.lognormal(-0.48, 1.5, size=225)
    return pd.DataFrame(rng.poisson(abundances, size=(50, 225)))


def wall(job) -> float:
    start = time.perf_counter()
    job()
    return time.perf_counter() - start


def load_average() -> str:
    return " ".join(Path("/proc/loadavg").read_text().split()[:3])


def compare_with_cli(cli: Path, repeats: int, folder: Path) -> None:
    table = amplicon_table(np.random.default_rng(20250601))
    path = folder / "amplicon.csv"
    table.to_csv(path)
    print(f"amplicon table: {table.shape[0]} x {table.shape[1]}, "
          f"{(table > 0).sum(axis=1).mean():.0f} species per sample; load {load_average()}")
    command = [str(cli), "diversity", str(path), "--per-sample", "--out", str(folder / "cli")]
    cli_times, python_times = [], []
    for _ in range(repeats):
        cli_times.append(wall(lambda: subprocess.run(command, check=True,
                                                     stdout=subprocess.DEVNULL)))
        python_times.append(wall(lambda: tavo.diversity(path, per_sample=True)))
    best_cli, best_python = min(cli_times), min(python_times)
    print(f"  tavo-cli diversity --per-sample: {best_cli:.2f} s   "
          f"tavo.diversity(per_sample=True): {best_python:.2f} s   "
          f"({100 * (best_python / best_cli - 1):+.1f} %)   load {load_average()}")


def call_overhead(calls: int) -> None:
    survey = survey_50_by_225(np.random.default_rng(1982))
    print(f"survey: 50 x 225, {int(survey.to_numpy().sum())} individuals")
    beyond, with_frames, computing = [], [], []
    for _ in range(calls):
        start = time.perf_counter()
        result = tavo.diversity(survey)
        total = time.perf_counter() - start
        computing.append(result._compute_seconds)
        beyond.append(total - result._compute_seconds)
        start = time.perf_counter()
        result.curves, result.asymptotic, result.coverage
        with_frames.append(beyond[-1] + time.perf_counter() - start)
    print(f"  beyond the computation ({statistics.median(computing) * 1e3:.1f} ms):"
          f" median {statistics.median(beyond) * 1e3:.3f} ms a call,"
          f" {statistics.median(with_frames) * 1e3:.3f} ms with the three DataFrames built")


def main() -> None:
    build = Path(sys.argv[1] if len(sys.argv) > 1 else "build")
    repeats = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    call_overhead(200)
    with tempfile.TemporaryDirectory() as folder:
        compare_with_cli(build / "cli" / "tavo-cli", repeats, Path(folder))


if __name__ == "__main__":
    main()
