#!/usr/bin/env bash
# Saves a picture of a window as a PNG, drawn on a virtual X server of
# 1280 x 1024 pixels, by running the test case that draws it.
#
#   scripts/screenshot.sh WHAT [BUILD_DIR] [PNG_FILE]
#
# WHAT is one of
#   device-window  the device window with three devices (one of each type)
#                  and a few persons on a test installation
#   after-add      the main window after the start-up, the first operator's
#                  login, adding a device in the device window and skipping it
# BUILD_DIR defaults to build, PNG_FILE to WHAT.png.
set -euo pipefail
what=${1:?"usage: scripts/screenshot.sh device-window|after-add [BUILD_DIR] [PNG_FILE]"}
build=${2:-build}
png=$(realpath -m "${3:-$what.png}")
mkdir -p "$(dirname "$png")"
case "$what" in
  device-window) target=test_devices; filter='ZrzutOknaUrzadzen.*'; variable=KAV_ZRZUT_OKNA_URZADZEN ;;
  after-add) target=test_app; filter='PrzebiegProgramu.*'; variable=KAV_ZRZUT_PRZEBIEGU ;;
  *) echo "unknown picture: $what" >&2; exit 2 ;;
esac
cmake --build "$build" --target "$target"
env "$variable=$png" QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$build/bin/$target" --gtest_filter="$filter"
echo "$png"
