#!/usr/bin/env bash
# The monkey's soak: 100,000 seeded random taps, drags, pinches, back keys and absences under the
# sanitizers, half from an empty folder (the tutorial), half from the save that the new player's
# road leaves (docs/monkey.md). CORVANE_SEED replays a run; the second half takes the next seed.
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/setup.sh default
tools/setup.sh sanitize
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export JAVA_HOME=${JAVA_HOME:-/usr/lib/jvm/java-17-openjdk-amd64}
source tools/sanitizer-env.sh
seed=${CORVANE_SEED:-$(date +%s)}
road=$(mktemp -d /tmp/corvane-road-XXXXXX)
trap 'rm -rf "$road"' EXIT
build-sanitize/corvane-monkey --seed "$seed" --steps 50000
build/corvane-drive --data-dir "$road" --shots "$road/shots" tests/play/tutorial.drive
build-sanitize/corvane-monkey --seed $((seed + 1)) --steps 50000 --save "$road"
