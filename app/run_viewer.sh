#!/usr/bin/env bash
# Opens the viewer (after a build in BUILD, default "build") on a model file
# (.kvgl), an exchange file of a member, or a sample building by name (office,
# residential, school; default office; the samples are written with "kvgl
# samples" first). Without a display the file is drawn headless with
# korvane-render into a PNG, and the script says where it is.
#   app/run_viewer.sh [office|residential|school|FILE]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD:-$root/build}"
what="${1:-office}"

if [ -e "$what" ] || [[ "$what" == */* ]] || [[ "$what" == *.* ]]; then
  # Anything that looks like a path is taken as one; the program and the tool
  # say in German what is wrong with a file that is missing or unreadable.
  model="$what"
else
  samples="$build/sample-models"
  "$build/tools/kvgl/kvgl" samples "$samples" >/dev/null
  model="$samples/$what.kvgl"
  if [ ! -f "$model" ]; then
    echo "run_viewer: Es gibt weder eine Datei noch ein Beispielgebäude \"$what\" (office, residential, school)." >&2
    exit 2
  fi
fi

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x "$build/app/korvane" ]; then
  echo "run_viewer: öffne $model"
  exec "$build/app/korvane" "$model"
fi
name="$(basename "$model")"
picture="$build/${name%.*}.png"
"$build/tools/korvane-render/korvane-render" "$model" --view start --size 1024x768 -o "$picture"
echo "run_viewer: Keine Anzeige vorhanden; das Bild ist gezeichnet in $picture"
