"""tavo.read_table: a survey file as a DataFrame, names kept as names."""

import pandas as pd
import pytest

import tavo
from conftest import INPUTS


def test_a_community_table_as_pandas_reads_it():
    table = tavo.read_table(INPUTS / "beetles.csv")
    expected = pd.read_csv(INPUTS / "beetles.csv", index_col=0)
    pd.testing.assert_frame_equal(table, expected, check_names=False)


def test_a_matrix_file_names_nothing():
    table = tavo.read_table(INPUTS / "meadow.prn")
    lines = (INPUTS / "meadow.prn").read_text().split("\n")
    species, samples = map(int, lines[1].split())
    assert isinstance(table.index, pd.RangeIndex) and isinstance(table.columns, pd.RangeIndex)
    assert table.shape == (samples, species)
    assert table.iloc[0].tolist() == [int(v) for v in lines[2].split()]


@pytest.mark.parametrize("options,expected", [
    ({}, None),
    (dict(na_as_zero=True), [[1, 0], [2, 3]]),
    (dict(na_as_zero=True, species_in_rows=True), [[1, 2], [0, 3]]),
])
def test_missing_counts_and_species_in_rows(tmp_path, options, expected):
    path = tmp_path / "gaps.csv"
    path.write_text("site,a,b\nx,1,NA\ny,2,3\n")
    if expected is None:
        with pytest.raises(ValueError, match="line 2"):
            tavo.read_table(path, **options)
        return
    assert tavo.read_table(path, **options).to_numpy().tolist() == expected
