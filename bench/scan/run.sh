#!/usr/bin/env bash
# The scan and link benchmark: bench/scan/run.sh [BIN_DIR] [run.py options]; BIN_DIR defaults to build/bin.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=${1:-$here/../../build/bin}
[ $# -gt 0 ] && shift
command -v python3 >/dev/null || { echo "run.sh: python3 is missing" >&2; exit 2; }
exec python3 "$here/run.py" "$bin" "$@"
