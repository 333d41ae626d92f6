/*
 * Supplies the wording of the About message, with the version taken from the build.
 */
#include "editor/AboutText.h"

juce::String AboutText::title()
{
    return "About Ombrelune";
}

juce::String AboutText::message()
{
    const juce::StringArray paragraphs { "Ombrelune v" JucePlugin_VersionString,
                                         "Developed by the Tavrenholm team.",
                                         "User interface designed by the Tavrenholm team." };
    // Two line breaks per separator leave a blank-looking line between paragraphs.
    return paragraphs.joinIntoString (" \n \n ");
}
