#!/bin/sh
# Runs a window test on a virtual X display under the openbox window manager, where windows
# get a real frame: usage sous-openbox.sh <test executable> [test functions...].
# Started through xvfb-run, which provides the display.
set -eu
openbox >/dev/null 2>&1 &
gestionnaire=$!
trap 'kill $gestionnaire 2>/dev/null || true' EXIT
# The manager is ready once it has announced itself on the root window.
for _ in $(seq 50); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
QT_QPA_PLATFORM=xcb "$@"
