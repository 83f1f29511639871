"""Every refusal is a ValueError (OSError for files) with tavo's message."""

import numpy as np
import pandas as pd
import pytest

import tavo
from conftest import INPUTS, run_cli

TABLE = np.array([[5, 2, 0, 1], [3, 0, 1, 0]])

OPTIONS = [
    (dict(orders=(0, 3)), "orders must be 0, 1 or 2."),
    (dict(knots=0), "the number of knots must be a whole number of at least 1."),
    (dict(endpoint=0), "the endpoint must be a whole number of at least 1."),
    (dict(sizes=[10, 0]), "sizes must be whole numbers of at least 1."),
    (dict(coverage_levels=[0.5, 1.0]),
     "coverage levels must be numbers between 0 and 1 (both excluded)."),
    (dict(bootstrap=-1),
     "the number of bootstrap replicates must be a whole number of 0 or more."),
    (dict(level=1.5), "the confidence level must be a number between 0 and 1 (both excluded)."),
    (dict(seed=2**32), "Random Seed must be a whole number from 0 to 4294967295."),
    (dict(seed=-1), "Random Seed must be a whole number from 0 to 4294967295."),
    (dict(threads=0), "threads must be a whole number of at least 1."),
    (dict(datatype="presence"), 'datatype must be "abundance" or "incidence".'),
    (dict(per_sample=True, datatype="incidence"),
     'per_sample takes every sample as abundance data; it cannot be combined with '
     'datatype="incidence".'),
]


@pytest.mark.parametrize("options,message", OPTIONS)
def test_options_refused(options, message):
    with pytest.raises(ValueError) as refused:
        tavo.diversity(TABLE, **options)
    assert str(refused.value) == message


COUNTS = [
    ([[1.5, 2]], "A count is not a whole number."),
    ([[np.nan, 2]], "A count is not a whole number."),
    ([["a", "b"]], "A count is not a whole number."),
    ([[-1, 2]], "A count is below 0."),
    ([[0, 0], [0, 0]], "Every count is 0."),
    ([[2**31, 1]], "The counts add up to more than 2147483647 individuals."),
    (np.zeros((2, 0)), "The counts hold no sample or no species."),
    (np.ones((2, 2, 2)), "The counts must be a table (samples x species) or one assemblage "
                         "(a 1-D array)."),
    (pd.DataFrame([[1, 0]], index=["a"], columns=["x", "y"]),
     "abundance data need at least 2 individuals."),
]


@pytest.mark.parametrize("counts,message", COUNTS)
def test_counts_refused(counts, message):
    with pytest.raises(ValueError) as refused:
        tavo.diversity(counts)
    assert str(refused.value) == message


# Refusals of a file and of its data, which tavo-cli words the same way
# after "Error: ".
FILES = [
    ("missing.prn", {}, FileNotFoundError),
    ("meadow.vec", {}, ValueError),
    ("bad.csv", {}, ValueError),
    ("one_sample.csv", dict(datatype="incidence"), ValueError),
    ("survey.txt", {}, ValueError),
]


@pytest.fixture
def bad_files(inputs):
    (inputs / "bad.csv").write_text("site,a,b\nx,1,2.5\n")
    (inputs / "one_sample.csv").write_text("site,a,b\nx,1,2\n")
    (inputs / "survey.txt").write_text("not a table\n")
    return inputs


@pytest.mark.parametrize("file,options,error", FILES)
def test_file_refusals_say_what_tavo_cli_says(file, options, error, bad_files, cli):
    with pytest.raises(error) as refused:
        tavo.diversity(bad_files / file, **options)
    flags = ["--data", "incidence"] if options else []
    said = run_cli(cli, bad_files, "diversity", str(bad_files / file), *flags)
    assert said.returncode == 1
    error = refused.value
    message = error.strerror if isinstance(error, OSError) else str(error)
    assert message in said.stdout + said.stderr


def test_read_table_refuses_a_vector_file():
    with pytest.raises(ValueError, match="vector file"):
        tavo.read_table(INPUTS / "meadow.vec")
