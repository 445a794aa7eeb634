#!/bin/sh
# Runs one GUI test with a display: the one given (scripts/test runs ctest
# under xvfb-run), else a private Xvfb. Without either the test is skipped
# (exit 77, which CTest counts as skipped).
if [ -n "${DISPLAY:-}" ]; then
  exec "$@"
fi
if command -v xvfb-run >/dev/null 2>&1; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
fi
echo "no X display and no xvfb-run: GUI test skipped"
exit 77
