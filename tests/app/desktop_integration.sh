#!/usr/bin/env bash
# The desktop program as a packager installs it: into a temporary prefix,
# then checked as a desktop would use it. The menu entry is valid and names
# an installed program and icon; a *.kvgl file (and a model file without the
# extension, by its header) is of the program's MIME type, which the program
# is registered for, so a double click opens it; the thumbnailer draws a
# PNG of the asked size; the installed program answers --version without a
# display.
# Arguments: the build folder, the kvgl tool (it writes the sample models).
set -euo pipefail
build="$1"
kvgl="$2"
for tool in desktop-file-validate update-mime-database update-desktop-database gio; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "$tool is missing (scripts/setup installs it): test skipped"
    exit 77
  fi
done
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
prefix="$tmp/prefix"
share="$prefix/share"
step() { echo "== $*"; }

step "install into $prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

step "menu entry"
desktop="$share/applications/korvane.desktop"
desktop-file-validate "$desktop"
exec_line="$(sed -n 's/^Exec=//p' "$desktop")"
test "$exec_line" = "korvane %f"
test -x "$prefix/bin/korvane"
icon="$(sed -n 's/^Icon=//p' "$desktop")"
for size in 16 32 48 256; do
  test -s "$share/icons/hicolor/${size}x${size}/apps/$icon.png"
done
test -s "$share/icons/hicolor/scalable/apps/$icon.svg"

step "MIME type of model files"
export XDG_DATA_DIRS="$share:/usr/share"
export XDG_DATA_HOME="$tmp/data-home"
export XDG_CONFIG_HOME="$tmp/config-home"
# The entry's TryExec finds the program on the PATH, as after a real install.
export PATH="$prefix/bin:$PATH"
"$kvgl" samples "$tmp/samples" >/dev/null
cp "$tmp/samples/office.kvgl" "$tmp/Haus.kvgl"
cp "$tmp/samples/office.kvgl" "$tmp/haus-ohne-endung"
printf 'kein Modell' >"$tmp/notiz.kvgl.txt"
type_of() { gio info -a standard::content-type "$1" | sed -n 's/.*standard::content-type: //p'; }
test "$(type_of "$tmp/Haus.kvgl")" = "application/x-korvane-kvgl"
test "$(type_of "$tmp/haus-ohne-endung")" = "application/x-korvane-kvgl"
test "$(type_of "$tmp/notiz.kvgl.txt")" != "application/x-korvane-kvgl"
# The program offered for the type, and chosen when it is the only one.
gio mime application/x-korvane-kvgl | tee "$tmp/handlers"
grep -q "^Default application .*: korvane.desktop$" "$tmp/handlers"

step "thumbnailer"
thumbnailer="$share/thumbnailers/korvane.thumbnailer"
grep -q '^MimeType=application/x-korvane-kvgl;$' "$thumbnailer"
command_line="$(sed -n 's/^Exec=//p' "$thumbnailer")"
test "$command_line" = "korvane-thumbnailer %s %i %o"
# As a file manager calls it: size, input, an output name of its choosing.
"$prefix/bin/korvane-thumbnailer" 128 "$tmp/Haus.kvgl" "$tmp/vorschau"
header="$(od -A n -t x1 -N 8 "$tmp/vorschau" | tr -d ' \n')"
test "$header" = "89504e470d0a1a0a"
size="$(od -A n -t u1 -j 16 -N 8 "$tmp/vorschau" | tr -s ' ' | sed 's/^ //;s/ $//')"
test "$size" = "0 0 0 128 0 0 0 128"
# A file that is no model fails, and leaves no picture behind.
if "$prefix/bin/korvane-thumbnailer" 128 "$tmp/notiz.kvgl.txt" "$tmp/keine" 2>/dev/null; then
  echo "a note was drawn as a model"
  exit 1
fi
test ! -e "$tmp/keine"

step "the installed program"
env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/korvane" --version | grep -q '^korvane [0-9]'
echo "ok"
