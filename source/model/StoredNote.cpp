/*
 * Reads a note from a tree or an XML element: each read fetches the four values by name and hands
 * them to fromValues, so both forms convert alike.
 */
#include "model/StoredNote.h"

#include "model/ValueReading.h"

#include <cstdint>

const juce::Identifier StoredNote::pos { "pos" };
const juce::Identifier StoredNote::len { "len" };
const juce::Identifier StoredNote::velocity { "velocity" };

Note StoredNote::read (const juce::ValueTree& stored, const juce::Identifier& numberName)
{
    return fromValues (stored[pos], stored[len], stored[numberName], stored[velocity]);
}

Note StoredNote::read (const juce::XmlElement& stored, const juce::Identifier& numberName)
{
    // Wraps the attribute's text in a var, since XML holds only text and fromValues takes vars.
    const auto attribute = [&stored] (const juce::Identifier& name)
    { return juce::var (stored.getStringAttribute (name)); };

    return fromValues (attribute (pos), attribute (len), attribute (numberName), attribute (velocity));
}

Note StoredNote::fromValues (const juce::var& storedPos, const juce::var& storedLen, const juce::var& number, const juce::var& storedVelocity)
{
    Note note;
    note.pos = ValueReading::toDouble (storedPos);
    note.len = ValueReading::toDouble (storedLen);
    note.number = ValueReading::toInt (number);
    // The mask wraps instead of clamping: 300 is kept as 44, and -1 as 255.
    note.velocity = static_cast<std::uint8_t> (ValueReading::toInt (storedVelocity) & 0xff);
    return note;
}
