#!/usr/bin/env bash
# Runs a window test on its own virtual display with Mesa's software GL, so it
# passes where no display runs (CI) and never draws on a person's screen.
# Listing the tests needs no display.
set -euo pipefail
for arg in "$@"; do
  if [[ "$arg" == --gtest_list_tests ]]; then exec "$@"; fi
done
export LIBGL_ALWAYS_SOFTWARE=1
export SDL_VIDEODRIVER=x11
unset DISPLAY WAYLAND_DISPLAY
# The GL driver and D-Bus leave allocations behind and are unloaded before the leak
# report, so their frames cannot be told apart or suppressed; leaks of our own code
# are caught by the headless tests of the same classes.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
exec xvfb-run -a -s "-screen 0 1280x2048x24 -nolisten tcp" "$@"
