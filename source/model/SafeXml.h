#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>

/** Parses XML that comes from outside (the library file, a project's state) with
    JUCE's reader, refusing first what that reader cannot be trusted with:
    - bytes that are not UTF-8 (see TextDecoding);
    - a processing instruction anywhere but at the very start: inside an element,
      followed by text, it sends JUCE's reader into an endless loop;
    - a document type declaration: it brings entity definitions, which the reader
      expands;
    - an entity other than the five predefined ones, or a character reference that is
      cut off or names no character: the reader steps past the end of the text on
      the first and puts any code point, zero included, into the string for the second;
    - elements nested deeper than maxNestingDepth: the reader descends by recursion
      and overflows the stack at about 30 000 levels, so a small file could crash
      every instance that reads it. The depth is found by following the markup as
      the reader would, and markup that cannot be followed that way (a tag it cannot
      read, a comment inside a tag, an end tag without a start) is refused too.
    Our own files hold none of these, so nothing we wrote is ever refused. */
class SafeXml
{
public:
    /** Far beyond the four levels of our own formats, far below what overflows a
        thread's stack (about 300 bytes a level). */
    static constexpr int maxNestingDepth = 256;

    /** The document's root element, or nothing when the bytes are refused or are no XML. */
    static std::unique_ptr<juce::XmlElement> parse (const void* data, size_t size);

    /** The same for text that is already a string. */
    static std::unique_ptr<juce::XmlElement> parse (const juce::String& text);
};
