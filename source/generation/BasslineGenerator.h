#pragma once

#include "generation/LocalGenParams.h"
#include "generation/LocalGenResult.h"
#include "generation/ScaleNote.h"
#include "model/Note.h"

#include <juce_core/juce_core.h>

#include <random>
#include <vector>

/** The offline generator: builds a bass line from a request string and a random
    engine, without the bassline service. One seed always gives one bass line. */
class BasslineGenerator
{
public:
    static LocalGenParams parseRequestString (const juce::String& request);
    static std::vector<double> buildRhythm (std::mt19937& engine, int bars, int position);
    static std::vector<ScaleNote> buildScalePalette (int scale);
    static int chooseNextNote (std::mt19937& engine,
                               const std::vector<ScaleNote>& palette,
                               int previousNote,
                               int direction,
                               int runLength,
                               bool lockRoot,
                               int noteIndex,
                               int complexity);
    static void shapeNoteLengths (std::vector<Note>& notes, int bars);
    static LocalGenResult generate (std::mt19937& engine, const LocalGenParams& params);
};
