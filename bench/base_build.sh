#!/bin/sh
# Builds the sources of another commit (default: the one the move-generation
# figures are measured against) in a scratch directory, in release, with this
# tree's side-by-side programs (bench/ChoiceTrace.cpp and bench/GenerationBench.cpp)
# added to it, so that both builds run the very same measuring code.
#   bench/base_build.sh [COMMIT [SCRATCH_DIR]]  -> prints the base's build directory
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
commit=${1:-e3ebd19}
scratch=${2:-${TMPDIR:-/tmp}/lexora-base-$commit}
jobs=${JOBS:-4}
if [ ! -f "$scratch/src/CMakeLists.txt" ]; then
    mkdir -p "$scratch"
    git -C "$here" archive "$commit" --prefix=src/ | tar -x -C "$scratch"
fi
for program in choice_trace:ChoiceTrace generation_bench:GenerationBench; do
    target=${program%%:*}
    source=${program#*:}
    cmp -s "$here/bench/$source.cpp" "$scratch/src/bench/$source.cpp" ||
        cp "$here/bench/$source.cpp" "$scratch/src/bench/$source.cpp"
    grep -q "add_executable($target " "$scratch/src/bench/CMakeLists.txt" || cat >>"$scratch/src/bench/CMakeLists.txt" <<CMAKE

add_executable($target $source.cpp)
target_link_libraries($target PRIVATE lexora_core)
add_dependencies($target lexora_tries lexora_assets)
CMAKE
done
if [ ! -f "$scratch/build/build.ninja" ]; then
    cmake -S "$scratch/src" -B "$scratch/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLEXORA_SANITIZE=OFF \
        -DLEXORA_WERROR=OFF >"$scratch/configure.log" 2>&1 || { cat "$scratch/configure.log" >&2; exit 1; }
fi
cmake --build "$scratch/build" -j "$jobs" --target lexora-cli choice_trace generation_bench >"$scratch/build.log" 2>&1 ||
    { tail -n 40 "$scratch/build.log" >&2; exit 1; }
echo "$scratch/build"
