#pragma once

#include <cstdint>

/** One note of a bass line.

    Positions and lengths are in beats (quarter notes) from the start of the loop.
    In the model, in generation results and in library entries `number` is relative
    to the key; user-input notes hold absolute MIDI pitches.
*/
struct Note
{
    double pos = 0.0;
    double len = 0.0;
    int32_t number = 0;
    uint8_t velocity = 0;
};
