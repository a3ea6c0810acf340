#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole suite headless.
#   tools/test.sh             release build
#   tools/test.sh sanitize    address and undefined-behaviour sanitizers
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
preset=${1:-release}
"$top/tools/setup.sh"
cd "$top"
# No display and no sound card needed: Mesa renders offscreen, OpenAL and SDL run silent.
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" -j "$(nproc)"
