#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** Reads the names in the program list of a hosted VST3 instance's root unit,
    the way a VST3 host fills its program menu.

    JUCE's own hosting does not serve here: it lists programs only through a
    program-change parameter, which JUCE's plug-in wrapper adds only for more
    than one program, so a plug-in with a single program shows none.
*/
class Vst3ProgramList
{
public:
    static juce::StringArray read (juce::AudioPluginInstance& plugin);
};
