#!/usr/bin/env bash
# Builds the plug-in, installs the VST3 bundle into ~/.vst3 and starts the standalone app.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build"

bash "$root/scripts/install-dependencies.sh"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --target Ombrelune_VST3 Ombrelune_Standalone

bundle="$build/Ombrelune_artefacts/Release/VST3/Tavrenholm Ombrelune.vst3"
mkdir -p "$HOME/.vst3"
rm -rf "$HOME/.vst3/Tavrenholm Ombrelune.vst3"
cp -R "$bundle" "$HOME/.vst3/"
echo "Installed $HOME/.vst3/Tavrenholm Ombrelune.vst3"

app="$build/Ombrelune_artefacts/Release/Standalone/Tavrenholm Ombrelune"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display: the standalone app was built at \"$app\" but not started."
    exit 0
fi

exec "$app"
