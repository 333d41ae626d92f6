#!/usr/bin/env bash
# Draws every PNG of resources/images anew from resources/generator/ImageArtwork.cpp.
# Run it after changing the artwork and commit the pictures with the change; the
# test EmbeddedImagesMatchTheirArtwork fails while they differ.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build"

bash "$root/scripts/install-dependencies.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --target OmbreluneImageGenerator
"$build/resources/generator/OmbreluneImageGenerator" "$root/resources/images"
