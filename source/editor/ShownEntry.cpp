/*
 * Finds an entry by scanning the library on each call, so no index is kept across changes. indexIn
 * tries the remembered name and time first and falls back to the name alone.
 */
#include "editor/ShownEntry.h"

void ShownEntry::remember (const Melody& entry)
{
    known = true;
    name = entry.name;
    creationTime = entry.creationTime;
}

int ShownEntry::indexIn (const juce::Array<Melody>& library, const juce::String& modelName) const
{
    if (modelName.isEmpty())
        return -1;

    // With two entries "A" created at 10 and 20 and the second remembered, this gives 1 where
    // firstNamed would give 0. Once the second is gone, the fallback gives 0.
    if (known && name == modelName)
        if (const auto index = exactIndexIn (library); index >= 0)
            return index;

    return firstNamed (library, modelName);
}

int ShownEntry::exactIndexIn (const juce::Array<Melody>& library) const
{
    return known ? indexOf (library, name, creationTime) : -1;
}

int ShownEntry::indexOf (const juce::Array<Melody>& library, const juce::String& name, juce::int64 creationTime)
{
    for (int i = 0; i < library.size(); ++i)
    {
        const auto& entry = library.getReference (i);

        if (entry.creationTime == creationTime && entry.name == name)
            return i;
    }

    return -1;
}

int ShownEntry::firstNamed (const juce::Array<Melody>& library, const juce::String& name)
{
    if (name.isEmpty())
        return -1;

    for (int i = 0; i < library.size(); ++i)
        if (library.getReference (i).name == name)
            return i;

    return -1;
}
