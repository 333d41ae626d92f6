#pragma once

#include <juce_core/juce_core.h>

/** The request string a Generate click sends with every setting at its default,
    with another bar count or scale where a test needs one. */
inline juce::String defaultGenerateRequest (int bars = 1, const juce::String& scale = "min")
{
    return "algorithm=riff&bars=" + juce::String (bars)
           + "&bends=no&complexity=any&create_experimental=no&create_similar=no&generate_just_for_me=no"
             "&humanization=no&just_for_me=no&lock_root_note_at_start=no&pattern_id=Test&position=any"
             "&scale="
           + scale + "&version=1.5W";
}
