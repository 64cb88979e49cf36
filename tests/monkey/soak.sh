#!/usr/bin/env bash
# The monkey's soak: 100,000 seeded random taps, drags, pinches, back keys and absences under the
# sanitizers, half from an empty folder (the tutorial), half from the save that the new player's
# road leaves (docs/monkey.md). Four quarters run side by side, two from each start, each into
# its own log.
#   CORVANE_SEED         replays a run; the quarters take it and the next three seeds
#   CORVANE_MONKEY_LOGS  where the logs go (default: a new folder under /tmp, printed first)
#   CORVANE_MONKEY_STEPS each quarter's steps (default 25000)
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/setup.sh default
tools/setup.sh sanitize
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export JAVA_HOME=${JAVA_HOME:-/usr/lib/jvm/java-17-openjdk-amd64}
source tools/sanitizer-env.sh
# Two rasterizer threads each: drawing is most of a step's cost (docs/monkey.md).
export LP_NUM_THREADS=2
seed=${CORVANE_SEED:-$(date +%s)}
logs=${CORVANE_MONKEY_LOGS:-$(mktemp -d /tmp/corvane-monkey-logs-XXXXXX)}
mkdir -p "$logs"
echo "monkey logs: $logs"
road=$(mktemp -d /tmp/corvane-road-XXXXXX)
trap 'rm -rf "$road"' EXIT
monkey=(build-sanitize/corvane-monkey --steps "${CORVANE_MONKEY_STEPS:-25000}" --size 640x360)
quarters=(empty-1 empty-2 road-save-1 road-save-2)
pids=()
# quarter INDEX [SAVE]: one quarter in the background, on the INDEXth seed.
quarter() {
  local name=${quarters[$1]}
  "${monkey[@]}" --seed $((seed + $1)) ${2:+--save "$2"} >"$logs/$name.out" 2>"$logs/$name.err" &
  pids+=($!)
}
quarter 0
quarter 1
if ! build/corvane-drive --data-dir "$road/data" --shots "$road/shots" tests/play/tutorial.drive \
  >"$logs/road.out" 2>"$logs/road.err"; then
  echo "the new player's road failed; see $logs/road.err"
  kill "${pids[@]}"
  wait "${pids[@]}" || true
  exit 1
fi
quarter 2 "$road/data"
quarter 3 "$road/data"
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
for name in "${quarters[@]}"; do
  echo "== $name"
  grep -h '^monkey:' "$logs/$name.out" "$logs/$name.err" | tail -n 6
done
exit "$failed"
