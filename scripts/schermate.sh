#!/usr/bin/env bash
# Draws the pictures of the README's screens section (docs/schermate/) from the window tests, on
# the offscreen platform with a laptop's screen of 1366x768 less its task bar. Run after a build.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build --target velk_gui_tests
mkdir -p docs/schermate
VELK_SCHERMATE="$PWD/docs/schermate" \
QT_QPA_PLATFORM="offscreen:configfile=$PWD/tests/support/schermi/1366x768.json" \
    build/bin/velk_gui_tests --gtest_filter='Schermo.TheEditorDrawnForTheReadme'
