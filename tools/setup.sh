#!/usr/bin/env bash
# Shared by ./play and ./test: installs what is missing, then configures and builds a preset.
# Usage: tools/setup.sh PRESET [TARGET...]   (no target: everything the preset builds)
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}
targets=()
for target in "${@:2}"; do targets+=(--target "$target"); done

# One query for the whole list keeps an unchanged start fast.
mapfile -t wanted < <(grep -v '^\s*\(#\|$\)' tools/packages.txt)
mapfile -t installed < <(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${wanted[@]}" 2>/dev/null |
  awk '$2 == "installed" { print $1 }')
missing=()
for pkg in "${wanted[@]}"; do
  [[ " ${installed[*]} " == *" $pkg "* ]] || missing+=("$pkg")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

export JAVA_HOME=${JAVA_HOME:-/usr/lib/jvm/java-17-openjdk-amd64}
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache}
case "$preset" in
  sanitize) builddir=build-sanitize ;;
  tsan) builddir=build-tsan ;;
  *) builddir=build ;;
esac
# CORVANE_JOBS also bounds the resource bake, which otherwise runs a step on every core.
bake_jobs=()
[ -n "${CORVANE_JOBS:-}" ] && bake_jobs=(-DCORVANE_BAKE_JOBS="$CORVANE_JOBS")
if [ ! -f "$builddir/build.ninja" ]; then
  cmake --preset "$preset" "${bake_jobs[@]}" >/dev/null
elif [ ${#bake_jobs[@]} -gt 0 ] &&
  ! grep -qx "CORVANE_BAKE_JOBS:STRING=$CORVANE_JOBS" "$builddir/CMakeCache.txt"; then
  cmake "${bake_jobs[@]}" "$builddir" >/dev/null
fi
# The thread checker's build holds only the library, the online services' tests and what they read.
[ "$preset" = tsan ] && targets=(--target online_tests resources)
cmake --build "$builddir" -j "${CORVANE_JOBS:-$(nproc)}" "${targets[@]}"
