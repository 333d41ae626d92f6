/*
 * Turns random draws into a bass line: reads a request, picks onsets, picks a pitch for each and
 * then sets the lengths. generate runs the stages on one engine in a fixed order, pattern id
 * first, then rhythm, then pitches, so a draw added, dropped or moved changes what a seed gives
 * from there on. Positions and lengths are in beats, four to a bar, with onsets on a quarter-beat
 * grid. The two sliders blend weight tables, and the pitch choice also weighs the distance, the
 * recent direction and the register.
 */
#include "generation/BasslineGenerator.h"

#include "model/ValueReading.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace
{
constexpr int stepsPerBar = 16;
constexpr int numDegrees = 7;
constexpr int rootNote = 36;
// Floor for each palette weight: at complexity 0 every degree but the root weighs 0, and this
// keeps those notes possible.
constexpr float minimumWeight = 0.001f;

using StepWeights = std::array<float, stepsPerBar>;

constexpr StepWeights quarterNotes { 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0 };
// clang-format off
constexpr StepWeights grooveWeights { 0.88f, 0.08f, 0.32f, 0.09f, 0.52f, 0.09f, 0.24f, 0.09f,
                                      0.65f, 0.09f, 0.27f, 0.09f, 0.48f, 0.09f, 0.22f, 0.06f };
// clang-format on
constexpr StepWeights everyStep { 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1 };

constexpr std::array<std::array<int, numDegrees>, 3> scaleIntervals { {
    { 0, 2, 4, 5, 7, 9, 11 }, // major
    { 0, 2, 3, 5, 7, 8, 10 }, // minor
    { 0, 1, 3, 5, 7, 8, 10 }, // Phrygian
} };

constexpr std::array<float, numDegrees> degreeWeights { 0.35f, 0.05f, 0.14f, 0.08f, 0.22f, 0.07f, 0.09f };

/** One draw as a single-precision number in [0, 1) with 24 bits of resolution. */
float uniform (std::mt19937& engine)
{
    // Dropping 8 of the 32 bits leaves a value a float holds exactly, so the result cannot round
    // up to 1; a step of probability 1 always sounds and one of 0 never does.
    const auto draw = static_cast<std::uint32_t> (engine());
    return static_cast<float> (draw >> 8) * (1.0f / 16777216.0f);
}

int scaleFromText (const juce::String& value)
{
    if (value == "maj")
        return 0;

    if (value == "phr")
        return 2;

    return 1;
}

void applyPiece (LocalGenParams& params, const juce::String& piece)
{
    // A piece without an equals sign has an empty value, so a bare scale key selects minor.
    // Unknown keys change nothing, and a repeated key overrides the earlier one.
    const int equals = piece.indexOfChar ('=');
    const auto key = (equals < 0 ? piece : piece.substring (0, equals)).trim();
    const auto value = (equals < 0 ? juce::String() : piece.substring (equals + 1)).trim();

    if (key == "bars")
    {
        const int requestedBars = ValueReading::leadingInteger (value);
        params.bars = requestedBars > 0 ? std::min (requestedBars, 8) : 1;
    }
    else if (key == "scale")
    {
        params.scale = scaleFromText (value);
    }
    else if (key == "position_slider")
    {
        params.position = std::clamp (ValueReading::leadingInteger (value), 0, 100);
    }
    else if (key == "complexity_slider")
    {
        params.complexity = std::clamp (ValueReading::leadingInteger (value), 0, 100);
    }
    else if (key == "lock_root")
    {
        params.lockRoot = (value == "yes");
    }
}

juce::String makePatternId (std::mt19937& engine)
{
    // Separate statements fix which draw comes first. Draws of 1a and 2b in hexadecimal give
    // local-2b1a, the second in front and without zero padding.
    const auto firstDraw = static_cast<std::uint32_t> (engine());
    const auto secondDraw = static_cast<std::uint32_t> (engine());
    return "local-" + juce::String::toHexString (secondDraw) + juce::String::toHexString (firstDraw);
}

StepWeights stepWeightsFor (int position)
{
    // Position 0 gives plain quarters, 50 the groove table and 100 every step. Position 25 blends
    // halfway, so step 0 gets 0.5 * 0.88 + 0.5 = 0.94 and step 2 gets 0.16.
    const bool towardsGroove = position <= 50;
    const float blend = towardsGroove ? static_cast<float> (position) / 50.0f
                                      : static_cast<float> (position - 50) / 50.0f;
    const auto& from = towardsGroove ? quarterNotes : grooveWeights;
    const auto& to = towardsGroove ? grooveWeights : everyStep;

    StepWeights weights {};

    for (size_t step = 0; step < weights.size(); ++step)
        weights[step] = blend * to[step] + (1.0f - blend) * from[step];

    return weights;
}

void addBarOnsets (std::mt19937& engine, int bar, const StepWeights& weights, std::vector<double>& onsets)
{
    // Bar 0 takes no gain draw; later bars are scaled by 0.75 to 1.15, so at position 0 they may
    // lose quarters that bar 0 always has.
    const float gain = bar == 0 ? 1.0f : 0.75f + 0.4f * uniform (engine);
    bool anyOnset = false;

    for (int step = 0; step < stepsPerBar; ++step)
    {
        const float probability = std::clamp (gain * weights[static_cast<size_t> (step)], 0.0f, 1.0f);

        // Every step draws, whatever its probability, so that the draws of later bars
        // and of the pitches never depend on this bar's weights.
        if (uniform (engine) < probability)
        {
            onsets.push_back (4.0 * bar + 0.25 * step);
            anyOnset = true;
        }
    }

    // A bar left empty gets its downbeat, so every bar holds at least one onset.
    if (! anyOnset)
        onsets.push_back (4.0 * bar);
}

std::array<float, numDegrees> degreeWeightsFor (int complexity)
{
    std::array<float, numDegrees> weights {};

    // Complexity 0 leaves only the root, 50 gives the table and 100 equal weights. At 25 the root
    // weighs 0.35 * 0.5 + 0.5 = 0.675 and degree 4 weighs 0.22 * 0.5 = 0.11.
    if (complexity <= 50)
    {
        const float blend = static_cast<float> (complexity) / 50.0f;
        weights[0] = degreeWeights[0] * blend + (1.0f - blend);

        for (size_t degree = 1; degree < weights.size(); ++degree)
            weights[degree] = degreeWeights[degree] * blend;
    }
    else
    {
        const float blend = static_cast<float> (complexity - 50) / 50.0f;

        for (size_t degree = 0; degree < weights.size(); ++degree)
            weights[degree] = degreeWeights[degree] * (1.0f - blend) + blend;
    }

    return weights;
}

// Favours steps of one or two semitones, then a repeat. The order of the checks matters: 7 must be
// caught before the limit of 12, which leaves 6 and 8 to 12 at 0.45.
float distanceFactor (std::int64_t distance)
{
    // clang-format off
    if (distance == 0)  return 1.4f;
    if (distance <= 2)  return 2.2f;
    if (distance <= 5)  return 1.3f;
    if (distance == 7)  return 1.1f;
    if (distance <= 12) return 0.45f; // the tritone included
    return 0.08f;
    // clang-format on
}

// Damps a third move the same way, and further ones harder. After 36, 38, 40 the run is 2, so a
// higher note is scaled by 0.25, while a repeat or a turn keeps its full weight.
float runFactor (int note, int previousNote, int direction, int runLength)
{
    if (runLength < 2 || direction == 0)
        return 1.0f;

    const bool inDirection = direction > 0 ? note > previousNote : note < previousNote;

    if (! inDirection)
        return 1.0f;

    return runLength == 2 ? 0.25f : 0.08f;
}

// Full weight from 33 to 45, falling in two steps on either side, which pulls the line back from
// the ends of the palette.
float registerFactor (int note)
{
    // clang-format off
    if (note < 28)  return 0.35f;
    if (note <= 32) return 0.65f;
    if (note <= 45) return 1.0f;
    if (note <= 50) return 0.65f;
    // clang-format on
    return 0.35f;
}

bool isWhole (double beats)
{
    // The tolerance on both sides lets 2.9999999999 count as a whole beat as well as 3.0.
    const double fraction = beats - std::floor (beats);
    return fraction < 1e-9 || fraction > 0.999999999;
}

double barOf (double beats)
{
    // A time on the bar line belongs to the bar it opens: beat 4.0 is in bar 2, so a note ending
    // there counts as crossing.
    return std::trunc (beats / 4.0) + 1.0;
}

double baseLength (double start, double length)
{
    const bool startWhole = isWhole (start);
    const bool lengthWhole = isWhole (length);

    // The first matching rule wins. This one cuts at the next beat, not at the bar line: start 2.5
    // with length 1.75 becomes 0.5.
    if (barOf (start + length) != barOf (start) && ! startWhole && ! lengthWhole)
        return std::ceil (start) - start;

    if (length > 0.75 && ! startWhole && ! isWhole (start + length))
        return 0.75;

    // Must come before the 0.5 rule, which would also match: from a whole beat, 1.5 becomes 1
    // here, while 0.75 falls through and becomes 0.5.
    if (length > 1.0 && ! lengthWhole && startWhole)
        return std::floor (length);

    if (length > 0.5 && ! lengthWhole && startWhole)
        return 0.5;

    return length;
}

/** Keeps a note clear of the next onset, with more air before a repeat of its pitch. */
double fitBeforeNext (double start, double length, int number, const Note& next)
{
    const double nextStart = next.pos;

    // Onsets from buildRhythm lie at least 0.25 apart and do not get here; closer notes passed
    // straight to shapeNoteLengths can.
    if (start + length > nextStart)
        return std::max (nextStart - start - 0.05, 0.1);

    // A note at 0 of length 1 before the same pitch at 1 gets 0.9, and shapeNoteLengths then takes
    // off another 0.05.
    if (next.number == number && start + length >= nextStart - 0.05)
        return std::max (nextStart - start - 0.1, 0.1);

    return length;
}

/** The last note stays inside its bar and lets a loop back to the same pitch breathe. */
double fitLastNote (const std::vector<Note>& notes, double start, double length, int number)
{
    const double barEnd = (std::floor (start / 4.0) + 1.0) * 4.0;

    if (start + length > barEnd)
        length = std::max (barEnd - start, 0.1);

    // Only a first note at the very start of the pattern meets the last one when looping; a lone
    // note is left as it is.
    if (notes.size() > 1 && notes.front().pos < 1e-9 && notes.front().number == number)
        length = std::max (length - 0.1, 0.1);

    return length;
}
} // namespace

