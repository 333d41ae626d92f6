#pragma once

#include "model/Melody.h"

#include <juce_core/juce_core.h>

#include <iterator>
#include <optional>

/** Names of Bassline Library entries: how a new entry is named, and how a stored
    name is read back for the name button and the library browser.

    A new name is "Adjective Noun Key Mode dd / Mon / yy". Stored names come back
    from files that other versions or the user may have written, so they are read
    in whichever of two forms fits (see parse), and shown unchanged when neither
    does. Everything here is a pure function of its arguments; the random source
    and the clock are the caller's, so tests can fix both. */
class LibraryNames
{
public:
    // clang-format off
    static constexpr const char* randomNameAdjectives[] = {
        "Liquid", "Kinetic", "Solar", "Cosmic", "Neon", "Digital", "Funky", "Tropic", "Golden", "Perpetual",
        "Super", "Bionic", "Electric", "Magnetic", "Crystal", "Atomic", "Elastic", "Astral", "Midnight", "Lucid",
        "Rolling", "Future", "Systematic", "Voodoo", "Starlight", "Holographic", "Amber", "Azure", "Crimson", "Emerald",
        "Indigo", "Ultraviolet", "Infrared", "Lazer", "Glimmering", "Polished", "Prismatic", "Radiant", "Shifting", "Dynamic",
        "Turbo", "Hyper", "Flowing", "Pulsing", "Resonant", "Soaring", "Floating", "Drifting", "Pumping", "Blazing",
        "Chrome", "Velvet", "Silken", "Glossy", "Matte", "Silver", "Carbon", "Galactic", "Stellar", "Lunar",
        "Orbital", "Sidereal", "Nebular", "Quasar", "Euphoric", "Blissful", "Nostalgic", "Hypnotic", "Eternal", "Infinite",
        "Analog", "Glitchy", "Virtual", "Mechanical", "Synthetic", "Modular", "Retro", "Modern", "Metro", "Coastal",
        "Oasis", "Canyon", "Riviera", "Summit", "Volcanic", "Glacial", "Phoenix", "Chimera", "Juggernaut", "Uplifting",
        "Defiant", "Savage", "Secret", "Inner", "Outer", "Lost", "Found", "Parallel", "Unspoken", "Quantum",
        "Red", "Black", "White"
    };

    static constexpr const char* randomNameNouns[] = {
        "Sequence", "Rush", "Groove", "Bounce", "Signal", "Bliss", "Drive", "Engine", "Shuffle", "Horizon",
        "Drift", "Surge", "Vibe", "Aura", "Spark", "Dream", "Pattern", "Lift", "Rumble", "Echo",
        "Motive", "Phase", "Ray", "Quest", "Current", "Rhythm", "Beat", "Cadence", "Swing", "Stomp",
        "Bang", "Drop", "Break", "Loop", "Hook", "Tune", "Anthem", "Score", "Momentum", "Velocity",
        "Force", "Tremor", "Cascade", "Vortex", "Impulse", "State", "Theory", "Mirage", "Memory", "Vision",
        "Paradigm", "Enigma", "Secret", "Formula", "Code", "Pulse", "Circuit", "Channel", "Frequency", "Network",
        "System", "Matrix", "Algorithm", "Machine", "Mainframe", "Odyssey", "Journey", "Voyage", "Highway", "Freeway",
        "Station", "Platform", "Gateway", "Nexus", "Dimension", "Halo", "Flare", "Glitch", "Bloom", "Haze",
        "Reflection", "Refraction", "Shimmer", "Thrill", "Tingler", "Fever", "Spirit", "Soul", "Heartbeat", "Fire",
        "River", "Ocean", "Mountain", "Comet", "Planet", "Starship", "Satellite", "Robot", "Android", "Human",
        "Starlight"
    };

    static constexpr const char* noteNames[] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };

    static constexpr const char* modeNames[] = { "Major", "Minor", "PhrDom" };
    // clang-format on

    static_assert (std::size (randomNameAdjectives) == 103);
    static_assert (std::size (randomNameNouns) == 101);
    static_assert (std::size (noteNames) == 12);
    static_assert (std::size (modeNames) == 3);

    /** Candidates longer than this are drawn again. */
    static constexpr int maxWordsLength = 24;
    /** After this many rejected candidates the last one is taken anyway. */
    static constexpr int maxCandidates = 100;

    //==============================================================================
    /** The name for a new entry: adjective and noun (see chooseWords), the key and
        mode names ("N/A" when out of range) and the date of `now`. */
    static juce::String makeEntryName (const juce::Array<Melody>& library,
                                       int key,
                                       int mode,
                                       juce::Random& random,
                                       juce::Time now);

    /** "Adjective Noun", drawn until no entry's name starts with it and a space,
        and it fits maxWordsLength; the maxCandidates-th draw is used regardless. */
    static juce::String chooseWords (const juce::Array<Melody>& library, juce::Random& random);

    /** A random source for the message thread's naming, seeded randomly on first use
        in each thread. */
    static juce::Random& threadRandom();

    static juce::String keyName (int key);
    static juce::String modeName (int mode);
    /** "dd / Mon / yy" in local time. */
    static juce::String dateText (juce::Time time);

    //==============================================================================
    /** The three texts of a stored name, as the browser's Name, Scale and Date
        columns show them. */
    struct Fields
    {
        juce::String name;
        juce::String scale;
        juce::String date;
    };

    /** Reads a stored name in the long form ("… Key Mode dd / Mon / yy", 8 words
        or more) or else the short form ("… Key Mode date", 4 words or more):
        name words, "Key Mode" and the date words. Words are split at spaces only
        and compared exactly; a name in neither form gives nothing. */
    static std::optional<Fields> parse (const juce::String& storedName);

    /** The name as the name button shows it: without key and mode. */
    static juce::String displayName (const juce::String& storedName);

    /** The browser's columns: "Untitled" for an empty name, the whole name (and
        no scale or date) for one in neither form. */
    static Fields displayFields (const juce::String& storedName);
};
