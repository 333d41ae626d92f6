#pragma once

#include "model/Melody.h"

#include <juce_core/juce_core.h>

#include <optional>

/** The text of the library file: a "SavedMelodies" document holding one "Melody"
    element per entry, in the tree form of Melody, as JUCE's default XML text format
    lays it out (the declaration, CR LF line ends, attributes wrapped after 60
    characters).

    The text is written directly rather than through a tree and JUCE's writer, which
    build and format every note as objects of their own: a library of a thousand
    entries took most of a save that way. The bytes are the same.
*/
class LibraryDocument
{
public:
    static juce::MemoryBlock write (const juce::Array<Melody>& library);

    /** The entries of a library document, or none when the bytes are not one. */
    static std::optional<juce::Array<Melody>> read (const void* data, size_t size);
};
