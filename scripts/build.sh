#!/usr/bin/env bash
# Configures (once) and builds one build folder:
#   scripts/build.sh            the program, its tests and benchmarks into build/
#   scripts/build.sh sanitized  the program and its tests with AddressSanitizer and UndefinedBehaviorSanitizer
#                               into build-asan/ (g++ at -O1 with line tables only, no benchmarks)
#   scripts/build.sh fuzz       the fuzz targets with clang and libFuzzer into build-fuzz/
# CMAKE_BUILD_PARALLEL_LEVEL sets the number of jobs (Ninja's default: one per core and two more).
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-normal}" in
normal)
    folder=build
    options=(-S . -DCMAKE_BUILD_TYPE=RelWithDebInfo)
    ;;
sanitized)
    source scripts/sanitizers.sh
    folder=build-asan
    options=(-S . -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=g++
             "-DCMAKE_CXX_FLAGS=$CIBARIUM_SANITIZE_FLAGS" "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG"
             "-DCMAKE_EXE_LINKER_FLAGS=$CIBARIUM_SANITIZE_FLAGS" -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON)
    ;;
fuzz)
    folder=build-fuzz
    options=(-S fuzz -DCMAKE_CXX_COMPILER=clang++)
    ;;
*)
    echo "usage: scripts/build.sh [normal|sanitized|fuzz]" >&2
    exit 2
    ;;
esac
if [ ! -f "$folder/build.ninja" ]; then
    cmake "${options[@]}" -B "$folder" -G Ninja
fi
cmake --build "$folder"
