#pragma once

/** A half-open time range [start, end) in beats whose notes survive a generation. */
struct LockedRegion
{
    double start = 0.0;
    double end = 0.0;
};
