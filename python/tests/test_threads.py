"""The GIL is free while tavo computes, and Ctrl+C stops a long call."""

import os
import signal
import threading

import numpy as np
import pytest

import tavo


@pytest.fixture(scope="module")
def long_survey():
    """Enough samples that their analysis outlasts what the tests do beside it."""
    rng = np.random.default_rng(1)
    shares = rng.lognormal(0.0, 2.0, size=2000)
    return rng.poisson(shares * 3.0, size=(40, shares.size))


def test_another_thread_runs_while_tavo_computes(long_survey):
    started = threading.Event()

    def analyse():
        started.set()
        tavo.diversity(long_survey, per_sample=True, bootstrap=20, threads=1)

    worker = threading.Thread(target=analyse)
    worker.start()
    started.wait()
    # A short analysis of this thread ends while the long one still runs:
    # with the GIL held by the long one it would have had to wait for it.
    tavo.diversity(np.array([5, 3, 1, 1]), bootstrap=0)
    still_running = worker.is_alive()
    worker.join()
    assert still_running


# Each call would run for minutes: Ctrl+C must end it, not wait for it.
LONG_CALLS = {
    "diversity pooled": lambda survey: tavo.diversity(survey, bootstrap=200000, threads=1),
    "diversity per sample": lambda survey: tavo.diversity(survey, per_sample=True, bootstrap=20,
                                                          threads=1),
    "accumulation runs": lambda survey: tavo.accumulate(survey, runs=1000,
                                                        shuffle_individuals="iid", threads=1),
}


@pytest.mark.parametrize("call", LONG_CALLS)
def test_ctrl_c_stops_a_long_call_and_raises(call, long_survey):
    timer = threading.Timer(0.2, os.kill, (os.getpid(), signal.SIGINT))
    timer.start()
    try:
        with pytest.raises(KeyboardInterrupt):
            LONG_CALLS[call](long_survey)
    finally:
        timer.cancel()
    # The interrupted call left nothing behind that the next one trips on.
    assert tavo.diversity(long_survey[:2], per_sample=True, bootstrap=0).samples.shape[0] == 2
