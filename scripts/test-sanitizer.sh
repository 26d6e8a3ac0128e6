#!/usr/bin/env bash
# The checking build and the whole test suite in it (into ./build-sanitizer): no optimisation,
# AddressSanitizer and UndefinedBehaviorSanitizer, and the linker's one-definition check as an
# error. Installs what is missing through apt, as the test command does.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build-sanitizer -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELK_SANITIZER=ON >/dev/null
cmake --build build-sanitizer --parallel "$(nproc)"
export QT_QPA_PLATFORM=offscreen
# Qt and the window system keep caches until the process ends: leaks are not what this run
# looks for. Every other finding stops the test that made it.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
cd build-sanitizer
ctest --output-on-failure --parallel "$(nproc)"