//==============================================================================
LocalGenParams BasslineGenerator::parseRequestString (const juce::String& request)
{
    LocalGenParams params;

    if (request.isEmpty())
        return params;

    for (int start = 0;;)
    {
        const int separator = request.indexOfChar (start, '&');
        // A trailing separator gives an empty piece, which matches no key.
        applyPiece (params, request.substring (start, separator < 0 ? request.length() : separator));

        if (separator < 0)
            break;

        start = separator + 1;
    }

    // Runs after the clamp in applyPiece, so a request for 12 bars ends as 8 while one for 6 ends
    // as 1.
    if (params.bars != 1 && params.bars != 2 && params.bars != 4 && params.bars != 8)
        params.bars = 1;

    return params;
}

std::vector<double> BasslineGenerator::buildRhythm (std::mt19937& engine, int bars, int position)
{
    const auto weights = stepWeightsFor (position);
    std::vector<double> onsets;

    for (int bar = 0; bar < bars; ++bar)
        addBarOnsets (engine, bar, weights, onsets);

    // shapeNoteLengths measures each note against the following one, so the onsets must leave here
    // ascending and distinct.
    std::sort (onsets.begin(), onsets.end());
    onsets.erase (std::unique (onsets.begin(), onsets.end()), onsets.end());

    // A negative bar count becomes 0 before the cast, which would otherwise turn it into a huge
    // limit.
    const auto maxOnsets = static_cast<size_t> (std::max (bars, 0)) * stepsPerBar;

    if (onsets.size() > maxOnsets)
        onsets.resize (maxOnsets);

    return onsets;
}

