#!/usr/bin/env bash
# Fails when a C++ file of the repository differs from .clang-format (clang-format 14).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h' \
    | xargs -0 -r clang-format-14 --dry-run --Werror
