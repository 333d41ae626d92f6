#include "generation/BasslineGenerator.h"

// Placeholder until the offline generator lands.
LocalGenParams BasslineGenerator::parseRequestString (const juce::String&) { return {}; }
std::vector<double> BasslineGenerator::buildRhythm (std::mt19937&, int, int) { return {}; }
std::vector<ScaleNote> BasslineGenerator::buildScalePalette (int) { return {}; }
int BasslineGenerator::chooseNextNote (std::mt19937&, const std::vector<ScaleNote>&, int, int, int, bool, int, int) { return 36; }
void BasslineGenerator::shapeNoteLengths (std::vector<Note>&, int) {}
LocalGenResult BasslineGenerator::generate (std::mt19937&, const LocalGenParams& params)
{
    LocalGenResult result;
    result.ok = true;
    result.bars = params.bars;
    return result;
}
