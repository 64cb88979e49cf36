#!/usr/bin/env bash
# Shared by ./play and ./test: installs what is missing, then configures and builds a preset.
# Usage: tools/setup.sh PRESET
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}

missing=()
while read -r pkg; do
  [ -n "$pkg" ] || continue
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done < tools/packages.txt
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

export JAVA_HOME=${JAVA_HOME:-/usr/lib/jvm/java-17-openjdk-amd64}
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache}
builddir=$(python3 -c "import json,sys;p=[x for x in json.load(open('CMakePresets.json'))['configurePresets'] if x['name']==sys.argv[1]][0];print(p['binaryDir'].replace('\${sourceDir}/',''))" "$preset")
if [ ! -f "$builddir/build.ninja" ]; then
  cmake --preset "$preset" >/dev/null
fi
cmake --build "$builddir" -j "${CORVANE_JOBS:-$(nproc)}"
