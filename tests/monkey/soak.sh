#!/usr/bin/env bash
# The monkey's soak: 100,000 seeded random taps, drags, pinches, back keys and absences under the
# sanitizers, half from an empty folder (the tutorial), half from the save that the new player's
# road leaves (docs/monkey.md). The halves run side by side, each into its own log.
#   CORVANE_SEED         replays a run; the second half takes the next seed
#   CORVANE_MONKEY_LOGS  where the logs go (default: a new folder under /tmp, printed first)
#   CORVANE_MONKEY_STEPS each half's steps (default 50000)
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
monkey=(build-sanitize/corvane-monkey --steps "${CORVANE_MONKEY_STEPS:-50000}" --size 640x360)
"${monkey[@]}" --seed "$seed" >"$logs/empty.out" 2>"$logs/empty.err" &
first=$!
if ! build/corvane-drive --data-dir "$road/data" --shots "$road/shots" tests/play/tutorial.drive \
  >"$logs/road.out" 2>"$logs/road.err"; then
  echo "the new player's road failed; see $logs/road.err"
  kill "$first"
  wait "$first" || true
  exit 1
fi
failed=0
"${monkey[@]}" --seed $((seed + 1)) --save "$road/data" >"$logs/road-save.out" \
  2>"$logs/road-save.err" || failed=1
wait "$first" || failed=1
for half in empty road-save; do
  echo "== $half"
  grep -h '^monkey:' "$logs/$half.out" "$logs/$half.err" | tail -n 6
done
exit "$failed"
