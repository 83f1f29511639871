"""The type stubs of the extension name what it holds."""

import ast
from pathlib import Path

from tavo import _tavo

STUBS = Path(__file__).resolve().parents[1] / "tavo" / "_tavo.pyi"


def test_stubs_name_every_public_function_and_class():
    tree = ast.parse(STUBS.read_text())
    stubbed = {node.name for node in tree.body
               if isinstance(node, (ast.FunctionDef, ast.ClassDef))}
    bound = {name for name in dir(_tavo) if not name.startswith("_") and name != "version"}
    assert stubbed == bound
