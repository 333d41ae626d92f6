#!/usr/bin/env bash
# Checks the source format, builds everything and runs every test: the unit tests and the test host against the
# built VST3 bundle, then the unit tests and the menus under X again under
# AddressSanitizer and UndefinedBehaviorSanitizer, the concurrency stress tests under ThreadSanitizer,
# and every fuzz target for a bounded time.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"

bash "$root/scripts/install-dependencies.sh"

echo "== Source format"
bash "$root/scripts/check-format.sh"

echo "== Release build: unit tests, test host, benchmarks"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$root/build"
ctest --test-dir "$root/build" --output-on-failure -j "$jobs"

echo "== Unit tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DOMBRELUNE_SANITIZE=address,undefined -DOMBRELUNE_BUILD_BENCHMARKS=OFF
cmake --build "$root/build-asan" --target OmbreluneTests OmbreluneXvfbTests OmbreluneFuzzTargets OmbreluneImageGenerator
ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:strict_string_checks=1" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
LSAN_OPTIONS="suppressions=$root/tests/support/lsan.supp" \
    ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs" -L "unit|replay|xvfb"

if ctest --test-dir "$root/build" -N -L stress | grep -q "Test *#"; then
    echo "== Concurrency stress tests under ThreadSanitizer"
    cmake -S "$root" -B "$root/build-tsan" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DOMBRELUNE_SANITIZE=thread -DOMBRELUNE_BUILD_BENCHMARKS=OFF
    cmake --build "$root/build-tsan" --target OmbreluneTests
    TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1" \
        ctest --test-dir "$root/build-tsan" --output-on-failure -L stress
fi

echo "== Fuzzing"
bash "$root/scripts/fuzz.sh"
