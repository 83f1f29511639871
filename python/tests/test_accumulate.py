"""tavo.accumulate against the complete outputs of fixed-seed tavo-cli jobs."""

import shutil

import numpy as np
import pytest

import tavo
from conftest import INPUTS, ROOT

EXPECTED = ROOT / "tests" / "golden" / "expected"

# Golden jobs of tavo-cli run, by name: the input and the same job's
# arguments in Python.
JOBS = {
    "retain_replace": ("survey.prn", dict(runs=5, seed=7, shuffle_samples=True,
                                          shuffle_individuals="retain", save_other_files=True)),
    "iid": ("survey.prn", dict(runs=4, seed=11, shuffle_samples=True, shuffle_individuals="iid",
                               cutoff=5, ace_method="simple")),
    "patchy": ("survey.prn", dict(runs=4, seed=12, shuffle_individuals="patchy",
                                  patchiness=0.4, interpolate=False)),
    "aggregated": ("survey.prn", dict(runs=4, seed=13, shuffle_individuals="aggregated",
                                      nb_k=0.5, with_replacement=False,
                                      ace_method="recalc-c")),
    "separate_files": ("incidences.prn", dict(runs=3, seed=15, shuffle_samples=True,
                                              separate_files=True, mm_fitted=False)),
    "vector_input": ("meadow.vec", dict(runs=3, seed=16, shuffle_individuals="iid",
                                        save_other_files=True)),
    "incidences_only": ("incidences.prn", dict(runs=3, seed=21, shuffle_samples=True,
                                               shuffle_individuals="retain",
                                               incidences_only=True, shuffle_only_pooled=True)),
    "force_inds": ("survey.prn", dict(runs=4, seed=18, shuffle_individuals="iid",
                                      force_inds=40, summary=False)),
    "meadow": ("meadow.prn", dict(runs=10, seed=5, shuffle_samples=True, save_other_files=True)),
    "table_run": ("beetles.csv", dict(runs=3, seed=23, shuffle_samples=True,
                                      shuffle_individuals="iid", save_other_files=True)),
}


def reports_of(job):
    return sorted(p for p in (EXPECTED / job).iterdir() if p.suffix in (".out", ".sum"))


def prefix_of(job):
    return reports_of(job)[0].stem[:-1]  # "meadow0.out" -> "meadow"


@pytest.fixture
def job_folder(tmp_path, monkeypatch):
    for file in INPUTS.iterdir():
        shutil.copy(file, tmp_path)
    monkeypatch.chdir(tmp_path)
    return tmp_path


@pytest.mark.parametrize("job", JOBS)
def test_reports_byte_for_byte_as_tavo_cli(job, job_folder):
    file, options = JOBS[job]
    result = tavo.accumulate(file, write_reports=prefix_of(job), threads=2, **options)
    for expected in reports_of(job):
        assert (job_folder / expected.name).read_bytes() == expected.read_bytes(), expected.name
    texts = {r.out_name: r.out_text for r in result.reports}
    texts.update({r.sum_name: r.sum_text for r in result.reports if r.sum_name})
    assert texts == {p.name: p.read_text() for p in reports_of(job)}
    seed_line = (EXPECTED / job / "stdout.txt").read_text().splitlines()[-1]
    assert seed_line == f"seed: {result.next_seed}"


def cells_of(out_text):
    """The numbers of the .out table, as printed."""
    return [line.split() for line in out_text.splitlines()[2:] if line.strip()]


@pytest.mark.parametrize("form", ["frame", "numpy", "biom"])
def test_the_tables_hold_the_printed_numbers_for_every_input(form, job_folder):
    import biom
    table = tavo.read_table("survey.prn")
    data = {"frame": table, "numpy": table.to_numpy(),
            "biom": biom.Table(table.to_numpy().T, observation_ids=[f"s{c}" for c in table.columns],
                               sample_ids=[f"q{i}" for i in table.index])}[form]
    _, options = JOBS["retain_replace"]
    result = tavo.accumulate(data, **options)
    from_file = tavo.accumulate("survey.prn", **options)
    assert result.next_seed == from_file.next_seed
    printed = [["-1" if not np.isfinite(v) else f"{v:.3f}" for v in row]
               for row in result.out.to_numpy()]
    assert printed == cells_of(from_file.reports[0].out_text)
    assert list(result.out.columns) == from_file.reports[0].out_text.splitlines()[1].split()
    assert result.sum.equals(from_file.sum)


def test_separate_files_share_one_out_table():
    result = tavo.accumulate(INPUTS / "incidences.prn", runs=3, seed=15, separate_files=True)
    assert list(result.out["file"].unique()) == [0, 1, 2]
    for report in result.reports:
        rows = result.out[result.out["file"] == report.file].drop(columns="file")
        assert rows.reset_index(drop=True).equals(report.out)


def refusal_of(job):
    lines = (EXPECTED / job / "stdout.txt").read_text().splitlines()
    after_load = lines[[i for i, l in enumerate(lines) if l.startswith("Loaded")][0] + 1:]
    return "\n".join(after_load).removeprefix("Error: ")


@pytest.mark.parametrize("job,file,options", [
    ("refused_cutoff", "survey.prn", dict(cutoff=3)),
    ("refused_vector_unshuffled", "meadow.vec", dict(runs=2)),
    ("refused_incidences_only", "survey.prn",
     dict(shuffle_individuals="iid", incidences_only=True)),
])
def test_refusals_in_tavo_cli_words(job, file, options):
    with pytest.raises(ValueError) as refused:
        tavo.accumulate(INPUTS / file, **options)
    assert str(refused.value) == refusal_of(job)


@pytest.mark.parametrize("options,message", [
    (dict(shuffle_individuals="random"), 'shuffle_individuals must be None or one of "retain", '
                                         '"iid", "patchy", "aggregated", "exchangeable".'),
    (dict(ace_method="both"), 'ace_method must be "simple", "recalc-c", "recalc-cv" or '
                              '"recalc-both".'),
    (dict(seed=-1), "Random Seed must be a whole number from 0 to 4294967295."),
])
def test_arguments_refused(options, message):
    with pytest.raises(ValueError) as refused:
        tavo.accumulate(INPUTS / "survey.prn", **options)
    assert str(refused.value) == message
