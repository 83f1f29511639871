"""Builds the extension tavo._tavo with the project's own CMake build.

The package lives in python/ of the tavo source tree, and the extension is
compiled from the whole tree: the Qt-free libraries and the binding, nothing
else (no window, no tests). Nothing is downloaded: pybind11, numpy and
pandas come from the system (pip install --no-build-isolation).
"""

import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

SOURCE = Path(__file__).resolve().parent.parent


def project_version() -> str:
    text = (SOURCE / "CMakeLists.txt").read_text()
    return re.search(r"project\(tavo VERSION ([0-9.]+)", text).group(1)


class CMakeBuild(build_ext):
    def build_extension(self, ext: Extension) -> None:
        package_dir = Path(self.get_ext_fullpath(ext.name)).resolve().parent
        build = Path(self.build_temp).resolve() / "cmake"
        configure = ["cmake", "-S", str(SOURCE), "-B", str(build), "-DCMAKE_BUILD_TYPE=Release",
                     "-DTAVO_CORE_ONLY=ON", "-DBUILD_TESTING=OFF", "-DTAVO_BENCH=OFF",
                     f"-DPython_EXECUTABLE={sys.executable}",
                     f"-DTAVO_PYTHON_PACKAGE_DIR={package_dir}"]
        if shutil.which("ninja"):
            configure += ["-G", "Ninja"]
        if shutil.which("ccache"):
            configure.append("-DCMAKE_CXX_COMPILER_LAUNCHER=ccache")
        subprocess.run(configure, check=True)
        subprocess.run(["cmake", "--build", str(build), "--target", "tavo_python_extension",
                        "-j", str(os.cpu_count() or 1)], check=True)


setup(version=project_version(), ext_modules=[Extension("tavo._tavo", sources=[])],
      cmdclass={"build_ext": CMakeBuild})
