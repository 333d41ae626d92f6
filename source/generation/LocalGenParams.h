#pragma once

#include "model/Mode.h"

/** What the offline generator reads from a request string. */
struct LocalGenParams
{
    int bars = 1; // 1, 2, 4 or 8
    int scale = Mode::minor; // the scale row of a Mode
    int position = 50; // 0..100, blends the rhythm tables
    int complexity = 50; // 0..100, blends the degree weights
    bool lockRoot = false; // first note fixed at 36
};
