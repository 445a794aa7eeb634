#!/usr/bin/env bash
# Opens the viewer on a sample building (after a build in BUILD, default
# "build"): writes the samples with "kvgl samples", then starts korvane on
# the one named (office, residential, school; default office) or on a .kvgl
# file given instead. Without a display the building is drawn headless with
# korvane-render into a PNG, and the script says where it is.
#   app/run_viewer.sh [office|residential|school|FILE.kvgl]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD:-$root/build}"
what="${1:-office}"

if [[ "$what" == *.kvgl ]]; then
  model="$what"
else
  samples="$build/sample-models"
  "$build/tools/kvgl/kvgl" samples "$samples" >/dev/null
  model="$samples/$what.kvgl"
  if [ ! -f "$model" ]; then
    echo "run_viewer: Es gibt kein Beispielgebäude \"$what\" (office, residential, school)." >&2
    exit 2
  fi
fi

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x "$build/app/korvane" ]; then
  echo "run_viewer: öffne $model"
  exec "$build/app/korvane" "$model"
fi
picture="$build/$(basename "$model" .kvgl).png"
"$build/tools/korvane-render/korvane-render" "$model" --view start --size 1024x768 -o "$picture"
echo "run_viewer: Keine Anzeige vorhanden; das Gebäude ist gezeichnet in $picture"
