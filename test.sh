#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: the suite, the same suite built with
# AddressSanitizer and UndefinedBehaviorSanitizer, and a short run of each fuzz target. Arguments go to ctest
# for both suites (./test.sh -R tst_rtf). Fails when any of the three fails.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
source scripts/sanitizers.sh

failed=()
# Runs the tests of a build folder; a failure is noted and the next stage still runs.
run_tests() {
    local folder=$1
    shift
    echo "=== Tests of $folder"
    if ! (cd "$folder" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2 "$@"); then
        failed+=("$folder")
    fi
}

scripts/build.sh
run_tests build "$@"
scripts/build.sh sanitized
run_tests build-asan "$@"
scripts/build.sh fuzz
run_tests build-fuzz

if [ ${#failed[@]} -ne 0 ]; then
    echo "Failed: the tests of ${failed[*]}" >&2
    exit 1
fi
