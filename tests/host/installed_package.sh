#!/usr/bin/env bash
# Installs the build into a temporary prefix, as a packager would, and builds
# programs against it as hosts do: the test host and tools/korvane-host with
# find_package(Korvane), a one-file host with pkg-config. Then runs them: the
# test host twice (frame closed from a timer, call ended by a quit) and
# korvane-host on a model file and on an exchange file, each frame closing
# itself. Every run is bounded in time.
# Arguments: the build folder, the source folder.
set -euo pipefail
build="$1"
src="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
prefix="$tmp/prefix"

step() { echo "== $*"; }

step "install into $prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
test -f "$prefix/lib/cmake/Korvane/KorvaneConfig.cmake"
test -f "$prefix/include/korvane/host/HostEntry.h"
test -f "$prefix/include/korvane/model/GLDrawData.h"
test ! -e "$prefix/include/korvane/qt"
soname="$(objdump -p "$prefix/lib/libkorvane.so" | awk '/SONAME/ {print $2}')"
echo "SONAME $soname"
test "$soname" = "libkorvane.so.0"

configure_build() { # source dir, build dir
  cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
  cmake --build "$2" >/dev/null
}
step "build the test host and korvane-host against the package"
configure_build "$src/tests/host/hostproject" "$tmp/testhost"
configure_build "$src/tools/korvane-host" "$tmp/korvane-host"
# They use the installed library, not the one in the build tree.
ldd "$tmp/korvane-host/korvane-host" | grep "$prefix/lib/libkorvane.so.0" >/dev/null

step "pkg-config"
cat >"$tmp/pc.cpp" <<'CPP'
#include "host/HostEntry.h"
#include "entry/DIDidiVOEntry.h"
int main() { return RestoreFrame() == 0 && GetInternalVersion_DIDidiVO() == 0 ? 0 : 1; }
CPP
flags="$(PKG_CONFIG_PATH="$prefix/lib/pkgconfig" pkg-config --cflags --libs korvane)"
# shellcheck disable=SC2086
c++ "$tmp/pc.cpp" -o "$tmp/pc" $flags -Wl,-rpath,"$prefix/lib"
"$tmp/pc"

step "test host: frame closed from a timer"
timeout 60 "$tmp/testhost/korvane-test-host" close
step "test host: call ended by a quit"
timeout 60 "$tmp/testhost/korvane-test-host" quit

step "korvane-host on a model file and an exchange file"
"$build/tools/kvgl/kvgl" samples "$tmp/samples" >/dev/null
export KORVANE_FRAME_CLOSE_AFTER_MS=1500
out="$(timeout 60 "$tmp/korvane-host/korvane-host" "$tmp/samples/office.kvgl")"
echo "$out"
grep -q "^Start_OmrixOpenGL_ex1(30745): 1$" <<<"$out"
out="$(timeout 60 "$tmp/korvane-host/korvane-host" --program 30520 "$tmp/samples/school.kvgl")"
echo "$out"
grep -q "^Start_OmrixOpenGL_ex1(30520): 1$" <<<"$out"
out="$(timeout 60 "$tmp/korvane-host/korvane-host" "$src/samples/exchange/column_round.txt")"
echo "$out"
grep -q "^Start_ColumnOpenGL: 1$" <<<"$out"
grep -q "^GetInternalVersion_DIDidiVO: 0$" <<<"$out"
set +e
timeout 60 "$tmp/korvane-host/korvane-host" "$tmp/missing.kvgl"
missing=$?
set -e
test "$missing" -eq 2
echo "installed package: all passed"
