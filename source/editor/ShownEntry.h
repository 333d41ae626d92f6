#pragma once

#include "model/Melody.h"

#include <juce_core/juce_core.h>

/** Which Bassline Library entry the window shows: the one it last loaded or saved,
    known by its name and creation time, which survive a save's merge with other
    instances' entries (indices do not). Names need not be unique, so the name alone
    cannot tell two entries apart.

    The model keeps only the name, so a line whose name is not the remembered
    entry's (after an undo, or in a window opened later) is taken for the first
    entry of that name. An empty name never names an entry. */
class ShownEntry
{
public:
    void remember (const Melody& entry);

    /** The index of the entry on screen in the library, given the model's name; -1
        when the name is empty or names no entry. */
    int indexIn (const juce::Array<Melody>& library, const juce::String& modelName) const;
    /** The index of the remembered entry itself; -1 when it is gone or none is known. */
    int exactIndexIn (const juce::Array<Melody>& library) const;

    /** The index of the entry with this name and creation time; -1 when none. */
    static int indexOf (const juce::Array<Melody>& library, const juce::String& name, juce::int64 creationTime);
    /** The first entry of this name; -1 for an empty name or none. */
    static int firstNamed (const juce::Array<Melody>& library, const juce::String& name);

private:
    bool known = false;
    juce::String name;
    juce::int64 creationTime = 0;
};
