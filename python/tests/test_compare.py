"""tavo.compare against tavo-cli compare: the tidy table and the distance
matrices to the last digit, groups of samples by metadata, refusals."""

import re

import numpy as np
import pandas as pd
import pytest
import skbio

import tavo
from conftest import INPUTS, run_cli

MEADOW = tavo.read_table(INPUTS / "meadow.prn").iloc[:12]
BEETLES = tavo.read_table(INPUTS / "beetles.csv").drop(index="plot4")

# Each job: the table, tavo-cli's flags and the same options for Python.
JOBS = {
    "named_all": (BEETLES, ["--measures", "all", "--seed", "5", "--bootstrap", "50"],
                  dict(measures="all", seed=5, bootstrap=50)),
    "numbered_observed": (MEADOW, ["--measures", "sorensen,bray_curtis", "--observed",
                                   "--bootstrap", "0", "--level", "0.9"],
                          dict(measures=["sorensen", "bray_curtis"], observed=True,
                               bootstrap=0, level=0.9)),
    "default": (MEADOW.iloc[:4], ["--seed", "9", "--threads", "2"], dict(seed=9, threads=2)),
}


def forms(table, path):
    return {"path": path, "frame": table, "numpy": table.to_numpy()}


@pytest.fixture(scope="module")
def cli_files(cli, inputs):
    """tavo-cli's files of every job: the table's path and every file written."""
    files = {}
    for job, (table, flags, _) in JOBS.items():
        path = inputs / f"{job}.csv"
        named = not isinstance(table.index, pd.RangeIndex)
        if named:
            table.to_csv(path)
        else:  # a matrix file, which names nothing
            path = inputs / f"{job}.prn"
            rows = "\n".join(" ".join(map(str, row)) for row in table.to_numpy())
            path.write_text(f"{job}\n{table.shape[1]} {table.shape[0]}\n{rows}\n")
        done = run_cli(cli, inputs, "compare", path.name, *flags, "--out", job)
        assert done.returncode == 0, done.stdout + done.stderr
        written = {p.name[len(job) + 1:]: p.read_text() for p in inputs.glob(f"{job}_*")}
        files[job] = (path, written)
    return files


CASES = [(job, form) for job in JOBS for form in ("path", "frame", "numpy")
         if not (form == "numpy" and job == "named_all")]


@pytest.mark.parametrize("job,form", CASES)
def test_table_and_matrices_equal_cli_to_the_last_digit(job, form, cli_files):
    table, _, options = JOBS[job]
    path, written = cli_files[job]
    result = tavo.compare(forms(table, path)[form], **options)
    assert result.csv() == written["beta.csv"]
    frame = result.table
    # An empty field and "nan" are both NaN in the frame.
    blanked = re.sub(r"(?<=,)nan(?=[,\n])", "", written["beta.csv"])
    assert frame.to_csv(index=False, float_format="%.15g", na_rep="",
                        lineterminator="\n") == blanked
    matrices = {f"{m}.dist.tsv": frame.to_csv(sep="\t", float_format="%.15g", na_rep="nan",
                                              lineterminator="\n")
                for m, frame in result.matrices.items()}
    assert matrices == {name: text for name, text in written.items() if name != "beta.csv"}


def test_distance_matrix_reads_into_skbio_as_the_frame_holds_it():
    result = tavo.compare(BEETLES, measures=["horn", "morisita_horn"], bootstrap=0)
    for measure, frame in result.matrices.items():
        matrix = result.distance_matrix(measure)
        assert isinstance(matrix, skbio.DistanceMatrix)
        assert list(matrix.ids) == list(BEETLES.index) == list(frame.index)
        np.testing.assert_array_equal(matrix.data, frame.to_numpy())
    assert result.distance_matrix().ids == result.distance_matrix("horn").ids


# Groups by metadata give what a table of the groups' pooled counts gives.
def test_metadata_groups_are_their_pooled_samples(tmp_path):
    habitats = ["wet", "dry", "wet", "bog"] * 3
    metadata = pd.DataFrame({"habitat": habitats, "plot": range(12)},
                            index=[str(q + 1) for q in range(12)])
    pooled = MEADOW.groupby(np.array(habitats), sort=False).sum()
    expected = tavo.compare(pooled, measures="all", seed=4, bootstrap=20)
    metadata.to_csv(tmp_path / "habitats.tsv", sep="\t", index_label="sample-id")
    for source in (metadata, tmp_path / "habitats.tsv"):
        grouped = tavo.compare(MEADOW.to_numpy(), measures="all", seed=4, bootstrap=20,
                               metadata=source, assemblage_by="habitat")
        assert grouped.names == ["wet", "dry", "bog"]
        assert grouped.csv() == expected.csv()


TWO = pd.DataFrame([[5, 2, 0, 1], [3, 0, 1, 0]], index=["a", "b"])
REFUSALS = [
    (TWO.iloc[:1], {}, "a comparison needs at least 2 assemblages."),
    (pd.DataFrame([[5, 2], [0, 0], [1, 1]]), {},
     "assemblage 2 is empty; nothing to compare."),
    (pd.DataFrame([[5, 2], [1, 0]], index=["x", "y"]), {},
     "assemblage y has fewer than 2 individuals; it cannot be compared."),
    (TWO, dict(datatype="incidence"),
     "assemblage a has fewer than 2 sampling units; incidence data need at least 2."),
    (TWO, dict(measures=["sorensen", "cosine"]), "measures takes \"all\" or names from: "
     + ", ".join(tavo.measure_names()) + "."),
    (TWO, dict(bootstrap=-1),
     "the number of bootstrap replicates must be a whole number of 0 or more."),
    (TWO, dict(level=0), "the confidence level must be a number between 0 and 1 (both excluded)."),
    (TWO, dict(seed=-2), "Random Seed must be a whole number from 0 to 4294967295."),
    (TWO, dict(assemblage_by="habitat"),
     "metadata and assemblage_by go together: the table of the samples and its column."),
    (TWO, dict(metadata=pd.DataFrame({"habitat": ["wet", "dry"]}, index=["a", "b"]),
               assemblage_by="soil"),
     "the metadata file has no column soil (its columns: habitat)."),
    (TWO, dict(metadata=pd.DataFrame({"habitat": ["wet"]}, index=["a"]),
               assemblage_by="habitat"),
     "the metadata file has no row for sample b of the table."),
]


@pytest.mark.parametrize("data,options,message", REFUSALS)
def test_refusals_carry_tavos_words(data, options, message):
    with pytest.raises(ValueError) as refused:
        tavo.compare(data, **options)
    assert str(refused.value) == message


def test_a_missing_metadata_file_is_an_os_error(tmp_path):
    with pytest.raises(FileNotFoundError):
        tavo.compare(TWO, metadata=tmp_path / "none.tsv", assemblage_by="habitat")


def test_ctrl_c_stops_a_long_comparison_and_raises():
    # 40 samples over 2000 species with 100000 replicates would compare for
    # minutes: Ctrl+C must end it between blocks of pairs, not wait for it.
    import os
    import signal
    import threading
    rng = np.random.default_rng(1)
    survey = rng.poisson(rng.lognormal(0.0, 2.0, size=2000) * 3.0, size=(40, 2000))
    timer = threading.Timer(0.2, os.kill, (os.getpid(), signal.SIGINT))
    timer.start()
    try:
        with pytest.raises(KeyboardInterrupt):
            tavo.compare(survey, bootstrap=100000, threads=1)
    finally:
        timer.cancel()
    # The interrupted comparison left nothing behind that the next one trips on.
    assert tavo.compare(survey[:3], bootstrap=0).names == ["1", "2", "3"]
