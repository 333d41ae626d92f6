#pragma once

#include <algorithm>
#include <vector>

/** A half-open time range [start, end) in beats whose notes survive a generation. */
struct LockedRegion
{
    double start = 0.0;
    double end = 0.0;

    bool contains (double beat) const noexcept { return start <= beat && beat < end; }

    static bool anyContains (const std::vector<LockedRegion>& regions, double beat) noexcept
    {
        return std::any_of (regions.begin(), regions.end(), [beat] (const LockedRegion& region)
                            { return region.contains (beat); });
    }
};
