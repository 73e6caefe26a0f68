#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: the suite, the same suite once more with every
# test's household on a throwaway PostgreSQL server, the suite built with AddressSanitizer and
# UndefinedBehaviorSanitizer, and a short run of each fuzz target. Arguments go to ctest for the suites
# (./test.sh -R tst_rtf). Fails when any of them fails.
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

# The suite on a server of its own, started and stopped here; the tests that do not run there yet are
# listed, with the reason, in scripts/server-pending-tests.txt.
run_server_tests() {
    local cluster address pending
    cluster=$(mktemp -d)
    rmdir "$cluster"
    if ! address=$(scripts/pg-cluster.sh start "$cluster" $$); then
        failed+=("build (the test server did not start)")
        return
    fi
    pending=$(grep -v -e '^#' -e '^$' scripts/server-pending-tests.txt | cut -d' ' -f1 | paste -sd'|')
    echo "=== Tests of build, households on a PostgreSQL server"
    if ! (cd build && CIBARIUM_TEST_ENGINE=server CIBARIUM_TEST_SERVER="$address" QT_QPA_PLATFORM=offscreen \
        ctest --output-on-failure -j2 -E "^(${pending})(@.*)?\$" "$@"); then
        failed+=("build on a server")
    fi
    scripts/pg-cluster.sh stop "$cluster"
}

scripts/build.sh
run_tests build "$@"
run_server_tests "$@"
scripts/build.sh sanitized
run_tests build-asan "$@"
scripts/build.sh fuzz
run_tests build-fuzz

if [ ${#failed[@]} -ne 0 ]; then
    echo "Failed: the tests of ${failed[*]}" >&2
    exit 1
fi