std::vector<ScaleNote> BasslineGenerator::buildScalePalette (int scale)
{
    std::vector<ScaleNote> palette;

    // An unknown row gives no palette, which generate reports, rather than reading
    // past the table.
    if (scale < 0 || scale >= static_cast<int> (scaleIntervals.size()))
        return palette;

    const auto& intervals = scaleIntervals[static_cast<size_t> (scale)];

    // The range check below trims these octaves to 19 notes per scale, from 24 to 55; octave 2
    // starts at 60 and adds none.
    for (int octave = -1; octave <= 2; ++octave)
    {
        for (int degree = 0; degree < numDegrees; ++degree)
        {
            const int note = rootNote + 12 * octave + intervals[static_cast<size_t> (degree)];

            if (note >= 24 && note <= 55)
                palette.push_back ({ note, degree });
        }
    }

    // chooseNextNote walks the palette in this order, so the order decides which pitch a given
    // draw selects.
    std::sort (palette.begin(), palette.end(), [] (const ScaleNote& lower, const ScaleNote& higher)
               { return lower.note < higher.note; });
    return palette;
}

int BasslineGenerator::chooseNextNote (std::mt19937& engine,
                                       const std::vector<ScaleNote>& palette,
                                       int previousNote,
                                       int direction,
                                       int runLength,
                                       bool lockRoot,
                                       int noteIndex,
                                       int complexity)
{
    // The locked root uses no draw, so with the same seed the later pitches see different draws
    // than without the lock.
    if (lockRoot && noteIndex == 0)
        return rootNote;

    if (palette.empty())
        return previousNote; // nothing to choose from; no draw either

    const auto weightOfDegree = degreeWeightsFor (complexity);
    std::vector<float> weights;
    weights.reserve (palette.size());
    float sum = 0.0f;

    for (const auto& entry : palette)
    {
        const auto degree = static_cast<size_t> (std::clamp (entry.degree, 0, numDegrees - 1));
        // Widened to 64 bits so that the subtraction cannot overflow for any previousNote.
        const auto distance = std::abs (static_cast<std::int64_t> (entry.note) - previousNote);
        // In major at complexity 50, from 36 with no run, note 36 weighs 0.35 * 1.4 = 0.49, note
        // 38 0.05 * 2.2 = 0.11 and note 43 0.22 * 1.1 = 0.242.
        const float weight = weightOfDegree[degree] * distanceFactor (distance)
                             * runFactor (entry.note, previousNote, direction, runLength)
                             * registerFactor (entry.note);
        weights.push_back (std::max (weight, minimumWeight));
        // Adds the floored weight, the same one the walk below subtracts, so the draw covers the
        // whole palette.
        sum += weights.back();
    }

    // Each entry takes a stretch of the sum as long as its weight, and the draw lands in one of
    // them.
    float remaining = uniform (engine) * sum;

    for (size_t entry = 0; entry < palette.size(); ++entry)
    {
        remaining -= weights[entry];

        if (remaining <= 0.0f)
            return palette[entry].note;
    }

    // Reached only if rounding leaves a small remainder after the last entry.
    return palette.back().note;
}

