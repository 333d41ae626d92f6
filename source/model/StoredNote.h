#pragma once

#include "model/Note.h"

#include <juce_data_structures/juce_data_structures.h>

/** How a note stored as four values reads back, in the library's tree form and in
    the plug-in state alike: `pos` and `len` as doubles, the number as an int and
    the velocity as the low eight bits of an int, each 0 when it is absent or is no
    number. The two formats differ only in the number's name. */
class StoredNote
{
public:
    static Note read (const juce::ValueTree& stored, const juce::Identifier& numberName);
    static Note read (const juce::XmlElement& stored, const juce::Identifier& numberName);

    static const juce::Identifier pos;
    static const juce::Identifier len;
    static const juce::Identifier velocity;

private:
    static Note fromValues (const juce::var& storedPos, const juce::var& storedLen, const juce::var& number, const juce::var& storedVelocity);
};
