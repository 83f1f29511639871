"""tavo.diversity against tavo-cli diversity, for every form of input."""

import biom
import numpy as np
import pandas as pd
import pytest
import scipy.sparse

import tavo
from conftest import INPUTS, run_cli

# Each job: the file, tavo-cli's flags and the same options for Python.
JOBS = {
    "abundance": ("meadow.prn", ["--seed", "31", "--coverage-levels", "0.5,0.9,0.99"],
                  dict(seed=31, coverage_levels=[0.5, 0.9, 0.99])),
    "incidence": ("meadow.prn", ["--data", "incidence", "--seed", "32", "--bootstrap", "50",
                                 "--coverage-levels", "0.8"],
                  dict(datatype="incidence", seed=32, bootstrap=50, coverage_levels=[0.8])),
    "sizes": ("meadow.prn", ["--orders", "0,2", "--sizes", "5,50,500", "--bootstrap", "20",
                             "--level", "0.9", "--seed", "3"],
              dict(orders=(0, 2), sizes=[5, 50, 500], bootstrap=20, level=0.9, seed=3)),
    "endpoint": ("meadow.prn", ["--knots", "7", "--endpoint", "2000", "--bootstrap", "0"],
                 dict(knots=7, endpoint=2000, bootstrap=0)),
    "per_sample": ("beetles.csv", ["--per-sample", "--common-coverage", "--coverage-levels",
                                   "0.5", "--seed", "33"],
                   dict(per_sample=True, common_coverage=True, coverage_levels=[0.5], seed=33)),
    "per_sample_unnamed": ("meadow.prn", ["--per-sample", "--bootstrap", "10", "--seed", "4"],
                           dict(per_sample=True, bootstrap=10, seed=4)),
}
TABLES = ("curves", "asymptotic", "coverage")


def as_form(path, form):
    """The survey file as one of the forms tavo.diversity takes."""
    if form == "path":
        return str(path)
    frame = tavo.read_table(path)
    if form == "frame":
        return frame
    if form == "numpy":
        return frame.to_numpy()
    if form == "sparse":
        return scipy.sparse.csr_matrix(frame.to_numpy())
    if form == "biom":
        return biom.Table(frame.to_numpy().T, observation_ids=[str(c) for c in frame.columns],
                          sample_ids=[str(i) for i in frame.index])
    raise AssertionError(form)


@pytest.fixture(scope="module")
def cli_tables(cli, inputs):
    """tavo-cli's CSV texts of every job, run once."""
    texts = {}
    for job, (file, flags, _) in JOBS.items():
        done = run_cli(cli, inputs, "diversity", file, *flags, "--out", job)
        assert done.returncode == 0, done.stdout + done.stderr
        for table in TABLES:
            csv = inputs / f"{job}_{table}.csv"
            texts[job, table] = csv.read_text() if csv.exists() else ""
    return texts


# The per-sample tables hold the samples' labels: numpy and scipy tables
# name no sample, a biom table names every one, so each is compared where
# tavo-cli's file does the same.
FORMS = ["path", "frame", "numpy", "sparse", "biom"]
UNNAMED = {"numpy", "sparse"}
CASES = [(job, form) for job in JOBS for form in FORMS
         if not (job == "per_sample" and form in UNNAMED)
         and not (job == "per_sample_unnamed" and form == "biom")]


def assert_same_text(text, expected):
    """The first line that differs, not a diff of the whole text (slow)."""
    lines, wanted = text.split("\n"), expected.split("\n")
    for number, (line, want) in enumerate(zip(lines, wanted), 1):
        assert line == want, f"line {number}"
    assert len(lines) == len(wanted)


