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
      the first and puts any code point, zero included, into the string for the second.
    Our own files hold neither, so nothing we wrote is ever refused. */
class SafeXml
{
public:
    /** The document's root element, or nothing when the bytes are refused or are no XML. */
    static std::unique_ptr<juce::XmlElement> parse (const void* data, size_t size);

    /** The same for text that is already a string. */
    static std::unique_ptr<juce::XmlElement> parse (const juce::String& text);
};
