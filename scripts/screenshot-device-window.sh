#!/usr/bin/env bash
# Saves a picture of the device window (three devices, one of each type, and
# a few persons on a test installation) as a PNG, drawn on a virtual X
# server of 1280 x 1024 pixels.
#
#   scripts/screenshot-device-window.sh [BUILD_DIR] [PNG_FILE]
#
# BUILD_DIR defaults to build, PNG_FILE to device-window.png.
set -euo pipefail
build=${1:-build}
png=$(realpath -m "${2:-device-window.png}")
mkdir -p "$(dirname "$png")"
cmake --build "$build" --target test_devices
KAV_ZRZUT_OKNA_URZADZEN="$png" QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$build/bin/test_devices" --gtest_filter='ZrzutOknaUrzadzen.*'
echo "$png"