@pytest.mark.parametrize("job,form", CASES)
def test_tables_equal_cli_to_the_last_digit(job, form, inputs, cli_tables):
    file, _, options = JOBS[job]
    result = tavo.diversity(as_form(inputs / file, form), **options)
    for table in TABLES:
        expected = cli_tables[job, table]
        assert_same_text(result.csv(table), expected)
        frame = getattr(result, table)
        written = frame.to_csv(index=False, float_format="%.15g", na_rep="NA",
                               lineterminator="\n") if len(frame.columns) else ""
        assert_same_text(written, expected)


def test_pooled_figures_are_the_reference_sample():
    table = tavo.read_table(INPUTS / "meadow.prn")
    result = tavo.diversity(table, bootstrap=0)
    observed = result.curves[result.curves["method"] == "observed"]
    assert result.n == table.to_numpy().sum()
    assert result.observed == (table.sum(axis=0) > 0).sum()
    assert f"{result.sample_coverage:.15g}" == f"{observed['coverage'].iloc[0]:.15g}"


def test_per_sample_figures_and_common_coverage(inputs):
    result = tavo.diversity(inputs / "beetles.csv", per_sample=True, common_coverage=True,
                            bootstrap=0)
    assert result.messages == ["Sample plot4 has fewer than 2 individuals; skipped."]
    samples = result.samples.set_index("assemblage")
    table = tavo.read_table(inputs / "beetles.csv").drop(index="plot4")
    assert samples["n"].to_dict() == table.sum(axis=1).to_dict()
    assert samples["observed"].to_dict() == (table > 0).sum(axis=1).to_dict()
    # The common coverage is the level every sample is evaluated at, and
    # the sample that sets it reaches it at twice its size.
    assert result.common_coverage_sample in samples.index
    coverage = result.coverage
    at_common = coverage[coverage["target"] == float(f"{result.common_coverage:.15g}")]
    assert set(at_common["assemblage"]) == set(samples.index)


@pytest.mark.parametrize("threads", [2, 3])
def test_numbers_do_not_depend_on_threads(threads, inputs):
    one = tavo.diversity(inputs / "beetles.csv", per_sample=True, seed=5, threads=1)
    many = tavo.diversity(inputs / "beetles.csv", per_sample=True, seed=5, threads=threads)
    assert [one.csv(t) for t in TABLES] == [many.csv(t) for t in TABLES]


def test_a_single_assemblage_is_a_table_of_one_sample():
    counts = np.array([12, 5, 3, 1, 1, 0, 7])
    as_table = tavo.diversity(counts.reshape(1, -1), bootstrap=10, seed=2)
    for single in (counts, pd.Series(counts)):
        assert tavo.diversity(single, bootstrap=10, seed=2).csv("asymptotic") == \
            as_table.csv("asymptotic")


# The extension's reading of a table is read_csv's (round trip, "NA" the
# only missing value), cell type by cell type.
TYPED_TABLES = {
    "whole, numbers, words": "order,m,method,estimate\n0,1,observed,1.5\n2,10,extrapolation,3\n",
    "missing and spelled-out numbers": "a,b,c\nNA,inf,1\n2.25,-inf,NA\n",
    "blank and nan stay text": "a,b,c\n,nan,1e-300\n1,2,0.1\n",
    "quoted names": 'assemblage,n\n"plot, north",3\n"say ""hi""",4\n',
    "header only": "order,estimate\n",
}


@pytest.mark.parametrize("blocks", [True, False], ids=["pandas blocks", "columns"])
@pytest.mark.parametrize("text", TYPED_TABLES.values(), ids=TYPED_TABLES.keys())
def test_frames_are_typed_as_read_csv_types_them(text, blocks, monkeypatch):
    import io
    from tavo import _diversity
    if not blocks:  # a pandas without the interface for building from blocks
        monkeypatch.setattr(_diversity, "make_block", None)
    expected = pd.read_csv(io.StringIO(text), float_precision="round_trip",
                           keep_default_na=False, na_values=["NA"])
    pd.testing.assert_frame_equal(_diversity.csv_frame(text), expected, check_exact=True,
                                  check_index_type=False)
