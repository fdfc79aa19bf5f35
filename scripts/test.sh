#!/usr/bin/env bash
# Set up, then run every test headless.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# Tests use temporary registries of their own; the set-up registers into a scratch one.
export ORVEX_REGISTRY="${ORVEX_REGISTRY:-$(mktemp -d)/registry.ini}"
"$top/scripts/setup.sh"
cd "$top"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j "$(nproc)" --timeout 600
