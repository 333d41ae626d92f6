/*
 * Composes names for new entries and takes stored names apart again for display. Writing and
 * reading share the note and mode tables and the word order, so a change to one side must be
 * matched in the other.
 */
#include "editor/LibraryNames.h"

namespace
{
template <size_t size>
juce::String nameAt (const char* const (&names)[size], int index)
{
    // The fallback is no note or mode name, so parse does not recognise a scale containing it.
    if (index < 0 || index >= (int) size)
        return "N/A";

    return names[index];
}

template <size_t size>
bool isOneOf (const char* const (&names)[size], const juce::String& word)
{
    for (auto* name : names)
        if (word == name)
            return true;

    return false;
}

bool isScale (const juce::String& keyWord, const juce::String& modeWord)
{
    return isOneOf (LibraryNames::noteNames, keyWord) && isOneOf (LibraryNames::modeNames, modeWord);
}

juce::String joined (const juce::StringArray& words, int start, int end)
{
    // The end is exclusive; joinIntoString wants a count, hence the subtraction.
    return words.joinIntoString (" ", start, end - start);
}

bool isTaken (const juce::Array<Melody>& library, const juce::String& words)
{
    // The added space makes whole words match: "Solar Echo" is not taken by an entry named "Solar
    // Echoes A Minor".
    const auto prefix = words + " ";

    for (auto& entry : library)
        if (entry.name.startsWith (prefix))
            return true;

    return false;
}
} // namespace

juce::String LibraryNames::makeEntryName (const juce::Array<Melody>& library,
                                          int key,
                                          int mode,
                                          juce::Random& random,
                                          juce::Time now)
{
    return chooseWords (library, random) + " " + keyName (key) + " " + modeName (mode) + " " + dateText (now);
}

juce::String LibraryNames::chooseWords (const juce::Array<Melody>& library, juce::Random& random)
{
    juce::String candidate;

    for (int attempt = 0; attempt < maxCandidates; ++attempt)
    {
        // Adjective first, then noun: swapping the draws would change the names a fixed seed
        // gives.
        const juce::String adjective = randomNameAdjectives[random.nextInt ((int) std::size (randomNameAdjectives))];
        const juce::String noun = randomNameNouns[random.nextInt ((int) std::size (randomNameNouns))];
        candidate = adjective + " " + noun;

        if (candidate.length() <= maxWordsLength && ! isTaken (library, candidate))
            break;
    }

    return candidate;
}

juce::Random& LibraryNames::threadRandom()
{
    // One generator per thread, so callers on different threads share no state and need no lock.
    thread_local juce::Random random;
    return random;
}

juce::String LibraryNames::keyName (int key)
{
    return nameAt (noteNames, key);
}

juce::String LibraryNames::modeName (int mode)
{
    return nameAt (modeNames, mode);
}

juce::String LibraryNames::dateText (juce::Time time)
{
    // The spaces around the slashes make the date five words, which the long form in parse counts
    // on.
    return time.formatted ("%d / %b / %y");
}

std::optional<LibraryNames::Fields> LibraryNames::parse (const juce::String& storedName)
{
    auto words = juce::StringArray::fromTokens (storedName, " ", "");
    words.removeEmptyStrings (false);
    const auto n = words.size();

    // Positions count from the end because the name may have any number of words. "Solar Echo A
    // Minor 05 / Mar / 24" has 9 words: slashes at 7 and 5, the scale at 2 and 3, the date from 4.
    // Requiring 8 leaves at least one name word.
    if (n >= 8 && words[n - 2] == "/" && words[n - 4] == "/" && isScale (words[n - 7], words[n - 6]))
        return Fields { joined (words, 0, n - 7), words[n - 7] + " " + words[n - 6], joined (words, n - 5, n) };

    // With a one-word date, "Solar Echo A Minor 05/03/24" has its scale at words 2 and 3 of 5.
    if (n >= 4 && isScale (words[n - 3], words[n - 2]))
        return Fields { joined (words, 0, n - 3), words[n - 3] + " " + words[n - 2], words[n - 1] };

    return std::nullopt;
}

juce::String LibraryNames::displayName (const juce::String& storedName)
{
    if (storedName.isEmpty() || storedName == "Init")
        return "Init";

    if (const auto parts = parse (storedName))
        return parts->name + " " + parts->date;

    return storedName;
}

LibraryNames::Fields LibraryNames::displayFields (const juce::String& storedName)
{
    // An empty name reads "Untitled" here but "Init" in displayName.
    if (storedName.isEmpty())
        return { "Untitled", {}, {} };

    if (auto parts = parse (storedName))
        return *parts;

    return { storedName, {}, {} };
}
