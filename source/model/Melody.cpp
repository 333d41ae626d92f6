#include "model/Melody.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <limits>

namespace
{
const juce::Identifier melodyType { "Melody" };
const juce::Identifier notesType { "Notes" };
const juce::Identifier noteType { "Note" };

const juce::Identifier nameProperty { "name" };
const juce::Identifier bpmProperty { "bpm" };
const juce::Identifier barsProperty { "bars" };
const juce::Identifier creationTimeProperty { "creationTime" };
const juce::Identifier scaleTranspositionProperty { "scaleTransposition" };
const juce::Identifier modeProperty { "mode" };
const juce::Identifier posProperty { "pos" };
const juce::Identifier lenProperty { "len" };
const juce::Identifier numberProperty { "number" };
const juce::Identifier velocityProperty { "velocity" };

/*  Values read from a tree are outside input. These readers follow the juce::var rules
    (a text is read like juce::String::getIntValue / getDoubleValue: leading white space,
    an optional minus sign, the digits that follow; a text that is no number gives 0),
    but never invoke undefined behaviour: integer texts saturate instead of overflowing,
    doubles out of the target range are clamped, and non-finite values read as 0.
*/

/** An integer text read like juce::String::getIntValue, saturated to the int64 range. */
std::int64_t parseIntegerText (const juce::String& text) noexcept
{
    auto s = text.getCharPointer().findEndOfWhitespace();
    const bool negative = *s == '-';

    if (negative)
        ++s;

    constexpr auto maxMagnitude = static_cast<std::uint64_t> (std::numeric_limits<std::int64_t>::max()) + 1u;
    std::uint64_t magnitude = 0;

    for (;;)
    {
        const auto c = s.getAndAdvance();

        if (c < '0' || c > '9')
            break;

        const auto digit = static_cast<std::uint64_t> (c - '0');
        magnitude = (magnitude > (maxMagnitude - digit) / 10u) ? maxMagnitude : magnitude * 10u + digit;
    }

    if (negative)
        return magnitude >= maxMagnitude ? std::numeric_limits<std::int64_t>::min()
                                         : -static_cast<std::int64_t> (magnitude);

    return magnitude >= maxMagnitude ? std::numeric_limits<std::int64_t>::max()
                                     : static_cast<std::int64_t> (magnitude);
}

/** A double converted to int64 without overflow: non-finite gives 0, the rest truncates and clamps. */
std::int64_t doubleToInt64 (double value) noexcept
{
    if (! std::isfinite (value))
        return 0;

    constexpr double twoTo63 = 9223372036854775808.0;

    if (value >= twoTo63)
        return std::numeric_limits<std::int64_t>::max();

    if (value < -twoTo63)
        return std::numeric_limits<std::int64_t>::min();

    return static_cast<std::int64_t> (value);
}

std::int64_t readInt64 (const juce::var& v) noexcept
{
    if (v.isString())
        return parseIntegerText (v.toString());

    if (v.isDouble())
        return doubleToInt64 (static_cast<double> (v));

    // void, int, int64, bool and the remaining types convert without risk.
    return static_cast<juce::int64> (v);
}

int readInt (const juce::var& v) noexcept
{
    return static_cast<int> (juce::jlimit<std::int64_t> (std::numeric_limits<int>::min(),
                                                         std::numeric_limits<int>::max(),
                                                         readInt64 (v)));
}

/** A floating-point text read like juce::String::getDoubleValue (leading white space, an
    optional sign, then a decimal number with an optional exponent), but without JUCE's own
    exponent accumulation, which overflows an int on texts with very long exponents.
    Texts that are no number, and numbers out of the double range, give 0. */
double parseDoubleText (const juce::String& text) noexcept
{
    auto s = text.getCharPointer().findEndOfWhitespace();
    bool negative = false;

    if (*s == '-' || *s == '+')
    {
        negative = *s == '-';
        ++s;
    }

    // As in JUCE, the number proper starts with a digit or the decimal point; anything else
    // is no number (a second sign, a letter) or no finite one ("nan", "inf", which JUCE
    // reads as non-finite values): all of them read as 0.
    if (! (s.isDigit() || *s == '.'))
        return 0.0;

    // from_chars reads only ASCII: the number's characters are a prefix of the UTF-8 text.
    const char* begin = s.getAddress();
    const char* end = begin + std::strlen (begin);

    // A text that from_chars refuses reads as 0; so does a number outside the range of
    // double ("1e400", "1e-400"), which JUCE would read as infinity or 0.
    double value = 0.0;
    const auto [ptr, error] = std::from_chars (begin, end, value, std::chars_format::general);
    juce::ignoreUnused (ptr);

    if (error != std::errc() || ! std::isfinite (value))
        return 0.0;

    return negative ? -value : value;
}

/** Non-finite values (from a text such as "nan", "inf" or "1e400", or a double held in
    memory) read as 0. */
double readDouble (const juce::var& v) noexcept
{
    const double value = v.isString() ? parseDoubleText (v.toString()) : static_cast<double> (v);
    return std::isfinite (value) ? value : 0.0;
}
} // namespace

Melody::Melody() : creationTime (juce::Time::currentTimeMillis()) {}

juce::ValueTree Melody::toValueTree() const
{
    juce::ValueTree tree (melodyType);
    tree.setProperty (nameProperty, name, nullptr);
    tree.setProperty (bpmProperty, bpm, nullptr);
    tree.setProperty (barsProperty, bars, nullptr);
    tree.setProperty (creationTimeProperty, creationTime, nullptr);
    tree.setProperty (scaleTranspositionProperty, scaleTransposition, nullptr);
    tree.setProperty (modeProperty, mode, nullptr);

    juce::ValueTree notesTree (notesType);

    for (const auto& note : notes)
    {
        juce::ValueTree noteTree (noteType);
        noteTree.setProperty (posProperty, note.pos, nullptr);
        noteTree.setProperty (lenProperty, note.len, nullptr);
        noteTree.setProperty (numberProperty, static_cast<int> (note.number), nullptr);
        noteTree.setProperty (velocityProperty, static_cast<int> (note.velocity), nullptr);
        notesTree.appendChild (noteTree, nullptr);
    }

    tree.appendChild (notesTree, nullptr);
    return tree;
}

Melody Melody::fromValueTree (const juce::ValueTree& tree)
{
    Melody melody;
    melody.name = tree[nameProperty].toString();
    melody.bpm = readDouble (tree[bpmProperty]);
    melody.bars = readInt (tree[barsProperty]);
    melody.creationTime = readInt64 (tree[creationTimeProperty]);
    melody.scaleTransposition = tree.hasProperty (scaleTranspositionProperty) ? readInt (tree[scaleTranspositionProperty]) : 7;
    melody.mode = tree.hasProperty (modeProperty) ? readInt (tree[modeProperty]) : 1;

    const auto notesTree = tree.getChildWithName (notesType);

    for (const auto& child : notesTree)
    {
        Note note;
        note.pos = readDouble (child[posProperty]);
        note.len = readDouble (child[lenProperty]);
        note.number = readInt (child[numberProperty]);
        note.velocity = static_cast<std::uint8_t> (readInt (child[velocityProperty]) & 0xff);
        melody.notes.add (note);
    }

    return melody;
}
