# shellcheck shell=bash disable=SC2034
# Sourced by the build scripts: compiles through ccache when it is installed,
# so that a second build of the same sources (a rerun of test.sh, another
# checkout) takes the objects from the cache. Sets `launcher` to the cmake
# arguments that say so (empty without ccache).
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  # Paths below the checkout are hashed relative to it: another clone hits
  # the same entries.
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
  export CCACHE_DIR=${CCACHE_DIR:-$HOME/.ccache}
fi
