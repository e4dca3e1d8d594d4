# Sourced by the bench scripts from the top of the tree.
# release_cli NAME: unless the variable NAME already holds a path, builds
# spinnaroo-cli in a Release tree without the window (build-release) and puts
# the path of the program in NAME.
release_cli() {
  local -n cli_path=$1
  if [ -n "${cli_path:-}" ]; then
    return 0
  fi
  cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DSPINNAROO_BUILD_APP=OFF >/dev/null
  cmake --build build-release --target spinnaroo-cli -j"$(nproc)" >/dev/null
  cli_path=$PWD/build-release/cli/spinnaroo-cli
}
