#pragma once

/** One entry of the offline generator's note palette. */
struct ScaleNote
{
    int note = 0; // MIDI note number 24..55
    int degree = 0; // scale degree 0..6
};
