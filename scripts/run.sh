#!/usr/bin/env bash
# The main job: set up, then open the sample web in the editor (with the add-in loaded) and
# list the pages of the sample web that link js/menu.js.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
cd "$top"
echo "Pages of examples/web that link js/menu.js:"
build/bin/tagwright scan examples/web js/menu.js
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/bin/webeditor examples/web
else
  echo "No display: run build/bin/webeditor examples/web on a desktop to open the editor."
fi
