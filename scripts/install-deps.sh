#!/usr/bin/env bash
# Installs, with apt-get, whatever tavo needs to build, test and run that is
# not on this Debian machine yet.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config ccache
  qt6-base-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libcli11-dev
  clang-14 libclang-rt-14-dev
  # nm, for the symbol check of the front ends (scripts/check_api_symbols.py)
  binutils
  fonts-liberation
  xvfb xauth
  # Microbiome tables: BIOM 2.1 (HDF5), BIOM 1.0 (JSON), QIIME 2 artifacts (zip)
  libhdf5-dev nlohmann-json3-dev libzip-dev
  # The Python package, its tests and the reference readers the tests compare with
  python3-dev python3-venv pybind11-dev python3-numpy python3-pandas python3-scipy
  python3-pytest python3-matplotlib python3-biom-format python3-skbio
  # The R package and its tests
  r-base-dev r-cran-rcpp r-cran-testthat r-cran-ggplot2 r-cran-vegan
  # The workflow
  snakemake
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
