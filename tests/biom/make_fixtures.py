#!/usr/bin/python3
"""Makes the microbiome-table fixtures of the tests from survey.prn.

The survey of tests/cli/data/survey.prn (8 species x 6 samples, one sample
empty) is written as BIOM 2.1 (HDF5), BIOM 1.0 sparse and dense (JSON) and a
.qza artifact, with species ids sp1..sp8 and sample ids plot1..plot6, by the
reference biom-format package; then each damaged form the readers must
refuse, made from the good files with h5py and zipfile. Run it with Debian's
interpreter (it needs python3-biom-format and python3-h5py):

    /usr/bin/python3 tests/biom/make_fixtures.py

The files are checked in; the tests only read them.
"""
import json
import os
import shutil
import zipfile

import h5py
import numpy as np
from biom.table import Table

HERE = os.path.dirname(os.path.abspath(__file__))
SURVEY = os.path.join(HERE, "..", "cli", "data", "survey.prn")
OUT = os.path.join(HERE, "data")
UUID = "6a3f1c2e-0b7d-4e59-9d1a-2c8f4b7e5a10"
FIXED_DATE = "2024-01-01T00:00:00"
FIXED_TIME = (2024, 1, 1, 0, 0, 0)


def read_survey():
    with open(SURVEY) as f:
        lines = f.read().split("\n")
    species, samples = (int(w) for w in lines[1].split())
    rows = [[int(w) for w in lines[2 + q].split()] for q in range(samples)]
    counts = np.array(rows, dtype=float).T  # observations x samples
    return counts, ["sp%d" % (s + 1) for s in range(species)], \
        ["plot%d" % (q + 1) for q in range(samples)]


def path(name):
    return os.path.join(OUT, name)


def write_hdf5(table, name):
    with h5py.File(path(name), "w") as f:
        table.to_hdf5(f, "tavo tests", compress=False)
        f.attrs["creation-date"] = FIXED_DATE  # the same input gives the same bytes


def write_artifact(name, biom_bytes, type_line="FeatureTable[Frequency]", with_table=True):
    def entry(z, name, data):  # a fixed time, so that the same input gives the same bytes
        z.writestr(zipfile.ZipInfo(UUID + name, FIXED_TIME), data)
    with zipfile.ZipFile(path(name), "w", zipfile.ZIP_DEFLATED) as z:
        entry(z, "/metadata.yaml",
              "uuid: %s\ntype: %s\nformat: BIOMV210DirFmt\n" % (UUID, type_line))
        entry(z, "/VERSION", "QIIME 2\narchive: 5\nframework: 2023.9.0\n")
        if with_table:
            entry(z, "/data/feature-table.biom", biom_bytes)


def dense_json(sparse_text):
    table = json.loads(sparse_text)
    rows, columns = table["shape"]
    dense = [[0] * columns for _ in range(rows)]
    for r, c, v in table["data"]:
        dense[r][c] = v
    table["matrix_type"] = "dense"
    table["data"] = dense
    return json.dumps(table)


def damaged_hdf5(name, change):
    shutil.copy(path("survey.biom"), path(name))
    with h5py.File(path(name), "r+") as f:
        change(f)


def set_value(f, sample, observation, value):
    """Sets the count of one observation in one sample in both matrices."""
    for axis, major, minor in (("sample", sample, observation),
                               ("observation", observation, sample)):
        indptr = f[axis + "/matrix/indptr"][:]
        indices = f[axis + "/matrix/indices"][:]
        data = f[axis + "/matrix/data"][:]
        for k in range(indptr[major], indptr[major + 1]):
            if indices[k] == minor:
                data[k] = value
        f[axis + "/matrix/data"][:] = data


def replace(f, name, values):
    del f[name]
    f.create_dataset(name, data=values)


def huge_extent(f, name):
    """An id list whose extent (2^60) no vector can hold; it stores no entry."""
    del f[name]
    f.create_dataset(name, shape=(2**60,), maxshape=(None,), chunks=(1,),
                     dtype=h5py.string_dtype())


def make_good():
    counts, species, samples = read_survey()
    table = Table(counts, species, samples, type="OTU table", create_date=FIXED_DATE)
    write_hdf5(table, "survey.biom")
    sparse = table.to_json("tavo tests")
    sparse_json = json.loads(sparse)
    sparse_json["date"] = FIXED_DATE
    with open(path("survey_sparse.json.biom"), "w") as f:
        json.dump(sparse_json, f)
    with open(path("survey_dense.json.biom"), "w") as f:
        f.write(dense_json(json.dumps(sparse_json)))
    with open(path("survey.biom"), "rb") as f:
        write_artifact("survey.qza", f.read())


def make_damaged():
    with open(path("survey.biom"), "rb") as f:
        whole = f.read()
    with open(path("truncated.biom"), "wb") as f:
        f.write(whole[: len(whole) // 2])
    # sample ids plot1..plot6; sp5 is counted in plot3 and plot6.
    damaged_hdf5("relative.biom", lambda f: set_value(f, 2, 4, 0.25))
    damaged_hdf5("negative.biom", lambda f: set_value(f, 2, 4, -2.0))
    damaged_hdf5("nan.biom", lambda f: set_value(f, 2, 4, float("nan")))
    damaged_hdf5("infinite.biom", lambda f: set_value(f, 2, 4, float("inf")))
    damaged_hdf5("too_large.biom", lambda f: set_value(f, 2, 4, 2147483648.0))
    damaged_hdf5("missing_dataset.biom", lambda f: f.__delitem__("sample/matrix/indices"))
    damaged_hdf5("indptr_decreasing.biom",
                 lambda f: replace(f, "sample/matrix/indptr", [0, 3, 2, 8, 8, 12, 15]))
    damaged_hdf5("indptr_past_nnz.biom",
                 lambda f: replace(f, "sample/matrix/indptr", [0, 3, 6, 8, 8, 12, 99]))
    damaged_hdf5("index_out_of_range.biom",
                 lambda f: f["sample/matrix/indices"].__setitem__(0, 8))
    damaged_hdf5("shape_mismatch.biom", lambda f: f.attrs.__setitem__("shape", [9, 6]))
    damaged_hdf5("huge_ids.biom", lambda f: huge_extent(f, "observation/ids"))
    damaged_hdf5("duplicate_ids.biom", lambda f: replace(
        f, "sample/ids", np.array([b"plot1", b"plot2", b"plot3", b"plot4", b"plot2", b"plot6"],
                                  dtype=object)))
    with open(path("survey_sparse.json.biom")) as f:
        text = f.read()
    with open(path("truncated.json.biom"), "w") as f:
        f.write(text[: len(text) // 2])
    table = json.loads(text)
    table["data"][0][0] = 8
    with open(path("index_out_of_range.json.biom"), "w") as f:
        json.dump(table, f)
    write_artifact("relative_frequency.qza", whole, "FeatureTable[RelativeFrequency]")
    write_artifact("no_table.qza", whole, with_table=False)
    with open(path("survey.qza"), "rb") as f:
        artifact = f.read()
    with open(path("truncated.qza"), "wb") as f:
        f.write(artifact[: len(artifact) // 2])


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    make_good()
    make_damaged()
