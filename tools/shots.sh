#!/usr/bin/env bash
# Screenshots of every stage from the game's own camera, offscreen at 1280x720:
#   tools/shots.sh OUTDIR [SCENE...]
# Each stage gets NAME-start.png (after its reveal); a stage with a recorded run
# (tests/data/NAME-run.jsonl) also gets NAME-mid.png halfway along it and NAME-goal.png at its end.
# Without SCENE arguments it takes every stage and test scene in content/scenes.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=${1:?usage: tools/shots.sh OUTDIR [SCENE...]}
shift
mkdir -p "$out"
# TAVO_GAME picks another build's binary (each developer builds in their own folder).
game=${TAVO_GAME:-$top/build/release/tavo}
[ -x "$game" ] || { "$top/tools/setup.sh" && cmake --preset release >/dev/null && cmake --build --preset release --target tavo; }
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
if (($# == 0)); then
  mapfile -t scenes < <(cd "$top/content/scenes" && ls level*.json Test*.json TriggerStage.json PlatformStage.json \
    EnemyStage*.json ZoneStage.json 2>/dev/null | sed 's/\.json$//')
else
  scenes=("$@")
fi

# Seconds a recorded run lasts: the last line's "t", or its "frame" at 60 frames a second.
run_length() {
  python3 - "$1" <<'PY'
import json, sys
last = None
for line in open(sys.argv[1]):
    line = line.strip()
    if line:
        last = json.loads(line)
print(last.get("t", last.get("frame", 0) / 60.0) if last else 0)
PY
}

# A copy of a run whose every frame lasts 1/60 s, as in the headless tests: a window runs in real
# time, so a script of sparse lines without "dt" (level1-1's) would drift from what the tests play.
fixed_steps() {
  python3 - "$1" "$2" <<'PY'
import json, sys
lines = [json.loads(l) for l in open(sys.argv[1]) if l.strip()]
if all("dt" in l for l in lines) or any("frame" not in l for l in lines):
    print(sys.argv[1])
    sys.exit()
out = open(sys.argv[2], "w")
state, i = {}, 0
for frame in range(lines[-1]["frame"] + 1):
    while i < len(lines) and lines[i]["frame"] <= frame:
        state = {k: v for k, v in lines[i].items() if k != "frame"}
        i += 1
    out.write(json.dumps({"frame": frame, "dt": 1 / 60, **state}) + "\n")
print(sys.argv[2])
PY
}

shoot() {  # scene, frames, file, [input]
  local args=(--scene "$1" --prefs :memory: --seed 1 --width 1280 --height 720 --frames "$2" --screenshot "$3")
  [ -n "${4:-}" ] && args+=(--input "$4")
  "$game" "${args[@]}" >/dev/null 2>&1 || echo "shots: $1 failed (see: $game ${args[*]})" >&2
}

for scene in "${scenes[@]}"; do
  shoot "$scene" 90 "$out/$scene-start.png"
  run="$top/tests/data/$scene-run.jsonl"
  if [ -f "$run" ]; then
    run=$(fixed_steps "$run" "$out/.$scene-run.jsonl")
    seconds=$(run_length "$run")
    frames=$(python3 -c "print(max(90, int(float('$seconds') * 60)))")
    shoot "$scene" $((frames / 2)) "$out/$scene-mid.png" "$run"
    shoot "$scene" "$frames" "$out/$scene-goal.png" "$run"
  fi
  echo "shots: $scene"
done
