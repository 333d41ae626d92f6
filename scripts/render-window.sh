#!/usr/bin/env bash
# Renders the window as a producer sees it, headless at twice its size, into
# docs/window.png. Run it after changing the look and commit the picture with the
# change.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build"

bash "$root/scripts/install-dependencies.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --target OmbreluneTests
OMBRELUNE_WINDOW_PNG="$root/docs/window.png" \
    "$build/tests/OmbreluneTests" --gtest_filter='EditorRendering.EveryVisibleChildDrawsInItsPlace'
