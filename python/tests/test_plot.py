"""result.plot: the picture of tavo-cli's --plot, drawn by matplotlib."""

import matplotlib.collections
import pytest

import tavo
from conftest import INPUTS


@pytest.fixture(scope="module")
def results():
    return {"pooled": tavo.diversity(INPUTS / "meadow.prn", bootstrap=20),
            "per_sample": tavo.diversity(INPUTS / "beetles.csv", per_sample=True,
                                         bootstrap=20, orders=(1, 2))}


@pytest.mark.parametrize("result", ["pooled", "per_sample"])
@pytest.mark.parametrize("kind,xlabel,ylabel", [
    ("size", "Number of individuals", "Species diversity"),
    ("coverage", "Sample coverage", "Species diversity"),
    ("completeness", "Number of individuals", "Sample coverage"),
])
def test_bands_dashed_extrapolation_and_observed_dot(results, result, kind, xlabel, ylabel):
    ax = results[result].plot(kind=kind)
    assert (ax.get_xlabel(), ax.get_ylabel()) == (xlabel, ylabel)
    styles = {(line.get_linestyle(), line.get_marker()) for line in ax.get_lines()}
    assert {("-", "None"), ("--", "None"), ("None", "o")} <= styles
    assert any(isinstance(c, matplotlib.collections.PolyCollection) for c in ax.collections)
    assert ax.get_xlim()[0] == 0 and ax.get_ylim()[0] == 0


def test_one_trace_per_order_or_sample(results):
    pooled = results["pooled"].plot(kind="size").get_legend()
    assert [t.get_text() for t in pooled.get_texts()] == \
        ["Richness (q = 0)", "Shannon (q = 1)", "Simpson (q = 2)"]
    per_sample = results["per_sample"].plot(kind="size", order=2)
    assert per_sample.get_title() == "Diversity by sample size, Simpson (q = 2)"
    assert [t.get_text() for t in per_sample.get_legend().get_texts()] == \
        list(results["per_sample"].samples["assemblage"])


@pytest.mark.parametrize("arguments,message", [
    (dict(kind="density"), 'kind must be "size", "coverage" or "completeness".'),
    (dict(order=0), "order must be one of the orders analysed."),
])
def test_plot_refusals(results, arguments, message):
    with pytest.raises(ValueError) as refused:
        results["per_sample"].plot(**arguments)
    assert str(refused.value) == message
