#!/usr/bin/env bash
# Fetches the interface font, Montserrat Medium (SIL Open Font Licence 1.1), from the
# npm registry at a pinned version, checks it and unpacks the face and its licence
# into build-deps/montserrat/ (git-ignored), where the build embeds them from.
# Safe to run again: a present font with the right checksum is kept.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dest="$root/build-deps/montserrat"
package="@expo-google-fonts/montserrat"
version="0.4.2"
tarball_sha256="27dfd624c74ba3240597a643d580ea8fe043eda17aceeee50364e08d542cd78e"
font_sha256="cd161cba3a3cdcf68ad721920fcd164c87e7b7cc9e6bad510278c3fa378d91d2"
font="Montserrat_500Medium.ttf"

font_is_current()
{
    [ -f "$dest/$font" ] && [ -f "$dest/LICENSE_FONT" ] \
        && echo "$font_sha256  $dest/$font" | sha256sum --check --status
}

if font_is_current; then
    exit 0
fi

if ! command -v npm > /dev/null; then
    echo "npm is needed to fetch the interface font: run scripts/install-dependencies.sh" >&2
    exit 1
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

echo "Fetching $package@$version"
(cd "$work" && npm pack --silent --ignore-scripts --pack-destination "$work" "$package@$version" > /dev/null)
tarball="$work/expo-google-fonts-montserrat-$version.tgz"

if ! echo "$tarball_sha256  $tarball" | sha256sum --check --status; then
    echo "$package@$version does not have the expected checksum; nothing was installed" >&2
    exit 1
fi

tar -xzf "$tarball" -C "$work" package/LICENSE_FONT "package/500Medium/$font"

if ! echo "$font_sha256  $work/package/500Medium/$font" | sha256sum --check --status; then
    echo "$font in $package@$version does not have the expected checksum" >&2
    exit 1
fi

mkdir -p "$dest"
install -m 644 "$work/package/500Medium/$font" "$dest/$font"
install -m 644 "$work/package/LICENSE_FONT" "$dest/LICENSE_FONT"
echo "Installed $dest/$font"
