#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it on its default data file.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh --with-display
scripts/build.sh
exec build/bin/cibarium
