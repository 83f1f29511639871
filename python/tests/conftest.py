"""Shared fixtures: the survey files of the repository and tavo-cli.

The package under test is the one on sys.path (PYTHONPATH=build/python in
the build tree); tavo-cli is TAVO_CLI, else build/cli/tavo-cli.
"""

import os
import shutil
import subprocess
from pathlib import Path

import matplotlib
import pytest

matplotlib.use("Agg")

ROOT = Path(__file__).resolve().parents[2]
INPUTS = ROOT / "tests" / "golden" / "inputs"


@pytest.fixture(scope="session")
def cli() -> Path:
    path = Path(os.environ.get("TAVO_CLI", ROOT / "build" / "cli" / "tavo-cli")).resolve()
    if not path.exists():
        pytest.fail(f"tavo-cli not found at {path}; set TAVO_CLI")
    return path


@pytest.fixture(scope="session")
def inputs(tmp_path_factory) -> Path:
    """A folder holding a copy of the golden inputs, for tavo-cli to run in."""
    folder = tmp_path_factory.mktemp("inputs")
    for file in INPUTS.iterdir():
        shutil.copy(file, folder)
    return folder


def run_cli(cli: Path, folder: Path, *args: str) -> subprocess.CompletedProcess:
    return subprocess.run([str(cli), *args], cwd=folder, capture_output=True, text=True)