void BasslineGenerator::shapeNoteLengths (std::vector<Note>& notes, int bars)
{
    const size_t count = notes.size();

    for (size_t index = 0; index < count; ++index)
    {
        // Notes must be sorted by position. The last one measures to the end of the pattern, and
        // 0.25 is the least raw length whatever the gap.
        const double nextStart = index + 1 < count ? notes[index + 1].pos : 4.0 * bars;
        notes[index].len = std::clamp (nextStart - notes[index].pos, 0.25, 2.0);
    }

    for (size_t index = 0; index < count; ++index)
    {
        auto& note = notes[index];
        double length = baseLength (note.pos, note.len);

        // Long gaps get a one-beat note rather than a held one: onsets at 0 and 3 give 2.0, then
        // 1.0, and 0.95 after the final trim.
        if (length >= 2.0)
            length = 1.0;

        length = index + 1 < count ? fitBeforeNext (note.pos, length, note.number, notes[index + 1])
                                   : fitLastNote (notes, note.pos, length, note.number);

        note.len = std::max (length - 0.05, 0.05);
    }
}

LocalGenResult BasslineGenerator::generate (std::mt19937& engine, const LocalGenParams& params)
{
    LocalGenResult result;
    result.ok = true;
    result.bars = params.bars;
    // Takes the engine's first two draws, before the rhythm; moving it would change the line a
    // seed gives.
    result.patternId = makePatternId (engine);

    const auto onsets = buildRhythm (engine, params.bars, params.position);
    const auto palette = buildScalePalette (params.scale);

    if (palette.empty())
    {
        // The id and bar count stay set on this path, but there are no notes.
        result.ok = false;
        result.errorMessage = "BasslineGenerator: failed to build scale note palette.";
        return result;
    }

    int previous = rootNote;
    int direction = 0;
    int run = 0;
    result.notes.reserve (onsets.size());

    for (size_t index = 0; index < onsets.size(); ++index)
    {
        const int chosen = chooseNextNote (engine, palette, previous, direction, run, params.lockRoot, static_cast<int> (index), params.complexity);

        // A repeated pitch leaves run and direction alone, so it does not break a climb: 36, 38,
        // 38, 40 still counts as a run of 2.
        if (chosen != previous)
        {
            const int step = chosen > previous ? 1 : -1;
            // Compares with the old direction, so it must come before the assignment below. A turn
            // starts again at 1.
            run = direction == step ? run + 1 : 1;
            direction = step;
        }

        // The length 0.25 is overwritten by shapeNoteLengths, which needs all the positions and
        // pitches first.
        result.notes.push_back ({ onsets[index], 0.25, chosen, 127 });
        previous = chosen;
    }

    shapeNoteLengths (result.notes, params.bars);
    return result;
}
