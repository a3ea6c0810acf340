#!/usr/bin/env bash
# Rebuilds the game's models from the scripts in tools/art/models into content/models/*.glb.
#   tools/art/build.sh              every model
#   tools/art/build.sh coin star    only these
#   tools/art/build.sh story [intro] [world1end] [stages] [title]
#                                   the story pictures and videos, the level select's pictures
#                                   and the title's and world 1's backdrops (tools/art/story.py;
#                                   about three minutes for the pictures, a quarter of an hour a
#                                   video)
# Needs Blender (Debian: blender, python3-numpy for its glTF exporter). The .glb files are
# committed, so building and testing the game never needs Blender.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
command -v blender >/dev/null || { echo "build.sh: blender is not installed (apt-get install blender python3-numpy)" >&2; exit 1; }
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
script=export_all.py
threads=()
if [ "${1:-}" = story ]; then
  shift
  script=story.py
  threads=(--threads 8)  # leaves the rest of the machine to whoever else is building
  (($# > 0)) || set -- intro world1end
fi
blender --background --factory-startup "${threads[@]}" --python-exit-code 1 --python "$here/$script" -- "$@" >"$log" 2>&1 || status=$?
grep -E '^(art:|Error|Traceback|  File|[A-Za-z]*Error|SystemExit|unknown)' "$log" || true
exit "$status"
