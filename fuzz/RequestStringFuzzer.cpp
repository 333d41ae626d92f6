// Outside bytes as a request string for the offline generator: whatever the text,
// the parameters stay in range and the bass line built from them keeps its shape.

#include "generation/BasslineGenerator.h"
#include "model/TextDecoding.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

namespace
{
// Unlike assert, this still stops the run when NDEBUG is defined, and the fuzzer records the abort
// as a crash.
void check (bool condition)
{
    if (! condition)
        std::abort();
}

/** Valid UTF-8 is read as such; any other bytes become one character each, so that
    broken sequences still reach the parser as text. */
juce::String textFrom (const uint8_t* data, size_t size)
{
    if (auto text = TextDecoding::fromUtf8 (data, size))
        return *text;

    juce::String text;
    // Byte values from 128 to 255 take two bytes each in UTF-8, so twice the input size is enough.
    text.preallocateBytes (size * 2);

    for (size_t i = 0; i < size; ++i)
        text += juce::String::charToString (static_cast<juce::juce_wchar> (data[i]));

    return text;
}

void checkParams (const LocalGenParams& p)
{
    check (p.bars == 1 || p.bars == 2 || p.bars == 4 || p.bars == 8);
    check (p.scale >= 0 && p.scale <= 2);
    check (p.position >= 0 && p.position <= 100);
    check (p.complexity >= 0 && p.complexity <= 100);
}

void checkLine (const LocalGenResult& result, const LocalGenParams& p)
{
    check (result.ok && result.bars == p.bars && result.patternId.startsWith ("local-"));
    // At most 16 notes a bar. The emptiness test must come before the call to front() at the end.
    check (! result.notes.empty() && result.notes.size() <= static_cast<size_t> (16 * p.bars));

    const auto palette = BasslineGenerator::buildScalePalette (p.scale);
    std::vector<bool> barHasOnset (static_cast<size_t> (p.bars), false);

    for (size_t k = 0; k < result.notes.size(); ++k)
    {
        const auto& n = result.notes[k];
        check (std::any_of (palette.begin(), palette.end(), [&n] (const ScaleNote& e)
                            { return e.note == n.number; }));
        check (n.pos >= 0.0 && n.pos < 4.0 * p.bars && n.velocity == 127);
        // The 1e-9 absorbs floating-point rounding at the limits.
        check (n.len >= 0.05 - 1e-9 && n.len <= 1.95 + 1e-9);

        const bool last = k + 1 == result.notes.size();
        // A note is bounded by the next onset, the last one by the end of its own bar: at position
        // 13.5 the limit is (3 + 1) * 4 = 16, so it must end by 15.95.
        const double limit = last ? (std::floor (n.pos / 4) + 1) * 4 : result.notes[k + 1].pos;
        check (n.pos + n.len <= limit - 0.05 + 1e-9);
        check (last || n.pos < result.notes[k + 1].pos);
        // The index is in range because the position was checked against 4 * bars above; position
        // 7.75 marks bar 1, counted from 0.
        barHasOnset[static_cast<size_t> (n.pos / 4)] = true;
    }

    check (std::all_of (barHasOnset.begin(), barHasOnset.end(), [] (bool b)
                        { return b; }));
    check (! p.lockRoot || result.notes.front().number == 36);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto params = BasslineGenerator::parseRequestString (textFrom (data, size));
    checkParams (params);

    // A fixed seed makes the outcome depend on the input alone, so a failing input fails again
    // when replayed.
    std::mt19937 engine (20240521u);
    // Copied before generate advances the engine, so both runs start from the same state.
    auto again = engine;
    const auto result = BasslineGenerator::generate (engine, params);
    checkLine (result, params);

    const auto repeat = BasslineGenerator::generate (again, params);
    // Repeatability is judged by the pattern id and the note count; the notes themselves are not
    // compared.
    check (repeat.patternId == result.patternId && repeat.notes.size() == result.notes.size());

    return 0;
}
