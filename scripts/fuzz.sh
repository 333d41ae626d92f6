#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer (with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for a bounded time, all at once.
# Any crash, sanitizer report or time-out fails the run and leaves the input
# that caused it in build-fuzz/artifacts/.
#   OMBRELUNE_FUZZ_SECONDS   time per target (default 60)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${OMBRELUNE_FUZZ_SECONDS:-60}"
build="$root/build-fuzz"

CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DOMBRELUNE_FUZZ=ON -DOMBRELUNE_BUILD_TESTS=OFF -DOMBRELUNE_BUILD_BENCHMARKS=OFF
cmake --build "$build" --target OmbreluneFuzzTargets

mkdir -p "$build/artifacts" "$build/logs"
pids=()
names=()

for source in "$root"/fuzz/*Fuzzer.cpp; do
    [ -e "$source" ] || continue
    name="$(basename "$source" .cpp)"
    # New inputs go to a corpus of the build's own; the checked-in seeds stay as they are.
    work="$build/corpus/$name"
    mkdir -p "$work"
    seeds=()
    [ -d "$root/fuzz/corpus/$name" ] && seeds+=("$root/fuzz/corpus/$name")
    # The state tests' stored blobs, kept once beside the tests (fuzz/CMakeLists.txt names them too).
    [ "$name" = PluginStateFuzzer ] && seeds+=("$root/tests/processor/fixtures")

    echo "fuzzing $name for ${seconds} s"
    # -max_len cuts longer seeds: 128 KiB keeps the deeply nested documents (about
    # 90 KB) whole, so the fuzzer starts from what overflowed JUCE's reader.
    UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    ASAN_OPTIONS="abort_on_error=1:detect_leaks=1" \
    LSAN_OPTIONS="suppressions=$root/tests/support/lsan.supp" \
        "$build/fuzz/$name" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=4096 \
            -max_len=131072 -print_final_stats=1 -artifact_prefix="$build/artifacts/$name-" \
            "$work" "${seeds[@]}" > "$build/logs/$name.log" 2>&1 &
    pids+=("$!")
    names+=("$name")
done

failed=0
for i in "${!pids[@]}"; do
    if wait "${pids[$i]}"; then
        echo "${names[$i]}: clean ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$build/logs/${names[$i]}.log" | grep -o '[0-9]*$') inputs)"
    else
        echo "${names[$i]}: FAILED"
        tail -n 60 "$build/logs/${names[$i]}.log"
        failed=1
    fi
done

exit "$failed"
