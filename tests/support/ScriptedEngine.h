#pragma once

#include <cstdint>
#include <random>
#include <sstream>
#include <vector>

namespace ombrelune_test
{
/** Undoes the Mersenne Twister's output tempering, so that a state word can be
    chosen for a wanted output. */
inline std::uint32_t untemper (std::uint32_t y)
{
    const auto undoRight = [] (std::uint32_t v, int shift)
    {
        std::uint32_t x = v;
        for (int i = 0; i < 32 / shift + 1; ++i)
            x = v ^ (x >> shift);
        return x;
    };
    const auto undoLeft = [] (std::uint32_t v, int shift, std::uint32_t mask)
    {
        std::uint32_t x = v;
        for (int i = 0; i < 32 / shift + 1; ++i)
            x = v ^ ((x << shift) & mask);
        return x;
    };

    y = undoRight (y, 18);
    y = undoLeft (y, 15, 0xefc60000u);
    y = undoLeft (y, 7, 0x9d2c5680u);
    return undoRight (y, 11);
}

/** A real std::mt19937 whose next draws are exactly `outputs` (at most 227 of them).

    The engine is read from its textual state: with the first 397 words zero, the next
    227 words pass through the state refresh unchanged and come out tempered. An empty
    script gives the all-zero state, which draws 0 for ever. */
inline std::mt19937 makeEngineYielding (const std::vector<std::uint32_t>& outputs)
{
    constexpr size_t n = 624, m = 397;
    std::vector<std::uint32_t> state (n, 0);

    for (size_t k = 0; k < outputs.size() && m + k < n; ++k)
        state[m + k] = untemper (outputs[k]);

    std::stringstream text;
    for (const auto word : state)
        text << word << ' ';
    text << n; // the position in the state, where the library keeps one: exhausted

    std::mt19937 engine;
    text >> engine;
    return engine;
}

/** How many draws lead from `from` to `to`; -1 when more than `limit`. */
inline int drawsBetween (std::mt19937 from, const std::mt19937& to, int limit = 100000)
{
    for (int count = 0; count <= limit; ++count)
    {
        if (from == to)
            return count;

        from();
    }

    return -1;
}
} // namespace ombrelune_test
