#pragma once

#include "processor/UnreadableLibrary.h"

#include <juce_core/juce_core.h>

/** What the window tells about the Bassline Library's file when something goes
    wrong with it, and the record of which unreadable files it has told of.

    An unreadable file is named once in a run of the host, however many windows
    open and however many instances found it: the record is the process's, keyed by
    the place the file is (or will be) kept, which every instance that found the
    same file agrees on. Message thread. */
struct LibraryNotices
{
    static constexpr const char* title = "Bassline Library";

    /** True the first time it is asked about this place in this process. */
    static bool isFirstNoticeOf (const juce::File& keptAt);

    /** A file found unreadable when the plug-in started, not yet moved. */
    static juce::String unreadable (const UnreadableLibrary& library);
    /** A file that a save found unreadable and moved aside before writing anew. */
    static juce::String movedAside (const juce::File& keptAt);
    /** A save of a new entry, or of a deletion, that left the file as it was. */
    static juce::String saveFailed (bool wasDeletion);
};
