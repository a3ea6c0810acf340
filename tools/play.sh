#!/usr/bin/env bash
# Installs what is missing, builds the release game and starts it. Extra arguments go to the game.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$top/tools/setup.sh"
cd "$top"
cmake --preset release >/dev/null
cmake --build --preset release --target tavo
exec "$top/build/release/tavo" "$@"
